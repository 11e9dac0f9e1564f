#include "download/LinkList.h"

#include "download/SiteLinks.h"

#include "app/UtilFuncs.h"

#include <algorithm>
#include <set>

namespace mw {

std::vector<std::string> SplitPastedText(const std::string& text) {
    std::vector<std::string> items;
    std::string current;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            current += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (!current.empty()) items.push_back(current);
            current.clear();
            continue;
        }
        // A quote opens a stretch only when a matching one follows somewhere.
        if ((c == '\'' || c == '"') && text.find(c, i + 1) != std::string::npos) quote = c;
        current += c;
    }
    if (!current.empty()) items.push_back(current);
    return items;
}

bool IsVideoLink(const std::string& link, const std::string& siteDomain) {
    const std::string lower = LowerCase(link);
    return lower.find("http") != std::string::npos && lower.find(LowerCase(siteDomain)) != std::string::npos;
}

bool IsWebLink(const std::string& link) {
    const std::string lower = LowerCase(Trim(link));
    for (const char* scheme : {"http://", "https://"})
        if (lower.rfind(scheme, 0) == 0 && lower.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

namespace {
// The ids of the site's videos in the list.
std::set<std::string> ListedIds(const std::vector<std::string>& links, const std::string& siteDomain) {
    std::set<std::string> ids;
    for (const auto& l : links)
        if (std::string id = ReadSiteLink(l, siteDomain).VideoId; !id.empty()) ids.insert(std::move(id));
    return ids;
}
} // namespace

bool TLinkList::AddLink(const std::string& typed, ILinkListPrompt& prompt) {
    static const std::string Gap = "\n\r\n\r";
    std::string link = WithWebScheme(typed);
    const TSiteLink site = ReadSiteLink(link, SiteDomain);
    const std::string& id = site.VideoId;
    // The built-in road reads the site's own watch page: a short link becomes that page's link.
    if (!AnySite && !id.empty() && !IsVideoLink(link, SiteDomain))
        link = "https://www." + LowerCase(SiteDomain) + "/watch?v=" + id;
    if (AnySite && !IsWebLink(link)) return prompt.ShowLinkMessage(link + Gap + NotAWebLinkText);
    if (!AnySite && !IsVideoLink(link, SiteDomain)) return prompt.ShowLinkMessage(link + Gap + NotAVideoLinkText);
    // The built-in road reads one video's page: a list would fail only when the run reaches it.
    if (!AnySite && site.Kind == TListKind::List) return prompt.ShowLinkMessage(link + Gap + ListLinkText);
    if (std::find(Links.begin(), Links.end(), link) != Links.end() || (!id.empty() && ListedIds(Links, SiteDomain).count(id)))
        return prompt.ShowLinkMessage(link + Gap + AlreadyInListText);
    Links.push_back(link);
    return true;
}

int TLinkList::AddListed(const std::vector<std::string>& links) {
    std::set<std::string> ids = ListedIds(Links, SiteDomain);
    std::set<std::string> listed(Links.begin(), Links.end());
    int added = 0;
    for (const auto& link : links) {
        const std::string id = ReadSiteLink(link, SiteDomain).VideoId;
        if (listed.count(link) || (!id.empty() && !ids.insert(id).second)) continue;
        listed.insert(link);
        Links.push_back(link);
        ++added;
    }
    return added;
}

void TLinkList::Paste(const std::string& text, ILinkListPrompt& prompt) {
    for (const auto& item : SplitPastedText(text))
        if (!AddLink(item, prompt)) break;
}

int TLinkList::Remove(std::vector<int> selected) {
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&](int i) { return i < 0 || i >= static_cast<int>(Links.size()); }),
                   selected.end());
    if (selected.empty()) return -1;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        Links.erase(Links.begin() + *it);
    if (Links.empty()) return -1;
    return std::min(selected.front(), static_cast<int>(Links.size()) - 1);
}

} // namespace mw
