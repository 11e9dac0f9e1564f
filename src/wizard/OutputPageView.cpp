#include "wizard/OutputPageView.h"

#include "app/UtilFuncs.h"
#include "presets/PresetCatalogue.h"
#include "widgets/PictureButton.h"
#include "widgets/SkinPicture.h"
#include "wizard/platform/GuiUtils.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <algorithm>

namespace mw {

namespace {

constexpr int TabWidth = 525;
// The format grid's cells start 10 pixels into their tab; the tab sits this far in, so that the
// first format lines up with the class buttons (18) and the labels above.
constexpr int TabLeft = 8;
const char* const ClassKeys[3] = {"video", "device", "audio"};
// The class words are drawn over word-less pictures, in the user's language.
const char* const ClassCaptions[3] = {QT_TRANSLATE_NOOP("mw::TOutputPageView", "Video"),
                                      QT_TRANSLATE_NOOP("mw::TOutputPageView", "Device"),
                                      QT_TRANSLATE_NOOP("mw::TOutputPageView", "Audio")};
// The face each skin's pictures are drawn in, at the pictures' 14 pixels, bold.
const char* const ClassCaptionFamilies[4] = {"DejaVu Sans", "Cantarell", "DejaVu Sans Condensed", "Cantarell"};

QFont ClassCaptionFont(int skin) {
    QFont f(ClassCaptionFamilies[skin >= 0 && skin < 4 ? skin : 0]);
    f.setPointSizeF(10.5);
    f.setBold(true);
    return f;
}

// The button's state pictures and their @2x pictures (used when every state has one).
void SetStatePictures(TPictureButton* button, const std::string& folder, const std::string& stem) {
    std::vector<QPixmap> pictures, doubled;
    for (int n = 1; n <= 4; ++n) {
        const std::string file = folder + stem + "_" + std::to_string(n) + ".png";
        QImage normal;
        std::string ignored;
        if (!LoadSkinPicture(file, normal, ignored)) break;
        pictures.push_back(QPixmap::fromImage(normal));
        if (const QImage twice = LoadDoublePicture(file, normal); !twice.isNull())
            doubled.push_back(QPixmap::fromImage(twice));
    }
    button->SetPictures(std::move(pictures), std::move(doubled));
}

} // namespace

TOutputPageView::TOutputPageView(QWidget* parent, TOutputPageModel& model, TUserSettings& settings,
                                 const TProductConfig& config, const std::string& resourceFolder)
    : QWidget(parent), FModel(model), FSettings(settings) {
    setObjectName("TabSheetStep2");
    auto* folderLabel = new QLabel(tr("&Output directory:"), this);
    folderLabel->move(18, 8);
    EditOutput = new QLineEdit(this);
    EditOutput->setObjectName("EditOutput");
    ButtonSelect = new QPushButton(tr("&Select..."), this);
    folderLabel->setBuddy(EditOutput);
    ButtonSelect->setObjectName("ButtonSelect");
    connect(EditOutput, &QLineEdit::textEdited, this,
            [this](const QString& text) { FModel.SetOutputFolder(text.toStdString()); });
    connect(ButtonSelect, &QPushButton::clicked, this, &TOutputPageView::SelectClick);

    auto* convertLabel = new QLabel(tr("Convert to:"), this);
    QFont bold = convertLabel->font();
    bold.setBold(true);
    convertLabel->setFont(bold);
    folderLabel->setFont(bold);
    convertLabel->move(18, 92);

    const int pageWidth = parent ? parent->width() : 553;
    const TOutputPageLayout layout = LayoutOutputPage(config, TabWidth, pageWidth);
    EditOutput->setGeometry(18, 30, pageWidth - 18 - 110, 26);
    ButtonSelect->setGeometry(pageWidth - 100, 29, 92, 28);

    PageControlFormats = new QStackedWidget(this);
    PageControlFormats->setGeometry(TabLeft, layout.TabsTop, TabWidth, 125);
    for (int c = 0; c < 3; ++c) {
        CreateClassButton(c, layout, resourceFolder);
        // The word beside the pictogram, where the pictures leave room for it.
        ClassButtons[c]->SetCaptionPlace(QRect(40, 3, 110, 24), ClassCaptionFont(config.Skin));
        auto* tab = new QWidget(PageControlFormats);
        PageControlFormats->addWidget(tab);
        for (const TFormatInfo& f : Formats()) {
            if (f.Class != c) continue;
            CreateFormatButton(tab, f, layout, resourceFolder);
            CreatePresetList(f, layout.TabsTop, pageWidth);
        }
    }
    auto* presetLabel = new QLabel(tr("Preset:"), this);
    presetLabel->setFont(bold);
    presetLabel->move(18, layout.TabsTop + 128);
    CreateLoudnessChoice(layout.TabsTop + 188);
    // A join's sound is not evened out: the editions that join do not offer it.
    CheckLoudness->setVisible(!config.Merge);
    ComboLoudness->setVisible(!config.Merge);
    Sync();
}

void TOutputPageView::CreateLoudnessChoice(int top) {
    CheckLoudness = new QCheckBox(tr("Even out loudness (EBU R128)"), this);
    CheckLoudness->setObjectName("CheckLoudness");
    CheckLoudness->setGeometry(18, top + 2, 250, 24);
    ComboLoudness = new QComboBox(this);
    ComboLoudness->setObjectName("ComboLoudness");
    ComboLoudness->setAccessibleName(tr("Loudness target"));
    for (int32_t lufs : LoudnessTargets)
        if (lufs != NoLoudnessTarget)
            ComboLoudness->addItem(lufs == -16 ? tr("−16 LUFS (web, music)") : tr("−23 LUFS (broadcast)"),
                                   lufs);
    ComboLoudness->setGeometry(272, top, 210, 28);
    const auto store = [this] {
        if (FSyncing) return;
        FModel.SetLoudnessTarget(CheckLoudness->isChecked() ? ComboLoudness->currentData().toInt()
                                                            : NoLoudnessTarget);
        ComboLoudness->setEnabled(CheckLoudness->isChecked());
    };
    connect(CheckLoudness, &QCheckBox::toggled, this, store);
    connect(ComboLoudness, &QComboBox::currentIndexChanged, this, store);
}

void TOutputPageView::CreateClassButton(int c, const TOutputPageLayout& layout,
                                        const std::string& resourceFolder) {
    auto* button = new TPictureButton(this);
    button->setObjectName(QString("ButtonClass") + ClassCaptions[c]);
    SetStatePictures(button, resourceFolder, std::string("class_") + ClassKeys[c]);
    button->setCheckable(true);
    button->setText(tr(ClassCaptions[c]));
    button->setToolTip(button->text());
    button->setAccessibleName(button->text());
    button->installEventFilter(this);
    button->move(layout.Classes[c].Left, layout.Classes[c].Top);
    button->setVisible(layout.Classes[c].Visible);
    ClassButtons[c] = button;
    connect(button, &QAbstractButton::clicked, this, [this, c] {
        FModel.SelectFormatClass(c);
        Sync();
    });
}

void TOutputPageView::CreateFormatButton(QWidget* tab, const TFormatInfo& f, const TOutputPageLayout& layout,
                                         const std::string& resourceFolder) {
    const int c = f.Class;
    auto* fb = new TPictureButton(tab);
    fb->setObjectName(QString::fromUtf8(f.Button.data(), static_cast<int>(f.Button.size())));
    SetStatePictures(fb, resourceFolder, "format_" + LowerCase(std::string(f.FlagKey)));
    if (fb->width() < 10) fb->resize(62, 57);
    fb->setCheckable(true);
    fb->setToolTip(QString::fromUtf8(f.Name.data(), static_cast<int>(f.Name.size())));
    fb->setAccessibleName(fb->toolTip());
    fb->installEventFilter(this);
    const TButtonPlace& place = layout.Formats[c][f.Number];
    fb->move(place.Left, place.Top);
    fb->setVisible(place.Visible);
    FormatButtons[c][f.Number] = fb;
    const int number = f.Number;
    connect(fb, &QAbstractButton::clicked, this, [this, c, number] {
        FModel.SelectOutputFormat(c, number);
        Sync();
    });
}

void TOutputPageView::CreatePresetList(const TFormatInfo& f, int tabsTop, int pageWidth) {
    const int c = f.Class;
    const int number = f.Number;
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromUtf8(f.PresetList.data(), static_cast<int>(f.PresetList.size())));
    // Named before anything asks for its accessible view: it is read by this name.
    list->setAccessibleName(tr("Presets"));
    list->setMaxVisibleItems(10);
    int32_t index = 0;
    for (std::string_view text : PresetTexts(c, number)) {
        if (index++ == f.FirstTodayPreset && index > 1) {
            // A heading, not a choice: it cannot be chosen and is skipped by the keys.
            const QString heading = QString::fromUtf8(TodayPresetsHeading.data(), int(TodayPresetsHeading.size()));
            list->addItem(heading);
            list->setItemData(list->count() - 1, heading, Qt::ToolTipRole);
            if (auto* model = qobject_cast<QStandardItemModel*>(list->model()))
                model->item(list->count() - 1)->setFlags(Qt::NoItemFlags);
        }
        const QString item = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
        list->addItem(item);
        list->setItemData(list->count() - 1, item, Qt::ToolTipRole);
    }
    list->setGeometry(18, tabsTop + 150, pageWidth - 36, 28);
    // A preset text longer than the box is read in full in the open list and the tooltip.
    list->view()->setTextElideMode(Qt::ElideNone);
    list->view()->setMinimumWidth(std::max(list->width(), std::min(PresetPopupWidth(*list), 760)));
    list->hide();
    PresetLists[c][number] = list;
    connect(list, &QComboBox::currentIndexChanged, this, [this, list, c, number](int item) {
        list->setToolTip(list->currentText());
        if (!FSyncing) FModel.SelectPreset(c, number, PresetOfListItem(c, number, item));
    });
}

