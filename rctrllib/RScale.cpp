/*
 * Loads, saves and draws the value axis of a chart. Load fills the object from a header row, its
 * label rows and, for irregular scales, its tick rows; Save writes the header and the ticks in one
 * transaction and leaves the label rows alone. Draw paints the axis box, asks GetTickArray for the
 * tick values and hands them to DrawTicks, which maps them to heights. Values are int in memory
 * but short in the database, so Save checks the range first. The drawing fonts are shared by the
 * living scales through a reference count.
 */
#include "rctrllib/RScale.h"

#include "rctrllib/Messages.h"
#include "rctrllib/RCtrl.h"
#include "rctrllib/ResourceRows.h"
#include "rctrllib/SaveTransaction.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSScaleLabels.h"
#include "rdatalib/RSScaleTicks.h"
#include "rdatalib/RSScales.h"

#include <limits>

using namespace resource_rows;

JOV_IMPLEMENT_DYNCREATE(CRScaleLabel, CObject)
JOV_IMPLEMENT_DYNCREATE(CRScale, CObject)

CFont CRScale::m_foValues;
CFont CRScale::m_foLabels;
// Counts the living CRScale objects: the first creates the two shared fonts and the last deletes
// them.
unsigned CRScale::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RScale");

// Guards the narrowing casts in Save: 32767 passes, while 32768 would turn into -32768 if it were
// cast.
bool FitsShort(int v)
{
    return v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
}
} // namespace

CRScaleLabel::CRScaleLabel() = default;
CRScaleLabel::~CRScaleLabel() = default;

