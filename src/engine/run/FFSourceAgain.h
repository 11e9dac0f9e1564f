// A fresh opening of one of a run's inputs with a decoder for one of its streams, for the looks at
// the source a run takes before its own reading starts (the loudness measure, HDR metadata).
//
// Threading: the run's thread.
#pragma once

#include "engine/FFOpenedInput.h"
#include "engine/FFUtils.h"

#include <string>

namespace mw {

struct TSourceAgain {
    TOpenedInput Input;       // the other streams are discarded
    TCodecContextPtr Decoder; // open; closed with FreeCodecLocked by the destructor
    int StreamIndex = -1;

    TSourceAgain() = default;
    TSourceAgain(const TSourceAgain&) = delete;
    TSourceAgain& operator=(const TSourceAgain&) = delete;
    ~TSourceAgain();
};

// Opens url again and the decoder of its stream streamIndex. Raises openText when the input cannot
// be opened or has no such stream, decodeText when the stream cannot be decoded.
void OpenSourceAgain(TSourceAgain& source, const std::string& url, int streamIndex, const char* openText,
                     const char* decodeText);

} // namespace mw
