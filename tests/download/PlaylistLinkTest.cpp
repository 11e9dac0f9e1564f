// Link forms of the video site (one video however it is written, lists and channels) and the
// extractor's flat listing read as the list's videos.
#include "ExtractorSite.h"
#include "EngineFixtures.h"
#include "TempDir.h"

#include "download/ExtractorPlaylist.h"
#include "download/LinkList.h"
#include "download/SiteLinks.h"
#include "download/VideoInfo.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

struct TQuietPrompt : ILinkListPrompt {
    std::vector<std::string> Shown;
    bool ShowLinkMessage(const std::string& text) override {
        Shown.push_back(text);
        return true;
    }
};

class SiteLinkTest : public ::testing::Test {};

TEST_F(SiteLinkTest, FormsOfOneVideoAndOfLists) {
    const struct {
        const char* Link;
        const char* Id;
        TListKind Kind;
    } cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ", TListKind::None},
        {"https://youtu.be/dQw4w9WgXcQ?si=abc", "dQw4w9WgXcQ", TListKind::None},
        {"https://m.youtube.com/watch?feature=share&v=dQw4w9WgXcQ&t=42s", "dQw4w9WgXcQ", TListKind::None},
        {"https://music.youtube.com/watch?v=dQw4w9WgXcQ#x", "dQw4w9WgXcQ", TListKind::None},
        {"https://www.youtube.com/shorts/dQw4w9WgXcQ", "dQw4w9WgXcQ", TListKind::None},
        {"  HTTP://YOUTUBE.COM/embed/dQw4w9WgXcQ  ", "dQw4w9WgXcQ", TListKind::None},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL123", "dQw4w9WgXcQ", TListKind::VideoInList},
        {"https://www.youtube.com/playlist?list=PL123", "", TListKind::List},
        {"https://www.youtube.com/@someone", "", TListKind::List},
        {"https://www.youtube.com/channel/UC123/videos", "", TListKind::List},
        {"https://www.youtube.com/playlist", "", TListKind::None},
        // Not the site, or not a plain id: no id, so never taken for another link's video.
        {"https://youtube.com.evil.example/watch?v=dQw4w9WgXcQ", "", TListKind::None},
        {"https://www.youtube.com/watch?v=a%27b", "", TListKind::None},
        {"ftp://www.youtube.com/watch?v=dQw4w9WgXcQ", "", TListKind::None},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ\n", "dQw4w9WgXcQ", TListKind::None},
    };
    for (const auto& c : cases) {
        const TSiteLink l = ReadSiteLink(c.Link, DefaultVideoSiteDomain);
        EXPECT_EQ(l.VideoId, c.Id) << c.Link;
        EXPECT_EQ(static_cast<int>(l.Kind), static_cast<int>(c.Kind)) << c.Link;
    }
}

TEST_F(SiteLinkTest, OneVideoPastedInFourFormsIsOneRow) {
    for (const bool anySite : {true, false}) {
        TLinkList list;
        list.AnySite = anySite;
        TQuietPrompt prompt;
        list.Paste("https://www.youtube.com/watch?v=dQw4w9WgXcQ\nyoutu.be/dQw4w9WgXcQ\n"
                   "https://m.youtube.com/watch?v=dQw4w9WgXcQ&t=1\nmusic.youtube.com/watch?v=dQw4w9WgXcQ\n"
                   "https://www.youtube.com/shorts/dQw4w9WgXcQ\nwww.youtube.com/watch?v=other_video",
                   prompt);
        EXPECT_EQ(list.Links, (std::vector<std::string>{"https://www.youtube.com/watch?v=dQw4w9WgXcQ",
                                                        "https://www.youtube.com/watch?v=other_video"}))
            << anySite;
        EXPECT_EQ(prompt.Shown.size(), 4u);
        for (const auto& shown : prompt.Shown)
            EXPECT_NE(shown.find(AlreadyInListText), std::string::npos) << shown;
    }
}

// The built-in road reads one video's page: a playlist or channel is refused when it is added, with
// the advice the engine's road gives, and a watch link naming a list is its video.
TEST_F(SiteLinkTest, TheBuiltinRoadRefusesListsWhenAdded) {
    TLinkList list;
    TQuietPrompt prompt;
    list.Paste("https://www.youtube.com/playlist?list=PL123\nwww.youtube.com/@someone\n"
               "https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL123",
               prompt);
    EXPECT_EQ(list.Links, std::vector<std::string>{"https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL123"});
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[0], std::string("https://www.youtube.com/playlist?list=PL123\n\r\n\r") + ListLinkText);
    EXPECT_EQ(prompt.Shown[1], std::string("https://www.youtube.com/@someone\n\r\n\r") + ListLinkText);
}

