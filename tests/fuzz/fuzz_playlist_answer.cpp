// The extractor's flat listing of a playlist or channel, read as the list's links.
#include "download/ExtractorPlaylist.h"
#include "download/SiteLinks.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    mw::TPlaylistListing listing;
    std::string reason;
    mw::ParsePlaylistAnswer(text, "http://127.0.0.1:9/playlist?list=PL1", "127.0.0.1:9", listing, reason);
    for (const std::string& link : listing.Links)
        mw::ReadSiteLink(link, mw::DefaultVideoSiteDomain);
    mw::PlaylistListingLink(text, mw::DefaultVideoSiteDomain);
    return 0;
}
