#pragma once

#include "app/database/CategoryValue.h"

#include <QString>

#include <memory>
#include <vector>

class CDatabaseDesc;
class CReport;
class CVariableFilter;

// The report a series is made from, checked: its current group must select one category of
// a Category variable. message holds the refusal to show when it cannot be used.
struct CSeriesSource
{
    CVariableFilter *pGroup = nullptr;
    int column = -1;
    // Position of the group's category in the column's category list; -1 for none.
    int categoryPosition = -1;
    QString message;

    bool IsValid() const { return pGroup != nullptr && message.isEmpty(); }
};

CSeriesSource CheckSeriesSource(CReport &report, CDatabaseDesc &dictionary);

// One copy of the report per chosen category, in order: its current group selects that
// category, its name is the report's name, " - " and the category's name, and it waits to
// be computed. A copy the report cannot make, or whose group refuses the category, is left out.
std::vector<std::unique_ptr<CReport>> MakeSeriesCopies(CReport &report, const CSeriesSource &source,
                                                       const CCategoryArray &chosen, CDatabaseDesc &dictionary);

// The text version a series copy starts with.
QString SeriesTextVersion();
