#include "download/ExtractorResolver.h"

#include "app/UserSettings.h"
#include "app/UtilFuncs.h"
#include "download/DownloadFiles.h"
#include "download/ExtractorProgram.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <utility>
#include <unistd.h>

namespace mw {

namespace {

// Bounds of what is shown of the program's texts.
constexpr size_t MaxErrorTextBytes = 400;
constexpr size_t MaxShownURLBytes = 2048;
// A byte count beyond this (a petabyte) is a lie.
constexpr double MaxBytes = 1e15;
constexpr size_t MaxOutputStemBytes = 150;
constexpr const char* ResolveStatus = "Getting YouTube URLs, please wait...";
constexpr const char* AudioOnlyLabel = "[Audio only]";

// A number of the progress line; negative when "NA", not finite, negative or out of bounds.
double ProgressNumber(const std::string& field) {
    if (field.empty() || field == "NA") return -1;
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0 || v > MaxBytes) return -1;
    return v;
}

// A selection of format ids ("v+a") in the selector's own quoting: each id is matched as an id,
// never read as one of the selector's words ("best", "all", "mp4", "b.2").
std::string QuotedSelection(const std::string& selection) {
    if (selection == EngineBestSelection) return "bv*+ba/b";
    std::string out;
    for (const std::string& id : SplitByDelimiter(selection, "+"))
        out += (out.empty() ? "" : "+") + std::string("b*[format_id='") + id + "']";
    return out;
}

// The whole of an opened file into a new file of its own (never an existing one).
bool CopyToNewFile(int from, const std::string& to) {
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) return false;
    off_t offset = 0;
    ssize_t n = 0;
    while ((n = ::copy_file_range(from, &offset, out, nullptr, 1 << 30, 0)) > 0) {
    }
    const int err = n < 0 ? errno : 0;
    if (::close(out) != 0 || err) {
        ::unlink(to.c_str());
        errno = err ? err : EIO;
        return false;
    }
    return true;
}

std::string Seconds(int ms) {
    return std::to_string((ms + 999) / 1000) + " s";
}

} // namespace

std::string ExtractorProgressTemplate() {
    return std::string("download:") + ExtractorProgressPrefix +
           "%(progress.downloaded_bytes)s %(progress.total_bytes)s %(progress.total_bytes_estimate)s "
           "%(progress.eta)s %(progress.speed)s %(progress.status)s";
}

bool ParseExtractorProgress(const std::string& line, int64_t elapsedSeconds, TExtractorProgressState& state,
                            TStreamProgress& progress) {
    if (line.rfind(ExtractorProgressPrefix, 0) != 0) return false;
    const std::vector<std::string> f = SplitByDelimiter(line.substr(std::strlen(ExtractorProgressPrefix)), " ");
    if (f.size() != 6) return false;
    const double downloaded = std::max(ProgressNumber(f[0]), 0.0);
    double total = ProgressNumber(f[1]);
    if (total < 0) total = ProgressNumber(f[2]);
    const double eta = ProgressNumber(f[3]);
    const double speed = ProgressNumber(f[4]);
    const bool finished = f[5] == "finished";

    const double part = std::max(total, downloaded);
    const double done = static_cast<double>(state.FinishedBytes) + downloaded;
    const double size = static_cast<double>(state.FinishedBytes) + part;
    progress = TStreamProgress{};
    progress.Size = static_cast<uint64_t>(std::min(size, MaxBytes));
    progress.Percent = finished ? 100 : size > 0 ? static_cast<int>(std::min(100.0, done * 100.0 / size)) : 0;
    progress.TimeLeft = finished ? 0 : eta >= 0 ? static_cast<int64_t>(std::min(eta, 1e7)) : -1;
    progress.Elapsed = elapsedSeconds;
    if (speed >= 0) progress.BytesPerSecond = std::min(speed, MaxBytes);
    if (finished) state.FinishedBytes = progress.Size;
    return true;
}

