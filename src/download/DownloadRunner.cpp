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
    const double kb = static_cast<double>(bytesRead) / 1024.0 / (elapsed ? elapsed : 1);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f KB/s", kb);
    return buf;
}

TDownloadRunner::TDownloadRunner(IMainThreadDispatcher* dispatcher, TUserSettings& settings,
                                 IDownloadView& view)
    : FBuiltin(dispatcher, *this, *this), WinHTTPGetInfoFileURL(FBuiltin.WinHTTPGetInfoFileURL),
      WinHTTPDownloadInfoFile(FBuiltin.WinHTTPDownloadInfoFile), WinHTTPDownload(FBuiltin.WinHTTPDownload),
      Script(FBuiltin.Script), Host(FBuiltin.Host), StreamTable(FBuiltin.StreamTable), FDispatcher(dispatcher),
      FSettings(settings), FView(view) {}

TDownloadRunner::~TDownloadRunner() {
    FRunning = false; // what the resolvers end now ends nothing that anyone still watches
    *FAlive = false;
    FAlive.reset();
    FExtractor.reset();
}

void TDownloadRunner::UseBuiltinRoad() {
    if (!FRunning) FRoad = &FBuiltin;
}

void TDownloadRunner::UseExtractor(const std::string& programPath) {
    if (FRunning) return;
    if (!FExtractor || programPath != FExtractorPath) {
        IResolverEvents& events = *this;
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
    for (const auto& link : links)
        Rows.push_back({link, "Waiting...", "0 KB", "0 KB/s", "0%", "...", ""});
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
    FResolver = FRoad;
    FRunning = true;
    FCancelled = false;
    FPaused = false;
    const std::weak_ptr<bool> alive = FAlive;
    FDispatcher->Post([this, alive] {
        if (alive.lock()) NextLink();
    });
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
    FValidator = validator;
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
        DropContinuation();
        FResolver->RemovePartialFiles();
        RunEnded();
        return;
    }
    if (FWaitingForStart) {
        // Nothing runs while a broadcast is waited for: the run ends here.
        FWaitingForStart = false;
        RunEnded();
        return;
    }
    // While the engine is updated nothing of the link runs: the run ends at the update's answer.
    if (!FWaitingForEngine) FResolver->Cancel();
}

void TDownloadRunner::Pause() {
    if (!FRunning || FPaused) return;
    FPaused = true;
    FResolver->Cancel();
}

void TDownloadRunner::Continue() {
    if (!FRunning || !FPaused) return;
    FPaused = false;
    const std::weak_ptr<bool> alive = FAlive;
    FDispatcher->Post([this, alive] {
        if (alive.lock()) NextLink();
    });
}

void TDownloadRunner::NextLink() {
    FResolver->Clear();
    TDownloadRow* row = CurrentRow();
    if (!row || !FRunning || FPaused) return;
    FCancelled = false; // a cancel between two links has no effect
    FTitle.clear();
    FLastReason.clear();
    FFailedSelections.clear();
    if (FExtractor) {
        FExtractor->Choice = {FSettings.AudioLanguage, FSettings.AudioOnly, FSettings.AudioOnlyFormat};
        FExtractor->CookiesFromBrowser = FSettings.CookiesFromBrowser;
    }
    if (TJournalEntry* entry = CurrentEntry(); entry && entry->State != TJournalState::Running) {
        entry->State = TJournalState::Running;
        SaveJournal();
    }
    const auto index = static_cast<size_t>(DownloadRun.CurrentIndex);
    FLink = index < FLinks.size() ? FLinks[index] : row->Name;
    FEngineRetried = false;
    Panel.CurrentFile = row->Name;
    FView.PanelChanged();
    FResolver->Resolve(FLink);
}

void TDownloadRunner::ResolveProgress(const std::string& status, const TStreamProgress& p) {
    ShowLinkProgress(status, p.Size, p.TimeLeft, p.Elapsed, "", p.Percent, p.Speed);
}

bool TDownloadRunner::TitleFound(const std::string& title, const std::string& shownTitle,
                                 const std::string& urlText) {
    TDownloadRow* row = CurrentRow();
    if (!row) return false;
    FTitle = title;
    row->Name = shownTitle;
    row->URL = urlText;
    Panel.CurrentFile = row->Name;
    FView.RowChanged(DownloadRun.CurrentIndex);
    FView.PanelChanged();
    return true;
}

