/*
 * Keeps three lists free of repeats through one shared set of key texts.
 */
#include "plan/ConditionNotes.h"

void ConditionNotes::Note(std::vector<clsKey>& list, char kind, const clsKey& key)
{
    // The letter keeps the lists apart: DACT17|0 and PACT17|0 are two entries.
    if (noted_.insert(kind + key.ToString()).second) list.push_back(key);
}

void ConditionNotes::Clear()
{
    defects_.clear();
    parents_.clear();
    added_.clear();
    noted_.clear();
}
