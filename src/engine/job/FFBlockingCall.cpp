#include "engine/job/FFBlockingCall.h"

#include "engine/FFLog.h"
#include "engine/job/FFJob.h"

#include <chrono>
#include <limits>
#include <thread>

namespace mw {

namespace {

constexpr int64_t NoOperation = std::numeric_limits<int64_t>::max();

bool TimeLimitCheck(TTranscodeJob& job, void* /*data*/) {
    const int64_t start = job.OperationStartUs.load();
    if (start == NoOperation) return false;
    // A stop that came while the call was starting leaves the start set: the flag still counts.
    const char* text = start == 0 ? "connecting/reading/writing canceled" : StopInterruptText(job);
    if (!text && job.TimeLimitMs > 0 && MonotonicUs() - start > job.TimeLimitMs * 1000)
        text = "connecting/reading/writing timeout";
    if (!text) return false;
    if (!job.InterruptLogged.exchange(true)) EngineLog(&job, llInfo, text);
    return true;
}

} // namespace

const char* StopInterruptText(const TTranscodeJob& job) {
    return job.StopRequested.load(std::memory_order_relaxed) ? "connecting/reading/writing canceled" : nullptr;
}

int64_t MonotonicUs() {
    using namespace std::chrono;
    // Never 0, which means "cancel".
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

TJobInterrupt::TJobInterrupt(TTranscodeJob& job, bool (*check)(TTranscodeJob& job, void* data), void* data)
    : FJob(job) {
    if (FJob.InterruptThread.load() == std::this_thread::get_id()) return;
    FJob.InterruptCheck = check;
    FJob.InterruptData = data;
    FJob.InterruptThread = std::this_thread::get_id();
    FActive = true;
}

void TJobInterrupt::Release() {
    if (!FActive) return;
    FActive = false;
    FJob.InterruptThread = std::thread::id();
    FJob.InterruptCheck = nullptr;
    FJob.InterruptData = nullptr;
}

int JobInterruptCallback(void* opaque) {
    if (!opaque) return 0;
    auto& job = *static_cast<TTranscodeJob*>(opaque);
    if (job.InterruptThread.load() != std::this_thread::get_id()) return 0;
    return job.InterruptCheck && job.InterruptCheck(job, job.InterruptData) ? 1 : 0;
}

AVIOInterruptCB JobInterruptOf(TTranscodeJob& job) {
    return {JobInterruptCallback, &job};
}

TBlockingCall::TBlockingCall(TTranscodeJob& job) : FInterrupt(job, TimeLimitCheck, nullptr), FJob(job) {
    FJob.InterruptLogged = false;
    // A stop that came before the call still cancels it.
    FJob.OperationStartUs = FJob.StopRequested ? 0 : MonotonicUs();
}

TBlockingCall::~TBlockingCall() {
    FJob.OperationStartUs = NoOperation;
}

void RequestStopBlocking(TTranscodeJob& job) {
    job.StopRequested = true;
    if (job.OperationStartUs.load() != NoOperation) job.OperationStartUs = 0;
}

} // namespace mw
