#pragma once

#include "app/database/CategoryValue.h"

#include <QString>

#include <vector>

class CDaoDatabase;

// What a category change did to one column, kept in the student database in the same
// transaction as the stored values it rewrote: the column's new list and the recodes the
// groups and reports were told. The list and the groups live in the project files, which
// only a save writes; until then, opening the project applies the record again, so values,
// names and groups never come apart. A save of the dictionary clears it.
class CCategoryChangeJournal
{
public:
    struct Recode
    {
        int oldValue = 0;
        int newValue = 0;
        // Shown for the new value in groups that show one; empty for none.
        QString label;
        bool operator==(const Recode &) const = default;
    };
    struct Change
    {
        int column = -1;
        CCategoryArray categories;
        std::vector<Recode> recodes;
    };

    // Adds the change after the ones kept; throws CException (the caller's transaction
    // then undoes it with the values).
    static void Record(CDaoDatabase &database, const Change &change);
    // The kept changes in the order they were made; none (logged) when they cannot be read.
    static std::vector<Change> Read(CDaoDatabase &database);
    // Throws CException when the record cannot be cleared.
    static void Clear(CDaoDatabase &database);
};
