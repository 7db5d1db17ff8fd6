/*
 * Owns the groups in numbered slots; the slot number is how groups refer to one another, and 0
 * means no group. A removed group leaves its slot empty so that later numbers do not shift, and
 * Detach makes the others forget the number before it is given out again. Added, copied and loaded
 * groups enter through Place and PutFilter, which set the owner and choose the slot. Saving writes
 * the slots in order, empty ones included; loading switches slot reuse off to get the same numbers
 * back, then checks the operand links. A failed load leaves only the all-students group.
 */
#include "app/groups/FilterList.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/groups/Goal.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCollation.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>

#include <algorithm>

namespace {

const QString kSource = QStringLiteral("Filter");

// More slots than any real list holds; a count above it marks a damaged block.
constexpr int kMaxSlots = 1 << 20;
// Limits of a group's operand tree, counted as if shared operands were repeated: its text,
// row check and copies walk the whole tree, and a stored list past them is refused.
constexpr int64_t kMaxExpansion = 1 << 16;
constexpr int kMaxDepth = 1000;

bool IsVariableGroup(const CFilter *group)
{
    // Null counts as no variable group, so loops can pass an empty slot straight in.
    return group && group->GetType() == FT_VARIABLE;
}

// Stable exchange sort by a key.
template <class Key> void StableSort(std::vector<CFilter *> &groups, Key key)
{
    std::stable_sort(groups.begin(), groups.end(), [&](const CFilter *a, const CFilter *b) { return key(a) < key(b); });
}

} // namespace

// ---- CFilterCriteria

BOOL CFilterCriteria::Matches(const CFilter *pGroup) const
{
    if (!pGroup)
        return FALSE;
    // The flags are compared by value, so both sides have to be exactly TRUE or FALSE.
    if ((m_nChecks & FC_VISIBLE) && pGroup->IsVisible() != m_bVisible)
        return FALSE;
    // Kinds are single bits, so one AND tests membership: a mask of 3 lets in FT_SIMPLE (1) and
    // FT_COMPOUND (2).
    if ((m_nChecks & FC_TYPEMASK) && !(pGroup->GetType() & m_nTypeMask))
        return FALSE;
    const bool dependsOn = m_nChecks & FC_DEPENDSON;
    const bool dependedOnBy = m_nChecks & FC_DEPENDEDONBY;
    if (dependsOn && dependedOnBy) {
        if (!pGroup->DependsOn(m_pReference) || pGroup->IsDependedOnBy(m_pReference))
            return FALSE;
    } else if (dependsOn) {
        if (!pGroup->DependsOn(m_pReference))
            return FALSE;
    } else if (dependedOnBy) {
        if (!pGroup->IsDependedOnBy(m_pReference))
            return FALSE;
    }
    // Bears on goal groups alone; other kinds pass untested. With an empty collection of goals
    // every goal group is refused.
    if ((m_nChecks & FC_GOALS) && pGroup->GetType() == FT_GOAL) {
        const int id = static_cast<const CGoalFilter *>(pGroup)->GetGoalID();
        if (std::none_of(m_aGoals.begin(), m_aGoals.end(), [id](const CGoal *g) { return g && g->GetID() == id; }))
            return FALSE;
    }
    if ((m_nChecks & FC_GOALTARGETS) && pGroup->GetType() == FT_GOALTARGET) {
        const int id = static_cast<const CGoalTargetFilter *>(pGroup)->GetTargetID();
        if (std::none_of(m_aTargets.begin(), m_aTargets.end(),
                         [id](const CGoalTarget *t) { return t && t->GetID() == id; }))
            return FALSE;
    }
    return TRUE;
}

// ---- CFilterList

CFilterList::CFilterList()
{
    Reset();
}

CFilterList::~CFilterList()
{
    // Groups are destroyed with their slots; none of them may reach back into the list.
    for (auto &slot : m_aSlots)
        if (slot)
            slot->SetOwner(nullptr);
}

void CFilterList::Reset()
{
    for (auto &slot : m_aSlots)
        if (slot)
            slot->SetOwner(nullptr);
    m_aSlots.clear();
    // Slot 0 is left empty because index 0 means no group; the all-students group takes slot 1 and
    // becomes current.
    m_aSlots.resize(2);
    m_aSlots[1] = std::make_unique<CFilter>(this);
    m_nCurrent = 1;
    // A load that broke off has left reuse switched off, so it is switched on again here.
    m_bReuseSlots = TRUE;
}

