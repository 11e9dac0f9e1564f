#include "app/ProfileFile.h"

#include "app/AtomicFile.h"
#include "app/UtilFuncs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {

namespace {

bool IsSectionLine(const std::string& trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

std::string SectionName(const std::string& trimmed) {
    return Trim(trimmed.substr(1, trimmed.size() - 2));
}

// Splits "key = value" at its first "="; false for lines that are not key lines.
bool SplitKeyLine(const std::string& line, std::string& key, std::string& value) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || IsSectionLine(t)) return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

} // namespace

TProfileFile::TProfileFile(std::string path) : FPath(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FPath, ec)) return;
    FExists = true;
    std::string text;
    const int fd = ::open(FPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        FReadError = std::strerror(errno);
    } else if (static_cast<uintmax_t>(st.st_size) > MaxFileBytes) {
        FReadError = "it is larger than " + std::to_string(MaxFileBytes >> 20) + " MB";
    } else {
        // One byte more than the bound tells a file that grew meanwhile.
        text.resize(static_cast<size_t>(st.st_size) + 1);
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) FReadError = std::strerror(errno);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
            if (got > MaxFileBytes) FReadError = "it is larger than " + std::to_string(MaxFileBytes >> 20) + " MB";
            if (got == text.size() && FReadError.empty()) text.resize(text.size() + 64 * 1024);
        }
        text.resize(got);
    }
    if (fd >= 0) ::close(fd);
    if (!FReadError.empty()) return;
    // A NUL byte ends the text, as it does for the profile-file service.
    if (size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    FLines = SplitTextLines(text);
    Index();
}

// One pass over the lines: each first section of a name with the first line of each key.
void TProfileFile::Index() {
    FSections.clear();
    FSectionIndex.clear();
    long current = -1;
    std::string k, v;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const std::string t = Trim(FLines[i]);
        if (IsSectionLine(t)) {
            const std::string name = LowerCase(SectionName(t));
            current = -1;
            if (FSectionIndex.count(name)) continue; // a later section of the name does not count
            current = static_cast<long>(FSections.size());
            FSectionIndex.emplace(name, FSections.size());
            FSections.emplace_back();
            FSections.back().Header = static_cast<int>(i);
            continue;
        }
        if (current >= 0 && SplitKeyLine(FLines[i], k, v))
            FSections[static_cast<size_t>(current)].Keys.emplace(LowerCase(k), static_cast<int>(i));
    }
}

bool TProfileFile::FindLine(const std::string& section, const std::string& key, std::string& line) const {
    const auto s = FSectionIndex.find(LowerCase(section));
    if (s == FSectionIndex.end()) return false;
    const TSection& sec = FSections[s->second];
    const std::string lower = LowerCase(key);
    if (const auto k = sec.Keys.find(lower); k != sec.Keys.end()) {
        line = FLines[static_cast<size_t>(k->second)];
        return true;
    }
    if (const auto a = sec.AddedKeys.find(lower); a != sec.AddedKeys.end()) {
        line = sec.Added[a->second];
        return true;
    }
    return false;
}

bool TProfileFile::ValueExists(const std::string& section, const std::string& key) const {
    std::string line;
    return FindLine(section, key, line);
}

std::string TProfileFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
    std::string line, k, v;
    if (!FindLine(section, key, line) || !SplitKeyLine(line, k, v)) return def;
    if (v.size() > MaxValueLength) v.resize(MaxValueLength);
    return v;
}

int32_t TProfileFile::ReadInteger(const std::string& section, const std::string& key, int32_t def) const {
    const std::string s = ReadString(section, key, "");
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // Hexadecimal may use all 32 bits (0xFFFFFFFF is -1).
        if (s.size() > 10) return def;
        uint32_t v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return def;
            v = v * 16 + static_cast<uint32_t>(d);
        }
        return static_cast<int32_t>(v);
    }
    int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

bool TProfileFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TProfileFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    // One key per line: a line break in any part would create or change other keys on the next read.
    static const std::string lineEnds("\r\n\0", 3);
    for (const std::string* part : {&section, &key, &value})
        if (part->find_first_of(lineEnds) != std::string::npos)
            throw EProfileValueError("Cannot save \"" + key + "\" in \"" + FPath +
                                     "\": the value holds a line break; the previous value is kept");
    const std::string line = key + "=" + value;
    FDirty = true;
    const std::string lowerSection = LowerCase(section);
    auto s = FSectionIndex.find(lowerSection);
    if (s == FSectionIndex.end()) {
        s = FSectionIndex.emplace(lowerSection, FSections.size()).first;
        FSections.emplace_back();
        FSections.back().Name = section;
    }
    TSection& sec = FSections[s->second];
    const std::string lowerKey = LowerCase(key);
    if (const auto k = sec.Keys.find(lowerKey); k != sec.Keys.end()) {
        FLines[static_cast<size_t>(k->second)] = line;
    } else if (const auto a = sec.AddedKeys.find(lowerKey); a != sec.AddedKeys.end()) {
        sec.Added[a->second] = line;
    } else {
        sec.AddedKeys.emplace(lowerKey, sec.Added.size());
        sec.Added.push_back(line);
    }
}

void TProfileFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TProfileFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

namespace {

// The file a settings path names: a symbolic link's target (followed as far as it goes), so that
// writing keeps the link.
std::string LinkTarget(const std::string& path) {
    std::string target = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buf[4096];
        const ssize_t n = ::readlink(target.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) break;
        std::string next(buf, static_cast<size_t>(n));
        if (next[0] != '/') {
            const size_t slash = target.rfind('/');
            next = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + next;
        }
        target = next;
    }
    return target;
}

} // namespace

void TProfileFile::UpdateFile() {
    if (!FDirty) return;
    if (!FReadError.empty())
        throw EProfileWriteError("Cannot write \"" + FPath + "\": it could not be read whole (" + FReadError +
                                 "); it is kept as it is");
    // The new keys of the file's sections go after each section's last non-blank line, so the
    // blank line before the next section stays; new sections go at the end. One pass.
    std::vector<std::pair<size_t, const TSection*>> inserts;
    for (const TSection& sec : FSections) {
        if (sec.Header < 0 || sec.Added.empty()) continue;
        size_t end = static_cast<size_t>(sec.Header) + 1;
        while (end < FLines.size() && !IsSectionLine(Trim(FLines[end])))
            ++end;
        while (end - 1 > static_cast<size_t>(sec.Header) && Trim(FLines[end - 1]).empty())
            --end;
        inserts.emplace_back(end, &sec);
    }
    std::sort(inserts.begin(), inserts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    const std::string* last = nullptr;
    auto emit = [&](const std::string& l) {
        text += l;
        text += '\n';
        last = &l;
    };
    size_t next = 0;
    for (size_t i = 0; i <= FLines.size(); ++i) {
        for (; next < inserts.size() && inserts[next].first == i; ++next)
            for (const std::string& l : inserts[next].second->Added)
                emit(l);
        if (i < FLines.size()) emit(FLines[i]);
    }
    const std::string blank;
    for (const TSection& sec : FSections) {
        if (sec.Header >= 0) continue;
        if (last && !Trim(*last).empty()) emit(blank);
        const std::string header = "[" + sec.Name + "]";
        text += header + "\n";
        for (const std::string& l : sec.Added)
            emit(l);
    }
    std::string error;
    if (!WriteFileAtomically(LinkTarget(FPath), text, error))
        throw EProfileWriteError("Cannot write \"" + FPath + "\": " + error);
    FLines = SplitTextLines(text);
    Index();
    FDirty = false;
    FExists = true;
}

} // namespace mw
