// mediawizard-cli engine: the program's own download engine and runtime (status, update, roll-back).
#include "cli/Cli.h"
#include "cli/JsonOutput.h"

#include "app/ProductConfig.h"
#include "app/UtilFuncs.h"
#include "download/EngineManager.h"
#include "download/ExtractorProgram.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace mw::cli {

namespace {

std::atomic<bool>* GCancel = nullptr;
extern "C" void OnEngineInterrupt(int) {
    if (GCancel) GCancel->store(true);
}

struct TEngineArgs {
    std::string Action;
    TEngineChannel Channel = TEngineChannel::Stable;
    bool ChannelGiven = false;
    bool AsJson = false;
    std::string ReleaseURL, RuntimeURL, Keyring;
};

bool ParseEngineArgs(const TCliArgs& args, TEngineArgs& parsed, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            parsed.AsJson = true;
        } else if (a == "--channel" || a == "--release-url" || a == "--runtime-url" || a == "--keyring") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (a == "--channel") {
                if (!ParseEngineChannel(value, parsed.Channel)) {
                    error = "--channel takes stable or nightly, not '" + value + "'";
                    return false;
                }
                parsed.ChannelGiven = true;
            } else {
                (a == "--release-url" ? parsed.ReleaseURL : a == "--runtime-url" ? parsed.RuntimeURL : parsed.Keyring) =
                    value;
            }
        } else if (a.rfind("--", 0) == 0 || !parsed.Action.empty()) {
            error = a.rfind("--", 0) == 0 ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'";
            return false;
        } else {
            parsed.Action = a;
        }
    }
    if (parsed.Action != "status" && parsed.Action != "update" && parsed.Action != "rollback") {
        error = parsed.Action.empty() ? "engine needs status, update or rollback"
                                      : "engine takes status, update or rollback, not '" + parsed.Action + "'";
        return false;
    }
    return true;
}

nlohmann::json InstallJson(const TEngineInstall& in, std::time_t now) {
    if (!in.Present) return nullptr;
    nlohmann::json engine = {{"path", in.ExtractorPath}, {"version", in.ExtractorVersion}, {"channel", in.Channel}};
    const int age = EngineAgeDays(in.ExtractorVersion, now);
    engine["age_days"] = age >= 0 ? nlohmann::json(age) : nlohmann::json(nullptr);
    return {{"engine", engine},
            {"runtime", {{"path", in.RuntimePath}, {"version", in.RuntimeVersion}}},
            {"installed_at", in.InstalledAt}};
}

std::string TimeText(std::time_t t) {
    if (t <= 0) return "never";
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &tm);
    return buf;
}

int ShowStatus(const TEngineManager& manager, bool asJson) {
    const std::time_t now = std::time(nullptr);
    const TEngineStatus st = manager.Status();
    const bool current = EngineIsCurrent(st.Current, now);
    // Without an own copy, the one a download would take.
    const TExtractorProgram fallback = st.Current.Present ? TExtractorProgram{} : FindExtractor("");
    if (asJson) {
        nlohmann::json o = InstallJson(st.Current, now);
        if (o.is_null()) {
            o = {{"engine", fallback.Found() ? nlohmann::json{{"path", fallback.Path}, {"version", fallback.Version},
                                                               {"own", false}}
                                             : nlohmann::json(nullptr)},
                 {"runtime", nullptr}};
            if (fallback.Found()) {
                const int age = EngineAgeDays(fallback.Version, now);
                o["engine"]["age_days"] = age >= 0 ? nlohmann::json(age) : nlohmann::json(nullptr);
            }
        } else {
            o["engine"]["own"] = true;
        }
        o["previous"] = InstallJson(st.Previous, now);
        o["last_check"] = st.LastCheck > 0 ? nlohmann::json(st.LastCheck) : nlohmann::json(nullptr);
        o["folder"] = manager.Folder();
        o["current"] = current;
        PrintJsonLine(o);
        return current ? 0 : 1;
    }
    if (st.Current.Present) {
        const std::string age = EngineAgeText(st.Current.ExtractorVersion, now);
        std::printf("Engine:   %s %s (%s), channel %s\n          %s\n", ExtractorName, st.Current.ExtractorVersion.c_str(),
                    age.c_str(), st.Current.Channel.c_str(), st.Current.ExtractorPath.c_str());
        std::printf("Runtime:  deno %s\n          %s\n", st.Current.RuntimeVersion.c_str(), st.Current.RuntimePath.c_str());
    } else if (fallback.Found()) {
        const std::string age = EngineAgeText(fallback.Version, now);
        std::printf("Engine:   %s %s%s (not the program's own)\n          %s\n", ExtractorName,
                    EscapeProgramText(fallback.Version, 64).c_str(), age.empty() ? "" : (" (" + age + ")").c_str(),
                    EscapeProgramText(fallback.Path, 400).c_str());
        std::printf("Runtime:  none\n");
    } else {
        std::printf("Engine:   none\nRuntime:  none\n");
    }
    if (st.Previous.Present)
        std::printf("Previous: %s %s, deno %s\n", ExtractorName, st.Previous.ExtractorVersion.c_str(),
                    st.Previous.RuntimeVersion.c_str());
    std::printf("Last check: %s\n", TimeText(st.LastCheck).c_str());
    if (!current)
        std::printf("The download engine is not current: run 'mediawizard-cli engine update'.\n");
    return current ? 0 : 1;
}

