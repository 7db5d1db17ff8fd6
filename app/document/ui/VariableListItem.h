#pragma once

#include "platform/base/Types.h"

#include <QString>

class CColumnDesc;
class CDatabaseDesc;

// One entry of a variable list: a column, optionally with a year and a value.
class CVariableListItem
{
public:
    CVariableListItem() = default;
    explicit CVariableListItem(int column) : m_nColumn(column) {}
    // The year is taken as it is, without the range check of SetYear.
    CVariableListItem(int column, int year) : m_nColumn(column), m_nYear(year), m_bHasYear(TRUE) {}

    int GetColumn() const { return m_nColumn; }
    void SetColumn(int column) { m_nColumn = column; }

    int GetYear() const { return m_bHasYear ? m_nYear : 0; }
    // A year from 1970 to 2099; any other clears the year.
    void SetYear(int year);
    BOOL HasYear() const { return m_bHasYear; }
    void SetHasYear(BOOL hasYear) { m_bHasYear = hasYear; }

    int GetValue() const { return m_bHasValue ? m_nValue : 0; }
    // 0 clears the value.
    void SetValue(int value);
    BOOL HasValue() const { return m_bHasValue; }

    // "Name - Year" when the entry has a year, else the shown name.
    QString GetText(const CColumnDesc &desc) const;
    QString GetText(const CDatabaseDesc &dictionary) const;
    QString GetName(const CColumnDesc &desc) const;

private:
    int m_nColumn = 0;
    int m_nYear = 0;
    BOOL m_bHasYear = FALSE;
    int m_nValue = 0;
    BOOL m_bHasValue = FALSE;
};
