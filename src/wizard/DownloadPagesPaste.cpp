// The link page's paste: links added at once, playlists and channels through the engine's listing.
#include "wizard/DownloadPagesLogic.h"

#include "download/SiteLinks.h"

namespace mw {

void TDownloadPages::Paste(const std::string& clipboardText) {
    for (auto& item : SplitPastedText(clipboardText))
        FPasteQueue.push_back(std::move(item));
    ContinuePaste();
}

void TDownloadPages::ContinuePaste() {
    while (!FPasteQueue.empty() && !FLister.Running()) {
        const std::string item = std::move(FPasteQueue.front());
        FPasteQueue.pop_front();
        const std::string link = WithWebScheme(item);
        const TListKind kind = LinkList.AnySite ? ReadSiteLink(link, LinkList.SiteDomain).Kind : TListKind::None;
        std::string extractor;
        if (kind == TListKind::List || (kind == TListKind::VideoInList && FView.AskTakeList(link))) {
            const bool extractorRoad = ChosenRoad(FView.DownloadEngineChoice(), extractor) == TDownloadRoad::Extractor;
            const std::vector<std::string> arguments = FEngineHost ? FEngineHost->Choice().Arguments : std::vector<std::string>{};
            if (extractorRoad &&
                FLister.Start(extractor, arguments, link, [this, link](bool ok, const TPlaylistListing& listing,
                                                                       const std::string& reason) {
                    ListingAnswered(link, ok, listing, reason);
                })) {
                FView.ListingChanged(true);
                break;
            }
        }
        // Cancel on a refused link drops the rest of the paste.
        if (!LinkList.AddLink(item, FView)) FPasteQueue.clear();
    }
    FView.LinksChanged(-1);
}

void TDownloadPages::ListingAnswered(const std::string& link, bool ok, const TPlaylistListing& listing,
                                     const std::string& reason) {
    FView.ListingChanged(false);
    if (!ok) {
        if (!FView.ShowLinkMessage(link + "\n\r\n\r" + reason)) FPasteQueue.clear();
    } else {
        if (listing.Cut) FView.LogLine(PlaylistCutText());
        // A road changed to the built-in one meanwhile takes only its own site's links.
        if (LinkList.AnySite && FView.AskAddListed(static_cast<int>(listing.Links.size()), listing.Cut))
            LinkList.AddListed(listing.Links);
    }
    ContinuePaste();
}

} // namespace mw
