// The small texts a release of the download engine comes with: checksum lists, an armored
// signing key, the runtime's version answer, the addresses releases may be fetched from. Pure
// functions over bytes from the network (hostile: bounded, never trusted); no Qt, any thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

// The largest checksum list read (the real one is a few KiB).
inline constexpr size_t MaxChecksumListBytes = 64 * 1024;

struct TChecksumEntry {
    std::string Sha256; // 64 lower-case hex digits
    std::string Name;   // the file it is for, as listed
};

// Lines "<sha256>  <name>" (or "<sha256> *<name>", sha256sum's binary mark); blank lines are
// skipped. False with a one-line reason for anything else, an oversized list included.
bool ParseChecksumList(const char* data, size_t size, std::vector<TChecksumEntry>& entries, std::string& error);
// The sum listed for the name; "" when it is absent or listed twice with different sums.
std::string ChecksumFor(const std::vector<TChecksumEntry>& entries, const std::string& name);

// An ASCII-armored OpenPGP public key turned into its binary packets (the form gpgv reads);
// false when the text is not one well-formed armored block.
bool DearmorPublicKey(const std::string& text, std::string& binary, std::string& error);
bool IsArmoredKey(const std::string& text);

struct TRuntimeVersion {
    int Major = 0, Minor = 0, Patch = 0;
    bool operator<(const TRuntimeVersion& o) const {
        if (Major != o.Major) return Major < o.Major;
        if (Minor != o.Minor) return Minor < o.Minor;
        return Patch < o.Patch;
    }
};
inline constexpr TRuntimeVersion MinRuntimeVersion{2, 3, 0};
// "deno X.Y.Z ..." on the answer's first line.
bool ParseRuntimeVersion(const std::string& answer, TRuntimeVersion& version);
std::string RuntimeVersionText(const TRuntimeVersion& v);

// A release version the engine may be installed under: a date version ("2026.10.26", nightly
// "2026.10.26.233402"), digits and dots only.
bool IsEngineDateVersion(const std::string& version);
// The engine knows --js-runtimes from this release on; older ones reject the option.
inline constexpr const char* FirstJsRuntimesVersion = "2025.11.12";
bool ExtractorTakesJsRuntimes(const std::string& version);
// The arguments that name the runtime to an engine of that version; none when it would reject
// them or there is no runtime.
std::vector<std::string> JsRuntimeArguments(const std::string& extractorVersion, const std::string& runtimePath);

// Engine files come over https only, or plain http from a loopback address (127.0.0.0/8, [::1])
// for local mirrors and tests.
bool IsAllowedEngineURL(const std::string& url);
// BASE + "/" + name, with one separator.
std::string JoinReleaseURL(const std::string& base, const std::string& name);

} // namespace mw
