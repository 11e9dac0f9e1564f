// mediawizard-cli download --playlist: a stand-in of the extractor lists the loopback site's
// playlist from a fixture answer and hands every other run to the real program.
#include "EngineFixtures.h"
#include "ExtractorSite.h"
#include "FakeVideoSite.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mw {
namespace {

using test::ShellQuote;

struct TResult {
    int Status = -1;
    std::string Output;
};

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

TEST_F(CliPlaylistTest, APlaylistLinkIsDownloadedAsItsVideos) {
    const TResult r = RunCli("--playlist " + ShellQuote(Site.URL("/playlist?list=PLloop01")));
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_NE(r.Output.find("2 videos of the list added"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("Total: 2, succeeded: 2, failed: 0"), std::string::npos) << r.Output;
    const std::vector<std::string> saved = Saved(r.Output);
    ASSERT_EQ(saved.size(), 2u) << r.Output;
    for (const auto& path : saved) {
        const test::TProbeFacts f = test::ProbeFile(path);
        EXPECT_TRUE(f.Video && f.Audio) << path;
        EXPECT_GT(f.DurationS, 1.0) << path;
    }
}

TEST_F(CliPlaylistTest, WithoutTheOptionAListIsRefusedWithANote) {
    const TResult r = RunCli(ShellQuote(Site.URL("/playlist?list=PLloop01")));
    EXPECT_EQ(r.Status, 1) << r.Output;
    EXPECT_NE(r.Output.find("add --playlist to download its videos"), std::string::npos) << r.Output;
    EXPECT_TRUE(Saved(r.Output).empty()) << r.Output;
}

} // namespace
} // namespace mw
