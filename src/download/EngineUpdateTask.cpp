#include "download/EngineUpdateTask.h"

namespace mw {

TEngineUpdateTask::~TEngineUpdateTask() {
    *FAlive = false;
    Cancel();
    if (FThread.joinable()) FThread.join();
}

bool TEngineUpdateTask::Start(std::unique_ptr<TEngineManager> manager, bool rollback) {
    if (FRunning || !manager || !FDispatcher) return false;
    if (FThread.joinable()) FThread.join(); // the previous run's worker has posted its end already
    FRunning = true;
    FManager = std::move(manager);
    TEngineManager* m = FManager.get();
    std::weak_ptr<bool> alive = FAlive;
    IMainThreadDispatcher* d = FDispatcher;
    m->OnProgress = [this, d, alive](const TEngineProgress& p) {
        d->Post([this, alive, p] {
            if (alive.lock() && *alive.lock() && OnProgress) OnProgress(p);
        });
    };
    FThread = std::thread([this, m, d, alive, rollback] {
        const TEngineResult result = rollback ? m->Rollback() : m->Update();
        d->Post([this, alive, result] {
            const auto token = alive.lock();
            if (!token || !*token) return;
            FRunning = false;
            if (OnDone) OnDone(result);
        });
    });
    return true;
}

void TEngineUpdateTask::Cancel() {
    if (FManager) FManager->CancelRequested = true;
}

std::unique_ptr<TEngineManager> MakeEngineManager(const TProductConfig& config, TEngineChannel channel) {
    auto m = std::make_unique<TEngineManager>(DefaultEngineFolder(config.Name));
    m->Sources.ReleaseURL = config.EngineReleaseURL;
    m->Sources.NightlyURL = config.EngineNightlyURL;
    m->Sources.RuntimeURL = config.RuntimeReleaseURL;
    m->Channel = channel;
    return m;
}

} // namespace mw
