#include "app/groups/Filter.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/StoredDate.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kSource = QStringLiteral("Filter");

// The condition every student meets; run against [StudentJoinQuery], so the key is named
// without a table qualifier (the query is the only table of the FROM clause).
const QString kEveryStudent = QStringLiteral(" ( [Student ID] >= -2000000000 ) ");

// The condition no student meets. A group whose row check accepts no row says so in SQL too;
// an empty text would mean every student.
const QString kNoStudent = QStringLiteral("1 = 0");

bool Describe(CDatabaseDesc *pDictionary, int column, CColumnDesc &desc)
{
    return pDictionary && pDictionary->GetColumnDesc(column, desc);
}

// The upper bound as SQL may use it: never the missing code itself, so that a range over an
// unbounded column does not take in the empty values.
int SqlUpperBound(const CColumnDesc &desc)
{
    return std::min(desc.GetUpperBound(), VALUE_MISSING - 1);
}

bool IsNumeric(int type) { return type == CT_NUMBER || type == CT_DECIMAL; }

// The values a condition other than "equal to" may take, in the row check; the SQL text
// of a simple group says the same. A Number within its bounds, never the missing code; a
// Category value other than Missing (-1) and Not Applicable (0), listed or not; Yes or No.
// An equality takes exactly the value it names, so "equal to Missing" is asked for.
bool IsCountedValue(const CColumnDesc &desc, int x)
{
    switch (desc.GetType()) {
    case CT_NUMBER:
    case CT_DECIMAL: return desc.GetLowerBound() <= x && x <= SqlUpperBound(desc);
    case CT_CATEGORY:
        return x != CATEGORY_MISSING && x != CATEGORY_NOT_APPLICABLE && x > -VALUE_MISSING && x < VALUE_MISSING;
    case CT_YESNO: return x == 0 || x == 1;
    default: return false;
    }
}

// The calendar day of a stored date, or -1 for no date. The record sheet and the importer take
// no date before 1 January 1970 and show an earlier stored value (the cleared value 0 among
// them) as no date, so an earlier day is no date here too.
int StoredDay(double stored)
{
    if (!(stored >= kFirstDateDay) || stored >= static_cast<double>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<int>(std::floor(stored));
}

// A date condition over whole days: a stored date with a time of day still falls on its day.
QString DateCondition(const QString &name, int code, int value, int secondValue)
{
    const qint64 day = value;
    const qint64 next = day + 1;
    QString text = QStringLiteral("%1 >= %2").arg(name).arg(kFirstDateDay);
    switch (code) {
    case 0: return text + QStringLiteral(" AND %1 >= %2 AND %1 < %3").arg(name).arg(day).arg(next);
    case 1: return text + QStringLiteral(" AND (%1 < %2 OR %1 >= %3)").arg(name).arg(day).arg(next);
    case 2: return text + QStringLiteral(" AND %1 >= %2").arg(name).arg(next);
    case 3: return text + QStringLiteral(" AND %1 < %2").arg(name).arg(day);
    case 4: return text + QStringLiteral(" AND %1 >= %2").arg(name).arg(day);
    case 5: return text + QStringLiteral(" AND %1 < %2").arg(name).arg(next);
    case 6:
        return text + QStringLiteral(" AND %1 >= %2 AND %1 < %3").arg(name).arg(day).arg(static_cast<qint64>(secondValue) + 1);
    default: return kNoStudent;
    }
}

// Whether a variable group's state is a state of the column's type; a group left over from
// an earlier type of its variable selects nobody.
bool StateApplies(int type, int state)
{
    switch (state) {
    case VS_CATEGORY:
    case VS_CATEGORY_MISSING:
    case VS_CATEGORY_NA: return type == CT_CATEGORY;
    case VS_OUT_OF_RANGE:
    case VS_MISSING:
    case VS_OUT_OF_RANGE_HIGH:
    case VS_OUT_OF_RANGE_LOW: return IsNumeric(type);
    case VS_VALID:
    case VS_INVALID: return IsNumeric(type) || type == CT_CATEGORY;
    default: return false;
    }
}

} // namespace

// ---- CCompareOperator

QString CCompareOperator::GetSqlTextOf(int code)
{
    static const char *const texts[] = {" = ", " <> ", " > ", " < ", " >= ", " <= ", " between "};
    return (code >= 0 && code < 7) ? QString::fromLatin1(texts[code]) : QString();
}

QString CCompareOperator::GetNameOf(int code)
{
    static const char *const names[] = {"equal to", "not equal to", "greater than", "less than",
                                        "greater than or equal to", "less than or equal to", "between"};
    return (code >= 0 && code < 7) ? QString::fromLatin1(names[code]) : QString();
}

BOOL CCompareOperator::Compare(int x, int v) const
{
    switch (m_nCode) {
    case 0: return x == v;
    case 1: return x != v;
    case 2: return x > v;
    case 3: return x < v;
    case 4: return x >= v;
    case 5: return x <= v;
    default: return FALSE;
    }
}

BOOL CCompareOperator::CompareText(const QString &a, const QString &b) const
{
    // As the database compares its text fields: bytes, with ASCII letters taken as lower case.
    auto folded = [](const QString &s) {
        QByteArray bytes = s.toUtf8();
        for (char &ch : bytes)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return bytes;
    };
    const QByteArray x = folded(a);
    const QByteArray y = folded(b);
    const int c = x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
    switch (m_nCode) {
    case 0: return c == 0;
    case 1: return c != 0;
    case 2: return c > 0;
    case 3: return c < 0;
    case 4: return c >= 0;
    case 5: return c <= 0;
    default: return FALSE;
    }
}

// ---- CFilterConnector

BOOL CFilterConnector::SetCode(int code)
{
    if (code != 0 && code != 1)
        return FALSE;
    m_nCode = code;
    return TRUE;
}

QString CFilterConnector::GetTextOf(int code)
{
    if (code == 0)
        return QStringLiteral(" AND ");
    if (code == 1)
        return QStringLiteral(" OR ");
    return {};
}

BOOL CFilterConnector::Combine(BOOL a, BOOL b) const
{
    if (m_nCode == 0)
        return (a && b) ? TRUE : FALSE;
    if (m_nCode == 1)
        return (a || b) ? TRUE : FALSE;
    return FALSE;
}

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

BOOL CFilter::UsesColumn(int) const { return FALSE; }
int CFilter::GetColumn() const { return -1; }
int CFilter::GetTableMask() const { return 0; }

void CFilter::GetWhereClause(QString &where, CDatabaseDesc *pDictionary) const
{
    where = BuildWhereClause(pDictionary);
}

QString CFilter::BuildWhereClause(CDatabaseDesc *) const { return {}; }