// Each list reads links for its own site: a list for a mirror and one for the default site, side by
// side, each take their own site's links and refuse the other's.
TEST_F(SiteLinkTest, EachListKeepsItsOwnSite) {
    TLinkList mirror, site;
    mirror.SiteDomain = "127.0.0.1:9";
    TQuietPrompt prompt;
    const std::string mirrorLink = "http://127.0.0.1:9/watch?v=dQw4w9WgXcQ";
    const std::string siteLink = "https://youtu.be/dQw4w9WgXcQ";
    mirror.Paste(mirrorLink + "\n" + siteLink, prompt);
    site.Paste(siteLink + "\n" + mirrorLink, prompt);
    EXPECT_EQ(mirror.Links, std::vector<std::string>{mirrorLink});
    EXPECT_EQ(site.Links, std::vector<std::string>{"https://www.youtube.com/watch?v=dQw4w9WgXcQ"});
    EXPECT_EQ(ReadSiteLink(mirrorLink, mirror.SiteDomain).VideoId, "dQw4w9WgXcQ");
    EXPECT_EQ(ReadSiteLink(mirrorLink, site.SiteDomain).VideoId, "");
}

TEST_F(SiteLinkTest, ASchemeIsAddedOnlyToWhatLooksLikeAnAddress) {
    const struct {
        const char* Typed;
        const char* Taken;
    } cases[] = {
        {"www.youtube.com/watch?v=x", "https://www.youtube.com/watch?v=x"},
        {"youtu.be/x", "https://youtu.be/x"},
        {"127.0.0.1:8080/a", "https://127.0.0.1:8080/a"},
        {"http://site.example/a", "http://site.example/a"},
        {"not a link", "not a link"},
        {"-o/etc/passwd", "-o/etc/passwd"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"localhost/a", "localhost/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithWebScheme(c.Typed), c.Taken) << c.Typed;
}

TEST_F(SiteLinkTest, ListedLinksMustBeOfTheListsSite) {
    const struct {
        const char* Link;
        const char* List;
        bool Taken;
    } cases[] = {
        {"https://www.youtube.com/watch?v=a", "https://www.youtube.com/playlist?list=PL1", true},
        {"https://youtu.be/a", "https://m.youtube.com/playlist?list=PL1", true},
        {"https://music.youtube.com/watch?v=a", "https://www.youtube.com/playlist?list=PL1", true},
        {"https://videos.example.org/v/1", "https://example.org/list/1", true},
        {"https://example.org/v/1", "https://www.example.org/list/1", true},
        {"https://other.co.uk/v/1", "https://site.co.uk/list/1", false},
        {"https://example.org.evil.example/v/1", "https://example.org/list/1", false},
        {"http://127.0.0.1:9/v/1", "http://127.0.0.1:8/list", false},
        {"file:///etc/passwd", "https://example.org/list/1", false},
        {"https://example.org/v/1 x", "https://example.org/list/1", false},
        {"https://user@example.org/v/1", "https://example.org/list/1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLinkOfSite(c.Link, c.List, DefaultVideoSiteDomain), c.Taken) << c.Link << " of " << c.List;
}

TEST_F(SiteLinkTest, AChannelIsListedAsItsVideosTab) {
    EXPECT_EQ(PlaylistListingLink("https://www.youtube.com/@someone", DefaultVideoSiteDomain), "https://www.youtube.com/@someone/videos");
    EXPECT_EQ(PlaylistListingLink("https://www.youtube.com/channel/UC1/?x=1", DefaultVideoSiteDomain),
              "https://www.youtube.com/channel/UC1/videos?x=1");
    EXPECT_EQ(PlaylistListingLink("https://www.youtube.com/@someone/shorts", DefaultVideoSiteDomain), "https://www.youtube.com/@someone/shorts");
    EXPECT_EQ(PlaylistListingLink("https://www.youtube.com/playlist?list=PL1", DefaultVideoSiteDomain), "https://www.youtube.com/playlist?list=PL1");
}

class PlaylistAnswerTest : public ::testing::Test {
  protected:
    const std::string Domain = "127.0.0.1:9";
    const std::string Site = "http://" + Domain;
};

TEST_F(PlaylistAnswerTest, OnlyWebLinksOfTheListsSiteAreTaken) {
    TPlaylistListing listing;
    std::string reason;
    ASSERT_TRUE(ParsePlaylistAnswer(test::StandInAnswer("playlist.json", Site), Site + "/playlist?list=PLloop01",
                                    Domain, listing, reason))
        << reason;
    // The repeated video counts once.
    EXPECT_EQ(listing.Links, (std::vector<std::string>{Site + "/a/watch.html", Site + "/b/watch.html"}));
    EXPECT_FALSE(listing.Cut);
    TLinkList list;
    list.AnySite = true;
    list.SiteDomain = Domain;
    list.Links = {Site + "/b/watch.html"};
    EXPECT_EQ(list.AddListed(listing.Links), 1);
    EXPECT_EQ(list.Links, (std::vector<std::string>{Site + "/b/watch.html", Site + "/a/watch.html"}));
}

TEST_F(PlaylistAnswerTest, AChannelsTabsGiveTheirVideos) {
    TPlaylistListing listing;
    std::string reason;
    ASSERT_TRUE(ParsePlaylistAnswer(test::StandInAnswer("channel.json", Site), Site + "/@loopback/videos", Domain,
                                    listing, reason))
        << reason;
    EXPECT_EQ(listing.Links, (std::vector<std::string>{Site + "/b/watch.html", Site + "/a/watch.html"}));
}

TEST_F(PlaylistAnswerTest, ALongListIsCutAtItsBound) {
    std::string json = R"({"_type": "playlist", "title": "Long", "entries": [)";
    for (size_t i = 0; i < MaxPlaylistEntries + 1; ++i)
        json += (i ? "," : "") + std::string(R"({"_type": "url", "url": ")") + Site + "/v/" + std::to_string(i) + "\"}";
    json += "]}";
    TPlaylistListing listing;
    std::string reason;
    ASSERT_TRUE(ParsePlaylistAnswer(json, Site + "/playlist?list=PL1", Domain, listing, reason)) << reason;
    EXPECT_EQ(listing.Links.size(), MaxPlaylistEntries);
    EXPECT_EQ(listing.Links.back(), Site + "/v/999");
    EXPECT_TRUE(listing.Cut);
}

TEST_F(PlaylistAnswerTest, AnswersThatAreNoListingSayWhy) {
    const struct {
        std::string Answer;
        const char* Says;
    } cases[] = {
        {R"({"_type": "video", "title": "One", "formats": []})", "found no list of videos"},
        {R"({"_type": "playlist", "entries": [{"url": "file:///etc/passwd"}, {"url": "http://other.example/v"}]})",
         "holds no videos"},
        {R"({"_type": "playlist", "entries": [{"url": ")" + Site + "/" + std::string(MaxSiteLinkBytes, 'v') + "\"}]}",
         "holds no videos"},
        {"[[[[", "found no list"},
        {std::string(70, '[') + std::string(70, ']'), "too large"},
    };
    for (const auto& c : cases) {
        TPlaylistListing listing;
        std::string reason;
        EXPECT_FALSE(ParsePlaylistAnswer(c.Answer, Site + "/playlist?list=PL1", Domain, listing, reason)) << c.Answer;
        EXPECT_NE(reason.find(c.Says), std::string::npos) << reason;
    }
}

TEST_F(PlaylistAnswerTest, TheStandInProgramIsListedOnAWorkerAndBounded) {
    test::TTempDir dir;
    const std::string answer = dir.Write("answer.json", test::StandInAnswer("playlist.json", Site));
    const std::string program = test::WriteScript(dir, "lister", "cat " + test::ShellQuote(answer) + "\n");
    TPlaylistListing listing;
    std::string reason;
    ASSERT_TRUE(ListPlaylist(program, {}, Site + "/playlist?list=PLloop01", Domain, listing, reason)) << reason;
    EXPECT_EQ(listing.Links.size(), 2u);
    const std::string failing = test::WriteScript(dir, "failing", "echo 'ERROR: [youtube:tab] PLx: This playlist does not exist' >&2\nexit 1\n");
    EXPECT_FALSE(ListPlaylist(failing, {}, Site + "/playlist?list=PLx", Domain, listing, reason));
    EXPECT_NE(reason.find("This playlist does not exist"), std::string::npos) << reason;
}

} // namespace
} // namespace mw
