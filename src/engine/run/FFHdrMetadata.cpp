#include "engine/run/FFHdrMetadata.h"

#include "engine/FFLog.h"
#include "engine/run/FFRunState.h"
#include "engine/run/FFSourceAgain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace mw {

namespace {

// The mastering display in plain numbers: CIE 1931 chromaticities (0..1) and cd/m².
struct TDisplay {
    double G[2], B[2], R[2], White[2], MaxLuminance, MinLuminance;
};

bool Fraction(AVRational q, double most, double& value) {
    if (q.den <= 0 || q.num < 0) return false;
    value = av_q2d(q);
    return value <= most;
}

// False for values no display has (a hostile file's side data): they would be refused or wrapped.
bool DisplayOf(const AVMasteringDisplayMetadata& m, TDisplay& d) {
    // The metadata's primaries are red, green, blue.
    double* targets[3] = {d.R, d.G, d.B};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 2; ++i)
            if (!Fraction(m.display_primaries[c][i], 1.0, targets[c][i])) return false;
    return Fraction(m.white_point[0], 1.0, d.White[0]) && Fraction(m.white_point[1], 1.0, d.White[1]) &&
           Fraction(m.max_luminance, 10000.0, d.MaxLuminance) &&
           Fraction(m.min_luminance, d.MaxLuminance, d.MinLuminance) && d.MaxLuminance > 0;
}

// HEVC's SEI units: chromaticities in 1/50000, luminance in 1/10000 cd/m².
std::string HevcUnits(const TDisplay& d) {
    auto c = [](double v) { return std::lround(v * 50000); };
    char text[160];
    std::snprintf(text, sizeof text, "G(%ld,%ld)B(%ld,%ld)R(%ld,%ld)WP(%ld,%ld)L(%ld,%ld)", c(d.G[0]),
                  c(d.G[1]), c(d.B[0]), c(d.B[1]), c(d.R[0]), c(d.R[1]), c(d.White[0]), c(d.White[1]),
                  std::lround(d.MaxLuminance * 10000), std::lround(d.MinLuminance * 10000));
    return text;
}

std::string PlainUnits(const TDisplay& d) {
    char text[200];
    std::snprintf(text, sizeof text, "G(%.5f,%.5f)B(%.5f,%.5f)R(%.5f,%.5f)WP(%.5f,%.5f)L(%.4f,%.4f)", d.G[0],
                  d.G[1], d.B[0], d.B[1], d.R[0], d.R[1], d.White[0], d.White[1], d.MaxLuminance,
                  d.MinLuminance);
    return text;
}

struct THdrEncoderRow {
    const char* Encoder;
    const char* Option;
    const char* Signal; // switches the encoder's HDR10 signalling on; nullptr: none needed
    const char* MasteringKey;
    std::string (*Mastering)(const TDisplay&);
    const char* LightKey;
};
constexpr THdrEncoderRow HdrEncoders[] = {
    {"libx265", "x265-params", "hdr10", "master-display", HevcUnits, "max-cll"},
    {"libsvtav1", "svtav1-params", nullptr, "mastering-display", PlainUnits, "content-light"},
};

bool HasKey(const std::string& given, const char* key) {
    const std::string k = std::string(key) + "=";
    for (size_t at = given.find(k); at != std::string::npos; at = given.find(k, at + 1))
        if (at == 0 || given[at - 1] == ':') return true;
    return false;
}

// The side data of a kind, when it has the size of its record.
template <typename T> bool TakeSideData(const uint8_t* data, size_t size, T& target) {
    if (!data || size < sizeof(T)) return false;
    std::memcpy(&target, data, sizeof(T));
    return true;
}

void FromStream(const AVStream* stream, THdrMetadata& m) {
    size_t size = 0;
    const uint8_t* data =
        FFApi.av_stream_get_side_data(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, &size);
    m.HasMastering = TakeSideData(data, size, m.Mastering) && m.Mastering.has_primaries;
    data = FFApi.av_stream_get_side_data(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, &size);
    m.HasLight = TakeSideData(data, size, m.Light);
}

// The first decoded picture's metadata, over a fresh opening of the input (the packets read are
// bounded: a stream whose first picture does not come soon has none to give).
void FromFirstPicture(TRunState& run, const TRunInputStream& ist, THdrMetadata& m) {
    constexpr int MostPackets = 256;
    const AVFormatContext* ic = run.Job.Inputs[static_cast<size_t>(ist.FileIndex)].Context.get();
    // A pipe or a live stream read twice would lose the run's own data: only what can be read again.
    if (!ic->pb || !(ic->pb->seekable & AVIO_SEEKABLE_NORMAL) ||
        (ic->url && std::strncmp(ic->url, "pipe:", 5) == 0))
        return;
    TSourceAgain again;
    OpenSourceAgain(again, ic->url ? ic->url : "", ist.Stream->index, "Cannot open the input again",
                    "Cannot decode the pictures");
    TPacketPtr packet(FFApi.av_packet_alloc());
    TFramePtr frame(FFApi.av_frame_alloc());
    if (!packet || !frame) RaiseRunError("Could not alloc buffer.");
    bool decoded = false;
    for (int n = 0; n < MostPackets && !decoded && !run.Stopping(); ++n) {
        if (FFApi.av_read_frame(again.Input.get(), packet.get()) < 0) break;
        if (packet->stream_index == again.StreamIndex &&
            FFApi.avcodec_send_packet(again.Decoder.get(), packet.get()) >= 0)
            decoded = FFApi.avcodec_receive_frame(again.Decoder.get(), frame.get()) >= 0;
        FFApi.av_packet_unref(packet.get());
    }
    if (!decoded) return;
    for (int i = 0; i < frame->nb_side_data; ++i) {
        const AVFrameSideData* side = frame->side_data[i];
        if (side->type == AV_FRAME_DATA_MASTERING_DISPLAY_METADATA && !m.HasMastering)
            m.HasMastering = TakeSideData(side->data, side->size, m.Mastering) && m.Mastering.has_primaries;
        if (side->type == AV_FRAME_DATA_CONTENT_LIGHT_LEVEL && !m.HasLight)
            m.HasLight = TakeSideData(side->data, side->size, m.Light);
    }
}

