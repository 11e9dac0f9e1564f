// mediawizard-cli download: the download runner over the terminal, one progress line per link.
#include "cli/Cli.h"
#include "cli/DownloadChoice.h"
#include "cli/JsonOutput.h"
#include "cli/JsonViews.h"
#include "cli/ResumeJournal.h"
#include "cli/StopSignals.h"

#include "app/Dispatcher.h"
#include "app/ProductConfig.h"
#include "app/RunJournal.h"
#include "app/UserSettings.h"
#include "app/UtilFuncs.h"
#include "download/DownloadRunner.h"
#include "download/EngineManager.h"
#include "download/ExtractorResolver.h"
#include "download/ExtractorProgram.h"
#include "download/ExtractorPlaylist.h"
#include "download/LinkList.h"
#include "download/SiteLinks.h"
#include "download/VideoInfo.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace mw::cli {

namespace {

// Titles and addresses come from the site: control characters are shown escaped, so that no
// escape sequence reaches the terminal.
std::string Printable(const std::string& text) {
    // C0 and C1 controls as \xNN, direction controls as \uNNNN: a name prints as it is stored.
    return EscapeProgramText(text, 1u << 20);
}

// Refused links are reported and skipped (OK), never asked about; with --json as log objects.
struct TStderrPrompt : ILinkListPrompt {
    int Refused = 0;
    bool Json = false;
    bool ShowLinkMessage(const std::string& text) override {
        std::string line = text;
        const size_t gap = line.find("\n\r\n\r");
        if (gap != std::string::npos) line = line.substr(0, gap) + ": " + line.substr(gap + 4);
        if (Json)
            PrintJsonLog(line);
        else
            std::fprintf(stderr, "mediawizard-cli: %s\n", Printable(line).c_str());
        // A link given twice is downloaded once; only links that are not video links count as failed.
        if (text.find(AlreadyInListText) == std::string::npos) ++Refused;
        return true;
    }
};

class TTerminalView : public IDownloadView {
  public:
    explicit TTerminalView(bool tty) : FTty(tty) {}
    TDownloadRunner* Runner = nullptr;
    bool Ended = false;

    void RowChanged(int row) override {
        if (!Runner || row < 0 || row >= static_cast<int>(Runner->Rows.size())) return;
        const TDownloadRow& r = Runner->Rows[static_cast<size_t>(row)];
        const bool first = FShown.find(row) == FShown.end();
        TShownRow& shown = FShown[row];
        if (first) {
            EndProgressLine();
            FRow = row;
            std::printf("[%d/%d] %s\n", row + 1, Runner->DownloadRun.Total, Printable(r.Name).c_str());
        }
        if (r.Name != shown.Name && !shown.Name.empty())
            Say(row, "Title: " + (r.Name.empty() ? std::string("(none)") : Printable(r.Name)));
        shown.Name = r.Name;
        // A recording's time changes every second: its line says once how to stop it.
        const std::string status =
            r.State == TLinkState::Recording ? "Recording... (Ctrl+C stops it and keeps the file)" : RowStatusText(r);
        if (status != shown.Status) {
            shown.Status = status;
            if (r.State == TLinkState::Finished)
                Say(row, "Finish. " + RowSizeText(r) + " -> " + Printable(r.File));
            else if (r.State != TLinkState::Downloading)
                Say(row, Printable(status));
        }
        if (r.State == TLinkState::Recording && FTty) {
            std::printf("\r\033[K%sRecording %s  %s", Tag(row).c_str(), FormatSeconds(r.Elapsed).c_str(),
                        RowSizeText(r).c_str());
            std::fflush(stdout);
            FProgressShown = true;
        }
        if (r.State == TLinkState::Downloading && FTty) {
            constexpr int BarWidth = 24;
            const int filled = std::clamp(r.Percent, 0, 100) * BarWidth / 100;
            const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                                    std::string(static_cast<size_t>(BarWidth - filled), '-');
            const std::string left = r.SecondsLeft > 0 ? FormatSeconds(r.SecondsLeft) : "--:--:--";
            std::printf("\r\033[K%s[%s] %3d%%  %s  %s  left %s", Tag(row).c_str(), bar.c_str(), r.Percent,
                        RowSizeText(r).c_str(), RowSpeedText(r).c_str(), left.c_str());
            std::fflush(stdout);
            FProgressShown = true;
        }
    }
    // The panel is the link's whose event runs: with several at once its line names that link.
    void PanelChanged() override {
        const int row = Runner ? Runner->DownloadRun.CurrentIndex : -1;
        if (!Runner || Runner->Panel.Quality.empty() || FShown.find(row) == FShown.end() ||
            Runner->Panel.Quality == FShown[row].Quality)
            return;
        FShown[row].Quality = Runner->Panel.Quality;
        Say(row, "Quality: " + Runner->Panel.Quality);
    }
    void ScriptError(const std::string& message) override {
        EndProgressLine();
        std::fprintf(stderr, "mediawizard-cli: %s\n", Printable(message).c_str());
    }
    void LogLine(const std::string& text) override {
        EndProgressLine();
        std::fprintf(stderr, "mediawizard-cli: %s\n", Printable(text).c_str());
    }
    void DownloadRunEnded() override {
        EndProgressLine();
        Ended = true;
    }

