#include "download/EngineManager.h"

#include "app/Dispatcher.h"
#include "app/Placeholders.h"
#include "app/UtilFuncs.h"
#include "download/EngineFiles.h"
#include "download/EngineRelease.h"
#include "download/ExtractorProcess.h"
#include "download/ExtractorProgram.h"
#include "download/WinHTTP.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace mw {

namespace {

// The result's line, and its sentence and values for the desktop to show translated.
void SetMessage(TEngineResult& result, const char* text, std::vector<std::string> values = {}) {
    result.Message = FillPlaceholders(text, values);
    result.MessageText = text;
    result.MessageArgs = std::move(values);
}

constexpr const char* SumsName = "SHA2-256SUMS";
constexpr const char* SumsSigName = "SHA2-256SUMS.sig";
constexpr const char* RecordName = "install.json";
constexpr const char* LastCheckName = "last-check";
constexpr const char* ExtractorFile = "yt-dlp";
constexpr const char* RuntimeFile = "deno";
constexpr size_t MaxRecordBytes = 16 * 1024;
constexpr size_t MaxKeyFileBytes = 1 << 20;

// Names the file system can take: what is not a letter, digit, blank or one of "._-()" becomes "_".
std::string FolderNameOf(const std::string& title) {
    std::string out;
    for (char ch : title) {
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' ||
                          c == '.' || c == '_' || c == '-' || c == '(' || c == ')' || c >= 0x80;
        out += keep ? ch : '_';
        if (out.size() >= 100) break;
    }
    if (out.empty() || out.find_first_not_of('.') == std::string::npos) out = "mediawizard";
    return out;
}

TEngineInstall ReadInstall(const std::string& folder, const std::string& version) {
    TEngineInstall in;
    if (version.empty()) return in;
    const std::string dir = folder + "/" + version;
    std::string text;
    if (!ReadSmallFile(dir + "/" + RecordName, MaxRecordBytes, text)) return in;
    try {
        const auto j = nlohmann::json::parse(text);
        in.ExtractorVersion = j.value("extractor_version", "");
        in.ExtractorSha256 = j.value("extractor_sha256", "");
        in.RuntimeVersion = j.value("runtime_version", "");
        in.RuntimeSha256 = j.value("runtime_sha256", "");
        in.Channel = j.value("channel", "");
        in.InstalledAt = j.value("installed_at", std::time_t{0});
    } catch (const nlohmann::json::exception&) {
        return {};
    }
    in.Folder = version;
    in.ExtractorPath = dir + "/" + ExtractorFile;
    in.RuntimePath = dir + "/" + RuntimeFile;
    // A version folder whose programs went missing is no engine.
    in.Present = IsEngineDateVersion(in.ExtractorVersion) && ::access(in.ExtractorPath.c_str(), X_OK) == 0 &&
                 ::access(in.RuntimePath.c_str(), X_OK) == 0;
    return in;
}

bool WriteInstall(const std::string& dir, const TEngineInstall& in, std::string& error) {
    const nlohmann::json j = {{"extractor_version", in.ExtractorVersion}, {"extractor_sha256", in.ExtractorSha256},
                              {"runtime_version", in.RuntimeVersion},     {"runtime_sha256", in.RuntimeSha256},
                              {"channel", in.Channel},                    {"installed_at", in.InstalledAt}};
    return WriteNewFile(dir + "/" + RecordName, j.dump(1) + "\n", 0600, error, false);
}

std::string TransferFailureText(const std::string& what, const std::string& folder, bool outputError, int httpError,
                                bool unreachable, bool connLost) {
    if (outputError) return what + " could not be saved in " + folder + " (is the disk full?).";
    if (httpError) return "The server answered " + std::to_string(httpError) + " for " + what + ".";
    if (unreachable) return "The server of " + what + " cannot be reached.";
    if (connLost) return "The transfer of " + what + " broke off or stalled.";
    return "The transfer of " + what + " failed.";
}

// The verified programs' own answers: deno must be recent enough; only then is the engine asked,
// which must answer a date version.
bool CheckVersions(const std::string& extractor, const std::string& runtime, int timeLimitMs,
                   const std::function<void(const char*, const std::string&)>& step, TEngineInstall& install, std::string& error) {
    TProcessLimits limits;
    limits.TimeLimitMs = timeLimitMs;
    limits.MaxStdoutBytes = 4096;
    step(EngineCheckingStep, "deno");
    const TProcessOutcome denoAnswer = RunProgram({runtime, "--version"}, limits);
    TRuntimeVersion denoVersion;
    if (!denoAnswer.Succeeded() || !ParseRuntimeVersion(denoAnswer.Stdout, denoVersion)) {
        error = "The fetched deno does not run or does not tell its version.";
        return false;
    }
    if (denoVersion < MinRuntimeVersion) {
        error = "The fetched deno " + RuntimeVersionText(denoVersion) + " is older than " +
                RuntimeVersionText(MinRuntimeVersion) + ".";
        return false;
    }
    install.RuntimeVersion = RuntimeVersionText(denoVersion);
    step(EngineCheckingStep, ExtractorName);
    const TProcessOutcome answer = RunProgram({extractor, "--version"}, limits);
    const std::string version = answer.Succeeded() ? CleanExtractorVersion(answer.Stdout) : "";
    if (!answer.Succeeded()) {
        error = std::string("The fetched ") + ExtractorName + " does not run.";
        return false;
    }
    if (!IsEngineDateVersion(version)) {
        error = std::string("The fetched ") + ExtractorName + " answers a version that is not a date (" +
                EscapeProgramText(version, 64) + ").";
        return false;
    }
    install.ExtractorVersion = version;
    return true;
}

// The transfer's writes, followed on its worker: the hash is fed and the body stopped at the size
// limit (even one sent without a length), whatever the progress events say.
std::function<bool(uint64_t, uint64_t)> FollowOutput(std::atomic<bool>& tooLarge, uint64_t maxBytes,
                                                     TGrowingFileSha256* sha) {
    return [&tooLarge, maxBytes, sha](uint64_t offset, uint64_t length) {
        if (sha) sha->Written(offset, length);
        if (offset + length <= maxBytes) return true;
        tooLarge = true;
        return false;
    };
}

std::string Sha256Error(const std::string& what) {
    return "The SHA-256 of " + what + " does not match its checksum list.";
}

} // namespace

