// The desktop's side of the program's own download engine: which engine a download runs, whether
// the question about fetching one is worth asking, updates and roll-backs on a worker (progress
// and the end on the GUI thread), and the daily check of "Keep the download engine up to date".
// Plain logic; GUI thread only. The release locations are the edition's keys, never the
// environment's.
#pragma once

#include "app/ProductConfig.h"
#include "app/UserSettings.h"
#include "download/EngineManager.h"
#include "download/EngineUpdateTask.h"

// The texts below are marked for the translation tools and shown through PageText.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

#include <ctime>
#include <functional>
#include <memory>

namespace mw {

inline constexpr const char* EngineQuestionText =
    QT_TRANSLATE_NOOP("TPageController", "Downloads from today's sites need the current download engine "
                                         "(yt-dlp and deno, about 90 MB). Get it now?");

// The downloading page's "Current file" and "Status" while the engine is fetched.
inline constexpr const char* EngineFetchName =
    QT_TRANSLATE_NOOP("TPageController", "Download engine (yt-dlp and deno)");
inline constexpr const char* EngineFetchStatus =
    QT_TRANSLATE_NOOP("TPageController", "Getting the download engine...");

// A step of an engine operation as the user reads it (its sentence translated, its name put in).
std::string EngineStepShown(const TEngineProgress& progress);
// An operation's result line as the user reads it (translated when it is one of the marked ones).
std::string EngineMessageShown(const TEngineResult& result);

class TEngineHost {
  public:
    TEngineHost(const TProductConfig& config, TUserSettings& settings, IMainThreadDispatcher* dispatcher);

    // The manager an operation uses (tests point it at a loopback stand-in of the releases).
    std::function<std::unique_ptr<TEngineManager>()> MakeManager;
    std::function<std::time_t()> Now = [] { return std::time(nullptr); };
    // Set by whoever starts an operation; called on the GUI thread.
    std::function<void(const TEngineProgress&)> OnProgress;
    std::function<void(const TEngineResult&)> OnDone;

    TEngineStatus Status() const;
    // The engine a download runs (the program's own first).
    TEngineChoice Choice() const;
    // No own engine younger than 90 days, and what would run instead is not a copy the user keeps
    // up to date himself (~/.local/bin): fetching one is worth a question.
    bool WorthAsking() const;

    bool StartUpdate();
    bool StartRollback();
    void Cancel() { FTask.Cancel(); }
    bool Running() const { return FTask.Running(); }
    // With "Keep the download engine up to date" on, an update at most once a day and never
    // during a run; true when one was started.
    bool CheckDaily(bool runGoingOn);

  private:
    bool Start(bool rollback);
    TUserSettings& FSettings;
    TEngineUpdateTask FTask;
};

} // namespace mw
