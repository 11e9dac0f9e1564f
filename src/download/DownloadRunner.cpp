#include "download/DownloadRunner.h"

#include "app/UtilFuncs.h"
#include "download/DownloadFiles.h"
#include "download/ExtractorResolver.h"
#include "download/VideoInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace mw {

namespace {
// Tries of the next free name when one is taken between choosing and moving.
constexpr int MaxNameRaces = 8;
} // namespace

std::string FormatSeconds(int64_t seconds) {
    constexpr int64_t Limit = std::numeric_limits<int64_t>::max() / 1000;
    return TimeSpanText(std::clamp(seconds, -Limit, Limit) * 1000, false, 2, false);
}

std::string FormatSpeed(uint64_t bytesRead, uint32_t elapsed) {
    return SpeedText(static_cast<double>(bytesRead) / (elapsed ? elapsed : 1));
}

std::string SpeedText(double bytesPerSecond) {
    if (bytesPerSecond < 0) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f KB/s", bytesPerSecond / 1024.0);
    return buf;
}

TDownloadRunner::TDownloadRunner(IMainThreadDispatcher* dispatcher, TUserSettings& settings,
                                 IDownloadView& view)
    : FBuiltin(dispatcher, FFirstLane, *this), FDispatcher(dispatcher), FSettings(settings), FView(view) {
    FFirstLane.Resolver = &FBuiltin;
}

TDownloadRunner::~TDownloadRunner() {
    FRunning = false; // what the resolvers end now ends nothing that anyone still watches
    *FAlive = false;
    FAlive.reset();
    FMoreLanes.clear();
    FExtractor.reset();
}

void TDownloadRunner::UseBuiltinRoad() {
    if (!FRunning) FRoad = &FBuiltin;
}

void TDownloadRunner::UseExtractor(const std::string& programPath) {
    if (FRunning) return;
    if (!FExtractor || programPath != FExtractorPath) {
        IResolverEvents& events = FFirstLane;
        const TResolverTimings& timings = *this;
        FExtractor = std::make_unique<TExtractorResolver>(FDispatcher, events, timings, programPath);
        FExtractorPath = programPath;
    }
    FRoad = FExtractor.get();
}

TDownloadRow* TDownloadRunner::CurrentRow() {
    const int i = DownloadRun.CurrentIndex;
    return i >= 0 && i < static_cast<int>(Rows.size()) ? &Rows[static_cast<size_t>(i)] : nullptr;
}

void TDownloadRunner::BuildDownloadList(const std::vector<std::string>& links) {
    Rows.clear();
    FLinks = links;
    for (const auto& link : links) {
        TDownloadRow row;
        row.Name = link;
        row.URL = "...";
        Rows.push_back(row);
    }
}

void TDownloadRunner::StartDownloadRun() {
    DownloadRun = TDownloadRun{};
    DownloadRun.Total = static_cast<int>(Rows.size());
    FJournal = Journal;
    FJournalFailed = false;
    FLinkEntries.clear();
    FContinue.assign(Rows.size(), TJournalEntry{});
    if (FJournal) {
        for (size_t i = 0; i < FJournal->Record.Entries.size(); ++i)
            if (FJournal->Record.Entries[i].State != TJournalState::Done) FLinkEntries.push_back(i);
        // Entries that do not fit the links would record states against the wrong ones.
        if (FLinkEntries.size() != Rows.size()) FJournal = nullptr;
    }
    for (size_t row = 0; FJournal && row < FLinkEntries.size(); ++row) {
        TJournalEntry& entry = FJournal->Record.Entries[FLinkEntries[row]];
        // A partial output stays in the journal until its link comes, so that an interrupted
        // resume still knows it.
        if (entry.State == TJournalState::Running && entry.OutputOwned)
            FContinue[row] = entry;
        else
            entry = WaitingEntry(entry.Source);
    }
    SaveJournal();
    MakeLanes();
    FRunning = true;
    FCancelled = false;
    FEnding = false;
    FPaused = false;
    FEngineLines.clear();
    FNextRow = 0;
    for (size_t i = 0; i < LaneCount(); ++i) {
        TLane& lane = *LaneAt(i);
        lane.Row = FNextRow < DownloadRun.Total ? FNextRow++ : -1;
        lane.Attempt = 0;
        if (lane.Row >= 0) PostNextLink(i);
    }
    if (!LanesBusy()) {
        const std::weak_ptr<bool> alive = FAlive;
        FDispatcher->Post([this, alive] {
            if (alive.lock()) RunEnded();
        });
    }
}

