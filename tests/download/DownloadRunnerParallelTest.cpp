// Several links at once on the extractor road: each link its own lane and row, the runs overlap in
// time, a cancel ends every lane, and the built-in road stays one at a time. A stand-in of the
// extractor makes a small file with the ffmpeg tool; the saved files are checked with ffprobe.
#include "download/DownloadRunner.h"
#include "download/ExtractorResolver.h"

#include "EngineFixtures.h"
#include "ExtractorSite.h"
#include "FakeVideoSite.h"
#include "TempDir.h"
#include "TestPump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace mw {
namespace {

// Counts the rows working at the same moment, at every row change.
struct TLaneView : IDownloadView {
    TDownloadRunner* Runner = nullptr;
    bool Ended = false;
    int MostAtOnce = 0;
    std::vector<std::string> LogLines;
    void RowChanged(int) override {
        int working = 0;
        for (const auto& r : Runner->Rows)
            working += r.State == TLinkState::Resolving || r.State == TLinkState::Ready ||
                       r.State == TLinkState::Downloading;
        MostAtOnce = std::max(MostAtOnce, working);
    }
    void LogLine(const std::string& text) override { LogLines.push_back(text); }
    void DownloadRunEnded() override { Ended = true; }
};

class DownloadRunnerParallel : public ::testing::Test {
  protected:
    TQueueDispatcher D;
    test::TTempDir Dir, Bin;
    TUserSettings Settings;
    TLaneView View;
    std::unique_ptr<TDownloadRunner> Runner;

