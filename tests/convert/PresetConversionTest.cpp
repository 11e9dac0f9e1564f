// Every preset converts: one short synthetic clip through each of the presets, in per-file mode,
// two tasks at a time, each output checked with ffprobe against what its preset asks for.
#include "../app/TempDir.h"
#include "../engine/EngineFixtures.h"

#include "app/Dispatcher.h"
#include "app/UtilFuncs.h"
#include "engine/tasks/FFEncode.h"
#include "presets/PresetCatalogue.h"
#include "presets/PresetOptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace mw {
namespace {

using namespace std::chrono_literals;

// Encoder name -> the codec name ffprobe reports.
const std::map<std::string, std::string> ProbeCodecName = {
    {"libx264", "h264"},
    {"mpeg4", "mpeg4"},
    {"h263", "h263"},
    {"libtheora", "theora"},
    {"mjpeg", "mjpeg"},
    {"mpeg1video", "mpeg1video"},
    {"mpeg2video", "mpeg2video"},
    {"rawvideo", "rawvideo"},
    {"rv20", "rv20"},
    {"svq1", "svq1"},
    {"wmv2", "wmv2"},
    {"libfaac", "aac"},
    {"libmp3lame", "mp3"},
    {"libvorbis", "vorbis"},
    {"mp2", "mp2"},
    {"pcm_s16le", "pcm_s16le"},
    {"pcm_s24le", "pcm_s24le"},
    {"pcm_s32le", "pcm_s32le"},
    {"flac", "flac"},
    {"wmav2", "wmav2"},
    {"adpcm_ima_qt", "adpcm_ima_qt"},
    {"libx265", "hevc"},
    {"libsvtav1", "av1"},
    {"libvpx-vp9", "vp9"},
    {"prores_ks", "prores"},
    {"ffv1", "ffv1"},
    {"aac", "aac"},
    {"alac", "alac"},
    {"libopus", "opus"},
};

// A preset's profile -> the name ffprobe reports, by encoder.
const std::map<std::pair<std::string, std::string>, std::string> ProbeProfileName = {
    {{"libx264", "main"}, "Main"},      {{"libx264", "high"}, "High"},
    {{"libx265", "main10"}, "Main 10"}, {{"prores_ks", "standard"}, "Standard"},
    {{"prores_ks", "hq"}, "HQ"},        {{"prores_ks", "proxy"}, "Proxy"},
};

// Sample rates of the encoders that take only some; the engine picks the closest.
const std::map<std::string, std::vector<int>> SupportedRates = {
    {"libfaac", {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350}},
    {"libmp3lame", {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000}},
    {"mp2", {44100, 48000, 32000, 22050, 24000, 16000}},
    {"libopus", {48000, 24000, 16000, 12000, 8000}},
};

// Container extension -> a name ffprobe's format_name holds.
const std::map<std::string, std::string> ProbeFormat = {
    {".avi", "avi"},   {".mp4", "mp4"}, {".flv", "flv"},      {".swf", "swf"},   {".mpg", "mpeg"},
    {".rm", "rm"},     {".wmv", "asf"}, {".mov", "mov"},      {".3gp", "3gp"},   {".wav", "wav"},
    {".mp3", "mp3"},   {".wma", "asf"}, {".ogg", "ogg"},      {".aac", "aac"},   {".m4a", "m4a"},
    {".flac", "flac"}, {".mp2", "mp"},  {".mkv", "matroska"}, {".webm", "webm"}, {".opus", "ogg"},
};

constexpr int SourceRate = 48000;
constexpr int SourceChannels = 2;

// The audio encoder a container takes when the preset names none (for its sample rates).
const std::map<std::string, std::string> DefaultAudioEncoder = {
    {".m4a", "libfaac"},    {".mp4", "libfaac"},    {".mov", "libfaac"}, {".aac", "libfaac"},
    {".mp3", "libmp3lame"}, {".flv", "libmp3lame"}, {".mp2", "mp2"},
};

int ClosestRate(std::string encoder, const std::string& extension, int wanted) {
    if (encoder.empty() && DefaultAudioEncoder.count(extension)) encoder = DefaultAudioEncoder.at(extension);
    const auto it = SupportedRates.find(encoder);
    if (it == SupportedRates.end()) return wanted;
    int best = it->second.front();
    for (int rate : it->second)
        if (std::abs(rate - wanted) < std::abs(best - wanted)) best = rate;
    return best;
}

double RateValue(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return std::stod(text);
    const double den = std::stod(text.substr(slash + 1));
    return den == 0 ? 0 : std::stod(text.substr(0, slash)) / den;
}

// Size and rate a disc target sets, by TargetType and norm (1 PAL, 2 NTSC; auto decides PAL here).
void TargetPicture(int type, int norm, std::string& size, std::string& rate) {
    static const char* const pal[] = {"", "352x288", "480x576", "720x576"};
    static const char* const ntsc[] = {"", "352x240", "480x480", "720x480"};
    size = norm == 2 ? ntsc[type] : pal[type];
    rate = norm == 2 ? "30000/1001" : "25";
}

// One conversion of a source with a preset, and how its task ended.
struct TCase {
    const TPresetRow* Row;
    std::string Output;
    TTerminateInfo End;
};

std::vector<const TPresetRow*> AllRows() {
    std::vector<const TPresetRow*> rows;
    for (const TPresetRow& row : PresetRows())
        rows.push_back(&row);
    return rows;
}

// Converts the source with each preset, per file and two tasks at a time, as a conversion run does.
std::vector<TCase> ConvertWithPresets(const std::string& source, const std::vector<const TPresetRow*>& rows,
                                      const std::string& dir) {
    TQueueDispatcher dispatcher;
    TFFEncoder encoder(&dispatcher);
    std::mutex mutex;
    std::map<int, TTerminateInfo> ends;
    bool runEnded = false;
    encoder.OnTerminate = [&](const void*, const TTerminateInfo& info) {
        std::lock_guard lock(mutex);
        if (info.TaskIndex < 0)
            runEnded = true;
        else
            ends[info.TaskIndex] = info;
    };
    std::vector<TCase> cases;
    for (const TPresetRow* row : rows) {
        TUserSettings settings;
        settings.OutputSelection.OutputFormatClass = row->Class;
        *settings.OutputSelection.FormatOfClass(row->Class) = row->Format;
        *settings.OutputSelection.PresetOf(row->Class, row->Format) = row->Index;
        const std::string folder = dir + std::to_string(row->Class) + "-" + std::to_string(row->Format) +
                                   "-" + std::to_string(row->Index);
        std::filesystem::create_directories(folder);
        settings.OutputFileDir = AddTrailingBackslash(folder);
        struct TClipProbe : IOutputSourceProbe {
            std::string Name;
            std::string FileName() const override { return Name; }
            int32_t FirstAudioBitRate() const override { return SourceRate * SourceChannels * 16; }
        } probe;
        probe.Name = source;
        const TOutputOptions output = BuildOutputOptions(settings, probe);
        const int task = encoder.AddTask(source);
        if (task < 0) {
            ADD_FAILURE() << encoder.LastErrorMessage();
            return {};
        }
        EXPECT_TRUE(encoder.SetOutputFile(task, output.FileName, &output))
            << row->Text << ": " << encoder.LastErrorMessage();
        cases.push_back({row, output.FileName, {}});
    }
    encoder.StartTask(2);
    const auto deadline = std::chrono::steady_clock::now() + 20min;
    while (std::chrono::steady_clock::now() < deadline) {
        dispatcher.WaitAndRunPending(20ms);
        std::lock_guard lock(mutex);
        if (runEnded) break;
    }
    EXPECT_TRUE(runEnded);
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i].End = ends[static_cast<int>(i)];
    return cases;
}

class PresetConversionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::LoadEngineLibraries(); }
};

// The presets in groups of formats, one test entry each, so that the entries share the cores.
struct TFormatGroup {
    const char* Name;
    int Class, FirstFormat, LastFormat; // LastFormat: the class's last format or beyond
};
const TFormatGroup FormatGroups[] = {
    {"Avi", fcVideo, 0, 0},           {"Mp4", fcVideo, 1, 1},       {"OlderVideo", fcVideo, 2, 8},
    {"TodaysVideo", fcVideo, 9, 255}, {"Device", fcDevice, 0, 255}, {"Audio", fcAudio, 0, 255},
};

void PrintTo(const TFormatGroup& group, std::ostream* os) {
    *os << group.Name;
}

std::vector<const TPresetRow*> RowsOf(const TFormatGroup& group) {
    std::vector<const TPresetRow*> rows;
    for (const TPresetRow* row : AllRows())
        if (row->Class == group.Class && row->Format >= group.FirstFormat && row->Format <= group.LastFormat)
            rows.push_back(row);
    return rows;
}

class EveryPresetConvertsTheClip : public PresetConversionTest,
                                   public ::testing::WithParamInterface<TFormatGroup> {};

TEST_P(EveryPresetConvertsTheClip, OfItsFormats) {
    test::TTempDir dir;
    int status = 0;
    const std::string clip = dir.Path() + "clip.avi";
    test::RunCommand("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=320x240:rate=25:duration=2 "
                     "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 -ac 2 -c:v mpeg4 "
                     "-c:a pcm_s16le " +
                         test::ShellQuote(clip) + " 2>&1",
                     status);
    ASSERT_EQ(status, 0);

    const std::vector<TCase> cases = ConvertWithPresets(clip, RowsOf(GetParam()), dir.Path());
    ASSERT_FALSE(cases.empty());

    for (size_t i = 0; i < cases.size(); ++i) {
        const TPresetRow& row = *cases[i].Row;
        const TPresetFields f = PresetFieldsOf(row.Class, row.Format, row.Index);
        SCOPED_TRACE(std::to_string(row.Class) + "/" + std::to_string(row.Format) + "/" +
                     std::to_string(row.Index) + " " + std::string(row.Text));
        const TTerminateInfo& end = cases[i].End;
        if (!end.Finished) {
            ADD_FAILURE() << "did not convert: " << end.ErrorMessage;
            continue;
        }
        const std::string json =
            test::RunCommand("ffprobe -v error -print_format json -show_format -show_streams " +
                                 test::ShellQuote(cases[i].Output),
                             status);
        if (status != 0) {
            ADD_FAILURE() << "ffprobe cannot read the output";
            continue;
        }
        const auto probe = nlohmann::json::parse(json);
        const std::string ext = ExtractFileExt(cases[i].Output);
        EXPECT_NE(probe["format"]["format_name"].get<std::string>().find(ProbeFormat.at(ext)),
                  std::string::npos);
        const nlohmann::json* video = nullptr;
        const nlohmann::json* audio = nullptr;
        for (const auto& s : probe["streams"]) {
            if (s["codec_type"] == "video" && !video) video = &s;
            if (s["codec_type"] == "audio" && !audio) audio = &s;
        }
        if (row.Class == fcAudio) {
            EXPECT_EQ(video, nullptr);
        } else {
            if (!video) {
                ADD_FAILURE() << "no video stream";
                continue;
            }
            if (f.VideoCodec) {
                EXPECT_EQ((*video)["codec_name"], ProbeCodecName.at(std::string(*f.VideoCodec)));
            }
            std::string size = f.FrameSize ? std::string(*f.FrameSize) : "320x240";
            std::string rate = f.FrameRate ? std::string(*f.FrameRate) : "25";
            if (f.TargetType && *f.TargetType > 0)
                TargetPicture(*f.TargetType, f.TargetNorm.value_or(0), size, rate);
            EXPECT_EQ(std::to_string((*video)["width"].get<int>()) + "x" +
                          std::to_string((*video)["height"].get<int>()),
                      size);
            EXPECT_NEAR(RateValue((*video)["r_frame_rate"]), RateValue(rate), RateValue(rate) * 0.01);
            if (f.PixelFormat) {
                EXPECT_EQ((*video)["pix_fmt"], std::string(*f.PixelFormat));
            }
            if (f.VideoProfile && f.VideoCodec) {
                const auto name =
                    ProbeProfileName.find({std::string(*f.VideoCodec), std::string(*f.VideoProfile)});
                if (name != ProbeProfileName.end()) {
                    EXPECT_EQ((*video)["profile"], name->second);
                }
            }
        }
        if (!audio) {
            ADD_FAILURE() << "no audio stream";
            continue;
        }
        const std::string encoder = f.AudioCodec ? std::string(*f.AudioCodec) : "";
        if (!encoder.empty()) {
            EXPECT_EQ((*audio)["codec_name"], ProbeCodecName.at(encoder));
        }
        EXPECT_EQ((*audio)["channels"].get<int>(), f.AudioChannels.value_or(SourceChannels));
        EXPECT_EQ(std::stoi((*audio)["sample_rate"].get<std::string>()),
                  ClosestRate(encoder, ext, f.AudioSampleRate.value_or(SourceRate)));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryPresetConvertsTheClip, ::testing::ValuesIn(FormatGroups),
                         [](const auto& info) { return std::string(info.param.Name); });

// What a today's preset makes of a source, checked with ffprobe.
struct TExpected {
    int Class, Format, Index;
    const char* Size;     // width x height, upright
    double Rate;          // frames per second; 0: not checked
    const char* PixFmt;   // pixel format or sample format
    const char* Profile;  // "" for any
    const char* Transfer; // colour transfer; "" for none
    int Channels, SampleRate;
};

// ffprobe's view of a file's first video and audio streams and its duration.
struct TProbed {
    nlohmann::json Video, Audio;
    double Duration = 0;
};
TProbed ProbeFile(const std::string& file) {
    int status = 0;
    const auto probe = nlohmann::json::parse(test::RunCommand(
        "ffprobe -v error -print_format json -show_format -show_streams " + test::ShellQuote(file), status));
    TProbed p;
    for (const auto& st : probe["streams"]) {
        if (st["codec_type"] == "video" && p.Video.is_null()) p.Video = st;
        if (st["codec_type"] == "audio" && p.Audio.is_null()) p.Audio = st;
    }
    p.Duration = std::stod(probe["format"].value("duration", std::string("0")));
    return p;
}

std::vector<const TPresetRow*> RowsOf(const std::vector<TExpected>& table) {
    std::vector<const TPresetRow*> rows;
    for (const TExpected& e : table)
        rows.push_back(FindPreset(e.Class, e.Format, e.Index));
    return rows;
}

// A phone's clip of a second: HEVC 10-bit PQ at 60 fps, stored at size and turned a quarter by its
// display matrix, with 6 channels at 96 kHz.
std::string MakePhoneClip(const std::string& dir, const std::string& size) {
    int status = 0;
    const std::string stored = dir + "stored.mp4";
    const std::string clip = dir + "phone.mp4";
    test::RunCommand(
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=" + size +
            ":rate=60:duration=1 "
            "-f lavfi -i sine=frequency=440:sample_rate=96000:duration=1 -af aformat=channel_layouts=5.1 "
            "-c:v libx265 -preset ultrafast -x265-params log-level=error -pix_fmt yuv420p10le "
            "-color_primaries bt2020 -color_trc smpte2084 -colorspace bt2020nc -c:a aac " +
            test::ShellQuote(stored) + " 2>&1",
        status);
    if (status != 0) return "";
    // The muxer writes the "rotate" tag as a display matrix only when the stream is copied.
    test::RunCommand("ffmpeg -nostdin -v error -y -i " + test::ShellQuote(stored) +
                         " -c copy -metadata:s:v:0 rotate=90 " + test::ShellQuote(clip) + " 2>&1",
                     status);
    return status == 0 ? clip : "";
}

// A screen recording's variable rate: 4 pictures of every 10 at 30 fps, 24 pictures over 2 s.
std::string MakeScreenRecording(const std::string& dir) {
    int status = 0;
    const std::string clip = dir + "screen.mkv";
    test::RunCommand("ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=320x240:rate=30:duration=2 "
                     "-vf \"select='lt(mod(n,10),4)'\" -vsync vfr -c:v libx264 -preset ultrafast " +
                         test::ShellQuote(clip) + " 2>&1",
                     status);
    return status == 0 ? clip : "";
}
constexpr int ScreenPictures = 24;

// Boxes take the upright picture (360x640), peaks lower only faster rates,
// 8-bit targets (the older presets' H.264 included) get 4:2:0 8-bit tone-mapped to BT.709, 10-bit
// outputs keep the PQ tags.
TEST_F(PresetConversionTest, TodaysPresetsFitAPhoneClip) {
    test::TTempDir dir;
    const std::string clip = MakePhoneClip(dir.Path(), "640x360");
    ASSERT_FALSE(clip.empty());
    const std::vector<TExpected> table = {
        {fcVideo, 1, 21, "270x480", 30, "yuv420p", "Main", "bt709", 2, 96000},            // MP4 Fast 480p30
        {fcVideo, 1, 26, "360x640", 60, "yuv420p10le", "Main 10", "smpte2084", 2, 96000}, // MP4 4K HEVC
        {fcVideo, 1, 27, "360x640", 60, "yuv420p10le", "", "smpte2084", 2, 96000},        // MP4 4K AV1
        {fcDevice, 1, 0, "640x480", 30, "yuv420p", "", "bt709", 2, 48000},                // the older iPhone
        {fcDevice, 1, 3, "360x640", 30, "yuv420p", "High", "bt709", 2, 96000},            // Apple 720p30
        {fcVideo, 10, 0, "360x640", 30, "yuv420p", "", "bt709", 2, 48000},                // WebM VP9 720p30
        {fcVideo, 7, 12, "360x640", 60, "yuv422p10le", "Proxy", "smpte2084", 2, 96000},   // MOV ProRes Proxy
    };
    const std::vector<TCase> cases = ConvertWithPresets(clip, RowsOf(table), dir.Path());
    ASSERT_EQ(cases.size(), table.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const TExpected& e = table[i];
        SCOPED_TRACE(std::string(cases[i].Row->Text));
        ASSERT_TRUE(cases[i].End.Finished) << cases[i].End.ErrorMessage;
        const TProbed p = ProbeFile(cases[i].Output);
        EXPECT_EQ(std::to_string(p.Video.value("width", 0)) + "x" +
                      std::to_string(p.Video.value("height", 0)),
                  e.Size);
        EXPECT_EQ(p.Video.value("side_data_list", nlohmann::json()).dump().find("rotation"),
                  std::string::npos);
        EXPECT_NEAR(RateValue(p.Video.value("avg_frame_rate", std::string("0"))), e.Rate, 0.5);
        EXPECT_EQ(p.Video.value("pix_fmt", ""), e.PixFmt);
        if (*e.Profile) {
            EXPECT_EQ(p.Video.value("profile", ""), e.Profile);
        }
        EXPECT_EQ(p.Video.value("color_transfer", ""), e.Transfer);
        EXPECT_EQ(p.Audio.value("channels", 0), e.Channels);
        EXPECT_EQ(std::stoi(p.Audio.value("sample_rate", std::string("0"))), e.SampleRate);
        EXPECT_NEAR(p.Duration, 1.0, 0.2);
    }
}

// A 6-channel 96 kHz recording through today's audio presets: rates kept where the codec allows.
TEST_F(PresetConversionTest, TodaysAudioPresetsKeepWhatTheCodecAllows) {
    test::TTempDir dir;
    int status = 0;
    const std::string wav = dir.Path() + "six.wav";
    test::RunCommand(
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=96000:duration=1 "
        "-af aformat=channel_layouts=5.1 -c:a pcm_s24le " +
            test::ShellQuote(wav) + " 2>&1",
        status);
    ASSERT_EQ(status, 0);
    const std::vector<TExpected> table = {
        {fcAudio, 8, 1, "", 0, "fltp", "", "", 2, 48000}, // Opus 128 kbps
        {fcAudio, 5, 2, "", 0, "fltp", "", "", 2, 96000}, // M4A AAC 256 kbps
        {fcAudio, 5, 3, "", 0, "s32p", "", "", 6, 96000}, // M4A ALAC
        {fcAudio, 6, 9, "", 0, "s32", "", "", 6, 96000},  // FLAC 24-bit
        {fcAudio, 1, 4, "", 0, "fltp", "", "", 2, 48000}, // MP3 V0
    };
    const std::vector<TCase> cases = ConvertWithPresets(wav, RowsOf(table), dir.Path());
    ASSERT_EQ(cases.size(), table.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const TExpected& e = table[i];
        SCOPED_TRACE(std::string(cases[i].Row->Text));
        ASSERT_TRUE(cases[i].End.Finished) << cases[i].End.ErrorMessage;
        const TProbed p = ProbeFile(cases[i].Output);
        EXPECT_TRUE(p.Video.is_null());
        EXPECT_EQ(p.Audio.value("sample_fmt", ""), e.PixFmt);
        EXPECT_EQ(p.Audio.value("channels", 0), e.Channels);
        EXPECT_EQ(std::stoi(p.Audio.value("sample_rate", std::string("0"))), e.SampleRate);
        EXPECT_NEAR(p.Duration, 1.0, 0.2);
    }
}

// A screen recording's variable rate stays variable below the peak: its pictures keep their own
// times, none is repeated to fill a constant rate.
TEST_F(PresetConversionTest, VariableRateStaysVariableBelowThePeak) {
    test::TTempDir dir;
    int status = 0;
    const std::string clip = MakeScreenRecording(dir.Path());
    ASSERT_FALSE(clip.empty());
    for (const TPresetRow* row : {FindPreset(fcVideo, 1, 22), FindPreset(fcVideo, 9, 1)}) { // MP4, MKV 720p30
        SCOPED_TRACE(std::string(row->Text));
        const std::vector<TCase> cases = ConvertWithPresets(clip, {row}, dir.Path());
        ASSERT_EQ(cases.size(), 1u);
        ASSERT_TRUE(cases[0].End.Finished) << cases[0].End.ErrorMessage;
        EXPECT_EQ(test::RunCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                   "stream=nb_read_frames -of csv=p=0 " +
                                       test::ShellQuote(cases[0].Output),
                                   status),
                  std::to_string(ScreenPictures) + "\n");
        EXPECT_NEAR(ProbeFile(cases[0].Output).Duration, ProbeFile(clip).Duration, 0.2);
    }
}