int CFilterList::Clear()
{
    // Begins at 2 to keep slot 1, where Reset puts the all-students group. Going by index works
    // because Delete empties a slot without moving the others.
    for (int i = 2; i < GetSize(); ++i) {
        CFilter *group = GetFilter(i);
        if (group)
            group->Delete(FALSE, FALSE, FALSE);
        if (i < GetSize())
            m_aSlots[static_cast<size_t>(i)].reset();
    }
    // The slots themselves remain: a list of 10 still answers 10, with slots 2 to 9 free for
    // reuse.
    return GetSize();
}

template <class T> T *CFilterList::NewFilter()
{
    auto group = std::make_unique<T>(this);
    // Taken before the move, which leaves group null; the object itself stays where it is, now
    // owned by the list.
    T *raw = group.get();
    Place(std::move(group), m_nCurrent <= 0);
    return raw;
}

CSimpleFilter *CFilterList::NewSimpleFilter()
{
    return NewFilter<CSimpleFilter>();
}
CCompoundFilter *CFilterList::NewCompoundFilter()
{
    return NewFilter<CCompoundFilter>();
}
CMultiFilter *CFilterList::NewMultiFilter()
{
    return NewFilter<CMultiFilter>();
}
CGoalTargetFilter *CFilterList::NewGoalTargetFilter()
{
    return NewFilter<CGoalTargetFilter>();
}
CGoalFilter *CFilterList::NewGoalFilter()
{
    return NewFilter<CGoalFilter>();
}

// The common way in for a new group: the list takes ownership, enters itself as owner and answers
// the slot number. Null gives 0.
int CFilterList::Place(std::unique_ptr<CFilter> pGroup, BOOL makeCurrent)
{
    if (!pGroup)
        return 0;
    pGroup->SetOwner(this);
    const int index = PutFilter(std::move(pGroup));
    if (makeCurrent)
        m_nCurrent = index;
    return index;
}

int CFilterList::AddSimpleFilter(std::unique_ptr<CSimpleFilter> pGroup)
{
    return Place(std::move(pGroup), m_nCurrent <= 0);
}
int CFilterList::AddCompoundFilter(std::unique_ptr<CCompoundFilter> pGroup)
{
    return Place(std::move(pGroup), m_nCurrent <= 0);
}
int CFilterList::AddMultiFilter(std::unique_ptr<CMultiFilter> pGroup)
{
    return Place(std::move(pGroup), m_nCurrent <= 0);
}
int CFilterList::AddGoalTargetFilter(std::unique_ptr<CGoalTargetFilter> pGroup)
{
    return Place(std::move(pGroup), m_nCurrent <= 0);
}
int CFilterList::AddGoalFilter(std::unique_ptr<CGoalFilter> pGroup)
{
    return Place(std::move(pGroup), m_nCurrent <= 0);
}
int CFilterList::AddVariableFilter(std::unique_ptr<CVariableFilter> pGroup)
{
    // Unlike the other adders, this one leaves the current index alone even when none is set.
    return Place(std::move(pGroup), FALSE);
}

int CFilterList::AddFilter(std::unique_ptr<CFilter> pGroup)
{
    if (!pGroup)
        return 0;
    // A group of another list names its operands by that list's indexes, which mean something else
    // here. CopyTo brings the operands along and renumbers them; the group handed in is destroyed
    // on return.
    if (pGroup->GetOwner() && pGroup->GetOwner() != this) {
        const int index = pGroup->CopyTo(this, FALSE);
        // A group brought in from another list becomes current even if there was a current one.
        m_nCurrent = index;
        return index;
    }
    return Place(std::move(pGroup), m_nCurrent < 1);
}

int CFilterList::AddFilter(const CFilter *pOtherListsGroup)
{
    if (!pOtherListsGroup)
        return 0;
    const int index = pOtherListsGroup->CopyTo(this, FALSE);
    // Only a group from elsewhere becomes current; for a group of this list the current one stays.
    if (pOtherListsGroup->GetOwner() != this)
        m_nCurrent = index;
    return index;
}