std::string ExtractorOutputName(const std::string& fileName) {
    // The program adds format and fragment suffixes to the stem (".fhls-950.mp4.part-Frag12"),
    // which must still fit the folder's name limit.
    const size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot);
    if (stem.size() > MaxOutputStemBytes) {
        size_t cut = MaxOutputStemBytes;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
            --cut;
        stem.resize(cut);
    }
    std::string out;
    for (char c : stem + extension) {
        if (c == '%')
            out += "%%";
        else
            out += c == '$' ? '_' : c;
    }
    // The program expands a leading "~" as a home folder.
    if (!out.empty() && out[0] == '~') out[0] = '_';
    return out;
}

std::string ExtractorErrorText(const std::string& errorOutput) {
    std::string chosen;
    for (const std::string& raw : SplitByDelimiter(errorOutput, "\n")) {
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        if (line.rfind("ERROR:", 0) == 0 || chosen.rfind("ERROR:", 0) != 0) chosen = line;
    }
    return EscapeProgramText(chosen, MaxErrorTextBytes);
}

TExtractorResolver::TExtractorResolver(IMainThreadDispatcher* dispatcher, IResolverEvents& events,
                                       const TResolverTimings& timings, const std::string& programPath)
    : FfmpegLocation(FindProgramOnPath("ffmpeg")), FDispatcher(dispatcher), FEvents(events), FTimings(timings),
      FPath(programPath), FProcess(dispatcher) {
    FProcess.ProgressPrefix = ExtractorProgressPrefix;
    FProcess.OnLine = [this](const std::string& line) {
        if (FStep == stStream) StreamLine(line);
    };
    FProcess.OnExit = [this](const TProcessOutcome& outcome) {
        const TStep step = FStep;
        FStep = stIdle;
        // The program's warnings belong to the log, never to a row.
        for (const std::string& warning : ExtractorWarnings(outcome.Stderr))
            FEvents.LogLine(warning);
        if (step == stVersion) VersionAnswered(outcome);
        if (step == stResolve) ResolveAnswered(outcome);
        if (step == stStream) StreamEnded(outcome);
    };
}

TExtractorResolver::~TExtractorResolver() {
    *FAlive = false;
    KeepRecordingAtEnd();
    FProcess.Stop();
    RemovePartialFiles();
}

void TExtractorResolver::Post(std::function<void()> step) {
    const std::weak_ptr<bool> alive = FAlive;
    FDispatcher->Post([alive, step = std::move(step)] {
        if (alive.lock()) step();
    });
}

void TExtractorResolver::Clear() {
    FVideo = TExtractorVideo{};
    FRecording = false;
    FFailedAsTooOld = false;
    FFailedAsUpcoming = false;
}

void TExtractorResolver::Resolve(const std::string& link) {
    FLink = Trim(link);
    FCancelRequested = false;
    StartResolve();
}

void TExtractorResolver::StartResolve() {
    FStep = stResolve;
    FEvents.ResolveProgress(ResolveStatus, {});
    FProcess.CollectStdout = true;
    FProcess.WorkingFolder.clear();
    TProcessLimits limits;
    limits.TimeLimitMs = ResolveTimeLimitMs;
    limits.MaxStdoutBytes = MaxExtractorAnswerBytes;
    std::vector<std::string> args = {FPath, "--ignore-config", "--no-playlist"};
    args.insert(args.end(), EngineArguments.begin(), EngineArguments.end());
    AddCookieArguments(args);
    // "--" first: nothing of the link can be taken as an option.
    args.insert(args.end(), {"-J", "--skip-download", "--", FLink});
    FProcess.Start(args, limits);
}

// The version is logged at the first use: an old one explains most failures. The answer about a
// video gives it; only when it does not is the program asked.
void TExtractorResolver::LogVersion() {
    FVersionLogged = true;
    const std::string program = EscapeProgramText(FPath, MaxShownURLBytes);
    if (FVersion.empty())
        FEvents.LogLine(std::string("Download engine: ") + ExtractorName + " (" + program +
                        "), which did not tell its version");
    else
        FEvents.LogLine(std::string("Download engine: ") + ExtractorName + " " + FVersion + " (" + program + ")");
    if (ExtractorIsOld(FVersion, Now())) FEvents.LogLine(ExtractorTooOldText(FVersion));
}

