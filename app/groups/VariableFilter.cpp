/*
 * Turns one column and one data state into a group that can be applied in two ways: as SQL text
 * from BuildWhereClause or row by row through MatchesRecord. SetCondition checks the state against
 * the column and derives the name, while SetFields and SerializeData store the fields unchecked,
 * so both ways of applying the group look at the column's type again. Piece writes the SQL for a
 * simple state, CheckValue is its counterpart for a value read from a row, and the composite
 * states are joined from these. A change to one side needs the same change on the other.
 */
#include "app/groups/VariableFilter.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/groups/FilterConditions.h"
#include "app/groups/FilterList.h"
#include "platform/base/Archive.h"
#include "platform/dao/SqlText.h"

#include <memory>
#include <vector>

using namespace FilterConditions;

namespace {

bool IsNumeric(int type)
{
    return type == CT_NUMBER || type == CT_DECIMAL;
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
    // These two carry both type bits (769 = 512 + 256 + 1), so they fit numeric and category
    // columns alike.
    case VS_VALID:
    case VS_INVALID: return IsNumeric(type) || type == CT_CATEGORY;
    default: return false;
    }
}

} // namespace

// Until SetCondition, SetFields or a load fills it, the state is 0, which no case accepts: the
// group then selects nobody, in SQL and in the row check.
CVariableFilter::CVariableFilter(CFilterList *pOwner) : CColumnFilter(pOwner, FT_VARIABLE) {}

