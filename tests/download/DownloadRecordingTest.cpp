// A live stream on the extractor road is recorded only when asked; its row says how long and how
// much, and a stop, a cancel of the whole run or the runner's end finishes the recording through
// the engine and keeps it as a playable file (checked with ffprobe). The stand-in of the engine
// records with the ffmpeg tool at the stream's own pace until it is interrupted.
#include "download/DownloadRunner.h"
#include "download/ExtractorResolver.h"

#include "EngineFixtures.h"
#include "TempDir.h"
#include "TestPump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace mw {
namespace {

struct TRecordingView : IDownloadView {
    bool Ended = false;
    void DownloadRunEnded() override { Ended = true; }
};

// A run of one live link through the stand-in engine, recordings allowed, into a folder of its own.
struct TLiveRun {
    test::TTempDir Dir;
    TQueueDispatcher D;
    TUserSettings Settings;
    TRecordingView View;
    std::unique_ptr<TDownloadRunner> Runner;
    explicit TLiveRun(const std::string& link) {
        Settings.OutputURLDir = Dir.Path();
        Settings.RecordLive = true;
        Runner = std::make_unique<TDownloadRunner>(&D, Settings, View);
        Runner->UseExtractor(MW_STANDIN_EXTRACTOR);
        Runner->BuildDownloadList({link});
        Runner->StartDownloadRun();
    }
};

TEST(DownloadRunnerRecording, AStoppedCancelledOrAbandonedRecordingIsKeptPlayable) {
    const struct {
        const char* How;
        std::function<void(std::unique_ptr<TDownloadRunner>&)> Stop;
    } cases[] = {{"stop", [](auto& runner) { runner->StopRecordings(); }},
                 {"cancel", [](auto& runner) { runner->Cancel(); }},
                 {"the runner goes", [](auto& runner) { runner.reset(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.How);
        TLiveRun run("https://video.example/case/live");
        auto& runner = run.Runner;
        auto& d = run.D;
        auto& view = run.View;
        auto& dir = run.Dir;
        // Two seconds and some data recorded (whatever the machine's load): the row says so.
        ASSERT_TRUE(test::PumpUntil(d, [&] { return runner->Rows[0].Elapsed >= 2 && runner->Rows[0].Bytes > 40000; }, 30000));
        EXPECT_TRUE(runner->Recording());
        EXPECT_EQ(runner->Rows[0].State, TLinkState::Recording);
        EXPECT_EQ(RowStatusText(runner->Rows[0]).rfind("Recording... 00:00:0", 0), 0u) << RowStatusText(runner->Rows[0]);
        c.Stop(runner);
        if (runner) {
            ASSERT_TRUE(test::PumpUntil(d, [&] { return view.Ended; }, 20000));
            EXPECT_EQ(runner->DownloadRun.Succeeded, 1);
            EXPECT_EQ(runner->Rows[0].State, TLinkState::Finished);
            EXPECT_GT(runner->Rows[0].Bytes, 0u);
        }
        const std::string saved = dir.Path() + "Case live.mp4";
        int status = 0;
        const std::string duration = test::RunCommand(
            "ffprobe -v error -show_entries format=duration -of csv=p=0 " + test::ShellQuote(saved), status);
        ASSERT_EQ(status, 0) << duration;
        EXPECT_GT(std::stod(duration), 0.3);
        // Nothing but the recording is left in the folder.
        EXPECT_EQ(test::RunCommand("ls -A " + test::ShellQuote(dir.Path()), status), "Case live.mp4\n");
    }
}

// A recording stopped before anything arrived fails the link with the engine's reason, and no
// other quality is begun after the stop.
TEST(DownloadRunnerRecording, AStopWithNothingRecordedFailsWithoutAnotherAttempt) {
    TLiveRun run("https://video.example/case/silentlive");
    TDownloadRunner& runner = *run.Runner;
    auto& d = run.D;
    auto& view = run.View;
    auto& dir = run.Dir;
    ASSERT_TRUE(test::PumpUntil(d, [&] { return runner.Rows[0].State == TLinkState::Recording; }, 20000));
    const std::string quality = runner.Rows[0].Quality;
    runner.StopRecordings();
    ASSERT_TRUE(test::PumpUntil(d, [&] { return view.Ended; }, 20000));
    EXPECT_EQ(runner.DownloadRun.Succeeded, 0);
    EXPECT_EQ(runner.Rows[0].State, TLinkState::Failed);
    EXPECT_EQ(runner.Rows[0].Quality, quality);
    int status = 0;
    EXPECT_EQ(test::RunCommand("ls -A " + test::ShellQuote(dir.Path()), status), "");
}

} // namespace
} // namespace mw
