// The extractor's -J answer, as a hostile program or site may shape it.
#include "download/ExtractorFormats.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mw::TExtractorVideo video;
    std::string reason;
    mw::ParseExtractorAnswer(std::string(reinterpret_cast<const char*>(data), size), video, reason);
    return 0;
}
