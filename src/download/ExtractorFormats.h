// The extractor's answer about a video (its -J output): the title, and its formats mapped onto the
// quality table. A format whose id is one of the stream table's format numbers keeps that quality;
// the others are placed by height and by what the quality's container can hold, and a separate
// video-only and audio-only pair counts as one quality (the best video of that height with the
// best audio). The answer is hostile text: sizes are bounded and format ids are used only when
// they are plain tokens, so they cannot change the meaning of a format selection.
// No Qt; any thread.
#pragma once

#include "download/VideoInfo.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace mw {

// The longest answer read (a video of today's site with all its formats and captions is a few MB).
inline constexpr size_t MaxExtractorAnswerBytes = 32u << 20;
// The deepest nesting of an answer read (a video's description nests a few levels), and the most
// values it may hold: the parsed form takes memory by values, not by bytes.
inline constexpr int MaxExtractorAnswerDepth = 64;
inline constexpr size_t MaxExtractorAnswerValues = 2000000;
// The longest title kept (bytes, at a character boundary).
inline constexpr size_t MaxExtractorTitleBytes = 1024;

// The selection that leaves the choice to the engine (its own best picture with its best sound);
// taken when no format fits a quality of the table. Not a plain id, so no format can be named so.
inline constexpr const char* EngineBestSelection = "*engine-best*";

// What the user chose beyond the quality: the audio track's language ("" for the original one)
// and whether only the sound is wanted.
struct TExtractorChoice {
    std::string Language;
    bool AudioOnly = false;
    uint8_t AudioFormat = 0; // what the sound becomes (AudioOnlyFormats)
};

// Where the video stands as a live broadcast.
enum class TLiveState { None, Live, Upcoming };

struct TExtractorVideo {
    std::string Title;   // as the site gives it (bounded); the file name is made from it
    std::string PageURL; // the page the extractor read
    std::string Version; // the extractor's version as its answer gives it ("" when it does not)
    // Per format number of the stream table: the format selection for -f ("" when not offered).
    TStreamTable Selections;
    // Today's qualities (1440p, 2160p, 4320p, the best available), in code order.
    std::array<std::string, 4> Today;
    // The best sound alone (for "Audio only"); a muxed format when the site has no audio-only one.
    std::string Audio;
    // What a selection saves, in words ("MP4, VP9 HDR 3840 x 2160 60 fps, Opus (en)").
    std::map<std::string, std::string> Saves;
    TLiveState Live = TLiveState::None;
    int64_t ReleaseTime = 0; // an upcoming broadcast's start (seconds since the epoch; 0: unknown)
};

// The selection of a quality code (0..11; "" when not offered).
std::string SelectionOfCode(const TExtractorVideo& video, int code);
// The answer's nesting and its count of values within their bounds, read without parsing it.
bool WithinParseBudget(const std::string& text);

// False with the reason when the answer is not a video's description or names no usable format
// (the version is read all the same when the answer gives it). An upcoming broadcast is read
// (Live, ReleaseTime) even without formats; its reason says so.
bool ParseExtractorAnswer(const std::string& json, TExtractorVideo& video, std::string& reason,
                          const TExtractorChoice& choice = {});

} // namespace mw
