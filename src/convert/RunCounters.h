// The counters of one conversion run, kept by the desktop between runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// The counters of the latest conversion run; reset when a run starts, kept until the next one.
// Changed and read on the main thread only.
struct TConversionRun {
    int32_t RunTotalFiles = 0;
    int32_t RunSucceeded = 0;
    int32_t RunHandledTasks = 0;
    std::vector<std::string> RunErrors; // "File (n): ..." lines of failed tasks
    double RunStartTime = 0;            // date-time, days
    int64_t RunTotalDuration = 0;       // microseconds, known durations of all inputs
    int64_t RunCompletedDuration = 0;   // microseconds, durations of the finished tasks
};

} // namespace mw
