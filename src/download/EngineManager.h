// The program's own download engine (yt-dlp) and its JavaScript runtime (deno): kept under the
// user's data folder, one folder per installed version, a `current` link to the one in use and a
// `previous` link to the one kept for roll-back. An update fetches the release with the transfer
// component, verifies it (the signed checksum list against the pinned key, the files' SHA-256,
// then the programs' own version answers) and only then switches `current` by renaming a link.
// Any failure leaves the installed engine exactly as it was and says why in one line.
//
// Threading: no Qt. Status() reads files only; Update() and Rollback() block the calling thread
// (the desktop runs them on a worker of its own). Update() runs its transfers on the component's
// worker thread and pumps a dispatcher of its own on the calling thread, so it needs no main
// thread. One update at a time across processes: a lock file in the engine folder.
#pragma once

#include "app/ProductConfig.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace mw {

class TGrowingFileSha256;

enum class TEngineChannel { Stable, Nightly };
const char* EngineChannelName(TEngineChannel channel);
bool ParseEngineChannel(const std::string& text, TEngineChannel& channel);

// The pinned signing key, installed beside the program.
inline constexpr const char* EngineSigningKeyFileName = "yt-dlp-release-signing.asc";
// An engine older than this is no longer current.
inline constexpr int EngineMaxAgeDays = 90;

// Asset names of this machine's architecture.
std::string EngineAssetName();  // yt-dlp_linux, yt-dlp_linux_aarch64
std::string RuntimeAssetName(); // deno-<arch>-unknown-linux-gnu.zip

// $XDG_DATA_HOME (else ~/.local/share) / <edition title> / engine; the title made a file name.
std::string DefaultEngineFolder(const std::string& editionTitle);

struct TEngineSources {
    std::string ReleaseURL = DefaultEngineReleaseURL;
    std::string NightlyURL = DefaultEngineNightlyURL;
    std::string RuntimeURL = DefaultRuntimeReleaseURL;
    std::string Keyring; // an OpenPGP public key file, armored or binary; "" = the one beside the program
};

struct TEngineLimits {
    uint64_t MaxAssetBytes = 250ull << 20;
    uint64_t MaxListBytes = 64 << 10;
    uint32_t ConnectTimeoutMs = 30000;
    uint32_t StallTimeoutMs = 60000; // no byte for this long ends a transfer
    int TotalTimeMs = 30 * 60 * 1000; // the whole update
    int VersionTimeLimitMs = 60000;   // a program's answer to --version (a packed program unpacks first)
};

// One installed version, as its record says.
struct TEngineInstall {
    bool Present = false;
    std::string Folder; // the version folder's name
    std::string ExtractorPath, ExtractorVersion, ExtractorSha256;
    std::string RuntimePath, RuntimeVersion, RuntimeSha256;
    std::string Channel;
    std::time_t InstalledAt = 0;
};

struct TEngineStatus {
    TEngineInstall Current, Previous;
    std::time_t LastCheck = 0; // the last update that read a verified release list; 0: never
};

// Days since the release a date version names; -1 when the version is not a date.
int EngineAgeDays(const std::string& version, std::time_t now);
// "released 12 days ago" ("released today", "released 1 day ago"); "" for a version without a date.
std::string EngineAgeText(const std::string& version, std::time_t now);
// A verified engine younger than EngineMaxAgeDays.
bool EngineIsCurrent(const TEngineInstall& install, std::time_t now);

// The steps' sentences, marked for the translation tools (the desktop shows them translated);
// "%1" is the file or program the step is about.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
inline constexpr const char* EngineFetchingStep = QT_TRANSLATE_NOOP("TEngineManager", "Fetching %1");
inline constexpr const char* EngineVerifyingStep = QT_TRANSLATE_NOOP("TEngineManager", "Verifying the signature");
inline constexpr const char* EngineCheckingStep = QT_TRANSLATE_NOOP("TEngineManager", "Checking %1");
inline constexpr const char* EngineInstallingStep = QT_TRANSLATE_NOOP("TEngineManager", "Installing");

struct TEngineProgress {
    std::string Step; // "Fetching yt-dlp_linux", "Verifying the signature", ...
    uint64_t Done = 0, Total = 0;
    const char* StepText = ""; // the step's sentence before its name went in ("Fetching %1")
    std::string StepName;      // what "%1" stands for
};

// What an operation did, marked for the translation tools: "%1" the extractor, "%2" its version,
// "%3" the runtime's version.
inline constexpr const char* EngineInstalledText = QT_TRANSLATE_NOOP("TEngineManager", "Installed %1 %2 and deno %3.");
inline constexpr const char* EngineUpToDateText = QT_TRANSLATE_NOOP("TEngineManager", "Up to date: %1 %2 and deno %3.");
inline constexpr const char* EngineRolledBackText = QT_TRANSLATE_NOOP("TEngineManager", "Rolled back to %1 %2 and deno %3.");
inline constexpr const char* EngineNoneText =
    QT_TRANSLATE_NOOP("TEngineManager", "No download engine of the program's own is installed.");
inline constexpr const char* EngineNoPreviousText =
    QT_TRANSLATE_NOOP("TEngineManager", "No earlier download engine is kept to roll back to.");

struct TEngineResult {
    bool Ok = false;
    bool Changed = false; // a new version was installed (or rolled back to)
    std::string Message;  // one line: what was done, or why nothing was
    TEngineInstall Installed;
    // The message's sentence before its values went in (one of the marked texts above), and the
    // values; "" when the message is one of the failures' own lines.
    const char* MessageText = "";
    std::vector<std::string> MessageArgs;
};

// The engine a download runs: the program's own copy when one is installed (with the arguments
// that name its runtime, for versions that take them), else the configured path,
// ~/.local/bin/yt-dlp, then yt-dlp on PATH. Path "" when there is none.
struct TEngineChoice {
    std::string Path;
    std::vector<std::string> Arguments;
    bool Own = false;
};
TEngineChoice ChooseEngine(const std::string& engineFolder, const std::string& configuredPath);

class TEngineManager {
  public:
    explicit TEngineManager(std::string folder);

    TEngineSources Sources;
    TEngineChannel Channel = TEngineChannel::Stable;
    TEngineLimits Limits;
    // Called on the calling thread during Update.
    std::function<void(const TEngineProgress&)> OnProgress;
    // Set from any thread: the update stops at its next step, leaving everything as it was.
    std::atomic<bool> CancelRequested{false};
    std::function<std::time_t()> Now = [] { return std::time(nullptr); };

    const std::string& Folder() const { return FFolder; }
    TEngineStatus Status() const;
    TEngineResult Update();
    TEngineResult Rollback();

  private:
    struct TStage;
    bool Fetch(TStage& s, const std::string& url, const std::string& path, uint64_t maxBytes, const std::string& what,
               TGrowingFileSha256* sha = nullptr);
    bool VerifyLists(TStage& s, TEngineInstall& install);
    bool FetchFiles(TStage& s, TEngineInstall& install);
    bool Install(TStage& s, TEngineInstall& install);
    // stepText: one of the marked step sentences; name goes in for its "%1".
    void Progress(const char* stepText, const std::string& name = "", uint64_t done = 0, uint64_t total = 0);
    std::string FFolder;
};

} // namespace mw
