#include "download/Quality.h"

#include <cstdio>

namespace mw {

namespace {

constexpr TQualityInfo HQ5 = {"HQ5",
                              5,
                              "FLV",
                              "400 x 240",
                              "Mono 44KHz MP3",
                              ".flv",
                              "[Default Quality - HQ5 - (FLV, 400 x 240, Mono 44KHz MP3)]",
                              240};

constexpr std::array<TQualityInfo, QualityCount> Qualities = {{
    {"[HQ6]", 6, "FLV", "480 x 360", "Mono 44KHz MP3", ".flv", "[HQ6] - (FLV, 480 x 360, Mono 44KHz MP3)",
     360},
    {"[HQ18]", 18, "MP4(H.264)", "640 x 360", "Stereo 44KHz AAC", ".mp4",
     "[HQ18] - (MP4(H.264), 640 x 360, Stereo 44KHz AAC)", 360},
    {"[HQ35]", 35, "FLV", "854 x 480", "Stereo 44KHz AAC", ".flv",
     "[HQ35] - (FLV, 854 x 480, Stereo 44KHz AAC)", 480},
    {"[HQ22]", 22, "MP4(H.264)", "1280x720", "Stereo 44KHz AAC", ".mp4",
     "[HQ22] - (MP4(H.264), 1280 x 720, Stereo 44KHz AAC)", 720},
    {"[HQ13]", 13, "3GP", "176x144", "Stereo 8KHz", ".3gp", "[HQ13] - (3GP, 176 x 144, Stereo 8KHz)", 144},
    {"[HQ17]", 17, "3GP", "176x144", "Stereo 44KHz AAC", ".3gp",
     "[HQ17] - (3GP, 176 x 144, Stereo 44KHz AAC)", 144},
    {"[HQ34]", 34, "FLV", "640 x 360", "Stereo 44KHz AAC", ".flv",
     "[HQ34] - (FLV, 640 x 360, Stereo 44KHz AAC)", 360},
    {"[HQ37]", 37, "MP4(H.264)", "1920x1080", "Stereo 44KHz AAC", ".mp4",
     "[HQ37] - (MP4(H.264), 1920 x 1080, Stereo 44KHz AAC)", 1080},
    // Today's qualities: the codecs and the form of what is saved depend on what the site offers
    // (the label of the chosen formats names them once the video is known), so none is promised.
    {"[1440p]", 0, "As offered", "2560 x 1440", "Best audio", ".mp4",
     "[1440p] - (best video and audio of that size)", 1440},
    {"[2160p 4K]", 0, "As offered", "3840 x 2160", "Best audio", ".mp4",
     "[2160p 4K] - (best video and audio of that size)", 2160},
    {"[4320p 8K]", 0, "As offered", "7680 x 4320", "Best audio", ".mp4",
     "[4320p 8K] - (best video and audio of that size)", 4320},
    {"[Best available]", 0, "As offered", "The best offered", "Best audio", ".mp4",
     "[Best available] - (best video and audio offered)", 0},
}};

int CodeOfAttempt(int attempt, const TQualityOrder& slots) {
    if (attempt < 1 || attempt > QualityCount) return -1;
    return slots[static_cast<size_t>(attempt - 1)];
}

} // namespace

int QualityCodeOfAttempt(int attempt, const TQualityOrder& slots) {
    return CodeOfAttempt(attempt, slots);
}

const TAudioOnlyInfo& AudioOnlyFormat(int code) {
    return code >= 0 && code < static_cast<int>(AudioOnlyFormats.size())
               ? AudioOnlyFormats[static_cast<size_t>(code)]
               : AudioOnlyFormats[0];
}

bool IsTodayQuality(int code) {
    return code >= Quality1440 && code < QualityCount;
}

TQualityOrder OrderUpTo(int lines) {
    if (lines <= 0) return BestAvailableOrder;
    TQualityOrder order{};
    size_t n = 0;
    for (uint8_t code : BestAvailableOrder)
        if (code != QualityBest && Qualities[code].Lines <= lines) order[n++] = code;
    // Above the ceiling: the nearest first, then the best available.
    for (auto it = BestAvailableOrder.rbegin(); it != BestAvailableOrder.rend(); ++it)
        if (*it != QualityBest && Qualities[*it].Lines > lines) order[n++] = *it;
    order[n] = QualityBest;
    return order;
}

const TQualityInfo& QualityByCode(int code) {
    return IsQualityCode(code) ? Qualities[static_cast<size_t>(code)] : HQ5;
}
bool IsQualityCode(int code) {
    return code >= 0 && code < QualityCount;
}
const TQualityInfo& DefaultQuality() {
    return HQ5;
}

std::string QualityShortLabel(int attempt, const TQualityOrder& slots) {
    const int code = CodeOfAttempt(attempt, slots);
    return IsQualityCode(code) ? Qualities[static_cast<size_t>(code)].ShortLabel : HQ5.LongLabel;
}

std::string QualityLongLabel(const std::string& shortLabel) {
    for (const auto& q : Qualities)
        if (shortLabel == q.ShortLabel) return q.LongLabel;
    return HQ5.LongLabel;
}

std::string QualityExtension(int attempt, const TQualityOrder& slots) {
    const int code = CodeOfAttempt(attempt, slots);
    return IsQualityCode(code) ? Qualities[static_cast<size_t>(code)].Extension : HQ5.Extension;
}

std::string QualityStreamAddress(int attempt, const TQualityOrder& slots, const TStreamTable& table) {
    if (attempt == 0) return table.Get(HQ5.Format);
    const int code = CodeOfAttempt(attempt, slots);
    return IsQualityCode(code) ? table.Get(Qualities[static_cast<size_t>(code)].Format) : "";
}

std::string PreferenceSummary(bool preferHighQuality, const TQualityOrder& slots) {
    if (!preferHighQuality) return HQ5.LongLabel;
    std::string text = "Prefer: ";
    for (int i = 1; i <= QualityCount; ++i) {
        if (i > 1) text += " > ";
        text += QualityShortLabel(i, slots);
    }
    return text;
}

uint8_t QualityCodeOfShortLabel(const std::string& shortLabel) {
    for (int code = QualityCount - 1; code >= 1; --code)
        if (shortLabel == Qualities[static_cast<size_t>(code)].ShortLabel) return static_cast<uint8_t>(code);
    return 0;
}

TYouTubeHQModel::TYouTubeHQModel(TQualityOrder& slots) : FSlots(slots) {
    Fill();
}

void TYouTubeHQModel::Fill() {
    FRows.clear();
    for (uint8_t code : FSlots) {
        if (!IsQualityCode(code)) continue;
        const auto& q = Qualities[code];
        FRows.push_back({q.ShortLabel, q.FormatText, q.Video, q.Audio});
    }
    if (FSelected >= static_cast<int>(FRows.size())) FSelected = -1;
}

void TYouTubeHQModel::Up() {
    if (FSelected <= 0) return;
    std::swap(FRows[static_cast<size_t>(FSelected)], FRows[static_cast<size_t>(FSelected - 1)]);
    --FSelected;
}

void TYouTubeHQModel::Down() {
    if (FSelected < 0 || FSelected + 1 >= static_cast<int>(FRows.size())) return;
    std::swap(FRows[static_cast<size_t>(FSelected)], FRows[static_cast<size_t>(FSelected + 1)]);
    ++FSelected;
}

void TYouTubeHQModel::Default() {
    FSlots = DefaultOrder;
    Fill();
}

void TYouTubeHQModel::BestAvailable() {
    FSlots = BestAvailableOrder;
    Fill();
}

void TYouTubeHQModel::OK() {
    for (size_t i = 0; i < FRows.size() && i < FSlots.size(); ++i)
        FSlots[i] = QualityCodeOfShortLabel(FRows[i].Type);
}

} // namespace mw
