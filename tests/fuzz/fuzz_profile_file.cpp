// The settings file (INI) as a hostile or damaged file may hold it: read keys, write keys, save.
#include "app/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// A folder of its own, removed at the end (a plain array: it outlives every destructor).
char GFolder[] = "/tmp/mw-fuzz-profile-XXXXXX";

std::string Folder() {
    static const bool made = [] {
        if (!mkdtemp(GFolder)) return false;
        std::atexit([] { ::rmdir(GFolder); });
        return true;
    }();
    return made ? GFolder : "/tmp";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/settings.ini";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        mw::TProfileFile file(path);
        // Keys a damaged file may hold in any shape.
        for (const char* key : {"OutputSelection", "OutputFolder", "ParallelTasks", "x"}) {
            file.ReadString("Settings", key, "d");
            file.ReadInteger("Settings", key, 7);
            file.ReadBool("Step2", key, true);
        }
        const std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
        try {
            file.WriteString("Settings", text, text);
        } catch (const mw::EProfileValueError&) {
            // a line break in it: refused, as documented
        }
        file.WriteInteger("New", "Key", 3);
        file.UpdateFile();
        mw::TProfileFile again(path);
        again.ReadInteger("New", "Key", 0);
    } catch (const mw::EProfileWriteError&) {
        // the file system's refusal, a documented outcome
    }
    ::unlink(path.c_str());
    return 0;
}
