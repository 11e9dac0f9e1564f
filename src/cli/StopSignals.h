// SIGINT (Ctrl+C), SIGTERM (a logout, kill) and SIGHUP (a closed terminal) stop the command's work
// cleanly instead of ending the program at once, for as long as a TStopSignals lives: outputs get
// their trailers, and the command then exits with status 1.
//
// Threading: made and destroyed on the main thread. The handler only sets lock-free atomics: the
// stop flag and, when a job is given, the job's stop request (which also cuts a blocking open or
// read short).
#pragma once

namespace mw {
struct TTranscodeJob;
}

namespace mw::cli {

class TStopSignals {
  public:
    // A signal the program was started ignoring (nohup's SIGHUP) stays ignored.
    explicit TStopSignals(TTranscodeJob* job = nullptr);
    // Puts the previous handlers back.
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

    // The job a signal stops from now on (at once, when one came already).
    void SetJob(TTranscodeJob* job);

    // True once one of the signals came.
    static bool Requested();
    // The first of them that came (0 before any): SIGINT is the user's cancel, the others end the
    // session or the program, which interrupts a run rather than cancelling it.
    static int Signal();
};

// SIGTSTP (Ctrl+Z, or a stop of the terminal job) pauses the command's work first and then stops the
// program as the shell expects; SIGCONT (fg, bg) lets it go on where it was. While a TPauseSignal
// lives the handler only sets a flag; the command's loop takes it.
class TPauseSignal {
  public:
    TPauseSignal();
    ~TPauseSignal();
    TPauseSignal(const TPauseSignal&) = delete;
    TPauseSignal& operator=(const TPauseSignal&) = delete;

    // True once per SIGTSTP.
    static bool TakeRequest();
    // Stops the program; returns when it is continued.
    static void StopUntilContinued();
};

} // namespace mw::cli
