// The translation sources: every text translated, and every placeholder and mnemonic mark kept.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace mw {
namespace {

std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex marks("%[0-9sn]");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marks); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

// One "&" before a letter (XML-escaped as "&amp;"), "&&" being a plain ampersand.
int Mnemonics(std::string text) {
    for (size_t at; (at = text.find("&amp;&amp;")) != std::string::npos;)
        text.erase(at, 10);
    int n = 0;
    for (size_t at = 0; (at = text.find("&amp;", at)) != std::string::npos; at += 5)
        ++n;
    return n;
}

TEST(TranslationFiles, EveryTextTranslatedWithItsPlaceholdersAndMnemonic) {
    const std::filesystem::path folder = std::filesystem::path(MW_TEST_SOURCE_DIR) / "resources/translations";
    static const std::regex message("<source>([^<]*)</source>\\s*<translation([^>]*)>([^<]*)</translation>");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ts") continue;
        ++files;
        std::ifstream in(entry.path());
        const std::string ts((std::istreambuf_iterator<char>(in)), {});
        int messages = 0;
        for (auto it = std::sregex_iterator(ts.begin(), ts.end(), message); it != std::sregex_iterator();
             ++it) {
            ++messages;
            const std::string source = (*it)[1], attributes = (*it)[2], translation = (*it)[3];
            const std::string where = entry.path().filename().string() + ": " + source;
            EXPECT_EQ(attributes.find("unfinished"), std::string::npos) << where;
            EXPECT_FALSE(translation.empty()) << where;
            EXPECT_EQ(Placeholders(translation), Placeholders(source)) << where;
            EXPECT_EQ(Mnemonics(translation), Mnemonics(source)) << where;
        }
        EXPECT_GT(messages, 100) << entry.path();
    }
    EXPECT_GE(files, 2);
}

} // namespace
} // namespace mw