  private:
    // Lines under the last link begun are indented; those of another link (several at once) name it.
    std::string Tag(int row) const {
        if (row == FRow) return "      ";
        return "[" + std::to_string(row + 1) + "/" + std::to_string(Runner->DownloadRun.Total) + "] ";
    }
    void Say(int row, const std::string& text) {
        EndProgressLine();
        std::printf("%s%s\n", Tag(row).c_str(), text.c_str());
        std::fflush(stdout);
    }
    void EndProgressLine() {
        if (FProgressShown) std::printf("\n");
        FProgressShown = false;
    }
    bool FTty;
    bool FProgressShown = false;
    int FRow = -1; // the last link begun
    struct TShownRow {
        std::string Status, Name, Quality;
    };
    std::map<int, TShownRow> FShown;
};

// The values of --engine, in the numbering of the DownloadEngine setting.
constexpr struct {
    const char* Name;
    TDownloadEngine Engine;
} EngineNames[] = {{"auto", deAutomatic}, {"builtin", deBuiltin}, {"extractor", deExtractor}};

struct TDownloadArgs {
    TDownloadChoice Choice; // unset parts come from the desktop's settings
    std::string Folder = ".";
    std::string ExtractorPath;
    std::string Site = DefaultVideoSiteDomain; // the video site the links are read for
    std::string ReleaseURL, RuntimeURL, Keyring; // where an update of the program's own engine comes from
    uint8_t Engine = deAutomatic;
    bool HighQuality = true;
    bool AsJson = false;
    bool Resume = false;
    bool Playlist = false; // a playlist or channel link becomes its videos
    int Parallel = 0; // links at once on the extractor road (0: the desktop's setting)
    bool FolderGiven = false, SiteGiven = false, EngineGiven = false, QualityGiven = false;
    std::vector<std::string> Urls;
};

constexpr const char* DownloadJournalKind = "download";

// The command's arguments (--site is applied as it is read); a usage error's text in error.
bool ParseDownloadArgs(const TCliArgs& args, TDownloadArgs& parsed, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const int taken = TakeDownloadChoiceOption(args, i, parsed.Choice, error)) {
            if (taken < 0) return false;
            parsed.QualityGiven = true;
            continue;
        }
        if (a == "--parallel") {
            int32_t n = 0;
            if (i + 1 >= args.size() || !TryStrToInt(args[i + 1], n) || n < 1 || n > MaxDownloadsAtOnce) {
                error = "--parallel takes a count from 1 to " + std::to_string(MaxDownloadsAtOnce);
                return false;
            }
            parsed.Parallel = n;
            ++i;
        } else if (a == "--folder" || a == "--site" || a == "--engine" || a == "--extractor" || a == "--release-url" ||
            a == "--runtime-url" || a == "--keyring") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            const std::string value = args[++i];
            if (a == "--folder") {
                parsed.Folder = value;
                parsed.FolderGiven = true;
            } else if (a == "--site") {
                parsed.Site = LowerCase(value);
                parsed.SiteGiven = true;
            } else if (a == "--extractor") {
                parsed.ExtractorPath = value;
            } else if (a == "--release-url") {
                parsed.ReleaseURL = value;
            } else if (a == "--runtime-url") {
                parsed.RuntimeURL = value;
            } else if (a == "--keyring") {
                parsed.Keyring = std::filesystem::absolute(value).string();
            } else {
                const auto* known = std::find_if(std::begin(EngineNames), std::end(EngineNames),
                                                 [&](const auto& e) { return value == e.Name; });
                if (known == std::end(EngineNames)) {
                    error = "--engine takes auto, builtin or extractor, not '" + value + "'";
                    return false;
                }
                parsed.Engine = known->Engine;
                parsed.EngineGiven = true;
            }
        } else if (a == "--no-hq") {
            parsed.HighQuality = false;
            parsed.QualityGiven = true;
        } else if (a == "--resume") {
            parsed.Resume = true;
        } else if (a == "--playlist") {
            parsed.Playlist = true;
        } else if (a == "--json") {
            parsed.AsJson = true;
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option '" + a + "'";
            return false;
        } else {
            parsed.Urls.push_back(a);
        }
    }
    if (parsed.Resume) {
        if (parsed.Urls.empty() && !parsed.FolderGiven && !parsed.SiteGiven && !parsed.EngineGiven &&
            !parsed.QualityGiven)
            return true;
        error = "--resume takes the links, folder, site, engine and quality of the interrupted run";
        return false;
    }
    if (parsed.Urls.empty()) error = "download needs at least one URL";
    return !parsed.Urls.empty();
}

