/*
 * Answers through a tree of compound groups that is reached by the index of its root. AddFilter
 * makes the root when there is none and hands each member to it, while Clear takes the tree apart
 * but keeps the root. GetRoot accepts only a compound group, whereas the SQL text and the row test
 * ask whatever operand the index gives. Without an operand both take every student.
 */
#include "app/groups/MultiFilter.h"

#include "app/groups/CompoundFilter.h"
#include "app/groups/FilterConditions.h"
#include "app/groups/FilterList.h"
#include "platform/base/Archive.h"

using namespace FilterConditions;

CMultiFilter::CMultiFilter(CFilterList *pOwner) : CSingleOperandFilter(pOwner, FT_MULTI) {}

CCompoundFilter *CMultiFilter::GetRoot() const
{
    CFilter *root = Operand(m_nOperand);
    return (root && root->GetType() == FT_COMPOUND) ? static_cast<CCompoundFilter *>(root) : nullptr;
}

BOOL CMultiFilter::AddFilter(CFilter *pMember)
{
    // A member must already be in the same list, since the tree refers to groups by index, and
    // must have a column. A multi group reports -1 and so cannot become a member.
    if (!pMember || !m_pOwner || pMember->GetOwner() != m_pOwner || !m_pOwner->Contains(pMember) ||
        pMember->GetColumn() == -1)
        return FALSE;
    CCompoundFilter *root = GetRoot();
    if (!root) {
        root = m_pOwner->NewCompoundFilter();
        m_nOperand = m_pOwner->IndexOf(root);
        root->SetName(QStringLiteral("Root filter"));
    }
    root->InsertFilter(pMember);
    return TRUE;
}

void CMultiFilter::Clear()
{
    CCompoundFilter *root = GetRoot();
    if (!root)
        return;
    // The nodes are collected while the root still refers to them; resetting its two indexes first
    // would leave nothing to find.
    CFilterCriteria criteria;
    criteria.SetTypeMask(FT_COMPOUND);
    criteria.SetVisible(FALSE);
    criteria.SetDependedOnBy(root);
    std::vector<CFilter *> nodes;
    m_pOwner->FindFiltersByName(nodes, criteria);
    for (CFilter *node : nodes)
        if (m_pOwner->Contains(node))
            node->Delete(FALSE, FALSE, FALSE);
    root->SetFirstIndex(0);
    root->SetSecondIndex(0);
}

QString CMultiFilter::GetDescription() const
{
    const CCompoundFilter *root = GetRoot();
    return root ? root->GetDescription() : QString();
}

BOOL CMultiFilter::UsesColumn(int column) const
{
    const CFilter *root = Operand(m_nOperand);
    return root ? root->UsesColumn(column) : FALSE;
}

int CMultiFilter::GetTableMask() const
{
    const CFilter *root = Operand(m_nOperand);
    return root ? root->GetTableMask() : 0;
}

QString CMultiFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    const CFilter *root = Operand(m_nOperand);
    if (!root)
        return EveryStudent();
    return Enclosed(root->GetWhereClause(pDictionary));
}

BOOL CMultiFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CFilter *root = Operand(m_nOperand);
    return root ? root->Matches(pDictionary, pRecordset) : TRUE;
}

BOOL CMultiFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    const CFilter *root = Operand(m_nOperand);
    return (!root || root->HasExactCondition(pDictionary)) ? TRUE : FALSE;
}

void CMultiFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_strName << (m_nOperand == 0 ? -1 : m_nOperand);
    else
        ar >> m_strName >> m_nOperand;
}

int CMultiFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    return CopyAs<CMultiFilter>(pList, hidden, pMemo, &CFilterList::AddMultiFilter);
}

BOOL CMultiFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    // Dependants go with their hidden operands; of its own operands only the hidden combined
    // groups of its tree go, never the members.
    return DeleteByRule({.dependantsTakeOperands = true, .hiddenOperandsOnly = true, .operandTypes = FT_COMPOUND},
                        confirm, dependants, operands);
}

QString CMultiFilter::DumpText() const
{
    return QStringLiteral("Multi Filter:\n\tName is:  %1\nRoot filter index is:  %2\n\n")
        .arg(m_strName)
        .arg(m_nOperand);
}
