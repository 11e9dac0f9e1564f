// The engine's one failure value: what went wrong in building a job, in its run, in an encoder
// worker or in the probe, carried unchanged up to the encoder's boundary, where the public answers
// (-1 and LastErrorMessage, TTerminateInfo) are made from it. Plain data; no library dependency.
#pragma once

#include <string>
#include <utility>

namespace mw {

struct TMediaError {
    // The libraries' AVERROR code when they gave one; 0 when the engine itself refused (an option,
    // a limit, a missing stream).
    int Code = 0;
    // The message the user sees, word for word.
    std::string Text;
};

// A step's answer: success, or the failure that ended it.
class [[nodiscard]] TMediaStatus {
  public:
    TMediaStatus() = default;
    TMediaStatus(TMediaError error) : FFailed(true), FError(std::move(error)) {}

    bool Ok() const { return !FFailed; }
    explicit operator bool() const { return !FFailed; }
    // The failure; empty on success.
    const TMediaError& Error() const { return FError; }

  private:
    bool FFailed = false;
    TMediaError FError;
};

} // namespace mw
