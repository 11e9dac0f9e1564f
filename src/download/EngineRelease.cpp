#include "download/EngineRelease.h"

#include "app/UtilFuncs.h"
#include "download/ExtractorProgram.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace mw {

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A listed name is a plain file name: printable, no separators, not "." or "..".
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c > 0x20 && c < 0x7F && c != '/' && c != '\\';
    });
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

constexpr const char* ArmorBegin = "-----BEGIN PGP PUBLIC KEY BLOCK-----";
constexpr const char* ArmorEnd = "-----END PGP PUBLIC KEY BLOCK-----";
constexpr size_t MaxKeyTextBytes = 1 << 20;

std::string StripCR(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return line;
}

} // namespace

bool ParseChecksumList(const char* data, size_t size, std::vector<TChecksumEntry>& entries, std::string& error) {
    entries.clear();
    if (size > MaxChecksumListBytes) {
        error = "The checksum list is larger than " + std::to_string(MaxChecksumListBytes / 1024) + " KiB.";
        return false;
    }
    size_t pos = 0;
    int lineNo = 0;
    while (pos < size) {
        const char* nl = static_cast<const char*>(std::memchr(data + pos, '\n', size - pos));
        const size_t end = nl ? static_cast<size_t>(nl - data) : size;
        std::string line(data + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto bad = [&] {
            error = "Line " + std::to_string(lineNo) + " of the checksum list is not a SHA-256 line.";
            entries.clear();
            return false;
        };
        if (line.size() < 66 || !std::all_of(line.begin(), line.begin() + 64, IsHexDigit) || line[64] != ' ')
            return bad();
        std::string name = line.substr(65);
        if (!name.empty() && (name[0] == ' ' || name[0] == '*')) name.erase(0, 1);
        if (!IsPlainFileName(name)) return bad();
        std::string sum = line.substr(0, 64);
        std::transform(sum.begin(), sum.end(), sum.begin(),
                       [](char c) { return static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c); });
        entries.push_back({std::move(sum), std::move(name)});
    }
    return true;
}

std::string ChecksumFor(const std::vector<TChecksumEntry>& entries, const std::string& name) {
    std::string found;
    for (const TChecksumEntry& e : entries) {
        if (e.Name != name) continue;
        if (!found.empty() && found != e.Sha256) return "";
        found = e.Sha256;
    }
    return found;
}

bool IsArmoredKey(const std::string& text) {
    return text.find(ArmorBegin) != std::string::npos;
}

bool DearmorPublicKey(const std::string& text, std::string& binary, std::string& error) {
    binary.clear();
    error = "The signing key is not an armored OpenPGP public key.";
    if (text.size() > MaxKeyTextBytes) return false;
    size_t pos = text.find(ArmorBegin);
    if (pos == std::string::npos) return false;
    pos = text.find('\n', pos);
    if (pos == std::string::npos) return false;
    ++pos;
    // Header lines ("Comment: ...") end at the first blank line; a block may have none.
    bool inHeaders = true, ended = false;
    std::string base64;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string line = StripCR(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line == ArmorEnd) {
            ended = true;
            break;
        }
        if (inHeaders) {
            if (line.empty()) {
                inHeaders = false;
                continue;
            }
            if (line.find(": ") != std::string::npos) continue;
            inHeaders = false;
        }
        if (line.empty()) continue;
        if (line[0] == '=') continue; // the CRC-24 line; gpgv checks the packets themselves
        base64 += line;
    }
    if (!ended || base64.empty()) return false;
    unsigned acc = 0;
    int bits = 0;
    for (char c : base64) {
        if (c == '=') break;
        const int v = Base64Value(c);
        if (v < 0) return false;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            binary += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    // A public key packet starts with a packet tag of type 6 (old or new format).
    const auto tag = binary.empty() ? 0u : static_cast<unsigned char>(binary[0]);
    if (!(tag & 0x80) || ((tag & 0x40) ? (tag & 0x3F) != 6 : ((tag >> 2) & 0x0F) != 6)) {
        binary.clear();
        return false;
    }
    error.clear();
    return true;
}

bool ParseRuntimeVersion(const std::string& answer, TRuntimeVersion& version) {
    const std::string line = answer.substr(0, std::min(answer.find('\n'), size_t{256}));
    int consumed = 0;
    TRuntimeVersion v;
    if (std::sscanf(line.c_str(), "deno %4d.%4d.%4d%n", &v.Major, &v.Minor, &v.Patch, &consumed) != 3) return false;
    if (v.Major < 0 || v.Minor < 0 || v.Patch < 0) return false;
    const char after = line.c_str()[consumed];
    if (after != '\0' && after != ' ' && after != '-' && after != '+') return false;
    version = v;
    return true;
}

std::string RuntimeVersionText(const TRuntimeVersion& v) {
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Patch);
}

bool IsEngineDateVersion(const std::string& version) {
    int y, m, d;
    return !version.empty() && version.size() <= 32 &&
           std::all_of(version.begin(), version.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
           version.find("..") == std::string::npos && version.back() != '.' &&
           ExtractorVersionDate(version, y, m, d);
}

bool ExtractorTakesJsRuntimes(const std::string& version) {
    int y, m, d, fy, fm, fd;
    if (!ExtractorVersionDate(version, y, m, d) || !ExtractorVersionDate(FirstJsRuntimesVersion, fy, fm, fd))
        return false;
    return std::tie(y, m, d) >= std::tie(fy, fm, fd);
}

std::vector<std::string> JsRuntimeArguments(const std::string& extractorVersion, const std::string& runtimePath) {
    if (runtimePath.empty() || !ExtractorTakesJsRuntimes(extractorVersion)) return {};
    return {"--js-runtimes", "deno:" + runtimePath};
}

bool IsAllowedEngineURL(const std::string& url) {
    const std::string lower = LowerCase(url);
    if (lower.rfind("https://", 0) == 0) return lower.size() > 8;
    if (lower.rfind("http://", 0) != 0) return false;
    const std::string rest = lower.substr(7);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, hostEnd);
    if (authority.find('@') != std::string::npos) return false;
    if (authority.rfind("[::1]", 0) == 0) return authority.size() == 5 || authority[5] == ':';
    const std::string host = authority.substr(0, authority.find(':'));
    unsigned a, b, c, d;
    char tail;
    if (std::sscanf(host.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &tail) != 4) return false;
    return a == 127 && b <= 255 && c <= 255 && d <= 255 && host.find_first_not_of("0123456789.") == std::string::npos;
}

std::string JoinReleaseURL(const std::string& base, const std::string& name) {
    std::string b = base;
    while (!b.empty() && b.back() == '/')
        b.pop_back();
    return b + "/" + name;
}

} // namespace mw
