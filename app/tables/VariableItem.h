#pragma once

// A variable with its year, as the variable pickers and the "Table" report exchange them:
// column number, year, and a value the table carries and stores without reading it.
struct CVariableItem
{
    int nColumn = -1;
    int nYear = 0;
    int nValue = 0;

    friend bool operator==(const CVariableItem &, const CVariableItem &) = default;
};
