#pragma once

#include "app/database/CategoryValue.h"
#include "app/groups/Filter.h"
#include "platform/base/Types.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CDatabaseDesc;
class CGoal;
class CGoalTarget;

// The query object for searching a group list: by visibility, kind, dependency on a
// reference group, goals and goal targets. Every check that is on must hold.
class CFilterCriteria
{
public:
    enum {
        FC_VISIBLE = 1,
        FC_TYPEMASK = 2,
        FC_DEPENDSON = 4,
        FC_DEPENDEDONBY = 8,
        FC_GOALS = 32,
        FC_GOALTARGETS = 64,
    };

    CFilterCriteria() = default;
    virtual ~CFilterCriteria() = default;

    void SetVisible(BOOL value)
    {
        m_nChecks |= FC_VISIBLE;
        m_bVisible = value ? TRUE : FALSE;
    }
    void ClearVisible() { m_nChecks &= ~FC_VISIBLE; }
    void SetTypeMask(int mask)
    {
        m_nChecks |= FC_TYPEMASK;
        m_nTypeMask = mask;
    }
    void AddTypes(int mask)
    {
        m_nChecks |= FC_TYPEMASK;
        m_nTypeMask |= mask;
    }
    void ClearTypeMask()
    {
        m_nChecks &= ~FC_TYPEMASK;
        m_nTypeMask = 0;
    }
    void SetDependsOn(const CFilter *pGroup)
    {
        m_nChecks |= FC_DEPENDSON;
        m_pReference = pGroup;
    }
    void SetDependedOnBy(const CFilter *pGroup)
    {
        m_nChecks |= FC_DEPENDEDONBY;
        m_pReference = pGroup;
    }
    void ClearDependsOn()
    {
        m_nChecks &= ~FC_DEPENDSON;
        m_pReference = nullptr;
    }
    void ClearDependedOnBy()
    {
        m_nChecks &= ~FC_DEPENDEDONBY;
        m_pReference = nullptr;
    }
    void SetReferenceFilter(const CFilter *pGroup) { m_pReference = pGroup; }
    void ClearReferenceFilter() { m_pReference = nullptr; }
    void AddGoal(const CGoal *pGoal)
    {
        m_nChecks |= FC_GOALS;
        m_aGoals.push_back(pGoal);
    }
    void AddGoalTarget(const CGoalTarget *pTarget)
    {
        m_nChecks |= FC_GOALTARGETS;
        m_aTargets.push_back(pTarget);
    }

    BOOL Matches(const CFilter *pGroup) const;

private:
    int m_nChecks = 0;
    int m_nTypeMask = 0;
    BOOL m_bVisible = FALSE;
    const CFilter *m_pReference = nullptr;
    std::vector<const CGoal *> m_aGoals;
    std::vector<const CGoalTarget *> m_aTargets;
};

// An indexed list of groups with one current group. Slot 0 is always empty; slot 1 holds
// the all-students group from construction on. The list owns its groups; an emptied slot
// keeps its place, so indexes held by other groups stay meaningful.
//
// Stored block (".flt" archive, and inside reports and goals): the slot count, one entry per
// slot (-1 for an empty slot, else type code, kind data, visible flag), the current index.
class CFilterList
{
public:
    CFilterList();
    virtual ~CFilterList();
    CFilterList(const CFilterList &) = delete;
    CFilterList &operator=(const CFilterList &) = delete;

    // Deletes every group from index 2 on; slots 0 and 1 stay. The number of slots.
    int Clear();
    int RemoveAll() { return Clear(); }

    CSimpleFilter *NewSimpleFilter();
    CCompoundFilter *NewCompoundFilter();
    CMultiFilter *NewMultiFilter();
    CGoalTargetFilter *NewGoalTargetFilter();
    CGoalFilter *NewGoalFilter();

    // Groups made elsewhere: the list takes them over; the index.
    int AddSimpleFilter(std::unique_ptr<CSimpleFilter> pGroup);
    int AddCompoundFilter(std::unique_ptr<CCompoundFilter> pGroup);
    int AddMultiFilter(std::unique_ptr<CMultiFilter> pGroup);
    int AddGoalTargetFilter(std::unique_ptr<CGoalTargetFilter> pGroup);
    int AddGoalFilter(std::unique_ptr<CGoalFilter> pGroup);
    int AddVariableFilter(std::unique_ptr<CVariableFilter> pGroup);
    // A new group owned by this list is placed; a group of another list is copied in and
    // the copy becomes current.
    int AddFilter(std::unique_ptr<CFilter> pGroup);
    int AddFilter(const CFilter *pOtherListsGroup);
    int PutFilter(std::unique_ptr<CFilter> pGroup);

