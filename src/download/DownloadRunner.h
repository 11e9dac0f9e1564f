// The download runner: for each link, a resolver finds the video's title and streams (the
// built-in road: page, information, stream-map script; or the extractor program), then the stream
// of the preferred quality is downloaded (falling back through the preference order) and saved
// under the video's title. It drives a view (the downloading page, or the command-line tool)
// through IDownloadView and keeps the rows and the status panel as plain data.
//
// Threading: everything runs on the main thread. The resolvers deliver their events there; the
// next-link and next-quality steps are posted through the dispatcher so that the component that
// raised the current event is idle again when they run. No lock. Several links at once (the
// extractor road) are several lanes, each with a resolver of its own, all on the main thread.
//
// A stream arrives in a partial file of the resolver's own in the download folder (unpredictable
// name, created exclusively) and is moved to its final name only when complete, never over an
// existing file; a failed or cancelled attempt removes it.
#pragma once

#include "app/Dispatcher.h"
#include "app/RunJournal.h"
#include "app/UserSettings.h"
#include "download/BuiltinResolver.h"
#include "download/DownloadResolver.h"
#include "download/DownloadRows.h"
#include "download/Quality.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mw {

// The summary page's notice when "Convert the downloaded file(s) now! " finds nothing to convert.
inline constexpr const char* NoFileDownloadedText = "No file downloaded! Please try again.";

struct TDownloadPanel {
    std::string CurrentFile, Status, Speed, Elapsed, TimeLeft, Quality;
    int ProgressBar = 0; // 0..100
    std::string Percentage;
};

struct TDownloadRun {
    int Total = 0;
    // The link whose event is being handled (the last one begun between events).
    int CurrentIndex = 0;
    int Succeeded = 0;
    int Attempt = 0; // of CurrentIndex's link: 0 = HQ5, 1..12 = preference slots
    int Failed() const { return Total - Succeeded; }
};

class IDownloadView {
  public:
    virtual ~IDownloadView() = default;
    virtual void RowChanged(int /*row*/) {}
    virtual void PanelChanged() {}
    // The script host's error message ("Error: Line number %d, %s").
    virtual void ScriptError(const std::string& /*message*/) {}
    virtual void DownloadRunEnded() {}
    // A line for the log: why a transfer failed, a stream was refused or a download could not be
    // kept; it belongs to the link DownloadRun.CurrentIndex points at.
    virtual void LogLine(const std::string& /*text*/) {}
    // Why the link DownloadRun.CurrentIndex points at (or one of its attempts) failed; the same
    // text went to LogLine just before.
    virtual void LinkReason(const std::string& /*text*/) {}
};

class TExtractorResolver;

// The answer to a request to update the download engine: the engine to try the link once more
// with (Path "" = none, the link fails as it did) and a line saying what was done.
struct TEngineRetry {
    std::string Path;
    std::vector<std::string> Arguments;
    std::string Message;
};

// The timings (TResolverTimings) are the runner's own fields, read by the resolvers at each step.
class TDownloadRunner : public TResolverTimings {
  public:
    TDownloadRunner(IMainThreadDispatcher* dispatcher, TUserSettings& settings, IDownloadView& view);
    ~TDownloadRunner();

  private:
    // One link at a time: a resolver, the link's title, attempt and reasons. Its events enter the
    // lane (DownloadRun.CurrentIndex and Attempt become its link's) and run the runner's step.
    struct TLane : IResolverEvents {
        explicit TLane(TDownloadRunner& runner);
        ~TLane() override;
        TDownloadRunner& Runner;
        TDownloadResolver* Resolver = nullptr;
        TExtractorResolver* Extractor = nullptr;   // Resolver on the extractor road, else nullptr
        std::unique_ptr<TExtractorResolver> Own;   // the resolver of a lane beyond the first
        int Row = -1;                              // -1: idle
        int Attempt = 0;
        std::string Title;        // the video's title, for its file name
        std::string LastReason;   // why the last attempt failed (extractor), for the link's reason
        std::string Validator;    // the stream's validator, for a continuation after a pause
        std::string Link;         // the link as given (its row shows the title once found)
        std::string Quality;      // the panel's quality line while another lane's event runs
        std::string FailedReason; // the link's reason while the engine is updated
        std::vector<std::string> FailedSelections; // what the link's failed attempts asked for
        bool EngineRetried = false, WaitingForEngine = false;
        bool WaitingForStart = false; // the link is a broadcast waited for

