#include "convert/ConversionJournal.h"

#include "app/UtilFuncs.h"
#include "presets/PresetCatalogue.h"

namespace mw {

namespace {

// A number of the journal's choice within low..high; false otherwise.
bool ChoiceNumber(const TRunJournal& journal, const char* name, int32_t low, int32_t high, int32_t& value) {
    return TryStrToInt(journal.ChoiceValue(name), value) && value >= low && value <= high;
}

} // namespace

TRunJournal NewConversionJournal(const std::vector<std::string>& sources, const TUserSettings& settings,
                                 bool joinMode, int parallelCount) {
    TRunJournal journal;
    journal.Kind = ConversionJournalKind;
    journal.OutputDir = AddTrailingBackslash(settings.OutputFileDir);
    const TOutputSelection& s = settings.OutputSelection;
    const int formatClass = s.OutputFormatClass;
    const uint8_t* format = s.FormatOfClass(formatClass);
    const int32_t* preset = format ? s.PresetOf(formatClass, *format) : nullptr;
    journal.SetChoice("Class", std::to_string(formatClass));
    journal.SetChoice("Format", std::to_string(format ? *format : 0));
    journal.SetChoice("Preset", std::to_string(preset ? *preset : 0));
    journal.SetChoice("Join", joinMode ? "1" : "0");
    journal.SetChoice("Parallel", std::to_string(parallelCount));
    for (const std::string& source : sources)
        journal.Entries.push_back(WaitingEntry(source));
    return journal;
}

bool ConversionChoiceOf(const TRunJournal& journal, TUserSettings& settings, bool& joinMode, int& parallelCount) {
    int32_t formatClass = 0, format = 0, preset = 0, join = 0, parallel = 0;
    if (!ChoiceNumber(journal, "Class", 0, FormatClassCount - 1, formatClass) ||
        !ChoiceNumber(journal, "Format", 0, MaxFormatsPerClass - 1, format) ||
        !ChoiceNumber(journal, "Preset", 0, 1000, preset) || !ChoiceNumber(journal, "Join", 0, 1, join) ||
        !ChoiceNumber(journal, "Parallel", 0, 64, parallel) || !FindPreset(formatClass, format, preset))
        return false;
    TOutputSelection& s = settings.OutputSelection;
    s.OutputFormatClass = static_cast<uint8_t>(formatClass);
    *s.FormatOfClass(formatClass) = static_cast<uint8_t>(format);
    *s.PresetOf(formatClass, format) = preset;
    settings.OutputFileDir = journal.OutputDir;
    joinMode = join == 1;
    parallelCount = parallel;
    return true;
}

} // namespace mw
