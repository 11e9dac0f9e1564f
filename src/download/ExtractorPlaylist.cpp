#include "download/ExtractorPlaylist.h"

#include "app/UtilFuncs.h"
#include "download/ExtractorFormats.h"
#include "download/ExtractorResolver.h"
#include "download/SiteLinks.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace mw {

namespace {

using nlohmann::json;

std::string TextField(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// The entries of a list, one nested list deep (a channel's tabs, when the program was not flat);
// a video listed twice (by its link or the site's id) counts once.
void CollectEntries(const json& list, const std::string& listLink, const std::string& siteDomain, int depth,
                    TPlaylistListing& listing, std::set<std::string>& seen) {
    const auto entries = list.find("entries");
    if (entries == list.end() || !entries->is_array()) return;
    for (const json& e : *entries) {
        if (!e.is_object()) continue;
        if (TextField(e, "_type") == "playlist") {
            if (depth == 0) CollectEntries(e, listLink, siteDomain, depth + 1, listing, seen);
            continue;
        }
        // An entry the program marks as a list of its own (a channel's tab) is no video.
        const std::string kind = TextField(e, "ie_key");
        if (kind.ends_with("Tab") || kind.ends_with("Playlist")) continue;
        std::string link = TextField(e, "url");
        if (!IsLinkOfSite(link, listLink, siteDomain)) link = TextField(e, "webpage_url");
        // Only videos of the list's own site; a nested list link is no video.
        const TSiteLink site = ReadSiteLink(link, siteDomain);
        if (!IsLinkOfSite(link, listLink, siteDomain) || site.Kind == TListKind::List) continue;
        const std::string& id = site.VideoId;
        if (!seen.insert(link).second || (!id.empty() && !seen.insert("id:" + id).second)) continue;
        if (listing.Links.size() == MaxPlaylistEntries) {
            listing.Cut = true;
            return;
        }
        listing.Links.push_back(link);
    }
}

} // namespace

std::string PlaylistCutText() {
    return "The list has more than " + std::to_string(MaxPlaylistEntries) + " videos; the first " +
           std::to_string(MaxPlaylistEntries) + " are taken.";
}

std::string PlaylistListingLink(const std::string& link, const std::string& siteDomain) {
    std::string t = Trim(link);
    if (ReadSiteLink(t, siteDomain).Kind != TListKind::List) return t;
    const size_t start = t.find("://") + 3;
    const size_t pathAt = std::min(t.find_first_of("/?#", start), t.size());
    const size_t pathEnd = std::min(t.find_first_of("?#", pathAt), t.size());
    std::string path = t.substr(pathAt, pathEnd - pathAt);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // "/@name" or "/channel/ID" (one or two segments, no tab): the videos tab.
    const size_t segments = static_cast<size_t>(std::count(path.begin(), path.end(), '/'));
    const bool bare = path.rfind("/@", 0) == 0 ? segments == 1 : (segments == 2 && path != "/playlist");
    if (!bare) return t;
    return t.substr(0, pathAt) + path + "/videos" + t.substr(pathEnd);
}

std::vector<std::string> PlaylistArguments(const std::string& programPath, const std::vector<std::string>& engineArguments,
                                           const std::string& link) {
    std::vector<std::string> args = {programPath, "--ignore-config", "--yes-playlist", "--flat-playlist"};
    args.insert(args.end(), engineArguments.begin(), engineArguments.end());
    // One more than are taken: the list's cut is then known without listing the rest.
    args.insert(args.end(), {"--playlist-end", std::to_string(MaxPlaylistEntries + 1), "-J", "--", link});
    return args;
}

TProcessLimits PlaylistLimits() {
    TProcessLimits limits;
    limits.TimeLimitMs = PlaylistTimeLimitMs;
    limits.MaxStdoutBytes = MaxPlaylistAnswerBytes;
    return limits;
}

bool ParsePlaylistAnswer(const std::string& text, const std::string& listLink, const std::string& siteDomain,
                         TPlaylistListing& listing, std::string& reason) {
    listing = TPlaylistListing{};
    if (text.size() > MaxPlaylistAnswerBytes || !WithinParseBudget(text)) {
        reason = "The download engine's listing is too large.";
        return false;
    }
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || TextField(j, "_type") != "playlist") {
        reason = "The download engine found no list of videos at this link.";
        return false;
    }
    std::set<std::string> seen;
    CollectEntries(j, listLink, siteDomain, 0, listing, seen);
    if (listing.Links.empty()) {
        reason = "The list holds no videos.";
        return false;
    }
    return true;
}

bool PlaylistFromOutcome(const TProcessOutcome& outcome, const std::string& listLink, const std::string& siteDomain,
                         TPlaylistListing& listing, std::string& reason) {
    if (!outcome.StartError.empty()) {
        reason = "The download engine could not be started: " + outcome.StartError;
        return false;
    }
    if (outcome.OutputTooLarge) {
        reason = "The download engine's listing is too large.";
        return false;
    }
    if (outcome.TimedOut || outcome.Stalled) {
        reason = "The download engine did not list the videos within " + std::to_string(PlaylistTimeLimitMs / 1000) + " s.";
        return false;
    }
    if (!outcome.Succeeded()) {
        reason = ExtractorErrorText(outcome.Stderr);
        if (reason.empty()) reason = "The download engine ended with exit status " + std::to_string(outcome.ExitCode) + ".";
        return false;
    }
    return ParsePlaylistAnswer(outcome.Stdout, listLink, siteDomain, listing, reason);
}

bool ListPlaylist(const std::string& programPath, const std::vector<std::string>& engineArguments,
                  const std::string& link, const std::string& siteDomain, TPlaylistListing& listing,
                  std::string& reason) {
    const std::string listed = PlaylistListingLink(link, siteDomain);
    const TProcessOutcome outcome = RunProgram(PlaylistArguments(programPath, engineArguments, listed), PlaylistLimits());
    return PlaylistFromOutcome(outcome, listed, siteDomain, listing, reason);
}

bool TPlaylistLister::Start(const std::string& programPath, const std::vector<std::string>& engineArguments,
                            const std::string& link, TDone done) {
    if (FProcess.Running()) return false;
    const std::string listed = PlaylistListingLink(link, SiteDomain);
    FProcess.CollectStdout = true;
    FProcess.OnLine = nullptr;
    FProcess.OnExit = [listed, site = SiteDomain, done = std::move(done)](const TProcessOutcome& outcome) {
        TPlaylistListing listing;
        std::string reason;
        const bool ok = PlaylistFromOutcome(outcome, listed, site, listing, reason);
        done(ok, listing, reason);
    };
    return FProcess.Start(PlaylistArguments(programPath, engineArguments, listed), PlaylistLimits());
}

} // namespace mw
