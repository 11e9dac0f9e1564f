#include "wizard/EngineHost.h"

#include "app/Placeholders.h"
#include "download/ExtractorProgram.h"
#include "wizard/PageController.h"

namespace mw {

std::string EngineStepShown(const TEngineProgress& progress) {
    if (!progress.StepText || !*progress.StepText) return progress.Step;
    return FillPlaceholders(ContextText("TEngineManager", progress.StepText), {progress.StepName});
}

std::string EngineMessageShown(const TEngineResult& result) {
    if (!result.MessageText || !*result.MessageText) return result.Message;
    return FillPlaceholders(ContextText("TEngineManager", result.MessageText), result.MessageArgs);
}

TEngineHost::TEngineHost(const TProductConfig& config, TUserSettings& settings, IMainThreadDispatcher* dispatcher)
    : FSettings(settings), FTask(dispatcher) {
    MakeManager = [&config, &settings] {
        return MakeEngineManager(config, settings.EngineChannel == 1 ? TEngineChannel::Nightly : TEngineChannel::Stable);
    };
    FTask.OnProgress = [this](const TEngineProgress& p) {
        if (OnProgress) OnProgress(p);
    };
    FTask.OnDone = [this](const TEngineResult& r) {
        if (OnDone) OnDone(r);
    };
}

TEngineStatus TEngineHost::Status() const {
    return MakeManager()->Status();
}

TEngineChoice TEngineHost::Choice() const {
    return ChooseEngine(MakeManager()->Folder(), FSettings.ExtractorPath);
}

bool TEngineHost::WorthAsking() const {
    if (EngineIsCurrent(Status().Current, Now())) return false;
    const std::string other = FindExtractorPath(FSettings.ExtractorPath);
    return other.empty() || !IsUserOwnedProgram(other);
}

bool TEngineHost::Start(bool rollback) {
    return FTask.Start(MakeManager(), rollback);
}

bool TEngineHost::StartUpdate() {
    return Start(false);
}

bool TEngineHost::StartRollback() {
    return Start(true);
}

bool TEngineHost::CheckDaily(bool runGoingOn) {
    if (!FSettings.EngineKeepCurrent || runGoingOn || Running()) return false;
    const TEngineStatus st = Status();
    if (st.Current.Present && Now() - st.LastCheck < 24 * 3600) return false;
    return StartUpdate();
}

} // namespace mw
