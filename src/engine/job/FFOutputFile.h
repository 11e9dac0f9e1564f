// Opening an output of a job: muxer choice, which streams to make, stream creation with encoder
// choice and parameters, metadata, the file opened under the time limit, muxer parameters.
//
// Threading: the job's building thread.
#pragma once

#include <string>

namespace mw {

struct TTranscodeJob;
struct TOutputFile;

// A picture larger than the box is scaled down to fit it with its shape kept, never up; either way
// both sides become even (at least 2).
void FitSizeInBox(int& width, int& height, int boxWidth, int boxHeight);

// Answers the output count (1 or more), or -1 with job.BuildFailure (the half-made output is
// freed and not counted).
int OpenOutputFile(TTranscodeJob& job, const std::string& fileName, bool join = false);

// "newvideo", "newaudio", "newsubtitle": one more stream of the kind in the last output opened.
bool AddOutputStream(TTranscodeJob& job, int mediaKind);

} // namespace mw
