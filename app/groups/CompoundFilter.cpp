/*
 * Joins up to two filters of one owner list by a connector and answers for the pair: as where
 * text, as a check of one row, and on questions of dependence. Operands are held as list indexes
 * and looked up again on use. A slot of 0 is empty, while ForgetIndex leaves -1 for a group that
 * is gone. Operands may be compound themselves, so much of the work recurses and relies on them
 * forming no loop. InsertFilter grows such a tree in place.
 */
#include "app/groups/CompoundFilter.h"

#include "app/groups/FilterConditions.h"
#include "app/groups/FilterList.h"
#include "platform/base/Archive.h"

#include <memory>

using namespace FilterConditions;

CCompoundFilter::CCompoundFilter(CFilterList *pOwner) : CFilter(pOwner, FT_COMPOUND, FALSE)
{
    m_strName = QStringLiteral("Default filter group");
}

CCompoundFilter::CCompoundFilter(CFilter *pFirst) : CFilter(pFirst ? pFirst->GetOwner() : nullptr, FT_COMPOUND, FALSE)
{
    SetFirstFilter(pFirst);
}

// The owner comes from pFirst, so with a null pFirst there is no list to look pSecond up in and
// its slot stays 0.
CCompoundFilter::CCompoundFilter(CFilter *pFirst, CFilter *pSecond) : CCompoundFilter(pFirst)
{
    SetSecondFilter(pSecond);
}

CCompoundFilter::CCompoundFilter(CFilter *pFirst, CFilter *pSecond, int connector) : CCompoundFilter(pFirst, pSecond)
{
    SetConnector(connector);
}

// A refused operand leaves the slot as it was and gives null. An accepted null empties the slot
// and gives null too, so the result doesn't tell them apart.
CFilter *CCompoundFilter::SetFirstFilter(CFilter *pGroup)
{
    if (!CanTakeOperand(pGroup))
        return nullptr;
    m_nFirst = (pGroup && m_pOwner) ? m_pOwner->IndexOf(pGroup) : 0;
    return pGroup;
}

CFilter *CCompoundFilter::SetSecondFilter(CFilter *pGroup)
{
    if (!CanTakeOperand(pGroup))
        return nullptr;
    m_nSecond = (pGroup && m_pOwner) ? m_pOwner->IndexOf(pGroup) : 0;
    return pGroup;
}

BOOL CCompoundFilter::UsesColumn(int column) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    return ((first && first->UsesColumn(column)) || (second && second->UsesColumn(column))) ? TRUE : FALSE;
}

int CCompoundFilter::GetTableMask() const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    // Only the tables both operands share remain: 3 and 2 give 2, while 1 and 2 give 0, the same
    // as no operands.
    if (first && second)
        return first->GetTableMask() & second->GetTableMask();
    if (first)
        return first->GetTableMask();
    if (second)
        return second->GetTableMask();
    return 0;
}

QString CCompoundFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    const QString q = first ? first->GetWhereClause(pDictionary) : QString();
    const QString p = second ? second->GetWhereClause(pDictionary) : QString();
    // The slot numbers are tested, not the pointers, so a slot whose group is gone doesn't count
    // as empty and doesn't lead to EveryStudent.
    if (m_nFirst == 0 && m_nSecond == 0)
        return EveryStudent();
    if (m_nSecond == 0)
        return q.isEmpty() ? QString() : Enclosed(q);
    if (m_nFirst == 0)
        return p.isEmpty() ? QString() : Enclosed(p);
    // An OR with a present operand that sets no condition takes every student.
    if (m_connector.GetCode() == 1 && ((first && q.isEmpty()) || (second && p.isEmpty())))
        return {};
    QString u;
    if (!q.isEmpty())
        u = Enclosed(q);
    if (!p.isEmpty()) {
        // The connector goes in only between two texts, so an operand without a condition leaves
        // none dangling.
        if (!u.isEmpty())
            u += m_connector.GetText();
        u += QStringLiteral(" ( ") + p + QStringLiteral(" )");
    }
    // The outer enclosure keeps an inner OR together when a parent joins this text to another with
    // AND.
    if (!u.isEmpty())
        u = Enclosed(u);
    return u;
}

BOOL CCompoundFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    // Without operands the text takes every student; the row check agrees with it.
    if (!first && !second)
        return TRUE;
    if (!second)
        return first->Matches(pDictionary, pRecordset);
    if (!first)
        return second->Matches(pDictionary, pRecordset);
    // Both operands are checked before Combine, so the second runs even when the first already
    // settles the result.
    const BOOL a = first->Matches(pDictionary, pRecordset);
    const BOOL b = second->Matches(pDictionary, pRecordset);
    return m_connector.Combine(a, b);
}

