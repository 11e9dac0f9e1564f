// The main window's runs: the conversion run's view and the download pages with their callbacks,
// the journals they keep, the question at start about an interrupted run, and the desktop
// notification at a run's end.
#include "wizard/MainWindow.h"

#include "app/RunJournal.h"
#include "app/UtilFuncs.h"
#include "convert/ConversionJournal.h"
#include "wizard/ConvertingView.h"
#include "wizard/DownloadPagesView.h"
#include "wizard/FilePage.h"
#include "wizard/Globals.h"
#include "wizard/LogWindow.h"
#include "wizard/Pages.h"
#include "wizard/Previewer.h"
#include "wizard/platform/DesktopNotifier.h"
#include "wizard/platform/FinishSound.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>

namespace mw {

void TFormMain::CreateDownloadPages() {
    TGlobalVars& g = GlobalVars;
    if (!g.ProductConfig.Download) return;
    FDownloadPages = std::make_unique<TDownloadPagesView>(
        this, TDownloadPageWidgets{this, ModePage, LinkPage, DownloadingPage, DownloadSummaryPage, FilePage},
        *this, *FController, g.UserSettings);
    CreateEngineHost();
    FDownloadPages->OnLogLine = [this](const std::string& text) {
        FLog->AppendLogLine(QString::fromStdString(text));
    };
    FDownloadPages->OnRunEnded = [this](int total, int succeeded, int failed) {
        NotifyRunEnd(TRunKind::Download, total, succeeded, failed);
    };
    // A second instance finds the journal locked and goes without one.
    TDownloadPages& pages = FDownloadPages->Logic();
    pages.Journal = std::make_unique<TRunJournalFile>(RunJournalPath(g.SettingsFolder, "download", false), "download");
    pages.Journal->Lock();
}

void TFormMain::CreateConversionRun() {
    TGlobalVars& g = GlobalVars;
    FConverting = std::make_unique<TConvertingView>(nullptr, *ConvertingPage, *FController, g.UserSettings,
                                                    g.ConversionRun, g.ProductConfig.Merge);
    FConverting->OnLogLine = [this](const std::string& text) {
        FLog->AppendLogLine(QString::fromStdString(text));
    };
    // A second instance finds the journal locked and goes without one.
    FConverting->Journal = std::make_unique<TRunJournalFile>(
        RunJournalPath(g.SettingsFolder, ConversionJournalKind, false), ConversionJournalKind);
    FConverting->Journal->Lock();
    // One place for the run's preview windows: a new one opens where the user had the last.
    FConverting->Encoder().PreviewWindowFactory =
        [this, place = std::make_shared<std::optional<QPoint>>()](int32_t) {
            return std::make_unique<TPreviewer>(this, place);
        };
    FConverting->OnPlaySound = [this](const std::string& name) {
        if (!FSound) FSound = std::make_unique<TFinishSound>();
        FSound->Play(ExecutableFolder() + "sounds/" + name);
    };
    FConverting->OnShutdown = [this] { ShutdownCountdown(); };
    FConverting->OnRunEnded = [this] {
        const TConversionRun& run = GlobalVars.ConversionRun;
        NotifyRunEnd(TRunKind::Conversion, run.RunTotalFiles, run.RunSucceeded,
                     run.RunTotalFiles - run.RunSucceeded);
    };
}

void TFormMain::OfferResume() {
    // One question at a time: an interrupted download is offered when no conversion was.
    if (!OfferConversionResume() && FDownloadPages) FDownloadPages->Logic().OfferResume();
}

bool TFormMain::OfferConversionResume() {
    if (!FConverting || !FConverting->Journal || !FConverting->Journal->Locked() || FConverting->Running())
        return false;
    TRunJournalFile& journal = *FConverting->Journal;
    const TJournalLoad found = journal.Load();
    if (found == TJournalLoad::Damaged)
        FLog->AppendLogLine(QString::fromStdString("The journal of the last conversion was damaged (" +
                                                   journal.Reason + ") and has been set aside."));
    if (found != TJournalLoad::Loaded) return false;
    TGlobalVars& g = GlobalVars;
    TUserSettings settings = g.UserSettings;
    bool join = false;
    int parallel = 0;
    const bool known = ConversionChoiceOf(journal.Record, settings, join, parallel) && join == g.ProductConfig.Merge;
    if (!known || RemainingSources(journal.Record).empty() || !AskYesNo(ResumeQuestion(journal.Record, ContextText))) {
        journal.SetAside();
        return known;
    }
    g.UserSettings = settings;
    g.UserSettings.ParallelTasks = std::clamp(parallel, 0, MaxParallelTasks);
    for (const std::string& removed : ResetUnfinishedEntries(journal.Record))
        FLog->AppendLogLine(QString::fromStdString("Partial output removed: " + removed));
    QStringList files;
    for (const std::string& source : RemainingSources(journal.Record))
        files << QString::fromStdString(source);
    FilePage->Clear();
    OpenSourceFiles(files);
    FConverting->ResumeJournal = true;
    FController->ShowPage(TWizardPage::Step2);
    FController->ApplyStep2Settings();
    FController->Next();
    return true;
}

void TFormMain::NotifyRunEnd(TRunKind kind, int total, int succeeded, int failed) {
    if (!ShouldNotifyRunEnd({isActiveWindow(), isMinimized(), isVisible()})) return;
    if (!FNotifier) FNotifier = std::make_unique<TDesktopNotifier>();
    FNotifier->Notify(RunEndNotice(kind, GlobalVars.ProductConfig.Name, total, succeeded, failed), kind);
}

} // namespace mw
