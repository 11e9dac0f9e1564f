#include "download/ExtractorFormats.h"

#include "app/UserSettings.h"
#include "app/UtilFuncs.h"
#include "download/ExtractorProgram.h"
#include "download/LinkList.h"
#include "download/Quality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace mw {

namespace {

using nlohmann::json;

// What a container can hold.
enum : unsigned { ctMP4 = 1, ctFLV = 2, ct3GP = 4 };

// Where each quality of the table sits: its lines and its container. HQ6 is offered only by its
// own format number.
struct TPlacement {
    int Format;
    int Lines;
    unsigned Container;
    bool ByHeight;
};
constexpr std::array<TPlacement, 9> Placements = {{
    {37, 1080, ctMP4, true},
    {22, 720, ctMP4, true},
    {35, 480, ctFLV, true},
    {18, 360, ctMP4, true},
    {34, 360, ctFLV, true},
    {5, 240, ctFLV, true},
    {17, 144, ct3GP, true},
    {13, 144, ct3GP, true},
    {6, 360, ctFLV, false},
}};
// Today's qualities by their bands; the best available (0 lines) takes the highest of all.
constexpr struct {
    int Code, Lines;
} TodayPlacements[] = {{Quality1440, 1440}, {Quality2160, 2160}, {Quality4320, 4320}, {QualityBest, 0}};
constexpr std::array<int, 9> Bands = {4320, 2160, 1440, 1080, 720, 480, 360, 240, 144};
// The site's older MP4 qualities, which prefer H.264 with AAC.
constexpr int H264Formats[] = {18, 22, 37};
// The language preference the engine gives a video's original audio track.
constexpr int OriginalLanguagePreference = 10;
// A format without a height (a plain file link) is taken as the middle quality.
constexpr int UnknownLines = 360;

struct TCodecRule {
    const char* Prefix;
    unsigned Containers;
};
constexpr TCodecRule VideoCodecs[] = {
    {"avc1", ctMP4 | ctFLV | ct3GP}, {"avc3", ctMP4 | ctFLV | ct3GP}, {"h264", ctMP4 | ctFLV | ct3GP},
    {"hev1", ctMP4}, {"hvc1", ctMP4}, {"h265", ctMP4}, {"hevc", ctMP4}, {"vp09", ctMP4}, {"vp9", ctMP4},
    {"av01", ctMP4}, {"mp4v", ctMP4 | ct3GP}, {"h263", ct3GP}, {"s263", ct3GP}, {"flv1", ctFLV}, {"vp6", ctFLV},
};
constexpr TCodecRule AudioCodecs[] = {
    {"mp4a", ctMP4 | ctFLV | ct3GP}, {"aac", ctMP4 | ctFLV | ct3GP}, {"mp3", ctMP4 | ctFLV}, {"opus", ctMP4},
    {"ac-3", ctMP4}, {"ac3", ctMP4}, {"ec-3", ctMP4}, {"eac3", ctMP4}, {"flac", ctMP4}, {"samr", ct3GP},
    {"amr", ct3GP},
};
// When the extractor does not know the codec, the file's extension says what it likely holds.
constexpr TCodecRule Extensions[] = {
    {"mp4", ctMP4 | ctFLV | ct3GP}, {"m4v", ctMP4 | ctFLV | ct3GP}, {"m4a", ctMP4 | ctFLV | ct3GP},
    {"mov", ctMP4}, {"flv", ctFLV}, {"3gp", ct3GP | ctMP4},
};
// Protocols over http(s) only: the extractor is never sent to another scheme by a site.
constexpr const char* WebProtocols[] = {"http", "https", "m3u8", "m3u8_native", "http_dash_segments",
                                        "http_dash_segments_generator"};
constexpr size_t MaxFormats = 2000;
constexpr size_t MaxIdBytes = 64;
constexpr size_t MaxPageURLBytes = 2048;

template <size_t N> unsigned RuleMask(const TCodecRule (&rules)[N], const std::string& name) {
    const std::string lower = LowerCase(name);
    for (const auto& r : rules)
        if (lower.rfind(r.Prefix, 0) == 0) return r.Containers;
    return 0;
}

std::string Text(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool IsNone(const json& j, const char* key) {
    return Text(j, key) == "none";
}
double Number(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) && v > 0 && v < 1e12 ? v : 0;
}

// A plain token: nothing in it can change the meaning of a format selection.
bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > MaxIdBytes) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '=';
    });
}

