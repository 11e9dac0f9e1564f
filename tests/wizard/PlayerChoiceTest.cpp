// The player "Play" hands a file to: the desktop's handler for the type, never this program.
#include "wizard/PlayerChoice.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

constexpr const char* Own = "org.example.Wizard.desktop";

struct TDesktop {
    test::TTempDir Dir;
    TDesktopFolders Folders{{Dir.Path() + "config"}, {Dir.Path() + "local", Dir.Path() + "usr"}};
    std::string Entry(const std::string& where, const std::string& id) {
        return Dir.Write(where + "/applications/" + id, "[Desktop Entry]\nExec=player %U\n");
    }
};

TEST(PlayerChoice, DefaultFirstButNeverThisProgram) {
    TDesktop d;
    d.Entry("usr", Own);
    const std::string vlc = d.Entry("usr", "viewer.desktop");
    const std::string mine = d.Entry("local", "mine.desktop");
    d.Dir.Write("usr/applications/mimeinfo.cache", std::string("[MIME Cache]\nvideo/mp4=") + Own +
                                                       ";viewer.desktop;\naudio/mpeg=" + Own + ";\n");
    // Only this program is known: no player.
    EXPECT_EQ(PlayerEntryFor("audio/mpeg", d.Folders, Own), "");
    // This program first in the cache: the next one.
    EXPECT_EQ(PlayerEntryFor("video/mp4", d.Folders, Own), vlc);
    // The user's default wins; this program as the default is passed over.
    d.Dir.Write("config/mimeapps.list", "[Default Applications]\nvideo/mp4=mine.desktop\n");
    EXPECT_EQ(PlayerEntryFor("video/mp4", d.Folders, Own), mine);
    d.Dir.Write("config/mimeapps.list", std::string("[Default Applications]\nvideo/mp4=") + Own +
                                            "\n[Removed Associations]\nvideo/mp4=viewer.desktop\n");
    EXPECT_EQ(PlayerEntryFor("video/mp4", d.Folders, Own), "");
    // Entries that do not exist or point outside the folders are no answer.
    d.Dir.Write("config/mimeapps.list", "[Default Applications]\nvideo/mp4=../../x.desktop;gone.desktop\n");
    EXPECT_EQ(PlayerEntryFor("video/mp4", d.Folders, Own), vlc);
}

TEST(PlayerChoice, ExecLineForOneFile) {
    using V = std::vector<std::string>;
    const std::string file = "/m/a b.mp4", url = "file:///m/a%20b.mp4";
    const std::pair<const char*, V> cases[] = {
        {"player %U", {"player", url}},
        {"player --fs %f", {"player", "--fs", file}},
        {"\"/opt/my player/run\" --name=%c %i %k", {"/opt/my player/run", "--name=", file}},
        {"player", {"player", file}}, // no field: the file at the end
        {"sh -c \"echo \\\"%%\\\"\" %F", {"sh", "-c", "echo \"%\"", file}},
        {"", {}},
        {"player \"unbalanced", {}},
    };
    for (const auto& [exec, args] : cases)
        EXPECT_EQ(ExecArguments(exec, file, url), args) << exec;
}

} // namespace
} // namespace mw