// The heading row before today's presets shifts them one item down the list.
int TOutputPageView::ListItemOfPreset(int formatClass, int format, int32_t preset) {
    const TFormatInfo* f = FindFormat(formatClass, format);
    return f && f->FirstTodayPreset > 0 && preset >= f->FirstTodayPreset ? preset + 1 : preset;
}
int32_t TOutputPageView::PresetOfListItem(int formatClass, int format, int item) {
    const TFormatInfo* f = FindFormat(formatClass, format);
    return f && f->FirstTodayPreset > 0 && item > f->FirstTodayPreset ? item - 1 : item;
}

int TOutputPageView::PresetPopupWidth(const QComboBox& list) {
    const QFontMetrics metrics(list.view()->font());
    int widest = 0;
    for (int i = 0; i < list.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list.itemText(i)));
    // Room for the view's margins and its scroll bar.
    return widest + 48;
}

std::vector<QWidget*> TOutputPageView::TabOrder() const {
    // Reading order: the folder, the classes, the active class's formats in grid order, the preset.
    std::vector<QWidget*> order = {EditOutput, ButtonSelect};
    for (TPictureButton* b : ClassButtons)
        order.push_back(b);
    const int active = FModel.ActiveClass();
    if (active >= 0 && active < 3)
        for (TPictureButton* b : FormatButtons[active])
            if (b) order.push_back(b);
    for (const auto& lists : PresetLists)
        for (QComboBox* list : lists)
            if (list && !list->isHidden()) order.push_back(list);
    if (!CheckLoudness->isHidden()) {
        order.push_back(CheckLoudness);
        order.push_back(ComboLoudness);
    }
    return order;
}

