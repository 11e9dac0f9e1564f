// mediawizard-cli engine against a loopback stand-in of the release locations, and a download
// that then runs the program's own engine with its runtime named.
#include "EngineFixtures.h"
#include "EngineReleaseSite.h"
#include "TempDir.h"

#include "download/EngineManager.h"
#include "download/ExtractorProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace mw {
namespace {

using test::ShellQuote;

using TResult = test::TCommandResult;

class CliEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::TTestSigningKeys::Get().Ok()) GTEST_SKIP() << test::TTestSigningKeys::Get().Why;
    }
    // The tool with a data folder, home and PATH of the test's own (no engine of the machine's).
    TResult Run(const std::string& args, bool withSources = true) const {
        std::string sources;
        if (withSources)
            sources = " --release-url " + ShellQuote(Release.ReleaseURL()) + " --runtime-url " +
                      ShellQuote(Release.RuntimeURL()) + " --keyring " + ShellQuote(test::TTestSigningKeys::Get().KeyA);
        TResult r;
        r.Output = test::RunCommand("XDG_DATA_HOME=" + ShellQuote(Dir.Path() + "data") + " HOME=" +
                                        ShellQuote(Dir.Path() + "home") + " PATH=/usr/bin:/bin " +
                                        ShellQuote(std::string(MW_TEST_RUN_DIR) + "/mediawizard-cli") + " " + args +
                                        (args.rfind("engine update", 0) == 0 ? sources : "") + " 2>&1",
                                    r.Status);
        return r;
    }
    nlohmann::json StatusJson() const {
        const TResult r = Run("engine status --json");
        return nlohmann::json::parse(r.Output.substr(r.Output.find('{')));
    }

    test::TTempDir Dir;
    test::TEngineReleaseSite Release;
};

