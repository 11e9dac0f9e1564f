// HDR10's static metadata (the mastering display and the content light levels) carried from an HDR
// source into a 10-bit HEVC or AV1 output. This FFmpeg's HEVC and AV1 encoders take it only as their
// own parameters, so it is read before they open: from the source stream, else from its first
// decoded picture over a fresh opening of the input. The output stream gets it as side data too
// (for the muxers that write it into the container).
//
// Threading: the run's thread, before the encoders open.
#pragma once

#include "engine/FFEntries.h"

extern "C" {
#include <libavutil/mastering_display_metadata.h>
}

#include <string>

namespace mw {

struct TRunState;
struct TRunOutputStream;

struct THdrMetadata {
    bool HasMastering = false;
    AVMasteringDisplayMetadata Mastering{};
    bool HasLight = false;
    AVContentLightMetadata Light{};
};

// The encoder's parameter text for the metadata ("key=value:key=value", without the keys the
// encoder's parameters already hold), and the option that takes it ("x265-params", ...). Empty
// text for an encoder that takes no such parameters or values out of their ranges.
struct THdrParams {
    const char* Option = nullptr;
    std::string Text;
};
THdrParams HdrEncoderParams(const char* encoder, const THdrMetadata& metadata, const std::string& given);

// Reads the source's metadata and hands it to the stream's encoder and output stream, when the
// source is HDR (PQ or HLG), the output keeps more than 8 bits and the encoder takes it.
void CarryHdrMetadata(TRunState& run, TRunOutputStream& ost);

} // namespace mw