// On a terminal one line that is rewritten; elsewhere one line per step.
void ShowProgress(const TEngineProgress& p, bool tty, std::string& lastStep) {
    if (tty) {
        std::string line = p.Step;
        if (p.Total > 0)
            line += " " + std::to_string(p.Done * 100 / p.Total) + "% of " + std::to_string((p.Total + (1 << 19)) >> 20) +
                    " MB";
        std::fprintf(stderr, "\r\033[K%s", line.c_str());
    } else if (p.Step != lastStep) {
        std::fprintf(stderr, "%s\n", p.Step.c_str());
    }
    lastStep = p.Step;
}

int RunEngine(const TCliArgs& args) {
    TEngineArgs parsed;
    std::string usage;
    if (!ParseEngineArgs(args, parsed, usage)) return UsageError(usage);
    TProductConfig config;
    try {
        config = ReadProductConfig();
    } catch (const EConfigError&) {
        // Without the edition the official release folders and a plain folder name serve.
    }
    TEngineManager manager(DefaultEngineFolder(config.Name));
    manager.Channel = parsed.Channel;
    manager.Sources.ReleaseURL = parsed.ReleaseURL.empty() ? config.EngineReleaseURL : parsed.ReleaseURL;
    manager.Sources.NightlyURL = parsed.ReleaseURL.empty() ? config.EngineNightlyURL : parsed.ReleaseURL;
    manager.Sources.RuntimeURL = parsed.RuntimeURL.empty() ? config.RuntimeReleaseURL : parsed.RuntimeURL;
    if (!parsed.Keyring.empty()) manager.Sources.Keyring = std::filesystem::absolute(parsed.Keyring).string();
    if (!parsed.ChannelGiven && parsed.Action == "update") {
        // An update stays on the channel of the engine in use.
        const TEngineStatus st = manager.Status();
        if (st.Current.Present) ParseEngineChannel(st.Current.Channel, manager.Channel);
    }
    if (parsed.Action == "status") return ShowStatus(manager, parsed.AsJson);

    TEngineResult result;
    if (parsed.Action == "rollback") {
        result = manager.Rollback();
    } else {
        const bool tty = !parsed.AsJson && isatty(STDERR_FILENO);
        std::string lastStep;
        manager.OnProgress = [&](const TEngineProgress& p) { ShowProgress(p, tty, lastStep); };
        GCancel = &manager.CancelRequested;
        auto previous = std::signal(SIGINT, OnEngineInterrupt);
        result = manager.Update();
        std::signal(SIGINT, previous);
        GCancel = nullptr;
        if (tty) std::fprintf(stderr, "\r\033[K");
    }
    const std::time_t now = std::time(nullptr);
    const TEngineStatus st = manager.Status();
    // An update succeeds only when what is in use afterwards is verified and current.
    const bool ok = result.Ok && (parsed.Action == "rollback" || EngineIsCurrent(st.Current, now));
    std::string message = result.Message;
    if (result.Ok && !ok)
        message += " It is older than " + std::to_string(EngineMaxAgeDays) + " days.";
    if (parsed.AsJson) {
        nlohmann::json o = InstallJson(st.Current, now);
        if (o.is_null()) o = nlohmann::json::object();
        o["ok"] = ok;
        o["changed"] = result.Changed;
        o["message"] = message;
        PrintJsonLine(o);
    } else {
        std::fprintf(ok ? stdout : stderr, "%s%s\n", ok ? "" : "mediawizard-cli: ", message.c_str());
    }
    return ok ? 0 : 1;
}

} // namespace

MW_CLI_COMMAND(
    "engine", "show, update or roll back the program's own download engine",
    "Usage: mediawizard-cli engine status|update|rollback [--channel stable|nightly] [--json]\n"
    "                              [--release-url BASE] [--runtime-url BASE] [--keyring FILE]\n"
    "\n"
    "The program keeps its own copy of the download engine (yt-dlp) and its JavaScript runtime\n"
    "(deno) in the user's data folder. An update fetches the latest release, checks the signature\n"
    "of its checksum list against the pinned signing key and the files' SHA-256 before anything\n"
    "runs, and only then switches to it; the previous version is kept for a roll-back.\n"
    "\n"
    "  status             the engine and runtime in use: path, version, age\n"
    "  update             fetch, verify and switch to the latest release\n"
    "  rollback           return to the kept previous version\n"
    "  --channel NAME     stable (default; an update keeps the channel in use) or nightly\n"
    "  --json             the result as one JSON object\n"
    "  --release-url BASE the folder address of the engine's assets and SHA2-256SUMS(.sig)\n"
    "  --runtime-url BASE the folder address of the runtime's zip and its .sha256sum\n"
    "  --keyring FILE     the OpenPGP public key (armored or binary) the list must be signed with\n"
    "\n"
    "Addresses are https; plain http only from a loopback address.\n"
    "\n"
    "Exit status: status: 0 when a verified engine younger than 90 days is in use, 1 otherwise;\n"
    "update: 0 only when a verified, current engine and runtime are in use after it; rollback: 0\n"
    "when it rolled back; 2 for a usage error.\n",
    RunEngine);

} // namespace mw::cli