int CFilterList::PutFilter(std::unique_ptr<CFilter> pGroup)
{
    // Takes the lowest free slot from 1 up, or else adds one at the end. With slots 1 and 3 filled
    // and 2 empty, a new group gets 2; with reuse off it gets 4.
    if (m_bReuseSlots) {
        for (size_t i = 1; i < m_aSlots.size(); ++i) {
            if (!m_aSlots[i]) {
                m_aSlots[i] = std::move(pGroup);
                return static_cast<int>(i);
            }
        }
    }
    m_aSlots.push_back(std::move(pGroup));
    return GetSize() - 1;
}

CFilter *CFilterList::GetFilter(int index) const
{
    // An index out of range and an emptied slot both give null, so callers can run over all slots
    // and skip the nulls.
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_aSlots[static_cast<size_t>(index)].get();
}

int CFilterList::IndexOf(const CFilter *pGroup) const
{
    if (!pGroup)
        return 0;
    // Compares addresses without reading through pGroup. A group the list does not hold gives 0.
    for (int i = 1; i < GetSize(); ++i)
        if (m_aSlots[static_cast<size_t>(i)].get() == pGroup)
            return i;
    return 0;
}

int CFilterList::GetFilterCount() const
{
    return static_cast<int>(
        std::count_if(m_aSlots.begin(), m_aSlots.end(), [](const auto &s) { return s != nullptr; }));
}

CFilter *CFilterList::GetCurrentFilter()
{
    // A current index that names no group is moved to the first filled slot and stays there, which
    // is why this method is not const. Null comes back only when no slot from 1 up is filled.
    if (CFilter *group = GetFilter(m_nCurrent); group && m_nCurrent > 0)
        return group;
    for (int i = 1; i < GetSize(); ++i) {
        if (CFilter *group = GetFilter(i)) {
            m_nCurrent = i;
            return group;
        }
    }
    return nullptr;
}

int CFilterList::SetCurrentFilter(const CFilter *pGroup)
{
    const int index = IndexOf(pGroup);
    // A group not held here changes nothing and gives the slot count, one past the last valid
    // index, so the caller can tell it from a real one.
    if (index <= 0)
        return GetSize();
    m_nCurrent = index;
    return index;
}

BOOL CFilterList::DeleteFilter(CFilter *pGroup)
{
    // Membership is tested before pGroup is used. FALSE therefore means either a group not held
    // here or a deletion that was cancelled.
    if (!Contains(pGroup))
        return FALSE;
    return pGroup->Delete(TRUE, TRUE, TRUE);
}

BOOL CFilterList::SwapFilters(const CFilter *pA, const CFilter *pB)
{
    const int a = IndexOf(pA);
    const int b = IndexOf(pB);
    if (a <= 0 || b <= 0)
        return FALSE;
    std::swap(m_aSlots[static_cast<size_t>(a)], m_aSlots[static_cast<size_t>(b)]);
    return TRUE;
}

BOOL CFilterList::SwapByIndex(int i, int j)
{
    if (i < 0 || j < 0 || i >= GetSize() || j >= GetSize())
        return FALSE;
    std::swap(m_aSlots[static_cast<size_t>(i)], m_aSlots[static_cast<size_t>(j)]);
    return TRUE;
}

std::unique_ptr<CFilter> CFilterList::Detach(const CFilter *pGroup)
{
    std::unique_ptr<CFilter> detached;
    std::vector<int> emptied;
    for (int i = 1; i < GetSize(); ++i) {
        auto &slot = m_aSlots[static_cast<size_t>(i)];
        if (slot && slot.get() == pGroup) {
            // Moving out leaves the slot null but in place, so the indexes of the groups behind it
            // stay right.
            detached = std::move(slot);
            emptied.push_back(i);
        }
    }
    // A later group may take an emptied slot: nothing may keep pointing at it.
    for (int index : emptied)
        for (auto &slot : m_aSlots)
            if (slot)
                slot->ForgetIndex(index);
    return detached;
}

int CFilterList::FindFilters(std::vector<CFilter *> &out, const CFilterCriteria &criteria) const
{
    // The result is emptied first; FindFiltersByName and FindFiltersUnique keep what the caller
    // already has in out.
    out.clear();
    for (int i = 1; i < GetSize(); ++i)
        if (CFilter *group = GetFilter(i); group && criteria.Matches(group))
            out.push_back(group);
    return static_cast<int>(out.size());
}

