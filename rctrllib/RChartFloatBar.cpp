/*
 * Keeps a chart of bars that each have a minimum and a run of section heights, and moves it to and
 * from the database. Each bar holds exactly as many heights as the chart's section count, and the
 * methods that change either count restore this rule through ResizeSectionHeightArrays. On load
 * the section count is settled first, from definition and instance, because LoadContents measures
 * every row's comma-separated heights against it. On save the heights go back to that text form.
 */
#include "rctrllib/RChartFloatBar.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/ListRows.h"

#include "rdatalib/DSFloatBarChart.h"
#include "rdatalib/DSFloatBarChartBars.h"
#include "rdatalib/RSFloatBarChart.h"
#include "rdatalib/RSFloatBarChartBars.h"

#include <utility>

JOV_IMPLEMENT_DYNCREATE(CRChartFloatBar, CRChart)

namespace {
const QString kSource = QStringLiteral("RChartFloatBar");
const QString kOwner = QStringLiteral("FloatBarChart ID");

// One stored bar row as read, its heights still text.
struct StoredBar
{
    CChartFloatBarItem bar;
    // Kept as text until all rows are read, since LoadContents parses it against the section
    // count.
    QString heights;
    // The table the row came from, the instance's or the definition's, and below it the owner's
    // identifier; both serve the log messages.
    QString table;
    QString chartID;
};
} // namespace

CRChartFloatBar::CRChartFloatBar()
{
    SetDefaultValues();
    // The defaults set the section count while there are no bars yet, so the first bar has to be
    // given its heights afterwards.
    m_aBars.resize(1);
    ResizeSectionHeightArrays();
}

CRChartFloatBar::~CRChartFloatBar() = default;

void CRChartFloatBar::SetDefaultValues()
{
    m_bAutoFitSections = FALSE;
    m_bShowSubLabels = TRUE;
    m_fBSRatio = 0.667f;
    m_nSectionCount = 1;
    // Heights beyond the count would otherwise come back when the count grows again.
    ResizeSectionHeightArrays();
}

void CRChartFloatBar::ResizeSectionHeightArrays()
{
    // Shrinking cuts heights from the end and growing adds zeros. Heights 4, 7, 9 taken from three
    // sections to one and back to three become 4, 0, 0. GetSectionHeights indexes up to the
    // section count without a check and depends on this.
    for (CChartFloatBarItem &bar : m_aBars)
        bar.m_aSectionHeights.resize(std::size_t(m_nSectionCount), 0);
}

int CRChartFloatBar::SetBarCount(int count)
{
    if (count < 1)
        return 0;
    m_aBars.resize(std::size_t(count));
    // Bars just added do not have the right number of heights yet; existing bars are already the
    // right size and stay unchanged.
    ResizeSectionHeightArrays();
    return 1;
}

int CRChartFloatBar::SetSectionCount(int count)
{
    // At least one section is required. There is no upper limit here; OnSave refuses a count above
    // 255.
    if (count < 1)
        return 0;
    m_nSectionCount = count;
    ResizeSectionHeightArrays();
    return 1;
}

int CRChartFloatBar::GetBarMin(int bar, int &value) const
{
    return chart_items::Get(m_aBars, bar, &CChartFloatBarItem::m_nMin, value);
}

int CRChartFloatBar::GetBarLabel(int bar, QString &label) const
{
    return chart_items::Get(m_aBars, bar, &CChartFloatBarItem::m_strLabel, label);
}

int CRChartFloatBar::GetBarSubLabel(int bar, QString &text) const
{
    return chart_items::Get(m_aBars, bar, &CChartFloatBarItem::m_strSubLabel, text);
}

int CRChartFloatBar::GetSectionHeight(int bar, int section, int &height) const
{
    // Both indexes are checked before the access, and a bad one leaves the caller's height
    // untouched.
    if (IsBadBar(bar) || IsBadSection(section))
        return 0;
    height = m_aBars[std::size_t(bar)].m_aSectionHeights[std::size_t(section)];
    return 1;
}

int CRChartFloatBar::SetBarMin(int bar, int value)
{
    return chart_items::Set(m_aBars, bar, &CChartFloatBarItem::m_nMin, value);
}

int CRChartFloatBar::SetBarLabel(int bar, const QString &label)
{
    return chart_items::Set(m_aBars, bar, &CChartFloatBarItem::m_strLabel, label);
}

