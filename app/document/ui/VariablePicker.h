#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CDatabaseDesc;
struct CChoiceList;

// One entry of a variable picker: the shown name, the column number it stands for and the
// type image to show with it (-1: none).
struct CVariableChoice
{
    QString text;
    int column = -1;
    int image = -1;
};
using CVariableChoices = std::vector<CVariableChoice>;

// The variables and subtypes a picker offers, worked out from the dictionary without any
// widget: the controls copy the entries into their combo or list. Every entry carries its
// column number, so a choice is never mapped back from its position.
//
// tables: 1 perennial columns 0-22, 2 annual columns 23-143, 4 teacher columns 144-159.
// typeMask: 1 Text, 2 Number, 4 Category, 8 Date, 16 Yes/No, 32 Decimal (63: all).
class CVariablePicker
{
public:
    static constexpr unsigned int kPerennial = 1;
    static constexpr unsigned int kAnnual = 2;
    static constexpr unsigned int kTeacher = 4;
    static constexpr unsigned int kAllTypes = 63;

    explicit CVariablePicker(const CDatabaseDesc &dictionary) : m_dictionary(dictionary) {}

    // The subtypes of one column type, "Name (Min-Max)" except for the two defaults; the
    // item data is the subtype ID. Gives the index of selectID's item, -1 when none.
    int FillSubTypeCombo(CChoiceList &combo, int type, int selectID) const;

    // A plain drop-down, in column order, without images. Without includeYear the annual
    // column shown as "Year" is left out.
    CVariableChoices VariableCombo(BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL includeYear,
                                   BOOL includePercentileRank) const;
    // As VariableCombo, but annual columns only when their subtype's name is the reference
    // column's or "Default".
    CVariableChoices SameSubTypeVariableCombo(BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                              BOOL includeYear, int referenceColumn) const;
    // A drop-down with type images, perennial and annual columns only, by name in byte
    // order (equal names: higher column first); column 23 only with includeYear.
    CVariableChoices VariableComboEx(BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL includeYear,
                                     BOOL includePercentileRank) const;
    // A list in column order, perennial and annual columns only; used columns carry their
    // type image, unused ones none.
    CVariableChoices VariableList(BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL excludeYear,
                                  BOOL includePercentileRank) const;

    // The n-th column (from 0) that passes the filters, in column order; -1 past the end.
    int GetVariableAt(int n, BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL includeYear) const;

    // The image of a column: its type's annual image for annual columns.
    int ImageOf(int column) const;

private:
    bool IsEligible(int column, BOOL includeUnused, unsigned int typeMask) const;
    bool IsUsed(int column) const;
    bool IsPercentileRank(int column) const;
    static unsigned int GroupOf(int column);

    const CDatabaseDesc &m_dictionary;
};
