#include "download/SiteLinks.h"

#include "app/UtilFuncs.h"

#include <algorithm>
#include <cctype>

namespace mw {

namespace {

// Host prefixes that show the same site (mobile, music).
constexpr const char* SitePrefixes[] = {"www.", "m.", "music."};
// Short hosts of a site, and the site they belong to.
constexpr struct {
    const char* Host;
    const char* Site;
} ShortHosts[] = {{"youtu.be", "youtube.com"}};
// Paths whose next segment is the video's id.
constexpr const char* IdPaths[] = {"/shorts/", "/embed/", "/live/", "/v/"};
// Paths of a channel's pages: "/@name", "/channel/ID", "/c/name", "/user/name".
constexpr const char* ChannelPaths[] = {"/@", "/channel/", "/c/", "/user/"};

bool IsIdChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// The id at the start of text, "" when it is not a plain token of the site's id characters.
std::string IdAt(const std::string& text) {
    size_t n = 0;
    while (n < text.size() && n < 64 && IsIdChar(text[n]))
        ++n;
    const bool ends = n == text.size() || text[n] == '/' || text[n] == '?' || text[n] == '&' || text[n] == '#';
    return n > 0 && ends ? text.substr(0, n) : "";
}

// The value of a query parameter ("" when absent).
std::string QueryValue(const std::string& query, const std::string& name) {
    size_t at = 0;
    while (at < query.size()) {
        const size_t end = std::min(query.find('&', at), query.size());
        const std::string item = query.substr(at, end - at);
        if (item.rfind(name + "=", 0) == 0) return item.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}

bool IsHttpLink(const std::string& lower) {
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool HasBlankOrControl(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
}

// The site a host belongs to ("" when it is none of the video site's hosts).
std::string SiteOfHost(std::string host, const std::string& siteDomain) {
    const std::string domain = LowerCase(siteDomain);
    for (const auto& s : ShortHosts)
        if (host == s.Host && domain == s.Site) return s.Site;
    for (const char* prefix : SitePrefixes)
        if (host.rfind(prefix, 0) == 0 && host.substr(std::char_traits<char>::length(prefix)) == domain) host = domain;
    return host == domain ? host : "";
}

// A host without the prefix of a mobile or music page.
std::string BareHost(const std::string& host) {
    for (const char* prefix : SitePrefixes)
        if (host.rfind(prefix, 0) == 0) return host.substr(std::char_traits<char>::length(prefix));
    return host;
}

} // namespace

std::string WithWebScheme(const std::string& link) {
    const std::string t = Trim(link);
    if (t.empty() || t.find("://") != std::string::npos || HasBlankOrControl(t)) return link;
    const size_t slash = std::min(t.find('/'), t.size());
    const std::string host = t.substr(0, slash);
    // A dotted host of name characters: "www.site.com", "youtu.be", "127.0.0.1:8080".
    const bool hostLike = host.find('.') != std::string::npos && host.front() != '.' && host.front() != '-' &&
                          std::all_of(host.begin(), host.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
                          });
    return hostLike ? "https://" + t : link;
}

std::string LinkHost(const std::string& link) {
    const std::string lower = LowerCase(Trim(link));
    if (!IsHttpLink(lower)) return "";
    const size_t start = lower.find("://") + 3;
    const size_t end = std::min(lower.find_first_of("/?#", start), lower.size());
    std::string host = lower.substr(start, end - start);
    // Credentials before the host are no part of it.
    if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    return host;
}

TSiteLink ReadSiteLink(const std::string& link, const std::string& siteDomain) {
    TSiteLink result;
    const std::string t = Trim(link);
    if (t.size() > MaxSiteLinkBytes || HasBlankOrControl(t)) return result;
    const std::string host = LinkHost(t);
    const std::string site = SiteOfHost(host, siteDomain);
    if (site.empty()) return result;
    const size_t start = t.find("://") + 3;
    const size_t pathAt = std::min(t.find_first_of("/?#", start), t.size());
    const size_t queryAt = std::min(t.find('?', pathAt), t.size());
    const std::string path = t.substr(pathAt, std::min(t.find('#', pathAt), queryAt) - pathAt);
    const std::string query = queryAt < t.size() ? t.substr(queryAt + 1, t.find('#', queryAt) - queryAt - 1) : "";
    const bool shortHost = host != site && std::any_of(std::begin(ShortHosts), std::end(ShortHosts),
                                                       [&](const auto& s) { return host == s.Host; });
    if (shortHost && path.size() > 1) result.VideoId = IdAt(path.substr(1));
    if (path == "/watch") result.VideoId = IdAt(QueryValue(query, "v"));
    for (const char* p : IdPaths)
        if (path.rfind(p, 0) == 0) result.VideoId = IdAt(path.substr(std::char_traits<char>::length(p)));
    const bool listed = !IdAt(QueryValue(query, "list")).empty();
    const bool channel = std::any_of(std::begin(ChannelPaths), std::end(ChannelPaths),
                                     [&](const char* p) { return path.rfind(p, 0) == 0 && path.size() > std::char_traits<char>::length(p); });
    if (!result.VideoId.empty())
        result.Kind = listed ? TListKind::VideoInList : TListKind::None;
    else if ((path == "/playlist" && listed) || channel)
        result.Kind = TListKind::List;
    return result;
}

bool IsLinkOfSite(const std::string& link, const std::string& siteLink, const std::string& siteDomain) {
    if (link.size() > MaxSiteLinkBytes || HasBlankOrControl(link)) return false;
    const std::string host = LinkHost(link), siteHost = LinkHost(siteLink);
    if (host.empty() || siteHost.empty()) return false;
    // Credentials in a listed link are no part of any video's address.
    const size_t start = link.find("://") + 3;
    if (link.substr(start, std::min(link.find_first_of("/?#", start), link.size()) - start).find('@') != std::string::npos)
        return false;
    const std::string site = SiteOfHost(host, siteDomain);
    if (host == siteHost || (!site.empty() && site == SiteOfHost(siteHost, siteDomain))) return true;
    // The list's host, or a host under it ("www." and the like aside); never a mere neighbour.
    const std::string bare = BareHost(siteHost);
    return BareHost(host) == bare || host.ends_with("." + bare);
}

} // namespace mw