const char* EngineChannelName(TEngineChannel channel) {
    return channel == TEngineChannel::Nightly ? "nightly" : "stable";
}

bool ParseEngineChannel(const std::string& text, TEngineChannel& channel) {
    for (TEngineChannel c : {TEngineChannel::Stable, TEngineChannel::Nightly})
        if (text == EngineChannelName(c)) {
            channel = c;
            return true;
        }
    return false;
}

std::string EngineAssetName() {
#if defined(__aarch64__)
    return "yt-dlp_linux_aarch64";
#else
    return "yt-dlp_linux";
#endif
}

std::string RuntimeAssetName() {
#if defined(__aarch64__)
    return "deno-aarch64-unknown-linux-gnu.zip";
#else
    return "deno-x86_64-unknown-linux-gnu.zip";
#endif
}

std::string DefaultEngineFolder(const std::string& editionTitle) {
    const char* dataEnv = std::getenv("XDG_DATA_HOME");
    std::string data = dataEnv && *dataEnv == '/' ? dataEnv : "";
    if (data.empty()) {
        const char* home = std::getenv("HOME");
        data = std::string(home && *home == '/' ? home : "") + "/.local/share";
    }
    return data + "/" + FolderNameOf(editionTitle) + "/engine";
}

int EngineAgeDays(const std::string& version, std::time_t now) {
    int y, m, d;
    if (!ExtractorVersionDate(version, y, m, d)) return -1;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    const std::time_t released = ::timegm(&t);
    return now < released ? 0 : static_cast<int>((now - released) / (24 * 3600));
}

std::string EngineAgeText(const std::string& version, std::time_t now) {
    const int days = EngineAgeDays(version, now);
    if (days < 0) return "";
    if (days == 0) return "released today";
    return "released " + std::to_string(days) + (days == 1 ? " day ago" : " days ago");
}

bool EngineIsCurrent(const TEngineInstall& install, std::time_t now) {
    const int days = EngineAgeDays(install.ExtractorVersion, now);
    return install.Present && days >= 0 && days < EngineMaxAgeDays;
}

