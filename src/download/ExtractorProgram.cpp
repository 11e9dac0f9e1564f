#include "download/ExtractorProgram.h"

#include "app/UserSettings.h"
#include "app/UtilFuncs.h"
#include "download/ExtractorProcess.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Texts of the program's errors that mean its parser no longer fits the site (not the
// bug-report advice it appends to many errors, a missing page's among them). A refused stream
// (403) and formats gone missing are what the site's changes look like to an older engine.
constexpr std::array<const char*, 6> SiteChangedTexts = {
    "unable to extract",           "failed to extract",  "nsig extraction failed", "signature extraction failed",
    "requested format is not available", "http error 403"};

size_t Utf8CutPoint(const std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s.size();
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

std::string FindExtractorPath(const std::string& configuredPath) {
    if (!configuredPath.empty()) return IsExecutableFile(configuredPath) ? configuredPath : "";
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::string own = AddTrailingBackslash(home) + ".local/bin/" + ExtractorName;
        if (IsExecutableFile(own)) return own;
    }
    return FindProgramOnPath(ExtractorName);
}

std::string FindProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    for (const std::string& dir : SplitByDelimiter(path ? path : "", ":")) {
        if (dir.empty() || dir[0] != '/') continue; // a relative entry names the current folder
        const std::string candidate = AddTrailingBackslash(dir) + name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return "";
}

std::string CleanExtractorVersion(const std::string& answer) {
    std::string line = answer.substr(0, answer.find('\n'));
    line = Trim(line);
    std::string out;
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) out += c;
        if (out.size() >= 64) break;
    }
    return out;
}

