#include "engine/run/FFSourceAgain.h"

#include "engine/run/FFRunState.h"

namespace mw {

TSourceAgain::~TSourceAgain() {
    if (Decoder) FreeCodecLocked(Decoder);
}

void OpenSourceAgain(TSourceAgain& source, const std::string& url, int streamIndex, const char* openText,
                     const char* decodeText) {
    TOpenedInput& input = source.Input;
    int error = 0;
    if (!input.Allocate(url, error) || input.Open(url, nullptr, nullptr) < 0 ||
        FFApi.avformat_find_stream_info(input.get(), nullptr) < 0 || streamIndex < 0 ||
        streamIndex >= static_cast<int>(input->nb_streams))
        RaiseRunError("%s", openText);
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (static_cast<int>(i) != streamIndex) input->streams[i]->discard = AVDISCARD_ALL;
    const AVStream* stream = input->streams[streamIndex];
    const AVCodec* codec = FFApi.avcodec_find_decoder(stream->codecpar->codec_id);
    source.Decoder.reset(codec ? FFApi.avcodec_alloc_context3(codec) : nullptr);
    if (!source.Decoder || FFApi.avcodec_parameters_to_context(source.Decoder.get(), stream->codecpar) < 0)
        RaiseRunError("%s", decodeText);
    source.Decoder->pkt_timebase = stream->time_base;
    if (OpenCodecLocked(source.Decoder.get(), codec, nullptr) < 0) RaiseRunError("%s", decodeText);
    source.StreamIndex = streamIndex;
}

} // namespace mw
