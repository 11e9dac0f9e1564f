// Loudness evened out in two passes: a quiet, a loud and a peaky source all land on the EBU R128
// target, measured by the ffmpeg tool's own ebur128 scanner.
#include "EngineFixtures.h"
#include "RunJobFixture.h"

#include "../app/TempDir.h"
#include "engine/run/FFRun.h"

#include <gtest/gtest.h>

#include <regex>

namespace mw {
namespace {

// The integrated loudness of a file's sound (LUFS), from the ffmpeg tool's summary.
double IntegratedLoudness(const std::string& file) {
    int status = 0;
    const std::string log = test::RunCommand("ffmpeg -nostdin -hide_banner -nostats -i " +
                                                 test::ShellQuote(file) + " -af ebur128 -f null - 2>&1",
                                             status);
    // The summary's value is the last one (the running lines come first).
    const std::regex integrated(R"(I:\s+(-?[0-9.]+) LUFS)");
    double last = 0;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), integrated); it != std::sregex_iterator();
         ++it)
        last = std::stod((*it)[1]);
    return status == 0 ? last : 0;
}

class RunLoudness : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::LoadEngineLibraries(); }
    test::TTempDir FDir;
};

TEST_F(RunLoudness, QuietAndLoudSourcesLandOnTheTarget) {
    struct TSource {
        const char* Name;
        const char* Filter; // makes a few seconds of a tone at some level
    };
    const TSource sources[] = {
        {"quiet.wav", "sine=frequency=330:sample_rate=48000:duration=6,volume=0.05"},
        {"loud.wav", "aevalsrc=0.9*sin(2*PI*330*t)*(0.6+0.4*sin(2*PI*3*t)):s=48000:d=6"},
        // A click near full scale: one plain gain would clip it, so the peaks are limited.
        {"click.wav", "aevalsrc=0.05*sin(2*PI*330*t)+0.9*between(t\\,1\\,1.0005):s=48000:d=3"},
    };
    for (const TSource& s : sources) {
        int status = 0;
        const std::string source = FDir.Path() + s.Name;
        test::RunCommand("ffmpeg -nostdin -v error -y -f lavfi -i '" + std::string(s.Filter) +
                             "' -ac 2 -c:a pcm_s16le " + test::ShellQuote(source) + " 2>&1",
                         status);
        ASSERT_EQ(status, 0);
        const double before = IntegratedLoudness(source);
        for (const int target : {-16, -23}) {
            SCOPED_TRACE(std::string(s.Name) + " to " + std::to_string(target));
            const std::string out = FDir.Path() + std::to_string(-target) + "-" + s.Name + ".m4a";
            auto job =
                test::MakeTestJob({source}, out, {{"acodec", "aac"}, {"loudnorm", std::to_string(target)}});
            TRunResult result;
            RunJob(*job, result);
            ASSERT_FALSE(result.Failed()) << result.Error.Text;
            EXPECT_GT(std::abs(before - target), 3.0); // the source was far from it
            EXPECT_NEAR(IntegratedLoudness(out), target, 1.0);
            EXPECT_EQ(test::ProbeValue(out, "-select_streams a:0", "stream=sample_rate,channels"),
                      "48000\n2");
        }
    }
}

TEST_F(RunLoudness, TargetsOutsideTheScaleAreRefused) {
    for (const char* value : {"-80", "-2", "loud"}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(
            test::MakeTestJob({test::Fixture("av.avi")}, FDir.Path() + "x.wav", {{"loudnorm", value}}),
            std::runtime_error);
    }
}

} // namespace
} // namespace mw
