#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CColumnDesc;
class CFilter;
class CFilterList;
class CJOVDoc;

// A change of a variable's type between Number, Category and Decimal. The stored missing
// codes are converted with it (an empty Number or Decimal value is 2000000000, an empty
// Category -1), and the groups made on the variable go. The conversion and the new type
// happen together or not at all: the UPDATE runs in a workspace transaction, and the
// description, the dictionary and the groups change only once it has committed.
class CVariableTypeChange
{
public:
    // The groups a change deletes: the variable's own groups, then the visible groups that
    // depend on each of them.
    struct Groups
    {
        std::vector<CFilter *> variableGroups;
        std::vector<CFilter *> dependants;
    };

    // The types a variable may change to, in the order the type list offers them.
    static std::vector<int> OfferedTypes(int type);
    // The UPDATE converting the missing codes of the column; empty when the change converts
    // nothing (Number to Decimal and back).
    static QString ConversionStatement(int column, const QString &field, int oldType, int newType);
    static Groups FindGroups(const CFilterList &groups, int column);
    // "This action will delete the following filters:\n" and each group's name on a line;
    // empty when there is nothing to delete, and then nothing is asked.
    static QString DeleteQuestion(const Groups &groups);

    // Converts the column's stored values and gives desc and the dictionary the new type;
    // then deletes the variable's groups with their dependants. FALSE, with error set, when
    // the database refused: nothing changed.
    static BOOL Apply(CJOVDoc &doc, int column, CColumnDesc &desc, int newType, QString &error);
};
