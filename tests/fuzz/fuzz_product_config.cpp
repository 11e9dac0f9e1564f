// The product configuration beside the executable: complemented INI bytes, decoded and read.
#include "app/ProductConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        char pattern[] = "/tmp/mw-fuzz-config-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp") + "/lamecore.dll";
    }();
    // The seeds are plain INI; the file holds it complemented.
    const std::string plain(reinterpret_cast<const char*>(data), size);
    const std::string encoded = mw::DecodeConfigLine(plain);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(encoded.data(), 1, encoded.size(), f);
        std::fclose(f);
    }
    try {
        mw::ReadProductConfig(path);
    } catch (const mw::EConfigError&) {
        // a missing or non-integer key: the documented refusal
    }
    mw::ReadProductTitle(path);
    mw::ReadProductSiteDomain(path);
    return 0;
}
