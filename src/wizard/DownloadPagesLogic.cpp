#include "wizard/DownloadPagesLogic.h"

#include "app/RunJournal.h"
#include "app/UtilFuncs.h"
#include "download/ExtractorResolver.h"
#include "download/Quality.h"

#include <algorithm>

namespace mw {

TDownloadPages::TDownloadPages(IWizardWindow& window, TPageController& controller, TUserSettings& settings,
                               IMainThreadDispatcher* dispatcher, IDownloadPagesView& view)
    : FWindow(window), FController(controller), FSettings(settings), FView(view),
      FRunner(dispatcher, settings, *this), FLister(dispatcher) {
    using P = TWizardPage;
    using C = TWizardCommand;
    const struct {
        P Page;
        C Command;
        void (TDownloadPages::*Run)();
    } actions[] = {
        {P::Mode, C::Next, &TDownloadPages::ModeNext},
        {P::Mode, C::Exit, &TDownloadPages::QuitQuestion},
        {P::Step5, C::Next, &TDownloadPages::StartDownload},
        {P::Step6, C::Exit, &TDownloadPages::CancelDownloading},
        {P::Step7, C::Next, &TDownloadPages::Finish},
        {P::Step7, C::Exit, &TDownloadPages::QuitQuestion},
    };
    for (const auto& a : actions)
        controller.AddPageAction(a.Page, a.Command, [this, run = a.Run] { (this->*run)(); });
    controller.AddPageAction(P::Step5, C::Back,
                             [this] { CancelAndGoToStartPage("Are you sure to cancel and go back?"); });
    controller.AddPageAction(P::Step5, C::Exit,
                             [this] { CancelAndGoToStartPage("Are you sure to cancel?"); });
}

void TDownloadPages::ApplyStep5Settings() {
    FView.SetFolderText(FSettings.OutputURLDir);
    FView.SetPreferQuality(FSettings.PreferYouTubeQuality);
    FView.SetQualityLabel(PreferenceSummary(FSettings.PreferYouTubeQuality, FSettings.PreferYouTube));
    // A hand-edited value outside the choices is automatic.
    FView.SetDownloadEngineChoice(FSettings.DownloadEngine <= deExtractor ? int(FSettings.DownloadEngine) : int(deAutomatic));
    FView.SetDownloadAtOnce(std::clamp(FSettings.DownloadAtOnce, 1, MaxDownloadsAtOnce));
    EngineChoiceChanged();
}

void TDownloadPages::StoreStep5Settings() {
    FSettings.OutputURLDir = AddTrailingBackslash(FView.FolderText());
    FSettings.PreferYouTubeQuality = FView.PreferQualityChecked();
    FSettings.DownloadEngine = static_cast<uint8_t>(FView.DownloadEngineChoice());
    FSettings.DownloadAtOnce = std::clamp(FView.DownloadAtOnceChoice(), 1, MaxDownloadsAtOnce);
}

TDownloadRoad TDownloadPages::ChosenRoad(int engine, std::string& extractorPath) const {
    extractorPath = FEngineHost ? FEngineHost->Choice().Path : FindExtractorPath(FSettings.ExtractorPath);
    return ChooseDownloadRoad(static_cast<uint8_t>(engine), !extractorPath.empty());
}

void TDownloadPages::EngineChoiceChanged() {
    std::string path;
    LinkList.AnySite = ChosenRoad(FView.DownloadEngineChoice(), path) == TDownloadRoad::Extractor;
    FView.SetDownloadAtOnceEnabled(LinkList.AnySite);
}

void TDownloadPages::ModeNext() {
    if (FView.DownloadChosen()) {
        FController.ShowPage(TWizardPage::Step5);
        ApplyStep5Settings();
    } else {
        FController.ShowPage(TWizardPage::Step1);
    }
}

void TDownloadPages::StartDownload() {
    // The links of a playlist being listed are not there yet.
    if (FLister.Running()) return;
    StoreStep5Settings();
    if (LinkList.Links.empty()) {
        FWindow.ShowNotice(NoLinksText);
        return;
    }
    // Asked once, and only when the engine's road may be taken and nothing current would run.
    if (FEngineHost && !FSettings.EngineAsked && FSettings.DownloadEngine != deBuiltin && !FEngineHost->Running() &&
        FEngineHost->WorthAsking()) {
        FSettings.EngineAsked = true;
        if (FWindow.AskYesNotNow(EngineQuestionText)) {
            FSettings.EngineKeepCurrent = true;
            FetchEngineThenRun();
            return;
        }
    }
    StartRun();
}

void TDownloadPages::FetchEngineThenRun() {
    FController.ShowPage(TWizardPage::Step6);
    FRunner.Rows.clear();
    FView.DownloadRowsChanged();
    FRunner.Panel = TDownloadPanel{};
    FRunner.Panel.CurrentFile = EngineFetchName;
    FRunner.Panel.Status = EngineFetchStatus;
    FView.DownloadPanelChanged();
    FEngineHost->OnProgress = [this](const TEngineProgress& p) {
        FRunner.Panel.CurrentFile = EngineFetchName;
        FRunner.Panel.Status = EngineStepShown(p);
        FRunner.Panel.ProgressBar = p.Total ? static_cast<int>(p.Done * 100 / p.Total) : 0;
        FRunner.Panel.Percentage = p.Total ? std::to_string(FRunner.Panel.ProgressBar) + "%" : "";
        FView.DownloadPanelChanged();
    };
    FEngineHost->OnDone = [this](const TEngineResult& r) {
        FEngineHost->OnProgress = nullptr;
        FFetchingEngine = false;
        FView.LogLine(r.Ok ? r.Message : "The download engine could not be fetched: " + r.Message);
        FRunner.Panel = TDownloadPanel{};
        FView.DownloadPanelChanged();
        // The link page again: the run shows the downloading page when it starts. Cancelled while
        // the engine was fetched, the links stay there.
        FController.ShowPage(TWizardPage::Step5);
        if (!FCancelAsked) StartRun(); // with what is there now, whether or not the fetch succeeded
        // Last: clearing the handler ends this closure, `this` with it.
        FEngineHost->OnDone = nullptr;
    };
    FCancelAsked = false;
    FFetchingEngine = FEngineHost->StartUpdate();
    if (!FFetchingEngine) StartRun();
}

void TDownloadPages::StartRun() {
    std::string extractor;
    const TDownloadRoad road = ChosenRoad(FSettings.DownloadEngine, extractor);
    if (road == TDownloadRoad::ExtractorMissing) {
        FWindow.ShowNotice(ExtractorMissingText);
        return;
    }
    if (!ForceDirectories(FSettings.OutputURLDir)) {
        FWindow.ShowNotice("Fail to create directory! Please check if output folder have the right format!");
        return;
    }
    if (road == TDownloadRoad::Extractor) {
        FRunner.UseExtractor(extractor);
        if (TExtractorResolver* resolver = FRunner.Extractor())
            resolver->EngineArguments = FEngineHost ? FEngineHost->Choice().Arguments : std::vector<std::string>{};
    } else
        FRunner.UseBuiltinRoad();
    FRunner.UpdateEngine = nullptr;
    FRunner.Parallel = FSettings.DownloadAtOnce;
    // "Keep the download engine up to date" is the user's word for an update when a link fails as
    // if the engine were too old; without it the link's reason advises the update.
    if (road == TDownloadRoad::Extractor && FEngineHost && FSettings.EngineKeepCurrent)
        FRunner.UpdateEngine = [this](std::function<void(const TEngineRetry&)> done) { UpdateEngineForRun(std::move(done)); };
    FController.ShowPage(TWizardPage::Step6);
    FRunLinks = LinkList.Links;
    FReasons.assign(FRunLinks.size(), "");
    FCancelAsked = false;
    FRunner.DownloadedFiles.clear();
    FRunner.BuildDownloadList(LinkList.Links);
    FRunner.Journal = nullptr;
    FRunner.KeepJournal = false;
    if (Journal && Journal->Locked()) {
        // A resumed run whose links all came back goes on with its journal; any other is new.
        if (!FResumeJournal || RemainingSources(Journal->Record) != LinkList.Links) {
            TRunJournal fresh;
            fresh.Kind = "download";
            fresh.OutputDir = AddTrailingBackslash(FSettings.OutputURLDir);
            for (const std::string& link : LinkList.Links)
                fresh.Entries.push_back(WaitingEntry(link));
            Journal->Record = std::move(fresh);
        }
        Journal->Record.SetChoice("Road", road == TDownloadRoad::Extractor ? "extractor" : "builtin");
        Journal->Record.SetChoice("HQ", FSettings.PreferYouTubeQuality ? "1" : "0");
        FRunner.Journal = Journal.get();
    }
    FResumeJournal = false;
    FView.DownloadRowsChanged();
    FRunner.StartDownloadRun();
}

bool TDownloadPages::OfferResume() {
    if (!Journal || !Journal->Locked() || FRunner.Running()) return false;
    const TJournalLoad found = Journal->Load();
    if (found == TJournalLoad::Damaged)
        FView.LogLine("The journal of the last download was damaged (" + Journal->Reason + ") and has been set aside.");
    if (found != TJournalLoad::Loaded) return false;
    const std::string road = Journal->Record.ChoiceValue("Road"), hq = Journal->Record.ChoiceValue("HQ");
    const bool known = (road == "builtin" || road == "extractor") && (hq == "0" || hq == "1");
    if (!known || RemainingSources(Journal->Record).empty() || !FWindow.AskYesNo(ResumeQuestion(Journal->Record, ContextText))) {
        Journal->SetAside();
        return false;
    }
    FSettings.OutputURLDir = Journal->Record.OutputDir;
    FSettings.PreferYouTubeQuality = hq == "1";
    FSettings.DownloadEngine = road == "extractor" ? deExtractor : deBuiltin;
    LinkList.AnySite = road == "extractor";
    LinkList.Links = RemainingSources(Journal->Record);
    FView.LinksChanged(0);
    FController.ShowPage(TWizardPage::Step5);
    ApplyStep5Settings();
    FResumeJournal = true;
    StartDownload();
    return true;
}

void TDownloadPages::UpdateEngineForRun(std::function<void(const TEngineRetry&)> done) {
    // Another update (About's, the daily check) keeps its own handlers: the link fails as it did.
    if (FEngineHost->Running()) {
        done({"", {}, ""});
        return;
    }
    FEngineHost->OnProgress = [this](const TEngineProgress& p) {
        FRunner.Panel.Status = EngineStepShown(p);
        FView.DownloadPanelChanged();
    };
    FEngineHost->OnDone = [this, done](const TEngineResult& r) {
        // Clearing the handler ends this closure: what it holds is taken first.
        const auto answer = done;
        TEngineHost* host = FEngineHost;
        host->OnProgress = nullptr;
        host->OnDone = nullptr;
        const TEngineChoice next = host->Choice();
        if (!r.Ok || !r.Changed || !next.Own) {
            answer({"", {}, "The download engine was not updated: " + r.Message});
            return;
        }
        answer({next.Path, next.Arguments,
              "The download engine was updated to " + r.Installed.ExtractorVersion + " and the link tried again."});
    };
    if (!FEngineHost->StartUpdate()) {
        FEngineHost->OnProgress = nullptr;
        FEngineHost->OnDone = nullptr;
        done({"", {}, ""});
    }
}

void TDownloadPages::CancelAndGoToStartPage(const std::string& question) {
    if (!FWindow.AskYesNo(question)) return;
    Empty();
    FController.GoToStartPage();
}

void TDownloadPages::CancelDownloading() {
    if (!FWindow.AskYesNo(CancelDownloadQuestion)) return;
    if (FFetchingEngine) {
        FCancelAsked = true;
        FEngineHost->Cancel();
        return;
    }
    // An answer given after the run has ended cancels nothing.
    if (!FRunner.Running()) return;
    FCancelAsked = true;
    // An update for a failed link ends at once; the run ends at its answer.
    if (FEngineHost && FEngineHost->Running()) FEngineHost->Cancel();
    FRunner.Cancel();
}

void TDownloadPages::Finish() {
    Empty();
    FRunner.Rows.clear();
    FView.DownloadRowsChanged();
    FController.GoToStartPage();
}

void TDownloadPages::QuitQuestion() {
    if (FWindow.AskYesNo("Are you sure to quit now?")) FWindow.CloseWindow();
}

void TDownloadPages::AddReason(const std::string& text) {
    const int i = FRunner.DownloadRun.CurrentIndex;
    if (i < 0 || i >= static_cast<int>(FReasons.size()) || text.empty()) return;
    std::string& reasons = FReasons[static_cast<size_t>(i)];
    // Each quality tried may fail the same way: one mention is enough.
    if (reasons.find(text) != std::string::npos) return;
    reasons += (reasons.empty() ? "" : " ") + text;
}

std::string TDownloadPages::FailureLines() const {
    std::string lines;
    const auto& rows = FRunner.Rows;
    for (size_t i = 0; i < rows.size() && i < FRunLinks.size(); ++i) {
        if (rows[i].State == TLinkState::Finished) continue;
        std::string reason = FReasons[i];
        if (reason.empty())
            reason = FCancelAsked ? "The download was cancelled." : "The download failed.";
        // Numbered from 1, as the list shows the links and as the conversion summary counts files.
        lines += (lines.empty() ? "" : "\n") + ("Link (" + std::to_string(i + 1) + "): " + FRunLinks[i] + ": ") +
                 reason;
    }
    return lines;
}

void TDownloadPages::ShowDownloadSummary() {
    FWindow.CloseQuestion();
    const std::string failures = FailureLines();
    Empty();
    FRunner.Rows.clear();
    FView.DownloadRowsChanged();
    FRunner.Builtin().StreamTable.Clear();
    FRunner.Panel = TDownloadPanel{"...", "...", "...", "...", "...", "...", 0, "0%"};
    FView.DownloadPanelChanged();
    FController.ShowPage(TWizardPage::Step7);
    const TDownloadRun& run = FRunner.DownloadRun;
    FView.SetDownloadSummary(run.Total, run.Succeeded, run.Failed(), failures);
}

void TDownloadPages::Remove(const std::vector<int>& selectedRows) {
    const int select = LinkList.Remove(selectedRows);
    FView.LinksChanged(select);
}

void TDownloadPages::Empty() {
    LinkList.Empty();
    FView.LinksChanged(-1);
}

void TDownloadPages::FolderSelected(const std::string& folder) {
    FView.SetFolderText(AddTrailingBackslash(folder));
    FSettings.OutputURLDir = FView.FolderText();
}

void TDownloadPages::PreferQualityClicked() {
    const bool checked = FView.PreferQualityChecked();
    FView.SetPreferQuality(checked);
    FView.SetQualityLabel(PreferenceSummary(checked, FSettings.PreferYouTube));
}

void TDownloadPages::QualityEdited() {
    FView.SetQualityLabel(PreferenceSummary(FView.PreferQualityChecked(), FSettings.PreferYouTube));
}

void TDownloadPages::OpenFolder() {
    FView.OpenFolder(FSettings.OutputURLDir);
}

void TDownloadPages::ConvertDownloaded() {
    if (FRunner.DownloadedFiles.empty()) {
        FWindow.ShowNotice(NoFileDownloadedText);
        return;
    }
    FController.ShowPage(TWizardPage::Step1);
    FView.AddSourceFiles(FRunner.DownloadedFiles);
}

bool TDownloadPages::CloseStep() {
    // Once the window closes nothing is left to show a summary on.
    FRunner.Cancel();
    return true;
}

} // namespace mw
