// The product configuration beside the executable: complemented INI bytes, decoded and read.
#include "app/ProductConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A folder of its own, removed at the end (plain arrays: they outlive every destructor).
    static char folder[] = "/tmp/mw-fuzz-config-XXXXXX";
    static char path[sizeof folder + 16];
    static const bool made = [] {
        if (!mkdtemp(folder)) return false;
        std::snprintf(path, sizeof path, "%s/lamecore.dll", folder);
        std::atexit([] {
            ::unlink(path);
            ::rmdir(folder);
        });
        return true;
    }();
    if (!made) return 0;
    // The seeds are plain INI; the file holds it complemented.
    const std::string plain(reinterpret_cast<const char*>(data), size);
    const std::string encoded = mw::DecodeConfigLine(plain);
    if (FILE* f = std::fopen(path, "wb")) {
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
