/*
 * Computes and fills one section of the student sheet, a compare list and a chart. At the start of
 * a run, ComputeSchoolValues and ComputeGroupValues keep names and values in parallel lists, both
 * using SectionValues; the methods that fill the list and the bars then pair those lists with the
 * current student's value from the cursor. Statistics and student values both pass through
 * SheetValue, so they share whole-number units and compare directly. FillPages and ReadPages carry
 * the settings to the wizard and back, and Serialize stores them without the results of a run.
 */
#include "app/studentreports/ISRSectionInfo.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/StatisticDisplay.h"
#include "app/groups/StatisticPlanner.h"
#include "platform/base/Numeric.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

JOV_IMPLEMENT_SERIAL(ISRSectionInfo, CObject, 256)

namespace {

// The order matters: a slice takes the colour at its own index, so changing the order recolours
// existing charts.
constexpr std::array<COLORREF, 6> kSliceColors = {RGB(255, 51, 51),  RGB(255, 204, 0),   RGB(0, 204, 0),
                                                  RGB(51, 153, 204), RGB(170, 100, 155), RGB(128, 0, 148)};

// A missing dictionary or an unknown column gives an empty name instead of an error.
QString ColumnName(const CDatabaseDesc *pDictionary, int column)
{
    CColumnDesc desc;
    if (!pDictionary || !pDictionary->GetColumnDesc(column, desc))
        return {};
    return desc.GetColName();
}

int TypeOfColumn(const CDatabaseDesc *pDictionary, int column)
{
    CColumnDesc desc;
    if (!pDictionary || !pDictionary->GetColumnDesc(column, desc))
        return 0;
    return desc.GetType();
}

// The decimals a column's values show with on the sheet, as in every report: a Decimal's two,
// a Number's none.
int SheetDecimals(int columnType)
{
    return columnType == CT_DECIMAL ? CStatisticDisplay::kDecimals : 0;
}

// A value in stored units (a stored integer, a statistic or a bound) as the sheet carries it:
// the shown value rounded to the column's decimals, half away from zero, times ten to their
// power, so that the controls draw it exactly (2.505 carries 251 with two decimals). A stored
// integer passes as it is.
int SheetValue(double stored, int columnType)
{
    // The outer RoundToInt absorbs the floating-point residue of the multiplication: a shown 1.15
    // times 100 comes out just under 115, and a plain cast would carry 114.
    const int decimals = SheetDecimals(columnType);
    return RoundToInt(CStatisticDisplay::Round(CStatisticDisplay::ToShown(stored, columnType), decimals) *
                      std::pow(10.0, decimals));
}

// The column's value in the current row in sheet units, when the column accepts the stored
// integer as a value.
bool ReadSheetValue(CDatabaseDesc *pDictionary, int column, CDaoRecordset *pCursor, int &value)
{
    CColumnDesc desc;
    if (!pDictionary || !pDictionary->GetColumnDesc(column, desc))
        return false;
    int stored = 0;
    if (!CDatabaseDesc::GetRecordsetValue(column, &stored, pCursor))
        return false;
    // Validity is tested on the stored integer, before scaling. On each failure the caller's value
    // stays untouched.
    if (!desc.IsValidValue(stored))
        return false;
    value = SheetValue(stored, desc.GetType());
    return true;
}

} // namespace

QString StudentLastName(CDaoRecordset *pCursor, const QString &fallback)
{
    QString name;
    if (pCursor) {
        // A field that cannot be read counts as an empty name, so the caller still gets its
        // fallback text.
        try {
            pCursor->GetFieldText(QStringLiteral("Last Name"), &name);
        } catch (const CException &) {
            name.clear();
        }
    }
    return name.isEmpty() ? fallback : name;
}

// Hides this filter from the start: ComputeGroupValues takes visible filters only, so it adds no
// comparison value until it is shown.
ISRSectionInfo::ISRSectionInfo()
{
    if (CFilter *pAll = m_ComparisonGroups.GetFilter(1))
        pAll->Hide();
}

// Copies the section number and the choice between average and median besides the settings;
// assignment leaves both as they are in the target. The results of a run are not copied, so a copy
// needs its own compute calls before it is filled.
ISRSectionInfo::ISRSectionInfo(const ISRSectionInfo &other) : CObject(other)
{
    m_nSectionNumber = other.m_nSectionNumber;
    m_bUseAverage = other.m_bUseAverage;
    CopySettings(other);
}

ISRSectionInfo &ISRSectionInfo::operator=(const ISRSectionInfo &other)
{
    if (this != &other)
        CopySettings(other);
    return *this;
}

ISRSectionInfo::~ISRSectionInfo() = default;

