#pragma once

#include "app/database/RowFilter.h"
#include "platform/base/Types.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CArchive;
class CColumnDesc;
class CDaoRecordset;
class CDatabaseDesc;
class CFilterList;
class CGoal;
class CGoalTarget;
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

// Data states a system variable group selects. Bit 256: Category columns; bit 512: Number
// and Decimal columns.
enum VariableState : int {
    VS_CATEGORY = 257,
    VS_CATEGORY_MISSING = 258,
    VS_CATEGORY_NA = 260,
    VS_OUT_OF_RANGE = 512,
    VS_MISSING = 514,
    VS_OUT_OF_RANGE_HIGH = 516,
    VS_OUT_OF_RANGE_LOW = 520,
    VS_VALID = 769,
    VS_INVALID = 770,
};

// The comparison of a simple group or a goal target: codes 0-6.
class CCompareOperator
{
public:
    CCompareOperator() = default;
    explicit CCompareOperator(int code) : m_nCode(static_cast<int8_t>(code)) {}
    CCompareOperator(const CCompareOperator &) = default;
    CCompareOperator &operator=(const CCompareOperator &) = default;
    virtual ~CCompareOperator() = default;

    int GetCode() const { return m_nCode; }
    void SetCode(int code) { m_nCode = static_cast<int8_t>(code); }
    static int GetCount() { return 7; }

    // " = ", " <> ", " > ", " < ", " >= ", " <= ", " between "; empty outside 0-6.
    QString GetSqlText() const { return GetSqlTextOf(m_nCode); }
    static QString GetSqlTextOf(int code);
    // "equal to" ... "between"; empty outside 0-6.
    QString GetName() const { return GetNameOf(m_nCode); }
    static QString GetNameOf(int code);

    // Codes 0-5 on integers; FALSE for "between" and any other code.
    BOOL Compare(int x, int v) const;
    static BOOL IsBetween(int x, int low, int high) { return (low <= x && x <= high) ? TRUE : FALSE; }
    // Codes 0-5 on texts in byte order, ASCII letters without case; FALSE otherwise.
    BOOL CompareText(const QString &a, const QString &b) const;

    bool operator==(const CCompareOperator &other) const { return m_nCode == other.m_nCode; }

private:
    int8_t m_nCode = 0;
};

// The connector of a combined group: 0 AND, 1 OR.
class CFilterConnector
{
public:
    CFilterConnector() = default;
    CFilterConnector(const CFilterConnector &) = default;
    CFilterConnector &operator=(const CFilterConnector &) = default;
    virtual ~CFilterConnector() = default;

    BOOL SetCode(int code);
    int GetCode() const { return m_nCode; }
    QString GetText() const { return GetTextOf(m_nCode); }
    // " AND ", " OR "; empty outside 0-1.
    static QString GetTextOf(int code);
    BOOL Combine(BOOL a, BOOL b) const;

private:
    int m_nCode = 0;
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
    // FALSE when the group would become its own operand, directly or through others.
    BOOL CanTakeOperand(const CFilter *pGroup) const;
    // References, DependsOnIndex and DependsOn of a kind with one operand at that index.
    BOOL OperandIs(int operandIndex, const CFilter *pGroup) const;
    BOOL OperandDependsOnIndex(int operandIndex, int index) const;
    BOOL OperandDependsOn(int operandIndex, const CFilter *pGroup) const;
    // Collects the groups of the own list passing the check (4 depends on this, 8 this
    // depends on them), optionally only visible ones, ordered by name.
    std::vector<CFilter *> Related(int checks, BOOL visibleOnly, int typeMask = 0) const;
    // Deletes each collected group still held by the list.
    void DeleteEach(const std::vector<CFilter *> &groups, BOOL confirm, BOOL dependants, BOOL operands,
                    const CFilter *pSkip = nullptr) const;
    // The confirmation of the list; TRUE when none is installed.
    BOOL Confirm(const std::vector<CFilter *> &shown) const;
    // The common last step: empty the slots, fix the current group, destroy this group.
    BOOL Remove();

    BOOL m_bDeleted = FALSE;
    BOOL m_bVisible = TRUE;
    int m_nType = FT_ALLSTUDENTS;
    CFilterList *m_pOwner = nullptr;
    QString m_strName;
};

// A condition on one variable: a comparison with a value, a range or a text.
class CSimpleFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CSimpleFilter(CFilterList *pOwner);

    void SetColumn(int column) { m_nColumn = column; }
    void SetOperator(int code) { m_operator.SetCode(code); }
    void SetValue(int value) { m_nValue = value; }
    void SetValues(int value, int secondValue) { m_nValue = value; m_nSecondValue = secondValue; }
    void SetText(const QString &text) { m_strText = text; }
    int GetValue() const { return m_nValue; }
    int GetSecondValue() const { return m_nSecondValue; }
    QString GetText() const { return m_strText; }
    int GetOperator() const { return m_operator.GetCode(); }
    const CCompareOperator &GetCompareOperator() const { return m_operator; }

    BOOL UsesColumn(int column) const override { return column == m_nColumn ? TRUE : FALSE; }
    int GetColumn() const override { return m_nColumn; }
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    int m_nColumn = -1;
    CCompareOperator m_operator;
    int m_nValue = 0;
    int m_nSecondValue = 0;
    QString m_strText;
};