bool IsUserOwnedProgram(const std::string& path) {
    if (path.empty()) return false;
    char resolved[4096];
    if (!::realpath(path.c_str(), resolved)) return false;
    const std::string real = resolved;
    if (real.rfind("/usr/", 0) == 0) return false;
    const std::string folder = real.substr(0, real.rfind('/') + 1);
    // Updating replaces the file, so its folder must take a new one too.
    return ::access(real.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

TExtractorProgram FindExtractor(const std::string& configuredPath, int timeLimitMs) {
    TExtractorProgram p;
    p.Path = FindExtractorPath(configuredPath);
    if (!p.Found()) return p;
    TProcessLimits limits;
    limits.TimeLimitMs = timeLimitMs;
    limits.MaxStdoutBytes = 4096;
    const TProcessOutcome answer = RunProgram({p.Path, "--version"}, limits);
    if (answer.Succeeded()) p.Version = CleanExtractorVersion(answer.Stdout);
    p.UserOwned = IsUserOwnedProgram(p.Path);
    return p;
}

std::optional<TComponentVersion> ExtractorComponentVersion(const std::string& configuredPath) {
    const TExtractorProgram program = FindExtractor(configuredPath);
    if (!program.Found()) return std::nullopt;
    return TComponentVersion{ExtractorName, program.Version, program.Path};
}

bool ExtractorVersionDate(const std::string& version, int& year, int& month, int& day) {
    int consumed = 0;
    if (std::sscanf(version.c_str(), "%4d.%2d.%2d%n", &year, &month, &day, &consumed) != 3) return false;
    if (consumed != static_cast<int>(version.size()) && version[static_cast<size_t>(consumed)] != '.')
        return false;
    return year >= 2000 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool ExtractorIsOld(const std::string& version, std::time_t now) {
    int y, m, d;
    if (!ExtractorVersionDate(version, y, m, d)) return false;
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    const std::time_t released = ::timegm(&t);
    return now - released > 365 * 24 * 3600;
}

bool ExtractorErrorSaysSiteChanged(const std::string& error) {
    const std::string lower = LowerCase(error);
    for (const char* text : SiteChangedTexts)
        if (lower.find(text) != std::string::npos) return true;
    return false;
}

// What the program (through Python's and libcurl's words) says when no host can be reached.
constexpr const char* NoNetworkTexts[] = {
    "temporary failure in name resolution", "name or service not known", "no address associated with hostname",
    "failed to resolve", "could not resolve host", "getaddrinfo failed", "nodename nor servname",
    "network is unreachable", "no route to host", "connection refused", "[errno -2]", "[errno -3]",
};

bool ExtractorErrorSaysNoNetwork(const std::string& error) {
    const std::string lower = LowerCase(error);
    for (const char* text : NoNetworkTexts)
        if (lower.find(text) != std::string::npos) return true;
    return false;
}

std::string ExtractorTooOldText(const std::string& version) {
    return std::string("The download engine (") + ExtractorName + (version.empty() ? "" : " " + version) +
           ") may be too old for this site; update it";
}

namespace {

// The program's known messages (lower case) and the line each gives the row.
constexpr struct {
    const char* Says;
    TEngineErrorKind Kind;
    const char* Line;
} EngineMessages[] = {
    {"confirm you're not a bot", TEngineErrorKind::BotCheck,
     "The site asks to confirm that you are not a bot: use cookies from your browser (the \"Cookies from\" "
     "setting)."},
    {"confirm you\u2019re not a bot", TEngineErrorKind::BotCheck,
     "The site asks to confirm that you are not a bot: use cookies from your browser (the \"Cookies from\" "
     "setting)."},
    {"confirm your age", TEngineErrorKind::Plain, "The video is age-restricted."},
    {"age-restricted", TEngineErrorKind::Plain, "The video is age-restricted."},
    {"inappropriate for some users", TEngineErrorKind::Plain, "The video is age-restricted."},
    {"private video", TEngineErrorKind::Plain, "The video is private."},
    {"available in your country", TEngineErrorKind::Plain, "The video is not available in your region."},
    {"blocked it in your country", TEngineErrorKind::Plain, "The video is not available in your region."},
    {"geo restriction", TEngineErrorKind::Plain, "The video is not available in your region."},
    {"live event will begin", TEngineErrorKind::Upcoming, "The broadcast has not started yet."},
    {"premieres in", TEngineErrorKind::Upcoming, "The premiere has not started yet."},
    {"video unavailable", TEngineErrorKind::Plain, "The video is unavailable."},
    // An update is what helps: the line is the cause, said after ExtractorTooOldText.
    {"http error 403", TEngineErrorKind::UpdateEngine, "the site refused the download (HTTP 403)"},
    {"requested format is not available", TEngineErrorKind::UpdateEngine, "the site no longer offers that format"},
    {"traceback (most recent call last)", TEngineErrorKind::UpdateEngine, "the engine failed on this site"},
};

// "begin in 10 hours." -> "10 hours": the words after "in", letters, digits and blanks only.
std::string WaitWords(const std::string& lower) {
    size_t at = lower.find("begin in ");
    at = at == std::string::npos ? lower.find("premieres in ") : at;
    if (at == std::string::npos) return "";
    at = lower.find(" in ", at) + 4;
    std::string words;
    for (size_t i = at; i < lower.size() && words.size() < 40; ++i) {
        const char c = lower[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ') break;
        words += c;
    }
    return Trim(words);
}

} // namespace

TEngineAdvice ExtractorErrorAdvice(const std::string& error) {
    const std::string lower = LowerCase(error);
    for (const auto& m : EngineMessages) {
        if (lower.find(m.Says) == std::string::npos) continue;
        TEngineAdvice advice{m.Kind, m.Line};
        const std::string wait = m.Kind == TEngineErrorKind::Upcoming ? WaitWords(lower) : "";
        if (!wait.empty()) advice.Text = "The broadcast starts in " + wait + ".";
        return advice;
    }
    return {};
}

std::string StartsInText(int64_t seconds) {
    const int64_t minutes = std::max<int64_t>(1, (seconds + 59) / 60);
    if (minutes < 120)
        return "starts in " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    const int64_t hours = (minutes + 30) / 60;
    if (hours < 48) return "starts in " + std::to_string(hours) + " hours";
    return "starts in " + std::to_string((hours + 12) / 24) + " days";
}

std::vector<std::string> ExtractorWarnings(const std::string& errorOutput, size_t maxLines) {
    std::vector<std::string> lines;
    for (const std::string& raw : SplitByDelimiter(errorOutput, "\n")) {
        const std::string line = Trim(raw);
        if (line.rfind("WARNING:", 0) != 0) continue;
        if (lines.size() == maxLines) break;
        lines.push_back(EscapeProgramText(line, 400));
    }
    return lines;
}

TDownloadRoad ChooseDownloadRoad(uint8_t engine, bool extractorFound) {
    if (engine == deBuiltin) return TDownloadRoad::Builtin;
    if (engine == deExtractor) return extractorFound ? TDownloadRoad::Extractor : TDownloadRoad::ExtractorMissing;
    return extractorFound ? TDownloadRoad::Extractor : TDownloadRoad::Builtin;
}

std::string EscapeProgramText(const std::string& text, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t invisible = InvisibleControlLength(text, i);
        if (invisible == 2 && c == 0xC2) { // a C1 control
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(text[++i]));
            out += buf;
        } else if (invisible) { // a direction control, shown by its code point
            const unsigned code = invisible == 2 ? 0x061C
                                                 : 0x2000u | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                                       (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04x", code);
            out += buf;
            i += invisible - 1;
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += text[i];
        }
        if (out.size() > maxBytes + 8) break;
    }
    if (out.size() > maxBytes) out = out.substr(0, Utf8CutPoint(out, maxBytes)) + "...";
    return out;
}

} // namespace mw