int CFilterList::FindFiltersByName(std::vector<CFilter *> &out, const CFilterCriteria &criteria) const
{
    const CTextCollation collation;
    for (int i = 1; i < GetSize(); ++i) {
        CFilter *group = GetFilter(i);
        if (!group || !criteria.Matches(group))
            continue;
        const QString name = group->GetName();
        // The group goes before the first entry whose name sorts later, so equal names stay in
        // slot order: B goes between A and C. Entries the caller left in out must already be in
        // name order.
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const CFilter *other) { return collation.Compare(other->GetName(), name) > 0; });
        out.insert(it, group);
    }
    return static_cast<int>(out.size());
}

int CFilterList::FindFiltersUnique(std::vector<CFilter *> &out, const CFilterCriteria &criteria) const
{
    for (int i = 1; i < GetSize(); ++i) {
        CFilter *group = GetFilter(i);
        // The search through out lets several calls gather into one collection without entering a
        // group twice.
        if (group && criteria.Matches(group) && std::find(out.begin(), out.end(), group) == out.end())
            out.push_back(group);
    }
    return static_cast<int>(out.size());
}

int CFilterList::FindByName(const QString &name) const
{
    // The comparison is exact, case included, and the lowest matching slot wins.
    for (int i = 1; i < GetSize(); ++i)
        if (const CFilter *group = GetFilter(i); group && group->GetName() == name)
            return i;
    return 0;
}

int CFilterList::FindByWhereClause(const QString &where, CDatabaseDesc *pDictionary) const
{
    // Builds each group's SQL text and compares it character by character, so two conditions that
    // mean the same but are written differently do not match.
    for (int i = 1; i < GetSize(); ++i)
        if (const CFilter *group = GetFilter(i); group && group->GetWhereClause(pDictionary) == where)
            return i;
    return 0;
}

// ---- System variable groups

CVariableFilter *CFilterList::FindVariableFilter(int column, int state) const
{
    for (int i = 1; i < GetSize(); ++i) {
        CFilter *group = GetFilter(i);
        if (!IsVariableGroup(group))
            continue;
        auto *variable = static_cast<CVariableFilter *>(group);
        // With VS_CATEGORY this finds the first category group of the column, whatever its value;
        // FindCategoryFilter compares the value as well.
        if (variable->GetColumn() == column && variable->GetState() == state)
            return variable;
    }
    return nullptr;
}

CVariableFilter *CFilterList::FindCategoryFilter(int column, int state, int categoryValue) const
{
    if (state != VS_CATEGORY)
        return nullptr;
    for (int i = 1; i < GetSize(); ++i) {
        CFilter *group = GetFilter(i);
        if (!IsVariableGroup(group))
            continue;
        // The type code tested just above is what makes this static_cast valid.
        auto *variable = static_cast<CVariableFilter *>(group);
        if (variable->GetColumn() == column && variable->GetState() == state &&
            variable->GetCategoryValue() == categoryValue)
            return variable;
    }
    return nullptr;
}

int CFilterList::GetVariableFiltersOfColumn(std::vector<CFilter *> &out, int column, BOOL sortCategories) const
{
    return GetVariableFilters(out, CFilterCriteria(), column, sortCategories);
}

int CFilterList::GetVariableFilters(std::vector<CFilter *> &out, const CFilterCriteria &criteria, int column,
                                    BOOL sortCategories) const
{
    out.clear();
    if (m_aSlots.empty())
        return 0;
    std::vector<CFilter *> categories;
    std::vector<CFilter *> states;
    for (int i = 1; i < GetSize(); ++i) {
        CFilter *group = GetFilter(i);
        // The kind is tested first: it weeds out empty slots, and the cast below depends on it.
        if (!IsVariableGroup(group) || group->GetColumn() != column || !criteria.Matches(group))
            continue;
        (static_cast<CVariableFilter *>(group)->GetState() == VS_CATEGORY ? categories : states).push_back(group);
    }
    StableSort(states, [](const CFilter *g) { return static_cast<const CVariableFilter *>(g)->GetState(); });
    if (sortCategories)
        StableSort(categories,
                   [](const CFilter *g) { return static_cast<const CVariableFilter *>(g)->GetCategoryValue(); });
    // Category groups come first, in slot order or by value if asked, followed by the other states
    // in order of their state code.
    out = categories;
    out.insert(out.end(), states.begin(), states.end());
    return static_cast<int>(out.size());
}

