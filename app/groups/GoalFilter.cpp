/*
 * Combines one group index and a list of member indexes, positions in the owning filter list, into
 * a single AND condition. The condition has two forms over the same indexes: BuildWhereClause
 * joins the operands' SQL texts, while MatchesRecord runs the operands' own row tests through
 * EveryOperand. SetFromGoal fills the indexes by looking up groups in the owner list. Since
 * operands are held by index and not by pointer, ForgetIndex and CopyTo must keep the indexes
 * meaningful for the list they refer to.
 */
#include "app/groups/GoalFilter.h"

#include "app/base/JOVApp.h"
#include "app/groups/FilterConditions.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <memory>

using namespace FilterConditions;

CGoalFilter::CGoalFilter(CFilterList *pOwner) : CFilter(pOwner, FT_GOAL, TRUE) {}

BOOL CGoalFilter::UsesColumn(int) const
{
    return FALSE;
}

int CGoalFilter::GetColumn() const
{
    if (m_aMembers.empty())
        return -1;
    // Only the first member is asked, so the result says nothing about the other members; -1 when
    // its index gives no group.
    const CFilter *member = Operand(m_aMembers.front());
    return member ? member->GetColumn() : -1;
}

int CGoalFilter::GetTableMask() const
{
    return 0;
}

QString CGoalFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    const CFilter *group = Operand(m_nGroup);
    if (!group && m_aMembers.empty())
        return EveryStudent();
    QString b = group ? group->GetWhereClause(pDictionary) : QString();
    for (int index : m_aMembers) {
        const CFilter *member = Operand(index);
        if (!member)
            continue;
        if (member->GetType() != FT_GOALTARGET)
            CJOVApp::LogError(
                QStringLiteral("The GoalTargetFilter attached to this Goal Filter is not of type FT_GOALTARGET"),
                LogSource(), __LINE__);
        const QString text = member->GetWhereClause(pDictionary);
        if (text.isEmpty())
            continue;
        // Without a group text the first member gets no leading AND. A group text A with member
        // texts B and C gives A AND (B) AND (C), apart from extra blanks.
        if (!b.isEmpty())
            b += QStringLiteral(" AND ");
        b += QStringLiteral(" (") + text + QStringLiteral(") ");
    }
    return b;
}

// Stops at the first operand that fails. Operands whose index gives no group are skipped, and with
// no operands at all the result is TRUE, in line with the text for every student.
template <class Check> BOOL CGoalFilter::EveryOperand(const Check &check) const
{
    const CFilter *group = Operand(m_nGroup);
    if (group && !check(*group))
        return FALSE;
    for (int index : m_aMembers) {
        const CFilter *member = Operand(index);
        if (member && !check(*member))
            return FALSE;
    }
    return TRUE;
}

BOOL CGoalFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    return EveryOperand([&](const CFilter &operand) { return operand.Matches(pDictionary, pRecordset); });
}

BOOL CGoalFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    return EveryOperand([&](const CFilter &operand) { return operand.HasExactCondition(pDictionary); });
}

void CGoalFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_nGoalID << m_nGroup << static_cast<int>(m_aMembers.size());
        for (int index : m_aMembers)
            ar << index;
    } else {
        int count = 0;
        ar >> m_strName >> m_nGoalID >> m_nGroup >> count;
        // The count comes from the archive, so it is checked before it drives the loop; a count
        // out of range throws and leaves the old members in place.
        if (count < 0 || count > 0xFFFFFF)
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        m_aMembers.clear();
        for (int i = 0; i < count; ++i) {
            int index = 0;
            ar >> index;
            m_aMembers.push_back(index);
        }
    }
}

int CGoalFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    if (!pList)
        return 0;
    CFilterCopyMemo ownMemo;
    // One memo serves the group and all members, and a caller's memo is passed on so that nested
    // copies share it too.
    CFilterCopyMemo &memo = pMemo ? *pMemo : ownMemo;
    if (pList == m_pOwner)
        return GetIndex();
    const CFilter *group = Operand(m_nGroup);
    auto copy = std::make_unique<CGoalFilter>(pList);
    copy->m_nGroup = CopyOperand(group, pList, memo);
    for (int index : m_aMembers) {
        const CFilter *member = Operand(index);
        copy->m_aMembers.push_back(CopyOperand(member, pList, memo));
    }
    CopyNameAndVisibility(*copy, hidden);
    return pList->AddGoalFilter(std::move(copy));
}

BOOL CGoalFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    // The confirmation shows the operands too; dependants and operands go alone.
    return DeleteByRule({.confirmOperands = true}, confirm, dependants, operands);
}

QString CGoalFilter::DumpText() const
{
    QString text = QStringLiteral("Goal Filter:\n\tName is:  %1\nFilter index is:  %2\nChild Filter indexes: (%3)")
                       .arg(m_strName)
                       .arg(m_nGroup)
                       .arg(m_aMembers.size());
    for (int index : m_aMembers)
        text += QStringLiteral("\n\t%1").arg(index);
    return text + QStringLiteral("\n\n");
}

void CGoalFilter::ForgetIndex(int index)
{
    // Zero and negative values do not name a group to be forgotten, so they stay as they are.
    if (index <= 0)
        return;
    if (m_nGroup == index)
        m_nGroup = -1;
    for (int &member : m_aMembers)
        if (member == index)
            member = -1;
}

void CGoalFilter::SetFromGoal(const CGoal &goal, CDatabaseDesc *pDictionary)
{
    m_strName = QStringLiteral("Goal:  ") + goal.GetName();
    m_nGroup = 0;
    if (m_pOwner) {
        auto &groups = const_cast<CFilterList &>(goal.m_groups);
        if (const CFilter *own = groups.GetCurrentFilter())
            m_nGroup = m_pOwner->FindByWhereClause(own->GetWhereClause(pDictionary), pDictionary);
        CFilterCriteria criteria;
        goal.AddTargetsTo(&criteria);
        // Set after the targets are added, so that the search takes goal-target groups only.
        criteria.SetTypeMask(FT_GOALTARGET);
        std::vector<CFilter *> targets;
        m_pOwner->FindFiltersByName(targets, criteria);
        m_aMembers.clear();
        for (const CFilter *target : targets)
            m_aMembers.push_back(m_pOwner->IndexOf(target));
    }
    m_nGoalID = goal.GetID();
}