TProductConfig EditionConfig() {
    try {
        return ReadProductConfig();
    } catch (const EConfigError&) {
        return {}; // without the edition: the official release folders and a plain folder name
    }
}

// A path given on the command line is this run's choice; else the program's own copy comes first.
TEngineChoice DownloadEngine(const std::string& extractorPath, const TProductConfig& config) {
    if (!extractorPath.empty()) return {FindExtractorPath(extractorPath), {}, false};
    return ChooseEngine(DefaultEngineFolder(config.Name), "");
}

// With the program's own engine in use an update is already consented to: a link that fails as if
// the engine were too old updates it and is tried once more with the new one.
TEngineRetry UpdateOwnEngine(const TDownloadArgs& parsed, const TProductConfig& config) {
    TEngineManager manager(DefaultEngineFolder(config.Name));
    manager.Sources.ReleaseURL = parsed.ReleaseURL.empty() ? config.EngineReleaseURL : parsed.ReleaseURL;
    manager.Sources.NightlyURL = parsed.ReleaseURL.empty() ? config.EngineNightlyURL : parsed.ReleaseURL;
    manager.Sources.RuntimeURL = parsed.RuntimeURL.empty() ? config.RuntimeReleaseURL : parsed.RuntimeURL;
    manager.Sources.Keyring = parsed.Keyring;
    const TEngineStatus st = manager.Status();
    if (st.Current.Present) ParseEngineChannel(st.Current.Channel, manager.Channel);
    // Ctrl+C during the update ends it, leaving the engine as it was.
    manager.OnProgress = [&manager](const TEngineProgress&) {
        if (TStopSignals::Requested()) manager.CancelRequested = true;
    };
    const TEngineResult result = manager.Update();
    if (!result.Ok || !result.Changed)
        return {"", {}, "The download engine was not updated: " + result.Message};
    const TEngineChoice next = ChooseEngine(manager.Folder(), "");
    if (!next.Own) return {"", {}, result.Message};
    return {next.Path, next.Arguments,
            "The download engine was updated to " + result.Installed.ExtractorVersion + " and the link tried again."};
}

void UseEngine(TDownloadRunner& runner, const TEngineChoice& engine, const TDownloadArgs& parsed,
               const TProductConfig& config) {
    runner.UseExtractor(engine.Path);
    if (TExtractorResolver* resolver = runner.Extractor()) resolver->EngineArguments = engine.Arguments;
    if (engine.Own)
        runner.UpdateEngine = [&parsed, &config](std::function<void(const TEngineRetry&)> done) {
            done(UpdateOwnEngine(parsed, config));
        };
}

// A site domain as a journal may give it back: a host name or address with an optional port.
bool IsDomainText(const std::string& s) {
    return !s.empty() && s.size() <= 255 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
    });
}