struct TEngineManager::TStage {
    std::string Dir;
    std::chrono::steady_clock::time_point Deadline;
    std::string Error;
    TEngineInstall Current;
    std::future<TProcessOutcome> Signature; // gpgv over the checksum list, while the files arrive
    // The files come one after another over one connection per host, as curl fetches them.
    std::shared_ptr<TConnectionShare> Connections = MakeConnectionShare();
    ~TStage() {
        if (Signature.valid()) Signature.wait(); // it reads files of the folder
        if (Dir.empty()) return;
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
};

TEngineChoice ChooseEngine(const std::string& engineFolder, const std::string& configuredPath) {
    const TEngineInstall own = TEngineManager(engineFolder).Status().Current;
    if (own.Present) return {own.ExtractorPath, JsRuntimeArguments(own.ExtractorVersion, own.RuntimePath), true};
    return {FindExtractorPath(configuredPath), {}, false};
}

TEngineManager::TEngineManager(std::string folder) : FFolder(std::move(folder)) {}

void TEngineManager::Progress(const char* stepText, const std::string& name, uint64_t done, uint64_t total) {
    if (!OnProgress) return;
    OnProgress({FillPlaceholders(stepText, {name}), done, total, stepText, name});
}

TEngineStatus TEngineManager::Status() const {
    TEngineStatus s;
    s.Current = ReadInstall(FFolder, EngineLinkTarget(FFolder + "/current"));
    s.Previous = ReadInstall(FFolder, EngineLinkTarget(FFolder + "/previous"));
    std::string text;
    if (ReadSmallFile(FFolder + "/" + LastCheckName, 64, text)) s.LastCheck = std::strtoll(text.c_str(), nullptr, 10);
    return s;
}

bool TEngineManager::Fetch(TStage& s, const std::string& url, const std::string& path, uint64_t maxBytes,
                           const std::string& what, TGrowingFileSha256* sha) {
    if (!IsAllowedEngineURL(url)) {
        s.Error = "The address " + EscapeProgramText(url, 200) +
                  " is not https (plain http is taken only from a loopback address).";
        return false;
    }
    Progress(EngineFetchingStep, what);
    // A dispatcher of this thread's own: the transfer's events come back here, whatever thread this is.
    TQueueDispatcher dispatcher;
    std::atomic<bool> writtenTooLarge{false}; // before the component: its worker sets it until it ends
    TWinHTTP http(&dispatcher);
    http.URL = url;
    http.OutputFileName = path;
    http.OutputFileExclusive = true;
    http.TransferBufferSize = 256 * 1024;
    http.Timeouts.ConnectTimeout = Limits.ConnectTimeoutMs;
    http.Timeouts.ReceiveTimeout = Limits.StallTimeoutMs;
    http.InternetOptions = TInternetOptions{ioNoCookies, ioKeepConnection};
    http.ConnectionShare = s.Connections;
    // Releases redirect (https to https); a loopback mirror has no reason to send us anywhere.
    if (LowerCase(url).rfind("http://", 0) == 0) http.InternetOptions.Include(ioNoAutoRedirect);
    bool done = false, tooLarge = false, outputError = false, connLost = false, unreachable = false;
    int httpError = 0;
    http.OnOutputWritten = FollowOutput(writtenTooLarge, maxBytes, sha);
    http.OnHeaderInfo = [&](TCustomWinHTTP*, int, const std::string&, const std::string&, const std::string&,
                            const std::string&, uint64_t contentLength, const std::string&, TDateTime, TDateTime,
                            TDateTime, const std::string&, bool& continueDownload) {
        if (contentLength > maxBytes) {
            tooLarge = true;
            continueDownload = false;
        }
    };
    // A hand-off per block: it also paces the worker with the hashing on this thread, which
    // measured faster on a busy machine than letting the worker run free.
    http.OnProgress = [&](TCustomWinHTTP*, const std::string&, uint64_t total, uint64_t read, uint32_t, int32_t,
                          uint8_t, float, TMemoryStream*) { Progress(EngineFetchingStep, what, read, total); };
    http.OnDone = [&](TCustomWinHTTP* h, const std::string&, uint64_t size, TMemoryStream*) {
        done = h->StatusCode() == 200 && size <= maxBytes;
    };
    http.OnHTTPError = [&](TCustomWinHTTP*, int code, TMemoryStream*) { httpError = code; };
    http.OnConnLost = [&](TCustomWinHTTP*, const std::string&, uint64_t, uint64_t, TMemoryStream*) { connLost = true; };
    http.OnHostUnreachable = [&](TCustomWinHTTP*) { unreachable = true; };
    http.OnOutputFileError = [&](TCustomWinHTTP*) { outputError = true; };
    if (!http.StartTransfer()) {
        s.Error = "The transfer of " + what + " could not be started.";
        return false;
    }
    bool abortSent = false;
    while (http.IsBusy()) {
        dispatcher.WaitAndRunPending(std::chrono::milliseconds(50));
        if (sha) sha->Advance(); // while the worker receives the next bytes
        const bool late = std::chrono::steady_clock::now() > s.Deadline;
        if ((late || CancelRequested) && !abortSent) {
            http.AbortTransfer(true, false);
            abortSent = true;
            if (late && s.Error.empty()) s.Error = "The update took too long.";
        }
    }
    dispatcher.RunPending(); // the output file's error follows the transfer's end
    if (CancelRequested) {
        s.Error = "The update was cancelled.";
        return false;
    }
    if (!s.Error.empty()) return false;
    if (tooLarge || writtenTooLarge) {
        s.Error = what + " is larger than " + std::to_string(maxBytes >> 20 ? maxBytes >> 20 : maxBytes) +
                  (maxBytes >> 20 ? " MB." : " bytes.");
        return false;
    }
    if (done) return true;
    s.Error = TransferFailureText(what, FFolder, outputError, httpError, unreachable, connLost);
    return false;
}

TEngineResult TEngineManager::Update() {
    TEngineResult result;
    std::error_code ec;
    fs::create_directories(FFolder, ec);
    if (ec || !DirectoryExists(FFolder)) {
        result.Message = "The download engine's folder " + FFolder + " cannot be made: " + ec.message() + ".";
        return result;
    }
    TLockFile lock;
    if (!lock.Take(FFolder + "/.lock", result.Message)) return result;
    // Left over by an update that was killed: only an update holding the lock may remove them.
    for (const auto& entry : fs::directory_iterator(FFolder, ec))
        if (entry.path().filename().string().rfind(".update-", 0) == 0) fs::remove_all(entry.path(), ec);

    TStage s;
    std::string pattern = FFolder + "/.update-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        result.Message = "The download engine's folder cannot be written (" + std::string(std::strerror(errno)) + ").";
        return result;
    }
    s.Dir = pattern;
    s.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Limits.TotalTimeMs);
    s.Current = Status().Current;
    TEngineInstall install;
    install.Channel = EngineChannelName(Channel);
    bool ok = VerifyLists(s, install) && FetchFiles(s, install);
    // The signature's answer goes before any other reason, and nothing runs before it is good.
    if (s.Signature.valid() && !s.Signature.get().Succeeded()) {
        s.Error = std::string(SumsName) + " is not signed by the download engine's signing key.";
        ok = false;
    }
    if (!ok || !Install(s, install)) {
        result.Message = s.Error;
        return result;
    }
    // The time of the last verified look at the release (written whole, then renamed).
    const std::string last = FFolder + "/" + LastCheckName;
    std::string ignored;
    ::unlink((last + ".new").c_str());
    if (WriteNewFile(last + ".new", std::to_string(Now()) + "\n", 0600, ignored, false))
        ::rename((last + ".new").c_str(), last.c_str());
    result.Ok = true;
    result.Changed = install.Folder != s.Current.Folder;
    result.Installed = install;
    SetMessage(result, result.Changed ? EngineInstalledText : EngineUpToDateText,
               {ExtractorName, install.ExtractorVersion, install.RuntimeVersion});
    return result;
}

