#include "engine/tasks/FFEncode.h"

#include "app/Dispatcher.h"
#include "engine/FFUtils.h"
#include "engine/options/FFOptionRecords.h"
#include "engine/tasks/FFTaskSteps.h"
#include "app/UtilFuncs.h"

#include <chrono>
#include <stdexcept>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace mw {

namespace {

// How late a main-thread call may be served while the main thread waits for an event.
constexpr int64_t PumpSliceMs = 5;

} // namespace

// ---- TEvent ----

void TEvent::Set() {
    {
        std::lock_guard lock(FMutex);
        FSet = true;
    }
    FChanged.notify_all();
}
void TEvent::Reset() {
    std::lock_guard lock(FMutex);
    FSet = false;
}
bool TEvent::IsSet() {
    std::lock_guard lock(FMutex);
    return FSet;
}
bool TEvent::WaitFor(int64_t timeoutMs) {
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return FSet; });
}
void TEvent::Wait() {
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [&] { return FSet; });
}

void WaitPumping(IMainThreadDispatcher* dispatcher, TEvent& event) {
    if (!dispatcher || !dispatcher->IsMainThread()) {
        event.Wait();
        return;
    }
    // The dispatcher has no wait of its own here: serve its calls between short waits for the event.
    for (dispatcher->RunPending(); !event.WaitFor(PumpSliceMs); dispatcher->RunPending()) {
    }
}

// ---- TFFmpeg ----

TMediaStatus ApplyInput(ITaskJob& job, const std::string& fileName, bool hasOptions,
                        const TInputOptions& options) {
    if (hasOptions)
        if (TMediaStatus status = ApplyInputRecord(job, options); !status) return status;
    job.SetTimeLimitMs(TaskTimeLimitMs);
    return job.OpenInput(fileName);
}

TMediaStatus ApplyOutput(ITaskJob& job, const std::string& fileName, bool hasOptions,
                         const TOutputOptions& options) {
    TOutputDefaults defaults;
    if (hasOptions)
        if (TMediaStatus status = ApplyOutputRecord(job, options, defaults); !status) return status;
    job.SetTimeLimitMs(TaskTimeLimitMs);
    if (TMediaStatus status = job.OpenOutput(fileName, hasOptions && options.Join); !status || !hasOptions)
        return status;
    job.SetTaps({options.AudioHook, options.VideoInputHook, options.VideoOutputHook, options.HookBitsPixel});
    return ApplyNewStreams(job, options, defaults);
}

TFFmpeg::TFFmpeg(TFFEncoder* owner) : FOwner(owner) {}

TFFmpeg::~TFFmpeg() {
    if (FThread.joinable()) {
        RequestStop();
        FThread.join();
    }
}

const TInputOptions& TFFmpeg::StoredInputOptions(int index) const {
    for (const TFileRecord& file : FFiles)
        if (const auto* input = std::get_if<TInputRecord>(&file); input && index-- == 0)
            return input->Options;
    throw std::out_of_range(FormatText("List index out of bounds (%d)", index));
}

const TOutputOptions& TFFmpeg::StoredOutputOptions(int index) const {
    for (const TFileRecord& file : FFiles)
        if (const auto* output = std::get_if<TOutputRecord>(&file); output && index-- == 0)
            return output->Options;
    throw std::out_of_range(FormatText("List index out of bounds (%d)", index));
}

TFFDecoder* TFFmpeg::InputDecoder(int index) {
    if (!FBuildJob || index < 0 || index >= InputCount()) return nullptr;
    if (FDecoders.size() < static_cast<size_t>(FInputCount))
        FDecoders.resize(static_cast<size_t>(FInputCount));
    auto& decoder = FDecoders[static_cast<size_t>(index)];
    if (!decoder) {
        AVFormatContext* context = FBuildJob->InputContext(index);
        if (!context) return nullptr;
        decoder = std::make_unique<TFFDecoder>();
        decoder->Attach(context);
    }
    return decoder.get();
}

