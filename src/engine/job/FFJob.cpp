#include "engine/job/FFJob.h"

#include "engine/FFLoad.h"
#include "engine/run/FFFrameHook.h"

#include <algorithm>

namespace mw {

TOutputFile::~TOutputFile() {
    Streams.clear();
    Context.reset();
    if (IO) IO->Close();
    IO.reset();
}

TTranscodeJob::TTranscodeJob(int capacity) : Capacity(std::clamp(capacity, 1, 512)) {}

TTranscodeJob::~TTranscodeJob() = default;

bool BuildError(TTranscodeJob& job, const std::string& text) {
    return BuildError(job, 0, text);
}

bool BuildError(TTranscodeJob& job, int code, const std::string& text) {
    job.BuildFailure = {code, text};
    return false;
}

bool LibrariesReady(TTranscodeJob& job) {
    const std::string missing = MissingLibraryText();
    return missing.empty() || BuildError(job, missing);
}

} // namespace mw