void CFilter::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_nType;
        SerializeData(ar);
        ar << m_bVisible;
    } else {
        SerializeData(ar);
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
    if (pList == m_pOwner)
        return GetIndex();
    auto copy = std::make_unique<CFilter>(pList);
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddFilter(std::unique_ptr<CFilter>(std::move(copy)));
}

BOOL CFilter::ReferencesIndex(int) const { return FALSE; }
BOOL CFilter::References(const CFilter *) const { return FALSE; }
BOOL CFilter::DependsOnIndex(int) const { return FALSE; }
BOOL CFilter::DependsOn(const CFilter *) const { return FALSE; }

BOOL CFilter::IsReferencedByIndex(int index) const
{
    const CFilter *other = Operand(index);
    return other ? other->References(this) : FALSE;
}

BOOL CFilter::IsReferencedBy(const CFilter *pGroup) const { return pGroup ? pGroup->References(this) : FALSE; }

BOOL CFilter::IsDependedOnByIndex(int index) const
{
    const CFilter *other = Operand(index);
    return other ? other->DependsOn(this) : FALSE;
}

BOOL CFilter::IsDependedOnBy(const CFilter *pGroup) const { return pGroup ? pGroup->DependsOn(this) : FALSE; }

BOOL CFilter::Delete(BOOL, BOOL, BOOL)
{
    if (m_bDeleted)
        return TRUE;
    return Remove();
}

BOOL CFilter::Matches(CDatabaseDesc *pDictionary, CJoinImage *pCursor) const
{
    return pCursor ? Matches(pDictionary, static_cast<CDaoRecordset *>(pCursor->GetFieldRecordset())) : FALSE;
}

BOOL CFilter::Matches(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    return pRecordset ? MatchesRecord(pDictionary, pRecordset) : FALSE;
}

BOOL CFilter::MatchesInYear(CDatabaseDesc *pDictionary, CJoinImage *pCursor, int year) const
{
    return pCursor ? MatchesInYear(pDictionary, static_cast<CDaoRecordset *>(pCursor->GetFieldRecordset()), year) : FALSE;
}

BOOL CFilter::MatchesInYear(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset, int year) const
{
    if (!pDictionary || !pRecordset)
        return FALSE;
    int value = 0;
    if (!CDatabaseDesc::GetRecordsetValue(pDictionary->GetPerennialCount(), &value, pRecordset) || value != year)
        return FALSE;
    return Matches(pDictionary, pRecordset);
}

BOOL CFilter::MatchesRecord(CDatabaseDesc *, CDaoRecordset *) const { return TRUE; }

// Every student, in SQL and in the row check alike.
BOOL CFilter::HasExactCondition(CDatabaseDesc *) const { return TRUE; }

int CFilter::MakeCurrent()
{
    return m_pOwner ? m_pOwner->SetCurrentFilter(this) : 0;
}

void CFilter::Dump() const
{
    qDebug().noquote() << DumpText();
}

QString CFilter::DumpText() const { return QStringLiteral("All students filter:\n\n"); }

int CFilter::GetIndex() const { return m_pOwner ? m_pOwner->IndexOf(this) : 0; }

void CFilter::ForgetIndex(int) {}

CFilter *CFilter::Operand(int index) const
{
    return (m_pOwner && index > 0) ? m_pOwner->GetFilter(index) : nullptr;
}

int CFilter::CopyOperand(const CFilter *pOperand, CFilterList *pList, CFilterCopyMemo &memo)
{
    if (!pOperand)
        return 0;
    if (const auto found = memo.find(pOperand); found != memo.end())
        return found->second;
    const int index = pOperand->CopyTo(pList, TRUE, &memo);
    memo.emplace(pOperand, index);
    return index;
}

BOOL CFilter::CanTakeOperand(const CFilter *pGroup) const
{
    if (!pGroup)
        return TRUE;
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
    if (typeMask)
        criteria.SetTypeMask(typeMask);
    m_pOwner->FindFiltersByName(found, criteria);
    return found;
}

