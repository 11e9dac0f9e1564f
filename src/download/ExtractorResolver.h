// The extractor road: the extractor program (yt-dlp) is asked for the video's title and formats
// (-J), its formats are mapped onto the quality table (ExtractorFormats.h), and the chosen
// quality is downloaded by it into a private hidden folder in the download folder, from which the
// runner moves the finished file to its name. Cancel ends the program's process group and removes
// that folder, so only the program's own partial files (.part, .ytdl, fragments) go.
// Everything the program says is hostile: bounded, escaped, and a file it names is taken only
// from the private folder.
//
// Threading: main thread only; the program runs in TExtractorProcess, whose worker posts lines
// and the end of each run to the main thread.
#pragma once

#include "app/Dispatcher.h"
#include "download/DownloadResolver.h"
#include "download/ExtractorFormats.h"
#include "download/ExtractorProcess.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace mw {

// Progress lines of our own template start with this.
inline constexpr const char* ExtractorProgressPrefix = "[mediawizard-progress] ";
// The --progress-template value.
std::string ExtractorProgressTemplate();

// What the progress lines of one download add up to (a merged download has a part per stream).
struct TExtractorProgressState {
    uint64_t FinishedBytes = 0; // parts finished before the current one
};
// Parses a progress line of our template; false when the line is not one. Numbers the program
// gives are taken only when finite and within bounds; the percentage never passes 100.
bool ParseExtractorProgress(const std::string& line, int64_t elapsedSeconds, TExtractorProgressState& state,
                            TStreamProgress& progress);

// The output template of a file name: the stem shortened to leave room for the program's suffixes,
// "%" doubled, and "$" (which the program would expand from its environment) made "_".
std::string ExtractorOutputName(const std::string& fileName);
// The extension a recorded file keeps (a known one, its partial suffix dropped; else ".ts").
std::string RecordingExtension(const std::string& fileName);
// The error the program gave: its last "ERROR:" line (else its last line), escaped and bounded.
std::string ExtractorErrorText(const std::string& errorOutput);

class TExtractorResolver : public TDownloadResolver {
  public:
    TExtractorResolver(IMainThreadDispatcher* dispatcher, IResolverEvents& events, const TResolverTimings& timings,
                       const std::string& programPath);
    ~TExtractorResolver() override;

    // Limits of the program's runs (a download is bounded by TResolverTimings::StallTimeoutMs).
    int VersionTimeLimitMs = 10000;
    int ResolveTimeLimitMs = 60000;
    // A download's silent work (merging, fixing) may last this many stall limits plus this long
    // per megabyte downloaded.
    int SilentWorkFactor = 10;
    int SilentWorkMsPerMB = 1000;
    // The ffmpeg tool the program merges with ("" lets it look for one).
    std::string FfmpegLocation;
    // Arguments every run about a link carries (the JavaScript runtime of the program's own copy).
    std::vector<std::string> EngineArguments;
    // The user's choice of audio track and sound only; read at each link.
    TExtractorChoice Choice;
    // The browser whose cookies the program reads (an index of CookieBrowsers; 0: none).
    uint8_t CookiesFromBrowser = 0;
    // A live stream is recorded (until StopRecording, or MaxRecordingSeconds) instead of refused;
    // read at each link.
    bool RecordLive = false;
    static constexpr int MaxRecordingSeconds = 12 * 3600;
    // How often a recording's row learns its time and bytes.
    int RecordingTickMs = 1000;
    // The running attempt records a live stream.
    bool Recording() const { return FStep == stStream && FRecording; }
    // The link's last attempt recorded a live stream (its file keeps the recording's extension).
    bool Recorded() const { return FRecording; }
    // Its recording was stopped (by StopRecording or a cancel): no other quality is tried after it.
    bool RecordingStopped() const { return FRecording && FRecordingStopped; }
    // The recording ends as the program finishes it: what it recorded is delivered by StreamDone.
    void StopRecording();
    // The clock the version's age is measured against.
    std::function<std::time_t()> Now = [] { return std::time(nullptr); };
    const std::string& ProgramPath() const { return FPath; }
    // Another program from the next link on (a newer engine); its version is asked anew.
    void UseProgram(const std::string& programPath, const std::vector<std::string>& arguments);
    // The last link or stream failed with an error a newer engine may cure (see LinkReason).
    bool FailedAsTooOld() const { return FFailedAsTooOld; }
    // The last link is a premiere or a live stream that has not begun.
    bool FailedAsUpcoming() const { return FFailedAsUpcoming; }
    const std::string& Version() const { return FVersion; }
    const TExtractorVideo& Video() const { return FVideo; }
    // The process group of the latest run of the program (0 before the first).
    int LastProcessGroup() const { return FProcess.LastPid(); }
    // The program's arguments for a download of a selection into an output template.
    std::vector<std::string> DownloadArguments(const std::string& selection, const std::string& container,
                                               const std::string& outputTemplate, const std::string& link) const;