TJournalEntry* TDownloadRunner::CurrentEntry() {
    const auto row = static_cast<size_t>(DownloadRun.CurrentIndex);
    return FJournal && row < FLinkEntries.size() ? &FJournal->Record.Entries[FLinkEntries[row]] : nullptr;
}

void TDownloadRunner::SaveJournal() {
    if (!FJournal || FJournal->Save() || FJournalFailed) return;
    FJournalFailed = true;
    FView.LogLine("Cannot write the run's journal \"" + FJournal->Path() + "\": " + FJournal->Reason);
}

void TDownloadRunner::DropContinuation() {
    const auto row = static_cast<size_t>(DownloadRun.CurrentIndex);
    if (row >= FContinue.size() || FContinue[row].Output.empty()) return;
    const std::string path = std::exchange(FContinue[row].Output, "");
    // Only the roads' own partial names are ever removed (a journal is not trusted further).
    if (IsPartialFileName(path, FSettings.OutputURLDir))
        ::unlink(path.c_str());
    else if (IsPrivateFolderName(path, FSettings.OutputURLDir))
        RemovePrivateFolder(path);
}

void TDownloadRunner::StreamContinuable(const std::string& validator) {
    L().Validator = validator;
    TJournalEntry* entry = CurrentEntry();
    if (!entry || entry->State != TJournalState::Running || entry->Validator == validator) return;
    entry->Validator = validator;
    SaveJournal();
}

void TDownloadRunner::Cancel() {
    FCancelled = true;
    if (FPaused) {
        // Nothing runs: the run ends here, with what the pause kept.
        FPaused = false;
        for (size_t i = 0; i < LaneCount(); ++i) {
            Enter(*LaneAt(i));
            DropContinuation();
            L().Resolver->RemovePartialFiles();
        }
        RunEnded();
        return;
    }
    // Nothing runs in a lane that waits for a broadcast: it ends here.
    bool waited = false;
    for (size_t i = 0; i < LaneCount(); ++i)
        if (TLane& lane = *LaneAt(i); lane.Row >= 0 && lane.WaitingForStart) {
            lane.WaitingForStart = false;
            lane.Row = -1;
            waited = true;
        }
    // A recording is finished and kept; the run ends after it.
    if (Recording()) FEnding = true;
    if (waited) {
        FEnding = true;
        if (!LanesBusy()) {
            RunEnded();
            return;
        }
    }
    // While the engine is updated nothing of the link runs: the run ends at the update's answer.
    for (size_t i = 0; i < LaneCount(); ++i)
        if (TLane& lane = *LaneAt(i); lane.Row >= 0 && !lane.WaitingForEngine) lane.Resolver->Cancel();
}

void TDownloadRunner::Pause() {
    if (!FRunning || FPaused) return;
    FPaused = true;
    // A broadcast goes on while paused: its recording goes on too.
    for (size_t i = 0; i < LaneCount(); ++i)
        if (LaneAt(i)->Row >= 0 && !LaneRecording(*LaneAt(i))) LaneAt(i)->Resolver->Cancel();
}

void TDownloadRunner::Continue() {
    if (!FRunning || !FPaused) return;
    FPaused = false;
    for (size_t i = 0; i < LaneCount(); ++i)
        if (LaneAt(i)->Row >= 0 && !LaneRecording(*LaneAt(i))) PostNextLink(i);
}

void TDownloadRunner::NextLink() {
    L().Resolver->Clear();
    TDownloadRow* row = CurrentRow();
    if (!row || !FRunning || FPaused) return;
    if (FEnding) {
        // Another lane was cancelled: this one takes its link no further.
        LaneEnded();
        return;
    }
    // A cancel between two links has no effect, unless another lane is ending by it.
    const bool othersBusy = std::any_of(FMoreLanes.begin(), FMoreLanes.end(), [&](const auto& l) {
        return l.get() != FLane && l->Row >= 0;
    }) || (FLane != &FFirstLane && FFirstLane.Row >= 0);
    if (FCancelled && othersBusy) {
        LaneEnded();
        return;
    }
    FCancelled = false;
    L().Title.clear();
    L().LastReason.clear();
    L().FailedSelections.clear();
    if (TExtractorResolver* extractor = L().Extractor) {
        extractor->Choice = {FSettings.AudioLanguage, FSettings.AudioOnly, FSettings.AudioOnlyFormat};
        extractor->CookiesFromBrowser = FSettings.CookiesFromBrowser;
        extractor->RecordLive = FSettings.RecordLive;
    }
    if (TJournalEntry* entry = CurrentEntry(); entry && entry->State != TJournalState::Running) {
        entry->State = TJournalState::Running;
        SaveJournal();
    }
    const auto index = static_cast<size_t>(DownloadRun.CurrentIndex);
    L().Link = index < FLinks.size() ? FLinks[index] : row->Name;
    L().EngineRetried = false;
    Panel.CurrentFile = row->Name;
    Panel.Quality.clear(); // the previous link's no longer applies
    FView.PanelChanged();
    L().Resolver->Resolve(L().Link);
}