int CFilterList::CreateVariableFilters(CDatabaseDesc *pDictionary)
{
    if (!pDictionary)
        return 0;
    // Columns are numbered through from 0: with 30 perennial and 20 annual ones, 0 to 49 are
    // visited. The answer is this number of columns, not of groups made.
    const int count = pDictionary->GetPerennialCount() + pDictionary->GetAnnualCount();
    for (int column = 0; column < count; ++column)
        CreateVariableFiltersForColumn(pDictionary, column);
    return count;
}

void CFilterList::CreateVariableFiltersForColumn(CDatabaseDesc *pDictionary, int column)
{
    CColumnDesc desc;
    if (!pDictionary || !pDictionary->GetColumnDesc(column, desc))
        return;
    auto ensure = [&](int state, int value) {
        CVariableFilter *existing =
            state == VS_CATEGORY ? FindCategoryFilter(column, state, value) : FindVariableFilter(column, state);
        // An existing group is updated in place, so it keeps its slot and the groups built on it
        // still find it. Running this again therefore adds no duplicates.
        if (existing) {
            existing->SetCondition(column, state, pDictionary, value);
            return;
        }
        auto group = std::make_unique<CVariableFilter>(this);
        // If SetCondition refuses, the new group is never added and is destroyed when the lambda
        // ends.
        if (group->SetCondition(column, state, pDictionary, value))
            AddVariableFilter(std::move(group));
    };
    switch (desc.GetType()) {
    case CT_NUMBER:
    case CT_DECIMAL:
        for (int state : {VS_MISSING, VS_OUT_OF_RANGE_HIGH, VS_OUT_OF_RANGE_LOW, VS_OUT_OF_RANGE, VS_VALID, VS_INVALID})
            ensure(state, -1);
        break;
    case CT_CATEGORY:
        // The first two positions get no category group, and neither does a value of 0 or less.
        // With 5 categories, positions 2, 3 and 4 are looked at.
        for (int position = 2; position < desc.GetCategoryCount(); ++position) {
            const int value = desc.GetCategoryDBValue(position);
            if (value > 0)
                ensure(VS_CATEGORY, value);
        }
        for (int state : {VS_CATEGORY_MISSING, VS_CATEGORY_NA, VS_VALID, VS_INVALID})
            ensure(state, -1);
        break;
    default: break;
    }
}

BOOL CFilterList::OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label)
{
    CVariableFilter *p = FindCategoryFilter(column, VS_CATEGORY, oldValue);
    if (!p)
        return TRUE;
    CVariableFilter *q = FindCategoryFilter(column, VS_CATEGORY, newValue);
    // A group for the new value exists already, or there is no new value: renaming would give two
    // groups for one value, so the old group goes instead, with its dependants and operands and
    // without a question.
    if (q || newValue == -1) {
        const BOOL result = p->Delete(FALSE, TRUE, TRUE);
        // Searches afresh each time, since a cascade may have destroyed further groups in between.
        while (CVariableFilter *more = FindCategoryFilter(column, VS_CATEGORY, oldValue))
            more->Delete(FALSE, TRUE, TRUE);
        return result;
    }
    // The group keeps its slot, so groups built on it follow the new value without being changed
    // themselves.
    p->SetCategoryValue(newValue);
    if (!label.isEmpty())
        p->SetName(label);
    return TRUE;
}

// ---- Copy and archive

int CFilterList::Copy(const CFilterList &other)
{
    if (&other == this)
        return GetSize();
    // Slot for slot through the stored block: every group is copied once, at its own index,
    // with its visible flag, and the current group stays current.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        CArchive out(&buffer, CArchive::store);
        // Serialize is not const because it also loads; with a storing archive it only goes
        // through the slots and reads the current index.
        const_cast<CFilterList &>(other).Serialize(out);
        out.Close();
    }
    // Writing has left the position at the end of the block.
    buffer.seek(0);
    CArchive in(&buffer, CArchive::load);
    try {
        Serialize(in);
    } catch (const CException &e) {
        // Serialize has already reset this list by the time the exception arrives, so only the log
        // entry is left to make.
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return other.GetSize();
}