void CFilter::DeleteEach(const std::vector<CFilter *> &groups, BOOL confirm, BOOL dependants, BOOL operands,
                         const CFilter *pSkip) const
{
    CFilterList *list = m_pOwner;
    for (CFilter *group : groups) {
        // A cascade may already have destroyed a group of the collection: ask the list
        // before touching it.
        if (group == pSkip || group == this || !list || !list->Contains(group))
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
    const bool wasCurrent = list->GetCurrentFilter() == this;
    std::unique_ptr<CFilter> self = list->Detach(this);
    if (wasCurrent) {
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

// ---- CSimpleFilter

CSimpleFilter::CSimpleFilter(CFilterList *pOwner) : CFilter(pOwner, FT_SIMPLE, TRUE) {}

int CSimpleFilter::GetTableMask() const
{
    const int mask = CDatabaseDesc::GetTableMask(m_nColumn);
    return mask == 14 ? 8 : mask;
}

QString CSimpleFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    CColumnDesc desc;
    if (!Describe(pDictionary, m_nColumn, desc))
        return kNoStudent;
    const QString op = m_operator.GetSqlText();
    if (op.isEmpty())
        return kNoStudent;
    const QString name = BracketName(desc.GetOriginalName());
    const int code = m_operator.GetCode();
    switch (desc.GetType()) {
    case CT_TEXT:
        // A text has no range: "between" matches no row, in SQL as in the row check.
        if (code == 6)
            return kNoStudent;
        return name + QLatin1Char(' ') + op + QLatin1Char(' ') + QuoteSqlText(m_strText);
    case CT_NUMBER:
    case CT_DECIMAL: {
        // Every value makes a condition (a negative value too), so that the text selects
        // the rows the row check accepts.
        QString text = QStringLiteral("%1 %2 %3").arg(name, op).arg(m_nValue);
        const int upper = SqlUpperBound(desc);
        const int lower = desc.GetLowerBound();
        switch (code) {
        case 1:
            text += QStringLiteral(" AND %1 <= %2 AND %1 >= %3").arg(name).arg(upper).arg(lower);
            break;
        case 2:
        case 4:
            text += QStringLiteral(" AND %1 <= %2").arg(name).arg(upper);
            if (m_nValue < lower)
                text += QStringLiteral(" AND %1 >= %2").arg(name).arg(lower);
            break;
        case 3:
        case 5:
            text += QStringLiteral(" AND %1 >= %2").arg(name).arg(lower);
            if (m_nValue > upper)
                text += QStringLiteral(" AND %1 <= %2").arg(name).arg(upper);
            break;
        case 6:
            // The high end never reaches past the column's bounds into the missing code.
            text += QStringLiteral(" AND %1 ").arg(std::min(m_nSecondValue, upper));
            if (m_nValue < lower)
                text += QStringLiteral(" AND %1 >= %2").arg(name).arg(lower);
            break;
        default:
            break;
        }
        return text;
    }
    case CT_CATEGORY:
    case CT_YESNO: {
        QString text = QStringLiteral("%1 %2 %3").arg(name, op).arg(m_nValue);
        if (code == 1)
            text += QStringLiteral(" AND %1 > -2000000000 AND %1 < 2000000000").arg(name);
        else if (code == 6)
            text += QStringLiteral(" AND %1 ").arg(m_nSecondValue);
        if (code == 0)
            return text;
        // Missing and Not Applicable are no values of a range or an inequality.
        if (desc.GetType() == CT_YESNO)
            return text + QStringLiteral(" AND %1 >= 0 AND %1 <= 1").arg(name);
        text += QStringLiteral(" AND %1 <> -1 AND %1 <> 0").arg(name);
        if (code != 1)
            text += QStringLiteral(" AND %1 > -2000000000 AND %1 < 2000000000").arg(name);
        return text;
    }
    case CT_DATE: return DateCondition(name, code, m_nValue, m_nSecondValue);
    default:
        return kNoStudent;
    }
}

BOOL CSimpleFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CColumnDesc *pDesc = pDictionary ? pDictionary->PeekColumnDesc(m_nColumn) : nullptr;
    if (!pDesc)
        return FALSE;
    const CColumnDesc &desc = *pDesc;
    switch (desc.GetType()) {
    case CT_TEXT: {
        QString s;
        if (!CDatabaseDesc::GetRecordsetString(m_nColumn, &s, pRecordset))
            return FALSE;
        return m_operator.CompareText(s, m_strText);
    }
    case CT_NUMBER:
    case CT_CATEGORY:
    case CT_DECIMAL:
    case CT_YESNO: {
        int x = 0;
        if (!CDatabaseDesc::GetRecordsetValue(m_nColumn, &x, pRecordset))
            return FALSE;
        if (m_operator.GetCode() == 0)
            return x == m_nValue ? TRUE : FALSE;
        if (!IsCountedValue(desc, x))
            return FALSE;
        if (m_operator.GetCode() == 6)
            return CCompareOperator::IsBetween(x, m_nValue, m_nSecondValue);
        return m_operator.Compare(x, m_nValue);
    }
    case CT_DATE: {
        COleVariant value;
        if (!CDatabaseDesc::GetRecordsetVariant(m_nColumn, &value, pRecordset) || value.IsEmptyOrNull() ||
            value.vt == VT_BSTR)
            return FALSE;
        const int day = StoredDay(value.ToDouble());
        if (day < 0)
            return FALSE;
        if (m_operator.GetCode() == 6)
            return CCompareOperator::IsBetween(day, m_nValue, m_nSecondValue);
        return m_operator.Compare(day, m_nValue);
    }
    default:
        return FALSE;
    }
}

BOOL CSimpleFilter::HasExactCondition(CDatabaseDesc *) const
{
    // Every type and comparison has SQL that selects the rows the row check accepts.
    return TRUE;
}

void CSimpleFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_nColumn << m_operator.GetCode() << m_nValue << m_strText << m_nSecondValue;
    } else {
        int code = 0;
        ar >> m_strName >> m_nColumn >> code >> m_nValue >> m_strText >> m_nSecondValue;
        m_operator.SetCode(code);
    }
}

int CSimpleFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *) const
{
    if (!pList)
        return 0;
    if (pList == m_pOwner)
        return GetIndex();
    auto copy = std::make_unique<CSimpleFilter>(pList);
    copy->m_nColumn = m_nColumn;
    copy->m_operator = m_operator;
    copy->m_nValue = m_nValue;
    copy->m_nSecondValue = m_nSecondValue;
    copy->m_strText = m_strText;
    copy->m_strName = m_strName;
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddSimpleFilter(std::move(copy));
}

BOOL CSimpleFilter::Delete(BOOL confirm, BOOL dependants, BOOL)
{
    if (m_bDeleted)
        return TRUE;
    if (dependants) {
        std::vector<CFilter *> all = Related(CFilterCriteria::FC_DEPENDSON, TRUE);
        if (confirm && !Confirm(all))
            return FALSE;
        m_bDeleted = TRUE;
        if (m_pOwner) {
            CFilterCriteria criteria;
            criteria.SetDependsOn(this);
            m_pOwner->FindFiltersUnique(all, criteria);
        }
        DeleteEach(all, FALSE, FALSE, FALSE);
    }
    return Remove();
}

QString CSimpleFilter::DumpText() const
{
    return QStringLiteral("Simple Filter:\n\tName is:  %1\n\tColumn index is:  %2\n\n").arg(m_strName).arg(m_nColumn);
}

// ---- CCompoundFilter

CCompoundFilter::CCompoundFilter(CFilterList *pOwner) : CFilter(pOwner, FT_COMPOUND, FALSE)
{
    m_strName = QStringLiteral("Default filter group");
}

CCompoundFilter::CCompoundFilter(CFilter *pFirst) : CFilter(pFirst ? pFirst->GetOwner() : nullptr, FT_COMPOUND, FALSE)
{
    SetFirstFilter(pFirst);
}

CCompoundFilter::CCompoundFilter(CFilter *pFirst, CFilter *pSecond) : CCompoundFilter(pFirst)
{
    SetSecondFilter(pSecond);
}

CCompoundFilter::CCompoundFilter(CFilter *pFirst, CFilter *pSecond, int connector) : CCompoundFilter(pFirst, pSecond)
{
    SetConnector(connector);
}

CFilter *CCompoundFilter::SetFirstFilter(CFilter *pGroup)
{
    if (!CanTakeOperand(pGroup))
        return nullptr;
    m_nFirst = (pGroup && m_pOwner) ? m_pOwner->IndexOf(pGroup) : 0;
    return pGroup;
}

CFilter *CCompoundFilter::SetSecondFilter(CFilter *pGroup)
{
    if (!CanTakeOperand(pGroup))
        return nullptr;
    m_nSecond = (pGroup && m_pOwner) ? m_pOwner->IndexOf(pGroup) : 0;
    return pGroup;
}

BOOL CCompoundFilter::UsesColumn(int column) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    return ((first && first->UsesColumn(column)) || (second && second->UsesColumn(column))) ? TRUE : FALSE;
}

int CCompoundFilter::GetTableMask() const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    if (first && second)
        return first->GetTableMask() & second->GetTableMask();
    if (first)
        return first->GetTableMask();
    if (second)
        return second->GetTableMask();
    return 0;
}

