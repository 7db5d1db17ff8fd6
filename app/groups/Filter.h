#pragma once

#include "app/database/RowFilter.h"
#include "platform/base/Types.h"

#include <QString>

#include <memory>
#include <unordered_map>
#include <vector>

class CArchive;
class CDaoRecordset;
class CDatabaseDesc;
class CFilterList;
class CJoinImage;

// The groups already copied in one copy, with their index in the target list, so that an
// operand shared by several groups is copied once.
class CFilter;
using CFilterCopyMemo = std::unordered_map<const CFilter *, int>;

// Kinds of group; single bits, so that a set of kinds is a mask.
enum FilterType : int {
    FT_SIMPLE = 1,
    FT_COMPOUND = 2,
    FT_MULTI = 4,
    FT_GOALTARGET = 8,
    FT_GOAL = 16,
    FT_VARIABLE = 32,
    FT_ALLSTUDENTS = 64,
};

// A group of students: a named condition on the rows of the joined student data. The base
// class is itself the all-students group. Every group belongs to one list (CFilterList),
// which owns it; groups refer to one another only by index in that list, and an index that
// names no group (0, -1, out of range, an emptied slot) is an absent operand.
class CFilter : public CRowFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CFilter(CFilterList *pOwner);
    ~CFilter() override;
    CFilter(const CFilter &) = delete;
    CFilter &operator=(const CFilter &) = delete;

    virtual BOOL UsesColumn(int column) const;
    virtual void Hide() { m_bVisible = FALSE; }
    // The single column of the condition; -1 when there is none.
    virtual int GetColumn() const;
    // Student tables the condition reads (1, 2, 4, 8); 0 for none or several.
    virtual int GetTableMask() const;
    virtual void SetName(const QString &name) { m_strName = name; }
    virtual QString GetName() const { return m_strName; }

    // The condition as SQL over [StudentJoinQuery], without WHERE; empty: no condition.
    QString GetWhereClause(CDatabaseDesc *pDictionary) const { return BuildWhereClause(pDictionary); }
    void GetWhereClause(QString &where, CDatabaseDesc *pDictionary) const final;

    // Storing writes the type code, the kind's data and the visible flag; loading (the list
    // has read the type code already) reads the kind's data and the visible flag.
    void Serialize(CArchive &ar);

    // Copies the group into a list (its operands first, as hidden groups) and gives the
    // index there. Plain kinds copied into their own list give their own index.
    virtual int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const;
    // Indexes the group names as operands (absent ones included).
    virtual std::vector<int> GetOperandIndexes() const { return {}; }

    virtual BOOL ReferencesIndex(int index) const;
    virtual BOOL References(const CFilter *pGroup) const;
    virtual BOOL DependsOnIndex(int index) const;
    virtual BOOL DependsOn(const CFilter *pGroup) const;
    BOOL IsReferencedByIndex(int index) const;
    BOOL IsReferencedBy(const CFilter *pGroup) const;
    BOOL IsDependedOnByIndex(int index) const;
    BOOL IsDependedOnBy(const CFilter *pGroup) const;

    // Removes the group from its list and destroys it, with its dependants and hidden
    // operands when asked; FALSE only when the user cancels the confirmation. The group
    // must not be used after a TRUE answer.
    virtual BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands);

    // Row checks against the cursor's current row (or a recordset's current record).
    BOOL Matches(CDatabaseDesc *pDictionary, CJoinImage *pCursor) const final;
    BOOL Matches(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const;
    BOOL MatchesInYear(CDatabaseDesc *pDictionary, CJoinImage *pCursor, int year) const;
    BOOL MatchesInYear(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset, int year) const;

    int GetType() const { return m_nType; }
    int MakeCurrent();
    // Writes DumpText to the debug output.
    void Dump() const;
    virtual QString DumpText() const;

    void SetVisible() { m_bVisible = TRUE; }
    void SetVisible(BOOL visible) { m_bVisible = visible ? TRUE : FALSE; }
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsDeleted() const { return m_bDeleted; }
    CFilterList *GetOwner() const { return m_pOwner; }
    void SetOwner(CFilterList *pOwner) { m_pOwner = pOwner; }
    // Index of this group in its list; 0 when it has none.
    int GetIndex() const;

    // Makes every reference to the index name no group (-1), so that a later group taking
    // the emptied slot is not picked up by this one. The list calls it on removal.
    virtual void ForgetIndex(int index);

protected:
    CFilter(CFilterList *pOwner, int type, BOOL visible);

    virtual QString BuildWhereClause(CDatabaseDesc *pDictionary) const;
    virtual BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const;
    virtual void SerializeData(CArchive &ar);

    // The group at an index of the own list, null for an absent operand.
    CFilter *Operand(int index) const;
    // Copies an operand into the list once per copy; its index there.
    static int CopyOperand(const CFilter *pOperand, CFilterList *pList, CFilterCopyMemo &memo);
    // Gives a copy this group's name and visible flag, the flag cleared for a hidden copy.
    void CopyNameAndVisibility(CFilter &copy, BOOL hidden) const;
    // FALSE when the group would become its own operand, directly or through others.
    BOOL CanTakeOperand(const CFilter *pGroup) const;
    // Collects the groups of the own list passing the check (4 depends on this, 8 this
    // depends on them), optionally only visible ones, ordered by name.
    std::vector<CFilter *> Related(int checks, BOOL visibleOnly, int typeMask = 0) const;
    // Deletes each collected group still held by the list.
    void DeleteEach(const std::vector<CFilter *> &groups, BOOL confirm, BOOL dependants, BOOL operands) const;
    // The confirmation of the list; TRUE when none is installed.
    BOOL Confirm(const std::vector<CFilter *> &shown) const;
    // The common last step: empty the slots, fix the current group, destroy this group.
    BOOL Remove();

    // What a kind's Delete takes along besides the group itself.
    struct DeleteRule
    {
        // The confirmation shows the operands along with the dependants, and is asked even
        // when neither goes; otherwise it is asked only when dependants go.
        bool confirmOperands = false;
        // Each dependant goes with its own hidden operands.
        bool dependantsTakeOperands = false;
        // Of the operands only the hidden ones go along.
        bool hiddenOperandsOnly = false;
        // Of the operands only those of these kinds go along; 0 for every kind.
        int operandTypes = 0;
    };
    BOOL DeleteByRule(const DeleteRule &rule, BOOL confirm, BOOL dependants, BOOL operands);

    BOOL m_bDeleted = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nType = FT_ALLSTUDENTS;
    CFilterList *m_pOwner = nullptr;
    QString m_strName;
};