// Looks for the journal of an interrupted download run. With --resume its run replaces the
// arguments (links, folder, site, road, quality); without, it is only mentioned and kept, and
// this run goes without a journal. Answers a status to exit with, or -1 to go on.
int TakeDownloadJournal(TRunJournalFile& journal, TDownloadArgs& parsed, bool& journalled) {
    if (const int status = OpenRunJournal(journal, "download", "download", parsed.Resume, journalled);
        status >= 0 || !parsed.Resume)
        return status;
    const TRunJournal& r = journal.Record;
    const std::string road = r.ChoiceValue("Road"), site = r.ChoiceValue("Site"), hq = r.ChoiceValue("HQ");
    if ((road != "builtin" && road != "extractor") || !IsDomainText(site) || (hq != "0" && hq != "1")) {
        journal.SetAside();
        std::fprintf(stderr, "mediawizard-cli: the journal of the last download names no known road; set aside\n");
        return 1;
    }
    parsed.Site = site;
    parsed.Engine = road == "extractor" ? deExtractor : deBuiltin;
    parsed.HighQuality = hq == "1";
    RestoreDownloadChoice(r, parsed.Choice);
    parsed.Folder = r.OutputDir;
    parsed.Urls = RemainingSources(r);
    std::printf("Resuming: %d of %zu links are done.\n", r.DoneCount(), r.Entries.size());
    std::fflush(stdout);
    if (parsed.Urls.empty()) {
        journal.Remove();
        return 0;
    }
    return -1;
}

// The run's journal: a new run records its choice and links; a resumed one keeps the interrupted
// run's entries, as long as the list took every link it had left.
void AttachJournal(TRunJournalFile& journal, const TDownloadArgs& parsed, const std::vector<std::string>& links,
                   const std::string& folder, TDownloadRoad road, TDownloadRunner& runner) {
    if (parsed.Resume && links.size() != parsed.Urls.size()) {
        journal.SetAside();
        std::fprintf(stderr, "mediawizard-cli: the interrupted run's links are not all valid now; its journal is set aside\n");
        return;
    }
    if (!parsed.Resume) {
        TRunJournal& r = journal.Record;
        r.OutputDir = folder;
        r.SetChoice("Road", road == TDownloadRoad::Extractor ? "extractor" : "builtin");
        r.SetChoice("Site", parsed.Site);
        r.SetChoice("HQ", parsed.HighQuality ? "1" : "0");
        RecordDownloadChoice(parsed.Choice, r);
        for (const std::string& link : links)
            r.Entries.push_back(WaitingEntry(link));
    }
    runner.Journal = &journal;
}

// Adds the given links to the list, read for the chosen site; on the extractor road a playlist or channel link becomes its
// videos with --playlist and is refused without it (a watch link that names a list is its video).
void AddGivenLinks(const TDownloadArgs& parsed, const TEngineChoice& engine, TLinkList& list, TStderrPrompt& prompt) {
    list.SiteDomain = parsed.Site;
    for (const auto& u : parsed.Urls) {
        const TSiteLink site = ReadSiteLink(WithWebScheme(u), parsed.Site);
        // With --playlist a link of another site that names no video of the site may be a list too.
        const bool mayList = site.Kind != TListKind::None || (parsed.Playlist && site.VideoId.empty());
        if (!list.AnySite || !mayList || !IsWebLink(WithWebScheme(u))) {
            list.AddLink(u, prompt);
            continue;
        }
        if (!parsed.Playlist && site.Kind == TListKind::VideoInList) {
            const std::string note = Printable(u) + ": the video alone; add --playlist to download its list";
            if (parsed.AsJson)
                PrintJsonLog(note);
            else
                std::fprintf(stderr, "mediawizard-cli: %s\n", note.c_str());
            list.AddLink(u, prompt);
            continue;
        }
        if (!parsed.Playlist) {
            prompt.ShowLinkMessage(u + "\n\r\n\rThis link names a playlist or a channel; add --playlist to download its videos.");
            continue;
        }
        TPlaylistListing listing;
        std::string reason;
        if (!ListPlaylist(engine.Path, engine.Arguments, WithWebScheme(u), parsed.Site, listing, reason)) {
            // A link of another site that is no list is one video after all.
            if (site.Kind == TListKind::None) list.AddLink(u, prompt);
            else prompt.ShowLinkMessage(u + "\n\r\n\r" + reason);
            continue;
        }
        const int added = list.AddListed(listing.Links);
        const std::string line = Printable(u) + ": " + std::to_string(added) + " video" + (added == 1 ? "" : "s") +
                                 " of the list added";
        if (parsed.AsJson)
            PrintJsonLog(line);
        else
            std::fprintf(stderr, "mediawizard-cli: %s\n", line.c_str());
        if (listing.Cut) {
            if (parsed.AsJson)
                PrintJsonLog(PlaylistCutText());
            else
                std::fprintf(stderr, "mediawizard-cli: %s\n", PlaylistCutText().c_str());
        }
    }
}

