#include "cli/StopSignals.h"

#include "engine/job/FFBlockingCall.h"
#include "engine/job/FFJob.h"

#include <atomic>
#include <csignal>

namespace mw::cli {

namespace {

constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> GRequested{false};
std::atomic<int> GSignal{0};
std::atomic<TTranscodeJob*> GJob{nullptr};
struct sigaction GPrevious[std::size(StopSignalNumbers)];
bool GInstalled[std::size(StopSignalNumbers)];

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free && std::atomic<TTranscodeJob*>::is_always_lock_free &&
                  std::atomic<int64_t>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

extern "C" void OnStopSignal(int signal) {
    int none = 0;
    GSignal.compare_exchange_strong(none, signal);
    GRequested = true;
    if (TTranscodeJob* job = GJob.load()) RequestStopBlocking(*job);
}

std::atomic<bool> GPauseRequested{false};
struct sigaction GPreviousPause;

extern "C" void OnPauseSignal(int) {
    GPauseRequested = true;
}

} // namespace

TPauseSignal::TPauseSignal() {
    GPauseRequested = false;
    struct sigaction action {};
    action.sa_handler = OnPauseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, &GPreviousPause);
}

TPauseSignal::~TPauseSignal() {
    sigaction(SIGTSTP, &GPreviousPause, nullptr);
}

bool TPauseSignal::TakeRequest() {
    return GPauseRequested.exchange(false);
}

void TPauseSignal::StopUntilContinued() {
    ::raise(SIGSTOP);
}

TStopSignals::TStopSignals(TTranscodeJob* job) {
    GRequested = false;
    GSignal = 0;
    GJob = job;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(StopSignalNumbers); ++i) {
        sigaction(StopSignalNumbers[i], nullptr, &GPrevious[i]);
        GInstalled[i] = GPrevious[i].sa_handler != SIG_IGN;
        if (GInstalled[i]) sigaction(StopSignalNumbers[i], &action, nullptr);
    }
}

TStopSignals::~TStopSignals() {
    for (size_t i = 0; i < std::size(StopSignalNumbers); ++i)
        if (GInstalled[i]) sigaction(StopSignalNumbers[i], &GPrevious[i], nullptr);
    GJob = nullptr;
}

void TStopSignals::SetJob(TTranscodeJob* job) {
    GJob = job;
    if (job && GRequested) RequestStopBlocking(*job);
}

bool TStopSignals::Requested() {
    return GRequested;
}

int TStopSignals::Signal() {
    return GSignal;
}

} // namespace mw::cli
