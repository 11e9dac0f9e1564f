// The download runner's waits within a link: the sound of "Audio only" converted, a broadcast
// waited for or recorded, a newer engine fetched before the link is tried again.
#include "download/DownloadRunner.h"

#include "download/DownloadFiles.h"
#include "download/ExtractorResolver.h"
#include "download/VideoInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mw {

// "Audio only": the saved stream's sound is turned into the chosen format in a private folder of
// its own, then kept like a stream.
void TDownloadRunner::ConvertSound(const std::string& partialFile) {
    const std::string folder = ConvertAudio ? MakePrivateFolder(FSettings.OutputURLDir) : "";
    if (folder.empty()) {
        ReasonLine("The sound of \"" + SafeTitleStem(L().Title) +
                   "\" could not be converted: " + (ConvertAudio ? std::strerror(errno) : "no converter"));
        L().Resolver->RemovePartialFiles();
        LinkFailed("");
        return;
    }
    ShowLinkProgress(TLinkState::Converting);
    const std::weak_ptr<bool> alive = FAlive;
    IMainThreadDispatcher* dispatcher = FDispatcher;
    const size_t lane = LaneIndex();
    ConvertAudio(partialFile, FSettings.AudioOnlyFormat, folder,
                 [this, alive, dispatcher, folder, lane](const std::string& output, const std::string& error) {
                     dispatcher->Post([this, alive, folder, output, error, lane] {
                         if (!alive.lock()) return;
                         if (TLane* l = LaneAt(lane)) Enter(*l);
                         SoundConverted(folder, output, error);
                     });
                 });
}

void TDownloadRunner::SoundConverted(const std::string& folder, const std::string& output,
                                     const std::string& error) {
    if (!FRunning || FCancelled || output.empty()) {
        RemovePrivateFolder(folder);
        L().Resolver->RemovePartialFiles();
        if (!FRunning) return;
        if (FCancelled) {
            LaneEnded();
            return;
        }
        ReasonLine("The sound of \"" + SafeTitleStem(L().Title) + "\" could not be converted: " + error);
        LinkFailed("");
        return;
    }
    L().Resolver->RemovePartialFiles(); // the stream the sound came from
    KeepStream(output, "");
    RemovePrivateFolder(folder);
}

// A broadcast that has not begun: with "wait" chosen its row waits and the link is read again
// when it is due (or every UpcomingCheckMs while the start is unknown or far).
bool TDownloadRunner::WaitForStart(const std::string& reason) {
    TExtractorResolver* extractor = L().Extractor;
    if (!FSettings.WaitForUpcoming || FCancelled || !extractor || !extractor->FailedAsUpcoming()) return false;
    L().WaitingForStart = true;
    ShowLinkProgress(TLinkState::Upcoming, {}, "Waiting: " + reason);
    const int64_t due = extractor->Video().ReleaseTime - static_cast<int64_t>(extractor->Now());
    const int64_t delayMs = due > 0 ? std::min<int64_t>(due * 1000, UpcomingCheckMs) : UpcomingCheckMs;
    const std::weak_ptr<bool> alive = FAlive;
    const int index = DownloadRun.CurrentIndex;
    const size_t lane = LaneIndex();
    FDispatcher->PostDelayed(std::chrono::milliseconds(delayMs), [this, alive, index, lane] {
        if (!alive.lock() || !FRunning) return;
        TLane* l = LaneAt(lane);
        if (!l || !l->WaitingForStart || l->Row != index) return;
        l->WaitingForStart = false;
        Enter(*l);
        NextLink();
    });
    return true;
}

bool TDownloadRunner::LaneRecording(const TLane& lane) const {
    return lane.Row >= 0 && lane.Extractor && lane.Extractor->Recording();
}

bool TDownloadRunner::Recording() const {
    return LaneRecording(FFirstLane) ||
           std::any_of(FMoreLanes.begin(), FMoreLanes.end(), [this](const auto& l) { return LaneRecording(*l); });
}

void TDownloadRunner::StopRecordings() {
    for (size_t i = 0; i < LaneCount(); ++i)
        if (LaneRecording(*LaneAt(i))) LaneAt(i)->Extractor->StopRecording();
}

// Once per link, never more: a newer engine that fails the same way fails the link.
bool TDownloadRunner::RetryWithNewerEngine(const std::string& reason) {
    if (L().EngineRetried || FCancelled || !UpdateEngine || !L().Extractor || !L().Extractor->FailedAsTooOld())
        return false;
    L().EngineRetried = true;
    L().WaitingForEngine = true;
    L().FailedReason = reason;
    ShowLinkProgress(TLinkState::Updating);
    const std::weak_ptr<bool> alive = FAlive;
    IMainThreadDispatcher* dispatcher = FDispatcher;
    const size_t lane = LaneIndex();
    UpdateEngine([this, alive, dispatcher, lane](const TEngineRetry& retry) {
        // Answered at once or from another thread: the runner goes on from a step of its own.
        dispatcher->Post([this, alive, retry, lane] {
            if (!alive.lock() || !LaneAt(lane)) return;
            Enter(*LaneAt(lane));
            EngineUpdated(retry);
        });
    });
    return true;
}

void TDownloadRunner::EngineUpdated(const TEngineRetry& retry) {
    if (!L().WaitingForEngine) return;
    L().WaitingForEngine = false;
    if (!FRunning) return;
    if (!retry.Message.empty()) FView.LogLine(retry.Message);
    if (FCancelled) {
        LaneEnded();
        return;
    }
    if (retry.Path.empty()) {
        FailLink(L().FailedReason);
        return;
    }
    // Every lane's next run takes the new engine.
    FExtractor->UseProgram(retry.Path, retry.Arguments);
    for (auto& lane : FMoreLanes)
        lane->Own->UseProgram(retry.Path, retry.Arguments);
    FExtractorPath = retry.Path;
    L().Resolver->Clear();
    L().Title.clear();
    L().LastReason.clear();
    L().Resolver->Resolve(L().Link);
}

} // namespace mw
