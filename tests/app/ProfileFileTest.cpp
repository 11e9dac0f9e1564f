#include "app/ProfileFile.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace mw {
namespace {

TEST(ProfileFile, WritesInPlaceAndKeepsForeignLines) {
    test::TTempDir dir;
    const std::string path = dir.Write("s.ini", "; user note\n[Form]\nx=1\nkeep=me\n\n[System]\nA=old\n");
    TProfileFile f(path);
    f.WriteString("system", "a", "new");       // case-insensitive section and key
    f.WriteInteger("Form", "y", 7);            // new key appended to its section
    f.WriteBool("FormLog", "maximized", true); // new section at the end
    f.UpdateFile();
    EXPECT_EQ(dir.Read("s.ini"), "; user note\n[Form]\nx=1\nkeep=me\ny=7\n\n[System]\na=new\n\n"
                                 "[FormLog]\nmaximized=1\n");
}

TEST(ProfileFile, ReadsIntegersAsDecimalOrHexWithDefaults) {
    test::TTempDir dir;
    const std::string path =
        dir.Write("s.ini", "[S]\ndec=42\nneg=-7\nhex=0x10\nHEXU=0XfF\nbig=0xFFFFFFFF\njunk=abc\nmixed=12abc\n"
                           "empty=\nover=99999999999\nlonghex=0x123456789\nspaced =  5  \n");
    const TProfileFile f(path);
    const std::pair<const char*, int32_t> cases[] = {
        {"dec", 42},   {"neg", -7},   {"hex", 16},  {"hexu", 255},   {"big", -1},   {"junk", 99},
        {"mixed", 99}, {"empty", 99}, {"over", 99}, {"longhex", 99}, {"spaced", 5}, {"absent", 99},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(f.ReadInteger("S", key, 99), value) << key;
    EXPECT_TRUE(f.ReadBool("S", "dec", false));
    EXPECT_FALSE(f.ReadBool("S", "absent", false));
    EXPECT_TRUE(f.ReadBool("S", "junk", true));
}

TEST(ProfileFile, LongValuesAreCutAndNulEndsTheText) {
    test::TTempDir dir;
    const std::string path = dir.Write("s.ini", "[S]\nlong=" + std::string(5000, 'v') + "\nb=1\n" +
                                                    std::string("\0[S2]\nc=1\n", 11));
    const TProfileFile f(path);
    EXPECT_EQ(f.ReadString("S", "long", "").size(), TProfileFile::MaxValueLength);
    EXPECT_EQ(f.ReadString("S", "b", ""), "1");
    EXPECT_FALSE(f.ValueExists("S2", "c"));
}

TEST(ProfileFile, LineBreaksCannotCreateOrChangeOtherKeys) {
    test::TTempDir dir;
    const std::string original = "[S]\na=old\nb=keep\n";
    const std::string path = dir.Write("s.ini", original);
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"S", "a", "/tmp/x\nb=/etc"},         {"S", "a", "/tmp/x\rb=/etc"}, {"S", "a", "/tmp/x\r\n[T]\nb=1"},
        {"S", "a", std::string("x\0b=1", 5)}, {"S", "a\nb", "1"},           {"S]\n[T", "a", "1"},
    };
    for (const auto& [section, key, value] : cases) {
        TProfileFile f(path);
        EXPECT_THROW(f.WriteString(section, key, value), EProfileValueError) << value;
        f.UpdateFile();
        EXPECT_EQ(dir.Read("s.ini"), original) << value;
    }
}

TEST(ProfileFile, FailedWriteIsReportedAndLeavesTheFile) {
    test::TTempDir dir;
    TProfileFile f(dir.Path() + "missing-folder/s.ini");
    f.WriteString("S", "a", "1");
    EXPECT_THROW(f.UpdateFile(), EProfileWriteError);

    const std::string path = dir.Write("ro/s.ini", "[S]\na=1\n");
    test::TReadOnlyFolder readOnly(dir.Path() + "ro");
    if (!readOnly.Ok()) GTEST_SKIP() << "the read-only folder check: " << readOnly.Why();
    TProfileFile g(path);
    g.WriteString("S", "a", "2");
    EXPECT_THROW(g.UpdateFile(), EProfileWriteError);
    EXPECT_EQ(dir.Read("ro/s.ini"), "[S]\na=1\n");
}

// A settings file kept as a link elsewhere (a dotfiles folder): the target gets the text, the
// link stays, and nothing is left beside either.
TEST(ProfileFile, WritesThroughASymbolicLinkToItsTarget) {
    test::TTempDir dir;
    const std::string target = dir.Write("dotfiles/s.ini", "[S]\na=1\n");
    ASSERT_EQ(::mkdir((dir.Path() + "cfg").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("../dotfiles/s.ini", (dir.Path() + "cfg/s.ini").c_str()), 0);
    TProfileFile f(dir.Path() + "cfg/s.ini");
    EXPECT_EQ(f.ReadString("S", "a", ""), "1");
    f.WriteString("S", "a", "2");
    f.UpdateFile();
    struct stat st {};
    ASSERT_EQ(::lstat((dir.Path() + "cfg/s.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Read("dotfiles/s.ini"), "[S]\na=2\n");
    for (const char* folder : {"cfg", "dotfiles"}) {
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path() + folder))
            ++entries;
        EXPECT_EQ(entries, 1) << folder;
    }
}

// A file that cannot be read whole says why and is never written over.
TEST(ProfileFile, AFileTooLargeToReadIsNeverWrittenOver) {
    test::TTempDir dir;
    const std::string content = "[S]\na=1\n" + std::string(TProfileFile::MaxFileBytes, ';');
    const std::string path = dir.Write("s.ini", content);
    TProfileFile f(path);
    EXPECT_TRUE(f.Exists());
    EXPECT_NE(f.ReadError().find("larger than 16 MB"), std::string::npos) << f.ReadError();
    EXPECT_EQ(f.ReadString("S", "a", "def"), "def");
    f.WriteString("S", "a", "2");
    EXPECT_THROW(f.UpdateFile(), EProfileWriteError);
    EXPECT_TRUE(dir.Read("s.ini") == content);
}

// Many sections and keys: reads find the first of each, writes land where one at a time would.
TEST(ProfileFile, ManyKeysAreFoundAndWrittenLikeOneAtATime) {
    test::TTempDir dir;
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "[S" + std::to_string(i % 50) + "]\nk" + std::to_string(i) + "=" + std::to_string(i) + "\n\n";
    const std::string path = dir.Write("s.ini", text);
    TProfileFile f(path);
    EXPECT_EQ(f.ReadString("s7", "K1957", ""), ""); // in a later section of the name, which does not count
    EXPECT_EQ(f.ReadString("s7", "k7", ""), "7");
    f.WriteString("S7", "new", "x");
    f.WriteString("S7", "new", "y");
    f.WriteString("S7", "k7", "z");
    f.WriteString("T", "a", "1");
    f.WriteString("T", "b", "2");
    EXPECT_EQ(f.ReadString("s7", "new", ""), "y");
    f.UpdateFile();
    const std::string written = dir.Read("s.ini");
    EXPECT_NE(written.find("[S7]\nk7=z\nnew=y\n\n[S8]\nk8=8\n"), std::string::npos);
    const std::string end = "k1999=1999\n\n[T]\na=1\nb=2\n";
    EXPECT_EQ(written.substr(written.size() - end.size()), end);
    EXPECT_EQ(TProfileFile(path).ReadString("S7", "new", ""), "y");
}

} // namespace
} // namespace mw
