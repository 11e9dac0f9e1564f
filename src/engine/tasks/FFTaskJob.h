// What one encoder task needs of the transcoder: the option parser, opening inputs and outputs, and
// the run. The transcoder's job implements it; tests give the encoder a factory of fakes
// (TFFEncoder's constructor or its JobFactory).
//
// Threading: a job belongs to one thread at a time. The encoder builds a task's check job on the
// main thread (outputs only checked) and, when the task starts, its running job on the task's
// worker thread (or StartTask(0)'s caller), which then calls Run once. RequestStop may be called
// from any thread while the job is being built or runs.
#pragma once

#include "engine/tasks/FFEncodeTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct AVFormatContext;

namespace mw {

class ITaskJob {
  public:
    virtual ~ITaskJob() = default;

    // Settings the encoder gives every task before anything is opened.
    virtual void SetVerbosity(int verbosity) = 0;
    virtual void SetTimeLimitMs(int64_t ms) = 0;
    virtual void SetProgressPeriodUs(int64_t us) = 0;
    virtual void SetCallbacks(const TRunCallbacks& callbacks) = 0;
    // The taps an output's record asks for (every output's requests count for the task).
    virtual void SetTaps(const TJobTapRequest& request) = 0;
    // Threads per decoder and encoder (0: the machine's count); tasks running side by side share
    // the cores instead of each taking all of them.
    virtual void SetCoderThreads(int /*threads*/) {}
    // Opening an output only checks that its file could be created (the answer is the file
    // system's) and makes nothing on disk. The encoder checks every task so while it is built.
    virtual void SetCheckOutputsOnly(bool checkOnly) = 0;

    // Each building step answers its failure (why an option was rejected, the opening's text).
    // One option for the next input or output (the transcoder's vocabulary).
    virtual TMediaStatus ApplyOption(const std::string& name, const std::string& value) = 0;
    // A disc target: "vcd", "svcd" or "dvd", norm "auto", "pal" or "ntsc", fallback "pal" or "ntsc".
    virtual TMediaStatus ApplyTarget(const std::string& target, const std::string& norm,
                                     const std::string& fallback) = 0;
    virtual TMediaStatus OpenInput(const std::string& fileName) = 0;
    virtual TMediaStatus OpenOutput(const std::string& fileName, bool join) = 0;

    virtual int InputCount() const = 0;
    virtual int OutputCount() const = 0;
    // The opened input's context (the probe decoder attaches to it); nullptr when there is none.
    virtual AVFormatContext* InputContext(int index) const = 0;

    // Runs the built job to its end (the progress total, a join's included, is the job's own).
    virtual TRunResult Run() = 0;
    virtual void RequestStop() = 0;
};

using TTaskJobFactory = std::function<std::unique_ptr<ITaskJob>(int maxFiles)>;

} // namespace mw