void TExtractorResolver::VersionAnswered(const TProcessOutcome& outcome) {
    if (FCancelRequested) {
        FEvents.Aborted();
        return;
    }
    if (outcome.Succeeded()) FVersion = CleanExtractorVersion(outcome.Stdout);
    LogVersion();
    const TProcessOutcome pending = std::move(FPendingOutcome);
    const std::string error = std::move(FPendingError);
    FPendingOutcome = {};
    FPendingError.clear();
    FinishResolve(pending, error);
}

std::string TExtractorResolver::FailureText(const TProcessOutcome& o, const char* limitText) const {
    if (!o.StartError.empty())
        return "The download engine " + EscapeProgramText(FPath, MaxShownURLBytes) +
               " could not be started: " + o.StartError;
    if (o.OutputTooLarge) return "The download engine's answer is too large.";
    if (o.TimedOut || o.Stalled) return limitText;
    const std::string error = ExtractorErrorText(o.Stderr);
    if (!error.empty()) return error;
    if (o.Signal) return "The download engine was ended by signal " + std::to_string(o.Signal) + ".";
    return "The download engine ended with exit status " + std::to_string(o.ExitCode) + ".";
}

std::string TExtractorResolver::LinkReason(const TProcessOutcome& o, const std::string& error) {
    const bool programSaid = o.StartError.empty() && !o.TimedOut && !o.Stalled && !o.OutputTooLarge;
    // A site that cannot be reached at all is no sign of an old program.
    if (programSaid && ExtractorErrorSaysNoNetwork(error)) {
        FFailedAsTooOld = false;
        return "The site could not be reached (" + error + "); check the internet connection.";
    }
    TEngineAdvice advice = programSaid ? ExtractorErrorAdvice(error) : TEngineAdvice{};
    // A crash without an error line of its own: its traceback's last line is no reason for a row.
    if (programSaid && advice.Kind == TEngineErrorKind::Other && error.rfind("ERROR:", 0) != 0)
        advice = ExtractorErrorAdvice(o.Stderr);
    FFailedAsUpcoming = advice.Kind == TEngineErrorKind::Upcoming;
    if (advice.Kind == TEngineErrorKind::Other) {
        FFailedAsTooOld =
            programSaid && (ExtractorIsOld(FVersion, Now()) || ExtractorErrorSaysSiteChanged(error));
        return FFailedAsTooOld ? ExtractorTooOldText(FVersion) : error;
    }
    FFailedAsTooOld = advice.Kind == TEngineErrorKind::UpdateEngine;
    return FFailedAsTooOld ? ExtractorTooOldText(FVersion) + " (" + advice.Text + ")" : advice.Text;
}

void TExtractorResolver::UseProgram(const std::string& programPath, const std::vector<std::string>& arguments) {
    FPath = programPath;
    EngineArguments = arguments;
    FVersion.clear();
    FVersionLogged = false;
}

void TExtractorResolver::ResolveAnswered(const TProcessOutcome& outcome) {
    if (FCancelRequested) {
        FEvents.Aborted();
        return;
    }
    std::string error;
    if (!outcome.Succeeded())
        error = FailureText(outcome, ("The download engine did not answer within " + Seconds(ResolveTimeLimitMs) + ".").c_str());
    else
        ParseExtractorAnswer(outcome.Stdout, FVideo, error, Choice);
    if (!FVersionLogged) {
        if (FVideo.Version.empty()) {
            FPendingOutcome = outcome;
            FPendingError = error;
            FStep = stVersion;
            TProcessLimits limits;
            limits.TimeLimitMs = VersionTimeLimitMs;
            limits.MaxStdoutBytes = 4096;
            FProcess.Start({FPath, "--version"}, limits);
            return;
        }
        FVersion = FVideo.Version;
        LogVersion();
    }
    FinishResolve(outcome, error);
}

