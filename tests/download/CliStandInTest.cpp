// mediawizard-cli download against a stand-in of the download engine that answers with the info
// dicts of today's sites (muxed-only, a plain page, a live stream, 15 dubs, 2160p60 HDR, a short,
// a bot check, a premiere, a private video, a crash) and makes small files with the ffmpeg tool:
// what is chosen, saved (checked with ffprobe) and said.
#include "EngineFixtures.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>

namespace mw {
namespace {

using test::ShellQuote;

using TResult = test::TCommandResult;

// Codec, height and language of each stream, one "type,codec,height,language" line each.
std::string StreamsOf(const std::string& path) {
    int status = 0;
    return test::RunCommand(
        "ffprobe -v error -show_entries stream=codec_type,codec_name,height:stream_tags=language "
        "-of csv=p=0 " +
            ShellQuote(path) + " 2>&1",
        status);
}

class CliStandInTest : public ::testing::Test {
  protected:
    test::TTempDir Dir;
    TResult Run(const std::string& link, const std::string& options) {
        TResult r;
        // The desktop's settings of this account are not the test's: a settings folder of its own.
        r.Output = test::RunCommand("XDG_CONFIG_HOME=" + ShellQuote(Dir.Path() + "config") + " " +
                                        ShellQuote(std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli") +
                                        " download --engine extractor --extractor " +
                                        ShellQuote(MW_STANDIN_EXTRACTOR) + " --folder " +
                                        ShellQuote(Dir.Path() + "out") + " " + options + " " +
                                        ShellQuote(link.rfind("https://", 0) == 0 ? link : "https://video.example/case/" + link) +
                                        " 2>&1",
                                    r.Status);
        return r;
    }
    static std::string SavedPath(const std::string& output) {
        const size_t at = output.find("Saved: ");
        return at == std::string::npos ? "" : output.substr(at + 7, output.find('\n', at) - at - 7);
    }
};

TEST_F(CliStandInTest, TodaysAnswersAreChosenSavedAndSaidRight) {
    const struct {
        const char* Case;
        std::string Options;
        int Status;
        const char* Says;    // in the output ("" for nothing to check)
        const char* Streams; // ffprobe's lines of the saved file ("" when nothing must be saved)
    } cases[] = {
        // Muxed formats have sound (their audio_ext is "none"); the plain transfer wins over HLS.
        {"muxed", "--quality 720", 0, "[HQ22] - (MP4, H.264 720p, AAC)",
         "h264,video,720,und\naac,audio,und\n"},
        // A file of unknown size and codecs is usable.
        {"plain", "", 0, "Saved: ", "h264,video,360,und\naac,audio,und\n"},
        {"live", "--quality 720", 1, "The link is a live stream, which is not recorded", ""},
        // Fifteen dubs of higher rates: the original track wins, or the language asked for.
        {"dubs", "--quality 1080", 0, "(en)", "h264,video,1080,und\naac,audio,eng\n"},
        {"dubs", "--quality 720 --audio-language de", 0, "(de)", "h264,video,720,und\naac,audio,deu\n"},
        {"hdr", "--quality best", 0, "[Best available] - (MP4, VP9 HDR 2160p 60 fps, Opus (en))",
         "vp9,video,2160,und\nopus,audio,eng\n"},
        // An upright short's quality is its width.
        {"short", "--quality 720", 0, "[HQ22]", "h264,video,1280,und\naac,audio,und\n"},
        {"bot", "--quality 720", 1, "use cookies from your browser", ""},
        {"bot", "--quality 720 --cookies-from-browser firefox", 0,
         "Saved: ", "h264,video,720,und\naac,audio,und\n"},
        {"premiere", "", 1, "The broadcast starts in 10 hours.", ""},
        {"private", "", 1, "The video is private.", ""},
        {"crash", "", 1, "may be too old for this site; update it (the engine failed on this site)", ""},
        // The sound alone (original language) turned into the chosen format by our engine.
        {"dubs", "--quality audio --audio-format mp3", 0, "[Audio only] - (MP3, AAC (en))", "mp3,audio\n"},
        {"dubs", "--quality audio --audio-format m4a --audio-language ko", 0, "(ko)", "aac,audio,kor\n"},
        {"hdr", "--quality audio --audio-format opus", 0, "[Audio only] - (Opus, Opus (en))",
         "opus,audio,eng\n"},
        {"muxed", "--cookies-from-browser netscape", 2, "--cookies-from-browser takes none, firefox", ""},
        {"muxed", "--audio-language 'en;rm'", 2, "--audio-language takes original or a language tag", ""},
        {"muxed", "--quality 999", 2, "--quality takes best, 2160", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Case) + " " + c.Options);
        const TResult r = Run(c.Case, c.Options);
        EXPECT_EQ(r.Status, c.Status) << r.Output;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << r.Output;
        // No traceback reaches a link's reason (the log has the engine's words); its warnings go to the log.
        const size_t failed = r.Output.find("\" failed: ");
        if (failed != std::string::npos) {
            EXPECT_EQ(r.Output.substr(failed, r.Output.find('\n', failed) - failed).find("KeyError"),
                      std::string::npos);
        }
        if (c.Status != 2) {
            EXPECT_NE(r.Output.find("WARNING: [stand-in]"), std::string::npos) << r.Output;
        }
        const std::string saved = SavedPath(r.Output);
        EXPECT_EQ(saved.empty(), std::string(c.Streams).empty()) << r.Output;
        if (!saved.empty()) {
            EXPECT_EQ(StreamsOf(saved), c.Streams) << saved;
        }
    }
}

// A live stream is recorded only when asked; Ctrl+C (SIGINT) or SIGTERM stops the recording, which
// the engine finishes and the run keeps as a playable file, and nothing else is left behind. With
// --json the recording is one status and progress numbers (seconds recorded, bytes).
TEST_F(CliStandInTest, StoppedRecordingIsKeptPlayable) {
    const struct {
        const char* Signal;
        bool Json;
    } cases[] = {{"INT", false}, {"TERM", false}, {"INT", true}};
    for (const auto& [signal, asJson] : cases) {
        SCOPED_TRACE(std::string(signal) + (asJson ? " json" : ""));
        test::TTempDir dir;
        TResult r;
        // A background command of a shell ignores SIGINT unless it is given back its default.
        r.Output = test::RunCommand(
            "timeout 60 env --default-signal=INT XDG_CONFIG_HOME=" + ShellQuote(dir.Path() + "config") + " " +
                ShellQuote(std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli") + " download --engine extractor --extractor " +
                ShellQuote(MW_STANDIN_EXTRACTOR) + " --folder " + ShellQuote(dir.Path() + "out") +
                (asJson ? " --json" : "") + " --record-live https://video.example/case/live > " + ShellQuote(dir.Path() + "said") +
                // Stopped once the recording holds something (whatever the machine's load), at most 30 s.
                " 2>&1 & pid=$!; for i in $(seq 150); do [ -n \"$(find " + ShellQuote(dir.Path() + "out") +
                " -name '*.part' -size +40k)\" ] && break; sleep 0.2; done; kill -" + signal +
                " $pid; wait $pid; echo status=$?; cat " +
                ShellQuote(dir.Path() + "said"),
            r.Status);
        EXPECT_NE(r.Output.find("status=0"), std::string::npos) << r.Output;
        std::string saved = SavedPath(r.Output);
        if (asJson) {
            int statuses = 0;
            int64_t recorded = 0;
            std::istringstream in(r.Output);
            for (std::string line; std::getline(in, line);) {
                if (line.empty() || line[0] != '{') continue;
                const nlohmann::json e = nlohmann::json::parse(line);
                statuses += e["event"] == "status" && e["state"] == "recording";
                if (e["event"] == "progress" && e.contains("recorded")) recorded = e["recorded"].get<int64_t>();
                if (e["event"] == "summary") saved = e["saved"].at(0).get<std::string>();
            }
            EXPECT_EQ(statuses, 1) << r.Output;
            EXPECT_GE(recorded, 1) << r.Output;
        } else {
            EXPECT_NE(r.Output.find("Recording... (Ctrl+C stops it and keeps the file)"), std::string::npos) << r.Output;
        }
        ASSERT_EQ(saved, dir.Path() + "out/Case live.mp4") << r.Output;
        int status = 0;
        const std::string probed = test::RunCommand(
            "ffprobe -v error -show_entries format=duration:stream=codec_name -of csv=p=0 " + ShellQuote(saved), status);
        EXPECT_EQ(probed.substr(0, probed.rfind('\n', probed.size() - 2) + 1), "h264\naac\n") << probed;
        EXPECT_GT(std::stod(probed.substr(probed.rfind('\n', probed.size() - 2) + 1)), 0.3) << probed;
        EXPECT_EQ(test::RunCommand("ls -A " + ShellQuote(dir.Path() + "out"), status), "Case live.mp4\n");
    }
}

// A watch link that names a list is its one video without --playlist, with a note on how to get
// the list.
TEST_F(CliStandInTest, AWatchLinkOfAListIsItsVideoWithANote) {
    const TResult r = Run("https://video.example/watch?v=muxed&list=PL123", "--site video.example --quality 720");
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_NE(r.Output.find("https://video.example/watch?v=muxed&list=PL123: the video alone; add --playlist to "
                            "download its list"),
              std::string::npos)
        << r.Output;
    EXPECT_EQ(SavedPath(r.Output), Dir.Path() + "out/Case muxed.mp4") << r.Output;
    EXPECT_NE(r.Output.find("Total: 1, succeeded: 1"), std::string::npos) << r.Output;
}

// Two links at once: each "Quality:" line is under its own link's header or names it.
TEST_F(CliStandInTest, WithSeveralAtOnceEachQualityLineNamesItsLink) {
    const TResult r = Run("dubs", "--quality 720 --parallel 2 https://video.example/case/muxed");
    ASSERT_EQ(r.Status, 0) << r.Output;
    std::map<std::string, std::string> linkOfQuality; // the quality line's text -> its link's number
    std::string current;
    std::istringstream in(r.Output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[", 0) == 0 && line.find("] https://") != std::string::npos) current = line.substr(1, 1);
        const size_t quality = line.find("Quality: ");
        if (quality == std::string::npos) continue;
        linkOfQuality[line.substr(quality)] = line.rfind("      ", 0) == 0 ? current : line.substr(1, 1);
    }
    EXPECT_EQ(linkOfQuality["Quality: [HQ22] - (MP4, H.264 720p, AAC)"], "1") << r.Output;
    EXPECT_EQ(linkOfQuality["Quality: [HQ22] - (MP4, H.264 720p, AAC (en))"], "2") << r.Output;
}

// The sound alone keeps the video's title and artist in its tags, and nothing but the file is left.
TEST_F(CliStandInTest, AudioOnlyKeepsTitleAndArtist) {
    const TResult r = Run("muxed", "--quality audio --audio-format mp3");
    ASSERT_EQ(r.Status, 0) << r.Output;
    const std::string saved = SavedPath(r.Output);
    EXPECT_EQ(saved, Dir.Path() + "out/Case muxed.mp3");
    int status = 0;
    EXPECT_EQ(test::RunCommand("ffprobe -v error -show_entries format_tags=title,artist -of csv=p=0 " +
                                   ShellQuote(saved),
                               status),
              "Case muxed,Stand-in Channel\n");
    EXPECT_EQ(test::RunCommand("ls -A " + ShellQuote(Dir.Path() + "out"), status), "Case muxed.mp3\n");
}

} // namespace
} // namespace mw
