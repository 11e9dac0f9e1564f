// The start that the commands with a run journal (convert, download) share: the journal's lock,
// its load, and what a found journal means without --resume.
#pragma once

#include "app/RunJournal.h"

namespace mw::cli {

// Takes the journal's lock and loads it; a damaged one is said and set aside. Without `resume` a
// found journal is only mentioned and kept, and this run goes without one (`journalled` false).
// With it, the journal must be there and not taken by another run. `command` is the command's
// name ("convert"), `runNoun` what the journal is of ("conversion"). Answers a status to exit
// with, or -1 to go on (with `resume`: the loaded journal's run is there to take over).
int OpenRunJournal(TRunJournalFile& journal, const char* command, const char* runNoun, bool resume,
                   bool& journalled);

} // namespace mw::cli