void TExtractorResolver::FinishResolve(const TProcessOutcome& outcome, const std::string& error) {
    if (FVideo.Live == TLiveState::Upcoming) {
        FFailedAsUpcoming = true;
        const int64_t wait = FVideo.ReleaseTime ? FVideo.ReleaseTime - static_cast<int64_t>(Now()) : 0;
        FEvents.LinkFailed(wait > 0 ? "The broadcast " + StartsInText(wait) + "." : error);
        return;
    }
    if (!error.empty()) {
        const std::string reason = LinkReason(outcome, error);
        // The program's own words go to the log; the row has the line that says what to do.
        const std::string said = "The download engine could not read the link: " + error;
        if (reason != error &&
            (reason == ExtractorTooOldText(FVersion) || ExtractorErrorSaysNoNetwork(error)))
            FEvents.ReasonLine(said);
        else if (reason != error)
            FEvents.LogLine(said);
        FEvents.LinkFailed(reason);
        return;
    }
    // A live stream would be downloaded for as long as it lasts: it is never started unasked.
    if (FVideo.Live == TLiveState::Live && !RecordLive) {
        FEvents.LinkFailed(
            "The link is a live stream, which is not recorded; download it once it has ended.");
        return;
    }
    const std::string shown = EscapeProgramText(FVideo.Title, MaxExtractorTitleBytes);
    const std::string page = EscapeProgramText(FVideo.PageURL.empty() ? FLink : FVideo.PageURL, MaxShownURLBytes);
    if (!FEvents.TitleFound(FVideo.Title, shown, page)) return;
    FEvents.Resolved();
}

std::string TExtractorResolver::AttemptSelection(int attempt, const TQualityOrder& slots) const {
    // The sound alone is one selection whatever the quality (a second attempt would ask for it again).
    if (Choice.AudioOnly) return FVideo.Audio;
    if (attempt == 0) return FVideo.Selections.Get(DefaultQuality().Format);
    return SelectionOfCode(FVideo, QualityCodeOfAttempt(attempt, slots));
}

bool TExtractorResolver::Offers(int attempt, const TQualityOrder& slots) const {
    return !AttemptSelection(attempt, slots).empty();
}

std::string TExtractorResolver::AttemptLabel(int attempt, const TQualityOrder& slots) const {
    const std::string selection = AttemptSelection(attempt, slots);
    const auto saves = FVideo.Saves.find(selection);
    const std::string shortLabel = Choice.AudioOnly ? AudioOnlyLabel : QualityShortLabel(attempt, slots);
    if (saves == FVideo.Saves.end()) return TDownloadResolver::AttemptLabel(attempt, slots);
    const std::string extension = QualityExtension(attempt, slots);
    const std::string container = Choice.AudioOnly      ? AudioOnlyFormat(Choice.AudioFormat).Name
                                  : extension == ".flv" ? "FLV"
                                  : extension == ".3gp" ? "3GP"
                                                        : "MP4";
    return shortLabel + " - (" + container + (saves->second.empty() ? "" : ", " + saves->second) + ")";
}

// The browser's name comes from the table of known browsers only: nothing else reaches the program.
void TExtractorResolver::AddCookieArguments(std::vector<std::string>& args) const {
    if (CookiesFromBrowser > 0 && CookiesFromBrowser < CookieBrowsers.size())
        args.insert(args.end(), {"--cookies-from-browser", CookieBrowsers[CookiesFromBrowser]});
}

std::vector<std::string> TExtractorResolver::DownloadArguments(const std::string& selection,
                                                               const std::string& container,
                                                               const std::string& outputTemplate,
                                                               const std::string& link) const {
    std::vector<std::string> args = {FPath, "--ignore-config", "--no-playlist", "-f",
                                     QuotedSelection(selection)};
    // Sound alone is saved as it comes, with the video's title and artist in its tags (our engine
    // turns it into the chosen format and keeps them).
    if (container.empty())
        args.emplace_back("--embed-metadata");
    else
        args.insert(args.end(), {"--merge-output-format", container, "--remux-video", container});
    args.insert(args.end(), EngineArguments.begin(), EngineArguments.end());
    AddCookieArguments(args);
    if (!FfmpegLocation.empty()) args.insert(args.end(), {"--ffmpeg-location", FfmpegLocation});
    // A missing piece fails the attempt (the next quality follows) instead of leaving a hole.
    args.insert(args.end(), {"--abort-on-unavailable-fragments", "--no-mtime", "--newline", "--progress",
                             "--progress-template", ExtractorProgressTemplate(), "--print", "after_move:filepath",
                             "-o", outputTemplate, "--", link});
    return args;
}

