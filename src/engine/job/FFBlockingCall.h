// The job's time limit around a blocking library call: while a TBlockingCall lives, the calling
// thread's interrupt check aborts the call when it has lasted longer than the job's limit
// ("connecting/reading/writing timeout") or when a stop set the operation start to 0
// ("connecting/reading/writing canceled"), both logged at llInfo.
//
// Threading: made and destroyed on the thread doing the blocking call; the job's stop may be
// requested from any thread (RequestStopBlocking).
#pragma once

#include <cstdint>

extern "C" {
struct AVIOInterruptCB;
}

namespace mw {

struct TTranscodeJob;

// While one lives, the job's interrupt check on the calling thread is check(job, data); the first
// one of a thread decides while it lives (one made inside it does nothing).
class TJobInterrupt {
  public:
    TJobInterrupt(TTranscodeJob& job, bool (*check)(TTranscodeJob& job, void* data), void* data);
    ~TJobInterrupt() { Release(); }
    TJobInterrupt(const TJobInterrupt&) = delete;
    TJobInterrupt& operator=(const TJobInterrupt&) = delete;
    void Release();

  private:
    TTranscodeJob& FJob;
    bool FActive = false;
};

// The AVIOInterruptCB routine of every context the engine opens; opaque is the job the context
// belongs to (nullptr: a context of no job, such as the probe's, is never interrupted).
int JobInterruptCallback(void* opaque);
// The callback record for a job's contexts.
AVIOInterruptCB JobInterruptOf(TTranscodeJob& job);

class TBlockingCall {
  public:
    explicit TBlockingCall(TTranscodeJob& job);
    ~TBlockingCall();
    TBlockingCall(const TBlockingCall&) = delete;
    TBlockingCall& operator=(const TBlockingCall&) = delete;

  private:
    TJobInterrupt FInterrupt;
    TTranscodeJob& FJob;
};

// The text an interrupt check ends a blocking call with once the job's stop was asked, nullptr
// before: the time limit's check and the run's read check answer a stop alike.
const char* StopInterruptText(const TTranscodeJob& job);
// Sets the stop flag and cancels a blocking call in progress.
void RequestStopBlocking(TTranscodeJob& job);
// Monotonic microseconds, the clock the time limit uses.
int64_t MonotonicUs();

} // namespace mw
