// The download runner's lanes: several links at once on the extractor road, each lane with a
// resolver of its own whose events enter the lane before the runner's step runs.
#include "download/DownloadRunner.h"

#include "download/ExtractorResolver.h"

#include <algorithm>
#include <utility>

namespace mw {

TDownloadRunner::TLane::TLane(TDownloadRunner& runner) : Runner(runner) {}
TDownloadRunner::TLane::~TLane() = default;

// A lane's events enter it, then run the runner's step.
void TDownloadRunner::TLane::ResolveProgress(const std::string& status, const TStreamProgress& progress) {
    Runner.Enter(*this);
    Runner.ResolveProgress(status, progress);
}
bool TDownloadRunner::TLane::TitleFound(const std::string& title, const std::string& shownTitle,
                                        const std::string& urlText) {
    Runner.Enter(*this);
    return Runner.TitleFound(title, shownTitle, urlText);
}
void TDownloadRunner::TLane::Resolved() {
    Runner.Enter(*this);
    Runner.Resolved();
}
void TDownloadRunner::TLane::LinkFailed(const std::string& reason) {
    Runner.Enter(*this);
    Runner.LinkFailed(reason);
}
void TDownloadRunner::TLane::StreamProgress(const TStreamProgress& progress) {
    Runner.Enter(*this);
    Runner.StreamProgress(progress);
}
void TDownloadRunner::TLane::StreamDone(const std::string& partialFile, const std::string& reason) {
    Runner.Enter(*this);
    Runner.StreamDone(partialFile, reason);
}
void TDownloadRunner::TLane::StreamFailed(const std::string& reason, bool folderRefused) {
    Runner.Enter(*this);
    Runner.StreamFailed(reason, folderRefused);
}
void TDownloadRunner::TLane::Aborted() {
    Runner.Enter(*this);
    Runner.Aborted();
}
void TDownloadRunner::TLane::StreamContinuable(const std::string& validator) {
    Runner.Enter(*this);
    Runner.StreamContinuable(validator);
}
void TDownloadRunner::TLane::ScriptError(const std::string& message) {
    Runner.Enter(*this);
    Runner.FView.ScriptError(message);
}
void TDownloadRunner::TLane::LogLine(const std::string& text) {
    Runner.Enter(*this);
    Runner.LogLine(text);
}
void TDownloadRunner::TLane::ReasonLine(const std::string& text) {
    Runner.Enter(*this);
    Runner.ReasonLine(text);
}

void TDownloadRunner::Enter(TLane& lane) {
    // The panel's quality line is its lane's link's: each lane keeps its own while another runs.
    if (FLane != &lane) {
        FLane->Quality = std::exchange(Panel.Quality, lane.Quality);
    }
    FLane = &lane;
    DownloadRun.CurrentIndex = lane.Row;
    DownloadRun.Attempt = lane.Attempt;
}

void TDownloadRunner::SetAttempt(int attempt) {
    L().Attempt = DownloadRun.Attempt = attempt;
}

size_t TDownloadRunner::LaneIndex() const {
    if (FLane == &FFirstLane) return 0;
    for (size_t i = 0; i < FMoreLanes.size(); ++i)
        if (FMoreLanes[i].get() == FLane) return i + 1;
    return 0;
}

TDownloadRunner::TLane* TDownloadRunner::LaneAt(size_t index) {
    if (index == 0) return &FFirstLane;
    return index <= FMoreLanes.size() ? FMoreLanes[index - 1].get() : nullptr;
}

bool TDownloadRunner::LanesBusy() const {
    if (FFirstLane.Row >= 0) return true;
    return std::any_of(FMoreLanes.begin(), FMoreLanes.end(), [](const auto& l) { return l->Row >= 0; });
}

// The extractor road runs Parallel lanes, each with a resolver of its own tuned like the first.
void TDownloadRunner::MakeLanes() {
    FMoreLanes.clear();
    FFirstLane.Resolver = FRoad;
    FFirstLane.Extractor = FRoad == FExtractor.get() ? FExtractor.get() : nullptr;
    const int lanes = FFirstLane.Extractor ? std::clamp(Parallel, 1, 4) : 1;
    for (int i = 1; i < lanes && i < static_cast<int>(Rows.size()); ++i) {
        auto lane = std::make_unique<TLane>(*this);
        IResolverEvents& events = *lane;
        const TResolverTimings& timings = *this;
        lane->Own = std::make_unique<TExtractorResolver>(FDispatcher, events, timings, FExtractorPath);
        TExtractorResolver& own = *lane->Own;
        const TExtractorResolver& first = *FExtractor;
        own.UseProgram(first.ProgramPath(), first.EngineArguments);
        own.VersionTimeLimitMs = first.VersionTimeLimitMs;
        own.ResolveTimeLimitMs = first.ResolveTimeLimitMs;
        own.SilentWorkFactor = first.SilentWorkFactor;
        own.SilentWorkMsPerMB = first.SilentWorkMsPerMB;
        own.FfmpegLocation = first.FfmpegLocation;
        own.Now = first.Now;
        lane->Resolver = lane->Extractor = lane->Own.get();
        FMoreLanes.push_back(std::move(lane));
    }
}

void TDownloadRunner::PostNextLink(size_t lane) {
    const std::weak_ptr<bool> alive = FAlive;
    FDispatcher->Post([this, alive, lane] {
        if (!alive.lock()) return;
        if (TLane* l = LaneAt(lane)) {
            Enter(*l);
            NextLink();
        }
    });
}

void TDownloadRunner::LogLine(const std::string& text) {
    // Each lane's engine names its version (and whether it is old); once a run is enough.
    const bool aboutEngine = text.rfind("Download engine: ", 0) == 0 || text.rfind("The download engine (", 0) == 0;
    if (aboutEngine && !FEngineLines.insert(text).second) return;
    FView.LogLine(text);
}

} // namespace mw