void TOutputPageView::UpdateTabOrder() {
    const std::vector<QWidget*> order = TabOrder();
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // A group of choices is one Tab stop, at its chosen member; arrows move within it.
    const int active = FModel.ActiveClass();
    for (int c = 0; c < 3; ++c) {
        const bool classStop = c == active || (active < 0 && c == 0);
        ClassButtons[c]->setFocusPolicy(classStop ? Qt::TabFocus : Qt::NoFocus);
        const int pressed = FModel.PressedFormat(c);
        for (int f = 0; f < MaxFormatsPerClass; ++f)
            if (TPictureButton* b = FormatButtons[c][f])
                b->setFocusPolicy(f == pressed || (pressed < 0 && f == FirstShown(c)) ? Qt::TabFocus
                                                                                       : Qt::NoFocus);
    }
}

int TOutputPageView::FirstShown(int cls) const {
    for (int f = 0; f < MaxFormatsPerClass; ++f)
        if (FormatButtons[cls][f] && !FormatButtons[cls][f]->isHidden()) return f;
    return -1;
}

bool TOutputPageView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1
                     : key == Qt::Key_Left || key == Qt::Key_Up  ? -1
                                                                 : 0;
    if (!step) return QWidget::eventFilter(watched, event);
    // Arrows walk the shown members of the focused button's group, choosing as they go.
    std::vector<TPictureButton*> group;
    for (TPictureButton* b : ClassButtons)
        if (!b->isHidden()) group.push_back(b);
    if (std::find(group.begin(), group.end(), watched) == group.end()) {
        group.clear();
        for (const auto& row : FormatButtons) {
            if (std::find(row.begin(), row.end(), watched) == row.end()) continue;
            for (TPictureButton* b : row)
                if (b && !b->isHidden()) group.push_back(b);
        }
    }
    const auto at = std::find(group.begin(), group.end(), watched);
    if (at == group.end()) return QWidget::eventFilter(watched, event);
    const long index = std::distance(group.begin(), at) + step;
    if (index < 0 || index >= static_cast<long>(group.size())) return true;
    TPictureButton* next = group[static_cast<size_t>(index)];
    next->click();
    next->setFocus(Qt::TabFocusReason);
    return true;
}

