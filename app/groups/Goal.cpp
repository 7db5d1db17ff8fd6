/*
 * Turns goals and their targets into display text, archive records and ids that can be searched. A
 * goal keeps its targets by position and has its own group list; the goal list owns the goals.
 * Target ids are stored, while a goal's id is computed from its fields and its targets' ids on
 * each call, so editing a goal can change the id it is found by. Adding a goal to the list adjusts
 * the ids of a private copy until they clash with nothing, whereas loading keeps the ids as
 * stored. Reading and writing share one Serialize per class, and both branches must keep the same
 * field order.
 */
#include "app/groups/Goal.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

#include <QDateTime>

#include <algorithm>

// ---- Codes

QString GoalPriorityText(int code)
{
    // The position in the table is the stored code, so reordering the entries would relabel saved
    // goals: 1 gives "Medium". A code outside 0 to 2 gives a null string.
    static const char *const texts[] = {"Low", "Medium", "High"};
    return (code >= 0 && code < 3) ? QString::fromLatin1(texts[code]) : QString();
}

QString GoalAreaText(int code)
{
    static const char *const texts[] = {"Curriculum and Instruction", "Parental Involvement",
                                        "Professional Development",   "Safety and Security",
                                        "Special Programs",           "Technology and Innovation"};
    return (code >= 0 && code < 6) ? QString::fromLatin1(texts[code]) : QString();
}

// ---- CGoalTarget

CGoalTarget::CGoalTarget(int column, const CCompareOperator &op, const QString &name, const QString &monitor,
                         const QString &plan, int startYear, int endYear, int value, int secondValue, int priority,
                         int area)
    : m_nColumn(column), m_operator(op), m_strName(name), m_strMonitor(monitor), m_strPlan(plan),
      m_nStartYear(startYear), m_nEndYear(endYear), m_nValue(value), m_nSecondValue(secondValue), m_nPriority(priority),
      m_nArea(area)
{}

QString CGoalTarget::GetPriorityText() const
{
    return GoalPriorityText(m_nPriority);
}
QString CGoalTarget::GetAreaText() const
{
    return GoalAreaText(m_nArea);
}

// Packs the UTC day of the month and the time of day into one number. Month and year take no part,
// so the value alone does not guarantee uniqueness; CGoalList::MakeIDsUnique settles clashes. The
// addend lets targets made in the same millisecond get different ids.
void CGoalTarget::GenerateID(int addend)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate date = now.date();
    const QTime time = now.time();
    uint32_t id = static_cast<uint32_t>(date.day());
    id = (id << 6) | static_cast<uint32_t>(time.hour());
    id = (id << 6) | static_cast<uint32_t>(time.minute());
    id = (id << 6) | static_cast<uint32_t>(time.second());
    id = (id << 6) | static_cast<uint32_t>(time.msec());
    m_nID = static_cast<int>(id + static_cast<uint32_t>(addend));
}

void CGoalTarget::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_nColumn << m_strReserved << m_nNumber << m_nReserved1 << m_nReserved2 << m_operator.GetCode()
           << m_strName << m_strMonitor << m_strPlan << m_nStartYear << m_nEndYear << m_nValue << m_nSecondValue
           << m_nPriority << m_nArea << m_strDescription << m_nID;
    } else {
        // The operator is archived as its integer code, so it is read into a local and applied
        // once the whole record is in.
        int code = 0;
        ar >> m_nColumn >> m_strReserved >> m_nNumber >> m_nReserved1 >> m_nReserved2 >> code >> m_strName >>
            m_strMonitor >> m_strPlan >> m_nStartYear >> m_nEndYear >> m_nValue >> m_nSecondValue >> m_nPriority >>
            m_nArea >> m_strDescription >> m_nID;
        m_operator.SetCode(code);
    }
}

// Compares every archived field, the id included, so two targets with the same content but
// different ids are unequal.
bool CGoalTarget::operator==(const CGoalTarget &other) const
{
    return m_strDescription == other.m_strDescription && m_nReserved1 == other.m_nReserved1 && m_nID == other.m_nID &&
           m_nNumber == other.m_nNumber && m_nColumn == other.m_nColumn && m_operator == other.m_operator &&
           m_nReserved2 == other.m_nReserved2 && m_strReserved == other.m_strReserved && m_strName == other.m_strName &&
           m_strMonitor == other.m_strMonitor && m_strPlan == other.m_strPlan && m_nStartYear == other.m_nStartYear &&
           m_nEndYear == other.m_nEndYear && m_nValue == other.m_nValue && m_nSecondValue == other.m_nSecondValue &&
           m_nPriority == other.m_nPriority && m_nArea == other.m_nArea;
}

