// The built-in road's video information: the page's title and information address, the
// stream-map script made from the information text, the stream list and the saved file's name.
#include "download/VideoInfo.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mw::ExtractTitle(text);
    mw::MakeInfoURL(text, "youtube.com");
    mw::DecodeEntities(text);
    mw::StreamMapScriptLines(text);
    mw::SafeTitleStem(text);
    mw::TStreamTable table;
    try {
        mw::ParseStreamList(text, table);
    } catch (const std::invalid_argument&) {
        // a format number that is not one: the documented refusal
    }
    // A folder that does not exist: every name is free, nothing touches the disk.
    mw::MakeDownloadFileName(text, ".mp4", "/nonexistent-fuzz-folder");
    return 0;
}
