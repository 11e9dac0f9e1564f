// Records and event types the encoder component exchanges with its caller and with the job that
// runs a task. Plain data; no library dependency.
#pragma once

#include "app/ThreadPriority.h"
#include "engine/FFError.h"
#include "engine/FFUtils.h"

#include <cstdint>
#include <functional>
#include <string>

struct AVFormatContext;

namespace mw {

// One progress report: the run makes it, the task's job hands it on, the encoder fills in the
// task and delivers it. Passed by pointer to the event, valid only during the call.
struct TProgressInfo {
    int32_t TaskIndex = 0;
    int32_t FileIndex = 0;    // input of the last packet read; -1 in the task's last report
    int32_t FrameNumber = -1; // pictures of the first video output stream; -1 without video
    int32_t FPS = -1;
    float Quality = -1.0f;
    float BitRate = 0.0f; // kbit/s
    int64_t CurrentSize = 0;
    int64_t CurrentDuration = 0; // microseconds reached, never below 0.01 s
    int64_t TotalDuration = -1;  // expected microseconds; -1 when no input gives a length
    bool Final = false;          // the run's last report
    int32_t Duplicated = 0;      // pictures repeated and dropped for a constant rate so far
    int32_t Dropped = 0;
    std::string Line; // "frame=... fps=... q=... size=... time=... bitrate=..."
};
using PProgressInfo = TProgressInfo*;

// How a task's run ended: to its end, with an error, or cut short by a stop (also one that came
// before it started or while it was built).
enum class TRunOutcome { Stopped, Finished, Failed };

// How a run ended, from the run through the task's job to the encoder's end event.
struct TRunResult {
    TRunOutcome Outcome = TRunOutcome::Stopped;
    TMediaError Error; // why it failed; empty otherwise
    bool Finished() const { return Outcome == TRunOutcome::Finished; }
    bool Failed() const { return Outcome == TRunOutcome::Failed; }
};

// End of one task (TaskIndex >= 0) or of the whole run (TaskIndex -1, Finished, not Failed).
struct TTerminateInfo {
    int32_t TaskIndex = -1;
    bool Finished = false;
    bool Failed = false;
    std::string ErrorMessage;
};

// The end notice of a task from its result (a stop is neither finished nor failed).
inline TTerminateInfo TerminateInfoOf(int32_t taskIndex, const TRunResult& result) {
    return {taskIndex, result.Finished(), result.Failed(),
            result.Failed() ? result.Error.Text : std::string()};
}

struct TPreviewInfo {
    int32_t TaskIndex = 0;
    const TBitmap* Bitmap = nullptr;
    int32_t FrameNumber = 0;
    int64_t PTS = 0; // microseconds
};

struct THookInfo {
    int32_t TaskIndex = 0;
    TBitmap* Bitmap = nullptr;
    int32_t FrameNumber = 0;
    int64_t PTS = 0;
    bool Update = true;    // the handler clears it to leave the picture as it was
    bool StopHook = false; // the handler sets it to stop this hook for the rest of the task
};
using PHookInfo = THookInfo*;

// Every event gets the sender (the encoder, or the task for OnBeforeFindStreamInfo) first.
using TProgressEvent = std::function<void(const void* sender, PProgressInfo info)>;
using TTerminateEvent = std::function<void(const void* sender, const TTerminateInfo& info)>;
using TPreviewBitmapEvent = std::function<void(const void* sender, const TPreviewInfo& info)>;
using TAudioHookEvent =
    std::function<void(const void* sender, int32_t taskIndex, int64_t pts, const void* samples, int32_t size,
                       int32_t sampleRate, int32_t channels, int32_t sampleFormat)>;
using TVideoHookEvent = std::function<void(const void* sender, PHookInfo info)>;
using TBeforeFindStreamInfoEvent = std::function<void(const void* sender, AVFormatContext* context)>;

// The owner's callbacks into a running job: one record from the encoder through the task's job to
// the run's loop, set before the job is built. Any member may be empty. The frame taps (decoded
// audio, pictures, the preview) carry no sender and no task index: the owner adds them.
// Decoded audio: time (us), interleaved samples, bytes, rate, channels, (packed) sample format.
using TAudioTapCall = std::function<void(int64_t pts, const void* samples, int32_t size, int32_t sampleRate,
                                         int32_t channels, int32_t sampleFormat)>;
// A picture for the owner's video hook (output = false: input hook); the handler answers Update
// and StopHook.
using TVideoTapCall = std::function<void(bool output, THookInfo& info)>;
// A preview picture.
using TPreviewCall = std::function<void(const TBitmap& bitmap, int32_t frameNumber, int64_t pts)>;

struct TRunCallbacks {
    // A progress report, on the run's thread at most once per progress period and once at the end
    // with Final set (TaskIndex is filled in by the encoder).
    std::function<void(const TProgressInfo& info)> Progress;
    // After an input file is open, before its stream information is read (building and run).
    std::function<void(AVFormatContext* context)> BeforeFindStreamInfo;
    // Decoded audio before the volume, at the stream's current time, for an output that asked.
    TAudioTapCall AudioTap;
    // A picture for the input or output video hook of an output that asked.
    TVideoTapCall VideoTap;
    // A preview picture, at most once per preview period, and only when PreviewWanted (when set)
    // says someone looks at it; asked before a picture is converted.
    TPreviewCall Preview;
    std::function<bool()> PreviewWanted;
    // Before each packet: returns once the run may go on (not paused, or being stopped), between
    // packets, without using the processor.
    std::function<void()> HoldWhilePaused;
};

// What an output record asks of the run: decoded audio and pictures for the taps, and the depth
// of the taps' and the preview's bitmaps (every output's requests count for the task).
struct TJobTapRequest {
    bool AudioHook = false;
    bool VideoInputHook = false;
    bool VideoOutputHook = false;
    int HookBitsPixel = 24;
};

} // namespace mw