// Today's presets: those of today's formats (after each class's older ones: AVI..3GP, iPod..Android,
// WAV..MP2) and those after an older format's own.
bool IsTodaysPreset(const TPresetRow& row) {
    static const std::map<int, int> firstTodaysFormat = {{fcVideo, 9}, {fcDevice, 8}, {fcAudio, 8}};
    const TFormatInfo* format = FindFormat(row.Class, row.Format);
    return row.Format >= firstTodaysFormat.at(row.Class) ||
           (format && format->FirstTodayPreset > 0 && row.Index >= format->FirstTodayPreset);
}

enum class TTodaySource { Phone, Screen, Recording };
struct TTodayGroup {
    const char* Name;
    int Class;
    TTodaySource Source;
};
const TTodayGroup TodayGroups[] = {
    {"VideoOfAPhone", fcVideo, TTodaySource::Phone},
    {"DeviceOfAPhone", fcDevice, TTodaySource::Phone},
    {"VideoOfAScreen", fcVideo, TTodaySource::Screen},
    {"DeviceOfAScreen", fcDevice, TTodaySource::Screen},
    {"AudioOfARecording", fcAudio, TTodaySource::Recording},
};

void PrintTo(const TTodayGroup& group, std::ostream* os) {
    *os << group.Name;
}

