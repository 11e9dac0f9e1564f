#include "engine/run/FFRunInterrupt.h"

#include "engine/FFLog.h"
#include "engine/job/FFBlockingCall.h"
#include "engine/run/FFRunState.h"

namespace mw {

namespace {

bool ReadCheck(TTranscodeJob& job, void* data) {
    auto& watch = *static_cast<TReadWatch*>(data);
    if (!watch.Reading) return false;
    const char* text = StopInterruptText(job);
    if (!text && job.TimeLimitMs > 0) {
        const int64_t now = MonotonicUs();
        if (watch.SeenRead != watch.Reads) {
            watch.SeenRead = watch.Reads;
            watch.StartUs = now;
        } else if (now - watch.StartUs > job.TimeLimitMs * 1000) {
            text = "connecting/reading/writing timeout";
            watch.TimedOut = true;
        }
    }
    if (!text) return false;
    if (!job.InterruptLogged.exchange(true)) EngineLog(&job, llInfo, text);
    return true;
}

} // namespace

TRunInterrupt::TRunInterrupt(TTranscodeJob& job, TReadWatch& watch) : FInterrupt(job, ReadCheck, &watch) {
    job.InterruptLogged = false;
}

int ReadInputPacket(TRunState& run, int file, AVPacket* packet) {
    TReadWatch& watch = run.Reads;
    ++watch.Reads;
    watch.Reading = true;
    const int error = FFApi.av_read_frame(run.Job.Inputs[file].Context.get(), packet);
    watch.Reading = false;
    // Demuxers may turn the abort into an end of file; the text says what happened.
    if (error < 0 && watch.TimedOut)
        RaiseRunFailure(AVERROR_EXIT, "%s: %s", run.Job.Inputs[file].FileName.c_str(),
                        FFErrorText(AVERROR_EXIT).c_str());
    return error;
}

} // namespace mw