void CFilterList::CheckReferences(const QString &fileName) const
{
    // Each group's expansion (itself and its operands' expansions) is counted without
    // recursion, so that no stored chain can exhaust the stack; a group met again while
    // its own expansion is open is a cycle.
    enum : uint8_t { kNew, kOpen, kDone };
    const size_t count = m_aSlots.size();
    std::vector<uint8_t> state(count, kNew);
    std::vector<int64_t> size(count, 0);
    std::vector<int> depth(count, 0);
    auto operands = [this](size_t i) {
        std::vector<size_t> found;
        // Absent operands are left out, as they add nothing to the expansion.
        for (int index : m_aSlots[i]->GetOperandIndexes())
            if (index > 0 && index < GetSize() && m_aSlots[static_cast<size_t>(index)])
                found.push_back(static_cast<size_t>(index));
        return found;
    };
    const auto refuse = [&fileName] { throw CArchiveException(CArchiveException::badIndex, fileName); };
    for (size_t start = 1; start < count; ++start) {
        if (!m_aSlots[start] || state[start] != kNew)
            continue;
        std::vector<std::pair<size_t, std::vector<size_t>>> stack;
        stack.emplace_back(start, operands(start));
        state[start] = kOpen;
        while (!stack.empty()) {
            // These names refer into the stack. The emplace_back below may move its entries, so
            // neither may be used after it; the continue fetches them anew.
            auto &[node, pending] = stack.back();
            if (!pending.empty()) {
                const size_t next = pending.back();
                pending.pop_back();
                if (state[next] == kOpen)
                    refuse();
                // A finished group is not entered again, since its size and depth are already
                // known. Each group is thus expanded once, however many others use it.
                if (state[next] == kNew) {
                    state[next] = kOpen;
                    stack.emplace_back(next, operands(next));
                }
                continue;
            }
            // All operands are done by now, and each use counts in full. In a chain where every
            // group uses the one before it twice, the sizes run 1, 3, 7, 15; the 16th group has
            // 65535 and still passes, the 17th has 131071 and is refused. The 64-bit total leaves
            // room to add up many operands before the test.
            int64_t total = 1;
            int deepest = 0;
            for (size_t operand : operands(node)) {
                total += size[operand];
                deepest = std::max(deepest, depth[operand]);
            }
            if (total > kMaxExpansion || deepest + 1 > kMaxDepth)
                refuse();
            size[node] = total;
            depth[node] = deepest + 1;
            state[node] = kDone;
            stack.pop_back();
        }
    }
}

void CFilterList::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        // The count covers empty slots too, and each of those is written as -1 in place of a type
        // code, so that later groups keep their numbers.
        ar << GetSize();
        for (const auto &slot : m_aSlots) {
            if (slot)
                slot->Serialize(ar);
            else
                ar << -1;
        }
        ar << m_nCurrent;
        return;
    }
    try {
        // With reuse on, a group would drop into an earlier empty slot and the stored operand
        // indexes would name the wrong groups.
        m_bReuseSlots = FALSE;
        int count = 0;
        ar >> count;
        // Two is the least a list has: slot 0 and the slot for the first group. The test comes
        // before the old groups are dropped and before the loop trusts the count.
        if (count < 2 || count > kMaxSlots)
            throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
        for (auto &slot : m_aSlots)
            if (slot)
                slot->SetOwner(nullptr);
        m_aSlots.clear();
        for (int i = 0; i < count; ++i) {
            int tag = 0;
            ar >> tag;
            if (tag == -1) {
                m_aSlots.emplace_back();
                continue;
            }
            // Slot 0 never holds a group.
            if (i == 0)
                throw CArchiveException(CArchiveException::genericException, ar.GetFileName());
            CFilter *group = nullptr;
            switch (tag) {
            case FT_SIMPLE: group = NewSimpleFilter(); break;
            case FT_COMPOUND: group = NewCompoundFilter(); break;
            case FT_MULTI: group = NewMultiFilter(); break;
            case FT_GOAL: group = NewGoalFilter(); break;
            case FT_GOALTARGET: group = NewGoalTargetFilter(); break;
            case FT_VARIABLE: {
                auto variable = std::make_unique<CVariableFilter>(this);
                group = variable.get();
                AddVariableFilter(std::move(variable));
                break;
            }
            case FT_ALLSTUDENTS: {
                auto all = std::make_unique<CFilter>(this);
                group = all.get();
                // The owner is already this list, so the group is placed as it is and the pointer
                // in group stays valid.
                AddFilter(std::move(all));
                break;
            }
            default:
                // The block gives no way to skip a kind it does not name.
                throw CArchiveException(CArchiveException::badClass, ar.GetFileName());
            }
            // The group is in its slot before its data is read. Its operands may not be there yet,
            // since an index can name a later slot.
            group->Serialize(ar);
        }
        m_bReuseSlots = TRUE;
        // Comes last and so replaces whatever the adders above may have set. An index that names
        // no group is put right by GetCurrentFilter.
        ar >> m_nCurrent;
        // Has to wait until all slots are filled, as operands may stand behind the groups that use
        // them.
        CheckReferences(ar.GetFileName());
    } catch (...) {
        // A half-read list is dropped as a whole before the exception goes on to the caller.
        Reset();
        throw;
    }
}

