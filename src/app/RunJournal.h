// The journal of a conversion or download run: a small file in the settings folder that says what
// the run was asked to do and how far each of its entries got, so that a run killed part-way (a
// crash, a power cut, the session's end) can be resumed with the remaining entries only.
//
// The file is rewritten atomically at each state change and removed when the run ends normally.
// Read back it is hostile input: bounded in size, every line checked, every output path inside the
// run's output folder; anything else makes the whole journal damaged, never partly trusted.
//
// Threading: a TRunJournalFile is used on one thread (the main thread of its program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mw {

enum class TJournalState { Waiting, Running, Done, Failed };

struct TJournalEntry {
    std::string Source; // a source file's full path, or a link
    TJournalState State = TJournalState::Waiting;
    // Running: the output being made; Done: the output kept. A full path in the output folder.
    std::string Output;
    // Running: nothing was at Output before this run's task made it, so the file there is the
    // run's own partial output and may be removed.
    bool OutputOwned = false;
    std::string Reason; // Failed
    // Running download: the quality attempt of the partial output, and the stream's validator
    // (its ETag or Last-Modified, printable ASCII) that a continuation asks with If-Range.
    int32_t Attempt = 0;
    std::string Validator;
};

// An entry not started yet.
inline TJournalEntry WaitingEntry(const std::string& source) {
    return {source, TJournalState::Waiting, "", false, "", 0, ""};
}

struct TRunJournal {
    std::string Kind;      // "conversion" or "download"
    std::string OutputDir; // absolute, with trailing separator
    // The run's choice as named values (class, format, preset, ...), in the order written.
    std::vector<std::pair<std::string, std::string>> Choice;
    std::vector<TJournalEntry> Entries;

    // The value of a choice, "" when the journal has none of that name.
    std::string ChoiceValue(const std::string& name) const;
    void SetChoice(const std::string& name, const std::string& value);
    int DoneCount() const;
};

// Bounds of a journal read back.
inline constexpr size_t MaxJournalBytes = 8u << 20;
inline constexpr size_t MaxJournalLineBytes = 16u << 10;
inline constexpr size_t MaxJournalEntries = 100000;
inline constexpr size_t MaxJournalChoices = 64;
inline constexpr size_t MaxJournalValidatorBytes = 512;
inline constexpr int32_t MaxJournalAttempt = 64;

std::string FormatRunJournal(const TRunJournal& journal);
// False with the reason when the text is not a whole, sound journal of that kind.
bool ParseRunJournal(const std::string& text, const std::string& kind, TRunJournal& journal, std::string& reason);

// The sources of the entries not done, in order.
std::vector<std::string> RemainingSources(const TRunJournal& journal);
// Before a resume: removes each partial output the journal's run made itself (a regular file at an
// owned running entry's output; nothing else is ever removed) and makes every entry that is not
// done waiting again. Answers the paths removed.
std::vector<std::string> ResetUnfinishedEntries(TRunJournal& journal);
// "The last conversion was interrupted: 11 of 40 files are done. Convert the remaining 29?" (the
// download's: "... 3 of 10 links are done. Download the remaining 7?"). translate(context, text),
// when given, puts the question's sentence (marked for the translation tools) into the user's
// language before the numbers go in.
std::string ResumeQuestion(const TRunJournal& journal,
                           std::string (*translate)(const char* context, const char* text) = nullptr);

enum class TJournalLoad { None, Loaded, Damaged };

// One kind of run's journal file, and the lock that makes one program at a time its writer (a
// second run at once goes without a journal rather than mixing two runs in one file).
class TRunJournalFile {
  public:
    // path: the journal's file; its lock is path + ".lock".
    TRunJournalFile(std::string path, std::string kind);
    ~TRunJournalFile();
    TRunJournalFile(const TRunJournalFile&) = delete;
    TRunJournalFile& operator=(const TRunJournalFile&) = delete;

    const std::string& Path() const { return FPath; }
    // Takes the lock; false when another program holds it.
    bool Lock();
    bool Locked() const { return FLockFd >= 0; }
    // Reads the journal into Record. A damaged one is set aside (renamed path + ".damaged") and
    // Reason says why.
    TJournalLoad Load();
    // Writes Record (only while locked); false with the reason in Reason.
    bool Save();
    // The run ended normally: nothing is left to resume.
    void Remove();
    // The user chose not to resume: the journal is kept aside (path + ".old"), not used again.
    void SetAside();

    TRunJournal Record;
    std::string Reason;

  private:
    std::string FPath, FKind;
    int FLockFd = -1;
};

// The journal file of a kind of run in a settings folder (with trailing separator); the command
// line's runs keep their own, apart from the desktop's.
std::string RunJournalPath(const std::string& settingsFolder, const std::string& kind, bool commandLine);

} // namespace mw