void TOutputPageView::Sync() {
    FSyncing = true;
    if (EditOutput->text().toStdString() != FModel.OutputFolder())
        EditOutput->setText(QString::fromStdString(FModel.OutputFolder()));
    const int active = FModel.ActiveClass();
    for (int c = 0; c < 3; ++c) {
        ClassButtons[c]->setChecked(c == active);
        const int pressed = FModel.PressedFormat(c);
        for (int f = 0; f < MaxFormatsPerClass; ++f) {
            if (TPictureButton* b = FormatButtons[c][f]) b->setChecked(f == pressed);
            QComboBox* list = PresetLists[c][f];
            if (!list) continue;
            list->setCurrentIndex(ListItemOfPreset(c, f, FModel.CurrentPreset(c, f)));
            list->setToolTip(list->currentText());
            list->setVisible(c == active && f == pressed);
        }
    }
    if (active >= 0) PageControlFormats->setCurrentIndex(active);
    const int32_t loudness = FModel.LoudnessTarget();
    CheckLoudness->setChecked(loudness != NoLoudnessTarget);
    if (const int item = ComboLoudness->findData(loudness); item >= 0) ComboLoudness->setCurrentIndex(item);
    ComboLoudness->setEnabled(loudness != NoLoudnessTarget);
    UpdateTabOrder();
    FSyncing = false;
}

void TOutputPageView::SelectClick() {
    std::string folder = FSettings.OutputFileDir;
    if (!SelectFolderDialog(window(), folder, "Please select a folder", 65)) return;
    EditOutput->setText(QString::fromStdString(AddTrailingBackslash(folder)));
    FModel.SetOutputFolder(EditOutput->text().toStdString());
    FSettings.OutputFileDir = EditOutput->text().toStdString();
}

} // namespace mw
