// A playlist or channel link read as its videos: the extractor program's flat listing
// (--flat-playlist -J), bounded in entries, answer size and time. The listing is hostile: only
// http(s) links of the list's own site are taken, each bounded in length.
// No Qt. ListPlaylist runs on the calling thread; TPlaylistLister belongs to the main thread.
#pragma once

#include "app/Dispatcher.h"
#include "download/ExtractorProcess.h"
#include "download/SiteLinks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// The most videos a listing adds; a longer list is cut there (and says so).
inline constexpr size_t MaxPlaylistEntries = 1000;
inline constexpr size_t MaxPlaylistAnswerBytes = 16u << 20;
inline constexpr int PlaylistTimeLimitMs = 120000;

struct TPlaylistListing {
    std::vector<std::string> Links;
    bool Cut = false; // the list had more than MaxPlaylistEntries videos
};

// The line said when a listing was cut.
std::string PlaylistCutText();

// The link the program lists: a channel's main page as its videos page.
std::string PlaylistListingLink(const std::string& link, const std::string& siteDomain);
// The program's arguments for the flat listing of a link.
std::vector<std::string> PlaylistArguments(const std::string& programPath, const std::vector<std::string>& engineArguments,
                                           const std::string& link);
TProcessLimits PlaylistLimits();

// Reads the program's answer; false with the reason when it is no listing or names no video.
bool ParsePlaylistAnswer(const std::string& json, const std::string& listLink, const std::string& siteDomain,
                         TPlaylistListing& listing, std::string& reason);
// The listing from the program's outcome (a failed run gives its reason).
bool PlaylistFromOutcome(const TProcessOutcome& outcome, const std::string& listLink, const std::string& siteDomain,
                         TPlaylistListing& listing, std::string& reason);

// Lists a link on the calling thread.
bool ListPlaylist(const std::string& programPath, const std::vector<std::string>& engineArguments,
                  const std::string& link, const std::string& siteDomain, TPlaylistListing& listing,
                  std::string& reason);

// Lists a link on a worker; the answer arrives on the main thread.
class TPlaylistLister {
  public:
    using TDone = std::function<void(bool ok, const TPlaylistListing& listing, const std::string& reason)>;
    explicit TPlaylistLister(IMainThreadDispatcher* dispatcher) : FProcess(dispatcher) {}
    // False while a listing runs.
    bool Start(const std::string& programPath, const std::vector<std::string>& engineArguments,
               const std::string& link, TDone done);
    // The video site whose list links name lists (the edition's).
    std::string SiteDomain = DefaultVideoSiteDomain;
    // Ends the listing; no answer follows.
    void Stop() { FProcess.Stop(); }
    bool Running() const { return FProcess.Running(); }

  private:
    TExtractorProcess FProcess;
};

} // namespace mw
