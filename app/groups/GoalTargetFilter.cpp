/*
 * Turns one goal target into a group by keeping a simple group in the owner list and answering
 * through it. SetFromTarget finds or creates that simple group and writes the target's column,
 * operator and values into it; the SQL text and the row test are then passed on to it. An operand
 * index of 0 means that no simple group is attached and every student is taken. Any other index
 * must lead to a group of type FT_SIMPLE.
 */
#include "app/groups/GoalTargetFilter.h"

#include "app/base/JOVApp.h"
#include "app/groups/FilterConditions.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"
#include "app/groups/SimpleFilter.h"
#include "platform/base/Archive.h"

using namespace FilterConditions;

CGoalTargetFilter::CGoalTargetFilter(CFilterList *pOwner) : CSingleOperandFilter(pOwner, FT_GOALTARGET) {}

CSimpleFilter *CGoalTargetFilter::GetSimpleFilter() const
{
    // The type is checked before the cast, so an operand of another type counts as no simple
    // group.
    CFilter *group = Operand(m_nOperand);
    return (group && group->GetType() == FT_SIMPLE) ? static_cast<CSimpleFilter *>(group) : nullptr;
}

int CGoalTargetFilter::GetColumn() const
{
    const CSimpleFilter *simple = GetSimpleFilter();
    return simple ? simple->GetColumn() : -1;
}

int CGoalTargetFilter::GetTableMask() const
{
    const CSimpleFilter *simple = GetSimpleFilter();
    return simple ? simple->GetTableMask() : 0;
}

QString CGoalTargetFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    if (m_nOperand == 0)
        return EveryStudent();
    const CFilter *group = Operand(m_nOperand);
    // A nonzero index that leads nowhere is an error and gives an empty text, unlike index 0,
    // which takes every student.
    if (!group) {
        CJOVApp::LogError(QStringLiteral("GoalTarget Filter has lost its Simple Filter."), LogSource(), __LINE__);
        return {};
    }
    if (group->GetType() != FT_SIMPLE) {
        CJOVApp::LogError(QStringLiteral("The GoalTargetFilter no longer has a Simple Filter attached to it."),
                          LogSource(), __LINE__);
        return {};
    }
    return Enclosed(group->GetWhereClause(pDictionary));
}

BOOL CGoalTargetFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    if (m_nOperand == 0)
        return TRUE; // the text takes every student
    const CSimpleFilter *simple = GetSimpleFilter();
    // A nonzero index without a simple group behind it takes no row.
    return simple ? simple->Matches(pDictionary, pRecordset) : FALSE;
}

BOOL CGoalTargetFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    if (m_nOperand == 0)
        return TRUE;
    const CSimpleFilter *simple = GetSimpleFilter();
    return simple ? simple->HasExactCondition(pDictionary) : FALSE;
}

void CGoalTargetFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_nTargetID << m_nOperand << m_nReserved;
    else
        ar >> m_strName >> m_nTargetID >> m_nOperand >> m_nReserved;
}

int CGoalTargetFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    return CopyAs<CGoalTargetFilter>(pList, hidden, pMemo, &CFilterList::AddGoalTargetFilter);
}

BOOL CGoalTargetFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    // Dependants go with their hidden operands; the attached simple group goes as an operand.
    return DeleteByRule({.dependantsTakeOperands = true}, confirm, dependants, operands);
}

QString CGoalTargetFilter::DumpText() const
{
    return QStringLiteral("Goal Target Filter:\n\tName is:  %1\nAttached Simple Filter index:  %2\n\n")
        .arg(m_strName)
        .arg(m_nOperand);
}

void CGoalTargetFilter::SetFromTarget(const CGoalTarget &target)
{
    // Target number 2 named Reading gives "Target 2:  Reading"; a newly made simple group puts
    // "Child of Goal Target " before that.
    m_strName = QStringLiteral("Target %1:  ").arg(target.GetNumber()) + target.GetName();
    CSimpleFilter *simple = nullptr;
    if (m_nOperand != 0 && m_pOwner) {
        CFilter *group = Operand(m_nOperand);
        if (!group) {
            CJOVApp::LogError(QStringLiteral("Unable to get Filter"), LogSource(), __LINE__);
        } else if (group->GetType() != FT_SIMPLE) {
            CJOVApp::LogError(QStringLiteral("Filter is the wrong type, not SIMPLE"), LogSource(), __LINE__);
            // The operand is of no use here, so it is removed; simple stays null and the next step
            // attaches a new group.
            group->Delete(FALSE, FALSE, FALSE);
        } else {
            simple = static_cast<CSimpleFilter *>(group);
        }
    }
    if (!simple && m_pOwner) {
        simple = m_pOwner->NewSimpleFilter();
        simple->Hide();
        simple->SetName(QStringLiteral("Child of Goal Target ") + m_strName);
        // Replaces the old index, whether that was 0, led nowhere or named the group of the wrong
        // type. An existing simple group is reused instead and only gets new contents.
        m_nOperand = m_pOwner->IndexOf(simple);
    }
    if (simple) {
        simple->SetColumn(target.GetColumn());
        simple->SetOperator(target.GetOperator().GetCode());
        // Operator code 6 is the one case that passes both values; for the other codes the second
        // value is not handed on.
        if (target.GetOperator().GetCode() == 6)
            simple->SetValues(target.GetValue(), target.GetSecondValue());
        else
            simple->SetValue(target.GetValue());
    }
    m_nTargetID = target.GetID();
}
