#include "cli/ResumeJournal.h"

#include <cstdio>

namespace mw::cli {

int OpenRunJournal(TRunJournalFile& journal, const char* command, const char* runNoun, bool resume,
                   bool& journalled) {
    journalled = journal.Lock();
    const TJournalLoad found = journalled ? journal.Load() : TJournalLoad::None;
    if (found == TJournalLoad::Damaged)
        std::fprintf(stderr, "mediawizard-cli: the journal of the last %s was damaged (%s) and set aside\n", runNoun,
                     journal.Reason.c_str());
    if (!resume) {
        if (found == TJournalLoad::Loaded) {
            std::fprintf(stderr, "mediawizard-cli: %s Use '%s --resume' for that; this run keeps no journal.\n",
                         ResumeQuestion(journal.Record).c_str(), command);
            journalled = false;
        }
        return -1;
    }
    if (!journalled) {
        std::fprintf(stderr, "mediawizard-cli: the interrupted %s is being resumed by another run\n", runNoun);
        return 1;
    }
    if (found != TJournalLoad::Loaded) {
        std::fprintf(stderr, "mediawizard-cli: there is no interrupted %s to resume\n", runNoun);
        return 1;
    }
    return -1;
}

} // namespace mw::cli
