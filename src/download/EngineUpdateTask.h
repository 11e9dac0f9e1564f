// An update (or roll-back) of the program's own download engine on a worker thread of its own,
// for a front end whose main thread must not block. Progress and the result reach the main
// thread through the dispatcher.
//
// Threading contract: Start, Cancel, Running and the destructor belong to the main thread. The
// worker owns the manager while it runs; it touches nothing else but the dispatcher (Post) and
// the manager's cancel flag, which Cancel sets. Posted calls check a token, so nothing runs once
// the task is gone; the destructor cancels and joins the worker.
#pragma once

#include "app/Dispatcher.h"
#include "download/EngineManager.h"

#include <functional>
#include <memory>
#include <thread>

namespace mw {

class TEngineUpdateTask {
  public:
    explicit TEngineUpdateTask(IMainThreadDispatcher* dispatcher) : FDispatcher(dispatcher) {}
    ~TEngineUpdateTask();
    TEngineUpdateTask(const TEngineUpdateTask&) = delete;
    TEngineUpdateTask& operator=(const TEngineUpdateTask&) = delete;

    std::function<void(const TEngineProgress&)> OnProgress;
    // Once per Start, after the worker has ended; may start the next run.
    std::function<void(const TEngineResult&)> OnDone;

    // False (nothing started) while a run is going on.
    bool Start(std::unique_ptr<TEngineManager> manager, bool rollback = false);
    void Cancel();
    bool Running() const { return FRunning; }

  private:
    IMainThreadDispatcher* FDispatcher;
    std::unique_ptr<TEngineManager> FManager;
    std::thread FThread;
    bool FRunning = false;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// A manager for the edition's engine folder and release folders, on the given channel.
std::unique_ptr<TEngineManager> MakeEngineManager(const TProductConfig& config, TEngineChannel channel);

} // namespace mw