// ---- CGoal

CGoal::CGoal(const CGoal &other)
{
    *this = other;
}

CGoal &CGoal::operator=(const CGoal &other)
{
    if (&other == this)
        return *this;
    m_strName = other.m_strName;
    m_nStartYear = other.m_nStartYear;
    m_nEndYear = other.m_nEndYear;
    // The group list cannot be assigned, so its groups are duplicated through Copy and each goal
    // owns its own set.
    m_groups.Copy(other.m_groups);
    m_strMonitor = other.m_strMonitor;
    m_nPriority = other.m_nPriority;
    m_nArea = other.m_nArea;
    m_strPlan = other.m_strPlan;
    m_aTargets = other.m_aTargets;
    return *this;
}

// Returns the new target's index, or -1 with nothing added when the goal is full.
int CGoal::AddTarget(const CGoalTarget &target)
{
    if (GetTargetCount() >= kMaxTargets)
        return -1;
    m_aTargets.push_back(target);
    return GetTargetCount() - 1;
}

void CGoal::SetTargetAt(const CGoalTarget &target, int index)
{
    if (index < 0 || index >= kMaxTargets)
        return;
    // A gap is filled with default targets: index 2 on an empty goal makes three entries, of which
    // 0 and 1 are defaults.
    if (index >= GetTargetCount())
        m_aTargets.resize(static_cast<size_t>(index) + 1);
    m_aTargets[static_cast<size_t>(index)] = target;
}

BOOL CGoal::UsesColumn(int column) const
{
    return std::any_of(m_aTargets.begin(), m_aTargets.end(),
                       [column](const CGoalTarget &t) { return t.UsesColumn(column); })
               ? TRUE
               : FALSE;
}

// Each target's id is shifted left by its position, so the order of targets matters. With area 2,
// end year 2025, priority 1 and target ids 10 and 20, the result is 2028 + 10 + 40 = 2078.
int CGoal::GetID() const
{
    // Unsigned arithmetic: the stored ids wrap on overflow.
    uint32_t id =
        static_cast<uint32_t>(m_nArea) + static_cast<uint32_t>(m_nEndYear) + static_cast<uint32_t>(m_nPriority);
    for (int i = 0; i < GetTargetCount(); ++i)
        id += static_cast<uint32_t>(m_aTargets[static_cast<size_t>(i)].GetID()) << i;
    return static_cast<int>(id);
}

BOOL CGoal::AddTargetsTo(CFilterCriteria *pCriteria) const
{
    if (!pCriteria)
        return FALSE;
    // The criteria receive pointers into this goal's vector, so they must not be used after the
    // goal is destroyed or its targets are added to or replaced. A goal without targets leaves the
    // target check as it was, yet the answer is TRUE.
    for (const CGoalTarget &target : m_aTargets)
        pCriteria->AddGoalTarget(&target);
    return TRUE;
}

void CGoal::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_nStartYear << m_nEndYear << m_nPriority << m_strMonitor << m_nArea << m_strPlan
           << GetTargetCount();
        for (CGoalTarget &target : m_aTargets)
            target.Serialize(ar);
    } else {
        int count = 0;
        ar >> m_strName >> m_nStartYear >> m_nEndYear >> m_nPriority >> m_strMonitor >> m_nArea >> m_strPlan >> count;
        if (count < 0 || count > 0xFFFF)
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        m_aTargets.clear();
        CGoalTarget scratch;
        // Records past the third are read and dropped.
        for (int i = 0; i < count; ++i) {
            // Surplus records must still be read, because the group list's block follows them in
            // the archive; SetTargetAt ignores the indexes that are too high.
            scratch.Serialize(ar);
            SetTargetAt(scratch, i);
        }
    }
    m_groups.Serialize(ar);
}

// ---- CGoalList

CGoal *CGoalList::GetGoal(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_aGoals[static_cast<size_t>(index)].get();
}