// An attempt that would ask for what failed before (two qualities of one format) is skipped.
int TDownloadRunner::OfferedAttempt(int attempt) const {
    if (attempt == 0) return FResolver->Offers(0, FSettings.PreferYouTube) ? 0 : QualityCount + 1;
    const auto failedBefore = [&](int a) {
        const std::string selection = FResolver->AttemptSelection(a, FSettings.PreferYouTube);
        return !selection.empty() && std::find(FFailedSelections.begin(), FFailedSelections.end(),
                                               selection) != FFailedSelections.end();
    };
    while (attempt <= QualityCount &&
           (!FResolver->Offers(attempt, FSettings.PreferYouTube) || failedBefore(attempt)))
        ++attempt;
    return attempt;
}

void TDownloadRunner::Resolved() {
    // Paused while no transfer ran (the pause after the script): Continue resolves the link again.
    if (FPaused || StepCancelled()) return;
    ShowLinkProgress("Analyzing finished, ready to download...");
    Panel.ProgressBar = 0;
    Panel.Percentage = "0%";
    DownloadRun.Attempt = OfferedAttempt(FSettings.PreferYouTubeQuality ? 1 : 0);
    if (DownloadRun.Attempt > QualityCount) {
        LinkFailed(FSettings.PreferYouTubeQuality
                       ? "The video offers none of the qualities of the preference order."
                       : "The video does not offer the default quality (HQ5).");
        return;
    }
    Panel.Quality = FResolver->AttemptLabel(DownloadRun.Attempt, FSettings.PreferYouTube);
    FView.PanelChanged();
    StartAttempt();
}

// The pause after the script runs no transfer, but belongs to the link: a cancel given during it
// ends the run when the pause is over.
bool TDownloadRunner::StepCancelled() {
    if (!FRunning) return true;
    if (!FCancelled) return false;
    FResolver->RemovePartialFiles();
    RunEnded();
    return true;
}

void TDownloadRunner::StartAttempt() {
    const std::string extension = AttemptExtension();
    const std::string planned = MakeDownloadFileName(FTitle, extension, FSettings.OutputURLDir);
    const auto row = static_cast<size_t>(DownloadRun.CurrentIndex);
    // The interrupted run's partial output of this very quality goes on; any other is dropped.
    if (row < FContinue.size() && !FContinue[row].Output.empty()) {
        if (FContinue[row].Attempt == DownloadRun.Attempt) {
            FResolver->ContinueFrom(FContinue[row].Output, FContinue[row].Validator);
            FContinue[row].Output.clear();
        } else {
            DropContinuation();
        }
    }
    FValidator.clear();
    FResolver->StartStream(DownloadRun.Attempt, FSettings.PreferYouTube, FSettings.OutputURLDir,
                           planned.substr(std::min(planned.size(), AddTrailingBackslash(FSettings.OutputURLDir).size())));
    if (TJournalEntry* entry = CurrentEntry()) {
        const std::string partial = FResolver->PartialPath();
        const bool continued = entry->OutputOwned && entry->Output == partial && entry->Attempt == DownloadRun.Attempt;
        *entry = {entry->Source, TJournalState::Running, partial, !partial.empty(), "", DownloadRun.Attempt,
                  continued ? entry->Validator : ""};
        SaveJournal();
    }
}

void TDownloadRunner::StreamProgress(const TStreamProgress& p) {
    Panel.Quality = FResolver->AttemptLabel(DownloadRun.Attempt, FSettings.PreferYouTube);
    ShowLinkProgress("Downloading...", p.Size, p.TimeLeft, p.Elapsed, "", p.Percent, p.Speed);
}

std::string TDownloadRunner::AttemptExtension() const {
    return FSettings.AudioOnly ? AudioOnlyFormat(FSettings.AudioOnlyFormat).Extension
                               : QualityExtension(DownloadRun.Attempt, FSettings.PreferYouTube);
}

std::string TDownloadRunner::KeepDownload(const std::string& partialFile, std::string& reason) {
    const std::string extension = AttemptExtension();
    for (int i = 0; i < MaxNameRaces; ++i) {
        const std::string path = MakeDownloadFileName(FTitle, extension, FSettings.OutputURLDir);
        if (path.empty()) {
            reason = "no free file name";
            return "";
        }
        if (FResolver->MoveFinished(partialFile, path)) return path;
        if (errno != EEXIST) break; // else the name was taken meanwhile: the next one
    }
    reason = std::strerror(errno);
    return "";
}

void TDownloadRunner::StreamDone(const std::string& partialFile, const std::string& failure) {
    if (!CurrentRow()) {
        FResolver->RemovePartialFiles();
        return;
    }
    if (FSettings.AudioOnly && failure.empty() && !partialFile.empty()) {
        ConvertSound(partialFile);
        return;
    }
    KeepStream(partialFile, failure);
}