    CFilter *GetFilter(int index) const;
    CFilter *GetAt(int index) const { return GetFilter(index); }
    int IndexOf(const CFilter *pGroup) const;
    BOOL Contains(const CFilter *pGroup) const { return IndexOf(pGroup) > 0 ? TRUE : FALSE; }
    int GetSize() const { return static_cast<int>(m_aSlots.size()); }
    int GetFilterCount() const;

    CFilter *GetCurrentFilter();
    int GetCurrentIndex() const { return m_nCurrent; }
    int SetCurrentFilter(const CFilter *pGroup);

    BOOL DeleteFilter(CFilter *pGroup);
    BOOL SwapFilters(const CFilter *pA, const CFilter *pB);
    BOOL SwapByIndex(int i, int j);

    int FindFilters(std::vector<CFilter *> &out, const CFilterCriteria &criteria) const;
    int FindFiltersByName(std::vector<CFilter *> &out, const CFilterCriteria &criteria) const;
    int FindFiltersUnique(std::vector<CFilter *> &out, const CFilterCriteria &criteria) const;
    int FindByName(const QString &name) const;
    // The first group whose SQL text (made with the dictionary) equals the text; 0 if none.
    int FindByWhereClause(const QString &where, CDatabaseDesc *pDictionary) const;

    // System variable groups.
    CVariableFilter *FindVariableFilter(int column, int state) const;
    CVariableFilter *FindCategoryFilter(int column, int state, int categoryValue) const;
    int GetVariableFiltersOfColumn(std::vector<CFilter *> &out, int column, BOOL sortCategories) const;
    int GetVariableFilters(std::vector<CFilter *> &out, const CFilterCriteria &criteria, int column,
                           BOOL sortCategories) const;
    int CreateVariableFilters(CDatabaseDesc *pDictionary);
    void CreateVariableFiltersForColumn(CDatabaseDesc *pDictionary, int column);
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label);

    // Replaces the contents with copies of the other list's groups; other's slot count.
    int Copy(const CFilterList &other);

    // Writes or reads the stored block. A block that cannot be read throws and leaves the
    // list as a new list (slot 1 "All students", current 1).
    void Serialize(CArchive &ar);
    // The ".flt" archive. Reading a missing or damaged file leaves a new list and answers
    // FALSE (the fault goes to the error log); writing answers FALSE on failure.
    BOOL ReadFile(const QString &path);
    BOOL WriteFile(const QString &path);

    // Pickers: the names of the groups from index 1 on, in index order.
    void FillCombo(CChoiceList &combo);
    int FillComboSelect(CChoiceList &combo, const CFilter *pSelect) const;
    CFilter *GetSelectedFilter(const CChoiceList &combo) const;
    int GetSelectedIndex(const CChoiceList &combo) const { return IndexOf(GetSelectedFilter(combo)); }
    int GetIndexOfNth(int n) const;
    void SelectInCombo(CChoiceList &combo, const CFilter *pGroup) const;

    void Dump() const;
    QString DumpText() const;

    // The delete-groups confirmation: gets the group and the visible groups that go with
    // it, answers TRUE for OK. Without one every deletion is confirmed.
    using ConfirmDelete = std::function<BOOL(const CFilter &group, const std::vector<CFilter *> &shown)>;
    void SetDeleteConfirmation(ConfirmDelete confirm) { m_confirmDelete = std::move(confirm); }
    const ConfirmDelete &GetDeleteConfirmation() const { return m_confirmDelete; }

    // Used by CFilter::Delete: takes every slot holding the group out of the list (emptied,
    // not removed), clears the references to those slots, and hands the group back.
    std::unique_ptr<CFilter> Detach(const CFilter *pGroup);

private:
    void Reset();
    // Throws CArchiveException when a group is its own operand (directly or through
    // others) or its operand tree is too large to walk.
    void CheckReferences(const QString &fileName) const;
    template <class T> T *NewFilter();
    int Place(std::unique_ptr<CFilter> pGroup, BOOL makeCurrent);

    std::vector<std::unique_ptr<CFilter>> m_aSlots;
    int m_nCurrent = 1;
    BOOL m_bReuseSlots = TRUE;
    ConfirmDelete m_confirmDelete;
};