// The summary's counts (links the list refused count as failed) and the saved files; the exit status.
int PrintDownloadSummary(const TDownloadRunner& runner, int refused, bool asJson) {
    const TDownloadRun& run = runner.DownloadRun;
    if (asJson) {
        TJsonDownloadView::PrintSummary(run.Total + refused, run.Succeeded, run.Failed() + refused,
                                        runner.DownloadedFiles);
    } else {
        std::printf("Total: %d, succeeded: %d, failed: %d\n", run.Total + refused, run.Succeeded,
                    run.Failed() + refused);
        for (const auto& f : runner.DownloadedFiles)
            std::printf("Saved: %s\n", Printable(f).c_str());
    }
    return run.Failed() == 0 && refused == 0 ? 0 : 1;
}

int RunDownload(const TCliArgs& args) {
    // Before any work: SIGINT cancels the run, SIGTERM and SIGHUP interrupt it (its journal is kept);
    // either ends the extractor's group and removes its private folder.
    const TStopSignals stop;
    TDownloadArgs parsed;
    // The edition beside the program names the site; --site overrides it.
    parsed.Site = ReadProductSiteDomain();
    std::string usage;
    if (!ParseDownloadArgs(args, parsed, usage)) return UsageError(usage);
    TRunJournalFile journal(RunJournalPath(CliSettingsFolder(), DownloadJournalKind, true), DownloadJournalKind);
    bool journalled = false;
    if (const int status = TakeDownloadJournal(journal, parsed, journalled); status >= 0) return status;
    std::string& extractorPath = parsed.ExtractorPath;
    const std::string& folder = parsed.Folder;
    const bool asJson = parsed.AsJson;
    if (!extractorPath.empty() && extractorPath[0] != '/')
        extractorPath = std::filesystem::absolute(extractorPath).string();
    const TProductConfig config = EditionConfig();
    const TEngineChoice engine = DownloadEngine(extractorPath, config);
    const std::string& extractor = engine.Path;
    const TDownloadRoad road = ChooseDownloadRoad(parsed.Engine, !extractor.empty());
    if (road == TDownloadRoad::ExtractorMissing) {
        std::fprintf(stderr, "mediawizard-cli: the download engine %s was not found%s\n", ExtractorName,
                     extractorPath.empty() ? " (in ~/.local/bin or on PATH)"
                                           : (" at " + Printable(extractorPath)).c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!DirectoryExists(folder)) {
        std::fprintf(stderr, "mediawizard-cli: cannot use the folder '%s'\n", folder.c_str());
        return 1;
    }
    TLinkList list;
    list.AnySite = road == TDownloadRoad::Extractor;
    TStderrPrompt prompt;
    prompt.Json = asJson;
    AddGivenLinks(parsed, engine, list, prompt);
    if (list.Links.empty()) {
        if (asJson) TJsonDownloadView::PrintSummary(prompt.Refused, 0, prompt.Refused, {});
        return 1;
    }

    TQueueDispatcher dispatcher;
    TUserSettings settings;
    ApplyDownloadChoice(parsed.Choice, settings);
    settings.PreferYouTubeQuality = parsed.HighQuality;
    settings.OutputURLDir =
        AddTrailingBackslash(std::filesystem::absolute(folder).lexically_normal().string());
    TTerminalView terminal(isatty(STDOUT_FILENO));
    TJsonDownloadView jsonView;
    IDownloadView& view = asJson ? static_cast<IDownloadView&>(jsonView) : terminal;
    TDownloadRunner runner(&dispatcher, settings, view);
    runner.Parallel = parsed.Parallel ? parsed.Parallel : settings.DownloadAtOnce;
    // The script runs synchronously; there is nothing to wait for after it.
    runner.ScriptWaitMs = 0;
    runner.Builtin().SiteDomain = parsed.Site;
    if (road == TDownloadRoad::Extractor) UseEngine(runner, engine, parsed, config);
    TAudioOnlyHost audioOnly;
    if (settings.AudioOnly && !audioOnly.Attach(runner, dispatcher)) return 1;
    terminal.Runner = jsonView.Runner = &runner;
    if (journalled) AttachJournal(journal, parsed, list.Links, settings.OutputURLDir, road, runner);

    runner.BuildDownloadList(list.Links);
    runner.StartDownloadRun();
    const TPauseSignal pause;
    while (!terminal.Ended && !jsonView.Ended) {
        dispatcher.WaitAndRunPending(std::chrono::milliseconds(50));
        // Stopped, the transfer reads nothing; a connection lost meanwhile reopens with a range.
        if (TPauseSignal::TakeRequest()) TPauseSignal::StopUntilContinued();
        // A cancel between two steps finds no transfer running: repeat it until one reports.
        if (TStopSignals::Requested()) {
            // Ctrl+C is the user's cancel; the end of a session interrupts the run, which can be resumed.
            runner.KeepJournal = TStopSignals::Signal() != SIGINT;
            runner.Cancel();
        }
    }

    return PrintDownloadSummary(runner, prompt.Refused, asJson);
}

} // namespace