// Shared by the copy constructor and assignment. A new setting has to be added here as well as in
// Serialize, or copies lose it.
void ISRSectionInfo::CopySettings(const ISRSectionInfo &other)
{
    m_strSectionTitle = other.m_strSectionTitle;
    m_nSectionYear = other.m_nSectionYear;
    m_nHeadingColumn = other.m_nHeadingColumn;
    m_aColumns = other.m_aColumns;
    m_nChartKind = other.m_nChartKind;
    m_nChartColumn = other.m_nChartColumn;
    m_ComparisonGroups.Copy(other.m_ComparisonGroups);
    m_SlicedVariable = other.m_SlicedVariable;
}

COLORREF ISRSectionInfo::GetSliceColor(int index)
{
    // More slices than colours: the table starts again.
    const int n = static_cast<int>(kSliceColors.size());
    // The second modulo keeps a negative index in range too: with six colours, 7 gives entry 1 and
    // -1 gives entry 5.
    return kSliceColors[static_cast<size_t>(((index % n) + n) % n)];
}

BOOL ISRSectionInfo::UsesColumn(int column) const
{
    // An unset heading or chart column is held as -1, so asking for -1 answers TRUE while either
    // is unset.
    return column == m_nHeadingColumn || column == m_nChartColumn ||
           std::find(m_aColumns.begin(), m_aColumns.end(), column) != m_aColumns.end();
}

// ---------------------------------------------------------------- values of a run

std::vector<int> ISRSectionInfo::SectionValues(CJOVDoc *pDoc, const std::vector<int> &columns,
                                               const std::vector<CFilter *> &groups) const
{
    // Every value is a cell of one plan over the section's year: the averages from one pass,
    // the medians from one ordered pass per column.
    CStatisticPlanner planner(pDoc->GetDatabase());
    // Kept in the order of adding, which is the order of the result: columns 4 and 7 with groups A
    // and B give 4A, 4B, 7A, 7B. Callers match values to names by position alone.
    std::vector<std::pair<int, int>> cells; // cell, column type
    for (const int column : columns) {
        CColumnDesc desc;
        pDoc->m_dictionary.GetColumnDesc(column, desc);
        const int variable =
            planner.AddVariable(CStatVariable::FromColumn(desc, column, static_cast<int>(m_nSectionYear), true));
        const auto add = [&](const CFilter *pGroup) {
            // Group -1 puts no group condition on the cell, which then covers every student of the
            // year.
            const int group = pGroup ? planner.AddGroup(pGroup->GetWhereClause(&pDoc->m_dictionary)) : -1;
            cells.emplace_back(
                planner.AddCell({m_bUseAverage ? EStatistic::Average : EStatistic::Median, variable, group}),
                desc.GetType());
        };
        if (groups.empty())
            add(nullptr);
        for (const CFilter *pGroup : groups)
            add(pGroup);
    }
    // A failed statement (logged) leaves every value 0, as a value of no student.
    planner.Compute();
    // Rounded from the statistic itself, not from a value already cut to stored units.
    std::vector<int> values;
    // The type travels with its cell because columns of one section can carry different decimals.
    for (const auto &[cell, type] : cells)
        values.push_back(SheetValue(planner.GetResult(cell).stored, type));
    return values;
}

BOOL ISRSectionInfo::ComputeSchoolValues(CJOVDoc *pDoc)
{
    // Cleared before the document is checked, so a run that cannot compute keeps nothing from an
    // earlier one.
    m_astrColumnNames.clear();
    m_anSchoolValues.clear();
    const CDatabaseDesc *pDictionary = pDoc ? &pDoc->m_dictionary : nullptr;
    // Without a heading column the heading is a single space, not an empty text.
    m_strHeading = m_nHeadingColumn == -1 ? QStringLiteral(" ") : ColumnName(pDictionary, m_nHeadingColumn);
    if (!pDoc)
        return FALSE;
    for (const int column : m_aColumns)
        m_astrColumnNames << ColumnName(pDictionary, column);
    // One value per column, at the same position as its name; FillCompareList relies on this.
    m_anSchoolValues = SectionValues(pDoc, m_aColumns, {});
    return m_aColumns.empty() ? FALSE : TRUE;
}

BOOL ISRSectionInfo::ComputeGroupValues(CJOVDoc *pDoc)
{
    m_astrGroupNames.clear();
    m_anGroupValues.clear();
    if (!pDoc)
        return FALSE;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    std::vector<CFilter *> groups;
    // Names and values are both taken from this one list, so equal positions mean the same group.
    m_ComparisonGroups.FindFilters(groups, visible);
    for (const CFilter *pGroup : groups)
        m_astrGroupNames << pGroup->GetName();
    // An empty group list must not reach SectionValues, which would answer with one value over all
    // students and leave it without a name.
    if (!groups.empty())
        m_anGroupValues = SectionValues(pDoc, {m_nChartColumn}, groups);
    return groups.empty() ? FALSE : TRUE;
}