void TDownloadRunner::ResolveProgress(const std::string& status, const TStreamProgress& p) {
    ShowLinkProgress(TLinkState::Resolving, p, status);
}

bool TDownloadRunner::TitleFound(const std::string& title, const std::string& shownTitle,
                                 const std::string& urlText) {
    TDownloadRow* row = CurrentRow();
    if (!row) return false;
    L().Title = title;
    row->Name = shownTitle;
    row->URL = urlText;
    Panel.CurrentFile = row->Name;
    FView.RowChanged(DownloadRun.CurrentIndex);
    FView.PanelChanged();
    return true;
}

// An attempt that would ask for what failed before (two qualities of one format) is skipped.
int TDownloadRunner::OfferedAttempt(int attempt) const {
    const TLane& lane = *FLane;
    const TDownloadResolver* resolver = lane.Resolver;
    if (attempt == 0) return resolver->Offers(0, FSettings.PreferYouTube) ? 0 : QualityCount + 1;
    const auto failedBefore = [&](int a) {
        const std::string selection = resolver->AttemptSelection(a, FSettings.PreferYouTube);
        return !selection.empty() && std::find(lane.FailedSelections.begin(), lane.FailedSelections.end(),
                                               selection) != lane.FailedSelections.end();
    };
    while (attempt <= QualityCount &&
           (!resolver->Offers(attempt, FSettings.PreferYouTube) || failedBefore(attempt)))
        ++attempt;
    return attempt;
}

void TDownloadRunner::Resolved() {
    // Paused while no transfer ran (the pause after the script): Continue resolves the link again.
    if (FPaused || StepCancelled()) return;
    ShowLinkProgress(TLinkState::Ready);
    Panel.ProgressBar = 0;
    Panel.Percentage = "0%";
    SetAttempt(OfferedAttempt(FSettings.PreferYouTubeQuality ? 1 : 0));
    if (DownloadRun.Attempt > QualityCount) {
        LinkFailed(FSettings.PreferYouTubeQuality
                       ? "The video offers none of the qualities of the preference order."
                       : "The video does not offer the default quality (HQ5).");
        return;
    }
    Panel.Quality = L().Resolver->AttemptLabel(DownloadRun.Attempt, FSettings.PreferYouTube);
    FView.PanelChanged();
    StartAttempt();
}

// The pause after the script runs no transfer, but belongs to the link: a cancel given during it
// ends the run when the pause is over.
bool TDownloadRunner::StepCancelled() {
    if (!FRunning) return true;
    if (!FCancelled) return false;
    L().Resolver->RemovePartialFiles();
    LaneEnded();
    return true;
}

void TDownloadRunner::StartAttempt() {
    const std::string extension = AttemptExtension();
    const std::string planned = MakeDownloadFileName(L().Title, extension, FSettings.OutputURLDir);
    const auto row = static_cast<size_t>(DownloadRun.CurrentIndex);
    // The interrupted run's partial output of this very quality goes on; any other is dropped.
    if (row < FContinue.size() && !FContinue[row].Output.empty()) {
        if (FContinue[row].Attempt == DownloadRun.Attempt) {
            L().Resolver->ContinueFrom(FContinue[row].Output, FContinue[row].Validator);
            FContinue[row].Output.clear();
        } else {
            DropContinuation();
        }
    }
    L().Validator.clear();
    if (TDownloadRow* r = CurrentRow()) r->Quality = QualityShortLabel(DownloadRun.Attempt, FSettings.PreferYouTube);
    L().Resolver->StartStream(DownloadRun.Attempt, FSettings.PreferYouTube, FSettings.OutputURLDir,
                           planned.substr(std::min(planned.size(), AddTrailingBackslash(FSettings.OutputURLDir).size())));
    if (TJournalEntry* entry = CurrentEntry()) {
        const std::string partial = L().Resolver->PartialPath();
        const bool continued = entry->OutputOwned && entry->Output == partial && entry->Attempt == DownloadRun.Attempt;
        *entry = {entry->Source, TJournalState::Running, partial, !partial.empty(), "", DownloadRun.Attempt,
                  continued ? entry->Validator : ""};
        SaveJournal();
    }
}