BOOL CCompoundFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    // A slot that names a group no longer there is left to the row check.
    if ((m_nFirst != 0 && !first) || (m_nSecond != 0 && !second))
        return FALSE;
    return ((!first || first->HasExactCondition(pDictionary)) && (!second || second->HasExactCondition(pDictionary)))
               ? TRUE
               : FALSE;
}

void CCompoundFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_connector.GetCode() << (m_nFirst == 0 ? -1 : m_nFirst)
           << (m_nSecond == 0 ? -1 : m_nSecond);
    } else {
        int code = 0;
        ar >> m_strName >> code >> m_nFirst >> m_nSecond;
        // A code the connector refuses falls back to 0 instead of failing the load.
        if (!m_connector.SetCode(code))
            m_connector.SetCode(0);
    }
}

int CCompoundFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    if (!pList)
        return 0;
    CFilterCopyMemo ownMemo;
    CFilterCopyMemo &memo = pMemo ? *pMemo : ownMemo;
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    // The operands go first, since the copy needs their indexes in pList; this filter's own slot
    // numbers belong to its own list.
    const int firstIndex = CopyOperand(first, pList, memo);
    const int secondIndex = CopyOperand(second, pList, memo);
    auto copy = std::make_unique<CCompoundFilter>(pList);
    copy->m_nFirst = firstIndex;
    copy->m_nSecond = secondIndex;
    copy->m_connector = m_connector;
    CopyNameAndVisibility(*copy, hidden);
    return pList->AddCompoundFilter(std::move(copy));
}

BOOL CCompoundFilter::ReferencesIndex(int index) const
{
    return (index == m_nFirst || index == m_nSecond) ? TRUE : FALSE;
}

BOOL CCompoundFilter::References(const CFilter *pGroup) const
{
    if (!pGroup)
        return FALSE;
    return (GetFirstFilter() == pGroup || GetSecondFilter() == pGroup) ? TRUE : FALSE;
}

// Follows the operands to any depth, where ReferencesIndex looks only at the two slots.
BOOL CCompoundFilter::DependsOnIndex(int index) const
{
    if (ReferencesIndex(index))
        return TRUE;
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    return ((first && first->DependsOnIndex(index)) || (second && second->DependsOnIndex(index))) ? TRUE : FALSE;
}

BOOL CCompoundFilter::DependsOn(const CFilter *pGroup) const
{
    if (!pGroup || pGroup == this)
        return FALSE;
    if (References(pGroup))
        return TRUE;
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    return ((first && first->DependsOn(pGroup)) || (second && second->DependsOn(pGroup))) ? TRUE : FALSE;
}

BOOL CCompoundFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    // Dependants go with their hidden operands; of its own operands only the hidden ones go.
    return DeleteByRule({.dependantsTakeOperands = true, .hiddenOperandsOnly = true}, confirm, dependants, operands);
}

QString CCompoundFilter::DumpText() const
{
    return QStringLiteral(
               "Compound Filter:\n\tName is:  %1\n\tFirst filter index is:  %2\n\tSecond filter index is:  %3\n\n")
        .arg(m_strName)
        .arg(m_nFirst)
        .arg(m_nSecond);
}

void CCompoundFilter::ForgetIndex(int index)
{
    // Index 0 must be ignored, or empty slots would turn into lost ones. Marking a loss with -1
    // keeps it apart from an empty slot for HasExactCondition and BuildWhereClause.
    if (index <= 0)
        return;
    if (m_nFirst == index)
        m_nFirst = -1;
    if (m_nSecond == index)
        m_nSecond = -1;
}

// Needs an owner, which InsertFilter checks first. The list makes the node, so IndexOf can give
// its slot number.
CCompoundFilter *CCompoundFilter::NewNode() const
{
    CCompoundFilter *node = m_pOwner->NewCompoundFilter();
    node->SetVisible(m_bVisible);
    return node;
}

BOOL CCompoundFilter::ContainsColumn(int column) const
{
    for (const CFilter *operand : {GetFirstFilter(), GetSecondFilter()}) {
        if (!operand)
            continue;
        if (operand->GetType() == FT_COMPOUND) {
            if (static_cast<const CCompoundFilter *>(operand)->ContainsColumn(column))
                return TRUE;
        } else if (operand->GetColumn() == column) {
            return TRUE;
        }
    }
    return FALSE;
}

// Also TRUE for a node without operands, so InsertFilter pairs it with ContainsColumn.
BOOL CCompoundFilter::AllOnColumn(int column) const
{
    for (const CFilter *operand : {GetFirstFilter(), GetSecondFilter()}) {
        if (!operand)
            continue;
        if (operand->GetType() == FT_COMPOUND) {
            if (!static_cast<const CCompoundFilter *>(operand)->AllOnColumn(column))
                return FALSE;
        } else if (operand->GetColumn() != column) {
            return FALSE;
        }
    }
    return TRUE;
}