// ---------------------------------------------------------------- one student's objects

BOOL ISRSectionInfo::FillCompareList(CDatabaseDesc *pDictionary, CStudentSheet *pSheet, CSheetCompareList *pList,
                                     CDaoRecordset *pCursor)
{
    QString heading;
    if (m_nHeadingColumn != -1 && pDictionary)
        pDictionary->GetFieldText(m_nHeadingColumn, heading, pCursor);
    // The heading goes to a different text field for each chart kind, and is set even when there
    // is no list to fill.
    if (pSheet)
        (m_nChartKind != 0 ? pSheet->m_TextField7 : pSheet->m_TextField8).SetText(heading);
    if (!pList)
        return TRUE;
    for (size_t i = 0; i < m_aColumns.size(); ++i) {
        int value = kInvalidValue;
        // The student keeps an entry even without a valid value, so the rows stay the same for
        // each sheet.
        if (!ReadSheetValue(pDictionary, m_aColumns[i], pCursor, value))
            value = kInvalidValue;
        // Falls back to 0 when ComputeSchoolValues has not supplied a value for this column.
        const int school = i < m_anSchoolValues.size() ? m_anSchoolValues[i] : 0;
        pList->entries.push_back({m_astrColumnNames.value(static_cast<qsizetype>(i)), value, school,
                                  static_cast<int>(i), SheetDecimals(TypeOfColumn(pDictionary, m_aColumns[i]))});
    }
    return TRUE;
}

BOOL ISRSectionInfo::FillMultiBar(CDatabaseDesc *pDictionary, CStudentSheet *, CSheetMultiBar *pBar,
                                  CDaoRecordset *pCursor)
{
    if (!pBar)
        return TRUE;
    CColumnDesc desc;
    if (pDictionary)
        pDictionary->GetColumnDesc(m_nChartColumn, desc);
    pBar->text = desc.GetColName();
    // The bounds are converted like the values, so that the bar's scale and its entries share one
    // unit.
    pBar->min = SheetValue(desc.GetLowerBound(), desc.GetType());
    pBar->max = SheetValue(desc.GetUpperBound(), desc.GetType());
    pBar->decimals = SheetDecimals(desc.GetType());
    pBar->biColor = 1;
    pBar->priColor = kPrimaryColor;
    pBar->cmpColor = kComparisonColor;
    // A student without a valid value gets no bar: its label says there is no score.
    int value = kInvalidValue;
    if (!ReadSheetValue(pDictionary, m_nChartColumn, pCursor, value))
        value = kInvalidValue;
    // The student comes first with order 0; the groups follow from 1, in the order
    // ComputeGroupValues found them.
    pBar->entries.push_back(
        {StudentLastName(pCursor, QStringLiteral("<No Student Name>")), value, RGB(255, 255, 255), 0});
    for (qsizetype i = 0; i < m_astrGroupNames.size(); ++i)
        pBar->entries.push_back(
            {m_astrGroupNames[i], m_anGroupValues[static_cast<size_t>(i)], 0, static_cast<int>(i) + 1});
    return TRUE;
}

BOOL ISRSectionInfo::FillFloatingBar(CDatabaseDesc *pDictionary, CStudentSheet *, CSheetFloatingBar *pBar,
                                     CDaoRecordset *pCursor)
{
    if (!pBar)
        return TRUE;
    pBar->text = ColumnName(pDictionary, m_nChartColumn);
    // The slices' bounds are stored integers of the chart column: the sheet's units already.
    pBar->decimals = SheetDecimals(TypeOfColumn(pDictionary, m_nChartColumn));
    const std::vector<CSliceRange> &slices = m_SlicedVariable.m_aSlices;
    const int n = static_cast<int>(slices.size());
    if (n > 0) {
        // Relies on the slices being in ascending order: the first gives the low end of the bar
        // and the last the high end.
        pBar->min = slices.front().m_nLow;
        pBar->max = slices.back().m_nHigh;
    }
    // A student without a valid value gets no indicator: its label says there is no score.
    int value = kInvalidValue;
    if (!ReadSheetValue(pDictionary, m_nChartColumn, pCursor, value))
        value = kInvalidValue;
    pBar->priIndLabel = StudentLastName(pCursor, QStringLiteral("<No Name>"));
    pBar->priIndValue = value;
    pBar->priInd = 1;
    if (n > 0) {
        // Each slice counts both its ends, so together they exceed the bar's length by one, and
        // the excess is cut from the slice that overruns. Slices 0-9 and 10-19 have sizes 10 and
        // 10 but a total of 19: the upper keeps 10, the lower gets 9.
        const int total = slices.back().m_nHigh - slices.front().m_nLow;
        int sum = 0;
        // Runs from the highest slice to the lowest, so the highest gets order 0, while the colour
        // still follows the slice's own index.
        for (int i = n - 1; i >= 0; --i) {
            const CSliceRange &slice = slices[static_cast<size_t>(i)];
            int size = slice.m_nHigh - slice.m_nLow + 1;
            sum += size;
            if (sum > total) {
                size -= sum - total;
                sum = total;
            }
            pBar->sections.push_back({slice.m_strLabel, GetSliceColor(i), size, n - i - 1});
        }
    }
    // Reads the values at the positions of the names; both lists must come from the same
    // ComputeGroupValues call.
    for (qsizetype j = 0; j < m_astrGroupNames.size(); ++j)
        pBar->indicators.push_back(
            {m_astrGroupNames[j], m_anGroupValues[static_cast<size_t>(j)], static_cast<int>(j) + 1});
    return TRUE;
}

