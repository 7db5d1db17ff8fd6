/*
 * Runs the life cycle of a report control: loading, saving and drawing each pass through a before,
 * main and after hook that derived classes override. Load and Save stop at the first hook with a
 * negative status, log it, and turn a CException into E_FAIL. The table helpers find a control's
 * row by its ID, for use by those hooks. Draw sets up the mapping from logical to device units
 * before the drawing hooks run. The status brushes and the black pen are shared by all controls
 * and counted by reference.
 */
#include "rctrllib/RCtrl.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/DSCtrl.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSCtrl.h"

#include <algorithm>

JOV_IMPLEMENT_DYNAMIC(CRCtrl, CObject)

CBrush CRCtrl::m_brRed;
CBrush CRCtrl::m_brYellow;
CBrush CRCtrl::m_brGreen;
CBrush CRCtrl::m_brGrey;
CPen CRCtrl::m_penBlack1;
unsigned CRCtrl::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrl");

// The arguments must follow the order of the placeholders: hook, status, class, report, control,
// instance. The status is padded to eight hex digits, so 1 prints as 0x00000001.
const char kLoadFailed[] = "%s failed with the following code: 0x%.8X\r\n  Class     ='%s'\r\n  ReportID  ='%s'\r\n"
                           "  ControlID ='%s'\r\n  InstanceID='%s'";
const char kSaveFailed[] = "%s failed with the following code: 0x%.8X\r\n  Class     ='%s'\r\n  ReportID  ='%s'\r\n"
                           "  ControlID ='%s'";
const char kLoadThrew[] = "An error ended the loading of a control.\r\n  Class     ='%s'\r\n  ReportID  ='%s'\r\n"
                          "  ControlID ='%s'\r\n  InstanceID='%s'\r\n  - %s";
const char kSaveThrew[] = "An error ended the saving of a control.\r\n  Class     ='%s'\r\n  ReportID  ='%s'\r\n"
                          "  ControlID ='%s'\r\n  - %s";
} // namespace

// The fresh ID stands until a load replaces it with the stored one, so a control that was never
// loaded is saved as a new row.
CRCtrl::CRCtrl() : m_strID(NewGuidText())
{
    // The first control alive creates the shared drawing objects. If the count has dropped to 0
    // and another control is made later, they are created again.
    if (m_nRefCount == 0) {
        m_brRed.CreateSolidBrush(m_crRed);
        m_brYellow.CreateSolidBrush(m_crYellow);
        m_brGreen.CreateSolidBrush(m_crGreen);
        m_brGrey.CreateSolidBrush(m_crGrey);
        m_penBlack1.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    }
    ++m_nRefCount;
}

CRCtrl::~CRCtrl()
{
    if (--m_nRefCount == 0) {
        m_brRed.DeleteObject();
        m_brYellow.DeleteObject();
        m_brGreen.DeleteObject();
        m_brGrey.DeleteObject();
        m_penBlack1.DeleteObject();
    }
}

// The pointer refers to a shared static brush: callers must not delete it, and it is usable only
// while at least one control exists. An unlisted colour gives null.
CBrush *CRCtrl::StatusBrush(unsigned colour)
{
    switch (colour) {
    case CLR_RED: return &m_brRed;
    case CLR_YELLOW: return &m_brYellow;
    case CLR_GREEN: return &m_brGreen;
    case CLR_GREY: return &m_brGrey;
    default: return nullptr;
    }
}

// Stock objects belong to the system, so these four are neither counted nor deleted here.
CBrush *CRCtrl::GetBlackBrush()
{
    return static_cast<CBrush *>(GetStockObject(BLACK_BRUSH));
}
CBrush *CRCtrl::GetWhiteBrush()
{
    return static_cast<CBrush *>(GetStockObject(WHITE_BRUSH));
}
CPen *CRCtrl::GetBlackPen()
{
    return static_cast<CPen *>(GetStockObject(BLACK_PEN));
}
CPen *CRCtrl::GetWhitePen()
{
    return static_cast<CPen *>(GetStockObject(WHITE_PEN));
}