void TDownloadRunner::StreamProgress(const TStreamProgress& p) {
    Panel.Quality = L().Resolver->AttemptLabel(DownloadRun.Attempt, FSettings.PreferYouTube);
    ShowLinkProgress(LaneRecording(L()) ? TLinkState::Recording : TLinkState::Downloading, p);
}

std::string TDownloadRunner::AttemptExtension() const {
    return FSettings.AudioOnly ? AudioOnlyFormat(FSettings.AudioOnlyFormat).Extension
                               : QualityExtension(DownloadRun.Attempt, FSettings.PreferYouTube);
}

std::string TDownloadRunner::KeepDownload(const std::string& partialFile, std::string& reason) {
    const bool recorded = L().Extractor && L().Extractor->Recorded();
    const std::string extension = recorded ? RecordingExtension(partialFile) : AttemptExtension();
    for (int i = 0; i < MaxNameRaces; ++i) {
        const std::string path = MakeDownloadFileName(L().Title, extension, FSettings.OutputURLDir);
        if (path.empty()) {
            reason = "no free file name";
            return "";
        }
        if (L().Resolver->MoveFinished(partialFile, path)) return path;
        if (errno != EEXIST) break; // else the name was taken meanwhile: the next one
    }
    reason = std::strerror(errno);
    return "";
}

void TDownloadRunner::StreamDone(const std::string& partialFile, const std::string& failure) {
    if (!CurrentRow()) {
        L().Resolver->RemovePartialFiles();
        return;
    }
    // A recording is kept as it was recorded.
    const bool recorded = L().Extractor && L().Extractor->Recorded();
    if (FSettings.AudioOnly && !recorded && failure.empty() && !partialFile.empty()) {
        ConvertSound(partialFile);
        return;
    }
    KeepStream(partialFile, failure);
}

void TDownloadRunner::KeepStream(const std::string& partialFile, const std::string& failure) {
    std::string reason = failure;
    const std::string path = partialFile.empty() ? "" : KeepDownload(partialFile, reason);
    if (path.empty()) {
        // The next quality would be downloaded in full only to fail the same way.
        ReasonLine("The download of \"" + SafeTitleStem(L().Title) + "\" could not be saved: " + reason);
        L().Resolver->RemovePartialFiles();
        LinkFailed("");
        return;
    }
    L().Resolver->StreamKept();
    DownloadedFiles.push_back(path);
    CurrentRow()->File = path;
    // The row ends with the size of what was kept (a recording's grew without a total).
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0) CurrentRow()->Bytes = static_cast<uint64_t>(st.st_size);
    if (TJournalEntry* entry = CurrentEntry()) {
        *entry = {entry->Source, TJournalState::Done, path, false, "", 0, ""};
        SaveJournal();
    }
    ShowLinkProgress(TLinkState::Finished);
    ++DownloadRun.Succeeded;
    Advance();
}

// A stream that failed: the next quality when falling back, else the link fails. The resolver
// raises this from a posted step, so the next quality finds it idle.
void TDownloadRunner::StreamFailed(const std::string& reason, bool folderRefused) {
    if (!FRunning) return;
    if (!reason.empty()) L().LastReason = reason;
    L().FailedSelections.push_back(L().Resolver->AttemptSelection(DownloadRun.Attempt, FSettings.PreferYouTube));
    if (folderRefused) {
        // The download folder refused the file: the next quality would fail the same way.
        ReasonLine("The download could not be written to the folder \"" + FSettings.OutputURLDir + "\".");
        LinkFailed("");
    } else if (!FSettings.PreferYouTubeQuality || (L().Extractor && L().Extractor->RecordingStopped())) {
        // A stopped recording that kept nothing is not begun again at another quality.
        LinkFailed(L().LastReason);
    } else {
        NextQuality();
    }
}