// ---------------------------------------------------------------- wizard pages

BOOL ISRSectionInfo::FillPages(CJOVDoc *pDoc, CISRSectionPageA *pPageA, CISRSectionPageB *pPageB)
{
    if (!pPageA || !pPageB)
        return FALSE;
    // Sections count from 0 here and from 1 on the pages.
    pPageA->m_nSectionNumber = m_nSectionNumber + 1;
    pPageA->m_strTitle = m_strSectionTitle;
    // A section without a year takes the preferred one, unless the preferences cover all years.
    // The year is written into the section itself, so it stays even if the pages are never read
    // back.
    if (m_nSectionYear == 0 && pDoc && !pDoc->m_preferences.m_bAllYears && pDoc->m_preferences.m_nYear > 0)
        m_nSectionYear = static_cast<unsigned int>(pDoc->m_preferences.m_nYear);
    pPageA->m_nYear = static_cast<int>(m_nSectionYear);
    pPageA->m_nHeadingColumn = m_nHeadingColumn;
    pPageA->m_aColumns = m_aColumns;

    pPageB->m_nSectionNumber = m_nSectionNumber + 1;
    pPageB->m_nChartKind = m_nChartKind;
    pPageB->m_strChartTitle = m_nChartKind != 0 ? QStringLiteral("Bar Chart") : QStringLiteral("Slice Bar");
    pPageB->m_nChartColumn = m_nChartColumn;
    pPageB->m_groups.Copy(m_ComparisonGroups);
    // Only a slice bar has slices to edit; for the other kind the page keeps its empty default.
    if (m_nChartKind == 0)
        pPageB->m_slicedVariable = m_SlicedVariable;
    return TRUE;
}

BOOL ISRSectionInfo::ReadPages(CJOVDoc *, CISRSectionPageA *pPageA, CISRSectionPageB *pPageB)
{
    if (!pPageA || !pPageB)
        return FALSE;
    m_strSectionTitle = pPageA->m_strTitle;
    // The year is unsigned here, so a negative page value becomes 0 instead of wrapping to a huge
    // number.
    m_nSectionYear = static_cast<unsigned int>(std::max(pPageA->m_nYear, 0));
    // Any negative choice is stored as -1, the one value the other methods test for.
    m_nHeadingColumn = pPageA->m_nHeadingColumn < 0 ? -1 : pPageA->m_nHeadingColumn;
    m_aColumns = pPageA->m_aColumns;
    m_nChartColumn = pPageB->m_nChartColumn < 0 ? -1 : pPageB->m_nChartColumn;
    m_ComparisonGroups.Copy(pPageB->m_groups);
    // The chart kind is not read back from the page. For a bar chart the section's slices stay as
    // they were.
    if (m_nChartKind == 0)
        m_SlicedVariable = pPageB->m_slicedVariable;
    return TRUE;
}

// ---------------------------------------------------------------- stored form

void ISRSectionInfo::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        // The order of these fields is the stored format: the reading branch must follow it
        // exactly, with the column count ahead of the columns.
        ar << m_strSectionTitle << m_nSectionYear << m_nHeadingColumn << static_cast<int>(m_aColumns.size());
        for (const int column : m_aColumns)
            ar << column;
        ar << m_nChartKind << m_nChartColumn;
    } else {
        int count = 0;
        ar >> m_strSectionTitle >> m_nSectionYear >> m_nHeadingColumn >> count;
        // The count comes from the archive, so it is checked before it sizes the vector: a damaged
        // one raises an archive exception instead of a huge allocation.
        if (count < 0 || count > kMaxStoredColumns)
            throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
        m_aColumns.assign(static_cast<size_t>(count), -1);
        for (int &column : m_aColumns)
            ar >> column;
        ar >> m_nChartKind >> m_nChartColumn;
    }
    // Both objects handle storing and loading themselves, so one call serves either direction;
    // their order is part of the format too.
    m_ComparisonGroups.Serialize(ar);
    m_SlicedVariable.Serialize(ar);
}