MW_CLI_COMMAND(
    "download", "download videos by their page links",
    "Usage: mediawizard-cli download [--folder DIR] [--no-hq] [--site DOMAIN] [--json]\n"
    "                                [--quality Q] [--audio-format F] [--audio-language L]\n"
    "                                [--cookies-from-browser BROWSER]\n"
    "                                [--engine auto|builtin|extractor] [--extractor PATH]\n"
    "                                [--release-url BASE] [--runtime-url BASE] [--keyring FILE]\n"
    "                                [--playlist] [--parallel N] [--record-live] URL...\n"
    "       mediawizard-cli download --resume [--extractor PATH] [--json]\n"
    "\n"
    "Finds each video's title and streams, then downloads the stream of the best quality in\n"
    "the default preference order (falling back to the next on failure), and saves it\n"
    "under the video's title.\n"
    "\n"
    "  --folder DIR     where to save (default: the current folder; created if needed)\n"
    "  --no-hq          download only the default quality (HQ5)\n"
    "  --quality best|2160|1440|1080|720|480|360|audio\n"
    "                   the highest quality wanted (the next lower ones follow when it fails;\n"
    "                   best: whatever is best), or the sound alone (default: the desktop's order)\n"
    "  --audio-format mp3|m4a|opus\n"
    "                   what the sound alone is saved as (default: the desktop's choice, MP3)\n"
    "  --audio-language original|LANG\n"
    "                   the audio track taken: the video's original one, or a language (en, de)\n"
    "  --cookies-from-browser none|firefox|chromium|chrome|brave|edge|opera|vivaldi\n"
    "                   the browser whose cookies the download engine uses (for a bot check)\n"
    "  --site DOMAIN    the video site of the built-in road (default: the edition's, youtube.com),\n"
    "                   e.g. 127.0.0.1:8080\n"
    "  --engine NAME    builtin: the site's page, information and stream map; extractor: the\n"
    "                   yt-dlp program, for links of any site it handles; auto (default): yt-dlp\n"
    "                   when it is found, else builtin\n"
    "  --extractor PATH the yt-dlp program (default: the program's own, see 'engine'; else\n"
    "                   ~/.local/bin/yt-dlp, else yt-dlp on PATH)\n"
    "  --json           progress and the summary as one JSON object per line\n"
    "  --playlist       a playlist or channel link (or a video link that names a list) is\n"
    "                   downloaded as its videos, at most 1000 (the extractor road only);\n"
    "                   without it such a link is refused with a note\n"
    "  --parallel N     links downloaded at once on the extractor road, 1 to 4 (default: the desktop's\n"
    "                   setting, 2 unless changed);\n"
    "                   the built-in road takes one at a time\n"
    "  --record-live    a live stream is recorded until Ctrl+C (or 12 hours), which stops it\n"
    "                   and keeps the file; without it such a link is refused\n"
    "  --release-url BASE, --runtime-url BASE, --keyring FILE\n"
    "                   where an update of the program's own engine comes from (see 'engine'):\n"
    "                   a link that fails as if that engine were too old for the site updates\n"
    "                   it and is tried once more\n"
    "  --resume         continue the last interrupted download run with the links it had left;\n"
    "                   a stream it had begun continues where it stopped when the server allows\n"
    "\n"
    "A run keeps a journal in the settings folder until it ends (Ctrl+C cancels it for good).\n"
    "\n"
    "Exit status: 0 when every link was saved, 1 otherwise, 2 for a usage error.\n",
    RunDownload);

} // namespace mw::cli
