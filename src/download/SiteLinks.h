// The forms a link of the video site takes: a link typed without its scheme, the site's id of a
// video (whatever host or path form names it), and links that name a playlist or a channel rather
// than one video. Links are hostile text: only http(s) links, bounded in length, are read.
// No Qt; any thread.
#pragma once

#include <cstddef>
#include <string>

namespace mw {

// The video site's domain name, as written in its pages (both www. and bare links contain it),
// unless the edition or the command line names another. Whoever reads links keeps its own copy:
// the link list, the built-in resolver, the command line's choice.
inline constexpr const char* DefaultVideoSiteDomain = "youtube.com";

// The longest link taken from a listing or read for its video id.
inline constexpr size_t MaxSiteLinkBytes = 2048;

// A link typed without a scheme ("www.site.com/watch?v=…", "youtu.be/…") as an https link; any
// other text (a scheme of its own, blanks inside, no dotted host) is returned as it is.
std::string WithWebScheme(const std::string& link);

enum class TListKind {
    None,       // one video, or not the site's
    List,       // a playlist or a channel
    VideoInList // a watch link that also names a playlist (list=)
};

struct TSiteLink {
    std::string VideoId; // "" when the link names no video of the site
    TListKind Kind = TListKind::None;
};
// Reads an http(s) link of the video site (`siteDomain`, its www., m. and music. hosts, and
// youtu.be for youtube.com).
TSiteLink ReadSiteLink(const std::string& link, const std::string& siteDomain);

// The host of an http(s) link in lower case with its port ("" when the link is not one).
std::string LinkHost(const std::string& link);
// True for an http(s) link without blanks, control characters or credentials, at most
// MaxSiteLinkBytes long, whose host is the host of `siteLink` (its www., m. or music. form, a host
// under it, or another host of the video site (`siteDomain`) when `siteLink` is one of the site's).
bool IsLinkOfSite(const std::string& link, const std::string& siteLink, const std::string& siteDomain);

} // namespace mw
