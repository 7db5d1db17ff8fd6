#pragma once

#include "app/groups/Filter.h"

#include <QString>

class CColumnDesc;

// Data states a system variable group selects. Bit 256: Category columns; bit 512: Number
// and Decimal columns.
enum VariableState : int {
    VS_CATEGORY = 257,
    VS_CATEGORY_MISSING = 258,
    VS_CATEGORY_NA = 260,
    VS_OUT_OF_RANGE = 512,
    VS_MISSING = 514,
    VS_OUT_OF_RANGE_HIGH = 516,
    VS_OUT_OF_RANGE_LOW = 520,
    VS_VALID = 769,
    VS_INVALID = 770,
};

// A system group on the data state of one variable (missing, out of range, a category...).
class CVariableFilter : public CColumnFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CVariableFilter(CFilterList *pOwner);

    BOOL SetCondition(int column, int state, CDatabaseDesc *pDictionary, int categoryValue);
    static BOOL CheckValue(const CColumnDesc &desc, int x, int state);
    int GetState() const { return m_nState; }
    int GetCategoryValue() const { return m_nCategoryValue; }
    BOOL SetCategoryValue(int value)
    {
        m_nCategoryValue = value;
        return TRUE;
    }
    // Direct setters for copies and for reading.
    void SetFields(int column, int state, int categoryValue)
    {
        m_nColumn = column;
        m_nState = state;
        m_nCategoryValue = categoryValue;
    }

    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    QString Piece(const CColumnDesc &desc, int state, BOOL negated) const;

    int m_nState = 0;
    int m_nCategoryValue = -1;
};
