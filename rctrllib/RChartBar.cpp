/*
 * Keeps a chart's bars in memory, moves them between the database and the control, and draws the
 * chart's texts and scale. OnLoad takes the definition's values, lays the instance's overrides
 * over them and then has LoadContents replace the bars. OnSave checks that the chart fits its
 * columns before the base writes the row and calls back into SaveContents. Drawing relies on
 * OnBeforeDraw having set the logical rectangle, and on four fonts that all instances share
 * through a reference count.
 */
#include "rctrllib/RChartBar.h"

#include "rctrllib/ChartItems.h"

#include "rctrllib/ListRows.h"

#include "platform/gdi/DC.h"
#include "rdatalib/DSBarChart.h"
#include "rdatalib/DSBarChartBars.h"
#include "rdatalib/RSBarChart.h"
#include "rdatalib/RSBarChartBars.h"

#include <utility>

JOV_IMPLEMENT_DYNCREATE(CRChartBar, CRChart)

CFont CRChartBar::m_foTitle;
CFont CRChartBar::m_foSubTitle;
CFont CRChartBar::m_foCaption;
CFont CRChartBar::m_foSubCaption;
unsigned CRChartBar::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RChartBar");
const QString kOwner = QStringLiteral("BarChart ID");
} // namespace

CRChartBar::CRChartBar()
{
    // The first instance creates the shared fonts and the destructor of the last one deletes them.
    // Every constructor therefore has to raise the count, or the fonts would go while charts still
    // use them.
    if (m_nRefCount++ == 0) {
        const QString face = QStringLiteral("Verdana");
        m_foTitle.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foSubTitle.CreateFont(15, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foCaption.CreateFont(10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, face);
        m_foSubCaption.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
    }
    SetDefaultValues();
    // SetDefaultValues leaves the bars alone, so the first bar is made here. From then on the
    // chart keeps at least one: SetBarCount refuses less, and LoadContents does not accept an
    // empty list.
    SetBarCount(1);
}

CRChartBar::~CRChartBar()
{
    if (--m_nRefCount == 0) {
        m_foTitle.DeleteObject();
        m_foSubTitle.DeleteObject();
        m_foCaption.DeleteObject();
        m_foSubCaption.DeleteObject();
    }
}

void CRChartBar::SetDefaultValues()
{
    CRChart::SetDefaultValues();
    m_bShowSubLabels = TRUE;
    m_fBSRatio = 0.667f;
}

int CRChartBar::SetBarCount(int count)
{
    if (count < 1)
        return 0;
    // Shrinking drops bars from the end; growing appends bars with the default value and labels.
    // Bars that remain keep their contents.
    m_aBars.resize(std::size_t(count));
    return 1;
}

int CRChartBar::GetBarValue(int index, int &value) const
{
    // The pointer to member selects the field, so the same helper serves the value and both
    // labels.
    return chart_items::Get(m_aBars, index, &CChartBarItem::m_nValue, value);
}

int CRChartBar::GetBarLabel(int index, QString &label) const
{
    return chart_items::Get(m_aBars, index, &CChartBarItem::m_strLabel, label);
}

int CRChartBar::GetBarSubLabel(int index, QString &text) const
{
    return chart_items::Get(m_aBars, index, &CChartBarItem::m_strSubLabel, text);
}

int CRChartBar::SetBarValue(int index, int value)
{
    return chart_items::Set(m_aBars, index, &CChartBarItem::m_nValue, value);
}

int CRChartBar::SetBarLabel(int index, const QString &label)
{
    return chart_items::Set(m_aBars, index, &CChartBarItem::m_strLabel, label);
}

int CRChartBar::SetBarSubLabel(int index, const QString &text)
{
    return chart_items::Set(m_aBars, index, &CChartBarItem::m_strSubLabel, text);
}

int CRChartBar::SetBarToSpaceRatio(float ratio)
{
    // A refused ratio, NaN included, leaves the old one in place; OnLoad relies on this to fall
    // back.
    if (!IsRatio(ratio))
        return 0;
    m_fBSRatio = ratio;
    return 1;
}

long CRChartBar::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSBarChart definition(pDatabase);
    CDSBarChart instance(pDatabase);
    long r = OpenTablesAndLoad(definition, instance, controlID, instanceID);
    // A missing instance row leaves the definition standing, its bars included.
    if (r < 0 || !definition.IsOpen())
        return r;
    const QString table = definition.GetDefaultSQL();
    // A bad ratio is logged and the load goes on with the ratio held before. With 0.5 in the
    // definition and a flagged 1.5 in the instance, 0.5 stays. The status becomes RC_ROW_MISSING,
    // replacing whatever the base load reported.
    if (!SetBarToSpaceRatio(definition.m_fBSRatio)) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_BAD_VALUE, table, "BSRatio", QString::asprintf("%f", double(definition.m_fBSRatio)),
                            controlID));
        r = RC_ROW_MISSING;
    }
    m_bShowSubLabels = definition.m_bShowSubLabels;
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseBSRatio && !SetBarToSpaceRatio(instance.m_fBSRatio)) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_BAD_VALUE, instance.GetDefaultSQL(), "BSRatio",
                                QString::asprintf("%f", double(instance.m_fBSRatio)), controlID));
            r = RC_ROW_MISSING;
        }
        if (instance.m_bUseShowSubLabels)
            m_bShowSubLabels = instance.m_bShowSubLabels;
        instance.Close();
    }
    return LoadWithContents(pDatabase, kSource, table, controlID, instanceID, r);
}