int CRChartFloatBar::SetBarSubLabel(int bar, const QString &text)
{
    return chart_items::Set(m_aBars, bar, &CChartFloatBarItem::m_strSubLabel, text);
}

int CRChartFloatBar::SetSectionHeight(int bar, int section, int height)
{
    if (IsBadBar(bar) || IsBadSection(section))
        return 0;
    // Any int is accepted, negative ones too; the heights are stored as text, so no column range
    // limits them.
    m_aBars[std::size_t(bar)].m_aSectionHeights[std::size_t(section)] = height;
    return 1;
}

int CRChartFloatBar::SetBarToSpaceRatio(float ratio)
{
    if (!IsRatio(ratio))
        return 0;
    m_fBSRatio = ratio;
    return 1;
}

int CRChartFloatBar::GetSectionHeights(int bar, QString &text) const
{
    if (IsBadBar(bar))
        return 0;
    QStringList pieces;
    const std::vector<int> &heights = m_aBars[std::size_t(bar)].m_aSectionHeights;
    // Heights 12, 5 and 0 become "12, 5, 0", the form LoadContents splits at the commas.
    for (int s = 0; s < m_nSectionCount; ++s)
        pieces << QString::asprintf("%d", heights[std::size_t(s)]);
    text = pieces.join(QStringLiteral(", "));
    return 1;
}

long CRChartFloatBar::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSFloatBarChart definition(pDatabase);
    CDSFloatBarChart instance(pDatabase);
    long r = OpenTablesAndLoad(definition, instance, controlID, instanceID);
    // A missing instance row leaves the definition standing, its bars included.
    if (r < 0 || !definition.IsOpen())
        return r;
    // Used for the definition's row and then the instance's, with the table name passed in for the
    // log. A refused value leaves the previous ratio, so a bad override falls back to the
    // definition's.
    auto ratio = [&](const QString &table, float value) {
        if (SetBarToSpaceRatio(value))
            return;
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_BAD_VALUE, table, "BSRatio", QString::asprintf("%f", double(value)), controlID));
        r = RC_ROW_MISSING;
    };
    // The column is an unsigned byte, so 0 is the one value SetSectionCount can refuse here. The
    // count in force before then stays.
    auto sections = [&](const QString &table, unsigned char value) {
        if (SetSectionCount(value))
            return;
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_BAD_VALUE, table, "SectionCount", QString::asprintf("%d", int(value)), controlID));
        r = RC_ROW_MISSING;
    };
    const QString table = definition.GetDefaultSQL();
    m_bAutoFitSections = definition.m_bAutoFitSections;
    ratio(table, definition.m_fBSRatio);
    // Applying the count resizes the bars the chart already holds, before the new rows are read.
    // If the definition says 2 and the instance 4, old heights are cut to two and then padded with
    // zeros.
    sections(table, definition.m_bySectionCount);
    m_bShowSubLabels = definition.m_bShowSubLabels;
    definition.Close();
    if (instance.IsOpen()) {
        const QString instanceTable = instance.GetDefaultSQL();
        if (instance.m_bUseAutoFitSections)
            m_bAutoFitSections = instance.m_bAutoFitSections;
        if (instance.m_bUseBSRatio)
            ratio(instanceTable, instance.m_fBSRatio);
        if (instance.m_bUseSectionCount)
            sections(instanceTable, instance.m_bySectionCount);
        if (instance.m_bUseShowSubLabels)
            m_bShowSubLabels = instance.m_bShowSubLabels;
        instance.Close();
    }
    // The count comes first, so that the bars are sized to it as they are filled.
    return LoadWithContents(pDatabase, kSource, table, controlID, instanceID, r);
}

