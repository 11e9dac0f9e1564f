#include "engine/run/FFLoudness.h"

#include "engine/FFLog.h"
#include "engine/FFOpenedInput.h"
#include "engine/FFUtils.h"
#include "engine/job/FFJob.h"
#include "engine/run/FFRunState.h"
#include "engine/run/FFSourceAgain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace mw {

namespace {

// The true peak loudnorm keeps below, and the least loudness range it allows: a range above it is
// kept as measured, so that the sound gets one plain gain whenever the peak allows it.
constexpr double TargetTruePeak = -1.5;
constexpr double TargetRangeFloor = 11.0;

// The loudness filters weigh channels by their places: a block without a known layout gets the usual
// one of its channel count (a reference to the same samples).
const AVFrame* WithKnownLayout(const AVFrame* frame, TFramePtr& scratch) {
    if (!frame || frame->ch_layout.order == AV_CHANNEL_ORDER_NATIVE) return frame;
    if (!scratch) scratch.reset(FFApi.av_frame_alloc());
    FFApi.av_frame_unref(scratch.get());
    if (!scratch || FFApi.av_frame_ref(scratch.get(), frame) < 0) RaiseRunError("Could not alloc buffer.");
    FFApi.av_channel_layout_uninit(&scratch->ch_layout);
    FFApi.av_channel_layout_default(&scratch->ch_layout, frame->ch_layout.nb_channels);
    return scratch.get();
}

// The layout as the filters' options take it; loudnorm's dynamic mode leaves it open otherwise.
std::string LayoutMaskText(const AVFrame* frame) {
    char mask[32];
    std::snprintf(mask, sizeof mask, "%llx", static_cast<unsigned long long>(frame->ch_layout.u.mask));
    return mask;
}

std::string BufferArgs(const AVFrame* frame) {
    char args[256];
    const char* format = FFApi.av_get_sample_fmt_name(static_cast<AVSampleFormat>(frame->format));
    std::snprintf(args, sizeof args, "time_base=1/%d:sample_rate=%d:sample_fmt=%s:channel_layout=0x%llx",
                  frame->sample_rate, frame->sample_rate, format ? format : "none",
                  static_cast<unsigned long long>(frame->ch_layout.u.mask));
    return args;
}

// abuffer (frames like this one) -> filters -> abuffersink.
bool MakeGraph(TFilterGraphPtr& graph, AVFilterContext*& source, AVFilterContext*& sink, const AVFrame* frame,
               const std::string& filters) {
    graph.reset(FFApi.avfilter_graph_alloc());
    source = sink = nullptr;
    if (!graph) return false;
    if (FFApi.avfilter_graph_create_filter(&source, FFApi.avfilter_get_by_name("abuffer"), "in",
                                           BufferArgs(frame).c_str(), nullptr, graph.get()) < 0 ||
        FFApi.avfilter_graph_create_filter(&sink, FFApi.avfilter_get_by_name("abuffersink"), "out", nullptr,
                                           nullptr, graph.get()) < 0)
        return false;
    AVFilterInOut* outputs = FFApi.avfilter_inout_alloc();
    AVFilterInOut* inputs = FFApi.avfilter_inout_alloc();
    bool ok = outputs && inputs;
    if (ok) {
        outputs->name = FFApi.av_strdup("in");
        outputs->filter_ctx = source;
        inputs->name = FFApi.av_strdup("out");
        inputs->filter_ctx = sink;
        ok = FFApi.avfilter_graph_parse_ptr(graph.get(), filters.c_str(), &inputs, &outputs, nullptr) >= 0 &&
             FFApi.avfilter_graph_config(graph.get(), nullptr) >= 0;
    }
    FFApi.avfilter_inout_free(&inputs);
    FFApi.avfilter_inout_free(&outputs);
    return ok;
}

double MetadataValue(const AVFrame* frame, const char* key, double fallback) {
    const AVDictionaryEntry* entry = FFApi.av_dict_get(frame->metadata, key, nullptr, 0);
    return entry ? std::strtod(entry->value, nullptr) : fallback;
}

// Reads the whole stream of a new opening of the input through ebur128.
TLoudnessMeasure MeasureLoudness(TRunState& run, const std::string& url, int streamIndex) {
    TSourceAgain again;
    OpenSourceAgain(again, url, streamIndex, "Cannot open the input again to measure its loudness",
                    "Cannot decode the sound to measure its loudness");
    AVFormatContext* input = again.Input.get();
    AVCodecContext* decoder = again.Decoder.get();

    TFilterGraphPtr graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    TPacketPtr packet(FFApi.av_packet_alloc());
    TFramePtr frame(FFApi.av_frame_alloc());
    TFramePtr out(FFApi.av_frame_alloc());
    TFramePtr scratch;
    if (!packet || !frame || !out) RaiseRunError("Could not alloc buffer.");
    TLoudnessMeasure measured{-70.0, 0.0, -99.0};
    double peak = 0;
    bool any = false;
    const auto drain = [&] {
        while (FFApi.av_buffersink_get_frame(sink, out.get()) >= 0) {
            measured.Integrated = MetadataValue(out.get(), "lavfi.r128.I", measured.Integrated);
            measured.Range = MetadataValue(out.get(), "lavfi.r128.LRA", measured.Range);
            peak = std::max(peak, MetadataValue(out.get(), "lavfi.r128.true_peak", 0.0));
            any = true;
            FFApi.av_frame_unref(out.get());
        }
    };
    const auto receive = [&] {
        while (FFApi.avcodec_receive_frame(decoder, frame.get()) >= 0) {
            const AVFrame* block = WithKnownLayout(frame.get(), scratch);
            if (!graph && !MakeGraph(graph, source, sink, block, "ebur128=peak=true:metadata=1"))
                RaiseRunError("Cannot measure the loudness of the sound");
            if (FFApi.av_buffersrc_add_frame_flags(source, const_cast<AVFrame*>(block),
                                                   AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
                RaiseRunError("Cannot measure the loudness of the sound");
            FFApi.av_frame_unref(frame.get());
            drain();
        }
    };
    while (!run.Stopping() && FFApi.av_read_frame(input, packet.get()) >= 0) {
        if (packet->stream_index == streamIndex && FFApi.avcodec_send_packet(decoder, packet.get()) >= 0)
            receive();
        FFApi.av_packet_unref(packet.get());
    }
    FFApi.avcodec_send_packet(decoder, nullptr);
    receive();
    if (graph && FFApi.av_buffersrc_add_frame_flags(source, nullptr, 0) >= 0) drain();
    if (!any && !run.Stopping()) RaiseRunError("No sound to measure the loudness of");
    measured.TruePeak = peak > 0 ? 20.0 * std::log10(peak) : -99.0;
    return measured;
}

} // namespace

std::string LoudnormArgs(int targetLufs, const TLoudnessMeasure& m) {
    // loudnorm takes the measure only within its ranges, and a measured 0 as "not measured".
    const double integrated = std::clamp(m.Integrated, -99.0, -0.01);
    const double range = std::clamp(m.Range, 0.1, 99.0);
    double threshold = std::clamp(integrated - 10.0, -99.0, -0.01);
    if (threshold == -70.0) threshold = -69.99;
    char args[512];
    std::snprintf(args, sizeof args,
                  "I=%d:TP=%.1f:LRA=%.2f:measured_I=%.2f:measured_LRA=%.2f:measured_TP=%.2f:"
                  "measured_thresh=%.2f:linear=true:print_format=none",
                  targetLufs, TargetTruePeak, std::clamp(std::max(range, TargetRangeFloor), 1.0, 50.0),
                  integrated, range, std::clamp(m.TruePeak, -99.0, 99.0), threshold);
    return args;
}

std::string LoudnessFilters(int targetLufs, const TLoudnessMeasure& m) {
    const double gain = targetLufs - m.Integrated;
    if (m.TruePeak + gain <= TargetTruePeak) return "loudnorm=" + LoudnormArgs(targetLufs, m);
    // loudnorm's dynamic mode misses the target by several LU on short or peaky sound: the gain
    // with a peak limiter below the true-peak ceiling lands on it.
    char args[160];
    std::snprintf(args, sizeof args, "volume=%.2fdB,alimiter=limit=%.4f:attack=5:release=50:level=false",
                  std::clamp(gain, -60.0, 60.0), std::pow(10.0, TargetTruePeak / 20.0));
    return args;
}

void MeasureRunLoudness(TRunState& run) {
    for (auto& ost : run.Outputs) {
        if (ost->Kind() != AVMEDIA_TYPE_AUDIO || !ost->EncodingNeeded || !ost->JobStream->LoudnessTarget)
            continue;
        if (run.Job.Join) {
            EngineLogFormat(nullptr, llWarning, "Output stream #%d.%d: loudness is not evened out in a join",
                            ost->FileIndex, ost->Index);
            continue;
        }
        const TRunInputStream& ist = *ost->Source;
        const AVFormatContext* ic = run.Job.Inputs[static_cast<size_t>(ist.FileIndex)].Context.get();
        ost->Loudness = MeasureLoudness(run, ic->url ? ic->url : "", ist.Stream->index);
        ost->LoudnessTarget = ost->JobStream->LoudnessTarget;
        EngineLogFormat(
            nullptr, llInfo,
            "Input stream #%d.%d: %.1f LUFS, range %.1f LU, true peak %.1f dBTP; evened out to %d LUFS",
            ist.FileIndex, ist.Stream->index, ost->Loudness.Integrated, ost->Loudness.Range,
            ost->Loudness.TruePeak, ost->LoudnessTarget);
    }
}

void PushLoudness(TRunOutputStream& ost, const AVFrame* decoded) {
    if (ost.LoudnessEnded) return;
    decoded = WithKnownLayout(decoded, ost.LoudnessScratch);
    if (!ost.LoudnessGraph) {
        if (!decoded) return;
        // loudnorm works at 192 kHz: its samples go back to the decoder's rate and format.
        const char* format = FFApi.av_get_sample_fmt_name(static_cast<AVSampleFormat>(decoded->format));
        const std::string filters = LoudnessFilters(ost.LoudnessTarget, ost.Loudness) +
                                    ",aresample=" + std::to_string(decoded->sample_rate) +
                                    ",aformat=sample_fmts=" + (format ? format : "none") +
                                    ":sample_rates=" + std::to_string(decoded->sample_rate) +
                                    ":channel_layouts=0x" + LayoutMaskText(decoded);
        if (!MakeGraph(ost.LoudnessGraph, ost.LoudnessSource, ost.LoudnessSink, decoded, filters))
            RaiseRunError("Cannot even out the loudness of output stream #%d.%d", ost.FileIndex, ost.Index);
        ost.LoudnessFrame.reset(FFApi.av_frame_alloc());
        if (!ost.LoudnessFrame) RaiseRunError("Could not alloc buffer.");
    }
    if (FFApi.av_buffersrc_add_frame_flags(ost.LoudnessSource, const_cast<AVFrame*>(decoded),
                                           AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        RaiseRunError("Cannot even out the loudness of output stream #%d.%d", ost.FileIndex, ost.Index);
    ost.LoudnessEnded = decoded == nullptr;
}

const AVFrame* PullLoudness(TRunOutputStream& ost) {
    if (!ost.LoudnessGraph) return nullptr;
    FFApi.av_frame_unref(ost.LoudnessFrame.get());
    return FFApi.av_buffersink_get_frame(ost.LoudnessSink, ost.LoudnessFrame.get()) >= 0
               ? ost.LoudnessFrame.get()
               : nullptr;
}

} // namespace mw