QString CCompoundFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    const QString q = first ? first->GetWhereClause(pDictionary) : QString();
    const QString p = second ? second->GetWhereClause(pDictionary) : QString();
    if (m_nFirst == 0 && m_nSecond == 0)
        return kEveryStudent;
    if (m_nSecond == 0)
        return q.isEmpty() ? QString() : QStringLiteral(" ( ") + q + QStringLiteral(" ) ");
    if (m_nFirst == 0)
        return p.isEmpty() ? QString() : QStringLiteral(" ( ") + p + QStringLiteral(" ) ");
    // An OR with a present operand that sets no condition takes every student.
    if (m_connector.GetCode() == 1 && ((first && q.isEmpty()) || (second && p.isEmpty())))
        return {};
    QString u;
    if (!q.isEmpty())
        u = QStringLiteral(" ( ") + q + QStringLiteral(" ) ");
    if (!p.isEmpty()) {
        if (!u.isEmpty())
            u += m_connector.GetText();
        u += QStringLiteral(" ( ") + p + QStringLiteral(" )");
    }
    if (!u.isEmpty())
        u = QStringLiteral(" ( ") + u + QStringLiteral(" ) ");
    return u;
}

BOOL CCompoundFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    // Without operands the text takes every student; the row check agrees with it.
    if (!first && !second)
        return TRUE;
    if (!second)
        return first->Matches(pDictionary, pRecordset);
    if (!first)
        return second->Matches(pDictionary, pRecordset);
    const BOOL a = first->Matches(pDictionary, pRecordset);
    const BOOL b = second->Matches(pDictionary, pRecordset);
    return m_connector.Combine(a, b);
}

BOOL CCompoundFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    // A slot that names a group no longer there is left to the row check.
    if ((m_nFirst != 0 && !first) || (m_nSecond != 0 && !second))
        return FALSE;
    return ((!first || first->HasExactCondition(pDictionary)) && (!second || second->HasExactCondition(pDictionary)))
               ? TRUE
               : FALSE;
}

void CCompoundFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_connector.GetCode() << (m_nFirst == 0 ? -1 : m_nFirst)
           << (m_nSecond == 0 ? -1 : m_nSecond);
    } else {
        int code = 0;
        ar >> m_strName >> code >> m_nFirst >> m_nSecond;
        if (!m_connector.SetCode(code))
            m_connector.SetCode(0);
    }
}

int CCompoundFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    if (!pList)
        return 0;
    CFilterCopyMemo ownMemo;
    CFilterCopyMemo &memo = pMemo ? *pMemo : ownMemo;
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    const int firstIndex = CopyOperand(first, pList, memo);
    const int secondIndex = CopyOperand(second, pList, memo);
    auto copy = std::make_unique<CCompoundFilter>(pList);
    copy->m_nFirst = firstIndex;
    copy->m_nSecond = secondIndex;
    copy->m_strName = m_strName;
    copy->m_connector = m_connector;
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddCompoundFilter(std::move(copy));
}

BOOL CCompoundFilter::ReferencesIndex(int index) const
{
    return (index == m_nFirst || index == m_nSecond) ? TRUE : FALSE;
}

BOOL CCompoundFilter::References(const CFilter *pGroup) const
{
    if (!pGroup)
        return FALSE;
    return (GetFirstFilter() == pGroup || GetSecondFilter() == pGroup) ? TRUE : FALSE;
}

BOOL CCompoundFilter::DependsOnIndex(int index) const
{
    if (ReferencesIndex(index))
        return TRUE;
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    return ((first && first->DependsOnIndex(index)) || (second && second->DependsOnIndex(index))) ? TRUE : FALSE;
}

BOOL CCompoundFilter::DependsOn(const CFilter *pGroup) const
{
    if (!pGroup || pGroup == this)
        return FALSE;
    if (References(pGroup))
        return TRUE;
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    return ((first && first->DependsOn(pGroup)) || (second && second->DependsOn(pGroup))) ? TRUE : FALSE;
}

BOOL CCompoundFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    if (m_bDeleted)
        return TRUE;
    if (dependants && confirm && !Confirm(Related(CFilterCriteria::FC_DEPENDSON, TRUE)))
        return FALSE;
    m_bDeleted = TRUE;
    if (dependants)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDSON, FALSE), FALSE, FALSE, TRUE);
    if (operands) {
        std::vector<CFilter *> hiddenOperands;
        for (CFilter *group : Related(CFilterCriteria::FC_DEPENDEDONBY, FALSE))
            if (!group->IsVisible())
                hiddenOperands.push_back(group);
        DeleteEach(hiddenOperands, FALSE, FALSE, FALSE);
    }
    return Remove();
}

QString CCompoundFilter::DumpText() const
{
    return QStringLiteral("Compound Filter:\n\tName is:  %1\n\tFirst filter index is:  %2\n\tSecond filter index is:  %3\n\n")
        .arg(m_strName)
        .arg(m_nFirst)
        .arg(m_nSecond);
}

void CCompoundFilter::ForgetIndex(int index)
{
    if (index <= 0)
        return;
    if (m_nFirst == index)
        m_nFirst = -1;
    if (m_nSecond == index)
        m_nSecond = -1;
}

CCompoundFilter *CCompoundFilter::NewNode() const
{
    CCompoundFilter *node = m_pOwner->NewCompoundFilter();
    node->SetVisible(m_bVisible);
    return node;
}