    void SetUp() override {
        Settings.OutputURLDir = Dir.Path() + "out/";
        std::filesystem::create_directories(Settings.OutputURLDir);
        Runner = std::make_unique<TDownloadRunner>(&D, Settings, View);
        View.Runner = Runner.get();
    }
    // A stand-in whose download takes `seconds` after making a one-second clip; it logs when
    // each download starts and ends.
    std::string StandIn(const std::string& seconds) {
        const std::string answer = "{\"title\":\"Clip $id\",\"formats\":[{\"format_id\":\"18\",\"ext\":\"mp4\","
                                   "\"protocol\":\"https\",\"vcodec\":\"avc1.42001E\",\"acodec\":\"mp4a.40.2\","
                                   "\"height\":360,\"width\":640}]}";
        std::string quoted; // inside the shell's double quotes, so that $id is expanded
        for (char c : answer)
            quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        return test::WriteScript(
            Bin, "stand-in",
            "case \"$1\" in --version) echo 2026.11.01; exit 0;; esac\n"
            "for a in \"$@\"; do last=\"$a\"; done\nid=${last##*=}\n"
            "for a in \"$@\"; do [ \"$a\" = -J ] && { echo \"" + quoted + "\"; exit 0; }; done\n"
            "out=''; prev=''; for a in \"$@\"; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
            "echo \"start $id $(date +%s.%N)\" >> " + Bin.Path() + "times\n"
            "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=10:duration=1 -f lavfi "
            "-i sine=duration=1 -c:v mpeg4 -c:a aac -f mp4 \"$out\" </dev/null || exit 1\n"
            "echo '[mediawizard-progress] 40 100 NA 1 2048 downloading'\nsleep " + seconds + "\n"
            "echo '[mediawizard-progress] 100 100 NA 0 2048 finished'\n"
            "echo \"end $id $(date +%s.%N)\" >> " + Bin.Path() + "times\necho \"$out\"\n");
    }
    void Run(const std::vector<std::string>& links, int timeoutMs = 60000) {
        Runner->BuildDownloadList(links);
        Runner->StartDownloadRun();
        ASSERT_TRUE(test::PumpUntil(D, [&] { return View.Ended; }, timeoutMs));
    }
    // When each link's download started and ended.
    std::map<std::string, std::pair<double, double>> Times() const {
        std::map<std::string, std::pair<double, double>> times;
        std::ifstream in(Bin.Path() + "times");
        std::string what, id;
        double at = 0;
        while (in >> what >> id >> at)
            (what == "start" ? times[id].first : times[id].second) = at;
        return times;
    }
};

TEST_F(DownloadRunnerParallel, TwoAtOnceOverlapAndEveryRowEndsWithItsOwnFile) {
    Runner->UseExtractor(StandIn("1"));
    Runner->Parallel = 2;
    Run({"https://video.example/watch?v=1", "https://video.example/watch?v=2", "https://video.example/watch?v=3",
         "https://video.example/watch?v=4"});
    EXPECT_EQ(Runner->DownloadRun.Succeeded, 4) << ::testing::PrintToString(View.LogLines);
    EXPECT_EQ(View.MostAtOnce, 2);
    const auto times = Times();
    ASSERT_EQ(times.size(), 4u);
    // The first two ran side by side.
    EXPECT_LT(times.at("1").first, times.at("2").second);
    EXPECT_LT(times.at("2").first, times.at("1").second);
    std::set<std::string> files;
    for (size_t i = 0; i < Runner->Rows.size(); ++i) {
        const TDownloadRow& r = Runner->Rows[i];
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(r.State, TLinkState::Finished);
        EXPECT_EQ(r.Name, "Clip " + std::to_string(i + 1)); // each row its own title
        EXPECT_EQ(r.Percent, 100);
        EXPECT_EQ(r.File, Settings.OutputURLDir + r.Name + ".mp4");
        files.insert(r.File);
        const test::TProbeFacts f = test::ProbeFile(r.File);
        EXPECT_TRUE(f.Video && f.Audio);
        EXPECT_NEAR(f.DurationS, 1.0, 0.2);
    }
    EXPECT_EQ(files.size(), 4u);
    // The engine's version is logged once a run, not once a lane.
    EXPECT_EQ(std::count_if(View.LogLines.begin(), View.LogLines.end(),
                            [](const std::string& l) { return l.rfind("Download engine: ", 0) == 0; }),
              1);
}

TEST_F(DownloadRunnerParallel, OneAtATimeRunsTheLinksInTurn) {
    Runner->UseExtractor(StandIn("0.3"));
    Runner->Parallel = 1;
    Run({"https://video.example/watch?v=1", "https://video.example/watch?v=2"});
    EXPECT_EQ(Runner->DownloadRun.Succeeded, 2);
    EXPECT_EQ(View.MostAtOnce, 1);
    const auto times = Times();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_LE(times.at("1").second, times.at("2").first);
}

TEST_F(DownloadRunnerParallel, ACancelEndsEveryLaneAndLeavesNothing) {
    Runner->UseExtractor(StandIn("30"));
    Runner->Parallel = 3;
    Runner->BuildDownloadList({"https://video.example/watch?v=1", "https://video.example/watch?v=2",
                               "https://video.example/watch?v=3", "https://video.example/watch?v=4"});
    Runner->StartDownloadRun();
    ASSERT_TRUE(test::PumpUntil(D, [&] {
        return std::count_if(Runner->Rows.begin(), Runner->Rows.end(),
                             [](const TDownloadRow& r) { return r.State == TLinkState::Downloading; }) == 3;
    }, 20000));
    Runner->Cancel();
    ASSERT_TRUE(test::PumpUntil(D, [&] { return View.Ended; }, 10000));
    EXPECT_EQ(Runner->DownloadRun.Succeeded, 0);
    EXPECT_EQ(Runner->Rows[3].State, TLinkState::Waiting); // never begun
    EXPECT_TRUE(std::filesystem::is_empty(Settings.OutputURLDir));
}

// A pause holds every lane's link; Continue takes each up again and both are saved.
TEST_F(DownloadRunnerParallel, APauseHoldsEveryLaneAndContinueFinishesThem) {
    const std::string slow = Bin.Write("slow", "");
    Runner->UseExtractor(StandIn("0.1; [ -f " + test::ShellQuote(slow) + " ] && sleep 30"));
    Runner->Parallel = 2;
    Runner->BuildDownloadList({"https://video.example/watch?v=1", "https://video.example/watch?v=2"});
    Runner->StartDownloadRun();
    const auto inState = [&](TLinkState state) {
        return std::count_if(Runner->Rows.begin(), Runner->Rows.end(),
                             [&](const TDownloadRow& r) { return r.State == state; });
    };
    ASSERT_TRUE(test::PumpUntil(D, [&] { return inState(TLinkState::Downloading) == 2; }, 20000));
    Runner->Pause();
    ASSERT_TRUE(test::PumpUntil(D, [&] { return inState(TLinkState::Paused) == 2; }, 10000));
    EXPECT_FALSE(View.Ended);
    std::filesystem::remove(slow);
    Runner->Continue();
    ASSERT_TRUE(test::PumpUntil(D, [&] { return View.Ended; }, 30000));
    EXPECT_EQ(Runner->DownloadRun.Succeeded, 2) << ::testing::PrintToString(View.LogLines);
    for (const auto& r : Runner->Rows)
        EXPECT_TRUE(test::ProbeFile(r.File).Video) << r.Name;
}

TEST_F(DownloadRunnerParallel, TheBuiltinRoadTakesOneAtATime) {
    test::TFakeVideoSite site;
    Runner->Builtin().SiteDomain = site.Domain();
    test::TFakeResponse stream;
    stream.Body = test::TFakeVideoSite::MakeBody(20000, 3);
    stream.ContentType = "video/mp4";
    const std::string a = site.AddVideo("p1", "First", {{18, stream}});
    const std::string b = site.AddVideo("p2", "Second", {{18, stream}});
    Runner->ScriptWaitMs = 0;
    Runner->Parallel = 4;
    Run({a, b});
    EXPECT_EQ(Runner->DownloadRun.Succeeded, 2);
    EXPECT_EQ(View.MostAtOnce, 1);
}

} // namespace
} // namespace mw