// Everything before anything runs: the signature of the checksum list, the files' sums.
bool TEngineManager::VerifyLists(TStage& s, TEngineInstall& install) {
    const std::string base = Channel == TEngineChannel::Nightly ? Sources.NightlyURL : Sources.ReleaseURL;
    const std::string asset = EngineAssetName(), runtimeAsset = RuntimeAssetName();
    const std::string keyPath =
        Sources.Keyring.empty() ? AddTrailingBackslash(ExecutableFolder()) + EngineSigningKeyFileName : Sources.Keyring;
    std::string key;
    if (!ReadSmallFile(keyPath, MaxKeyFileBytes, key)) {
        s.Error = "The download engine's signing key " + EscapeProgramText(keyPath, 200) + " cannot be read.";
        return false;
    }
    if (IsArmoredKey(key)) {
        std::string binary;
        if (!DearmorPublicKey(key, binary, s.Error)) return false;
        key = std::move(binary);
    }
    const std::string keyring = s.Dir + "/keyring.gpg", sums = s.Dir + "/" + SumsName, sig = s.Dir + "/" + SumsSigName;
    if (!WriteNewFile(keyring, key, 0600, s.Error, false)) return false;
    if (!Fetch(s, JoinReleaseURL(base, SumsName), sums, Limits.MaxListBytes, SumsName) ||
        !Fetch(s, JoinReleaseURL(base, SumsSigName), sig, Limits.MaxListBytes, SumsSigName))
        return false;

    Progress(EngineVerifyingStep);
    std::string gpgv = FindProgramOnPath("gpgv");
    if (gpgv.empty() && ::access("/usr/bin/gpgv", X_OK) == 0) gpgv = "/usr/bin/gpgv";
    if (gpgv.empty()) {
        s.Error = "gpgv is not installed, so the download engine cannot be verified.";
        return false;
    }
    TProcessLimits limits;
    limits.TimeLimitMs = 30000;
    limits.MaxStdoutBytes = 64 * 1024;
    // Checked while the files arrive: until its answer (in Update) the list only says what to fetch.
    s.Signature = std::async(std::launch::async, [gpgv, keyring, sig, sums, limits] {
        return RunProgram({gpgv, "--keyring", keyring, "--", sig, sums}, limits);
    });
    std::string text;
    std::vector<TChecksumEntry> entries;
    if (!ReadSmallFile(sums, MaxChecksumListBytes, text) ||
        !ParseChecksumList(text.data(), text.size(), entries, s.Error)) {
        if (s.Error.empty()) s.Error = std::string(SumsName) + " cannot be read.";
        return false;
    }
    install.ExtractorSha256 = ChecksumFor(entries, asset);
    if (install.ExtractorSha256.empty()) {
        s.Error = std::string(SumsName) + " lists no single checksum of " + asset + ".";
        return false;
    }

    const std::string runtimeSums = s.Dir + "/runtime.sha256sum";
    if (!Fetch(s, JoinReleaseURL(Sources.RuntimeURL, runtimeAsset + ".sha256sum"), runtimeSums, Limits.MaxListBytes,
               runtimeAsset + ".sha256sum"))
        return false;
    if (!ReadSmallFile(runtimeSums, MaxChecksumListBytes, text) ||
        !ParseChecksumList(text.data(), text.size(), entries, s.Error)) {
        if (s.Error.empty()) s.Error = runtimeAsset + ".sha256sum cannot be read.";
        return false;
    }
    install.RuntimeSha256 = ChecksumFor(entries, runtimeAsset);
    if (install.RuntimeSha256.empty() && entries.size() == 1) install.RuntimeSha256 = entries[0].Sha256;
    if (install.RuntimeSha256.empty()) {
        s.Error = runtimeAsset + ".sha256sum lists no checksum of " + runtimeAsset + ".";
        return false;
    }
    return true;
}

