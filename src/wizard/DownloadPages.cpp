#include "wizard/Pages.h"

#include "wizard/DownloadChoices.h"
#include "wizard/Globals.h"
#include "wizard/platform/AccessibleViews.h"
#include "app/UserSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mw {

TLinkPage::TLinkPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheetStep5");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListBoxURL = new QListWidget(this);
    ListBoxURL->setObjectName("ListBoxURL");
    ListBoxURL->setAccessibleName(tr("Links"));
    ListBoxURL->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListBoxURL->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* links = new QHBoxLayout;
    links->addWidget(ListBoxURL, 1);
    auto* linkButtons = new QVBoxLayout;
    ButtonURLPaste = new QPushButton(tr("&Paste"), this);
    ButtonURLRemove = new QPushButton(tr("&Remove"), this);
    ButtonURLEmpty = new QPushButton(tr("E&mpty"), this);
    for (QPushButton* b : {ButtonURLPaste, ButtonURLRemove, ButtonURLEmpty})
        linkButtons->addWidget(b);
    linkButtons->addStretch(1);
    links->addLayout(linkButtons);
    layout->addLayout(links, 1);

    auto* folderLabel = new QLabel(tr("&Output directory:"), this);
    layout->addWidget(folderLabel);
    auto* folder = new QHBoxLayout;
    EditURLOutput = new QLineEdit(this);
    folderLabel->setBuddy(EditURLOutput);
    EditURLOutput->setObjectName("EditURLOutput");
    ButtonURLOutputSelect = new QPushButton(tr("&Select..."), this);
    folder->addWidget(EditURLOutput, 1);
    folder->addWidget(ButtonURLOutputSelect);
    layout->addLayout(folder);

    auto* quality = new QHBoxLayout;
    CheckBoxYouTubeQuality = new QCheckBox(tr("Prefer YouTube high &quality"), this);
    CheckBoxYouTubeQuality->setObjectName("CheckBoxYouTubeQuality");
    ButtonYouTubeQualityConfig = new QPushButton(tr("Co&nfig..."), this);
    LabelYouTubeQuality = new QLabel(this);
    LabelYouTubeQuality->setObjectName("LabelYouTubeQuality");
    // The eight preferred qualities need more than the rest of the line.
    LabelYouTubeQuality->setWordWrap(true);
    ComboBoxDownloadEngine = new QComboBox(this);
    ComboBoxDownloadEngine->setObjectName("ComboBoxDownloadEngine");
    ComboBoxDownloadEngine->addItems({tr("Automatic"), tr("Built-in"), "yt-dlp"});
    ComboBoxDownloadEngine->setToolTip(
        tr("Automatic: yt-dlp when it is installed, else the built-in downloader.\n"
           "yt-dlp also takes links of other sites."));
    auto* engineLabel = new QLabel(tr("Download &with:"), this);
    engineLabel->setBuddy(ComboBoxDownloadEngine);
    quality->addWidget(CheckBoxYouTubeQuality);
    quality->addWidget(ButtonYouTubeQualityConfig);
    quality->addStretch(1);
    quality->addWidget(engineLabel);
    quality->addWidget(ComboBoxDownloadEngine);
    layout->addLayout(quality);
    layout->addWidget(LabelYouTubeQuality);
    Choices = new TDownloadChoices(this, GlobalVars.UserSettings);
    layout->addWidget(Choices);

    auto* atOnce = new QHBoxLayout;
    ComboBoxDownloadAtOnce = new QComboBox(this);
    ComboBoxDownloadAtOnce->setObjectName("ComboBoxDownloadAtOnce");
    ComboBoxDownloadAtOnce->setToolTip(tr("yt-dlp only: the built-in downloader takes one link at a time"));
    for (int n = 1; n <= MaxDownloadsAtOnce; ++n)
        ComboBoxDownloadAtOnce->addItem(QString::number(n), n);
    auto* before = new QLabel(tr("Downlo&ad"), this);
    before->setBuddy(ComboBoxDownloadAtOnce);
    atOnce->addWidget(before);
    atOnce->addWidget(ComboBoxDownloadAtOnce);
    atOnce->addWidget(new QLabel(tr("links at once"), this));
    atOnce->addStretch(1);
    layout->addLayout(atOnce);
}

TDownloadingPage::TDownloadingPage(QWidget* parent) : QWidget(parent) {
    setObjectName("TabSheetStep6");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ListViewURLDownload =
        NewReportList(this, "ListViewURLDownload",
                      {tr("Name"), tr("Status"), tr("Size"), tr("Speed"), tr("Progress"), tr("URL"), ""});
    ListViewURLDownload->setAccessibleName(tr("Downloads"));
    const int widths[] = {170, 95, 70, 90, 60, 250};
    for (int c = 0; c < 6; ++c)
        ListViewURLDownload->header()->resizeSection(c, widths[c]);
    layout->addWidget(ListViewURLDownload, 1);

    auto* status = new QGroupBox(tr("Status"), this);
    auto* grid = new QGridLayout(status);
    auto value = [status] { return new QLabel("...", status); };
    LabelCurrentFile = value();
    LabelStatus = value();
    LabelSpeed = value();
    LabelElapsed = value();
    LabelTimeLeft = value();
    LabelQuality = value();
    LabelProgress = new QLabel("0%", status);
    ProgressBar = new QProgressBar(status);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    MarkAccessibleProgress(ProgressBar, LabelCurrentFile);
    const std::pair<const char*, QLabel*> rows[] = {{QT_TR_NOOP("Current file:"), LabelCurrentFile},
                                                    {QT_TR_NOOP("Status:"), LabelStatus},
                                                    {QT_TR_NOOP("Speed:"), LabelSpeed},
                                                    {QT_TR_NOOP("Elapsed time:"), LabelElapsed},
                                                    {QT_TR_NOOP("Time left:"), LabelTimeLeft}};
    int r = 0;
    for (const auto& [caption, label] : rows) {
        grid->addWidget(new QLabel(tr(caption), status), r / 2, (r % 2) * 2);
        grid->addWidget(label, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    // The long quality label gets a line of its own.
    grid->addWidget(new QLabel(tr("Quality:"), status), 3, 0);
    grid->addWidget(LabelQuality, 3, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Progress:"), status), 4, 0);
    grid->addWidget(ProgressBar, 4, 1, 1, 2);
    grid->addWidget(LabelProgress, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(status);
    auto* commands = new QHBoxLayout;
    ButtonPause = new QPushButton(tr("Pause"), this);
    ButtonPause->setObjectName("ButtonDownloadPause");
    ButtonPause->setEnabled(false);
    ButtonStopRecording = new QPushButton(tr("Stop recording"), this);
    ButtonStopRecording->setObjectName("ButtonStopRecording");
    ButtonStopRecording->setVisible(false);
    commands->addStretch(1);
    commands->addWidget(ButtonStopRecording);
    commands->addWidget(ButtonPause);
    layout->addLayout(commands);
}

} // namespace mw
