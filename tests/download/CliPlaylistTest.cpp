// mediawizard-cli download --playlist: a stand-in of the extractor lists the loopback site's
// playlist from a fixture answer and hands every other run to the real program.
#include "EngineFixtures.h"
#include "ExtractorSite.h"
#include "FakeVideoSite.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace mw {
namespace {

using test::ShellQuote;

using TResult = test::TCommandResult;

class CliPlaylistTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(test::RealExtractor().empty()) << "yt-dlp is missing: run scripts/setup.sh";
        test::AddHlsVideo(Site, "a", "First clip");
        test::AddHlsVideo(Site, "b", "Second clip");
        const std::string answer = Bin.Write("playlist.json", test::StandInAnswer("playlist.json", Site.URL("")));
        StandIn = test::WriteScript(Bin, "lister",
                                    "for a in \"$@\"; do [ \"$a\" = --flat-playlist ] && { cat " + ShellQuote(answer) +
                                        "; exit 0; }; done\nexec " + ShellQuote(test::RealExtractor()) + " \"$@\"\n");
    }
    TResult RunCli(const std::string& args) {
        TResult r;
        r.Output = test::RunCommand(ShellQuote(std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli") +
                                        " download --engine extractor --extractor " + ShellQuote(StandIn) + " --site " +
                                        Site.Domain() + " --folder " + ShellQuote(Out()) + " " + args + " 2>&1",
                                    r.Status);
        return r;
    }
    std::string Out() const { return Dir.Path() + "out/"; }
    std::vector<std::string> Saved(const std::string& output) const {
        std::vector<std::string> saved;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Saved: ", 0) == 0) saved.push_back(line.substr(7));
        return saved;
    }

    test::TFakeVideoSite Site;
    test::TTempDir Dir, Bin;
    std::string StandIn;
};

TEST_F(CliPlaylistTest, WithoutTheOptionAListIsRefusedWithANote) {
    const TResult r = RunCli(ShellQuote(Site.URL("/playlist?list=PLloop01")));
    EXPECT_EQ(r.Status, 1) << r.Output;
    EXPECT_NE(r.Output.find("add --playlist to download its videos"), std::string::npos) << r.Output;
    EXPECT_TRUE(Saved(r.Output).empty()) << r.Output;
}

// The playlist's two videos, two at once: the second link begins before the first is saved, both
// files hold video and sound, and --json gives numbers.
TEST_F(CliPlaylistTest, APlaylistIsDownloadedTwoAtOnceAndJsonReportsNumbers) {
    const TResult r = RunCli("--json --parallel 2 --playlist " + ShellQuote(Site.URL("/playlist?list=PLloop01")));
    EXPECT_EQ(r.Status, 0) << r.Output;
    std::vector<nlohmann::json> events;
    std::istringstream in(r.Output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') events.push_back(nlohmann::json::parse(line));
    int firstFinished = -1, secondBegun = -1, finished = 0;
    bool listed = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& e = events[i];
        if (e["event"] == "log" && e["text"].get<std::string>().ends_with("2 videos of the list added")) listed = true;
        if (e["event"] == "link" && e["index"] == 2) secondBegun = static_cast<int>(i);
        if (e["event"] == "status" && e["state"] == "finished") {
            if (firstFinished < 0) firstFinished = static_cast<int>(i);
            ++finished;
            EXPECT_TRUE(e["bytes"].is_number_unsigned()) << e;
            const test::TProbeFacts f = test::ProbeFile(e["file"].get<std::string>());
            EXPECT_TRUE(f.Video && f.Audio) << e;
            EXPECT_GT(f.DurationS, 1.0) << e;
        }
        if (e["event"] == "progress") {
            EXPECT_TRUE(e["percent"].is_number_integer()) << e;
            EXPECT_TRUE(e["bytes"].is_number_unsigned()) << e;
            EXPECT_TRUE(e["speed"].is_number() || e["speed"].is_null()) << e;
        }
    }
    EXPECT_TRUE(listed) << r.Output;
    EXPECT_EQ(finished, 2) << r.Output;
    ASSERT_GE(secondBegun, 0) << r.Output;
    EXPECT_LT(secondBegun, firstFinished) << r.Output;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["succeeded"], 2);
}

} // namespace
} // namespace mw