// The colour is taken from the parent, and a control without one falls back to white.
COLORREF CRCtrl::GetBkColor() const
{
    return m_pParent ? m_pParent->GetBkColor() : RGB(255, 255, 255);
}

CRCtrlReport *CRCtrl::GetReport() const
{
    return m_pParent ? m_pParent->GetReport() : nullptr;
}

void CRCtrl::SetDefaultValues()
{
    m_strName.clear();
    m_strTitle.clear();
}

void CRCtrl::Log(const CDaoDatabase *pDatabase, const QString &source, int line, const QString &message)
{
    LogError(ErrorLogPath(pDatabase), source, line, message);
}

// A negative contents status is logged and replaces the control's own status with
// RC_CHILD_LOAD_FAILED; otherwise that status passes through unchanged.
long CRCtrl::ListLoadStatus(const CDaoDatabase *pDatabase, const QString &source, int line, const QString &table,
                            const QString &controlID, long contents, long status)
{
    if (contents >= 0)
        return status;
    Log(pDatabase, source, line, FormatResString(IDS_CONTENTS_LOAD, StatusBits(contents), table, controlID));
    return RC_CHILD_LOAD_FAILED;
}

long CRCtrl::Load(CDaoDatabase *pDatabase, QString reportID, QString controlID, QString instanceID)
{
    // Taken from the runtime class, so the log names the derived control and not this base.
    const QString className = GetRuntimeClass()->GetClassName();
    auto failed = [&](const char *hook, long r) {
        // The logged line number is the same for every hook, since it is taken inside the lambda;
        // the hook name in the text tells them apart.
        Log(pDatabase, kSource, __LINE__,
            FormatString(QString::fromLatin1(kLoadFailed), hook, StatusBits(r), className, reportID, controlID,
                         instanceID));
        return r;
    };
    // Nothing thrown inside a control's load reaches the caller: a setter refusing a stored
    // value or a failing database call ends this control's load with a failure status.
    try {
        long r = OnBeforeLoad(pDatabase, reportID, controlID, instanceID);
        if (r < 0)
            return failed("OnBeforeLoad", r);
        // Success can carry more than one value, and the highest is returned: hook statuses 0, 1
        // and 0 give 1.
        long best = r;
        r = OnLoad(pDatabase, controlID, instanceID);
        if (r < 0)
            return failed("OnLoad", r);
        best = std::max(best, r);
        r = OnAfterLoad(pDatabase, reportID, controlID, instanceID);
        if (r < 0)
            return failed("OnAfterLoad", r);
        return std::max(best, r);
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatString(QString::fromLatin1(kLoadThrew), className, reportID, controlID, instanceID,
                         GetExceptionText(e)));
        return E_FAIL;
    }
}

long CRCtrl::Save(CDaoDatabase *pDatabase, QString reportID) const
{
    const QString className = GetRuntimeClass()->GetClassName();
    auto failed = [&](const char *hook, long r) {
        Log(pDatabase, kSource, __LINE__,
            FormatString(QString::fromLatin1(kSaveFailed), hook, StatusBits(r), className, reportID, m_strID));
        return r;
    };
    try {
        long r = OnBeforeSave(pDatabase, reportID);
        if (r < 0)
            return failed("OnBeforeSave", r);
        long best = r;
        r = OnSave(pDatabase);
        if (r < 0)
            return failed("OnSave", r);
        best = std::max(best, r);
        r = OnAfterSave(pDatabase, reportID);
        if (r < 0)
            return failed("OnAfterSave", r);
        return std::max(best, r);
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatString(QString::fromLatin1(kSaveThrew), className, reportID, m_strID, GetExceptionText(e)));
        return E_FAIL;
    }
}