// Picture facts every today's preset must keep, whatever the source: its codec, profile, pixel
// format, a rate at most its peak, no display matrix left.
void ExpectTodaysPicture(const TPresetFields& f, const nlohmann::json& video, const std::string& size,
                         double rate) {
    EXPECT_EQ(video.value("codec_name", ""), ProbeCodecName.at(std::string(*f.VideoCodec)));
    if (f.VideoProfile) {
        const auto name = ProbeProfileName.find({std::string(*f.VideoCodec), std::string(*f.VideoProfile)});
        if (name != ProbeProfileName.end()) {
            EXPECT_EQ(video.value("profile", ""), name->second);
        }
    }
    EXPECT_EQ(std::to_string(video.value("width", 0)) + "x" + std::to_string(video.value("height", 0)), size);
    EXPECT_EQ(video.value("side_data_list", nlohmann::json()).dump().find("rotation"), std::string::npos);
    const double peak = f.PeakFrameRate ? RateValue(std::string(*f.PeakFrameRate)) : rate;
    EXPECT_LE(RateValue(video.value("avg_frame_rate", std::string("0"))), std::min(rate, peak) + 0.5);
}

class TodaysPresetsConvert : public PresetConversionTest,
                             public ::testing::WithParamInterface<TTodayGroup> {};