// Takes the operands' names as they are now, so a new inner node must be named before the one that
// holds it.
void CCompoundFilter::RebuildName()
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    m_strName = QStringLiteral(" ( ") + (first ? first->GetName() : QString()) + m_connector.GetText() +
                (second ? second->GetName() : QString()) + QStringLiteral(" ) ");
}

// Uses the simple filters' names and no parentheses: A or B, joined to C by the other connector,
// reads "A, B and C".
QString CCompoundFilter::GetDescription() const
{
    auto part = [](const CFilter *operand) {
        if (!operand)
            return QString();
        if (operand->GetType() == FT_COMPOUND)
            return static_cast<const CCompoundFilter *>(operand)->GetDescription();
        return operand->GetName();
    };
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    QString text = part(first);
    if (first && second)
        text += m_connector.GetCode() == 1 ? QStringLiteral(", ") : QStringLiteral(" and ");
    return text + part(second);
}

// Joins filters on the same column by code 1, OR, and different columns by code 0. Grades 9 and 10
// give (9 or 10); gender F then wraps it as ((9 or 10) and F); grade 11 goes down into the first
// operand, giving (((9 or 10) or 11) and F). The result is the node that took the member, possibly
// a deeper one, or null without a member or owner.
CFilter *CCompoundFilter::InsertFilter(CFilter *pMember)
{
    if (!pMember || !m_pOwner)
        return nullptr;
    const int c = pMember->GetColumn();
    CFilter *q = GetFirstFilter();
    CFilter *r = GetSecondFilter();
    const int memberIndex = m_pOwner->IndexOf(pMember);

    if (!q && !r) {
        m_nFirst = memberIndex;
        m_connector.SetCode(0);
        RebuildName();
        return this;
    }
    if (!q || !r) {
        CFilter *single = q ? q : r;
        const bool singleIsFirst = q != nullptr;
        if (single->GetType() == FT_COMPOUND) {
            auto *node = static_cast<CCompoundFilter *>(single);
            // A node that mixes c with other columns takes the member inside; an OR beside it
            // would loosen the other columns' conditions too.
            if (node->ContainsColumn(c) && !node->AllOnColumn(c))
                return node->InsertFilter(pMember);
            (singleIsFirst ? m_nSecond : m_nFirst) = memberIndex;
            // The node is now wholly on c or has nothing on it, so one test settles the connector.
            m_connector.SetCode(node->ContainsColumn(c) ? 1 : 0);
            RebuildName();
            return this;
        }
        if (single->GetColumn() != -1) {
            (singleIsFirst ? m_nSecond : m_nFirst) = memberIndex;
            m_connector.SetCode(single->GetColumn() == c ? 1 : 0);
            RebuildName();
            return this;
        }
        // A single operand without a column is treated as a full node.
    }

    // The member can stand beside everything held so far: as another choice if all of it is on c,
    // as a further condition if none is.
    if (!ContainsColumn(c) || AllOnColumn(c)) {
        const bool allOn = AllOnColumn(c) && ContainsColumn(c);
        CCompoundFilter *p = NewNode();
        // The content moves into p before the slots are overwritten. This filter keeps its own
        // index, so whatever names it finds the grown tree.
        p->m_nFirst = m_nFirst;
        p->m_nSecond = m_nSecond;
        p->m_connector = m_connector;
        if (allOn)
            p->m_strName = m_strName;
        else
            p->RebuildName();
        m_nFirst = m_pOwner->IndexOf(p);
        m_nSecond = memberIndex;
        m_connector.SetCode(allOn ? 1 : 0);
        RebuildName();
        return this;
    }
    // From here c is mixed with other columns. A compound side holding c takes the member, the
    // first side before the second.
    if (q && q->GetType() == FT_COMPOUND && static_cast<CCompoundFilter *>(q)->ContainsColumn(c))
        return static_cast<CCompoundFilter *>(q)->InsertFilter(pMember);
    if (r && r->GetType() == FT_COMPOUND && static_cast<CCompoundFilter *>(r)->ContainsColumn(c))
        return static_cast<CCompoundFilter *>(r)->InsertFilter(pMember);
    CCompoundFilter *p = NewNode();
    // Now c is on a simple operand, which forms a new OR node with the member in its old slot. The
    // outer connector stays: (9 and F) plus 10 becomes ((9 or 10) and F).
    if (q && q->GetColumn() == c) {
        p->m_nFirst = m_nFirst;
        p->m_nSecond = memberIndex;
        p->m_connector.SetCode(1);
        p->RebuildName();
        m_nFirst = m_pOwner->IndexOf(p);
    } else {
        // No compound side holds c and the first operand isn't on it, so the second must be.
        p->m_nFirst = m_nSecond;
        p->m_nSecond = memberIndex;
        p->m_connector.SetCode(1);
        p->RebuildName();
        m_nSecond = m_pOwner->IndexOf(p);
    }
    RebuildName();
    return this;
}
