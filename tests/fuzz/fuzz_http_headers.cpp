// A server's answer headers: the header look-ups, the three date layouts and the Content-Range
// check of a partial answer against the range asked for.
#include "download/HttpDate.h"
#include "download/WinHTTPTransfer.h"
#include "app/UtilFuncs.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    // The first eight bytes choose the range asked for, the rest are the header lines.
    uint32_t from = 0, to = 0;
    std::memcpy(&from, data, 4);
    std::memcpy(&to, data + 4, 4);
    const std::string text(reinterpret_cast<const char*>(data) + 8, size - 8);
    const std::vector<std::string> headers = mw::SplitTextLines(text);
    for (const char* name : {"Date", "Last-Modified", "Expires", "Content-Range", "Content-Length", "Location"}) {
        mw::HasHeader(headers, name);
        mw::ParseHTTPDate(mw::HeaderValue(headers, name));
    }
    mw::TTransfer t;
    t.S = from;
    t.E = to;
    mw::PartialAnswerFits(t, mw::HeaderValue(headers, "Content-Range"));
    for (const auto& line : headers)
        mw::ParseHTTPDate(line);
    return 0;
}