// Returns the first match in list order, or null. The list keeps ownership.
CGoal *CGoalList::FindGoalByID(int id)
{
    for (auto &goal : m_aGoals)
        if (goal->GetID() == id)
            return goal.get();
    return nullptr;
}

// pSkip leaves out one goal of the list, compared by address, so that a goal being edited does not
// clash with its own entry. Null leaves out none.
BOOL CGoalList::IsGoalIDUsed(int id, const CGoal *pSkip) const
{
    return std::any_of(m_aGoals.begin(), m_aGoals.end(),
                       [&](const auto &goal) { return goal.get() != pSkip && goal->GetID() == id; })
               ? TRUE
               : FALSE;
}

BOOL CGoalList::IsTargetIDUsed(int id, const CGoal *pSkip) const
{
    for (const auto &goal : m_aGoals) {
        if (goal.get() == pSkip)
            continue;
        for (int i = 0; i < goal->GetTargetCount(); ++i)
            if (goal->GetTarget(i).GetID() == id)
                return TRUE;
    }
    return FALSE;
}

// Changes the goal's target ids in place and answers whether its goal id ended up unique. If the
// goal is already in the list, or replaces one there, pass that entry as pSkip, or its own ids
// count as taken.
BOOL CGoalList::MakeIDsUnique(CGoal &goal, const CGoal *pSkip) const
{
    const int count = goal.GetTargetCount();
    // Targets of the goal itself differ from one another and from every other goal's.
    for (int i = 0; i < count; ++i) {
        CGoalTarget &target = goal.TargetAt(i);
        // Only earlier targets are checked, since later ones get their turn. With ids 5 and 5, and
        // 6 used by another goal, the first stays 5 and the second becomes 7.
        auto takenInGoal = [&](int id) {
            for (int j = 0; j < i; ++j)
                if (goal.GetTarget(j).GetID() == id)
                    return true;
            return false;
        };
        int id = target.GetID();
        while (IsTargetIDUsed(id, pSkip) || takenInGoal(id))
            ++id;
        target.SetID(id);
    }
    // Without targets there is no id to move, so the clash can only be reported.
    if (count == 0)
        return IsGoalIDUsed(goal.GetID(), pSkip) ? FALSE : TRUE;
    // Position 0 is the one whose id enters the goal id unshifted. The search is capped at 1048576
    // rounds, and each new id must also avoid the goal's other targets.
    CGoalTarget &first = goal.TargetAt(0);
    // Moving the first target's id moves the goal id by the same step.
    for (int guard = 0; guard < 1 << 20 && IsGoalIDUsed(goal.GetID(), pSkip); ++guard) {
        int id = first.GetID() + 1;
        while (IsTargetIDUsed(id, pSkip) || [&] {
            for (int j = 1; j < count; ++j)
                if (goal.GetTarget(j).GetID() == id)
                    return true;
            return false;
        }())
            ++id;
        first.SetID(id);
    }
    return IsGoalIDUsed(goal.GetID(), pSkip) ? FALSE : TRUE;
}

// The caller's goal keeps its old ids; the adjusted ones are in the stored copy at the returned
// index. The copy is added whatever MakeIDsUnique answers.
int CGoalList::AddGoal(const CGoal &goal)
{
    auto copy = std::make_unique<CGoal>(goal);
    MakeIDsUnique(*copy);
    m_aGoals.push_back(std::move(copy));
    return GetCount() - 1;
}

// Destroys the goal, so pointers to it become invalid, and later goals move down one index.
BOOL CGoalList::RemoveGoal(int index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_aGoals.erase(m_aGoals.begin() + index);
    return TRUE;
}

void CGoalList::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << GetCount();
        for (auto &goal : m_aGoals)
            goal->Serialize(ar);
        return;
    }
    // The old goals go before anything is read, so a failed load leaves only the goals completed
    // up to that point.
    RemoveAll();
    int count = 0;
    ar >> count;
    if (count < 0 || count > 0xFFFFFF)
        throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
    CGoal scratch;
    for (int i = 0; i < count; ++i) {
        scratch.Serialize(ar);
        // Stored goals keep their ids: goal groups of the ".flt" archive refer to them.
        m_aGoals.push_back(std::make_unique<CGoal>(scratch));
    }
}
