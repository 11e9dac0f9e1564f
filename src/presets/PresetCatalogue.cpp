#include "presets/PresetCatalogue.h"

#include "app/ProductConfig.h"

#include <algorithm>

namespace mw {

namespace {

constexpr TFormatClassInfo FormatClassTable[] = {
    {fcVideo, "Video", "ButtonToFormatVideo", "TabSheetToFormatVideo", "Video", {.DisableVideo = false}},
    {fcDevice, "Device", "ButtonToFormatDevice", "TabSheetToFormatDevice", "Device", {}},
    {fcAudio, "Audio", "ButtonToFormatAudio", "TabSheetToFormatAudio", "Audio", {.DisableVideo = true}},
};

// clang-format off
constexpr TFormatInfo FormatTable[] = {
    {fcVideo, 0, "AVI", "AVI", "ButtonFormatAVI", "ImageComboBoxAVIPresets", 29, 3, ".avi", {}},
    {fcVideo, 1, "MP4", "MP4", "ButtonFormatMP4", "ImageComboBoxMP4Presets", 28, 3, ".mp4", {}, 19},
    {fcVideo, 2, "FLV", "FLV", "ButtonFormatFLV", "ImageComboBoxFLVPresets", 5, 1, ".flv", {}},
    {fcVideo, 3, "SWF", "SWF", "ButtonFormatSWF", "ImageComboBoxSWFPresets", 5, 1, ".swf", {}},
    {fcVideo, 4, "MPEG", "MPEG", "ButtonFormatMPEG", "ImageComboBoxMPEGPresets", 14, 5, ".mpg", {}},
    {fcVideo, 5, "RM", "RM", "ButtonFormatRM", "ImageComboBoxRMPresets", 5, 1, ".rm", {}},
    {fcVideo, 6, "WMV", "WMV", "ButtonFormatWMV", "ImageComboBoxWMVPresets", 18, 16, ".wmv", {}},
    {fcVideo, 7, "MOV", "MOV", "ButtonFormatMOV", "ImageComboBoxMOVPresets", 13, 7, ".mov", {}, 10},
    {fcVideo, 8, "3GP", "3GP", "ButtonFormat3GP", "ImageComboBox3GPPresets", 5, 2, ".3gp", {}},
    {fcVideo, 9, "MKV", "MKV", "ButtonFormatMKV", "ImageComboBoxMKVPresets", 17, 2, ".mkv", {}},
    {fcVideo, 10, "WebM", "WEBM", "ButtonFormatWebM", "ImageComboBoxWebMPresets", 6, 1, ".webm", {}},
    {fcDevice, 0, "iPod", "IPOD", "ButtonFormatiPod", "ImageComboBoxiPodPresets", 10, 5, ".mp4", {.AudioCodec = "libfaac", .VideoCodec = "libx264", .ExtOptions = H264StandardOptions}},
    {fcDevice, 1, "iPhone", "IPHONE", "ButtonFormatiPhone", "ImageComboBoxiPhonePresets", 7, 1, ".mp4", {.AudioCodec = "libfaac", .VideoCodec = "libx264", .ExtOptions = H264StandardOptions}, 3},
    {fcDevice, 2, "AppleTV", "APPLETV", "ButtonFormatAppleTV", "ImageComboBoxAppleTVPresets", 7, 1, ".mp4", {.AudioCodec = "libfaac", .VideoCodec = "libx264", .ExtOptions = H264StandardOptions}, 3},
    {fcDevice, 3, "PSP", "PSP", "ButtonFormatPSP", "ImageComboBoxPSPPresets", 3, 1, ".mp4", {.FileFormat = "psp", .AudioCodec = "libfaac", .VideoCodec = "libx264", .ExtOptions = H264PspOptions}},
    {fcDevice, 4, "BlackBerry", "BLACKBERRY", "ButtonFormatBlackBerry", "ImageComboBoxBlackBerryPresets", 3, 1, ".mp4", {}},
    {fcDevice, 5, "MobilePhone", "MOBILEPHONE", "ButtonFormatMobilePhone", "ImageComboBoxMobilePhonePresets", 4, 1, ".mp4", {}},
    {fcDevice, 6, "iPad", "IPAD", "ButtonFormatiPad", "ImageComboBoxiPadPresets", 7, 0, ".mp4", {.AudioCodec = "libfaac", .VideoCodec = "libx264", .ExtOptions = H264StandardOptions}, 3},
    {fcDevice, 7, "Android", "ANDROID", "ButtonFormatAndroid", "ImageComboBoxAndroidPresets", 6, 0, ".mp4", {.AudioCodec = "libfaac", .VideoCodec = "libx264", .ExtOptions = H264StandardOptions}, 3},
    {fcDevice, 8, "TV", "TV", "ButtonFormatTV", "ImageComboBoxTVPresets", 10, 0, ".mp4", {}},
    {fcAudio, 0, "WAV", "WAV", "ButtonFormatWAV", "ImageComboBoxWAVPresets", 5, 3, ".wav", {}},
    {fcAudio, 1, "MP3", "MP3", "ButtonFormatMP3", "ImageComboBoxMP3Presets", 6, 2, ".mp3", {.AudioCodec = "libmp3lame"}, 4},
    {fcAudio, 2, "WMA", "WMA", "ButtonFormatWMA", "ImageComboBoxWMAPresets", 5, 1, ".wma", {.AudioCodec = "wmav2"}},
    {fcAudio, 3, "OGG", "OGG", "ButtonFormatOGG", "ImageComboBoxOGGPresets", 5, 3, ".ogg", {.AudioCodec = "libvorbis", .VideoCodec = "libtheora"}},
    {fcAudio, 4, "AAC", "AAC", "ButtonFormatAAC", "ImageComboBoxAACPresets", 5, 3, ".aac", {.AudioCodec = "libfaac"}},
    {fcAudio, 5, "M4A", "M4A", "ButtonFormatM4A", "ImageComboBoxM4APresets", 4, 0, ".m4a", {}, 2},
    {fcAudio, 6, "FLAC", "FLAC", "ButtonFormatFLAC", "ImageComboBoxFLACPresets", 10, 5, ".flac", {.AudioCodec = "flac"}, 9},
    {fcAudio, 7, "MP2", "MP2", "ButtonFormatMP2", "ImageComboBoxMP2Presets", 3, 0, ".mp2", {}},
    {fcAudio, 8, "Opus", "OPUS", "ButtonFormatOpus", "ImageComboBoxOpusPresets", 3, 1, ".opus", {.AudioCodec = "libopus", .AudioSampleRate = 48000}},
};

constexpr TPresetRow PresetTable[] = {
#include "presets/PresetRows.inc"
};
// clang-format on

constexpr std::string_view FormatFlagKey(uint8_t formatClass, uint8_t number) {
    switch (formatClass) {
    case fcVideo:
        return VideoFormatKeys[number];
    case fcDevice:
        return DeviceFormatKeys[number];
    default:
        return AudioFormatKeys[number];
    }
}

// The tables must agree with the numbering, the settings' defaults and the product flag keys,
// and every format's rows must be complete and in index order: checked once, at compile time.
constexpr bool TablesAreConsistent() {
    size_t row = 0;
    size_t format = 0;
    for (uint8_t c = 0; c < FormatClassCount; ++c) {
        if (FormatClassTable[c].Value != c) return false;
        for (uint8_t n = 0; n < FormatCountOfClass[c]; ++n, ++format) {
            const TFormatInfo& f = FormatTable[format];
            if (f.Class != c || f.Number != n) return false;
            if (f.DefaultPreset != DefaultPresetIndex[c][n]) return false;
            if (f.DefaultPreset < 0 || f.DefaultPreset >= f.PresetCount) return false;
            if (f.FlagKey != FormatFlagKey(c, n)) return false;
            for (int32_t i = 0; i < f.PresetCount; ++i, ++row) {
                if (row >= std::size(PresetTable)) return false;
                const TPresetRow& r = PresetTable[row];
                if (r.Class != c || r.Format != n || r.Index != i) return false;
            }
        }
    }
    return format == std::size(FormatTable) && row == std::size(PresetTable);
}
static_assert(TablesAreConsistent());
static_assert(std::size(FormatTable) == 29);
static_assert(H264StandardOptions.size() == 237 && H264PspOptions.size() == 297);

} // namespace

std::span<const TFormatClassInfo> FormatClasses() {
    return FormatClassTable;
}
std::span<const TFormatInfo> Formats() {
    return FormatTable;
}
std::span<const TPresetRow> PresetRows() {
    return PresetTable;
}

const TFormatClassInfo* FindFormatClass(int formatClass) {
    if (formatClass < 0 || formatClass >= FormatClassCount) return nullptr;
    return &FormatClassTable[formatClass];
}

const TFormatInfo* FindFormat(int formatClass, int format) {
    const auto it = std::find_if(std::begin(FormatTable), std::end(FormatTable), [&](const TFormatInfo& f) {
        return f.Class == formatClass && f.Number == format;
    });
    return it == std::end(FormatTable) ? nullptr : &*it;
}

const TPresetRow* FindPreset(int formatClass, int format, int32_t index) {
    const auto it = std::find_if(std::begin(PresetTable), std::end(PresetTable), [&](const TPresetRow& r) {
        return r.Class == formatClass && r.Format == format && r.Index == index;
    });
    return it == std::end(PresetTable) ? nullptr : &*it;
}

std::vector<std::string_view> PresetTexts(int formatClass, int format) {
    std::vector<std::string_view> texts;
    for (const TPresetRow& r : PresetTable)
        if (r.Class == formatClass && r.Format == format) texts.push_back(r.Text);
    return texts;
}

} // namespace mw
