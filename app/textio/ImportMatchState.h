#pragma once

#include "app/textio/ImportColumn.h"

#include <vector>

// What the matching page works on and hands back: the column records, which file columns
// are still unpaired, the variables still to choose from, the pairs in pairing order and the
// import year. Kept apart from the page, so that coming back to the page restores it.
struct CImportMatchState
{
    CImportColumnArray columns;
    std::vector<int> unpaired; // file column indexes, in file order
    std::vector<int> candidates; // column numbers of the variables
    std::vector<int> pairs; // file column indexes, in pairing order
    int year = 0;
    bool studentIDPaired = false;
};