TMediaStatus TFFmpeg::Build(ITaskJob& job, bool checkOnly) {
    job.SetVerbosity(TaskVerbosity);
    job.SetCallbacks(FOwner->CallbacksFor(*this));
    job.SetCheckOutputsOnly(checkOnly);
    job.SetCoderThreads(FCoderThreads);
    job.SetProgressPeriodUs(FProgressPeriodUs);
    for (TFileRecord& file : FFiles) {
        if (const auto* input = std::get_if<TInputRecord>(&file)) {
            if (TMediaStatus status = ApplyInput(job, input->FileName, input->HasOptions, input->Options);
                !status)
                return status;
        } else {
            auto& output = std::get<TOutputRecord>(file);
            // A name taken while the task waited (by another run, or the user) is never written
            // over: the task takes the next free one, as its building did.
            if (!checkOnly && PathTaken(output.FileName)) {
                const std::string folder = ExtractFilePath(output.FileName);
                const std::string name = folder + MakeUniqueFileName(ExtractFileName(output.FileName), folder);
                if (output.Options.FileName == output.FileName) output.Options.FileName = name;
                output.FileName = name;
            }
            if (TMediaStatus status = ApplyOutput(job, output.FileName, output.HasOptions, output.Options);
                !status)
                return status;
        }
    }
    return {};
}

TMediaStatus TFFmpeg::BuildStep(const TStep& step) {
    if (!FBuildJob) {
        std::unique_ptr<ITaskJob> job = FOwner->Factory()(MaxTaskFiles);
        if (TMediaStatus status = Build(*job, true); !status) return status;
        FBuildJob = std::move(job);
    }
    TMediaStatus status = step(*FBuildJob);
    if (!status) ReleaseBuildJob();
    return status;
}

void TFFmpeg::ReleaseBuildJob() {
    FDecoders.clear();
    FBuildJob.reset();
}

void TFFmpeg::RequestStop() {
    FStopRequested = true;
    std::lock_guard lock(FJobMutex);
    if (FRunJob) FRunJob->RequestStop();
}

void TFFmpeg::RunBody() {
    FResult = TRunResult{};
    if (!FStopRequested) {
        std::unique_ptr<ITaskJob> job;
        try {
            job = FOwner->Factory()(MaxTaskFiles);
            {
                std::lock_guard lock(FJobMutex);
                FRunJob = job.get();
                // A stop that came before the job was published reaches it here.
                if (FStopRequested) job->RequestStop();
            }
            if (TMediaStatus built = Build(*job, false))
                FResult = job->Run();
            else
                FResult = {TRunOutcome::Failed, built.Error()};
        } catch (const std::exception& e) { // what the libraries' C++ side throws (memory)
            FResult = {TRunOutcome::Failed, {0, e.what()}};
        }
        {
            std::lock_guard lock(FJobMutex);
            FRunJob = nullptr;
        }
        // What the run held (contexts, codecs, buffers) goes now, not when the list is cleared,
        // and back to the system: the next task's buffers are of other sizes.
        job.reset();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    // A stop, also one that cut an opening short, is neither finished nor failed.
    if (FStopRequested) FResult = TRunResult{};
    FState = TState::Ended;
}

// ---- TFFmpegList ----

int TFFmpegList::Add(std::unique_ptr<TFFmpeg> task) {
    std::lock_guard lock(FMutex);
    FItems.push_back(std::move(task));
    return static_cast<int>(FItems.size()) - 1;
}

TFFmpeg& TFFmpegList::Get(int index) const {
    std::lock_guard lock(FMutex);
    if (index < 0 || index >= static_cast<int>(FItems.size()))
        throw std::out_of_range(FormatText("List index out of bounds (%d)", index));
    return *FItems[static_cast<size_t>(index)];
}

int TFFmpegList::IndexOf(const TFFmpeg* task) const {
    std::lock_guard lock(FMutex);
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == task) return static_cast<int>(i);
    return -1;
}

int TFFmpegList::Count() const {
    std::lock_guard lock(FMutex);
    return static_cast<int>(FItems.size());
}

void TFFmpegList::Delete(int index) {
    std::unique_ptr<TFFmpeg> doomed;
    {
        std::lock_guard lock(FMutex);
        if (index < 0 || index >= static_cast<int>(FItems.size()))
            throw std::out_of_range(FormatText("List index out of bounds (%d)", index));
        doomed = std::move(FItems[static_cast<size_t>(index)]);
        FItems.erase(FItems.begin() + index);
    }
    // Freed outside the lock: a task's destructor waits for its worker, which may look itself up.
}

void TFFmpegList::Clear() {
    std::vector<std::unique_ptr<TFFmpeg>> doomed;
    {
        std::lock_guard lock(FMutex);
        doomed.swap(FItems);
    }
}

void TFFmpegList::SetPreviewFlags(int flags) {
    std::lock_guard lock(FMutex);
    for (auto& task : FItems)
        task->PreviewFlags = flags;
}

} // namespace mw