CRScale::CRScale() : m_strScaleID(NewGuidText())
{
    // The old count is tested, so only a step from 0 to 1 creates fonts; the destructor tests the
    // new count for the step back to 0.
    if (m_nRefCount++ == 0) {
        m_foValues.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        m_foLabels.CreateFont(10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    }
}

CRScale::~CRScale()
{
    m_aLabels.RemoveAll();
    if (--m_nRefCount == 0) {
        m_foValues.DeleteObject();
        m_foLabels.DeleteObject();
    }
}

// Regular ticks start at m_nMin and end with m_nMax, which is added when the steps miss it. A
// positive interval is a step width: 0 to 100 by 30 gives 0, 30, 60, 90, 100. Zero or a negative
// interval tells how many ticks lie between the ends: -3 gives a step of 100 / 4 = 25, so 0, 25,
// 50, 75, 100.
void CRScale::GetTickArray(std::vector<int> &ticks) const
{
    ticks.clear();
    // A stored list is handed out as it is: not sorted, not capped by kMaxTicks and without m_nMax
    // added, so an empty list gives no ticks.
    if (m_bIrregularTicks) {
        ticks = m_aTicks;
        return;
    }
    if (m_nTickInterval > 0) {
        // The counter is wider than int so that the last addition cannot overflow when m_nMax is
        // near the top of the int range.
        for (long long v = m_nMin; v < m_nMax && ticks.size() < std::size_t(kMaxTicks); v += m_nTickInterval)
            ticks.push_back(int(v));
    } else {
        // Single precision on purpose: the steps land where the stored charts expect them.
        const float step = float(double(m_nMax - m_nMin) / (1.0 - m_nTickInterval));
        float v = float(m_nMin);
        while (v < m_nMax && ticks.size() < std::size_t(kMaxTicks)) {
            // Only the copy is cut to a whole number; v keeps its fraction. With -2 on 0 to 100
            // the step is 33.33 and the ticks are 0, 33, 66, 100.
            ticks.push_back(int(v));
            const double sum = double(v) + double(step);
            v = float(sum);
            // Compared in double, which holds every int exactly; the loop's own test converts
            // m_nMax to float, which is exact only up to 16777216.
            if (!(sum < m_nMax))
                break;
        }
    }
    // When m_nMax is not above m_nMin neither loop makes a pass and this is the only tick. After a
    // capped loop it is entry 1001.
    if (ticks.empty() || ticks.back() != m_nMax)
        ticks.push_back(m_nMax);
}

void CRScale::Draw(CDC *pDC, const CRect &rect) const
{
    const int left = rect.left;
    const int top = m_b3D ? rect.top + 15 : rect.top;
    const int right = rect.right;
    const int bottom = rect.bottom;
    // The font is shared, so it is put back out of the context at the end; a font still selected
    // into a context cannot be deleted properly.
    CFont *previous = pDC->SelectObject(&m_foValues);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SelectObject(CRCtrl::GetBlackPen());
    // With a hollow brush Rectangle draws just the outline and does not paint over what is already
    // there.
    pDC->SelectStockObject(HOLLOW_BRUSH);
    if (m_b3D) {
        pDC->MoveTo(left + 45, top);
        pDC->LineTo(left + 30, top + 10);
        pDC->LineTo(left + 30, bottom);
        pDC->LineTo(left + 45, bottom - 10);
        if (m_b3DShowFloor) {
            pDC->MoveTo(left + 30, bottom);
            pDC->LineTo(right - 15, bottom);
            pDC->LineTo(right, bottom - 10);
        }
        // The back wall stands 15 units right of the axis and its foot 10 units higher, which
        // gives the side wall and floor their slant.
        pDC->Rectangle(left + 45, top, right, bottom - 10);
    } else {
        pDC->Rectangle(left + 30, top, right, bottom);
    }
    std::vector<int> ticks;
    GetTickArray(ticks);
    DrawTicks(pDC, left, top, right, bottom, ticks);
    if (previous)
        pDC->SelectObject(previous);
}

void CRScale::DrawTicks(CDC *pDC, int left, int top, int right, int bottom, const std::vector<int> &ticks) const
{
    // Equal limits would divide by zero below.
    if ((!m_bShowLines && !m_bShowValues) || m_nMax == m_nMin)
        return;
    for (int t : ticks) {
        // Linear from m_nMin at bottom to m_nMax at top, multiplied in 64 bits before dividing.
        // With limits 0 and 100, top 0 and bottom 200, tick 25 lands at 200 - 25 * 200 / 100 =
        // 150.
        const int y = bottom - int((long long)(t - m_nMin) * (bottom - top) / (m_nMax - m_nMin));
        pDC->MoveTo(left + 20, y);
        pDC->LineTo(left + 30, y);
        if (m_bShowLines) {
            if (m_b3D) {
                // Continues from the end of the tick mark along the side wall's slant, then across
                // the back wall.
                pDC->LineTo(left + 45, y - 10);
                pDC->LineTo(right, y - 10);
            } else {
                pDC->LineTo(right, y);
            }
        }
        // Relies on the right alignment set in Draw, so the number ends 5 units before the tick
        // mark; y - 5 centres the font's height of 10 on it.
        if (m_bShowValues)
            pDC->TextOut(left + 15, y - 5, QString::number(t));
    }
}

long CRScale::Load(CDaoDatabase *pDatabase, QString scaleID)
{
    const QString log = ErrorLogPath(pDatabase);
    CRSScales header(pDatabase);
    CRSScaleLabels labels(pDatabase);
    try {
        // Set before the open, so the recordsets start out filtered and need no Requery.
        const QString filter = QStringLiteral("[Scale ID] = ") + QuoteSqlText(scaleID);
        header.m_strFilter = filter;
        labels.m_strFilter = filter;
        labels.m_strSort = QStringLiteral("[Sort]");
        if (!OpenAll(pDatabase, kSource, {&header, &labels}))
            return RC_OPEN_FAILED;
        if (header.IsEOF()) {
            CloseAll({&header, &labels});
            LogErrorF(log, kSource, __LINE__, QStringLiteral("Could not find a scale record with ID='%s'."), scaleID);
            return RC_NOT_FOUND;
        }
        m_strScaleID = header.m_strScaleID;
        m_strDescription = header.m_strDescription;
        m_nMin = header.m_nMin;
        m_nMax = header.m_nMax;
        m_nTickInterval = header.m_nTickInterval;
        m_nSubTicks = header.m_nSubTicks;
        m_bIrregularTicks = header.m_bIrregularTicks ? TRUE : FALSE;
        m_bShowLines = header.m_bShowLines ? TRUE : FALSE;
        m_bShowValues = header.m_bShowValues ? TRUE : FALSE;
        m_b3D = header.m_b3D ? TRUE : FALSE;
        m_b3DShowFloor = header.m_b3DShowFloor ? TRUE : FALSE;
        m_strUnits = header.m_strUnits;
        m_aLabels.RemoveAll();
        m_aTicks.clear();
        for (int index = 0; !labels.IsEOF(); labels.MoveNext(), ++index) {
            auto label = std::make_unique<CRScaleLabel>();
            label->m_crColor = COLORREF(labels.m_lColor);
            label->m_nLocation = labels.m_nLocation;
            label->m_strLabel = labels.m_strLabel;
            // A font that fails to load is logged and the label is kept, so one bad font does not
            // cost the scale.
            const long r = label->m_font.Load(pDatabase, labels.m_strFontID);
            if (r != RC_OK)
                LogErrorF(
                    log, kSource, __LINE__,
                    QStringLiteral("There was an error loading the font for a scale label.\r\n  Scale ID    = '%s'\r\n"
                                   "  Label index = %d\r\n  Font ID     = '%s'\r\n  Error       = 0x%8X"),
                    m_strScaleID, index, labels.m_strFontID, StatusBits(r));
            m_aLabels.Add(std::move(label));
        }
        if (m_bIrregularTicks) {
            // Without its ticks the scale falls back to its interval.
            try {
                CRSScaleTicks ticks(pDatabase);
                ticks.m_strFilter = filter;
                ticks.m_strSort = QStringLiteral("[Sort]");
                ticks.Open();
                for (; !ticks.IsEOF(); ticks.MoveNext())
                    m_aTicks.push_back(ticks.m_nValue);
                ticks.Close();
            } catch (const CException &) {
                // Drops ticks read before the failure, so no partial list remains when the
                // interval takes over.
                m_aTicks.clear();
                m_bIrregularTicks = FALSE;
            }
        }
        CloseAll({&header, &labels});
        return RC_OK;
    } catch (const CException &e) {
        CloseAll({&header, &labels});
        LogError(log, kSource, __LINE__, GetExceptionText(e));
        return RC_OPEN_FAILED;
    }
}

long CRScale::Save(CDaoDatabase *pDatabase) const
{
    const QString log = ErrorLogPath(pDatabase);
    // The ticks are checked even when m_bIrregularTicks is off, although they are stored only when
    // it is on.
    bool fits = FitsShort(m_nMin) && FitsShort(m_nMax) && FitsShort(m_nTickInterval) && FitsShort(m_nSubTicks);
    for (int t : m_aTicks)
        fits = fits && FitsShort(t);
    if (!fits) {
        LogErrorF(log, kSource, __LINE__,
                  QStringLiteral("A scale value lies outside -32768 to 32767 and cannot be stored.  ID='%s'"),
                  m_strScaleID);
        return E_FAIL;
    }
    CRSScales header(pDatabase);
    CRSScaleTicks ticks(pDatabase);
    if (!OpenAll(pDatabase, kSource, {&header, &ticks}))
        return RC_OPEN_FAILED;
    try {
        if (DescriptionTaken(header, QStringLiteral("Scale ID"), m_strScaleID, m_strDescription)) {
            CloseAll({&header, &ticks});
            LogErrorF(log, kSource, __LINE__, QStringLiteral("Scale description is not unique.  ID='%s'   DESC='%s'"),
                      m_strScaleID, m_strDescription);
            return E_FAIL;
        }
        CSaveTransaction transaction(pDatabase);
        header.m_strFilter = QStringLiteral("[Scale ID] = ") + QuoteSqlText(m_strScaleID);
        header.Requery();
        if (header.IsEOF()) {
            header.AddNew();
            header.m_strScaleID = m_strScaleID;
        } else {
            header.Edit();
        }
        header.m_strDescription = m_strDescription;
        header.m_nMin = short(m_nMin);
        header.m_nMax = short(m_nMax);
        header.m_nTickInterval = short(m_nTickInterval);
        header.m_nSubTicks = short(m_nSubTicks);
        header.m_bIrregularTicks = m_bIrregularTicks;
        header.m_bShowLines = m_bShowLines;
        header.m_bShowValues = m_bShowValues;
        header.m_b3D = m_b3D;
        header.m_b3DShowFloor = m_b3DShowFloor;
        header.m_strUnits = m_strUnits;
        header.Update();
        // Runs for regular scales too, so a scale switched to an interval loses its stored ticks.
        pDatabase->Execute(QStringLiteral("DELETE FROM [Scale Ticks] WHERE [Scale ID] = ") + QuoteSqlText(m_strScaleID),
                           dbFailOnError);
        if (m_bIrregularTicks) {
            for (int t : m_aTicks) {
                ticks.AddNew();
                ticks.m_strScaleID = m_strScaleID;
                ticks.m_nValue = short(t);
                ticks.Update();
            }
        }
        transaction.Commit();
    } catch (const CException &e) {
        CloseAll({&header, &ticks});
        LogError(log, kSource, __LINE__,
                 FormatResString(IDS_SAVE_CONTROL, header.GetDefaultSQL(), m_strScaleID, GetExceptionText(e)));
        return E_FAIL;
    }
    CloseAll({&header, &ticks});
    return RC_OK;
}