        void ResolveProgress(const std::string& status, const TStreamProgress& progress) override;
        bool TitleFound(const std::string& title, const std::string& shownTitle, const std::string& urlText) override;
        void Resolved() override;
        void LinkFailed(const std::string& reason) override;
        void StreamProgress(const TStreamProgress& progress) override;
        void StreamDone(const std::string& partialFile, const std::string& reason) override;
        void StreamFailed(const std::string& reason, bool folderRefused) override;
        void Aborted() override;
        void StreamContinuable(const std::string& validator) override;
        void ScriptError(const std::string& message) override;
        void LogLine(const std::string& text) override;
        void ReasonLine(const std::string& text) override;
    };
    TLane FFirstLane{*this};
    TBuiltinResolver FBuiltin;

  public:
    // The built-in road (its transfers, script and stream table).
    TBuiltinResolver& Builtin() { return FBuiltin; }

    std::vector<TDownloadRow> Rows;
    TDownloadPanel Panel;
    TDownloadRun DownloadRun;
    std::vector<std::string> DownloadedFiles;

    // The road of the following runs: the built-in one (the default), or the extractor program at
    // a path (the same path keeps its resolver, which logs the program's version once).
    void UseBuiltinRoad();
    void UseExtractor(const std::string& programPath);
    // The extractor's resolver once UseExtractor was called (its limits can be tuned, and the
    // other lanes take them), else nullptr.
    TExtractorResolver* Extractor() { return FExtractor.get(); }
    // Links downloaded at once on the extractor road (1..4); the built-in road takes one at a time.
    int Parallel = 1;
    // Set by a host that may update the engine: asked when a link failed on the extractor road as
    // if the engine were too old for the site, once per link. It answers through `done` (on the
    // main thread, at once or later); the runner waits meanwhile. Unset: the link fails.
    std::function<void(std::function<void(const TEngineRetry&)> done)> UpdateEngine;
    // Set by a host that converts: "Audio only" turns each saved stream (from) into the audio
    // format (an index of AudioOnlyFormats) in a new private folder, and answers through `done`
    // with the output there ("" and the reason when it failed), at once or later, on any thread.
    // Unset: an "Audio only" link fails.
    std::function<void(const std::string& from, uint8_t format, const std::string& folder,
                       std::function<void(const std::string& output, const std::string& error)> done)>
        ConvertAudio;
    // The longest wait before a broadcast that has not begun is looked at again.
    int UpcomingCheckMs = 600000;

    // The run's journal, when it keeps one. The caller fills its choice and its entries: one per
    // link given to BuildDownloadList, in order, after or between the done entries of a resumed
    // run. A link whose entry is running with a partial output of the road's own continues it. The
    // runner writes each link's state as it changes and removes the journal when the run ends,
    // unless KeepJournal was set (the run is interrupted, not cancelled).
    TRunJournalFile* Journal = nullptr;
    bool KeepJournal = false;

    void BuildDownloadList(const std::vector<std::string>& links);
    void StartDownloadRun();
    // Ends the running step (transfer or extractor program), which ends the run. During the pause
    // after the script the run ends when the pause is over; between links it has no effect.
    void Cancel();
    bool Running() const { return FRunning; }
    // Pause ends the running step (transfer or program) and keeps the stream's partial data; the
    // run waits. Continue takes the current link up again, its stream from where it stopped when
    // the road and the server allow. A cancel while paused ends the run.
    void Pause();
    void Continue();
    bool Paused() const { return FPaused; }
    // Live streams being recorded (the extractor road, with RecordLive set): StopRecordings ends
    // each as its program finishes the file, which is kept like a download. A cancel stops them
    // alike and keeps them; a pause leaves them recording.
    bool Recording() const;
    void StopRecordings();

    // The row of DownloadRun.CurrentIndex takes the state and the progress's values that are not
    // zero (a step's words while resolving); the panel follows.
    void ShowLinkProgress(TLinkState state, const TStreamProgress& progress = {}, const std::string& step = "");