// The default hooks report RC_OK, so a derived class overrides only the stages it needs.
long CRCtrl::OnBeforeLoad(CDaoDatabase *, QString, QString, QString)
{
    return RC_OK;
}
long CRCtrl::OnLoad(CDaoDatabase *, QString, QString)
{
    return RC_OK;
}
long CRCtrl::OnAfterLoad(CDaoDatabase *, QString, QString, QString)
{
    return RC_OK;
}
long CRCtrl::OnBeforeSave(CDaoDatabase *, QString) const
{
    return RC_OK;
}
long CRCtrl::OnSave(CDaoDatabase *) const
{
    return RC_OK;
}
long CRCtrl::OnAfterSave(CDaoDatabase *, QString) const
{
    return RC_OK;
}
void CRCtrl::OnDraw(CDC *) {}
void CRCtrl::OnAfterDraw(CDC *) {}

long CRCtrl::OpenDefinitionTable(CRSCtrl &definition, const QString &controlID)
{
    // An open recordset is reused, so one definition recordset can serve a whole run of controls,
    // each selecting its own row by filter.
    if (definition.IsOpen())
        return RC_OK;
    try {
        definition.Open();
    } catch (const CException &e) {
        Log(definition.m_pDatabase, kSource, __LINE__,
            FormatResString(IDS_OPEN_LOAD, definition.GetDefaultSQL(), controlID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    return RC_OK;
}

long CRCtrl::SelectDefinitionRow(CRSCtrl &definition, const QString &controlID)
{
    CDaoDatabase *pDatabase = definition.m_pDatabase;
    definition.m_strFilter = QStringLiteral("[Control ID] = ") + QuoteSqlText(controlID);
    definition.Requery();
    if (definition.IsEOF()) {
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_NOT_FOUND, definition.GetDefaultSQL(), controlID));
        // A missing row leaves the control with default values but its present ID, and the caller
        // gets RC_ROW_MISSING to tell this from a loaded row. A throwing Requery is not caught
        // here and passes to the caller.
        SetDefaultValues();
        return RC_ROW_MISSING;
    }
    m_strID = definition.m_strControlID;
    return RC_OK;
}

long CRCtrl::OpenTables(CRSCtrl &definition, CDSCtrl &instance, QString controlID, QString instanceID)
{
    CDaoDatabase *pDatabase = definition.m_pDatabase;
    if (OpenDefinitionTable(definition, controlID) != RC_OK)
        return RC_OPEN_FAILED;
    // The instance table holds a row per control of every queued job: it is opened on this
    // control's row alone, never read whole.
    const QString instanceRow = QStringLiteral("[Instance ID] = ") + QuoteSqlText(instanceID) +
                                QStringLiteral(" AND [Control ID] = ") + QuoteSqlText(controlID);
    if (!instanceID.isEmpty() && !instance.IsOpen()) {
        try {
            instance.m_strFilter = instanceRow;
            instance.Open();
        } catch (const CException &e) {
            // A failed open is only logged: the instance row is optional, and the definition can
            // still be loaded.
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_OPEN_INSTANCE_LOAD, instance.GetDefaultSQL(), controlID, instanceID,
                                GetExceptionText(e)));
        }
    }
    const long r = SelectDefinitionRow(definition, controlID);
    if (r != RC_OK)
        return r;
    if (instanceID.isEmpty())
        return RC_OK;
    if (!instance.IsOpen()) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_INSTANCE_NOT_FOUND, instance.GetDefaultSQL(), controlID, instanceID));
        return RC_OK;
    }
    // A recordset opened above already has this filter and is not queried twice; one left open for
    // another control is moved to this row.
    if (instance.m_strFilter != instanceRow) {
        instance.m_strFilter = instanceRow;
        instance.Requery();
    }
    if (instance.IsEOF()) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_INSTANCE_NOT_FOUND, instance.GetDefaultSQL(), controlID, instanceID));
        // Closing tells the caller, through IsOpen, that there is no instance row to read, and
        // makes the next call open the table afresh with its own filter.
        instance.Close();
    }
    return RC_OK;
}

