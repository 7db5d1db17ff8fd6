/*
 * Supplies the behaviour shared by the group kinds, with the base class itself acting as the group
 * that every record matches. Operands are found through the owner list by index, so a group
 * without an owner has no operands, index 0 and no related groups. Deletion by rule runs in a
 * fixed order: ask the user, mark the group, delete dependants, delete operands, then leave the
 * list and be destroyed. Row checks turn away a missing cursor or recordset first and then go
 * through the virtual MatchesRecord.
 */
#include "app/groups/Filter.h"

#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/groups/FilterList.h"
#include "platform/base/Archive.h"

#include <QDebug>

#include <memory>

// ---- CFilter

CFilter::CFilter(CFilterList *pOwner) : CFilter(pOwner, FT_ALLSTUDENTS, TRUE)
{
    m_strName = QStringLiteral("All students");
}

CFilter::CFilter(CFilterList *pOwner, int type, BOOL visible) : m_bVisible(visible), m_nType(type), m_pOwner(pOwner) {}

CFilter::~CFilter()
{
    m_bDeleted = TRUE;
}

BOOL CFilter::UsesColumn(int) const
{
    return FALSE;
}
int CFilter::GetColumn() const
{
    return -1;
}
int CFilter::GetTableMask() const
{
    return 0;
}

void CFilter::GetWhereClause(QString &where, CDatabaseDesc *pDictionary) const
{
    where = BuildWhereClause(pDictionary);
}

QString CFilter::BuildWhereClause(CDatabaseDesc *) const
{
    return {};
}

void CFilter::Serialize(CArchive &ar)
{
    // Both branches must keep the same order of fields, since the block holds no lengths or names
    // by which a reader could find its place again.
    if (ar.IsStoring()) {
        ar << m_nType;
        SerializeData(ar);
        ar << m_bVisible;
    } else {
        SerializeData(ar);
        // Read as an int and brought to TRUE or FALSE, because CFilterCriteria compares the flag
        // by value and another nonzero number would not equal TRUE.
        int visible = 0;
        ar >> visible;
        m_bVisible = visible ? TRUE : FALSE;
    }
}

void CFilter::SerializeData(CArchive &) {}

int CFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *) const
{
    if (!pList)
        return 0;
    // This kind has no operands, so within its own list the existing group stands for the copy and
    // no second one is added.
    if (pList == m_pOwner)
        return GetIndex();
    auto copy = std::make_unique<CFilter>(pList);
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    // The copy already has pList as its owner, so AddFilter places it instead of copying it again.
    return pList->AddFilter(std::unique_ptr<CFilter>(std::move(copy)));
}

BOOL CFilter::ReferencesIndex(int) const
{
    return FALSE;
}
BOOL CFilter::References(const CFilter *) const
{
    return FALSE;
}
BOOL CFilter::DependsOnIndex(int) const
{
    return FALSE;
}
BOOL CFilter::DependsOn(const CFilter *) const
{
    return FALSE;
}

// The question is turned round and put to the other group, so a kind has to override only
// References and DependsOn to make all four reverse queries work.
BOOL CFilter::IsReferencedByIndex(int index) const
{
    const CFilter *other = Operand(index);
    return other ? other->References(this) : FALSE;
}

BOOL CFilter::IsReferencedBy(const CFilter *pGroup) const
{
    return pGroup ? pGroup->References(this) : FALSE;
}

BOOL CFilter::IsDependedOnByIndex(int index) const
{
    const CFilter *other = Operand(index);
    return other ? other->DependsOn(this) : FALSE;
}

BOOL CFilter::IsDependedOnBy(const CFilter *pGroup) const
{
    return pGroup ? pGroup->DependsOn(this) : FALSE;
}

BOOL CFilter::Delete(BOOL, BOOL, BOOL)
{
    if (m_bDeleted)
        return TRUE;
    return Remove();
}

BOOL CFilter::Matches(CDatabaseDesc *pDictionary, CJoinImage *pCursor) const
{
    // The cast selects the recordset overload, which also deals with a null recordset.
    return pCursor ? Matches(pDictionary, static_cast<CDaoRecordset *>(pCursor->GetFieldRecordset())) : FALSE;
}

BOOL CFilter::Matches(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    return pRecordset ? MatchesRecord(pDictionary, pRecordset) : FALSE;
}