struct TFormat {
    std::string Id, VCodec, ACodec, Language;
    bool Video = false, Audio = false;
    unsigned VideoFits = 0, AudioFits = 0; // containers its streams fit
    int Lines = 0;                         // 0: unknown
    double Rate = 0;                       // kbit/s
    double Fps = 0;
    int LanguagePreference = 0;
    bool Original = false; // the video's own audio track (not a dub)
    bool Hls = false;
    bool Hdr = false;
    size_t Order = 0;
};

int IntNumber(const json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1000.0, 1000.0)) : 0;
}

bool ReadFormat(const json& f, size_t order, TFormat& out) {
    if (!f.is_object()) return false;
    out.Id = Text(f, "format_id");
    if (!IsPlainId(out.Id)) return false;
    if (const auto drm = f.find("has_drm"); drm != f.end() && !(drm->is_boolean() && !drm->get<bool>()) &&
                                            !drm->is_null())
        return false; // locked, or perhaps locked ("maybe")
    std::string protocol = Text(f, "protocol");
    if (protocol.empty()) {
        const std::string url = LowerCase(Text(f, "url"));
        protocol = url.rfind("https://", 0) == 0 ? "https" : url.rfind("http://", 0) == 0 ? "http" : "";
    }
    if (std::none_of(std::begin(WebProtocols), std::end(WebProtocols),
                     [&](const char* p) { return protocol == p; }))
        return false;
    out.Hls = protocol.rfind("m3u8", 0) == 0;
    // Whether a format has sound is its audio codec: absent (unknown), "none" or a codec. The
    // engine writes audio_ext "none" for every format with a picture, muxed or not.
    out.Video = !IsNone(f, "vcodec");
    out.Audio = !IsNone(f, "acodec");
    const unsigned byExt = RuleMask(Extensions, Text(f, "ext"));
    out.VCodec = Text(f, "vcodec");
    out.ACodec = Text(f, "acodec");
    out.VideoFits = out.VCodec.empty() ? byExt : RuleMask(VideoCodecs, out.VCodec);
    out.AudioFits = out.ACodec.empty() ? byExt : RuleMask(AudioCodecs, out.ACodec);
    // The quality of an upright video is its width.
    const double h = Number(f, "height"), w = Number(f, "width");
    const double lines = h > 0 && w > 0 ? std::min(h, w) : h;
    out.Lines = lines > 0 && lines < 100000 ? static_cast<int>(lines) : 0;
    out.Rate = Number(f, "tbr");
    if (out.Rate == 0) out.Rate = Number(f, out.Audio && !out.Video ? "abr" : "vbr");
    out.Fps = std::min(Number(f, "fps"), 1000.0);
    const std::string language = Text(f, "language");
    out.Language = IsLanguageTag(language) ? language : "";
    out.LanguagePreference = IntNumber(f, "language_preference");
    out.Original = LowerCase(Text(f, "format_note")).find("original") != std::string::npos ||
                   out.LanguagePreference >= OriginalLanguagePreference;
    const std::string range = Text(f, "dynamic_range");
    out.Hdr = !range.empty() && range != "SDR";
    out.Order = order;
    return true;
}

int BandOf(int lines) {
    if (lines <= 0) return UnknownLines;
    for (int band : Bands)
        if (lines >= band) return band;
    return Bands.back();
}

// How well a format's sound fits the user's choice: the chosen language, then the original
// track, then the site's own preference, then a plain (non-HLS) transfer.
std::array<int, 4> SoundRank(const TFormat& f, const std::string& language) {
    const std::string own = LowerCase(f.Language), chosen = LowerCase(language);
    const bool matches = !chosen.empty() && (own == chosen || own.rfind(chosen + "-", 0) == 0);
    return {matches ? 1 : 0, f.Original ? 1 : 0, f.LanguagePreference, f.Hls ? 0 : 1};
}

struct TRules {
    const std::string& Language;
    bool PreferH264 = false; // H.264 with AAC when the site has them (the older MP4 qualities)
};

