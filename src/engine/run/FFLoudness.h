// Loudness evened out to an EBU R128 target in two passes: the source's sound is measured first
// (the ebur128 filter over a fresh opening of the input), then the run's sound goes through loudnorm
// with the measured values, which lets it apply one plain gain whenever the true peak allows.
//
// Threading: the run's thread.
#pragma once

#include "engine/FFEntries.h"

#include <string>

namespace mw {

struct TRunState;
struct TRunOutputStream;

struct TLoudnessMeasure {
    double Integrated = 0; // LUFS
    double Range = 0;      // LU
    double TruePeak = 0;   // dBTP
};

// The loudnorm arguments for a target (LUFS) from the first pass's measure.
std::string LoudnormArgs(int targetLufs, const TLoudnessMeasure& measured);
// The second pass's filters: loudnorm when one plain gain keeps the true peak below its ceiling,
// else that gain with a peak limiter.
std::string LoudnessFilters(int targetLufs, const TLoudnessMeasure& measured);

// First pass for the audio outputs that ask for a loudness target; raises a run error when the
// source cannot be measured (a run never quietly leaves the sound as it was).
void MeasureRunLoudness(TRunState& run);

// Second pass: hands a decoded block (nullptr: the end of the sound) to the output's loudnorm graph,
// made at the first block in its format and rate.
void PushLoudness(TRunOutputStream& ost, const AVFrame* decoded);
// The next evened block, or nullptr while the graph holds none; valid until the next call.
const AVFrame* PullLoudness(TRunOutputStream& ost);

} // namespace mw