long CRChartBar::LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    // The rows are gathered aside and moved in at the end, so a failed or empty load keeps the
    // bars the chart already had. The lambda is generic because rows may come from the instance's
    // table or the definition's.
    std::vector<CChartBarItem> bars;
    const long r = LoadListRows<CDSBarChartBars, CRSBarChartBars>(
        pDatabase, kSource, kOwner, controlID, instanceID, [&bars](const auto &row) {
            bars.push_back({row.m_nValue, row.m_strLabel, row.m_strSubLabel});
        });
    if (r < 0)
        return r;
    if (bars.empty()) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_NOT_FOUND, CRSBarChartBars().GetDefaultSQL(), controlID));
        return RC_NOT_FOUND;
    }
    m_aBars = std::move(bars);
    return RC_OK;
}

long CRChartBar::OnSave(CDaoDatabase *pDatabase) const
{
    // The values live in a 16-bit column and the order in a byte: a chart that does not fit
    // is refused rather than stored wrapped.
    QString outside = TooManyRows(GetBarCount(), "bars");
    // The first problem found is the one reported, since later tests are skipped once the text is
    // set. A value of 40000 is caught here; the cast in SaveContents would turn it into -25536.
    for (const CChartBarItem &bar : m_aBars)
        if (outside.isEmpty() && !std::in_range<short>(bar.m_nValue))
            outside = QStringLiteral("[Value] = %1 is outside -32768..32767").arg(bar.m_nValue);
    CRSBarChart row(pDatabase);
    // The lambda runs inside the base's row write, so the row object has to outlive the call; it
    // is captured by reference.
    return SaveWithContents(row, kSource, outside, [&] {
        row.m_fBSRatio = m_fBSRatio;
        row.m_bShowSubLabels = m_bShowSubLabels;
    });
}

long CRChartBar::SaveContents(CDaoDatabase *pDatabase) const
{
    return SaveListRows<CRSBarChartBars>(pDatabase, kSource, kOwner, m_strID, GetBarCount(),
                                         [this](CRSBarChartBars &row, int i) {
                                             const CChartBarItem &bar = m_aBars[std::size_t(i)];
                                             row.m_strBarChartID = m_strID;
                                             row.m_strLabel = bar.m_strLabel;
                                             row.m_strSubLabel = bar.m_strSubLabel;
                                             // The cast loses nothing, because OnSave has refused
                                             // values outside the range of a short before this
                                             // runs.
                                             row.m_nValue = static_cast<short>(bar.m_nValue);
                                         });
}

void CRChartBar::OnBeforeDraw(CDC *pDC)
{
    // Moves the origin to the top left corner and keeps the size: a draw rectangle from (100, 50)
    // to (500, 350) becomes (0, 0) to (400, 300). OnDraw takes its positions from this rectangle.
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

void CRChartBar::OnDraw(CDC *pDC)
{
    const CRect &r = m_rcLogical;
    // Bands of 75 units are kept free above and below the plot. In a 400 by 300 area the plot runs
    // from 75 to 225, and the titles are centred on x = 220, 20 right of the middle.
    const CRect plot(r.left, r.top + 75, r.right, r.bottom - 75);
    const int x = (r.left + r.right) / 2 + 20;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    CFont *previous = pDC->SelectObject(&m_foTitle);
    pDC->TextOut(x, r.top, m_strTitle);
    pDC->SelectObject(&m_foSubTitle);
    pDC->TextOut(x, r.top + 30, m_strGroupName);
    // The group name was centred on x; the variable name starts at the left edge on the same
    // height, so the alignment has to change between them.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(r.left, r.top + 30, m_strVariableName);
    if (m_pScale)
        m_pScale->Draw(pDC, plot);
    DrawBars(pDC, plot);
    // Puts the caller's font back, so that the device context does not go on holding a shared font
    // that the last chart's destructor will delete.
    if (previous)
        pDC->SelectObject(previous);
}

void CRChartBar::DrawBars(CDC *, const CRect &) const {}