// The SEI holds 16 bits each; nothing at all says nothing.
bool LightLevelsOk(const AVContentLightMetadata& light) {
    return light.MaxCLL <= 65535 && light.MaxFALL <= 65535 && (light.MaxCLL > 0 || light.MaxFALL > 0);
}

const THdrEncoderRow* RowOf(const char* encoder) {
    for (const THdrEncoderRow& row : HdrEncoders)
        if (encoder && std::strcmp(row.Encoder, encoder) == 0) return &row;
    return nullptr;
}

template <typename T> void AddStreamSideData(AVStream* stream, AVPacketSideDataType type, const T& value) {
    size_t size = 0;
    if (FFApi.av_stream_get_side_data(stream, type, &size)) return;
    if (uint8_t* data = FFApi.av_stream_new_side_data(stream, type, sizeof(T)))
        std::memcpy(data, &value, sizeof(T));
}

} // namespace

THdrParams HdrEncoderParams(const char* encoder, const THdrMetadata& m, const std::string& given) {
    THdrParams params;
    const THdrEncoderRow* row = RowOf(encoder);
    if (!row) return params;
    params.Option = row->Option;
    std::string text;
    auto add = [&](const char* key, const std::string& value) {
        if (HasKey(given, key)) return;
        text += (text.empty() ? "" : ":") + std::string(key) + "=" + value;
    };
    TDisplay display{};
    const bool mastering = m.HasMastering && DisplayOf(m.Mastering, display);
    const bool light = m.HasLight && LightLevelsOk(m.Light);
    if (!mastering && !light) return params;
    if (row->Signal) add(row->Signal, "1");
    if (mastering) add(row->MasteringKey, row->Mastering(display));
    if (light) add(row->LightKey, std::to_string(m.Light.MaxCLL) + "," + std::to_string(m.Light.MaxFALL));
    params.Text = text;
    return params;
}

void CarryHdrMetadata(TRunState& run, TRunOutputStream& ost) {
    const AVCodecContext* dec = ost.Source ? ost.Source->Decoder.get() : nullptr;
    AVCodecContext* enc = ost.Encoder;
    const AVPixFmtDescriptor* desc = FFApi.av_pix_fmt_desc_get(enc->pix_fmt);
    const bool hdr =
        dec && (dec->color_trc == AVCOL_TRC_SMPTE2084 || dec->color_trc == AVCOL_TRC_ARIB_STD_B67);
    if (!hdr || !desc || desc->comp[0].depth <= 8 || !enc->codec || !RowOf(enc->codec->name)) return;
    THdrMetadata m;
    FromStream(ost.Source->Stream, m);
    if (!m.HasMastering && !m.HasLight) {
        try {
            FromFirstPicture(run, *ost.Source, m);
        } catch (const TRunError& e) { // the run reads its own opening: the output only lacks the metadata
            EngineLogFormat(nullptr, llWarning, "No HDR metadata read for output stream #%d.%d: %s",
                            ost.FileIndex, ost.Index, e.what());
            return;
        }
    }
    TDisplay display{};
    m.HasMastering = m.HasMastering && DisplayOf(m.Mastering, display);
    m.HasLight = m.HasLight && LightLevelsOk(m.Light);
    uint8_t* given = nullptr;
    if (FFApi.av_opt_get(enc, RowOf(enc->codec->name)->Option, AV_OPT_SEARCH_CHILDREN, &given) < 0)
        given = nullptr;
    const std::string before = given ? reinterpret_cast<const char*>(given) : "";
    FFApi.av_free(given);
    const THdrParams params = HdrEncoderParams(enc->codec->name, m, before);
    if (!params.Text.empty() &&
        FFApi.av_opt_set(enc, params.Option,
                         (before.empty() ? params.Text : before + ":" + params.Text).c_str(),
                         AV_OPT_SEARCH_CHILDREN) < 0)
        EngineLogFormat(nullptr, llWarning, "The encoder refused the HDR metadata: %s", params.Text.c_str());
    if (m.HasMastering) AddStreamSideData(ost.Stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, m.Mastering);
    if (m.HasLight) AddStreamSideData(ost.Stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, m.Light);
}

} // namespace mw