// The files: taken over from the engine in use when their sums are the listed ones, else fetched.
bool TEngineManager::FetchFiles(TStage& s, TEngineInstall& install) {
    const std::string base = Channel == TEngineChannel::Nightly ? Sources.NightlyURL : Sources.ReleaseURL;
    const std::string asset = EngineAssetName(), runtimeAsset = RuntimeAssetName();
    const std::string extractor = s.Dir + "/" + ExtractorFile, runtime = s.Dir + "/" + RuntimeFile;
    const bool sameExtractor = s.Current.Present && s.Current.ExtractorSha256 == install.ExtractorSha256;
    const bool sameRuntime = s.Current.Present && s.Current.RuntimeSha256 == install.RuntimeSha256;
    if (sameExtractor && sameRuntime) {
        install = s.Current;
        return true;
    }
    // A copy is hashed when finished; a download while it arrives.
    TGrowingFileSha256 extractorSha(extractor);
    if (sameExtractor ? !CopyFileExclusive(s.Current.ExtractorPath, extractor, Limits.MaxAssetBytes, s.Error)
                      : !Fetch(s, JoinReleaseURL(base, asset), extractor, Limits.MaxAssetBytes, asset, &extractorSha))
        return false;
    Progress(EngineCheckingStep, asset);
    if (extractorSha.Finish() != install.ExtractorSha256) {
        s.Error = Sha256Error(asset);
        return false;
    }
    if (sameRuntime) {
        if (!CopyFileExclusive(s.Current.RuntimePath, runtime, Limits.MaxAssetBytes, s.Error)) return false;
    } else {
        const std::string zip = s.Dir + "/runtime.zip";
        TGrowingFileSha256 zipSha(zip, false);
        if (!Fetch(s, JoinReleaseURL(Sources.RuntimeURL, runtimeAsset), zip, Limits.MaxAssetBytes, runtimeAsset,
                   &zipSha))
            return false;
        Progress(EngineCheckingStep, runtimeAsset);
        if (zipSha.Finish() != install.RuntimeSha256) {
            s.Error = Sha256Error(runtimeAsset);
            return false;
        }
        if (!ExtractZipMember(zip, RuntimeFile, runtime, Limits.MaxAssetBytes, s.Error)) return false;
        ::unlink(zip.c_str());
    }
    return true;
}