BOOL CCompoundFilter::ContainsColumn(int column) const
{
    for (const CFilter *operand : {GetFirstFilter(), GetSecondFilter()}) {
        if (!operand)
            continue;
        if (operand->GetType() == FT_COMPOUND) {
            if (static_cast<const CCompoundFilter *>(operand)->ContainsColumn(column))
                return TRUE;
        } else if (operand->GetColumn() == column) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCompoundFilter::AllOnColumn(int column) const
{
    for (const CFilter *operand : {GetFirstFilter(), GetSecondFilter()}) {
        if (!operand)
            continue;
        if (operand->GetType() == FT_COMPOUND) {
            if (!static_cast<const CCompoundFilter *>(operand)->AllOnColumn(column))
                return FALSE;
        } else if (operand->GetColumn() != column) {
            return FALSE;
        }
    }
    return TRUE;
}

void CCompoundFilter::RebuildName()
{
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    m_strName = QStringLiteral(" ( ") + (first ? first->GetName() : QString()) + m_connector.GetText() +
                (second ? second->GetName() : QString()) + QStringLiteral(" ) ");
}

QString CCompoundFilter::GetDescription() const
{
    auto part = [](const CFilter *operand) {
        if (!operand)
            return QString();
        if (operand->GetType() == FT_COMPOUND)
            return static_cast<const CCompoundFilter *>(operand)->GetDescription();
        return operand->GetName();
    };
    const CFilter *first = GetFirstFilter();
    const CFilter *second = GetSecondFilter();
    QString text = part(first);
    if (first && second)
        text += m_connector.GetCode() == 1 ? QStringLiteral(", ") : QStringLiteral(" and ");
    return text + part(second);
}

CFilter *CCompoundFilter::InsertFilter(CFilter *pMember)
{
    if (!pMember || !m_pOwner)
        return nullptr;
    const int c = pMember->GetColumn();
    CFilter *q = GetFirstFilter();
    CFilter *r = GetSecondFilter();
    const int memberIndex = m_pOwner->IndexOf(pMember);

    if (!q && !r) {
        m_nFirst = memberIndex;
        m_connector.SetCode(0);
        RebuildName();
        return this;
    }
    if (!q || !r) {
        CFilter *single = q ? q : r;
        const bool singleIsFirst = q != nullptr;
        if (single->GetType() == FT_COMPOUND) {
            auto *node = static_cast<CCompoundFilter *>(single);
            if (node->ContainsColumn(c) && !node->AllOnColumn(c))
                return node->InsertFilter(pMember);
            (singleIsFirst ? m_nSecond : m_nFirst) = memberIndex;
            m_connector.SetCode(node->ContainsColumn(c) ? 1 : 0);
            RebuildName();
            return this;
        }
        if (single->GetColumn() != -1) {
            (singleIsFirst ? m_nSecond : m_nFirst) = memberIndex;
            m_connector.SetCode(single->GetColumn() == c ? 1 : 0);
            RebuildName();
            return this;
        }
        // A single operand without a column is treated as a full node.
    }

    if (!ContainsColumn(c) || AllOnColumn(c)) {
        const bool allOn = AllOnColumn(c) && ContainsColumn(c);
        CCompoundFilter *p = NewNode();
        p->m_nFirst = m_nFirst;
        p->m_nSecond = m_nSecond;
        p->m_connector = m_connector;
        if (allOn)
            p->m_strName = m_strName;
        else
            p->RebuildName();
        m_nFirst = m_pOwner->IndexOf(p);
        m_nSecond = memberIndex;
        m_connector.SetCode(allOn ? 1 : 0);
        RebuildName();
        return this;
    }
    if (q && q->GetType() == FT_COMPOUND && static_cast<CCompoundFilter *>(q)->ContainsColumn(c))
        return static_cast<CCompoundFilter *>(q)->InsertFilter(pMember);
    if (r && r->GetType() == FT_COMPOUND && static_cast<CCompoundFilter *>(r)->ContainsColumn(c))
        return static_cast<CCompoundFilter *>(r)->InsertFilter(pMember);
    CCompoundFilter *p = NewNode();
    if (q && q->GetColumn() == c) {
        p->m_nFirst = m_nFirst;
        p->m_nSecond = memberIndex;
        p->m_connector.SetCode(1);
        p->RebuildName();
        m_nFirst = m_pOwner->IndexOf(p);
    } else {
        p->m_nFirst = m_nSecond;
        p->m_nSecond = memberIndex;
        p->m_connector.SetCode(1);
        p->RebuildName();
        m_nSecond = m_pOwner->IndexOf(p);
    }
    RebuildName();
    return this;
}

// ---- CMultiFilter

CMultiFilter::CMultiFilter(CFilterList *pOwner) : CFilter(pOwner, FT_MULTI, TRUE) {}

CCompoundFilter *CMultiFilter::GetRoot() const
{
    CFilter *root = Operand(m_nRoot);
    return (root && root->GetType() == FT_COMPOUND) ? static_cast<CCompoundFilter *>(root) : nullptr;
}

BOOL CMultiFilter::AddFilter(CFilter *pMember)
{
    if (!pMember || !m_pOwner || pMember->GetOwner() != m_pOwner || !m_pOwner->Contains(pMember) ||
        pMember->GetColumn() == -1)
        return FALSE;
    CCompoundFilter *root = GetRoot();
    if (!root) {
        root = m_pOwner->NewCompoundFilter();
        m_nRoot = m_pOwner->IndexOf(root);
        root->SetName(QStringLiteral("Root filter"));
    }
    root->InsertFilter(pMember);
    return TRUE;
}

void CMultiFilter::Clear()
{
    CCompoundFilter *root = GetRoot();
    if (!root)
        return;
    CFilterCriteria criteria;
    criteria.SetTypeMask(FT_COMPOUND);
    criteria.SetVisible(FALSE);
    criteria.SetDependedOnBy(root);
    std::vector<CFilter *> nodes;
    m_pOwner->FindFiltersByName(nodes, criteria);
    for (CFilter *node : nodes)
        if (m_pOwner->Contains(node))
            node->Delete(FALSE, FALSE, FALSE);
    root->SetFirstIndex(0);
    root->SetSecondIndex(0);
}

QString CMultiFilter::GetDescription() const
{
    const CCompoundFilter *root = GetRoot();
    return root ? root->GetDescription() : QString();
}

BOOL CMultiFilter::UsesColumn(int column) const
{
    const CFilter *root = Operand(m_nRoot);
    return root ? root->UsesColumn(column) : FALSE;
}

int CMultiFilter::GetTableMask() const
{
    const CFilter *root = Operand(m_nRoot);
    return root ? root->GetTableMask() : 0;
}

QString CMultiFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    const CFilter *root = Operand(m_nRoot);
    if (!root)
        return kEveryStudent;
    return QStringLiteral(" ( ") + root->GetWhereClause(pDictionary) + QStringLiteral(" ) ");
}

BOOL CMultiFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CFilter *root = Operand(m_nRoot);
    return root ? root->Matches(pDictionary, pRecordset) : TRUE;
}

BOOL CMultiFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    const CFilter *root = Operand(m_nRoot);
    return (!root || root->HasExactCondition(pDictionary)) ? TRUE : FALSE;
}

void CMultiFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_strName << (m_nRoot == 0 ? -1 : m_nRoot);
    else
        ar >> m_strName >> m_nRoot;
}

BOOL CFilter::OperandIs(int operandIndex, const CFilter *pGroup) const
{
    return (pGroup && Operand(operandIndex) == pGroup) ? TRUE : FALSE;
}

BOOL CFilter::OperandDependsOnIndex(int operandIndex, int index) const
{
    if (index == operandIndex)
        return TRUE;
    const CFilter *operand = Operand(operandIndex);
    return operand ? operand->DependsOnIndex(index) : FALSE;
}

BOOL CFilter::OperandDependsOn(int operandIndex, const CFilter *pGroup) const
{
    if (OperandIs(operandIndex, pGroup))
        return TRUE;
    const CFilter *operand = Operand(operandIndex);
    return (operand && pGroup) ? operand->DependsOn(pGroup) : FALSE;
}

int CMultiFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    if (!pList)
        return 0;
    CFilterCopyMemo ownMemo;
    CFilterCopyMemo &memo = pMemo ? *pMemo : ownMemo;
    const CFilter *root = Operand(m_nRoot);
    const int rootIndex = CopyOperand(root, pList, memo);
    auto copy = std::make_unique<CMultiFilter>(pList);
    copy->m_nRoot = rootIndex;
    copy->m_strName = m_strName;
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddMultiFilter(std::move(copy));
}

BOOL CMultiFilter::References(const CFilter *pGroup) const
{
    return OperandIs(m_nRoot, pGroup);
}

