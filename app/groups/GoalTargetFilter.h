/*
 * Declares a group that holds no condition of its own but refers to a simple group by its index in
 * the owner list. That index is the operand of the base class, so the simple-index accessors and
 * the base class work on the same field.
 */
#pragma once

#include "app/groups/Filter.h"

#include <QString>

class CGoalTarget;
class CSimpleFilter;

// Stands for one target of a goal through an attached hidden simple group.
class CGoalTargetFilter : public CSingleOperandFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CGoalTargetFilter(CFilterList *pOwner);

    int GetTargetID() const { return m_nTargetID; }
    void SetTargetID(int id) { m_nTargetID = id; }
    int GetSimpleIndex() const { return m_nOperand; }
    void SetSimpleIndex(int index) { m_nOperand = index; }
    CSimpleFilter *GetSimpleFilter() const;
    void SetFromTarget(const CGoalTarget &target);

    // Without a simple group GetColumn gives -1, so no real column counts as used.
    BOOL UsesColumn(int column) const override { return GetColumn() == column ? TRUE : FALSE; }
    int GetColumn() const override;
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    // Written and read with the record; it keeps its place in the stored layout.
    int m_nReserved = 0;
    int m_nTargetID = 0;
};