bool IsH264(const TFormat& f) {
    return RuleMask(VideoCodecs, f.VCodec) == (ctMP4 | ctFLV | ct3GP) && !f.VCodec.empty();
}
bool IsAac(const TFormat& f) {
    const std::string c = LowerCase(f.ACodec);
    return c.rfind("mp4a", 0) == 0 || c.rfind("aac", 0) == 0;
}

// The best audio-only format a container can hold; nullptr when there is none.
const TFormat* BestAudio(const std::vector<TFormat>& formats, unsigned container, const TRules& rules) {
    const TFormat* best = nullptr;
    for (const auto& f : formats) {
        if (f.Video || !f.Audio || !(f.AudioFits & container)) continue;
        if (!best) {
            best = &f;
            continue;
        }
        const auto rank = SoundRank(f, rules.Language), bestRank = SoundRank(*best, rules.Language);
        if (rank != bestRank) {
            if (rank > bestRank) best = &f;
        } else if (rules.PreferH264 && IsAac(f) != IsAac(*best)) {
            if (IsAac(f)) best = &f;
        } else if (f.Rate > best->Rate) {
            best = &f;
        }
    }
    return best;
}

// The sound a format would be saved with: its own when it has sound, else the best audio.
const TFormat* SoundOf(const std::vector<TFormat>& formats, const TFormat& f, unsigned container,
                       const TRules& rules) {
    if (!f.Video || !(f.VideoFits & container)) return nullptr;
    if (f.Audio) return (f.AudioFits & container) ? &f : nullptr;
    return BestAudio(formats, container, rules);
}

std::string SelectionOf(const TFormat& f, const TFormat* sound) {
    if (!sound) return "";
    return sound == &f ? f.Id : f.Id + "+" + sound->Id;
}

// Codec names as a user knows them, by the engine's codec prefixes.
constexpr struct {
    const char* Prefix;
    const char* Name;
} CodecNames[] = {{"avc", "H.264"},    {"h264", "H.264"}, {"hev", "H.265"},   {"hvc", "H.265"},
                  {"h265", "H.265"},   {"vp09", "VP9"},   {"vp9", "VP9"},     {"vp8", "VP8"},
                  {"av01", "AV1"},     {"mp4a", "AAC"},   {"aac", "AAC"},     {"opus", "Opus"},
                  {"mp3", "MP3"},      {"ac-3", "AC-3"},  {"ec-3", "E-AC-3"}, {"flac", "FLAC"},
                  {"vorbis", "Vorbis"}};

std::string CodecName(const std::string& codec) {
    const std::string lower = LowerCase(codec);
    for (const auto& c : CodecNames)
        if (lower.rfind(c.Prefix, 0) == 0) return c.Name;
    return "";
}

// What a selection saves, in words: picture (codec, HDR, size, rate) and sound.
std::string Describe(const TFormat& video, const TFormat* sound) {
    std::string text;
    if (video.Video) {
        std::string picture = CodecName(video.VCodec);
        if (video.Hdr) picture += picture.empty() ? "HDR" : " HDR";
        if (video.Lines) picture += (picture.empty() ? "" : " ") + std::to_string(video.Lines) + "p";
        if (video.Fps > 30.5)
            picture += " " + std::to_string(static_cast<int>(std::lround(video.Fps))) + " fps";
        text = picture;
    }
    if (sound) {
        std::string audio = CodecName(sound->ACodec);
        if (!sound->Language.empty()) audio += (audio.empty() ? "" : " ") + ("(" + sound->Language + ")");
        if (!audio.empty()) text += (text.empty() ? "" : ", ") + audio;
    }
    return text;
}

