/*
 * Walks the column numbers upward and keeps those that pass a table mask, a used test and a type
 * mask, then applies each picker's own rules for the year and percentile rank columns. GroupOf and
 * IsEligible hold the tests the walks share, while the loops differ in how far they run and in how
 * they recognise the year. The object holds only a reference to the dictionary, which must outlive
 * it.
 */
#include "app/document/ui/VariablePicker.h"

#include "app/database/CategoryValue.h"
#include "app/database/DBDesc.h"

#include <algorithm>

namespace {

constexpr int kPercentileRankSubType = 105;

} // namespace

unsigned int CVariablePicker::GroupOf(int column)
{
    if (CDatabaseDesc::IsPerennialColumn(column))
        return kPerennial;
    if (CDatabaseDesc::IsAnnualColumn(column))
        return kAnnual;
    // A column in none of the groups gives 0 and so fails every tables mask.
    return CDatabaseDesc::IsTeacherColumn(column) ? kTeacher : 0;
}

bool CVariablePicker::IsUsed(int column) const
{
    // The year column counts as used without asking the dictionary.
    if (column == kColumnYear)
        return true;
    CColumnDesc desc;
    return m_dictionary.GetColumnDesc(column, desc) && desc.IsUsed();
}

bool CVariablePicker::IsPercentileRank(int column) const
{
    CColumnDesc desc;
    return m_dictionary.GetColumnDesc(column, desc) && desc.GetSubTypeID() == kPercentileRankSubType;
}

bool CVariablePicker::IsEligible(int column, BOOL includeUnused, unsigned int typeMask) const
{
    // includeUnused lifts only the used test; the type mask applies either way.
    if (!includeUnused && !IsUsed(column))
        return false;
    return CDatabaseDesc::TypeMatchesMask(m_dictionary.GetColumnType(column), typeMask);
}

int CVariablePicker::ImageOf(int column) const
{
    return CDatabaseDesc::GetTypeImageIndex(m_dictionary.GetColumnType(column), CDatabaseDesc::IsAnnualColumn(column));
}

int CVariablePicker::FillSubTypeCombo(CChoiceList &combo, int type, int selectID) const
{
    // m_nSelected is written only on a match, so without one the result is whatever Clear left
    // there.
    combo.Clear();
    if (type == CT_CATEGORY) {
        for (const auto &[id, subtype] : m_dictionary.m_mapCategorySubTypes) {
            if (subtype.GetColType() != type)
                continue;
            const int row = combo.Add(subtype.GetName(), id);
            if (id == selectID)
                combo.m_nSelected = row;
        }
        return combo.m_nSelected;
    }
    for (const auto &[id, subtype] : m_dictionary.m_mapNumericSubTypes) {
        if (subtype.GetColType() != type)
            continue;
        // IDs 100 and 200 show the bare name; another subtype named Score with limits 1 and 9
        // reads Score (1-9).
        const QString text =
            (id == 100 || id == 200)
                ? subtype.GetName()
                : QStringLiteral("%1 (%2-%3)").arg(subtype.GetName()).arg(subtype.GetMin()).arg(subtype.GetMax());
        const int row = combo.Add(text, id);
        if (id == selectID)
            combo.m_nSelected = row;
    }
    return combo.m_nSelected;
}

CVariableChoices CVariablePicker::VariableCombo(BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                                BOOL includeYear, BOOL includePercentileRank) const
{
    CVariableChoices choices;
    // This walk goes on through the teacher columns, which come out when tables has kTeacher.
    for (int column = 0; column < kColumnCount; ++column) {
        if (!(GroupOf(column) & tables) || !IsEligible(column, includeUnused, typeMask))
            continue;
        const QString name = m_dictionary.GetColName(column);
        if (CDatabaseDesc::IsAnnualColumn(column)) {
            if (!includePercentileRank && IsPercentileRank(column))
                continue;
            // Matched by the shown name, case included, and not by kColumnYear as in the other
            // walks.
            if (!includeYear && name == QLatin1String("Year"))
                continue;
        }
        choices.push_back({name, column, -1});
    }
    return choices;
}

CVariableChoices CVariablePicker::SameSubTypeVariableCombo(BOOL includeUnused, unsigned int tables,
                                                           unsigned int typeMask, BOOL includeYear,
                                                           int referenceColumn) const
{
    const QString reference = m_dictionary.GetColumnDesc(referenceColumn).GetSubType().GetName();
    CVariableChoices choices;
    // TRUE lets percentile rank columns through at this stage; only the subtype name below can
    // hold them back.
    for (const CVariableChoice &choice : VariableCombo(includeUnused, tables, typeMask, includeYear, TRUE)) {
        if (CDatabaseDesc::IsAnnualColumn(choice.column)) {
            const QString own = m_dictionary.GetColumnDesc(choice.column).GetSubType().GetName();
            if (own != reference && own != QLatin1String("Default"))
                continue;
        }
        choices.push_back(choice);
    }
    return choices;
}

CVariableChoices CVariablePicker::VariableComboEx(BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                                  BOOL includeYear, BOOL includePercentileRank) const
{
    CVariableChoices choices;
    // The walk ends before the first teacher column, so the kTeacher bit of tables has no effect
    // here.
    for (int column = 0; column < kFirstTeacherColumn; ++column) {
        if (!(GroupOf(column) & tables) || !IsEligible(column, includeUnused, typeMask))
            continue;
        if (column == kColumnYear && !includeYear)
            continue;
        if (CDatabaseDesc::IsAnnualColumn(column) && !includePercentileRank && IsPercentileRank(column))
            continue;
        choices.push_back({m_dictionary.GetColName(column), column, ImageOf(column)});
    }
    // Byte order of the names, as a plain C-string comparison; equal names higher column first.
    std::stable_sort(choices.begin(), choices.end(), [](const CVariableChoice &a, const CVariableChoice &b) {
        // Capitals come before small letters: Zeta precedes alpha, since Z is byte 90 and a is
        // byte 97.
        const int order = a.text.toUtf8().compare(b.text.toUtf8());
        return order != 0 ? order < 0 : a.column > b.column;
    });
    return choices;
}

CVariableChoices CVariablePicker::VariableList(BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                               BOOL excludeYear, BOOL includePercentileRank) const
{
    CVariableChoices choices;
    for (int column = 0; column < kFirstTeacherColumn; ++column) {
        if (!(GroupOf(column) & tables) || !IsEligible(column, includeUnused, typeMask))
            continue;
        if (column == kColumnYear && excludeYear)
            continue;
        CColumnDesc desc;
        // Read from the description, without the exception IsUsed makes for the year, so the year
        // column gets an image only when its description is marked used.
        const bool used = m_dictionary.GetColumnDesc(column, desc) && desc.IsUsed();
        // The percentile rule reaches used columns only; an unused rank column let in by
        // includeUnused stays, without an image.
        if (CDatabaseDesc::IsAnnualColumn(column) && used && !includePercentileRank && IsPercentileRank(column))
            continue;
        choices.push_back({desc.GetColName(), column, used ? ImageOf(column) : -1});
    }
    return choices;
}

// Percentile rank columns count as positions here, so n must not be taken from a list built
// without them.
int CVariablePicker::GetVariableAt(int n, BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                   BOOL includeYear) const
{
    int count = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        if (!(GroupOf(column) & tables) || !IsEligible(column, includeUnused, typeMask))
            continue;
        if (column == kColumnYear && !includeYear)
            continue;
        // With n = 2 the first two matches raise count to 2 and the third is returned; a negative
        // n matches nothing and ends in -1.
        if (count++ == n)
            return column;
    }
    return -1;
}