BOOL CMultiFilter::DependsOnIndex(int index) const
{
    return OperandDependsOnIndex(m_nRoot, index);
}

BOOL CMultiFilter::DependsOn(const CFilter *pGroup) const
{
    return OperandDependsOn(m_nRoot, pGroup);
}

BOOL CMultiFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    if (m_bDeleted)
        return TRUE;
    if (dependants && confirm && !Confirm(Related(CFilterCriteria::FC_DEPENDSON, TRUE)))
        return FALSE;
    m_bDeleted = TRUE;
    if (dependants)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDSON, FALSE), FALSE, FALSE, TRUE, this);
    if (operands) {
        std::vector<CFilter *> nodes;
        for (CFilter *group : Related(CFilterCriteria::FC_DEPENDEDONBY, FALSE, FT_COMPOUND))
            if (!group->IsVisible())
                nodes.push_back(group);
        DeleteEach(nodes, FALSE, FALSE, FALSE);
    }
    return Remove();
}

QString CMultiFilter::DumpText() const
{
    return QStringLiteral("Multi Filter:\n\tName is:  %1\nRoot filter index is:  %2\n\n").arg(m_strName).arg(m_nRoot);
}

void CMultiFilter::ForgetIndex(int index)
{
    if (index > 0 && m_nRoot == index)
        m_nRoot = -1;
}

// ---- CGoalTargetFilter

CGoalTargetFilter::CGoalTargetFilter(CFilterList *pOwner) : CFilter(pOwner, FT_GOALTARGET, TRUE) {}

CSimpleFilter *CGoalTargetFilter::GetSimpleFilter() const
{
    CFilter *group = Operand(m_nSimple);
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
    if (m_nSimple == 0)
        return kEveryStudent;
    const CFilter *group = Operand(m_nSimple);
    if (!group) {
        CJOVApp::LogError(QStringLiteral("GoalTarget Filter has lost its Simple Filter."), kSource, __LINE__);
        return {};
    }
    if (group->GetType() != FT_SIMPLE) {
        CJOVApp::LogError(QStringLiteral("The GoalTargetFilter no longer has a Simple Filter attached to it."), kSource,
                          __LINE__);
        return {};
    }
    return QStringLiteral(" ( ") + group->GetWhereClause(pDictionary) + QStringLiteral(" ) ");
}

BOOL CGoalTargetFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    if (m_nSimple == 0)
        return TRUE; // the text takes every student
    const CSimpleFilter *simple = GetSimpleFilter();
    return simple ? simple->Matches(pDictionary, pRecordset) : FALSE;
}

BOOL CGoalTargetFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    if (m_nSimple == 0)
        return TRUE;
    const CSimpleFilter *simple = GetSimpleFilter();
    return simple ? simple->HasExactCondition(pDictionary) : FALSE;
}

void CGoalTargetFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_nTargetID << m_nSimple << m_nReserved;
    else
        ar >> m_strName >> m_nTargetID >> m_nSimple >> m_nReserved;
}

int CGoalTargetFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *pMemo) const
{
    if (!pList)
        return 0;
    CFilterCopyMemo ownMemo;
    CFilterCopyMemo &memo = pMemo ? *pMemo : ownMemo;
    const CFilter *simple = Operand(m_nSimple);
    const int simpleIndex = CopyOperand(simple, pList, memo);
    auto copy = std::make_unique<CGoalTargetFilter>(pList);
    copy->m_nSimple = simpleIndex;
    copy->m_strName = m_strName;
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddGoalTargetFilter(std::move(copy));
}

BOOL CGoalTargetFilter::References(const CFilter *pGroup) const
{
    return OperandIs(m_nSimple, pGroup);
}

BOOL CGoalTargetFilter::DependsOnIndex(int index) const
{
    return OperandDependsOnIndex(m_nSimple, index);
}

BOOL CGoalTargetFilter::DependsOn(const CFilter *pGroup) const
{
    return OperandDependsOn(m_nSimple, pGroup);
}

BOOL CGoalTargetFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    if (m_bDeleted)
        return TRUE;
    if (dependants && confirm && !Confirm(Related(CFilterCriteria::FC_DEPENDSON, TRUE)))
        return FALSE;
    m_bDeleted = TRUE;
    if (dependants)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDSON, FALSE), FALSE, FALSE, TRUE);
    if (operands)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDEDONBY, FALSE), FALSE, FALSE, FALSE);
    return Remove();
}

QString CGoalTargetFilter::DumpText() const
{
    return QStringLiteral("Goal Target Filter:\n\tName is:  %1\nAttached Simple Filter index:  %2\n\n")
        .arg(m_strName)
        .arg(m_nSimple);
}

void CGoalTargetFilter::ForgetIndex(int index)
{
    if (index > 0 && m_nSimple == index)
        m_nSimple = -1;
}

void CGoalTargetFilter::SetFromTarget(const CGoalTarget &target)
{
    m_strName = QStringLiteral("Target %1:  ").arg(target.GetNumber()) + target.GetName();
    CSimpleFilter *simple = nullptr;
    if (m_nSimple != 0 && m_pOwner) {
        CFilter *group = Operand(m_nSimple);
        if (!group) {
            CJOVApp::LogError(QStringLiteral("Unable to get Filter"), kSource, __LINE__);
        } else if (group->GetType() != FT_SIMPLE) {
            CJOVApp::LogError(QStringLiteral("Filter is the wrong type, not SIMPLE"), kSource, __LINE__);
            group->Delete(FALSE, FALSE, FALSE);
        } else {
            simple = static_cast<CSimpleFilter *>(group);
        }
    }
    if (!simple && m_pOwner) {
        simple = m_pOwner->NewSimpleFilter();
        simple->Hide();
        simple->SetName(QStringLiteral("Child of Goal Target ") + m_strName);
        m_nSimple = m_pOwner->IndexOf(simple);
    }
    if (simple) {
        simple->SetColumn(target.GetColumn());
        simple->SetOperator(target.GetOperator().GetCode());
        if (target.GetOperator().GetCode() == 6)
            simple->SetValues(target.GetValue(), target.GetSecondValue());
        else
            simple->SetValue(target.GetValue());
    }
    m_nTargetID = target.GetID();
}

// ---- CGoalFilter

CGoalFilter::CGoalFilter(CFilterList *pOwner) : CFilter(pOwner, FT_GOAL, TRUE) {}

BOOL CGoalFilter::UsesColumn(int) const { return FALSE; }

int CGoalFilter::GetColumn() const
{
    if (m_aMembers.empty())
        return -1;
    const CFilter *member = Operand(m_aMembers.front());
    return member ? member->GetColumn() : -1;
}

int CGoalFilter::GetTableMask() const { return 0; }