// Whether a candidate of a quality beats the best so far: the sound's fit, the nearest lines, a
// plain transfer, H.264 for the older MP4 qualities, the higher rate, muxed over merged.
struct TCandidate {
    const TFormat* Video = nullptr;
    const TFormat* Sound = nullptr;
};
bool Beats(const TCandidate& a, const TCandidate& b, int lines, const TRules& rules) {
    if (!b.Video) return true;
    const auto ra = SoundRank(*a.Sound, rules.Language), rb = SoundRank(*b.Sound, rules.Language);
    if (ra[0] != rb[0] || ra[1] != rb[1]) return ra > rb;
    const int da = a.Video->Lines ? a.Video->Lines - lines : 0,
              db = b.Video->Lines ? b.Video->Lines - lines : 0;
    if (lines > 0 && da != db) return da < db;
    if (lines <= 0 && a.Video->Lines != b.Video->Lines) return a.Video->Lines > b.Video->Lines;
    if (lines <= 0 && a.Video->Fps != b.Video->Fps) return a.Video->Fps > b.Video->Fps;
    if (a.Video->Hls != b.Video->Hls) return !a.Video->Hls;
    if (rules.PreferH264 && IsH264(*a.Video) != IsH264(*b.Video)) return IsH264(*a.Video);
    if (a.Video->Rate != b.Video->Rate) return a.Video->Rate > b.Video->Rate;
    return a.Video->Audio && !b.Video->Audio;
}

} // namespace

bool WithinParseBudget(const std::string& text) {
    int depth = 0;
    size_t values = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxExtractorAnswerDepth) return false;
            ++values;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' || c == ':') {
            if (++values > MaxExtractorAnswerValues) return false;
        }
    }
    return true;
}

namespace {

// An id the list gives twice cannot name one format.
void DropAmbiguousIds(std::vector<TFormat>& formats) {
    std::map<std::string, int> count;
    for (const auto& f : formats)
        ++count[f.Id];
    formats.erase(std::remove_if(formats.begin(), formats.end(), [&](const TFormat& f) { return count[f.Id] > 1; }),
                  formats.end());
}

size_t Utf8Prefix(const std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// The best candidate of a band (lines 0: of all) for a container, among the formats not kept by
// their own number.
TCandidate BestOfBand(const std::vector<TFormat>& formats, const std::vector<bool>& kept, int lines,
                      unsigned container, const TRules& rules) {
    TCandidate best;
    for (size_t i = 0; i < formats.size(); ++i) {
        const TFormat& f = formats[i];
        if (kept[i] || (lines > 0 && BandOf(f.Lines) != lines)) continue;
        const TCandidate c{&f, SoundOf(formats, f, container, rules)};
        if (c.Sound && Beats(c, best, lines, rules)) best = c;
    }
    return best;
}

void Offer(TExtractorVideo& video, const TCandidate& c, std::string& selection) {
    selection = SelectionOf(*c.Video, c.Sound);
    if (!selection.empty()) video.Saves[selection] = Describe(*c.Video, c.Sound);
}

void PlaceSiteQualities(const std::vector<TFormat>& formats, const TExtractorChoice& choice,
                        TExtractorVideo& video) {
    std::vector<bool> kept(formats.size(), false);
    for (size_t i = 0; i < formats.size(); ++i)
        for (const auto& p : Placements)
            if (formats[i].Id == std::to_string(p.Format)) kept[i] = true;
    for (const auto& p : Placements) {
        const TRules rules{choice.Language, std::find(std::begin(H264Formats), std::end(H264Formats),
                                                      p.Format) != std::end(H264Formats)};
        std::string selection;
        // A format of the site's own number keeps its quality.
        for (const auto& f : formats)
            if (selection.empty() && f.Id == std::to_string(p.Format))
                Offer(video, {&f, SoundOf(formats, f, p.Container, rules)}, selection);
        if (selection.empty() && p.ByHeight) {
            const TCandidate best = BestOfBand(formats, kept, p.Lines, p.Container, rules);
            if (best.Video) Offer(video, best, selection);
        }
        if (!selection.empty()) video.Selections.Set(p.Format, selection);
    }
    const std::vector<bool> none(formats.size(), false);
    for (const auto& p : TodayPlacements) {
        const TCandidate best = BestOfBand(formats, none, p.Lines, ctMP4, {choice.Language});
        if (best.Video) Offer(video, best, video.Today[static_cast<size_t>(p.Code - Quality1440)]);
    }
}

// The sound alone: the best audio-only format in any container, else the muxed one of fewest lines.
void PlaceAudio(const std::vector<TFormat>& formats, const TExtractorChoice& choice, TExtractorVideo& video) {
    const TRules rules{choice.Language};
    const TFormat* audio = BestAudio(formats, ctMP4 | ctFLV | ct3GP, rules);
    for (const auto& f : formats)
        if (!audio && !f.Video && f.Audio) audio = &f;
    for (const auto& f : formats)
        if (!audio || (audio->Video && f.Video && f.Audio && f.Lines < audio->Lines))
            audio = f.Audio ? &f : audio;
    if (!audio) return;
    video.Audio = audio->Id;
    video.Saves[audio->Id] = Describe(TFormat{}, audio);
}

void ReadLive(const json& j, TExtractorVideo& video) {
    const std::string status = Text(j, "live_status");
    const auto live = j.find("is_live");
    if (status == "is_upcoming")
        video.Live = TLiveState::Upcoming;
    else if (status == "is_live" || (live != j.end() && live->is_boolean() && live->get<bool>()))
        video.Live = TLiveState::Live;
    const double release = Number(j, "release_timestamp");
    video.ReleaseTime = release > 0 && release < 1e11 ? static_cast<int64_t>(release) : 0;
}

} // namespace

std::string SelectionOfCode(const TExtractorVideo& video, int code) {
    if (IsTodayQuality(code)) return video.Today[static_cast<size_t>(code - Quality1440)];
    return IsQualityCode(code) ? video.Selections.Get(QualityByCode(code).Format) : "";
}

bool ParseExtractorAnswer(const std::string& text, TExtractorVideo& video, std::string& reason,
                          const TExtractorChoice& choice) {
    video = TExtractorVideo{};
    if (text.size() > MaxExtractorAnswerBytes) {
        reason = "The download engine's answer is too large.";
        return false;
    }
    if (!WithinParseBudget(text)) {
        reason = "The download engine's answer is nested too deeply or holds too many values.";
        return false;
    }
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        reason = "The download engine's answer cannot be read.";
        return false;
    }
    if (const auto v = j.find("_version"); v != j.end() && v->is_object())
        video.Version = CleanExtractorVersion(Text(*v, "version"));
    const std::string type = Text(j, "_type");
    if (type == "playlist" || type == "multi_video") {
        reason = ListLinkText;
        return false;
    }
    const std::string title = Text(j, "title");
    video.Title = title.substr(0, Utf8Prefix(title, MaxExtractorTitleBytes));
    const std::string page = Text(j, "webpage_url");
    video.PageURL = page.substr(0, Utf8Prefix(page, MaxPageURLBytes));
    ReadLive(j, video);

