// HDR10's mastering display and light levels reach a 10-bit HEVC or AV1 output's pictures, and
// only sane values become encoder parameters.
#include "EngineFixtures.h"
#include "RunJobFixture.h"

#include "../app/TempDir.h"
#include "engine/run/FFHdrMetadata.h"
#include "engine/run/FFRun.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mw {
namespace {

using test::Fixture;

THdrMetadata Hdr10(int maxLuminance, unsigned maxCll) {
    THdrMetadata m;
    m.HasMastering = m.HasLight = true;
    m.Mastering.has_primaries = m.Mastering.has_luminance = 1;
    const int primaries[3][2] = {{34000, 16000}, {13250, 34500}, {7500, 3000}}; // R, G, B
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 2; ++i)
            m.Mastering.display_primaries[c][i] = {primaries[c][i], 50000};
    m.Mastering.white_point[0] = {15635, 50000};
    m.Mastering.white_point[1] = {16450, 50000};
    m.Mastering.max_luminance = {maxLuminance, 1};
    m.Mastering.min_luminance = {50, 10000};
    m.Light.MaxCLL = maxCll;
    m.Light.MaxFALL = 400;
    return m;
}

TEST(HdrEncoderParams, SaneValuesBecomeTheEncodersParameters) {
    THdrMetadata noLight = Hdr10(1000, 1000);
    noLight.HasLight = false;
    THdrMetadata badPrimary = Hdr10(1000, 0);
    badPrimary.Mastering.display_primaries[1][0] = {3, 2};
    badPrimary.Light.MaxFALL = 0;
    THdrMetadata zeroDen = Hdr10(1000, 70000);
    zeroDen.Mastering.white_point[0] = {1, 0};
    struct TRow {
        const char* Encoder;
        THdrMetadata Metadata;
        const char* Given;
        const char* Option;
        const char* Text;
    };
    const TRow rows[] = {
        {"libx265", Hdr10(1000, 1000), "", "x265-params",
         "hdr10=1:master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50):"
         "max-cll=1000,400"},
        {"libsvtav1", Hdr10(1000, 1000), "preset=6", "svtav1-params",
         "mastering-display=G(0.26500,0.69000)B(0.15000,0.06000)R(0.68000,0.32000)WP(0.31270,0.32900)"
         "L(1000.0000,0.0050):content-light=1000,400"},
        // What the user's parameters already say stays theirs.
        {"libx265", noLight, "log-level=error:hdr10=0", "x265-params",
         "master-display=G(13250,34500)B(7500,3000)R(34000,16000)WP(15635,16450)L(10000000,50)"},
        // Values no display has are left out, whole.
        {"libx265", Hdr10(20000, 1000), "", "x265-params", "hdr10=1:max-cll=1000,400"},
        {"libx265", badPrimary, "", "x265-params", ""},
        {"libx265", zeroDen, "", "x265-params", ""},
        {"libx264", Hdr10(1000, 1000), "", nullptr, ""},
    };
    for (const TRow& row : rows) {
        const THdrParams params = HdrEncoderParams(row.Encoder, row.Metadata, row.Given);
        EXPECT_STREQ(params.Option, row.Option) << row.Encoder << " " << row.Text;
        EXPECT_EQ(params.Text, row.Text);
    }
}

class RunHdrMetadata : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::LoadEngineLibraries(); }
    test::TTempDir FDir;
};

// The source's SEI metadata comes out in the first picture of each 10-bit output.
TEST_F(RunHdrMetadata, MasteringDisplayAndLightLevelsReachThePictures) {
    const test::TOptionList codecs[] = {
        {{"vcodec", "libx265"}, {"preset", "ultrafast"}},
        {{"vcodec", "libsvtav1"}, {"preset", "12"}},
    };
    for (const auto& codec : codecs) {
        SCOPED_TRACE(codec[0].second);
        const std::string out = FDir.Path() + codec[0].second + ".mkv";
        test::TOptionList options = codec;
        options.insert(options.end(), {{"pix_fmt", "yuv420p10le"}, {"s", "180x320"}, {"an", ""}});
        auto job = test::MakeTestJob({Fixture("hdr-turned.mp4")}, out, options);
        TRunResult result;
        ASSERT_TRUE(RunJob(*job, result)) << result.Error.Text;
        // Its transfer, the mastering display's peak (a fraction) and the content light level.
        std::istringstream frame(
            test::ProbeValue(out, "-read_intervals %+#1 -select_streams v",
                             "frame=color_transfer:side_data=max_luminance,max_content"));
        std::string transfer, luminance, light;
        std::getline(frame, transfer);
        std::getline(frame, luminance);
        std::getline(frame, light);
        EXPECT_EQ(transfer, "smpte2084");
        const size_t slash = luminance.find('/');
        ASSERT_NE(slash, std::string::npos) << luminance;
        EXPECT_DOUBLE_EQ(std::stod(luminance) / std::stod(luminance.substr(slash + 1)), 1000.0);
        EXPECT_EQ(light, "1000");
    }
}

} // namespace
} // namespace mw