TEST_F(CliEngineTest, UpdateInstallsAVerifiedEngineThatTheNextDownloadRunsWithItsRuntime) {
    EXPECT_EQ(Run("engine status").Status, 1);
    const std::string version = test::DateVersion(3);
    const std::string args = Dir.Path() + "args";
    Release.Publish({test::StandInExtractor(version, "", args)});
    const TResult update = Run("engine update");
    ASSERT_EQ(update.Status, 0) << update.Output;
    EXPECT_NE(update.Output.find("Installed yt-dlp " + version + " and deno 2.5.1."), std::string::npos);

    const nlohmann::json st = StatusJson();
    EXPECT_TRUE(st["current"].get<bool>());
    EXPECT_EQ(st["engine"]["version"], version);
    EXPECT_EQ(st["engine"]["age_days"], 3);
    EXPECT_EQ(st["engine"]["own"], true);
    EXPECT_EQ(st["runtime"]["version"], "2.5.1");
    const std::string runtime = st["runtime"]["path"];
    EXPECT_EQ(runtime.rfind(Dir.Path() + "data/", 0), 0u) << runtime;
    EXPECT_EQ(Run("engine status").Status, 0);

    const TResult download = Run("download --engine extractor --folder " + ShellQuote(Dir.Path() + "out") +
                                 " https://video.example/watch?v=x");
    EXPECT_EQ(download.Status, 1); // the stand-in downloads nothing
    std::ifstream in(args);
    const std::string seen((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(seen.find("--js-runtimes\ndeno:" + runtime + "\n"), std::string::npos) << seen;

    // A newer release, then back to the kept one.
    Release.Publish({test::StandInExtractor(test::DateVersion(1))});
    ASSERT_EQ(Run("engine update").Status, 0);
    EXPECT_EQ(StatusJson()["previous"]["engine"]["version"], version);
    const TResult back = Run("engine rollback");
    EXPECT_EQ(back.Status, 0) << back.Output;
    EXPECT_NE(back.Output.find("Rolled back to yt-dlp " + version + " and deno 2.5.1."), std::string::npos);
    EXPECT_EQ(StatusJson()["engine"]["version"], version);
}

TEST_F(CliEngineTest, ALinkThatFailsAsASiteChangeIsTriedOnceMoreWithTheUpdatedEngine) {
    const std::string args = Dir.Path() + "args";
    const std::string old = test::DateVersion(20);
    Release.Publish({test::FormatsGoneEngine(old, args)});
    ASSERT_EQ(Run("engine update").Status, 0);
    const std::string sources = " --release-url " + ShellQuote(Release.ReleaseURL()) + " --runtime-url " +
                                ShellQuote(Release.RuntimeURL()) + " --keyring " +
                                ShellQuote(test::TTestSigningKeys::Get().KeyA);
    const std::string out = " --folder " + ShellQuote(Dir.Path() + "out") + " https://video.example/watch?v=x";

    // Another engine named on the command line: no update without the user's word, only the advice.
    const std::string ownOld = StatusJson()["engine"]["path"];
    const std::string newer = test::DateVersion(2);
    Release.Publish({test::WorkingEngine(newer)});
    const int fetchedBefore = Release.Site.CountRequests("/rel");
    const TResult refused = Run("download --engine extractor --extractor " + ShellQuote(ownOld) + sources + out);
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Output.find(ExtractorTooOldText(old)), std::string::npos) << refused.Output;
    EXPECT_EQ(Release.Site.CountRequests("/rel"), fetchedBefore);
    EXPECT_EQ(StatusJson()["engine"]["version"], old);

    // The program's own engine: updated, and the link saved by the new one.
    const TResult cured = Run("download --engine extractor" + sources + out);
    EXPECT_EQ(cured.Status, 0) << cured.Output;
    EXPECT_NE(cured.Output.find("The download engine was updated to " + newer + " and the link tried again."),
              std::string::npos)
        << cured.Output;
    EXPECT_EQ(Dir.Read("out/Stand-in.mp4"), "data");
    EXPECT_EQ(StatusJson()["engine"]["version"], newer);

    // A newer engine that fails the same way: one update, one more try, then the link fails.
    const std::string newest = test::DateVersion(1);
    const std::string newestArgs = Dir.Path() + "newest-args";
    Release.Publish({test::FormatsGoneEngine(newest, newestArgs)});
    const int assetsBefore = Release.Site.CountRequests(test::TEngineReleaseSite::AssetTarget());
    ASSERT_EQ(Run("engine update").Status, 0);
    Release.Publish({test::FormatsGoneEngine(test::DateVersion(0), newestArgs)});
    const TResult again = Run("download --engine extractor" + sources + out);
    EXPECT_EQ(again.Status, 1);
    EXPECT_EQ(Release.Site.CountRequests(test::TEngineReleaseSite::AssetTarget()), assetsBefore + 2) << again.Output;
    EXPECT_NE(again.Output.find(ExtractorTooOldText(test::DateVersion(0))), std::string::npos) << again.Output;
    std::ifstream in(newestArgs);
    const std::string seen((std::istreambuf_iterator<char>(in)), {});
    size_t runs = 0;
    for (size_t at = seen.find("-J\n"); at != std::string::npos; at = seen.find("-J\n", at + 1))
        ++runs;
    EXPECT_EQ(runs, 2u) << seen; // the engine before the update and the one after it, once each
}

TEST_F(CliEngineTest, FailuresAndUsage) {
    const struct {
        const char* Args;
        int Status;
        const char* Says;
    } usage[] = {
        {"engine", 2, "engine needs status, update or rollback"},
        {"engine fly", 2, "engine takes status, update or rollback, not 'fly'"},
        {"engine status extra", 2, "unexpected argument 'extra'"},
        {"engine status --channel beta", 2, "--channel takes stable or nightly, not 'beta'"},
        {"engine status --keyring", 2, "--keyring needs a value"},
        {"engine rollback", 1, "No download engine of the program's own is installed."},
    };
    for (const auto& c : usage) {
        const TResult r = Run(c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args;
        EXPECT_NE(r.Output.find(c.Says), std::string::npos) << r.Output;
    }
    // A bad signature: one line, and no engine.
    Release.Publish({test::StandInExtractor(test::DateVersion(1)), test::StandInRuntime("2.5.1"), "B"});
    const TResult bad = Run("engine update");
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Output.find("mediawizard-cli: SHA2-256SUMS is not signed by the download engine's signing key.\n"),
              std::string::npos)
        << bad.Output;
    EXPECT_TRUE(StatusJson()["runtime"].is_null());
    // A verified but stale release is installed, yet the update does not count as done.
    Release.Publish({test::StandInExtractor(test::DateVersion(200))});
    const TResult stale = Run("engine update --json");
    EXPECT_EQ(stale.Status, 1) << stale.Output;
    const nlohmann::json o = nlohmann::json::parse(stale.Output.substr(stale.Output.find('{')));
    EXPECT_FALSE(o["ok"].get<bool>());
    EXPECT_NE(o["message"].get<std::string>().find("It is older than 90 days."), std::string::npos);
    EXPECT_EQ(Run("engine status").Status, 1);
}

} // namespace
} // namespace mw