// "Audio only": the saved stream's sound is turned into the chosen format in a private folder of
// its own, then kept like a stream.
void TDownloadRunner::ConvertSound(const std::string& partialFile) {
    const std::string folder = ConvertAudio ? MakePrivateFolder(FSettings.OutputURLDir) : "";
    if (folder.empty()) {
        ReasonLine("The sound of \"" + SafeTitleStem(FTitle) +
                   "\" could not be converted: " + (ConvertAudio ? std::strerror(errno) : "no converter"));
        FResolver->RemovePartialFiles();
        LinkFailed("");
        return;
    }
    ShowLinkProgress("Converting the sound...");
    const std::weak_ptr<bool> alive = FAlive;
    IMainThreadDispatcher* dispatcher = FDispatcher;
    ConvertAudio(partialFile, FSettings.AudioOnlyFormat, folder,
                 [this, alive, dispatcher, folder](const std::string& output, const std::string& error) {
                     dispatcher->Post([this, alive, folder, output, error] {
                         if (alive.lock()) SoundConverted(folder, output, error);
                     });
                 });
}

void TDownloadRunner::SoundConverted(const std::string& folder, const std::string& output,
                                     const std::string& error) {
    if (!FRunning || FCancelled || output.empty()) {
        RemovePrivateFolder(folder);
        FResolver->RemovePartialFiles();
        if (!FRunning) return;
        if (FCancelled) {
            RunEnded();
            return;
        }
        ReasonLine("The sound of \"" + SafeTitleStem(FTitle) + "\" could not be converted: " + error);
        LinkFailed("");
        return;
    }
    FResolver->RemovePartialFiles(); // the stream the sound came from
    KeepStream(output, "");
    RemovePrivateFolder(folder);
}

void TDownloadRunner::KeepStream(const std::string& partialFile, const std::string& failure) {
    std::string reason = failure;
    const std::string path = partialFile.empty() ? "" : KeepDownload(partialFile, reason);
    if (path.empty()) {
        // The next quality would be downloaded in full only to fail the same way.
        ReasonLine("The download of \"" + SafeTitleStem(FTitle) + "\" could not be saved: " + reason);
        FResolver->RemovePartialFiles();
        LinkFailed("");
        return;
    }
    FResolver->StreamKept();
    DownloadedFiles.push_back(path);
    if (TJournalEntry* entry = CurrentEntry()) {
        *entry = {entry->Source, TJournalState::Done, path, false, "", 0, ""};
        SaveJournal();
    }
    ShowLinkProgress(LinkFinishedStatus);
    ++DownloadRun.Succeeded;
    Advance();
}

// A stream that failed: the next quality when falling back, else the link fails. The resolver
// raises this from a posted step, so the next quality finds it idle.
void TDownloadRunner::StreamFailed(const std::string& reason, bool folderRefused) {
    if (!FRunning) return;
    if (!reason.empty()) FLastReason = reason;
    FFailedSelections.push_back(FResolver->AttemptSelection(DownloadRun.Attempt, FSettings.PreferYouTube));
    if (folderRefused) {
        // The download folder refused the file: the next quality would fail the same way.
        ReasonLine("The download could not be written to the folder \"" + FSettings.OutputURLDir + "\".");
        LinkFailed("");
    } else if (!FSettings.PreferYouTubeQuality) {
        LinkFailed(FLastReason);
    } else {
        NextQuality();
    }
}

