#include "convert/SourceFiles.h"

#include "app/Placeholders.h"
#include "app/UtilFuncs.h"
#include "engine/FFUtils.h"

#include <cstdio>
#include <utility>

// The rows' texts are marked for the translation tools; the desktop shows them translated.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace mw {

namespace {

// Each shown line is a whole sentence with its value as "%1".
constexpr const char* DurationLineText = QT_TRANSLATE_NOOP("TSourceList", "Duration: %1");
constexpr const char* BitRateLineText = QT_TRANSLATE_NOOP("TSourceList", "Bit rate: %1");
constexpr const char* AudioBitRateLineText = QT_TRANSLATE_NOOP("TSourceList", "Audio Bit rate: %1");
constexpr const char* DimensionLineText = QT_TRANSLATE_NOOP("TSourceList", "Dimension: %1 x %2");
constexpr const char* AudioEncoderLineText = QT_TRANSLATE_NOOP("TSourceList", "Audio Encoder: %1");
constexpr const char* LineTexts[] = {DurationLineText, BitRateLineText, AudioBitRateLineText, DimensionLineText,
                                     AudioEncoderLineText};
// Values that are words, not numbers.
constexpr const char* NoDurationText = QT_TRANSLATE_NOOP("TSourceList", "Duration is not preseted");
constexpr const char* NoBitRateText = QT_TRANSLATE_NOOP("TSourceList", "Bit rate is not preseted");
constexpr const char* ValueTexts[] = {NoDurationText, NoBitRateText};

} // namespace

std::string DurationText(int64_t durationUs) {
    return durationUs < 0 ? NoDurationText : FormatMicroseconds(durationUs);
}

std::string BitRateText(int32_t bitRate) {
    return bitRate < 1 ? NoBitRateText : std::to_string(bitRate / 1000) + " Kbps";
}

std::string TranslatedSourceLine(const std::string& line, TSourceTextTranslator translate) {
    if (!translate) return line;
    const auto value = [translate](const std::string& v) {
        for (const char* t : ValueTexts)
            if (v == t) return translate("TSourceList", t);
        return v;
    };
    for (const char* text : LineTexts) {
        // The English line is the template's head, then the value; "Dimension" has two numbers.
        const std::string t(text);
        const std::string head = t.substr(0, t.find("%1"));
        if (line.compare(0, head.size(), head) != 0 || line.size() == head.size()) continue;
        const std::string rest = line.substr(head.size());
        if (text == DimensionLineText) {
            const size_t by = rest.find(" x ");
            if (by == std::string::npos) continue;
            return FillPlaceholders(translate("TSourceList", text), {rest.substr(0, by), rest.substr(by + 3)});
        }
        return FillPlaceholders(translate("TSourceList", text), {value(rest)});
    }
    return line;
}

TSourceFile SourceFileFromProbe(TFFDecoder& decoder) {
    TSourceFile row;
    row.FullName = decoder.FileName();
    TFileStreamInfo file;
    decoder.GetFileStreamInfo(file);
    TVideoStreamInfo video;
    TAudioStreamInfo audio;
    if (decoder.FirstVideoStreamIndex() >= 0)
        decoder.GetVideoStreamInfo(decoder.FirstVideoStreamIndex(), video);
    if (decoder.FirstAudioStreamIndex() >= 0)
        decoder.GetAudioStreamInfo(decoder.FirstAudioStreamIndex(), audio);
    row.AudioOnly = decoder.FirstVideoStreamIndex() < 0;
    row.DurationLine = FillPlaceholders(DurationLineText, {DurationText(file.Duration)});
    row.RealDuration = file.Duration < 0 ? 0 : file.Duration;
    if (row.AudioOnly) {
        row.BitrateLine = FillPlaceholders(AudioBitRateLineText, {BitRateText(audio.BitRate)});
        row.DimensionLine = FillPlaceholders(AudioEncoderLineText, {audio.CodecName});
    } else {
        row.BitrateLine = FillPlaceholders(BitRateLineText, {BitRateText(video.BitRate)});
        const bool across = video.Rotation == 90 || video.Rotation == 270;
        row.DimensionLine = FillPlaceholders(DimensionLineText, {std::to_string(across ? video.Height : video.Width),
                                                     std::to_string(across ? video.Width : video.Height)});
    }
    row.FileSize = decoder.FileSize();
    row.VideoEncoder = "Video encoder: " + video.CodecName;
    row.AudioChannels = "Channels: " + std::to_string(audio.Channels);
    row.AudioSampleRate = "Sample rate: " + std::to_string(audio.SampleRate) + " Hz";
    row.AudioBitrate = "Bit rate: " + BitRateText(audio.BitRate);
    row.AudioEncoder = "Audio encoder: " + audio.CodecName;
    const double frameRate =
        video.FrameRateDen > 0 ? static_cast<double>(video.FrameRateNum) / video.FrameRateDen : 0.0;
    row.FrameRate = "Frame rate: " + FormatText("%.2f", frameRate);
    // The size as the picture is seen: a phone clip stored sideways is shown upright.
    row.Width = video.Width;
    row.Height = video.Height;
    row.AspectRatio = video.DisplayAspectRatio;
    if (video.Rotation == 90 || video.Rotation == 270) {
        std::swap(row.Width, row.Height);
        if (row.AspectRatio > 0) row.AspectRatio = 1.0f / row.AspectRatio;
    }
    return row;
}

void AddSourceFiles(TFFDecoder& decoder, const std::vector<std::string>& paths,
                    std::vector<TSourceFile>& rows, std::vector<std::string>& failed,
                    const std::function<void(const std::string&)>& log) {
    failed.clear();
    for (const std::string& path : paths) {
        if (!decoder.LoadFile(path)) {
            if (log) log("File load error: " + decoder.LastErrorMessage());
            failed.push_back(decoder.LastErrorMessage());
            continue;
        }
        TSourceFile row = SourceFileFromProbe(decoder);
        row.FullName = path;
        rows.push_back(std::move(row));
        decoder.CloseFile();
    }
}

} // namespace mw
