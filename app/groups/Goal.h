#pragma once

#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CArchive;

// One target of a goal: a measurable condition on one annual variable, with its texts,
// years, priority and area.
class CGoalTarget
{
public:
    CGoalTarget() = default;
    CGoalTarget(int column, const CCompareOperator &op, const QString &name, const QString &monitor,
                const QString &plan, int startYear, int endYear, int value, int secondValue, int priority, int area);
    CGoalTarget(const CGoalTarget &) = default;
    CGoalTarget &operator=(const CGoalTarget &) = default;
    virtual ~CGoalTarget() = default;

    int GetColumn() const { return m_nColumn; }
    void SetColumn(int column) { m_nColumn = column; }
    const CCompareOperator &GetOperator() const { return m_operator; }
    void SetOperator(const CCompareOperator &op) { m_operator.SetCode(op.GetCode()); }
    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }
    int GetSecondValue() const { return m_nSecondValue; }
    void SetSecondValue(int value) { m_nSecondValue = value; }
    QString GetName() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    QString GetMonitor() const { return m_strMonitor; }
    void SetMonitor(const QString &text) { m_strMonitor = text; }
    QString GetPlan() const { return m_strPlan; }
    void SetPlan(const QString &text) { m_strPlan = text; }
    int GetStartYear() const { return m_nStartYear; }
    void SetStartYear(int year) { m_nStartYear = year; }
    int GetEndYear() const { return m_nEndYear; }
    void SetEndYear(int year) { m_nEndYear = year; }
    int GetPriority() const { return m_nPriority; }
    void SetPriority(int code) { m_nPriority = code; }
    int GetArea() const { return m_nArea; }
    void SetArea(int code) { m_nArea = code; }
    QString GetPriorityText() const;
    QString GetAreaText() const;
    int GetNumber() const { return m_nNumber; }
    void SetNumber(int number) { m_nNumber = number; }
    int GetID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    // A new id from the current UTC time plus the addend (25 x the target's number).
    void GenerateID(int addend);
    BOOL UsesColumn(int column) const { return column == m_nColumn ? TRUE : FALSE; }

    void Serialize(CArchive &ar);

    bool operator==(const CGoalTarget &other) const;

    // Read and written directly by the goal sheet.
    QString m_strDescription;

private:
    int m_nReserved1 = 0;
    int m_nID = 0;
    int m_nNumber = 0;
    int m_nColumn = -1;
    CCompareOperator m_operator;
    int m_nReserved2 = 0;
    QString m_strReserved;
    QString m_strName;
    QString m_strMonitor;
    QString m_strPlan;
    int m_nStartYear = 0;
    int m_nEndYear = 0;
    int m_nValue = 0;
    int m_nSecondValue = 0;
    int m_nPriority = 0;
    int m_nArea = 0;
};

// The texts of the priority codes 0-2 and the area codes 0-5; empty for other codes.
QString GoalPriorityText(int code);
QString GoalAreaText(int code);

// An improvement goal: name, years, priority, area, texts, its own group list (whose
// current group is the goal's group) and at most three targets.
class CGoal
{
public:
    static constexpr int kMaxTargets = 3;

    CGoal() = default;
    CGoal(const CGoal &other);
    CGoal &operator=(const CGoal &other);
    virtual ~CGoal() = default;

    QString GetName() const { return m_strName; }
    void SetName(const QString &name) { m_strName = name; }
    int GetStartYear() const { return m_nStartYear; }
    void SetStartYear(int year) { m_nStartYear = year; }
    int GetEndYear() const { return m_nEndYear; }
    void SetEndYear(int year) { m_nEndYear = year; }
    int GetPriority() const { return m_nPriority; }
    void SetPriority(int code) { m_nPriority = code; }
    int GetArea() const { return m_nArea; }
    void SetArea(int code) { m_nArea = code; }
    QString GetPriorityText() const { return GoalPriorityText(m_nPriority); }
    QString GetAreaText() const { return GoalAreaText(m_nArea); }
    QString GetMonitor() const { return m_strMonitor; }
    void SetMonitor(const QString &text) { m_strMonitor = text; }
    QString GetPlan() const { return m_strPlan; }
    void SetPlan(const QString &text) { m_strPlan = text; }

    int GetTargetCount() const { return static_cast<int>(m_aTargets.size()); }
    CGoalTarget GetTarget(int index) const { return m_aTargets.at(static_cast<size_t>(index)); }
    CGoalTarget &TargetAt(int index) { return m_aTargets.at(static_cast<size_t>(index)); }
    int AddTarget(const CGoalTarget &target);
    void SetTargetAt(const CGoalTarget &target, int index);
    void RemoveAllTargets() { m_aTargets.clear(); }
    BOOL UsesColumn(int column) const;
    int GetID() const;
    BOOL AddTargetsTo(CFilterCriteria *pCriteria) const;

    void Serialize(CArchive &ar);

    // The goal's own groups.
    CFilterList m_groups;

private:
    std::vector<CGoalTarget> m_aTargets;
    int m_nStartYear = 0;
    int m_nEndYear = 0;
    int m_nPriority = 0;
    int m_nArea = 0;
    QString m_strName;
    QString m_strMonitor;
    QString m_strPlan;
};

// The project's goals in the order of creation; the body of the ".gol" archive.
class CGoalList
{
public:
    CGoalList() = default;
    virtual ~CGoalList() = default;
    CGoalList(const CGoalList &) = delete;
    CGoalList &operator=(const CGoalList &) = delete;

    int GetCount() const { return static_cast<int>(m_aGoals.size()); }
    // Null for -1 or any index outside the list. Valid until the list changes.
    CGoal *GetGoal(int index);
    CGoal *FindGoalByID(int id);
    // Appends a copy; its target ids are first made distinct from every target id and its
    // goal id from every goal id already in the list. The index.
    int AddGoal(const CGoal &goal);
    BOOL RemoveGoal(int index);
    void RemoveAll() { m_aGoals.clear(); }

    // Whether a goal of the list other than skip has that goal id, or holds a target
    // with that target id.
    BOOL IsGoalIDUsed(int id, const CGoal *pSkip = nullptr) const;
    BOOL IsTargetIDUsed(int id, const CGoal *pSkip = nullptr) const;
    // Adjusts the goal's target ids (upwards by one at a time) until they collide with no
    // other goal's and the goal's own id collides with no other goal's. A goal without
    // targets cannot be adjusted: FALSE when its id stays taken.
    BOOL MakeIDsUnique(CGoal &goal, const CGoal *pSkip = nullptr) const;

    void Serialize(CArchive &ar);

private:
    std::vector<std::unique_ptr<CGoal>> m_aGoals;
};
