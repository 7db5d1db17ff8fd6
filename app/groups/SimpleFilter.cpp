#include "app/groups/SimpleFilter.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/StoredDate.h"
#include "app/groups/FilterConditions.h"
#include "app/groups/FilterList.h"
#include "platform/base/Archive.h"
#include "platform/dao/SqlText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace FilterConditions;

namespace {

// The upper bound as SQL may use it: never the missing code itself, so that a range over an
// unbounded column does not take in the empty values.
int SqlUpperBound(const CColumnDesc &desc)
{
    return std::min(desc.GetUpperBound(), VALUE_MISSING - 1);
}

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
        return text +
               QStringLiteral(" AND %1 >= %2 AND %1 < %3").arg(name).arg(day).arg(static_cast<qint64>(secondValue) + 1);
    default: return NoStudent();
    }
}

} // namespace

CSimpleFilter::CSimpleFilter(CFilterList *pOwner) : CColumnFilter(pOwner, FT_SIMPLE) {}

QString CSimpleFilter::BuildWhereClause(CDatabaseDesc *pDictionary) const
{
    CColumnDesc desc;
    if (!Describe(pDictionary, m_nColumn, desc))
        return NoStudent();
    const QString op = m_operator.GetSqlText();
    if (op.isEmpty())
        return NoStudent();
    const QString name = BracketName(desc.GetOriginalName());
    const int code = m_operator.GetCode();
    switch (desc.GetType()) {
    case CT_TEXT:
        // A text has no range: "between" matches no row, in SQL as in the row check.
        if (code == 6)
            return NoStudent();
        return name + QLatin1Char(' ') + op + QLatin1Char(' ') + QuoteSqlText(m_strText);
    case CT_NUMBER:
    case CT_DECIMAL: {
        // Every value makes a condition (a negative value too), so that the text selects
        // the rows the row check accepts.
        QString text = QStringLiteral("%1 %2 %3").arg(name, op).arg(m_nValue);
        const int upper = SqlUpperBound(desc);
        const int lower = desc.GetLowerBound();
        switch (code) {
        case 1: text += QStringLiteral(" AND %1 <= %2 AND %1 >= %3").arg(name).arg(upper).arg(lower); break;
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
        default: break;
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
    default: return NoStudent();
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
    default: return FALSE;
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
    CopyNameAndVisibility(*copy, hidden);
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