BOOL CFilterList::ReadFile(const QString &path)
{
    // A missing file gives FALSE without a log entry and leaves the list at its starting state.
    if (!QFile::exists(path)) {
        Reset();
        return FALSE;
    }
    try {
        CArchive ar(path, CArchive::load);
        Serialize(ar);
        // Trailing bytes mean the block is not what was written.
        if (ar.GetFile() && !ar.GetFile()->atEnd())
            throw CArchiveException(CArchiveException::genericException, path);
        return TRUE;
    } catch (const CException &e) {
        // Needed besides the Reset in Serialize: the test for trailing bytes throws after the list
        // has been filled.
        Reset();
        CJOVApp::LogException(&e, kSource, __LINE__);
    } catch (const std::exception &) {
        Reset();
        CJOVApp::LogError(QStringLiteral("Unable to read the groups file %1.").arg(path), kSource, __LINE__);
    }
    return FALSE;
}

BOOL CFilterList::WriteFile(const QString &path)
{
    try {
        CArchive ar(path, CArchive::store);
        Serialize(ar);
        // Closed inside the try, so that an exception thrown on closing also ends in FALSE.
        ar.Close();
        return TRUE;
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return FALSE;
}

// ---- Pickers

void CFilterList::FillCombo(CChoiceList &combo)
{
    const CFilter *current = GetCurrentFilter();
    FillComboSelect(combo, current);
}

int CFilterList::FillComboSelect(CChoiceList &combo, const CFilter *pSelect) const
{
    combo.Clear();
    for (int i = 1; i < GetSize(); ++i) {
        const CFilter *group = GetFilter(i);
        if (!group)
            continue;
        // Rows are numbered over filled slots only, so row and slot number drift apart after the
        // first gap. The slot number is handed over along with the name.
        const int row = combo.Add(group->GetName(), i);
        if (group == pSelect)
            combo.m_nSelected = row;
    }
    return GetSize();
}

CFilter *CFilterList::GetSelectedFilter(const CChoiceList &combo) const
{
    if (combo.m_nSelected < 0)
        return nullptr;
    // The row is turned back into a slot by counting filled slots, which holds only while the list
    // is as it was when the combo was filled.
    const int index = GetIndexOfNth(combo.m_nSelected);
    return index > 0 ? GetFilter(index) : nullptr;
}

int CFilterList::GetIndexOfNth(int n) const
{
    int seen = 0;
    // n counts filled slots from 0: with slots 1 and 3 filled, 0 gives 1, 1 gives 3, and 2 gives
    // -1.
    for (int i = 1; i < GetSize(); ++i) {
        if (!GetFilter(i))
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    return -1;
}

void CFilterList::SelectInCombo(CChoiceList &combo, const CFilter *pGroup) const
{
    const int index = IndexOf(pGroup);
    // A group not held here leaves the selection as it was.
    if (index <= 0)
        return;
    int position = 0;
    // The reverse of GetIndexOfNth: counts the filled slots up to and including the group's own.
    // With slots 1 and 3 filled, the group in 3 is counted second and gets row 1.
    for (int i = 1; i <= index; ++i)
        if (GetFilter(i))
            ++position;
    combo.m_nSelected = position - 1;
}

QString CFilterList::DumpText() const
{
    QString text;
    // Starts at 0, unlike the searches, so that the text shows each slot under its own number,
    // blank ones included.
    for (int i = 0; i < GetSize(); ++i) {
        if (i == m_nCurrent)
            text += QStringLiteral("CURRENT FILTER\n");
        text += QStringLiteral("Filter index:  %1\n").arg(i);
        const CFilter *group = GetFilter(i);
        text += group ? group->DumpText() : QStringLiteral("Filter is Blank\n\n");
    }
    return text;
}

void CFilterList::Dump() const
{
    qDebug().noquote() << DumpText();
}