long CRChartFloatBar::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    // Everything needed later is copied out, because the record objects live inside LoadListRows.
    // The chart is not touched until the list is known to be readable and not empty.
    std::vector<StoredBar> rows;
    const long r = LoadListRows<CDSFloatBarChartBars, CRSFloatBarChartBars>(
        pDatabase, kSource, kOwner, controlID, instanceID, [&rows](auto &row) {
            rows.push_back({{row.m_nMin, row.m_strLabel, row.m_strSubLabel, {}},
                            row.m_strSectionHeights,
                            row.GetDefaultSQL(),
                            row.m_strFloatBarChartID});
        });
    if (r < 0)
        return r;
    if (rows.empty()) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_NOT_FOUND, CRSFloatBarChartBars().GetDefaultSQL(), controlID));
        return RC_NOT_FOUND;
    }
    long status = RC_OK;
    // This cannot be refused, as there is at least one row. Bars that already existed keep their
    // old heights for now, and added bars start with zeros; this is what a bar shows if its row is
    // rejected below.
    SetBarCount(int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StoredBar &row = rows[i];
        CChartFloatBarItem &bar = m_aBars[i];
        bar.m_strLabel = row.bar.m_strLabel;
        bar.m_strSubLabel = row.bar.m_strSubLabel;
        bar.m_nMin = row.bar.m_nMin;
        QStringList pieces;
        // With three sections, "12, 5" gives a count of 2 and is logged with 3 expected. The
        // labels and minimum of that row have already been taken, and the loop goes on with the
        // next row.
        const int count = SplitString(row.heights, pieces, QLatin1Char(','));
        if (count != m_nSectionCount) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_BAD_COUNT, row.table, "SectionHeights", count, m_nSectionCount, row.chartID));
            status = RC_VALUE_REPLACED;
            continue;
        }
        // A piece that is no whole number spoils the row: its heights stay as they were.
        std::vector<int> heights;
        bool whole = true;
        for (const QString &piece : pieces) {
            bool ok = false;
            // The blank that GetSectionHeights writes after each comma does no harm, as toInt
            // ignores surrounding white space. A piece such as "x" clears ok and so rejects the
            // whole row.
            heights.push_back(piece.toInt(&ok));
            whole = whole && ok;
        }
        if (!whole) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_BAD_VALUE, row.table, "SectionHeights", row.heights, row.chartID));
            status = RC_VALUE_REPLACED;
            continue;
        }
        // The number of pieces was matched against the section count above, so the bar still holds
        // one height per section.
        bar.m_aSectionHeights = std::move(heights);
    }
    // RC_VALUE_REPLACED tells that at least one row kept its old heights, even if later rows were
    // fine.
    return status;
}

long CRChartFloatBar::OnSave(CDaoDatabase *pDatabase) const
{
    // The minimums live in a 16-bit column, the count and the order in bytes: a chart that
    // does not fit is refused rather than stored wrapped.
    QString outside = TooManyRows(GetBarCount(), "bars");
    // Cast to a byte, 256 sections would be stored as 0, a count that the next load refuses.
    if (outside.isEmpty() && m_nSectionCount > 255)
        outside = QStringLiteral("[SectionCount] = %1 is more than 255").arg(m_nSectionCount);
    // The first problem found is reported: once the text is set, the remaining bars are not
    // tested.
    for (const CChartFloatBarItem &bar : m_aBars)
        if (outside.isEmpty() && !std::in_range<short>(bar.m_nMin))
            outside = QStringLiteral("[Min] = %1 is outside -32768..32767").arg(bar.m_nMin);
    CRSFloatBarChart row(pDatabase);
    // The base calls this while writing the chart's row, after the range checks, so the cast of
    // the section count keeps its value.
    return SaveWithContents(row, kSource, outside, [&] {
        row.m_bySectionCount = static_cast<unsigned char>(m_nSectionCount);
        row.m_bAutoFitSections = m_bAutoFitSections;
        row.m_fBSRatio = m_fBSRatio;
        row.m_bShowSubLabels = m_bShowSubLabels;
    });
}

long CRChartFloatBar::SaveContents(CDaoDatabase *pDatabase) const
{
    // The stored list is deleted and written anew from the bars, with the index as its order.
    return SaveListRows<CRSFloatBarChartBars>(pDatabase, kSource, kOwner, m_strID, GetBarCount(),
                                              [this](CRSFloatBarChartBars &row, int i) {
                                                  const CChartFloatBarItem &bar = m_aBars[std::size_t(i)];
                                                  row.m_strFloatBarChartID = m_strID;
                                                  row.m_strLabel = bar.m_strLabel;
                                                  row.m_strSubLabel = bar.m_strSubLabel;
                                                  row.m_nMin = static_cast<short>(bar.m_nMin);
                                                  // Writes the joined heights straight into the row's
                                                  // column. The result needs no test, as i runs below
                                                  // GetBarCount.
                                                  GetSectionHeights(i, row.m_strSectionHeights);
                                              });
}