BOOL CFilter::MatchesInYear(CDatabaseDesc *pDictionary, CJoinImage *pCursor, int year) const
{
    return pCursor ? MatchesInYear(pDictionary, static_cast<CDaoRecordset *>(pCursor->GetFieldRecordset()), year)
                   : FALSE;
}

BOOL CFilter::MatchesInYear(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset, int year) const
{
    if (!pDictionary || !pRecordset)
        return FALSE;
    int value = 0;
    // Columns are numbered from 0, so this is the first one after the perennial columns: with 40
    // of those, column 40. A year that cannot be read counts as no match.
    if (!CDatabaseDesc::GetRecordsetValue(pDictionary->GetPerennialCount(), &value, pRecordset) || value != year)
        return FALSE;
    return Matches(pDictionary, pRecordset);
}

BOOL CFilter::MatchesRecord(CDatabaseDesc *, CDaoRecordset *) const
{
    return TRUE;
}

// Every student, in SQL and in the row check alike.
BOOL CFilter::HasExactCondition(CDatabaseDesc *) const
{
    return TRUE;
}

int CFilter::MakeCurrent()
{
    return m_pOwner ? m_pOwner->SetCurrentFilter(this) : 0;
}

void CFilter::Dump() const
{
    // Without noquote the text would be printed in quotes with its line breaks escaped.
    qDebug().noquote() << DumpText();
}

QString CFilter::DumpText() const
{
    return QStringLiteral("All students filter:\n\n");
}

int CFilter::GetIndex() const
{
    return m_pOwner ? m_pOwner->IndexOf(this) : 0;
}

void CFilter::ForgetIndex(int) {}

CFilter *CFilter::Operand(int index) const
{
    // Index 0 is turned away here although GetFilter would accept it, so that it can mark an
    // absent operand.
    return (m_pOwner && index > 0) ? m_pOwner->GetFilter(index) : nullptr;
}

void CFilter::CopyNameAndVisibility(CFilter &copy, BOOL hidden) const
{
    copy.m_strName = m_strName;
    copy.m_bVisible = hidden ? FALSE : m_bVisible;
}

int CFilter::CopyOperand(const CFilter *pOperand, CFilterList *pList, CFilterCopyMemo &memo)
{
    if (!pOperand)
        return 0;
    if (const auto found = memo.find(pOperand); found != memo.end())
        return found->second;
    // The memo is passed on, so sharing is noticed at every depth: if A and B both use C, both
    // copies get the same index for C. The recursion ends only because operands form no cycle.
    const int index = pOperand->CopyTo(pList, TRUE, &memo);
    memo.emplace(pOperand, index);
    return index;
}

BOOL CFilter::CanTakeOperand(const CFilter *pGroup) const
{
    if (!pGroup)
        return TRUE;
    // If this group is found among the operands below pGroup, taking pGroup would close a loop,
    // and the recursive walks over operands would not end.
    return (pGroup != this && !pGroup->DependsOn(this)) ? TRUE : FALSE;
}

std::vector<CFilter *> CFilter::Related(int checks, BOOL visibleOnly, int typeMask) const
{
    std::vector<CFilter *> found;
    if (!m_pOwner)
        return found;
    CFilterCriteria criteria;
    if (checks & CFilterCriteria::FC_DEPENDSON)
        criteria.SetDependsOn(this);
    if (checks & CFilterCriteria::FC_DEPENDEDONBY)
        criteria.SetDependedOnBy(this);
    criteria.SetReferenceFilter(this);
    if (visibleOnly)
        criteria.SetVisible(TRUE);
    // Here 0 means every kind, but a type check with mask 0 would match none, so the check is left
    // unset.
    if (typeMask)
        criteria.SetTypeMask(typeMask);
    m_pOwner->FindFiltersByName(found, criteria);
    return found;
}

void CFilter::DeleteEach(const std::vector<CFilter *> &groups, BOOL confirm, BOOL dependants, BOOL operands) const
{
    CFilterList *list = m_pOwner;
    for (CFilter *group : groups) {
        // A cascade may already have destroyed a group of the collection: ask the list
        // before touching it.
        if (group == this || !list || !list->Contains(group))
            continue;
        group->Delete(confirm, dependants, operands);
    }
}

BOOL CFilter::Confirm(const std::vector<CFilter *> &shown) const
{
    if (!m_pOwner || !m_pOwner->GetDeleteConfirmation())
        return TRUE;
    return m_pOwner->GetDeleteConfirmation()(*this, shown) ? TRUE : FALSE;
}

