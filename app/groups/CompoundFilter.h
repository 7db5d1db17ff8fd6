/*
 * Declares a group that joins the conditions of two other groups with AND or OR, both as SQL text
 * and as a row check. The operands are held as indexes into the owner's list and looked up afresh
 * at each use, so a slot that has been emptied simply yields null. For the same reason ForgetIndex
 * is overridden: the stored numbers must be cleared when the list frees a slot.
 */
#pragma once

#include "app/groups/Filter.h"
#include "app/groups/FilterConnector.h"

#include <QString>

#include <vector>

// Two groups of the same list joined by AND or OR.
class CCompoundFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    // Operands 0, name "Default filter group".
    explicit CCompoundFilter(CFilterList *pOwner);
    explicit CCompoundFilter(CFilter *pFirst);
    CCompoundFilter(CFilter *pFirst, CFilter *pSecond);
    CCompoundFilter(CFilter *pFirst, CFilter *pSecond, int connector);

    CFilter *SetFirstFilter(CFilter *pGroup);
    CFilter *SetSecondFilter(CFilter *pGroup);
    // Takes the raw number as it stands; whether it names a group is decided only when Operand
    // looks it up.
    void SetFirstIndex(int index) { m_nFirst = index; }
    void SetSecondIndex(int index) { m_nSecond = index; }
    int GetFirstIndex() const { return m_nFirst; }
    int GetSecondIndex() const { return m_nSecond; }
    // Codes other than 0 and 1 give FALSE and leave the present connector in place.
    BOOL SetConnector(int code) { return m_connector.SetCode(code); }
    // Null for an absent operand, so callers must test the result.
    CFilter *GetFirstFilter() const { return Operand(m_nFirst); }
    CFilter *GetSecondFilter() const { return Operand(m_nSecond); }
    int GetConnector() const { return m_connector.GetCode(); }

    // Multi-group tree building.
    CFilter *InsertFilter(CFilter *pMember);
    BOOL ContainsColumn(int column) const;
    BOOL AllOnColumn(int column) const;
    void RebuildName();
    QString GetDescription() const;

    BOOL UsesColumn(int column) const override;
    // The two operands may read different columns, so no single one can be named.
    int GetColumn() const override { return -1; }
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL ReferencesIndex(int index) const override;
    BOOL References(const CFilter *pGroup) const override;
    std::vector<int> GetOperandIndexes() const override { return {m_nFirst, m_nSecond}; }
    BOOL DependsOnIndex(int index) const override;
    BOOL DependsOn(const CFilter *pGroup) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;
    void ForgetIndex(int index) override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    // A new hidden node of the list with this node's visible flag.
    CCompoundFilter *NewNode() const;

    CFilterConnector m_connector;
    // 0 names no group, since Operand answers null for an index below 1.
    int m_nFirst = 0;
    int m_nSecond = 0;
};
