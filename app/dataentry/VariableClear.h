#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <functional>

class CColumnDesc;
class CJOVDoc;

// Clear Variable: every stored value of the column becomes its type's empty value, and
// what depends on the variable either goes (the reports, goals and groups that use it,
// and the description returns to its built-in definition) or is kept, with the reports
// told that their data is gone. The database change runs in one workspace transaction
// and everything else follows only once it has committed: a refused UPDATE leaves data,
// dictionary, reports, goals and groups as they were.
class CVariableClear
{
public:
    // Told before each stage: "Deleting reports...", "Marking reports..." and the like.
    using Progress = std::function<void(const QString &detail)>;

    // The value the column is cleared to: Text "NULL", Number and Decimal "2000000000",
    // Category "-1", Date "0"; empty for any other type (Yes/No included).
    static QString ClearedValue(int type);
    // "UPDATE [table] SET [field] = value"; empty when the type has no cleared value.
    static QString ClearStatement(int column, const QString &field, int type);

    struct Result
    {
        BOOL done = FALSE;
        long rows = 0; // rows the UPDATE changed
        QString error; // why nothing changed
    };

    // desc is the working copy of the column's description (perennial or annual by the
    // column); with eliminate it receives the built-in definition.
    static Result Clear(CJOVDoc &doc, int column, CColumnDesc &desc, BOOL eliminate, const Progress &progress = {});
};
