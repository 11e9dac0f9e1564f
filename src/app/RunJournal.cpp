#include "app/RunJournal.h"

#include "app/AtomicFile.h"
#include "app/Placeholders.h"
#include "app/UtilFuncs.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {

namespace {

constexpr const char* JournalHeader = "MediaWizard run journal 1";

constexpr const char* StateNames[] = {"waiting", "running", "done", "failed"};

bool IsLink(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}
bool IsAbsolutePath(const std::string& s) {
    return !s.empty() && s.front() == PathDelim;
}

// What a source of each kind of run must look like, and how its resume question words it.
// The question is marked for the translation tools (the desktop asks it in the user's language).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

struct TJournalKind {
    const char* Name;
    bool (*SourceOk)(const std::string&);
    const char* Question; // %1 done of %2, %3 remaining
};
constexpr TJournalKind JournalKinds[] = {
    {"conversion", IsAbsolutePath,
     QT_TRANSLATE_NOOP("TRunJournal",
                       "The last conversion was interrupted: %1 of %2 files are done. Convert the remaining %3?")},
    {"download", IsLink,
     QT_TRANSLATE_NOOP("TRunJournal",
                       "The last download was interrupted: %1 of %2 links are done. Download the remaining %3?")},
};

const TJournalKind* FindKind(const std::string& name) {
    for (const TJournalKind& k : JournalKinds)
        if (name == k.Name) return &k;
    return nullptr;
}

std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\0') return false;
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// A folder named by an absolute path in plain form: nothing that could climb out of it.
bool IsPlainFolder(const std::string& dir) {
    if (dir.size() < 1 || dir.front() != PathDelim || dir.back() != PathDelim) return false;
    if (dir.find('\0') != std::string::npos) return false;
    for (const std::string& part : SplitByDelimiter(dir.substr(1, dir.size() - 1), "/"))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

bool IsOutputInFolder(const std::string& output, const std::string& dir) {
    if (output.size() <= dir.size() || output.compare(0, dir.size(), dir) != 0) return false;
    const std::string name = output.substr(dir.size());
    return name.find(PathDelim) == std::string::npos && name != "." && name != "..";
}

// Tab-separated fields, each unescaped.
bool SplitFields(const std::string& line, std::vector<std::string>& fields) {
    fields.clear();
    for (const std::string& raw : SplitByDelimiter(line + "\t", "\t")) {
        std::string value;
        if (!Unescape(raw, value)) return false;
        fields.push_back(std::move(value));
    }
    return true;
}

bool ParseState(const std::string& text, TJournalState& state) {
    for (size_t i = 0; i < std::size(StateNames); ++i)
        if (text == StateNames[i]) {
            state = static_cast<TJournalState>(i);
            return true;
        }
    return false;
}

bool IsChoiceName(const std::string& name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

} // namespace

std::string TRunJournal::ChoiceValue(const std::string& name) const {
    for (const auto& [key, value] : Choice)
        if (key == name) return value;
    return "";
}

void TRunJournal::SetChoice(const std::string& name, const std::string& value) {
    for (auto& [key, old] : Choice)
        if (key == name) {
            old = value;
            return;
        }
    Choice.emplace_back(name, value);
}

int TRunJournal::DoneCount() const {
    return static_cast<int>(std::count_if(Entries.begin(), Entries.end(),
                                          [](const TJournalEntry& e) { return e.State == TJournalState::Done; }));
}

std::string FormatRunJournal(const TRunJournal& journal) {
    std::string text = std::string(JournalHeader) + "\n";
    text += "kind\t" + Escape(journal.Kind) + "\n";
    text += "dir\t" + Escape(journal.OutputDir) + "\n";
    for (const auto& [name, value] : journal.Choice)
        text += "choice\t" + Escape(name) + "\t" + Escape(value) + "\n";
    for (const TJournalEntry& e : journal.Entries)
        text += std::string("entry\t") + StateNames[static_cast<size_t>(e.State)] + "\t" +
                (e.OutputOwned ? "1" : "0") + "\t" + Escape(e.Source) + "\t" + Escape(e.Output) + "\t" +
                Escape(e.Reason) + "\t" + std::to_string(e.Attempt) + "\t" + Escape(e.Validator) + "\n";
    return text + "end\n";
}

bool ParseRunJournal(const std::string& text, const std::string& kind, TRunJournal& journal, std::string& reason) {
    auto fail = [&reason](const std::string& why) {
        reason = why;
        return false;
    };
    const TJournalKind* kindRule = FindKind(kind);
    if (!kindRule) return fail("unknown kind of run");
    if (text.size() > MaxJournalBytes) return fail("too large");
    // Only a journal written to its end counts: a cut one could hide entries already done.
    const std::string tail = "\nend\n";
    if (text.size() < tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return fail("incomplete");
    const std::vector<std::string> lines = SplitByDelimiter(text.substr(0, text.size() - tail.size()), "\n");
    if (lines.empty() || lines[0] != JournalHeader) return fail("not a run journal");
    TRunJournal result;
    bool haveKind = false, haveDir = false;
    std::vector<std::string> f;
    for (size_t n = 1; n < lines.size(); ++n) {
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (lines[n].size() > MaxJournalLineBytes) return fail(where + "too long");
        if (!SplitFields(lines[n], f)) return fail(where + "bad escape");
        const std::string& tag = f[0];
        if (tag == "kind" && f.size() == 2 && !haveKind) {
            if (f[1] != kind) return fail(where + "a journal of another kind of run");
            haveKind = true;
        } else if (tag == "dir" && f.size() == 2 && !haveDir) {
            if (!IsPlainFolder(f[1])) return fail(where + "output folder not an absolute plain path");
            result.OutputDir = f[1];
            haveDir = true;
        } else if (tag == "choice" && f.size() == 3 && haveDir && result.Entries.empty()) {
            if (!IsChoiceName(f[1]) || !result.ChoiceValue(f[1]).empty() ||
                result.Choice.size() >= MaxJournalChoices)
                return fail(where + "bad choice");
            result.Choice.emplace_back(f[1], f[2]);
        } else if (tag == "entry" && f.size() == 8 && haveKind && haveDir) {
            if (result.Entries.size() >= MaxJournalEntries) return fail(where + "too many entries");
            TJournalEntry e;
            if (!ParseState(f[1], e.State) || (f[2] != "0" && f[2] != "1")) return fail(where + "bad state");
            e.OutputOwned = f[2] == "1";
            e.Source = f[3];
            e.Output = f[4];
            e.Reason = f[5];
            e.Validator = f[7];
            // The validator goes into a request header: nothing that could end or add one.
            if (!TryStrToInt(f[6], e.Attempt) || e.Attempt < 0 || e.Attempt > MaxJournalAttempt ||
                e.Validator.size() > MaxJournalValidatorBytes ||
                !std::all_of(e.Validator.begin(), e.Validator.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
                return fail(where + "bad attempt or validator");
            if (!kindRule->SourceOk(e.Source)) return fail(where + "bad source");
            if (!e.Output.empty() && !IsOutputInFolder(e.Output, result.OutputDir))
                return fail(where + "output outside the output folder");
            if ((e.State == TJournalState::Done && e.Output.empty()) ||
                (e.OutputOwned && (e.State != TJournalState::Running || e.Output.empty())))
                return fail(where + "state does not fit its output");
            result.Entries.push_back(std::move(e));
        } else {
            return fail(where + "unexpected");
        }
    }
    if (!haveKind || !haveDir) return fail("no kind or output folder");
    result.Kind = kind;
    journal = std::move(result);
    return true;
}

std::vector<std::string> RemainingSources(const TRunJournal& journal) {
    std::vector<std::string> sources;
    for (const TJournalEntry& e : journal.Entries)
        if (e.State != TJournalState::Done) sources.push_back(e.Source);
    return sources;
}

std::vector<std::string> ResetUnfinishedEntries(TRunJournal& journal) {
    std::vector<std::string> removed;
    for (TJournalEntry& e : journal.Entries) {
        if (e.State == TJournalState::Done) continue;
        struct stat st {};
        if (e.State == TJournalState::Running && e.OutputOwned && ::lstat(e.Output.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode) && ::unlink(e.Output.c_str()) == 0)
            removed.push_back(e.Output);
        e = WaitingEntry(e.Source);
    }
    return removed;
}

std::string ResumeQuestion(const TRunJournal& journal,
                           std::string (*translate)(const char* context, const char* text)) {
    const TJournalKind* kind = FindKind(journal.Kind);
    if (!kind) return "";
    const int done = journal.DoneCount();
    const int total = static_cast<int>(journal.Entries.size());
    const std::string question = translate ? translate("TRunJournal", kind->Question) : kind->Question;
    return FillPlaceholders(question, {std::to_string(done), std::to_string(total), std::to_string(total - done)});
}

TRunJournalFile::TRunJournalFile(std::string path, std::string kind)
    : FPath(std::move(path)), FKind(std::move(kind)) {
    Record.Kind = FKind;
}

TRunJournalFile::~TRunJournalFile() {
    if (FLockFd >= 0) ::close(FLockFd);
}

bool TRunJournalFile::Lock() {
    if (FLockFd >= 0) return true;
    const std::string lockPath = FPath + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Reason = std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        Reason = "another run holds it";
        ::close(fd);
        return false;
    }
    FLockFd = fd;
    return true;
}

TJournalLoad TRunJournalFile::Load() {
    Reason.clear();
    const int fd = ::open(FPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) return TJournalLoad::None;
    std::string text;
    bool readOk = fd >= 0;
    struct stat st {};
    if (readOk && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) readOk = false;
    // One byte past the bound is enough to know the file is too large.
    char buf[65536];
    while (readOk && text.size() <= MaxJournalBytes) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readOk = false;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    if (fd >= 0) ::close(fd);
    TRunJournal parsed;
    std::string why = "cannot be read";
    if (readOk && ParseRunJournal(text, FKind, parsed, why)) {
        Record = std::move(parsed);
        return TJournalLoad::Loaded;
    }
    Reason = why;
    std::rename(FPath.c_str(), (FPath + ".damaged").c_str());
    return TJournalLoad::Damaged;
}

bool TRunJournalFile::Save() {
    if (FLockFd < 0) {
        Reason = "not locked";
        return false;
    }
    Record.Kind = FKind;
    return WriteFileAtomically(FPath, FormatRunJournal(Record), Reason);
}

void TRunJournalFile::Remove() {
    ::unlink(FPath.c_str());
}

void TRunJournalFile::SetAside() {
    std::rename(FPath.c_str(), (FPath + ".old").c_str());
}

std::string RunJournalPath(const std::string& settingsFolder, const std::string& kind, bool commandLine) {
    return AddTrailingBackslash(settingsFolder) + (commandLine ? "cli-" : "") + kind + ".journal";
}

} // namespace mw