QString CGoalFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    const CFilter *group = Operand(m_nGroup);
    if (!group && m_aMembers.empty())
        return kEveryStudent;
    QString b = group ? group->GetWhereClause(pDictionary) : QString();
    for (int index : m_aMembers) {
        const CFilter *member = Operand(index);
        if (!member)
            continue;
        if (member->GetType() != FT_GOALTARGET)
            CJOVApp::LogError(
                QStringLiteral("The GoalTargetFilter attached to this Goal Filter is not of type FT_GOALTARGET"), kSource,
                __LINE__);
        const QString text = member->GetWhereClause(pDictionary);
        if (text.isEmpty())
            continue;
        if (!b.isEmpty())
            b += QStringLiteral(" AND ");
        b += QStringLiteral(" (") + text + QStringLiteral(") ");
    }
    return b;
}

BOOL CGoalFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CFilter *group = Operand(m_nGroup);
    if (group && !group->Matches(pDictionary, pRecordset))
        return FALSE;
    for (int index : m_aMembers) {
        const CFilter *member = Operand(index);
        if (member && !member->Matches(pDictionary, pRecordset))
            return FALSE;
    }
    return TRUE;
}

BOOL CGoalFilter::HasExactCondition(CDatabaseDesc *pDictionary) const
{
    const CFilter *group = Operand(m_nGroup);
    if (group && !group->HasExactCondition(pDictionary))
        return FALSE;
    for (int index : m_aMembers) {
        const CFilter *member = Operand(index);
        if (member && !member->HasExactCondition(pDictionary))
            return FALSE;
    }
    return TRUE;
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
    copy->m_strName = m_strName;
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddGoalFilter(std::move(copy));
}

BOOL CGoalFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    if (m_bDeleted)
        return TRUE;
    int checks = 0;
    if (dependants)
        checks |= CFilterCriteria::FC_DEPENDSON;
    if (operands)
        checks |= CFilterCriteria::FC_DEPENDEDONBY;
    if (confirm) {
        std::vector<CFilter *> shown;
        if (m_pOwner) {
            CFilterCriteria criteria;
            criteria.SetVisible(TRUE);
            if (dependants)
                criteria.SetDependsOn(this);
            if (operands)
                criteria.SetDependedOnBy(this);
            criteria.SetReferenceFilter(this);
            m_pOwner->FindFiltersByName(shown, criteria);
        }
        if (!Confirm(shown))
            return FALSE;
    }
    m_bDeleted = TRUE;
    if (dependants)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDSON, FALSE), FALSE, FALSE, FALSE);
    if (operands)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDEDONBY, FALSE), FALSE, FALSE, FALSE);
    return Remove();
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
        criteria.SetTypeMask(FT_GOALTARGET);
        std::vector<CFilter *> targets;
        m_pOwner->FindFiltersByName(targets, criteria);
        m_aMembers.clear();
        for (const CFilter *target : targets)
            m_aMembers.push_back(m_pOwner->IndexOf(target));
    }
    m_nGoalID = goal.GetID();
}

// ---- CVariableFilter

CVariableFilter::CVariableFilter(CFilterList *pOwner) : CFilter(pOwner, FT_VARIABLE, TRUE) {}

int CVariableFilter::GetTableMask() const
{
    const int mask = CDatabaseDesc::GetTableMask(m_nColumn);
    return mask == 14 ? 8 : mask;
}

BOOL CVariableFilter::SetCondition(int column, int state, CDatabaseDesc *pDictionary, int categoryValue)
{
    CColumnDesc desc;
    if (!Describe(pDictionary, column, desc))
        return FALSE;
    const int type = desc.GetType();
    if (IsNumeric(type) && !(state & 512))
        return FALSE;
    if (type == CT_CATEGORY && !(state & 256))
        return FALSE;
    if (state == VS_CATEGORY && (categoryValue < 0 || categoryValue >= desc.GetCategoryCount()))
        return FALSE;
    m_nColumn = column;
    m_nState = state;
    if (state == VS_CATEGORY) {
        m_nCategoryValue = categoryValue;
        if (desc.FindCategory(categoryValue) < 0)
            return FALSE;
    }
    const QString name = desc.GetColName();
    switch (state) {
    case VS_CATEGORY: m_strName = desc.GetCategoryName(categoryValue); break;
    case VS_CATEGORY_MISSING: m_strName = QStringLiteral("Missing %1").arg(name); break;
    case VS_CATEGORY_NA: m_strName = QStringLiteral("NA %1").arg(name); break;
    case VS_OUT_OF_RANGE: m_strName = QStringLiteral("Out of range %1").arg(name); break;
    case VS_MISSING: m_strName = QStringLiteral("Missing %1").arg(name); break;
    case VS_OUT_OF_RANGE_HIGH:
        m_strName = QStringLiteral("Out of range high %1").arg(name);
        Hide();
        break;
    case VS_OUT_OF_RANGE_LOW:
        m_strName = QStringLiteral("Out of range low %1").arg(name);
        Hide();
        break;
    case VS_VALID: m_strName = QStringLiteral("Valid %1").arg(name); break;
    case VS_INVALID: m_strName = QStringLiteral("Invalid %1").arg(name); break;
    default: m_strName = QStringLiteral("Variable filter for %1").arg(name); break;
    }
    return TRUE;
}

BOOL CVariableFilter::CheckValue(const CColumnDesc &desc, int x, int state)
{
    const int type = desc.GetType();
    const bool category = type == CT_CATEGORY;
    const bool numeric = IsNumeric(type);
    switch (state) {
    case VS_CATEGORY_MISSING: return category && x == CATEGORY_MISSING;
    case VS_CATEGORY_NA: return category && x == CATEGORY_NOT_APPLICABLE;
    case VS_MISSING: return numeric && x == VALUE_MISSING;
    // An empty value is missing, not out of range.
    case VS_OUT_OF_RANGE_HIGH: return numeric && x > desc.GetUpperBound() && x != VALUE_MISSING;
    case VS_OUT_OF_RANGE_LOW: return numeric && x < desc.GetLowerBound();
    default: return FALSE;
    }
}

QString CVariableFilter::Piece(const CColumnDesc &desc, int state, BOOL negated) const
{
    QString text;
    switch (GetTableMask()) {
    case 1: case 2: case 4: case 8: case 16: text = BracketName(desc.GetOriginalName()) + QLatin1Char(' '); break;
    case 14: text = QStringLiteral("[Year] "); break;
    case 15: text = QStringLiteral("[Student ID] "); break;
    default: return {};
    }
    const QString equal = negated ? QStringLiteral(" <> ") : QStringLiteral(" = ");
    const QString greater = negated ? QStringLiteral(" <= ") : QStringLiteral(" > ");
    const QString less = negated ? QStringLiteral(" >= ") : QStringLiteral(" < ");
    switch (state) {
    case VS_OUT_OF_RANGE_HIGH:
        text += QStringLiteral(" %1 %2").arg(greater).arg(desc.GetUpperBound());
        // Above the bound but not the empty value; a stored value above the empty code is
        // out of range too, as the row check says.
        if (!negated && desc.GetUpperBound() < VALUE_MISSING)
            text += QStringLiteral(" AND %1 <> 2000000000").arg(BracketName(desc.GetOriginalName()));
        break;
    case VS_OUT_OF_RANGE_LOW: text += QStringLiteral(" %1 %2").arg(less).arg(desc.GetLowerBound()); break;
    case VS_MISSING: text += equal + QStringLiteral("2000000000"); break;
    case VS_CATEGORY: text += QStringLiteral(" %1 %2").arg(equal).arg(m_nCategoryValue); break;
    case VS_CATEGORY_MISSING: text += equal + QStringLiteral("-1"); break;
    case VS_CATEGORY_NA: text += equal + QStringLiteral("0"); break;
    default: break;
    }
    return text;
}

