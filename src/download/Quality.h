// The quality table, the user's preference order (slots 1..12 of quality codes 0..11) and the model
// of the preference dialog. Codes 0..7 are the site's format numbers; codes 8..11 are today's
// qualities (1440p, 2160p, 4320p, the best available), which only the extractor road offers.
// Codes outside 0..11 (a hand-edited settings file) are treated as the default quality by the
// labels and give no stream address.
#pragma once

#include "download/VideoInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

struct TQualityInfo {
    const char* ShortLabel;
    int Format; // the site's format number
    const char* FormatText;
    const char* Video;
    const char* Audio;
    const char* Extension;
    const char* LongLabel;
    int Lines; // the picture's lines (the shorter side); 0 for the best available
};

inline constexpr int QualityCount = 12;
// Codes of today's qualities.
inline constexpr int Quality1440 = 8, Quality2160 = 9, Quality4320 = 10, QualityBest = 11;
using TQualityOrder = std::array<uint8_t, QualityCount>;

// Codes 0..11.
const TQualityInfo& QualityByCode(int code);
// Whether a code is one of today's (no format number of the site).
bool IsTodayQuality(int code);
bool IsQualityCode(int code);
// HQ5, the default quality.
const TQualityInfo& DefaultQuality();

inline constexpr TQualityOrder DefaultOrder = {1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11};
inline constexpr TQualityOrder BestAvailableOrder = {11, 10, 9, 8, 7, 3, 2, 1, 0, 6, 4, 5};
// The best available order from the quality of `lines` down: the qualities above it follow the
// others, nearest first, and the best available comes last. 0: the best available order.
TQualityOrder OrderUpTo(int lines);

// Attempt 0 is HQ5; attempts 1..12 are the slots of the order.
std::string QualityShortLabel(int attempt, const TQualityOrder& slots);
std::string QualityLongLabel(const std::string& shortLabel);
std::string QualityExtension(int attempt, const TQualityOrder& slots);
std::string QualityStreamAddress(int attempt, const TQualityOrder& slots, const TStreamTable& table);
std::string PreferenceSummary(bool preferHighQuality, const TQualityOrder& slots);
// The code of an attempt (0..11 for slots, -1 for attempt 0 or anything outside).
int QualityCodeOfAttempt(int attempt, const TQualityOrder& slots);
// "[HQ37]" -> 7 ... "[HQ18]" -> 1, "[Best available]" -> 11; anything else 0.
uint8_t QualityCodeOfShortLabel(const std::string& shortLabel);

// The formats "Audio only" saves (in the numbering of the AudioOnlyFormat setting): the name shown,
// the file's extension and the word the command line takes.
struct TAudioOnlyInfo {
    const char* Name;
    const char* Extension;
    const char* Word;
};
inline constexpr std::array<TAudioOnlyInfo, 3> AudioOnlyFormats = {
    {{"MP3", ".mp3", "mp3"}, {"M4A", ".m4a", "m4a"}, {"Opus", ".opus", "opus"}}};
// Outside the numbering: MP3.
const TAudioOnlyInfo& AudioOnlyFormat(int code);

// The preference dialog without its widgets: rows in slot order, Up, Down, Default, Best Available, OK.
class TYouTubeHQModel {
  public:
    struct TRow {
        std::string Type, Format, Video, Audio;
    };
    // Works on the slots directly (Default and Best Available change them at once).
    explicit TYouTubeHQModel(TQualityOrder& slots);

    const std::vector<TRow>& Rows() const { return FRows; }
    int Selected() const { return FSelected; }
    void Select(int row) { FSelected = row >= 0 && row < static_cast<int>(FRows.size()) ? row : -1; }

    void Up();
    void Down();
    void Default();
    void BestAvailable();
    // Stores the rows, in list order, into the slots. A list shorter than twelve rows (codes
    // outside 0..11 show no row) leaves the remaining slots as they are.
    void OK();

  private:
    void Fill();
    TQualityOrder& FSlots;
    std::vector<TRow> FRows;
    int FSelected = -1;
};

} // namespace mw