// Every today's preset on the sources of its class: a phone's HDR clip (small: the boxes leave it
// its upright 180x320; the boxes themselves are checked above and by bench/todays_presets_check.sh)
// and a screen recording's variable rate for pictures, a 6-channel 96 kHz recording for sound.
TEST_P(TodaysPresetsConvert, FromTheirSources) {
    const TTodayGroup& group = GetParam();
    test::TTempDir dir;
    int status = 0;
    std::string source;
    if (group.Source == TTodaySource::Phone) source = MakePhoneClip(dir.Path(), "320x180");
    if (group.Source == TTodaySource::Screen) source = MakeScreenRecording(dir.Path());
    if (group.Source == TTodaySource::Recording) {
        source = dir.Path() + "six.wav";
        test::RunCommand(
            "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=96000:duration=1 "
            "-af aformat=channel_layouts=5.1 -c:a pcm_s24le " +
                test::ShellQuote(source) + " 2>&1",
            status);
        if (status != 0) source.clear();
    }
    ASSERT_FALSE(source.empty());
    const double duration = ProbeFile(source).Duration;
    std::vector<const TPresetRow*> rows;
    for (const TPresetRow* row : AllRows())
        if (row->Class == group.Class && IsTodaysPreset(*row)) rows.push_back(row);
    ASSERT_FALSE(rows.empty());
    const std::vector<TCase> cases = ConvertWithPresets(source, rows, dir.Path());
    ASSERT_EQ(cases.size(), rows.size());
    for (const TCase& c : cases) {
        const TPresetFields f = PresetFieldsOf(c.Row->Class, c.Row->Format, c.Row->Index);
        SCOPED_TRACE(std::to_string(c.Row->Format) + "/" + std::to_string(c.Row->Index) + " " +
                     std::string(c.Row->Text));
        if (!c.End.Finished) {
            ADD_FAILURE() << "did not convert: " << c.End.ErrorMessage;
            continue;
        }
        const TProbed p = ProbeFile(c.Output);
        const std::string ext = ExtractFileExt(c.Output);
        EXPECT_NEAR(p.Duration, duration, 0.2);
        const std::string encoder = f.AudioCodec ? std::string(*f.AudioCodec) : "";
        if (!encoder.empty() && group.Source != TTodaySource::Screen) { // the recording has no sound
            ASSERT_TRUE(p.Audio.is_object());
            EXPECT_EQ(p.Audio.value("codec_name", ""), ProbeCodecName.at(encoder));
        }
        if (group.Source == TTodaySource::Recording) {
            EXPECT_TRUE(p.Video.is_null());
            EXPECT_EQ(p.Audio.value("channels", 0), f.AudioChannels.value_or(6));
            EXPECT_EQ(std::stoi(p.Audio.value("sample_rate", std::string("0"))),
                      ClosestRate(encoder, ext, f.AudioSampleRate.value_or(96000)));
            continue;
        }
        ASSERT_TRUE(f.VideoCodec);
        // A source's pixel format is kept by a preset that names none (FFV1 for preservation).
        const std::string pixFmt(
            f.PixelFormat.value_or(group.Source == TTodaySource::Phone ? "yuv420p10le" : "yuv420p"));
        EXPECT_EQ(p.Video.value("pix_fmt", ""), pixFmt);
        if (group.Source == TTodaySource::Screen) {
            ExpectTodaysPicture(f, p.Video, "320x240", 30);
            if (f.PeakFrameRate) { // below its peak the variable rate stays: no picture repeated
                EXPECT_EQ(test::RunCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                           "stream=nb_read_frames -of csv=p=0 " +
                                               test::ShellQuote(c.Output),
                                           status),
                          std::to_string(ScreenPictures) + "\n");
            }
            continue;
        }
        ExpectTodaysPicture(f, p.Video, "180x320", 60);
        // HDR kept in 10 bits, tone-mapped to BT.709 in 8.
        EXPECT_EQ(p.Video.value("color_transfer", ""),
                  pixFmt.find("10") != std::string::npos ? "smpte2084" : "bt709");
        EXPECT_EQ(p.Audio.value("channels", 0), f.AudioChannels.value_or(6));
        EXPECT_EQ(std::stoi(p.Audio.value("sample_rate", std::string("0"))),
                  ClosestRate(encoder, ext, f.AudioSampleRate.value_or(96000)));
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, TodaysPresetsConvert, ::testing::ValuesIn(TodayGroups),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace mw