void TExtractorResolver::StartStream(int attempt, const TQualityOrder& slots, const std::string& folder,
                                     const std::string& fileName) {
    FCancelRequested = false;
    FFailedAsTooOld = false;
    FSavedFile.clear();
    if (FSavedFd >= 0) ::close(FSavedFd);
    FSavedFd = -1;
    FProgress = {};
    FAttemptLabel = Choice.AudioOnly ? AudioOnlyLabel : QualityShortLabel(attempt, slots);
    const std::string selection = AttemptSelection(attempt, slots);
    if (selection.empty()) {
        const std::string text = "The video does not offer " + QualityShortLabel(attempt, slots) + ".";
        Post([this, text] { FEvents.StreamFailed(text, false); });
        return;
    }
    if (fileName.empty()) {
        Post([this] { FEvents.StreamDone("", "no free file name"); });
        return;
    }
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(folder, ec).string();
    const std::string base = absolute.empty() ? folder : absolute;
    const std::string previous = std::exchange(FContinueFolder, "");
    struct stat st {};
    if (IsPrivateFolderName(previous, base) && ::lstat(previous.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        FPrivateFolder = previous;
    else
        FPrivateFolder = MakePrivateFolder(base);
    struct stat made {};
    if (FPrivateFolder.empty() || ::lstat(FPrivateFolder.c_str(), &made) != 0) {
        const std::string text = std::strerror(errno);
        Post([this, text] { FEvents.StreamFailed(text, true); });
        return;
    }
    FPrivateDev = made.st_dev;
    FPrivateIno = made.st_ino;
    FRecording = FVideo.Live == TLiveState::Live;
    FRecordingStopped = false;
    // 3GP qualities are merged as MP4 (the same file form); the runner gives them their extension.
    const std::string container = Choice.AudioOnly                             ? ""
                                  : QualityExtension(attempt, slots) == ".flv" ? "flv"
                                                                               : "mp4";
    FStep = stStream;
    FStreamStart = std::chrono::steady_clock::now();
    FProcess.CollectStdout = false;
    // The program runs in the private folder with a relative name: no part of the user's folder
    // is ever read as a template (a "$VAR" or "~" in it stays what it is).
    FProcess.WorkingFolder = FPrivateFolder;
    TProcessLimits limits;
    limits.StallLimitMs = static_cast<int>(FTimings.StallTimeoutMs);
    // The merger of a long file says nothing while it works: that silence is bounded by a time
    // that grows with what was downloaded, not by the stall limit.
    limits.SilentWorkLimitMs = SilentWorkFactor * limits.StallLimitMs;
    limits.SilentWorkMsPerMB = SilentWorkMsPerMB;
    if (FRecording) {
        // The recorder works silently for as long as the broadcast lasts; it stops by our bound.
        limits.SilentWorkLimitMs = MaxRecordingSeconds * 1000;
        limits.InterruptAfterMs = MaxRecordingSeconds * 1000;
        PostRecordingTick(++FStreamSerial);
    }
    std::string output = ExtractorOutputName(fileName);
    // The sound alone keeps the extension of what it is until it is converted.
    if (Choice.AudioOnly && output.rfind('.') != std::string::npos)
        output.replace(output.rfind('.'), std::string::npos, ".%(ext)s");
    FProcess.Start(DownloadArguments(selection, container, output, FLink), limits);
}

void TExtractorResolver::StreamLine(const std::string& line) {
    TStreamProgress p;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - FStreamStart);
    if (ParseExtractorProgress(line, elapsed.count(), FProgress, p)) {
        FProcess.SetWorkBytes(p.Size);
        FEvents.StreamProgress(p);
        return;
    }
    // The saved file's path (relative ones are in the folder the program runs in): only its name
    // is taken, and only when it is in the private folder as it was made. The file is opened now,
    // without following a link, and kept open: that very file is what is moved later.
    const std::string path = !line.empty() && line[0] == '/' ? line : FPrivateFolder + "/" + line;
    const size_t slash = path.rfind('/');
    if (slash + 1 >= path.size()) return;
    struct stat parent {};
    if (::stat(path.substr(0, slash).c_str(), &parent) != 0 || parent.st_dev != FPrivateDev ||
        parent.st_ino != FPrivateIno)
        return;
    TakeSavedFile(path.substr(slash + 1));
}

bool TExtractorResolver::TakeSavedFile(const std::string& name) {
    struct stat file {};
    const int dir = ::open(FPrivateFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat dirNow {};
    const int fd = dir >= 0 && ::fstat(dir, &dirNow) == 0 && dirNow.st_dev == FPrivateDev &&
                           dirNow.st_ino == FPrivateIno
                       ? ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                       : -1;
    if (dir >= 0) ::close(dir);
    if (fd < 0) return false;
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        ::close(fd);
        return false;
    }
    if (FSavedFd >= 0) ::close(FSavedFd);
    FSavedFd = fd;
    FSavedFile = FPrivateFolder + "/" + name;
    return true;
}

bool TExtractorResolver::MoveFinished(const std::string& partialFile, const std::string& to) {
    if (FSavedFd < 0 || partialFile != FSavedFile) return MoveWithoutReplacing(partialFile, to);
    // A new name for the opened file itself; anything at the destination stays.
    const std::string self = "/proc/self/fd/" + std::to_string(FSavedFd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
    // Its name was taken from it (it has none left to link): its bytes go to a new file.
    struct stat unnamed {};
    if (::fstat(FSavedFd, &unnamed) == 0 && unnamed.st_nlink == 0) return CopyToNewFile(FSavedFd, to);
    // Without /proc: only while the name still holds the opened file.
    struct stat opened {}, named {};
    if (::fstat(FSavedFd, &opened) != 0 || ::lstat(partialFile.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        errno = ENOENT;
        return false;
    }
    return MoveWithoutReplacing(partialFile, to);
}

void TExtractorResolver::StreamEnded(const TProcessOutcome& outcome) {
    if (FCancelRequested) {
        RemovePartialFiles();
        FEvents.Aborted();
        return;
    }
    std::string error;
    if (!outcome.Succeeded())
        error = FailureText(outcome, ("The download engine received nothing for " +
                                      Seconds(static_cast<int>(FTimings.StallTimeoutMs)) + ".")
                                         .c_str());
    // A recording the program did not name (it was ended before it could) is what it wrote.
    if (FRecording && FSavedFile.empty()) {
        const std::string recorded = LargestPrivateFile();
        if (!recorded.empty()) TakeSavedFile(recorded);
    }
    if (outcome.Succeeded() && FSavedFile.empty())
        error = "The download engine did not name a file it saved.";
    // A file the program named after its last step is finished: what went wrong after that (a
    // descendant that stayed silent, an exit status) never costs the user the file.
    if (!error.empty() && !FSavedFile.empty()) {
        FEvents.LogLine(FAttemptLabel + ": the download engine ended after saving the file: " + error);
        error.clear();
    }
    if (!error.empty()) {
        RemovePartialFiles();
        const std::string reason = LinkReason(outcome, error);
        const std::string said = FAttemptLabel + " could not be downloaded: ";
        if (reason == error || reason == ExtractorTooOldText(FVersion)) {
            FEvents.ReasonLine(said + error);
        } else { // a known message: the program's words to the log, what to do to the reasons
            FEvents.LogLine(said + error);
            FEvents.ReasonLine(said + reason);
        }
        FEvents.StreamFailed(reason, false);
        return;
    }
    FEvents.StreamDone(FSavedFile, "");
}

void TExtractorResolver::Cancel() {
    if (FStep == stIdle) return;
    // A recording is never thrown away: it is finished and kept.
    if (Recording()) {
        StopRecording();
        return;
    }
    FCancelRequested = true;
    FProcess.Kill();
}

void TExtractorResolver::RemovePartialFiles() {
    if (FSavedFd >= 0) ::close(FSavedFd);
    FSavedFd = -1;
    RemovePrivateFolder(FPrivateFolder);
    FPrivateFolder.clear();
    FSavedFile.clear();
}

} // namespace mw