    void Clear() override;
    void Resolve(const std::string& link) override;
    bool Offers(int attempt, const TQualityOrder& slots) const override;
    std::string AttemptSelection(int attempt, const TQualityOrder& slots) const override;
    std::string AttemptLabel(int attempt, const TQualityOrder& slots) const override;
    void StartStream(int attempt, const TQualityOrder& slots, const std::string& folder,
                     const std::string& fileName) override;
    void Cancel() override;
    void RemovePartialFiles() override;
    void StreamKept() override { RemovePartialFiles(); }
    std::string PartialPath() const override { return FPrivateFolder; }
    // The program continues its own partial files in an interrupted run's private folder.
    void ContinueFrom(const std::string& path, const std::string&) override { FContinueFolder = path; }
    // Moves the very file that was checked when the program named it (not whatever its name
    // holds by now).
    bool MoveFinished(const std::string& partialFile, const std::string& to) override;

  private:
    enum TStep { stIdle, stVersion, stResolve, stStream };
    void StartResolve();
    void ResolveAnswered(const TProcessOutcome& outcome);
    void VersionAnswered(const TProcessOutcome& outcome);
    void LogVersion();
    void FinishResolve(const TProcessOutcome& outcome, const std::string& error);
    void StreamLine(const std::string& line);
    void StreamEnded(const TProcessOutcome& outcome);
    // Why a run failed, in words.
    std::string FailureText(const TProcessOutcome& outcome, const char* limitText) const;
    // The reason a link gives for an error the program reported: the "too old" text when the
    // version is old or the error says the site changed, else the error. Our own limits and a
    // program that did not start are said as they are.
    std::string LinkReason(const TProcessOutcome& outcome, const std::string& error);
    void Post(std::function<void()> step);
    void AddCookieArguments(std::vector<std::string>& args) const;
    // Opens the file the program saved (a name in the private folder as it was made) and keeps it.
    bool TakeSavedFile(const std::string& name);
    // The largest file in the private folder (a recording the program did not name), or "".
    std::string LargestPrivateFile(uint64_t* bytes = nullptr) const;
    void PostRecordingTick(int serial);
    // A recording still running when the resolver goes: finished, then moved beside its folder.
    void KeepRecordingAtEnd();

    IMainThreadDispatcher* FDispatcher;
    IResolverEvents& FEvents;
    const TResolverTimings& FTimings;
    std::string FPath;
    std::string FVersion;
    bool FVersionLogged = false;
    bool FFailedAsTooOld = false;
    bool FFailedAsUpcoming = false;
    // A resolve whose answer did not give the version waits here while the program is asked.
    TProcessOutcome FPendingOutcome;
    std::string FPendingError;
    TExtractorProcess FProcess;
    TStep FStep = stIdle;
    bool FCancelRequested = false;
    std::string FLink;
    TExtractorVideo FVideo;
    // The attempt's download.
    std::string FPrivateFolder;
    std::string FContinueFolder; // for the next StartStream
    dev_t FPrivateDev = 0; // the private folder as made (a folder swapped in later is not it)
    ino_t FPrivateIno = 0;
    std::string FSavedFile;
    int FSavedFd = -1; // the saved file, opened when the program named it
    std::string FAttemptLabel;
    bool FRecording = false, FRecordingStopped = false;
    int FStreamSerial = 0;
    TExtractorProgressState FProgress;
    std::chrono::steady_clock::time_point FStreamStart;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

} // namespace mw