// A kind whose condition is on one variable, the column it holds.
class CColumnFilter : public CFilter
{
public:
    BOOL UsesColumn(int column) const override { return column == m_nColumn ? TRUE : FALSE; }
    int GetColumn() const override { return m_nColumn; }
    int GetTableMask() const override;

protected:
    CColumnFilter(CFilterList *pOwner, int type) : CFilter(pOwner, type, TRUE) {}

    int m_nColumn = -1;
};

// A kind built on one other group of the list, held by its index.
class CSingleOperandFilter : public CFilter
{
public:
    BOOL ReferencesIndex(int index) const override { return index == m_nOperand ? TRUE : FALSE; }
    std::vector<int> GetOperandIndexes() const override { return {m_nOperand}; }
    BOOL References(const CFilter *pGroup) const override;
    BOOL DependsOnIndex(int index) const override;
    BOOL DependsOn(const CFilter *pGroup) const override;
    void ForgetIndex(int index) override;

protected:
    CSingleOperandFilter(CFilterList *pOwner, int type) : CFilter(pOwner, type, TRUE) {}

    // The operand copied into the list of a copy (once per copy); its index there.
    int CopyOperandTo(CFilterList *pList, CFilterCopyMemo *pMemo) const;
    // A copy of the kind, into the own list too: a new group on the copy of the operand, with
    // this group's name and visible flag, handed to the list's adder of the kind.
    template <class Kind>
    int CopyAs(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo,
               int (CFilterList::*add)(std::unique_ptr<Kind>)) const
    {
        if (!pList)
            return 0;
        const int operandIndex = CopyOperandTo(pList, pMemo);
        auto copy = std::make_unique<Kind>(pList);
        copy->m_nOperand = operandIndex;
        CopyNameAndVisibility(*copy, hidden);
        return (pList->*add)(std::move(copy));
    }

    int m_nOperand = 0;
};

// Every kind of group and what they are made of, for whoever includes this header. Each kind's
// header includes this one and needs no more than the classes above, so any of them may come first.
#include "app/groups/CompareOperator.h"
#include "app/groups/CompoundFilter.h"
#include "app/groups/FilterConnector.h"
#include "app/groups/GoalFilter.h"
#include "app/groups/GoalTargetFilter.h"
#include "app/groups/MultiFilter.h"
#include "app/groups/SimpleFilter.h"
#include "app/groups/VariableFilter.h"
