#pragma once

#include "app/groups/Filter.h"

#include <QString>

#include <vector>

class CGoal;

// The students of a goal: the goal's own group ANDed with its goal-target groups.
class CGoalFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CGoalFilter(CFilterList *pOwner);

    int GetGoalID() const { return m_nGoalID; }
    void SetGoalID(int id) { m_nGoalID = id; }
    int GetGroupIndex() const { return m_nGroup; }
    void SetGroupIndex(int index) { m_nGroup = index; }
    const std::vector<int> &GetMembers() const { return m_aMembers; }
    void SetMembers(const std::vector<int> &members) { m_aMembers = members; }
    // Fills the group from the goal; the dictionary makes the goal group's SQL text.
    void SetFromGoal(const CGoal &goal, CDatabaseDesc *pDictionary);
    std::vector<int> GetOperandIndexes() const override
    {
        std::vector<int> indexes = m_aMembers;
        indexes.push_back(m_nGroup);
        return indexes;
    }

    BOOL UsesColumn(int column) const override;
    int GetColumn() const override;
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;
    void ForgetIndex(int index) override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    // Whether the goal's group and then each target's group, where present, pass the check.
    template <class Check> BOOL EveryOperand(const Check &check) const;

    int m_nGroup = 0;
    std::vector<int> m_aMembers;
    int m_nGoalID = 0;
};
