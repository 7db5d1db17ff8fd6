#pragma once

#include <QString>

#include <vector>

// One column shown on a record page: a plain binding has a value edit, maybe a drop-down
// list at the same place, and a label; a date binding has month, day and year edits and a
// label. Ids that do not apply are 0.
struct CRecordBinding
{
    int column = -1;
    int value = 0;
    int list = 0;
    int month = 0;
    int day = 0;
    int year = 0;
    int label = 0;

    bool IsDate() const { return month != 0 || day != 0 || year != 0; }
};

// A record page's template: its caption, how its controls behave, and the columns the
// document binds to it, in binding order.
struct CRecordPageTemplate
{
    int id = 0;
    QString caption;
    bool editableLists = false; // drop-down lists the user can type into
    bool multiLineText = false; // Text values in multi-line edits
    std::vector<int> digitValues; // value edits that take digits only
    std::vector<CRecordBinding> bindings;
};

// The six pages of the student record sheet and the 142 columns bound to them.
class CRecordPageTable
{
public:
    static const std::vector<CRecordPageTemplate> &Pages();
};
