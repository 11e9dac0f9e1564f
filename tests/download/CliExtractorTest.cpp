// mediawizard-cli download on the extractor road: the real extractor program against the fake
// site on 127.0.0.1, and the choice of road.
#include "ExtractorSite.h"
#include "EngineFixtures.h"
#include "FakeVideoSite.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mw {
namespace {

using test::ShellQuote;

using TResult = test::TCommandResult;

TResult RunCli(const std::string& args, const std::string& env = "") {
    TResult r;
    r.Output = test::RunCommand(env + " " + ShellQuote(std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli") +
                                    " download " + args + " 2>&1",
                                r.Status);
    return r;
}

class CliExtractorTest : public ::testing::Test {
  protected:
    test::TFakeVideoSite Site;
    test::TTempDir Dir;
    std::string Out() const { return Dir.Path() + "out/"; }
};

TEST_F(CliExtractorTest, DownloadsFromTheLoopbackSite) {
    ASSERT_FALSE(test::RealExtractor().empty()) << "yt-dlp is missing: run scripts/setup.sh";
    const std::string a = test::AddHlsVideo(Site, "a", "First clip");
    const std::string b = test::AddHlsVideo(Site, "b", "Second clip");
    const TResult r = RunCli("--engine extractor --folder " + ShellQuote(Out()) + " " + ShellQuote(a) + " " +
                             ShellQuote(b) + " ftp://elsewhere.example/x");
    EXPECT_EQ(r.Status, 1) << r.Output; // the ftp link is refused
    EXPECT_NE(r.Output.find("This is not a web link (http:// or https://)."), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("Total: 3, succeeded: 2, failed: 1"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("Download engine: yt-dlp "), std::string::npos) << r.Output;
    const size_t saved = r.Output.find("Saved: " + Out());
    ASSERT_NE(saved, std::string::npos) << r.Output;
    const std::string path = r.Output.substr(saved + 7, r.Output.find('\n', saved) - saved - 7);
    const test::TProbeFacts f = test::ProbeFile(path);
    EXPECT_TRUE(f.Video && f.Audio) << path;
    EXPECT_EQ(f.Height, 360); // HQ18 leads the default order
}

// On the loopback HLS site (720p and 360p): the best available is the 720p variant, and the sound
// alone becomes an MP3 as long as the video.
TEST_F(CliExtractorTest, BestQualityAndAudioOnlyOnTheLoopbackSite) {
    ASSERT_FALSE(test::RealExtractor().empty()) << "yt-dlp is missing: run scripts/setup.sh";
    const std::string link = test::AddHlsVideo(Site, "q", "Quality clip");
    const struct {
        const char* Options;
        int Height;
        const char* Format;
    } cases[] = {{"--quality best", 720, "mp4"}, {"--quality audio --audio-format mp3", 0, "mp3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Options);
        const TResult r = RunCli("--engine extractor " + std::string(c.Options) + " --folder " +
                                     ShellQuote(Out()) + " " + ShellQuote(link),
                                 "XDG_CONFIG_HOME=" + ShellQuote(Dir.Path() + "config"));
        ASSERT_EQ(r.Status, 0) << r.Output;
        const size_t saved = r.Output.find("Saved: ");
        ASSERT_NE(saved, std::string::npos) << r.Output;
        const std::string path = r.Output.substr(saved + 7, r.Output.find('\n', saved) - saved - 7);
        const test::TProbeFacts f = test::ProbeFile(path);
        EXPECT_EQ(f.Video, c.Height > 0) << path;
        EXPECT_TRUE(f.Audio) << path;
        EXPECT_EQ(f.Height, c.Height);
        EXPECT_NEAR(f.DurationS, 2.0, 0.25);
        EXPECT_NE(f.Format.find(c.Format), std::string::npos) << f.Format;
    }
}

TEST_F(CliExtractorTest, TheEngineOption) {
    test::TTempDir bin;
    const std::string stub = test::WriteScript(bin, "stub", "exit 1\n");
    const struct {
        std::string Args, Env;
        int Status;
        const char* Says;
    } cases[] = {
        {"--engine sideways http://x/", "", 2, "--engine takes auto, builtin or extractor"},
        {"--engine extractor --extractor " + bin.Path() + "missing http://x/", "", 1, "was not found at"},
        {"--engine extractor http://x/", "HOME=" + bin.Path() + " PATH=/nonexistent", 1,
         "was not found (in ~/.local/bin or on PATH)"},
        // Automatic without an extractor: the built-in road, whose site rule refuses a foreign link.
        {"--site " + Site.Domain() + " http://x.example/", "HOME=" + bin.Path() + " PATH=/nonexistent", 1,
         "This is not a YouTube video link."},
        // A stand-in that fails: the link fails with the program's own exit status.
        {"--engine extractor --extractor " + stub + " http://x.example/", "", 1, "exit status 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args);
        const TResult r = RunCli("--folder " + ShellQuote(Out()) + " " + c.Args, c.Env);
        EXPECT_EQ(r.Status, c.Status) << r.Output;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << r.Output;
    }
}

// SIGTERM (a log-out), SIGHUP (a closed terminal) and SIGINT during a download cancel it: the
// program's group ends and its private folder goes with the partial file, and the summary follows.
TEST_F(CliExtractorTest, StopSignalsEndTheProgramsGroupAndLeaveNothing) {
    test::TTempDir bin;
    const std::string answer = "{\"title\":\"Slow\",\"formats\":[{\"format_id\":\"18\",\"protocol\":\"https\","
                               "\"vcodec\":\"avc1\",\"acodec\":\"mp4a.40.2\",\"height\":360}]}";
    const std::string program = test::WriteScript(
        bin, "slow",
        "case \"$1\" in --version) echo 2026.11.01; exit 0;; esac\n"
        "for a in \"$@\"; do [ \"$a\" = -J ] && { echo '" + answer + "'; exit 0; }; done\n"
        "out=''; prev=''; for a in \"$@\"; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
        "echo $$ > " + bin.Path() + "group\nprintf partial > \"$out.part\"\nsleep 30\n");
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        ::unlink((bin.Path() + "group").c_str());
        std::vector<std::string> args = {std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli", "download", "--engine",
                                         "extractor", "--extractor", program, "--folder", Out(),
                                         "https://video.example/watch?v=1"};
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int group = 0;
        for (int i = 0; i < 200 && group == 0; ++i) {
            std::ifstream in(bin.Path() + "group");
            if (!(in >> group)) group = 0;
            if (group == 0) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the partial file is written
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_NE(group, 0) << "the stand-in never started its download";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_TRUE(test::ProcessGroupGone(group));
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(Out()))
            left.push_back(e.path().filename().string());
        EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
        if (!test::ProcessGroupGone(group, 0)) ::kill(-group, SIGKILL);
    }
}

} // namespace
} // namespace mw
