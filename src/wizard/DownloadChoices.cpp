#include "wizard/DownloadChoices.h"

#include "download/Quality.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include <iterator>

namespace mw {

namespace {

// The browsers' names as shown, in the numbering of CookieBrowsers.
constexpr const char* BrowserNames[] = {QT_TRANSLATE_NOOP("mw::TDownloadChoices", "None"),
                                        "Firefox",
                                        "Chromium",
                                        "Chrome",
                                        "Brave",
                                        "Edge",
                                        "Opera",
                                        "Vivaldi"};
static_assert(std::size(BrowserNames) == CookieBrowsers.size());

} // namespace

TDownloadChoices::TDownloadChoices(QWidget* parent, TUserSettings& settings)
    : QWidget(parent), FSettings(settings) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    CheckBoxAudioOnly = new QCheckBox(tr("Audio onl&y"), this);
    CheckBoxAudioOnly->setObjectName("CheckBoxAudioOnly");
    ComboBoxAudioFormat = new QComboBox(this);
    ComboBoxAudioFormat->setObjectName("ComboBoxAudioFormat");
    ComboBoxAudioFormat->setAccessibleName(tr("Audio format"));
    for (const auto& f : AudioOnlyFormats)
        ComboBoxAudioFormat->addItem(f.Name);
    ComboBoxAudioLanguage = new QComboBox(this);
    ComboBoxAudioLanguage->setObjectName("ComboBoxAudioLanguage");
    ComboBoxAudioLanguage->addItem(tr("Original"), QString());
    for (const char* tag : AudioLanguageTags)
        ComboBoxAudioLanguage->addItem(QLocale::languageToString(QLocale(tag).language()), QString(tag));
    ComboBoxCookies = new QComboBox(this);
    ComboBoxCookies->setObjectName("ComboBoxCookies");
    for (const char* name : BrowserNames)
        ComboBoxCookies->addItem(tr(name));
    ComboBoxCookies->setToolTip(tr("When a site asks to confirm that you are not a bot, the download engine\n"
                                   "uses the cookies of this browser (sign in to the site there first)."));
    CheckBoxWaitForUpcoming = new QCheckBox(tr("Wait for premieres and streams that have not begun"), this);
    CheckBoxWaitForUpcoming->setObjectName("CheckBoxWaitForUpcoming");
    CheckBoxWaitForUpcoming->setToolTip(tr("Otherwise such a link is skipped, with the time it starts."));
    CheckBoxRecordLive = new QCheckBox(tr("Record live streams"), this);
    CheckBoxRecordLive->setObjectName("CheckBoxRecordLive");
    CheckBoxRecordLive->setToolTip(tr("A live stream is recorded until you stop it (at most 12 hours).\n"
                                      "Otherwise such a link is skipped."));
    auto* language = new QLabel(tr("Audio language:"), this);
    language->setBuddy(ComboBoxAudioLanguage);
    auto* cookies = new QLabel(tr("Coo&kies from:"), this);
    cookies->setBuddy(ComboBoxCookies);
    auto* first = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxAudioOnly, ComboBoxAudioFormat, language,
                                                      ComboBoxAudioLanguage})
        first->addWidget(w);
    first->addStretch(1);
    grid->addLayout(first, 0, 0, 1, 2);
    grid->addWidget(CheckBoxWaitForUpcoming, 1, 0, 1, 2);
    // A row of its own: with the audio choices it did not fit in the longer languages.
    auto* third = new QHBoxLayout;
    third->addWidget(cookies);
    third->addWidget(ComboBoxCookies);
    third->addSpacing(16);
    third->addWidget(CheckBoxRecordLive);
    third->addStretch(1);
    grid->addLayout(third, 2, 0, 1, 2);

    for (QCheckBox* box : {CheckBoxAudioOnly, CheckBoxWaitForUpcoming, CheckBoxRecordLive})
        connect(box, &QCheckBox::toggled, this, [this] { Store(); });
    for (QComboBox* combo : {ComboBoxAudioFormat, ComboBoxAudioLanguage, ComboBoxCookies})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { Store(); });
    Load();
}

void TDownloadChoices::Load() {
    const QSignalBlocker blocks[] = {QSignalBlocker(CheckBoxAudioOnly), QSignalBlocker(ComboBoxAudioFormat),
                                     QSignalBlocker(ComboBoxAudioLanguage), QSignalBlocker(ComboBoxCookies),
                                     QSignalBlocker(CheckBoxWaitForUpcoming), QSignalBlocker(CheckBoxRecordLive)};
    CheckBoxAudioOnly->setChecked(FSettings.AudioOnly);
    ComboBoxAudioFormat->setCurrentIndex(
        FSettings.AudioOnlyFormat < AudioOnlyFormatCount ? FSettings.AudioOnlyFormat : 0);
    ComboBoxAudioFormat->setEnabled(FSettings.AudioOnly);
    // A language of the settings file that is not in the list is offered as it is.
    const QString tag = QString::fromStdString(FSettings.AudioLanguage);
    if (ComboBoxAudioLanguage->findData(tag) < 0) ComboBoxAudioLanguage->addItem(tag, tag);
    ComboBoxAudioLanguage->setCurrentIndex(ComboBoxAudioLanguage->findData(tag));
    ComboBoxCookies->setCurrentIndex(
        FSettings.CookiesFromBrowser < CookieBrowsers.size() ? FSettings.CookiesFromBrowser : 0);
    CheckBoxWaitForUpcoming->setChecked(FSettings.WaitForUpcoming);
    CheckBoxRecordLive->setChecked(FSettings.RecordLive);
}

void TDownloadChoices::showEvent(QShowEvent* event) {
    Load();
    QWidget::showEvent(event);
}

void TDownloadChoices::Store() {
    FSettings.AudioOnly = CheckBoxAudioOnly->isChecked();
    FSettings.AudioOnlyFormat = static_cast<uint8_t>(std::max(0, ComboBoxAudioFormat->currentIndex()));
    const std::string tag = ComboBoxAudioLanguage->currentData().toString().toStdString();
    FSettings.AudioLanguage = IsLanguageTag(tag) ? tag : std::string();
    FSettings.CookiesFromBrowser = static_cast<uint8_t>(std::max(0, ComboBoxCookies->currentIndex()));
    FSettings.WaitForUpcoming = CheckBoxWaitForUpcoming->isChecked();
    FSettings.RecordLive = CheckBoxRecordLive->isChecked();
    ComboBoxAudioFormat->setEnabled(FSettings.AudioOnly);
}

} // namespace mw