    std::vector<TFormat> formats;
    const auto list = j.find("formats");
    if (list != j.end() && list->is_array()) {
        for (size_t i = 0; i < list->size() && i < MaxFormats; ++i) {
            TFormat f;
            if (ReadFormat((*list)[i], i, f)) formats.push_back(f);
        }
    } else {
        TFormat f; // a video of one format describes it at the top
        if (ReadFormat(j, 0, f)) formats.push_back(f);
    }
    DropAmbiguousIds(formats);
    if (video.Live == TLiveState::Upcoming) {
        reason = "The broadcast has not started yet.";
        return false;
    }
    if (choice.AudioOnly) {
        PlaceAudio(formats, choice, video);
        if (!video.Audio.empty()) return true;
        reason = formats.empty() ? "The download engine found no video it may download on this page."
                                 : "The video offers no sound to save.";
        return false;
    }
    PlaceSiteQualities(formats, choice, video);
    const bool anyToday =
        std::any_of(video.Today.begin(), video.Today.end(), [](auto& t) { return !t.empty(); });
    const bool pictureAndSound =
        std::any_of(formats.begin(), formats.end(), [](auto& f) { return f.Video; }) &&
        std::any_of(formats.begin(), formats.end(), [](auto& f) { return f.Audio; });
    if (video.Selections.Empty() && !anyToday && pictureAndSound) {
        // Nothing fits a quality of the table: the engine chooses, and the row says so.
        video.Today[QualityBest - Quality1440] = EngineBestSelection;
        video.Saves[EngineBestSelection] = "the download engine's own choice";
    }
    if (video.Selections.Empty() && video.Today[QualityBest - Quality1440].empty()) {
        reason = formats.empty() ? "The download engine found no video it may download on this page."
                                 : "The video offers no format of the known qualities.";
        return false;
    }
    return true;
}

} // namespace mw
