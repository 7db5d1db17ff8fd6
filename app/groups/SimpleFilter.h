/*
 * Keeps one condition as plain values (a column, an operator code, up to two numbers and a text)
 * that can be asked as SQL text or checked against one row at a time.
 */
#pragma once

#include "app/groups/CompareOperator.h"
#include "app/groups/Filter.h"

#include <QString>

// A condition on one variable: a comparison with a value, a range or a text.
class CSimpleFilter : public CColumnFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CSimpleFilter(CFilterList *pOwner);

    void SetColumn(int column) { m_nColumn = column; }
    void SetOperator(int code) { m_operator.SetCode(code); }
    void SetValue(int value) { m_nValue = value; }
    // The second value is read only by operator code 6, the range; SetValue leaves it as it was.
    void SetValues(int value, int secondValue)
    {
        m_nValue = value;
        m_nSecondValue = secondValue;
    }
    void SetText(const QString &text) { m_strText = text; }
    int GetValue() const { return m_nValue; }
    int GetSecondValue() const { return m_nSecondValue; }
    QString GetText() const { return m_strText; }
    int GetOperator() const { return m_operator.GetCode(); }
    const CCompareOperator &GetCompareOperator() const { return m_operator; }

    // Copying into the list that already owns the filter makes nothing new and returns the index
    // it has there.
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    // confirm counts only together with dependants; operands has no effect here.
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    CCompareOperator m_operator;
    // In the column's stored form, such as a whole day number for a date.
    int m_nValue = 0;
    int m_nSecondValue = 0;
    QString m_strText;
};