// Returns FALSE without touching the fields when the column cannot be described, the state lacks
// the bit of the column's type, or a category value lies outside 0 to count - 1.
BOOL CVariableFilter::SetCondition(int column, int state, CDatabaseDesc *pDictionary, int categoryValue)
{
    CColumnDesc desc;
    if (!Describe(pDictionary, column, desc))
        return FALSE;
    const int type = desc.GetType();
    // The type bit decides: 514 & 512 is 512, so VS_MISSING fits a Number column, while 258 & 512
    // is 0, so VS_CATEGORY_MISSING is refused.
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
    // The one-sided states get a name like the others but are hidden; VS_OUT_OF_RANGE, which
    // covers both sides, is not hidden here.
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

// Answers for the simple missing, not-applicable and one-sided range states. The composite states
// and VS_CATEGORY fall through to FALSE, so MatchesRecord has to work those out itself.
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

// Writes the comparison for one simple state, or the opposite comparison when negated. An empty
// result means the table mask offers no column to compare, which BuildWhereClause turns into
// NoStudent.
QString CVariableFilter::Piece(const CColumnDesc &desc, int state, BOOL negated) const
{
    QString text;
    // Masks 14 (2 + 4 + 8) and 15 (1 + 2 + 4 + 8) combine several of the single bits and use a
    // fixed column; another mask, such as 3, gives an empty text.
    switch (GetTableMask()) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16: text = BracketName(desc.GetOriginalName()) + QLatin1Char(' '); break;
    case 14: text = QStringLiteral("[Year] "); break;
    case 15: text = QStringLiteral("[Student ID] "); break;
    default: return {};
    }
    const QString equal = negated ? QStringLiteral(" <> ") : QStringLiteral(" = ");
    const QString greater = negated ? QStringLiteral(" <= ") : QStringLiteral(" > ");
    const QString less = negated ? QStringLiteral(" >= ") : QStringLiteral(" < ");
    switch (state) {
    // The negated form can leave out the empty value, because VS_VALID joins it with the negated
    // VS_MISSING piece, which already excludes that value.
    case VS_OUT_OF_RANGE_HIGH:
        text += QStringLiteral(" %1 %2").arg(greater).arg(desc.GetUpperBound());
        // Above the bound but not the empty value; a stored value above the empty code is
        // out of range too, as the row check says.
        if (!negated && desc.GetUpperBound() < VALUE_MISSING)
            text += QStringLiteral(" AND %1 <> 2000000000").arg(BracketName(desc.GetOriginalName()));
        break;
    case VS_OUT_OF_RANGE_LOW: text += QStringLiteral(" %1 %2").arg(less).arg(desc.GetLowerBound()); break;
    // The codes written as text here and below must stay equal to the constants CheckValue
    // compares with, or SQL and the row check would pick different rows.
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
        return NoStudent();
    const int type = desc.GetType();
    // For a composite state Piece returns just the column part, so this call still tells whether
    // the table mask is usable. A stale state, such as VS_MISSING on a column that is now a
    // Category, also ends here.
    if (!StateApplies(type, m_nState) || Piece(desc, m_nState, FALSE).isEmpty())
        return NoStudent();
    switch (m_nState) {
    case VS_CATEGORY:
    case VS_CATEGORY_MISSING:
    case VS_CATEGORY_NA:
    case VS_MISSING:
    case VS_OUT_OF_RANGE_HIGH:
    case VS_OUT_OF_RANGE_LOW: return Piece(desc, m_nState, FALSE);
    case VS_OUT_OF_RANGE:
        // With bounds 0 and 100 the text is, spacing aside, [x] > 100 AND [x] <> 2000000000 OR [x]
        // < 0. AND binds tighter than OR in SQL, so the first piece needs no brackets of its own.
        return Enclosed(Piece(desc, VS_OUT_OF_RANGE_HIGH, FALSE) + QStringLiteral(" OR ") +
                        Piece(desc, VS_OUT_OF_RANGE_LOW, FALSE));
    case VS_VALID:
    case VS_INVALID: {
        // Invalid: any of the type's invalid states; valid: none of them.
        std::vector<int> invalid;
        if (IsNumeric(type))
            invalid = {VS_MISSING, VS_OUT_OF_RANGE_HIGH, VS_OUT_OF_RANGE_LOW};
        else if (type == CT_CATEGORY)
            invalid = {VS_CATEGORY_MISSING, VS_CATEGORY_NA};
        else
            return {};
        // Valid is the negation of invalid, so each piece is negated and OR becomes AND: with
        // bounds 0 and 100, [x] <> 2000000000 AND [x] <= 100 AND [x] >= 0.
        const BOOL valid = m_nState == VS_VALID ? TRUE : FALSE;
        QString text = Piece(desc, invalid.front(), valid);
        for (size_t i = 1; i < invalid.size(); ++i)
            text += (valid ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + Piece(desc, invalid[i], valid);
        return Enclosed(text);
    }
    default: return {};
    }
}

// A null dictionary, an unknown column, another column type or a value that cannot be read rejects
// the row, even for VS_INVALID.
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
    // CheckValue returns FALSE for a state of the other type, so all flags can be taken before the
    // type is looked at. With bounds 0 and 100, the value 101 sets high, while VALUE_MISSING sets
    // missing and not high.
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
    case VS_OUT_OF_RANGE_LOW: return CheckValue(desc, x, m_nState);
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
    // Loading must read the fields in the order they were stored; a changed order or an added
    // field makes existing archives unreadable.
    if (ar.IsStoring())
        ar << m_strName << m_nColumn << m_nState << m_nCategoryValue;
    else
        ar >> m_strName >> m_nColumn >> m_nState >> m_nCategoryValue;
}

// Returns the group's index in the target list, or 0 for a null list. Copying into the list that
// already owns the group adds nothing and gives its present index.
int CVariableFilter::CopyTo(CFilterList *pList, BOOL hidden, CFilterCopyMemo *) const
{
    if (!pList)
        return 0;
    if (pList == m_pOwner)
        return GetIndex();
    auto copy = std::make_unique<CVariableFilter>(pList);
    // SetFields derives no name and hides nothing, so both are carried over separately before the
    // list takes ownership.
    copy->SetFields(m_nColumn, m_nState, m_nCategoryValue);
    CopyNameAndVisibility(*copy, hidden);
    return pList->AddVariableFilter(std::move(copy));
}

BOOL CVariableFilter::Delete(BOOL confirm, BOOL dependants, BOOL operands)
{
    // The confirmation shows the operands too; dependants and operands go alone.
    return DeleteByRule({.confirmOperands = true}, confirm, dependants, operands);
}

QString CVariableFilter::DumpText() const
{
    return QStringLiteral("Variable Filter:\n\tName is:  %1\nVariable index is:  %2\n\n").arg(m_strName).arg(m_nColumn);
}