void TDownloadRunner::NextQuality() {
    if (!FRunning) return;
    const int previous = DownloadRun.Attempt;
    SetAttempt(OfferedAttempt(DownloadRun.Attempt + 1));
    if (DownloadRun.Attempt > QualityCount) {
        LinkFailed(L().LastReason);
        return;
    }
    Panel.Quality = QualityShortLabel(previous, FSettings.PreferYouTube) +
                    " failed, try next: " + QualityShortLabel(DownloadRun.Attempt, FSettings.PreferYouTube);
    Panel.ProgressBar = 0;
    Panel.Percentage = "0%";
    FView.PanelChanged();
    StartAttempt();
}

void TDownloadRunner::LinkFailed(const std::string& reason) {
    if (WaitForStart(reason)) return;
    if (!RetryWithNewerEngine(reason)) FailLink(reason);
}

void TDownloadRunner::FailLink(const std::string& reason) {
    if (!reason.empty()) {
        const TDownloadRow* row = CurrentRow();
        const std::string name = L().Title.empty() ? (row ? row->Name : "") : SafeTitleStem(L().Title);
        ReasonLine("The download of \"" + name + "\" failed: " + reason);
    }
    ShowLinkProgress(TLinkState::Failed);
    if (TJournalEntry* entry = CurrentEntry()) {
        *entry = {entry->Source, TJournalState::Failed, "", false, reason, 0, ""};
        SaveJournal();
    }
    Advance();
}

void TDownloadRunner::Aborted() {
    if (FPaused && !FCancelled) {
        // The partial data stays for Continue, which takes this link up again.
        const auto row = static_cast<size_t>(DownloadRun.CurrentIndex);
        const std::string partial = L().Resolver->PartialPath();
        if (row < FContinue.size() && !partial.empty())
            FContinue[row] = {"", TJournalState::Running, partial, true, "", DownloadRun.Attempt, L().Validator};
        ShowLinkProgress(TLinkState::Paused);
        return;
    }
    L().Resolver->RemovePartialFiles();
    LaneEnded();
}

void TDownloadRunner::LaneEnded() {
    FEnding = true;
    L().Row = -1;
    if (!LanesBusy()) RunEnded();
}

void TDownloadRunner::Advance() {
    DropContinuation();
    TakeNextLink();
}

void TDownloadRunner::TakeNextLink() {
    if (FEnding || FNextRow >= DownloadRun.Total) {
        L().Row = -1;
        if (!LanesBusy()) RunEnded();
        return;
    }
    L().Row = FNextRow++;
    L().Attempt = 0;
    for (size_t i = 0; i < LaneCount(); ++i)
        if (LaneAt(i) == FLane) PostNextLink(i);
}

void TDownloadRunner::RunEnded() {
    if (!FRunning) return;
    FRunning = false;
    for (size_t i = 0; i < LaneCount(); ++i)
        LaneAt(i)->Row = -1;
    // Finished or cancelled: nothing is left to resume, nor any partial output to continue.
    if (FJournal && !KeepJournal) {
        const int current = DownloadRun.CurrentIndex;
        for (DownloadRun.CurrentIndex = 0; DownloadRun.CurrentIndex < static_cast<int>(FContinue.size());
             ++DownloadRun.CurrentIndex)
            DropContinuation();
        DownloadRun.CurrentIndex = current;
        FJournal->Remove();
    }
    FJournal = nullptr;
    FView.DownloadRunEnded();
}

void TDownloadRunner::ShowLinkProgress(TLinkState state, const TStreamProgress& p, const std::string& step) {
    TDownloadRow* row = CurrentRow();
    if (!row) return;
    row->State = state;
    if (state == TLinkState::Resolving || state == TLinkState::Upcoming) row->Step = step;
    Panel.Status = RowStatusText(*row);
    if (p.Size != 0) row->Bytes = p.Size;
    if (p.BytesPerSecond >= 0) {
        row->BytesPerSecond = p.BytesPerSecond;
        Panel.Speed = RowSpeedText(*row);
    }
    if (p.Percent != 0) {
        row->Percent = p.Percent;
        Panel.ProgressBar = p.Percent;
        Panel.Percentage = RowProgressText(*row);
    }
    if (p.Elapsed != 0) {
        row->Elapsed = p.Elapsed;
        Panel.Elapsed = FormatSeconds(p.Elapsed);
    }
    // A stream without a Content-Length gives a negative time left: it is unknown.
    if (p.TimeLeft != 0) {
        row->SecondsLeft = p.TimeLeft;
        Panel.TimeLeft = p.TimeLeft > 0 ? FormatSeconds(p.TimeLeft) : "--:--:--";
    }
    FView.RowChanged(DownloadRun.CurrentIndex);
    FView.PanelChanged();
}

} // namespace mw