long CRCtrl::OpenTable(CRSCtrl &definition, QString controlID)
{
    if (OpenDefinitionTable(definition, controlID) != RC_OK)
        return RC_OPEN_FAILED;
    return SelectDefinitionRow(definition, controlID);
}

long CRCtrl::SaveDefinitionRow(CRSCtrl &row, const QString &source, const QString &table,
                               const std::function<void()> &fill) const
{
    CDaoDatabase *pDatabase = row.m_pDatabase;
    // Opening has its own try block so that its failure returns RC_OPEN_FAILED, apart from the
    // E_FAIL of a failed write, and skips the Close.
    try {
        row.Open();
    } catch (const CException &e) {
        Log(pDatabase, source, __LINE__, FormatResString(IDS_OPEN_SAVE, table, m_strID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    try {
        row.m_strFilter = QStringLiteral("[Control ID] = ") + QuoteSqlText(m_strID);
        row.Requery();
        // Whether the row exists decides between insert and update. The key is written only for a
        // new row, and fill may set fields only after AddNew or Edit has begun the change.
        if (row.IsEOF()) {
            row.AddNew();
            row.m_strControlID = m_strID;
        } else {
            row.Edit();
        }
        fill();
        row.Update();
    } catch (const CException &e) {
        Log(pDatabase, source, __LINE__, FormatResString(IDS_SAVE_CONTROL, table, m_strID, GetExceptionText(e)));
        row.Close();
        return E_FAIL;
    }
    row.Close();
    return RC_OK;
}

void CRCtrl::Draw(CDC *pDC, const CRect &rect)
{
    m_rcDraw = rect;
    m_rcDevice = PageToDeviceRect(rect, pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    // The window and viewport extents set in OnBeforeDraw take effect only in a scalable mode such
    // as this one. It is set before SaveDC, so it is part of the state that RestoreDC brings back.
    pDC->SetMapMode(MM_ANISOTROPIC);
    // The drawing hooks select what they like; the context's objects and attributes come
    // back afterwards, however the hooks left them.
    const int saved = pDC->SaveDC();
    OnBeforeDraw(pDC);
    OnDraw(pDC);
    OnAfterDraw(pDC);
    pDC->RestoreDC(saved);
}

void CRCtrl::Draw(CDC *pDC, unsigned x, unsigned y, unsigned width, unsigned height)
{
    // Turns position and size into edges: x 10 and width 50 give left 10 and right 60.
    Draw(pDC, CRect(int(x), int(y), int(x + width), int(y + height)));
}

void CRCtrl::OnBeforeDraw(CDC *pDC)
{
    pDC->SetBkMode(TRANSPARENT);
    // Logical (-2, -2) falls on the top left corner of the device rectangle, which leaves a margin
    // of two logical units. With a logical width of 100 on 300 device pixels, logical x 0 lands 6
    // pixels in from the left.
    pDC->SetWindowOrg(-2, -2);
    pDC->SetViewportOrg(m_rcDevice.left, m_rcDevice.top);
    // Both rectangles are widened to at least 1 each way, because a zero extent cannot define a
    // scale. Only right and bottom move, so the viewport origin set above still holds.
    if (m_rcLogical.Width() < 1)
        m_rcLogical.right = m_rcLogical.left + 1;
    if (m_rcLogical.Height() < 1)
        m_rcLogical.bottom = m_rcLogical.top + 1;
    if (m_rcDevice.Width() < 1)
        m_rcDevice.right = m_rcDevice.left + 1;
    if (m_rcDevice.Height() < 1)
        m_rcDevice.bottom = m_rcDevice.top + 1;
    pDC->SetWindowExt(m_rcLogical.Width(), m_rcLogical.Height());
    pDC->SetViewportExt(m_rcDevice.Width(), m_rcDevice.Height());
}
