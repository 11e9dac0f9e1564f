#include "engine/tasks/FFTranscodeTask.h"

#include "engine/job/FFBlockingCall.h"
#include "engine/job/FFInputFile.h"
#include "engine/job/FFJob.h"
#include "engine/job/FFOutputFile.h"
#include "engine/options/FFOptionParser.h"
#include "engine/options/FFTargets.h"
#include "engine/run/FFRun.h"

namespace mw {

namespace {

class TTranscodeTaskJob : public ITaskJob {
  public:
    explicit TTranscodeTaskJob(int maxFiles) : FJob(maxFiles) {}

    void SetVerbosity(int verbosity) override { FJob.Options.Verbosity = verbosity; }
    void SetTimeLimitMs(int64_t ms) override { FJob.TimeLimitMs = ms; }
    void SetCoderThreads(int threads) override { FJob.CoderThreads = threads; }
    void SetProgressPeriodUs(int64_t us) override { FJob.ProgressPeriodUs = us; }
    void SetCheckOutputsOnly(bool checkOnly) override { FJob.CheckOutputsOnly = checkOnly; }
    void SetCallbacks(const TRunCallbacks& callbacks) override { FJob.Callbacks = callbacks; }
    void SetTaps(const TJobTapRequest& request) override {
        TJobTapRequest& taps = FJob.Taps;
        taps.AudioHook = taps.AudioHook || request.AudioHook;
        taps.VideoInputHook = taps.VideoInputHook || request.VideoInputHook;
        taps.VideoOutputHook = taps.VideoOutputHook || request.VideoOutputHook;
        taps.HookBitsPixel = request.HookBitsPixel;
    }
    TMediaStatus ApplyOption(const std::string& name, const std::string& value) override {
        return Status(ParseOption(FJob, name, value));
    }
    TMediaStatus ApplyTarget(const std::string& target, const std::string& norm,
                             const std::string& fallback) override {
        return Status(mw::ApplyTarget(FJob, target, norm, fallback));
    }
    TMediaStatus OpenInput(const std::string& fileName) override {
        return Status(OpenInputFile(FJob, fileName));
    }
    TMediaStatus OpenOutput(const std::string& fileName, bool join) override {
        return Status(OpenOutputFile(FJob, fileName, join) >= 0);
    }
    int InputCount() const override { return static_cast<int>(FJob.Inputs.size()); }
    int OutputCount() const override { return static_cast<int>(FJob.Outputs.size()); }
    AVFormatContext* InputContext(int index) const override {
        if (index < 0 || index >= InputCount()) return nullptr;
        return FJob.Inputs[static_cast<size_t>(index)].Context.get();
    }

    TRunResult Run() override;
    void RequestStop() override { RequestStopBlocking(FJob); }

  private:
    // A building step's answer: the job's failure when the step failed.
    TMediaStatus Status(bool done) const {
        if (done) return {};
        return FJob.BuildFailure;
    }

    TTranscodeJob FJob;
};

// The transcoding run; its reports and result are the encoder's own records.
TRunResult TTranscodeTaskJob::Run() {
    TRunResult result;
    RunJob(FJob, result);
    return result;
}

} // namespace

std::unique_ptr<ITaskJob> MakeTranscodeTaskJob(int maxFiles) {
    return std::make_unique<TTranscodeTaskJob>(maxFiles);
}

} // namespace mw