QString CVariableFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    CColumnDesc desc;
    if (!Describe(pDictionary, m_nColumn, desc))
        return kNoStudent;
    const int type = desc.GetType();
    if (!StateApplies(type, m_nState) || Piece(desc, m_nState, FALSE).isEmpty())
        return kNoStudent;
    const QString open = QStringLiteral(" ( ");
    const QString close = QStringLiteral(" ) ");
    switch (m_nState) {
    case VS_CATEGORY:
    case VS_CATEGORY_MISSING:
    case VS_CATEGORY_NA:
    case VS_MISSING:
    case VS_OUT_OF_RANGE_HIGH:
    case VS_OUT_OF_RANGE_LOW:
        return Piece(desc, m_nState, FALSE);
    case VS_OUT_OF_RANGE:
        return open + Piece(desc, VS_OUT_OF_RANGE_HIGH, FALSE) + QStringLiteral(" OR ") +
               Piece(desc, VS_OUT_OF_RANGE_LOW, FALSE) + close;
    case VS_VALID:
        if (IsNumeric(type))
            return open + Piece(desc, VS_MISSING, TRUE) + QStringLiteral(" AND ") +
                   Piece(desc, VS_OUT_OF_RANGE_HIGH, TRUE) + QStringLiteral(" AND ") +
                   Piece(desc, VS_OUT_OF_RANGE_LOW, TRUE) + close;
        if (type == CT_CATEGORY)
            return open + Piece(desc, VS_CATEGORY_MISSING, TRUE) + QStringLiteral(" AND ") +
                   Piece(desc, VS_CATEGORY_NA, TRUE) + close;
        return {};
    case VS_INVALID:
        if (IsNumeric(type))
            return open + Piece(desc, VS_MISSING, FALSE) + QStringLiteral(" OR ") +
                   Piece(desc, VS_OUT_OF_RANGE_HIGH, FALSE) + QStringLiteral(" OR ") +
                   Piece(desc, VS_OUT_OF_RANGE_LOW, FALSE) + close;
        if (type == CT_CATEGORY)
            return open + Piece(desc, VS_CATEGORY_MISSING, FALSE) + QStringLiteral(" OR ") +
                   Piece(desc, VS_CATEGORY_NA, FALSE) + close;
        return {};
    default:
        return {};
    }
}

BOOL CVariableFilter::MatchesRecord(CDatabaseDesc *pDictionary, CDaoRecordset *pRecordset) const
{
    const CColumnDesc *pDesc = pDictionary ? pDictionary->PeekColumnDesc(m_nColumn) : nullptr;
    if (!pDesc)
        return FALSE;
    const CColumnDesc &desc = *pDesc;
    const int type = desc.GetType();
    if (!IsNumeric(type) && type != CT_CATEGORY)
        return FALSE;
    int x = 0;
    if (!CDatabaseDesc::GetRecordsetValue(m_nColumn, &x, pRecordset))
        return FALSE;
    const bool high = CheckValue(desc, x, VS_OUT_OF_RANGE_HIGH);
    const bool low = CheckValue(desc, x, VS_OUT_OF_RANGE_LOW);
    const bool missing = CheckValue(desc, x, VS_MISSING);
    const bool categoryInvalid = CheckValue(desc, x, VS_CATEGORY_MISSING) || CheckValue(desc, x, VS_CATEGORY_NA);
    switch (m_nState) {
    case VS_CATEGORY: return type == CT_CATEGORY && x == m_nCategoryValue;
    case VS_CATEGORY_MISSING:
    case VS_CATEGORY_NA:
    case VS_MISSING:
    case VS_OUT_OF_RANGE_HIGH:
    case VS_OUT_OF_RANGE_LOW:
        return CheckValue(desc, x, m_nState);
    case VS_OUT_OF_RANGE: return high || low;
    case VS_VALID: return type == CT_CATEGORY ? !categoryInvalid : !(missing || high || low);
    case VS_INVALID: return type == CT_CATEGORY ? categoryInvalid : (missing || high || low);
    default: return FALSE;
    }
}

BOOL CVariableFilter::HasExactCondition(CDatabaseDesc *) const
{
    // Every state has SQL that selects the rows the row check accepts; teacher fields are
    // no fields of the joined data's SQL.
    return CDatabaseDesc::IsTeacherColumn(m_nColumn) ? FALSE : TRUE;
}

void CVariableFilter::SerializeData(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_strName << m_nColumn << m_nState << m_nCategoryValue;
    else
        ar >> m_strName >> m_nColumn >> m_nState >> m_nCategoryValue;
}

int CVariableFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *) const
{
    if (!pList)
        return 0;
    if (pList == m_pOwner)
        return GetIndex();
    auto copy = std::make_unique<CVariableFilter>(pList);
    copy->SetFields(m_nColumn, m_nState, m_nCategoryValue);
    copy->m_strName = m_strName;
    copy->m_bVisible = hidden ? FALSE : m_bVisible;
    return pList->AddVariableFilter(std::move(copy));
}

BOOL CVariableFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    if (m_bDeleted)
        return TRUE;
    if (confirm) {
        std::vector<CFilter *> shown;
        if (m_pOwner) {
            CFilterCriteria criteria;
            criteria.SetVisible(TRUE);
            if (dependants)
                criteria.SetDependsOn(this);
            if (operands)
                criteria.SetDependedOnBy(this);
            criteria.SetReferenceFilter(this);
            m_pOwner->FindFiltersByName(shown, criteria);
        }
        if (!Confirm(shown))
            return FALSE;
    }
    m_bDeleted = TRUE;
    if (dependants)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDSON, FALSE), FALSE, FALSE, FALSE);
    if (operands)
        DeleteEach(Related(CFilterCriteria::FC_DEPENDEDONBY, FALSE), FALSE, FALSE, FALSE);
    return Remove();
}

QString CVariableFilter::DumpText() const
{
    return QStringLiteral("Variable Filter:\n\tName is:  %1\nVariable index is:  %2\n\n").arg(m_strName).arg(m_nColumn);
}
