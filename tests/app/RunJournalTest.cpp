#include "app/RunJournal.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TRunJournal SampleJournal(const std::string& dir) {
    TRunJournal j;
    j.Kind = "conversion";
    j.OutputDir = dir;
    j.SetChoice("Class", "2");
    j.SetChoice("Format", "1");
    // Names a line-based file must not be fooled by.
    j.Entries = {
        {"/src/a\tb\nc\\d.avi", TJournalState::Done, dir + "a\tb\nc\\d.mp3", false, "", 0, ""},
        {"/src/e.avi", TJournalState::Running, dir + "e.mp3", true, "", 3, "\"33a64df5\\\""},
        {"/src/f.avi", TJournalState::Failed, "", false, "Invalid data found\twhen processing input", 0, ""},
        WaitingEntry("/src/g.avi"),
    };
    return j;
}

TEST(RunJournal, SavedJournalReadsBackAsWrittenAndIsPrivate) {
    test::TTempDir dir;
    TRunJournalFile file(dir.Path() + "conversion.journal", "conversion");
    ASSERT_TRUE(file.Lock());
    file.Record = SampleJournal(dir.Path());
    ASSERT_TRUE(file.Save()) << file.Reason;
    struct stat st {};
    ASSERT_EQ(::stat(file.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TRunJournalFile again(file.Path(), "conversion");
    ASSERT_EQ(again.Load(), TJournalLoad::Loaded) << again.Reason;
    EXPECT_EQ(FormatRunJournal(again.Record), FormatRunJournal(SampleJournal(dir.Path())));
    EXPECT_EQ(again.Record.DoneCount(), 1);
    EXPECT_EQ(again.Record.ChoiceValue("Format"), "1");
    // Nothing but the journal and its lock is left in the folder (no temporary files).
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        files += e.path().filename() == "conversion.journal" || e.path().filename() == "conversion.journal.lock"
                     ? 1
                     : 100;
    EXPECT_EQ(files, 2);
    file.Remove();
    EXPECT_EQ(again.Load(), TJournalLoad::None);
}

TEST(RunJournal, OneProgramAtATimeWritesAJournal) {
    test::TTempDir dir;
    TRunJournalFile first(dir.Path() + "download.journal", "download");
    TRunJournalFile second(dir.Path() + "download.journal", "download");
    ASSERT_TRUE(first.Lock());
    EXPECT_FALSE(second.Lock());
    EXPECT_FALSE(second.Save());
}

TEST(RunJournal, DamagedOrHostileJournalIsSetAsideAndNothingElseTouched) {
    test::TTempDir dir;
    const std::string out = dir.Path() + "out/";
    fs::create_directories(out);
    const std::string victim = dir.Write("victim.txt", "keep me");
    const std::string good = FormatRunJournal(SampleJournal(out));
    std::string randomBytes(4096, '\0');
    std::mt19937 rng(31);
    for (char& c : randomBytes)
        c = static_cast<char>(rng());
    const std::string head = "MediaWizard run journal 1\nkind\tconversion\ndir\t" + out + "\n";
    auto entry = [](const std::string& state, const std::string& owned, const std::string& source,
                    const std::string& output) {
        return "entry\t" + state + "\t" + owned + "\t" + source + "\t" + output + "\t\t0\t\n";
    };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before its end line", good.substr(0, good.size() - 4)},
        {"random bytes", randomBytes},
        {"random bytes after a sound header", head + randomBytes + "\nend\n"},
        {"output outside the folder", head + entry("running", "1", "/src/a.avi", victim) + "end\n"},
        {"output climbing out", head + entry("running", "1", "/src/a.avi", out + "../victim.txt") + "end\n"},
        {"output in a sub-folder", head + entry("done", "0", "/src/a.avi", out + "sub/a.mp3") + "end\n"},
        {"output the folder itself", head + entry("running", "1", "/src/a.avi", out + "..") + "end\n"},
        {"relative output folder", "MediaWizard run journal 1\nkind\tconversion\ndir\tout/\nend\n"},
        {"output folder climbing", "MediaWizard run journal 1\nkind\tconversion\ndir\t" + out + "../\nend\n"},
        {"relative source", head + entry("waiting", "0", "a.avi", "") + "end\n"},
        {"a link as a conversion's source", head + entry("waiting", "0", "http://x/a", "") + "end\n"},
        {"unknown state", head + entry("paused", "0", "/src/a.avi", "") + "end\n"},
        {"owned output that is not running", head + entry("done", "1", "/src/a.avi", out + "a.mp3") + "end\n"},
        {"done without output", head + entry("done", "0", "/src/a.avi", "") + "end\n"},
        {"bad escape", head + entry("waiting", "0", "/src/a\\x.avi", "") + "end\n"},
        {"NUL in a source", head + "entry\twaiting\t0\t/src/a\0b\t\t\t0\t\nend\n"s},
        {"journal of another kind", "MediaWizard run journal 1\nkind\tdownload\ndir\t" + out + "\nend\n"},
        {"10 MB line", head + "choice\tX\t" + std::string(10u << 20, 'a') + "\nend\n"},
        {"long line", head + "choice\tX\t" + std::string(MaxJournalLineBytes + 1, 'a') + "\nend\n"},
        {"duplicate choice", head + "choice\tX\t1\nchoice\tX\t2\nend\n"},
        {"validator that would end its header",
         head + "entry\trunning\t1\t/src/a.avi\t" + out + "a.mp3\t\t2\tW/\"x\"\\r\\nX-Evil: 1\nend\n"},
        {"attempt out of range", head + "entry\trunning\t1\t/src/a.avi\t" + out + "a.mp3\t\t99\t\nend\n"},
        {"entries without a folder", "MediaWizard run journal 1\nkind\tconversion\n" +
                                         entry("waiting", "0", "/src/a.avi", "") + "end\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const std::string path = dir.Write("conversion.journal", text);
        TRunJournalFile file(path, "conversion");
        EXPECT_EQ(file.Load(), TJournalLoad::Damaged);
        EXPECT_FALSE(file.Reason.empty());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(fs::exists(path + ".damaged"));
        EXPECT_TRUE(file.Record.Entries.empty());
        EXPECT_EQ(dir.Read("victim.txt"), "keep me");
    }
}

TEST(RunJournal, JournalThatIsNoPlainFileIsSetAside) {
    test::TTempDir dir;
    const std::string victim = dir.Write("victim.txt", "MediaWizard run journal 1\n");
    const std::string path = dir.Path() + "conversion.journal";
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    TRunJournalFile file(path, "conversion");
    EXPECT_EQ(file.Load(), TJournalLoad::Damaged);
    EXPECT_EQ(dir.Read("victim.txt"), "MediaWizard run journal 1\n");
    fs::remove(path + ".damaged");
    fs::create_directory(path);
    EXPECT_EQ(file.Load(), TJournalLoad::Damaged);
}

// The desktop asks in the user's language: the numbers go into the translated sentence, in the
// order it puts them; a number is never read as a placeholder.
TEST(RunJournalQuestion, NumbersGoIntoTheTranslatedSentence) {
    TRunJournal journal;
    journal.Kind = "conversion";
    for (int i = 0; i < 12; ++i)
        journal.Entries.push_back(WaitingEntry("/clip" + std::to_string(i) + ".mp4"));
    journal.Entries[0].State = TJournalState::Done;
    EXPECT_EQ(ResumeQuestion(journal),
              "The last conversion was interrupted: 1 of 12 files are done. Convert the remaining 11?");
    const auto translate = [](const char* context, const char*) {
        return std::string(context) + ": %3 left, %1/%2 done, 100%";
    };
    EXPECT_EQ(ResumeQuestion(journal, translate), "TRunJournal: 11 left, 1/12 done, 100%");
    journal.Kind = "download";
    journal.Entries = {WaitingEntry("https://example.test/v/1")};
    EXPECT_EQ(ResumeQuestion(journal),
              "The last download was interrupted: 0 of 1 links are done. Download the remaining 1?");
}

} // namespace
} // namespace mw
