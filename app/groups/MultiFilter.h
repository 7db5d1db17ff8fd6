#pragma once

#include "app/groups/Filter.h"

#include <QString>

class CCompoundFilter;

// A group built from members: members on the same variable are ORed, the sets of members
// on different variables ANDed, through a tree of hidden combined groups under a root.
class CMultiFilter : public CSingleOperandFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CMultiFilter(CFilterList *pOwner);

    BOOL AddFilter(CFilter *pMember);
    void Clear();
    QString GetDescription() const;
    int GetRootIndex() const { return m_nOperand; }
    void SetRootIndex(int index) { m_nOperand = index; }
    CCompoundFilter *GetRoot() const;

    BOOL UsesColumn(int column) const override;
    int GetColumn() const override { return -1; }
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;
};