void TDownloadRunner::NextQuality() {
    if (!FRunning) return;
    const int previous = DownloadRun.Attempt;
    DownloadRun.Attempt = OfferedAttempt(DownloadRun.Attempt + 1);
    if (DownloadRun.Attempt > QualityCount) {
        LinkFailed(FLastReason);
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

// A broadcast that has not begun: with "wait" chosen its row waits and the link is read again
// when it is due (or every UpcomingCheckMs while the start is unknown or far).
bool TDownloadRunner::WaitForStart(const std::string& reason) {
    if (!FSettings.WaitForUpcoming || FCancelled || !FExtractor || FResolver != FExtractor.get() ||
        !FExtractor->FailedAsUpcoming())
        return false;
    FWaitingForStart = true;
    ShowLinkProgress("Waiting: " + reason);
    const int64_t due = FExtractor->Video().ReleaseTime - static_cast<int64_t>(FExtractor->Now());
    const int64_t delayMs = due > 0 ? std::min<int64_t>(due * 1000, UpcomingCheckMs) : UpcomingCheckMs;
    const std::weak_ptr<bool> alive = FAlive;
    const int index = DownloadRun.CurrentIndex;
    FDispatcher->PostDelayed(std::chrono::milliseconds(delayMs), [this, alive, index] {
        if (!alive.lock() || !FWaitingForStart || !FRunning || DownloadRun.CurrentIndex != index) return;
        FWaitingForStart = false;
        NextLink();
    });
    return true;
}

// Once per link, never more: a newer engine that fails the same way fails the link.
bool TDownloadRunner::RetryWithNewerEngine(const std::string& reason) {
    if (FEngineRetried || FCancelled || !UpdateEngine || !FExtractor || FResolver != FExtractor.get() ||
        !FExtractor->FailedAsTooOld())
        return false;
    FEngineRetried = true;
    FWaitingForEngine = true;
    FFailedReason = reason;
    ShowLinkProgress("Updating the download engine...");
    const std::weak_ptr<bool> alive = FAlive;
    IMainThreadDispatcher* dispatcher = FDispatcher;
    UpdateEngine([this, alive, dispatcher](const TEngineRetry& retry) {
        // Answered at once or from another thread: the runner goes on from a step of its own.
        dispatcher->Post([this, alive, retry] {
            if (alive.lock()) EngineUpdated(retry);
        });
    });
    return true;
}

void TDownloadRunner::EngineUpdated(const TEngineRetry& retry) {
    if (!FWaitingForEngine) return;
    FWaitingForEngine = false;
    if (!FRunning) return;
    if (!retry.Message.empty()) FView.LogLine(retry.Message);
    if (FCancelled) {
        RunEnded();
        return;
    }
    if (retry.Path.empty()) {
        FailLink(FFailedReason);
        return;
    }
    FExtractor->UseProgram(retry.Path, retry.Arguments);
    FExtractorPath = retry.Path;
    FResolver->Clear();
    FTitle.clear();
    FLastReason.clear();
    FResolver->Resolve(FLink);
}

void TDownloadRunner::FailLink(const std::string& reason) {
    if (!reason.empty()) {
        const TDownloadRow* row = CurrentRow();
        const std::string name = FTitle.empty() ? (row ? row->Name : "") : SafeTitleStem(FTitle);
        ReasonLine("The download of \"" + name + "\" failed: " + reason);
    }
    ShowLinkProgress("Failed.");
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
        const std::string partial = FResolver->PartialPath();
        if (row < FContinue.size() && !partial.empty())
            FContinue[row] = {"", TJournalState::Running, partial, true, "", DownloadRun.Attempt, FValidator};
        ShowLinkProgress("Paused.");
        return;
    }
    FResolver->RemovePartialFiles();
    RunEnded();
}

void TDownloadRunner::Advance() {
    DropContinuation();
    ++DownloadRun.CurrentIndex;
    if (DownloadRun.CurrentIndex >= DownloadRun.Total) {
        RunEnded();
        return;
    }
    const std::weak_ptr<bool> alive = FAlive;
    FDispatcher->Post([this, alive] {
        if (alive.lock()) NextLink();
    });
}

void TDownloadRunner::RunEnded() {
    if (!FRunning) return;
    FRunning = false;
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

void TDownloadRunner::ShowLinkProgress(const std::string& status, uint64_t size, int64_t timeLeft,
                                       int64_t elapsed, const std::string& urlText, int percent,
                                       const std::string& speedText) {
    TDownloadRow* row = CurrentRow();
    if (!row) return;
    if (!status.empty()) {
        row->Status = status;
        Panel.Status = status;
    }
    if (size != 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2fMB", static_cast<double>(size) / 1048576.0);
        row->Size = buf;
    }
    if (!speedText.empty()) {
        row->Speed = speedText;
        Panel.Speed = speedText;
    }
    if (percent != 0) {
        row->Progress = std::to_string(percent) + "%";
        Panel.ProgressBar = percent;
        Panel.Percentage = row->Progress;
    }
    if (!urlText.empty()) row->URL = urlText;
    if (elapsed != 0) Panel.Elapsed = FormatSeconds(elapsed);
    // A stream without a Content-Length gives a negative time left: it is unknown.
    if (timeLeft != 0) Panel.TimeLeft = timeLeft > 0 ? FormatSeconds(timeLeft) : "--:--:--";
    FView.RowChanged(DownloadRun.CurrentIndex);
    FView.PanelChanged();
}

} // namespace mw