BOOL CFilter::Remove()
{
    m_bDeleted = TRUE;
    CFilterList *list = m_pOwner;
    if (!list)
        return TRUE; // whoever holds a group without a list destroys it
    // Must be asked before Detach: once the slot is empty, GetCurrentFilter moves on to another
    // group.
    const bool wasCurrent = list->GetCurrentFilter() == this;
    // Detach hands over ownership and makes the remaining groups forget the index, so from here on
    // self alone keeps this group alive.
    std::unique_ptr<CFilter> self = list->Detach(this);
    if (wasCurrent) {
        // The first visible group takes over. If there is none, the current index is left as it is
        // and GetCurrentFilter falls back to the first filled slot.
        for (int i = 1; i < list->GetSize(); ++i) {
            CFilter *candidate = list->GetFilter(i);
            if (candidate && candidate->IsVisible()) {
                list->SetCurrentFilter(candidate);
                break;
            }
        }
    }
    // self goes out of scope here and destroys this group; nothing below may touch it.
    return TRUE;
}

BOOL CFilter::DeleteByRule(const DeleteRule &rule, BOOL confirm, BOOL dependants, BOOL operands)
{
    if (m_bDeleted)
        return TRUE;
    if (confirm) {
        int checks = dependants ? CFilterCriteria::FC_DEPENDSON : 0;
        if (rule.confirmOperands && operands)
            checks |= CFilterCriteria::FC_DEPENDEDONBY;
        if ((rule.confirmOperands || dependants) && !Confirm(Related(checks, TRUE)))
            return FALSE;
    }
    // Set only after the user has agreed, and before any other group is touched, so that a cascade
    // coming back to this group stops at the test above.
    m_bDeleted = TRUE;
    // Dependants are collected while this group still has its slot: they are found by following
    // indexes, and Detach sets those to -1.
    if (dependants)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDSON, FALSE), FALSE, FALSE, rule.dependantsTakeOperands);
    if (operands) {
        std::vector<CFilter *> going = Related(CFilterCriteria::FC_DEPENDEDONBY, FALSE, rule.operandTypes);
        if (rule.hiddenOperandsOnly)
            std::erase_if(going, [](const CFilter *group) { return group->IsVisible(); });
        DeleteEach(going, FALSE, FALSE, FALSE);
    }
    return Remove();
}

// ---- CColumnFilter

int CColumnFilter::GetTableMask() const
{
    // 14 is the bits 2, 4 and 8 together. Such a column is reported as table 8, so that the answer
    // stays a single bit.
    const int mask = CDatabaseDesc::GetTableMask(m_nColumn);
    return mask == 14 ? 8 : mask;
}

// ---- CSingleOperandFilter

BOOL CSingleOperandFilter::References(const CFilter *pGroup) const
{
    // pGroup is tested first because an absent operand is null as well, and null must not count as
    // a reference.
    return (pGroup && Operand(m_nOperand) == pGroup) ? TRUE : FALSE;
}

BOOL CSingleOperandFilter::DependsOnIndex(int index) const
{
    // The number is compared before any lookup, so an index whose slot is empty counts too.
    // Otherwise the question goes down the chain: if 5 is built on 3 and 3 on 2, then 5 depends on
    // both 3 and 2.
    if (index == m_nOperand)
        return TRUE;
    const CFilter *operand = Operand(m_nOperand);
    return operand ? operand->DependsOnIndex(index) : FALSE;
}

BOOL CSingleOperandFilter::DependsOn(const CFilter *pGroup) const
{
    if (References(pGroup))
        return TRUE;
    const CFilter *operand = Operand(m_nOperand);
    return (operand && pGroup) ? operand->DependsOn(pGroup) : FALSE;
}

void CSingleOperandFilter::ForgetIndex(int index)
{
    // An operand of 0 is absent already and stays 0; a match becomes -1, a number no later group
    // can take.
    if (index > 0 && m_nOperand == index)
        m_nOperand = -1;
}

int CSingleOperandFilter::CopyOperandTo(CFilterList *pList, CFilterCopyMemo *pMemo) const
{
    // The group at the top of a copy may bring no memo; this local one then serves the whole
    // descent and is dropped on return.
    CFilterCopyMemo ownMemo;
    return CopyOperand(Operand(m_nOperand), pList, pMemo ? *pMemo : ownMemo);
}