// Verified files may run: their own answers decide, then the version folder takes its place.
bool TEngineManager::Install(TStage& s, TEngineInstall& install) {
    if (install.Folder == s.Current.Folder && !install.Folder.empty()) return true;
    const std::string extractor = s.Dir + "/" + ExtractorFile, runtime = s.Dir + "/" + RuntimeFile;
    if (::chmod(extractor.c_str(), 0700) != 0 || ::chmod(runtime.c_str(), 0700) != 0) {
        s.Error = std::string("The engine's files cannot be made executable: ") + std::strerror(errno) + ".";
        return false;
    }
    const auto step = [this](const char* stepText, const std::string& name) { Progress(stepText, name); };
    if (!CheckVersions(extractor, runtime, Limits.VersionTimeLimitMs, step, install, s.Error)) return false;
    install.InstalledAt = Now();
    if (!WriteInstall(s.Dir, install, s.Error)) return false;
    // The folder's files and names reach the disk before its name does, so that after a crash
    // `current` names either the old version or a whole new one. All at once: one journal commit
    // can carry them.
    if (!SyncToDisk({extractor, runtime, s.Dir + "/" + RecordName, s.Dir})) {
        s.Error = std::string("The new engine cannot be written to disk: ") + std::strerror(errno) + ".";
        return false;
    }

    Progress(EngineInstallingStep);
    const std::string& version = install.ExtractorVersion;
    std::string name = version;
    for (int n = 2; fs::exists(FFolder + "/" + name) && n < 100; ++n)
        name = version + "-" + std::to_string(n);
    if (fs::exists(FFolder + "/" + name)) {
        s.Error = "The engine folder holds too many copies of " + version + ".";
        return false;
    }
    const std::string target = FFolder + "/" + name;
    if (::rename(s.Dir.c_str(), target.c_str()) != 0) {
        s.Error = std::string("The new engine cannot be put in place: ") + std::strerror(errno) + ".";
        return false;
    }
    s.Dir = target; // removed again when switching fails
    if ((!s.Current.Folder.empty() && !SwitchLink(FFolder, "previous", s.Current.Folder, s.Error)) ||
        !SwitchLink(FFolder, "current", name, s.Error)) {
        if (!s.Current.Folder.empty()) {
            std::string ignored;
            SwitchLink(FFolder, "current", s.Current.Folder, ignored);
        }
        return false;
    }
    s.Dir.clear(); // in use now
    install.Folder = name;
    install.ExtractorPath = target + "/" + ExtractorFile;
    install.RuntimePath = target + "/" + RuntimeFile;
    install.Present = true;
    // Older versions go: only the one in use and the one kept for roll-back stay.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FFolder, ec)) {
        const std::string n = entry.path().filename().string();
        if (n != name && n != s.Current.Folder && !n.empty() && n[0] != '.' && entry.is_directory(ec) &&
            !entry.is_symlink(ec))
            fs::remove_all(entry.path(), ec);
    }
    return true;
}

TEngineResult TEngineManager::Rollback() {
    TEngineResult result;
    TLockFile lock;
    if (!DirectoryExists(FFolder)) {
        SetMessage(result, EngineNoneText);
        return result;
    }
    if (!lock.Take(FFolder + "/.lock", result.Message)) return result;
    const TEngineStatus st = Status();
    if (!st.Previous.Present) {
        SetMessage(result, EngineNoPreviousText);
        return result;
    }
    // The two swap places, so that a roll-back can itself be undone.
    if ((st.Current.Present && !SwitchLink(FFolder, "previous", st.Current.Folder, result.Message)) ||
        !SwitchLink(FFolder, "current", st.Previous.Folder, result.Message))
        return result;
    if (!st.Current.Present) ::unlink((FFolder + "/previous").c_str());
    result.Ok = result.Changed = true;
    result.Installed = st.Previous;
    SetMessage(result, EngineRolledBackText, {ExtractorName, st.Previous.ExtractorVersion, st.Previous.RuntimeVersion});
    return result;
}

} // namespace mw
