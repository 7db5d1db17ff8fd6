#pragma once

#include "platform/base/Types.h"

#include <functional>
#include <optional>

class CJOVDoc;
class QWidget;

// What a picker control asks of the variable picker dialog.
struct CVariableRequest
{
    CJOVDoc *pDoc = nullptr;
    BOOL includeUnused = FALSE;
    unsigned int tables = 3;
    unsigned int typeMask = 63;
    BOOL includeYear = FALSE;
    BOOL includePercentileRank = TRUE;
    BOOL showYear = FALSE; // the dialog also offers a year
    int column = -1; // preselected
    QWidget *pOwner = nullptr; // the asking control: the picker opens in front of its window
};

// The user's choice; year is 0 when the dialog offered none.
struct CVariableAnswer
{
    int column = -1;
    int year = 0;
};

// Opens the variable picker dialog for the picker controls. The dialog lives with the data
// entry screens; the program installs it here once, and tests install a stand-in that
// answers without a window. Without one, every request is cancelled.
class CVariableChooser
{
public:
    using Function = std::function<std::optional<CVariableAnswer>(const CVariableRequest &)>;

    // Installs the function (an empty one removes it) and gives back the previous one.
    static Function Install(Function function);
    // The user's choice, or nothing when the user cancelled.
    static std::optional<CVariableAnswer> Choose(const CVariableRequest &request);
};