// Two groups of the same list joined by AND or OR.
class CCompoundFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    // Operands 0, name "Default filter group".
    explicit CCompoundFilter(CFilterList *pOwner);
    explicit CCompoundFilter(CFilter *pFirst);
    CCompoundFilter(CFilter *pFirst, CFilter *pSecond);
    CCompoundFilter(CFilter *pFirst, CFilter *pSecond, int connector);

    CFilter *SetFirstFilter(CFilter *pGroup);
    CFilter *SetSecondFilter(CFilter *pGroup);
    void SetFirstIndex(int index) { m_nFirst = index; }
    void SetSecondIndex(int index) { m_nSecond = index; }
    int GetFirstIndex() const { return m_nFirst; }
    int GetSecondIndex() const { return m_nSecond; }
    BOOL SetConnector(int code) { return m_connector.SetCode(code); }
    CFilter *GetFirstFilter() const { return Operand(m_nFirst); }
    CFilter *GetSecondFilter() const { return Operand(m_nSecond); }
    int GetConnector() const { return m_connector.GetCode(); }

    // Multi-group tree building.
    CFilter *InsertFilter(CFilter *pMember);
    BOOL ContainsColumn(int column) const;
    BOOL AllOnColumn(int column) const;
    void RebuildName();
    QString GetDescription() const;

    BOOL UsesColumn(int column) const override;
    int GetColumn() const override { return -1; }
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL ReferencesIndex(int index) const override;
    BOOL References(const CFilter *pGroup) const override;
    std::vector<int> GetOperandIndexes() const override { return {m_nFirst, m_nSecond}; }
    BOOL DependsOnIndex(int index) const override;
    BOOL DependsOn(const CFilter *pGroup) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;
    void ForgetIndex(int index) override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    // A new hidden node of the list with this node's visible flag.
    CCompoundFilter *NewNode() const;

    CFilterConnector m_connector;
    int m_nFirst = 0;
    int m_nSecond = 0;
};

// A group built from members: members on the same variable are ORed, the sets of members
// on different variables ANDed, through a tree of hidden combined groups under a root.
class CMultiFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CMultiFilter(CFilterList *pOwner);

    BOOL AddFilter(CFilter *pMember);
    void Clear();
    QString GetDescription() const;
    int GetRootIndex() const { return m_nRoot; }
    void SetRootIndex(int index) { m_nRoot = index; }
    CCompoundFilter *GetRoot() const;

    BOOL UsesColumn(int column) const override;
    int GetColumn() const override { return -1; }
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL ReferencesIndex(int index) const override { return index == m_nRoot ? TRUE : FALSE; }
    std::vector<int> GetOperandIndexes() const override { return {m_nRoot}; }
    BOOL References(const CFilter *pGroup) const override;
    BOOL DependsOnIndex(int index) const override;
    BOOL DependsOn(const CFilter *pGroup) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;
    void ForgetIndex(int index) override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    int m_nRoot = 0;
};

// Stands for one target of a goal through an attached hidden simple group.
class CGoalTargetFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CGoalTargetFilter(CFilterList *pOwner);

    int GetTargetID() const { return m_nTargetID; }
    void SetTargetID(int id) { m_nTargetID = id; }
    int GetSimpleIndex() const { return m_nSimple; }
    void SetSimpleIndex(int index) { m_nSimple = index; }
    CSimpleFilter *GetSimpleFilter() const;
    void SetFromTarget(const CGoalTarget &target);

    BOOL UsesColumn(int column) const override { return GetColumn() == column ? TRUE : FALSE; }
    int GetColumn() const override;
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL ReferencesIndex(int index) const override { return index == m_nSimple ? TRUE : FALSE; }
    std::vector<int> GetOperandIndexes() const override { return {m_nSimple}; }
    BOOL References(const CFilter *pGroup) const override;
    BOOL DependsOnIndex(int index) const override;
    BOOL DependsOn(const CFilter *pGroup) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;
    void ForgetIndex(int index) override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    int m_nReserved = 0;
    int m_nTargetID = 0;
    int m_nSimple = 0;
};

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
    int m_nGroup = 0;
    std::vector<int> m_aMembers;
    int m_nGoalID = 0;
};

// A system group on the data state of one variable (missing, out of range, a category...).
class CVariableFilter : public CFilter
{
public:
    BOOL HasExactCondition(CDatabaseDesc *pDictionary) const override;
    explicit CVariableFilter(CFilterList *pOwner);

    BOOL SetCondition(int column, int state, CDatabaseDesc *pDictionary, int categoryValue);
    static BOOL CheckValue(const CColumnDesc &desc, int x, int state);
    int GetState() const { return m_nState; }
    int GetCategoryValue() const { return m_nCategoryValue; }
    BOOL SetCategoryValue(int value) { m_nCategoryValue = value; return TRUE; }
    // Direct setters for copies and for reading.
    void SetFields(int column, int state, int categoryValue)
    {
        m_nColumn = column;
        m_nState = state;
        m_nCategoryValue = categoryValue;
    }

    BOOL UsesColumn(int column) const override { return column == m_nColumn ? TRUE : FALSE; }
    int GetColumn() const override { return m_nColumn; }
    int GetTableMask() const override;
    int CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo = nullptr) const override;
    BOOL Delete(BOOL confirm, BOOL dependants, BOOL operands) override;
    QString DumpText() const override;

protected:
    QString BuildWhereClause(CDatabaseDesc *pDictionary) const override;
    BOOL MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const override;
    void SerializeData(CArchive &ar) override;

private:
    QString Piece(const CColumnDesc &desc, int state, BOOL negated) const;

    int m_nColumn = -1;
    int m_nState = 0;
    int m_nCategoryValue = -1;
};
