#include "wizard/FilePage.h"

#include "app/ProfileFile.h"
#include "app/UtilFuncs.h"
#include "convert/SourceList.h"
#include "engine/probe/FFDecode.h"
#include "widgets/BitmapImage.h"
#include "widgets/SlideGrid.h"
#include "wizard/FailedAddDialog.h"
#include "wizard/Globals.h"
#include "wizard/LogWindow.h"
#include "wizard/PageController.h"
#include "wizard/PlayerChoice.h"
#include "wizard/platform/GuiUtils.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mw {

namespace {

// A row's facts as numbers, kept beside its cell texts (after the cells' roles), so that the run
// reads what the probe found rather than text parsed back.
constexpr int SourceFactRole = SlideColumnRole + 100;
enum TSourceFact { sfRealDuration, sfWidth, sfHeight, sfAspectRatio };

// File names are bytes on Linux: keep them as the file system gave them, whatever their encoding.
std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The busy cursor for one add operation, also when an error escapes it.
struct TWaitCursor {
    TWaitCursor() { BeginWaitCursor(); }
    ~TWaitCursor() { EndWaitCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

QString DisplayPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// An XDG folder list: the variable's absolute entries, else the standard value.
std::vector<std::string> XdgFolders(const char* variable, const std::string& fallback) {
    std::vector<std::string> folders;
    for (const QString& f : qEnvironmentVariable(variable, QString::fromStdString(fallback)).split(':'))
        if (f.startsWith('/')) folders.push_back(NativePath(f));
    if (folders.empty()) folders.push_back(fallback);
    return folders;
}

// Opens the file with the desktop's player for its type, never with this program; false when
// there is none.
bool PlayWithDesktopPlayer(const std::string& file) {
    const std::string home = NativePath(QDir::homePath());
    TDesktopFolders folders;
    folders.Config = XdgFolders("XDG_CONFIG_HOME", home + "/.config");
    for (const std::string& f : XdgFolders("XDG_CONFIG_DIRS", "/etc/xdg"))
        folders.Config.push_back(f);
    folders.Data = XdgFolders("XDG_DATA_HOME", home + "/.local/share");
    for (const std::string& f : XdgFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders.Data.push_back(f);
    const QString path = DisplayPath(file);
    const QMimeDatabase types;
    for (const QString& type :
         QStringList{types.mimeTypeForFile(path).name()} + types.mimeTypeForFile(path).allAncestors()) {
        const std::string entry = PlayerEntryFor(type.toStdString(), folders, MW_APP_ID ".desktop");
        if (entry.empty()) continue;
        const TProfileFile desktop(entry);
        const std::vector<std::string> args =
            ExecArguments(desktop.ReadString("Desktop Entry", "Exec", ""), file,
                          QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString());
        if (args.empty()) continue;
        QStringList rest;
        for (size_t i = 1; i < args.size(); ++i)
            rest << DisplayPath(args[i]);
        if (QProcess::startDetached(DisplayPath(args[0]), rest)) return true;
    }
    return false;
}

} // namespace

QString TFilePage::OpenDialogFilter() {
    // The dialog matches case-sensitively on Linux: each extension in both cases.
    const auto patterns = [](int video) { // 1 video, 0 sound, -1 both
        QStringList list;
        for (const TMediaFileExt& e : MediaFileExts()) {
            if (video >= 0 && e.Video != (video == 1)) continue;
            const QString ext = QString::fromLatin1(e.Ext);
            list << "*" + ext << "*" + ext.toUpper();
        }
        return list.join(' ');
    };
    return QStringList{tr("All Supported Formats") + " (" + patterns(-1) + ")",
                       tr("All Video Formats (all types)") + " (" + patterns(1) + ")",
                       tr("All Audio Formats (all types)") + " (" + patterns(0) + ")",
                       tr("All Files") + " (*)"}
        .join(";;");
}

TFilePage::TFilePage(QWidget* parent, TFormLog* log, const QImage& audioIcon, const QImage& videoIcon)
    : QWidget(parent), FLog(log), FAudioIcon(audioIcon), FVideoIcon(videoIcon) {
    setObjectName("TabSheetStep1");
    NextGrid = new TSlideGrid(this);
    NextGrid->setObjectName("NextGrid");
    NextGrid->setAccessibleName(tr("Files"));
    struct TActionRow {
        QAction** Action;
        const char* Name;
        const char* Caption;
        QKeySequence Keys;
    };
    const TActionRow rows[] = {
        {&ActionAdd, "ActionAdd", QT_TR_NOOP("&Add File(s)..."), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {&ActionDelete, "ActionDelete", QT_TR_NOOP("&Delete"), QKeySequence(Qt::Key_Delete)},
        {&ActionClear, "ActionClear", QT_TR_NOOP("&Clear"), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {&ActionMoveUp, "ActionMoveUp", QT_TR_NOOP("&Move Up"), QKeySequence()},
        {&ActionMoveDown, "ActionMoveDown", QT_TR_NOOP("M&ove Down"), QKeySequence()},
        {&ActionPlay, "ActionPlay", QT_TR_NOOP("&Play"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {&ActionCropTrim, "ActionCropTrim", QT_TR_NOOP("C&rop && Trim"), QKeySequence()},
    };
    for (const TActionRow& r : rows) {
        *r.Action = new QAction(tr(r.Caption), this);
        (*r.Action)->setObjectName(r.Name);
        (*r.Action)->setShortcut(r.Keys);
        (*r.Action)->setShortcutContext(Qt::WindowShortcut);
    }
    ActionCropTrim->setVisible(false);
    connect(ActionAdd, &QAction::triggered, this, &TFilePage::AddClick);
    connect(ActionDelete, &QAction::triggered, this, &TFilePage::DeleteClick);
    connect(ActionClear, &QAction::triggered, this, [this] { Clear(); });
    connect(ActionMoveUp, &QAction::triggered, this, [this] { MoveClick(-1); });
    connect(ActionMoveDown, &QAction::triggered, this, [this] { MoveClick(1); });
    connect(ActionPlay, &QAction::triggered, this, &TFilePage::PlayClick);
    connect(NextGrid, &QListWidget::itemDoubleClicked, this, &TFilePage::PlayClick);
    connect(NextGrid, &QListWidget::itemSelectionChanged, this, &TFilePage::UpdateActions);
    connect(NextGrid, &TSlideGrid::RowsMoved, this, &TFilePage::UpdateActions);

    // Context menu: Add, Delete, Clear | Move Up, Move Down | Play, Crop & Trim.
    NextGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto separator = [this] {
        auto* s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    NextGrid->addActions({ActionAdd, ActionDelete, ActionClear, separator(), ActionMoveUp, ActionMoveDown,
                          separator(), ActionPlay, ActionCropTrim});

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    for (QAction* a : {ActionAdd, ActionDelete, ActionClear, ActionMoveUp, ActionMoveDown, ActionPlay}) {
        auto* b = new QPushButton(a->text(), this);
        b->setObjectName("Button" + a->objectName().mid(6));
        b->setMinimumWidth(110);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        buttons->addWidget(b);
        if (a == ActionAdd || a == ActionClear || a == ActionMoveDown) buttons->addSpacing(8);
    }
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NextGrid, 1);
    layout->addLayout(buttons);
    UpdateActions();
}

TFilePage::~TFilePage() = default;

std::vector<TSourceFile> TFilePage::SourceFiles() const {
    std::vector<TSourceFile> files;
    for (int r = 0; r < NextGrid->count(); ++r) {
        const QListWidgetItem* item = NextGrid->item(r);
        TSourceFile f;
        f.FullName = NativePath(NextGrid->Cell(r, scFileFullName));
        f.RealDuration = item->data(SourceFactRole + sfRealDuration).toLongLong();
        f.Width = item->data(SourceFactRole + sfWidth).toInt();
        f.Height = item->data(SourceFactRole + sfHeight).toInt();
        f.AspectRatio = item->data(SourceFactRole + sfAspectRatio).toFloat();
        files.push_back(f);
    }
    return files;
}

int TFilePage::RowCount() const {
    return NextGrid->count();
}

void TFilePage::Clear() {
    NextGrid->clear();
    UpdateActions();
}

void TFilePage::UpdateActions() {
    const int row = NextGrid->SelectedRow();
    const int count = NextGrid->count();
    ActionDelete->setEnabled(row >= 0);
    ActionPlay->setEnabled(row >= 0);
    ActionClear->setEnabled(count > 0);
    ActionMoveUp->setEnabled(row > 0);
    ActionMoveDown->setEnabled(row >= 0 && row < count - 1);
}

void TFilePage::AddSourceFiles(const QStringList& paths, const std::vector<std::string>& refused) {
    if (paths.isEmpty() && refused.empty()) return;
    GlobalVars.AddFailedFiles = refused;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    NextGrid->setUpdatesEnabled(false);
    QFont bold = NextGrid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (const QString& path : paths) {
        const std::string native = NativePath(path);
        TSourceRow row;
        TBitmap thumbnail;
        std::string error;
        bool ok = false;
        try {
            if (!FProbe) FProbe = std::make_unique<TFFDecoder>();
            ok = ProbeSourceFile(*FProbe, native, row, thumbnail, error);
        } catch (const std::exception& e) { // the engine is not loaded
            error = ExtractFileName(native) + ": " + e.what();
        }
        if (!ok) {
            FLog->AppendLogLine("File load error: " + DisplayPath(error));
            GlobalVars.AddFailedFiles.push_back(error);
        } else {
            QStringList cells;
            for (const std::string& cell : row.Cells)
                cells << DisplayPath(cell);
            cells[scFileMinName] = DisplayPath(ShortenRowPath(native, [&metrics](const std::string& text) {
                return metrics.horizontalAdvance(DisplayPath(text)) <= 255;
            }));
            const QImage picture = row.AudioOnly           ? FAudioIcon.copy()
                                   : thumbnail.Width() > 0 ? BitmapToImage(thumbnail)
                                                           : FVideoIcon.copy();
            QStringList shown = cells.mid(scFileMinName, 4);
            for (int line = 1; line < 4; ++line)
                shown[line] = QString::fromStdString(TranslatedSourceLine(shown[line].toStdString(), ContextText));
            NextGrid->AppendRow(picture, cells, shown);
            QListWidgetItem* item = NextGrid->item(NextGrid->count() - 1);
            item->setData(SourceFactRole + sfRealDuration, QVariant::fromValue<qlonglong>(row.RealDuration));
            item->setData(SourceFactRole + sfWidth, row.Width);
            item->setData(SourceFactRole + sfHeight, row.Height);
            item->setData(SourceFactRole + sfAspectRatio, row.AspectRatio);
        }
        // Thousands of files: keep repainting and the wait cursor alive between them.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    NextGrid->setUpdatesEnabled(true);
    UpdateActions();
    if (!GlobalVars.AddFailedFiles.empty()) ShowFailedAddDialog();
}

void TFilePage::DropFiles(const QStringList& paths) {
    const TWaitCursor wait;
    QStringList kept;
    std::vector<std::string> refused;
    for (const QString& p : paths) {
        const QFileInfo info(p);
        if (info.isDir()) continue;
        const std::string native = NativePath(p);
        if (IsMediaFileExt(ExtractFileExt(native)))
            kept << p;
        else
            refused.push_back(ExtractFileName(native) + ": " + tr("Not a media file").toStdString());
    }
    AddSourceFiles(kept, refused);
}

void TFilePage::ShowFailedAddDialog() {
    if (OnFailedAdd) return OnFailedAdd();
    TFormFailedAddFile dialog(window());
    dialog.exec();
}

void TFilePage::AddClick() {
    QFileDialog dialog(window(), QString(), DisplayPath(GlobalVars.UserSettings.LastOpenDir),
                       OpenDialogFilter());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return;
    QMetaObject::invokeMethod(this, [this, files] {
        {
            const TWaitCursor wait;
            AddSourceFiles(files);
        }
        GlobalVars.UserSettings.LastOpenDir = ExtractFilePath(NativePath(files.first()));
    }, Qt::QueuedConnection);
}

void TFilePage::DeleteClick() {
    const int row = NextGrid->SelectedRow();
    if (row < 0) return;
    delete NextGrid->takeItem(row);
    NextGrid->SelectRow(std::min(row, NextGrid->count() - 1));
    UpdateActions();
}

void TFilePage::MoveClick(int by) {
    const int row = NextGrid->SelectedRow();
    if (row < 0) return;
    NextGrid->MoveRow(row, row + by);
    UpdateActions();
}

void TFilePage::PlayClick() {
    const int row = NextGrid->SelectedRow();
    if (row < 0) return;
    if (!PlayWithDesktopPlayer(NativePath(NextGrid->Cell(row, scFileFullName))))
        ShowMessageWithButtons(tr("No player for this type of file is installed.").toStdString(),
                               GlobalVars.ProductConfig.Name, mtInformation, {}, mbOK);
}

} // namespace mw
