// The texts an engine release comes with: the checksum list, an armored signing key, the runtime's
// version answer, and the release addresses an edition or a command line names.
#include "download/EngineRelease.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const std::string s(text, size);
    std::vector<mw::TChecksumEntry> entries;
    std::string error;
    if (mw::ParseChecksumList(text, size, entries, error) && !entries.empty())
        (void)mw::ChecksumFor(entries, entries.front().Name);
    std::string binary;
    if (mw::IsArmoredKey(s)) (void)mw::DearmorPublicKey(s, binary, error);
    mw::TRuntimeVersion version;
    if (mw::ParseRuntimeVersion(s, version)) (void)mw::RuntimeVersionText(version);
    (void)mw::IsEngineDateVersion(s);
    (void)mw::JsRuntimeArguments(s, "/deno");
    if (mw::IsAllowedEngineURL(s)) (void)mw::JoinReleaseURL(s, "SHA2-256SUMS");
    return 0;
}
