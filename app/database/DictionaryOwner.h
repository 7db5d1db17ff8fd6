#pragma once

#include "platform/base/Types.h"

class CDaoDatabase;

// What the variable dictionary needs of the document that owns it. The document derives
// from this; the dictionary's library cannot see the document class itself.
class CDictionaryOwner
{
public:
    virtual ~CDictionaryOwner() = default;

    // The project's student database (lent, never owned); null when no project is open.
    virtual CDaoDatabase *GetDatabase() const = 0;
    // Recodes one stored value of a category column in groups and reports, and in the
    // student data when updateDatabase is set; FALSE only when the database update failed.
    virtual BOOL RecodeCategoryValue(int column, int oldValue, int newValue, BOOL updateDatabase, BOOL withLabel) = 0;
    virtual void SetModifiedFlag(BOOL modified = TRUE) = 0;
};