  private:
    // The resolver events of the current lane.
    void ResolveProgress(const std::string& status, const TStreamProgress& progress);
    bool TitleFound(const std::string& title, const std::string& shownTitle, const std::string& urlText);
    void Resolved();
    void LinkFailed(const std::string& reason);
    void StreamProgress(const TStreamProgress& progress);
    void StreamDone(const std::string& partialFile, const std::string& reason);
    void StreamFailed(const std::string& reason, bool folderRefused);
    void Aborted();
    void StreamContinuable(const std::string& validator);
    void LogLine(const std::string& text);
    void ReasonLine(const std::string& text) {
        FView.LogLine(text);
        FView.LinkReason(text);
    }

    // The lanes of the run: the first, then those of Parallel beyond it.
    void MakeLanes();
    TLane* LaneAt(size_t index);
    size_t LaneCount() const { return 1 + FMoreLanes.size(); }
    void Enter(TLane& lane);
    TLane& L() { return *FLane; }
    size_t LaneIndex() const; // of FLane
    void SetAttempt(int attempt);
    // Posts the lane's next step on its link.
    void PostNextLink(size_t lane);
    // The lane takes the next waiting link, or idles; the run ends when no lane is busy.
    void TakeNextLink();
    bool LanesBusy() const;
    void NextLink();
    // Asks UpdateEngine when the current link may be cured by a newer engine; true when it did.
    bool RetryWithNewerEngine(const std::string& reason);
    // Waits for a broadcast that has not begun when the user chose so; true when it does.
    bool WaitForStart(const std::string& reason);
    void EngineUpdated(const TEngineRetry& retry);
    void FailLink(const std::string& reason);
    void ConvertSound(const std::string& partialFile);
    bool LaneRecording(const TLane& lane) const;
    void SoundConverted(const std::string& folder, const std::string& output, const std::string& error);
    // Moves the finished file to a free name of the video's and counts the link (or fails it).
    void KeepStream(const std::string& partialFile, const std::string& failure);
    // The extension of the current attempt's file: the quality's, or the sound's for "Audio only".
    std::string AttemptExtension() const;
    void NextQuality();
    bool StepCancelled();
    void StartAttempt();
    // The first attempt from `attempt` on (up to 9, past the last slot) that the video offers.
    int OfferedAttempt(int attempt) const;
    void Advance();
    void RunEnded();
    // The current lane stops (cancelled): the run ends once no other lane works.
    void LaneEnded();
    // Moves the finished partial file to a free name; never replaces anything. The path, or ""
    // with the reason set.
    std::string KeepDownload(const std::string& partialFile, std::string& reason);
    TDownloadRow* CurrentRow();
    // The journal's entry of the current link (nullptr without a journal), and its writing.
    TJournalEntry* CurrentEntry();
    void SaveJournal();
    // Removes an interrupted run's partial output of the current link that was not continued.
    void DropContinuation();

    IMainThreadDispatcher* FDispatcher;
    TUserSettings& FSettings;
    IDownloadView& FView;
    std::unique_ptr<TExtractorResolver> FExtractor;
    std::string FExtractorPath;
    TDownloadResolver* FRoad = &FBuiltin;   // the road of the next run
    std::vector<std::unique_ptr<TLane>> FMoreLanes;
    TLane* FLane = &FFirstLane; // the lane whose event runs
    int FNextRow = 0;           // the next link a lane takes
    bool FRunning = false;
    bool FCancelled = false;
    bool FEnding = false; // a lane was cancelled: the others take no further link
    std::set<std::string> FEngineLines; // what the lanes' engines said about themselves this run
    TRunJournalFile* FJournal = nullptr;  // Journal when its entries fit the links
    std::vector<size_t> FLinkEntries;     // the journal entry of each row
    std::vector<TJournalEntry> FContinue; // per row: an interrupted run's running entry, to continue
    bool FJournalFailed = false;
    bool FPaused = false;
    std::vector<std::string> FLinks; // the links as given (a row's name becomes the title)
    // Posted steps check this token so that they do nothing once the runner is gone.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace mw
