#include "engine/run/FFPicturePrep.h"

#include "engine/FFLog.h"
#include "engine/run/FFFrameHook.h"
#include "engine/run/FFRunTaps.h"
#include "engine/run/FFVideoOut.h"

#include <algorithm>
#include <cstring>

namespace mw {

namespace {

bool Deinterlaceable(const AVPixFmtDescriptor* desc) {
    if (!desc || desc->nb_components == 0 ||
        (desc->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_HWACCEL)))
        return false;
    for (int i = 0; i < desc->nb_components; ++i) {
        const AVComponentDescriptor& c = desc->comp[i];
        if (c.depth != 8 || c.step != 1 || c.shift != 0 || c.offset != 0) return false;
    }
    return true;
}

// Row index mirrored at the edges (keeps the field), then kept inside the plane.
int Mirror(int y, int height) {
    if (y < 0) y = -y;
    if (y >= height) y = 2 * (height - 1) - y;
    return std::clamp(y, 0, height - 1);
}

void DeinterlacePlane(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int width, int height) {
    auto row = [&](int y) { return src + static_cast<ptrdiff_t>(Mirror(y, height)) * srcStride; };
    for (int y = 0; y < height; ++y) {
        uint8_t* out = dst + static_cast<ptrdiff_t>(y) * dstStride;
        if (y % 2 == 0) {
            std::memcpy(out, row(y), static_cast<size_t>(width));
            continue;
        }
        const uint8_t *m2 = row(y - 2), *m1 = row(y - 1), *c = row(y), *p1 = row(y + 1), *p2 = row(y + 2);
        for (int x = 0; x < width; ++x) {
            const int sum = -m2[x] + 4 * m1[x] + 2 * c[x] + 4 * p1[x] - p2[x];
            out[x] = static_cast<uint8_t>(std::clamp((sum + 4) >> 3, 0, 255));
        }
    }
}

// The plug-in chain over a writable picture.
void RunFrameHooks(TRunState& run, const TRunInputStream& ist, AVFrame* picture) {
    TFrameHookPicture hookPicture{};
    for (int i = 0; i < 4; ++i) {
        hookPicture.data[i] = picture->data[i];
        hookPicture.linesize[i] = picture->linesize[i];
    }
    for (const auto& hook : run.Job.FrameHooks)
        hook->Process(hook->Context, &hookPicture, picture->format, picture->width, picture->height,
                      ist.CurTimeUs);
}

// The graph's one picture for a source picture, the encoder taking its aspect (on the worker).
AVFrame* FilterOnWorker(TRunOutputStream& ost, AVFrame* source) {
    AVFrame* out = ost.Filtered.get();
    FFApi.av_frame_unref(out); // the encoder holds its own reference to the last one
    if (FFApi.av_buffersrc_add_frame_flags(ost.GraphSource, source, AV_BUFFERSRC_FLAG_KEEP_REF) < 0 ||
        FFApi.av_buffersink_get_frame(ost.GraphSink, out) < 0)
        RaiseRunError("Error opening filters!");
    if (out->sample_aspect_ratio.num) ost.Encoder->sample_aspect_ratio = out->sample_aspect_ratio;
    return out;
}

} // namespace

bool DeinterlacePicture(const AVFrame* src, AVFrame* dst) {
    const AVPixFmtDescriptor* desc = FFApi.av_pix_fmt_desc_get(static_cast<AVPixelFormat>(src->format));
    if (!Deinterlaceable(desc) || src->width != dst->width || src->height != dst->height ||
        src->format != dst->format)
        return false;
    bool done[4] = {};
    for (int i = 0; i < desc->nb_components; ++i) {
        const int plane = desc->comp[i].plane;
        if (plane < 0 || plane > 3 || done[plane]) continue;
        done[plane] = true;
        const bool chroma = (i == 1 || i == 2) && !(desc->flags & AV_PIX_FMT_FLAG_RGB);
        const int width = chroma ? AV_CEIL_RSHIFT(src->width, desc->log2_chroma_w) : src->width;
        const int height = chroma ? AV_CEIL_RSHIFT(src->height, desc->log2_chroma_h) : src->height;
        DeinterlacePlane(src->data[plane], src->linesize[plane], dst->data[plane], dst->linesize[plane],
                         width, height);
    }
    return true;
}

AVFrame* PreparePicture(TRunState& run, TRunInputStream& ist, AVFrame* picture) {
    TRunTapState& s = *run.Taps;
    AVFrame* buffer = WritablePicture(s.HookPicture, picture->width, picture->height, picture->format);
    if (!buffer) {
        EngineLog(nullptr, llError, "hook buf malloc error.");
        return picture;
    }
    AVFrame* current = picture;
    if (s.Deinterlace) {
        if (DeinterlacePicture(picture, buffer)) {
            current = buffer;
        } else {
            // Said once: the stream's pictures go on as decoded.
            EngineLog(nullptr, llError, "Deinterlacing failed.");
            s.Deinterlace = false;
        }
    }
    if (s.InputHook) {
        if (InputTapPicture(run, ist, current, buffer)) current = buffer;
    } else if (s.FrameHooks) {
        if (current != buffer && FFApi.av_frame_copy(buffer, current) < 0) return current;
        current = buffer;
        RunFrameHooks(run, ist, buffer);
    }
    if (current == buffer) CopyPictureProps(buffer, picture);
    return current;
}

bool PreparesOnWorker(const TRunState& run, const TRunOutputStream& ost) {
    return ost.Kind() == AVMEDIA_TYPE_VIDEO && ost.Scaling && !ost.FitAspect &&
           ost.JobStream->VideoFilters.empty() && !run.Taps->OutputWork();
}

AVFrame* PrepareForEncoder(TRunOutputStream& ost, AVFrame* source) {
    AVFrame* out = ost.Graph ? FilterOnWorker(ost, source) : ScaleToEncoder(ost, source);
    const AVCodecContext* enc = ost.Encoder;
    if (out->width != enc->width || out->height != enc->height || out->format != enc->pix_fmt)
        RaiseRunError("Video encoding failed");
    // What EncodePicture set on the source, as it sets it on the prepared picture on one thread.
    out->pts = source->pts;
    out->pict_type = source->pict_type;
    out->key_frame = source->key_frame;
    out->quality = source->quality;
    out->top_field_first = source->top_field_first;
    return out;
}

} // namespace mw
