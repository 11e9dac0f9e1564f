// A conversion run's journal: the output choice and options it records, and how they are read back
// for a resume.
#pragma once

#include "app/RunJournal.h"
#include "app/UserSettings.h"

#include <string>
#include <vector>

namespace mw {

inline constexpr const char* ConversionJournalKind = "conversion";

// A fresh journal of a run of these sources (absolute paths), every entry waiting.
TRunJournal NewConversionJournal(const std::vector<std::string>& sources, const TUserSettings& settings,
                                 bool joinMode, int parallelCount);
// The journal's output folder and choice into settings, and its options; false when the choice
// names no preset of the catalogue or an option is out of its range (settings are then as they were).
bool ConversionChoiceOf(const TRunJournal& journal, TUserSettings& settings, bool& joinMode, int& parallelCount);

} // namespace mw
