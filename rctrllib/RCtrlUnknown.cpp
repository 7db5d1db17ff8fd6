#include "rctrllib/RCtrlUnknown.h"

#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/RSControlTypes.h"
#include "rdatalib/RSControls.h"

JOV_IMPLEMENT_DYNCREATE(CRCtrlUnknown, CRCtrl)

namespace {
const QString kSource = QStringLiteral("RCtrlUnknown");
}

CRCtrlUnknown::CRCtrlUnknown()
{
    SetDefaultValues();
}

CRCtrlUnknown::~CRCtrlUnknown() = default;

void CRCtrlUnknown::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_strTypeName = QStringLiteral("Unknown Type");
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Unknown")) : QStringLiteral("Unknown");
}

long CRCtrlUnknown::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString)
{
    int type = 0;
    {
        CRSControls controls(pDatabase);
        try {
            controls.Open();
        } catch (const CException &e) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_OPEN_LOAD, QStringLiteral("[Controls]"), controlID, GetExceptionText(e)));
            return RC_OPEN_FAILED;
        }
        controls.m_strFilter = QStringLiteral("[Control ID] = ") + QuoteSqlText(controlID);
        controls.Requery();
        if (controls.IsEOF()) {
            Log(pDatabase, kSource, __LINE__, FormatResString(IDS_NOT_FOUND, QStringLiteral("[Controls]"), controlID));
            controls.Close();
            SetDefaultValues();
            return RC_ROW_MISSING;
        }
        // The placeholder has no definition row to take its identifier from: it keeps the one it
        // was stored under, so that saving it again edits its row instead of adding one.
        m_strID = controls.m_strControlID;
        type = controls.m_byType;
        m_nStoredType = type;
        controls.Close();
    }
    QString className;
    {
        CRSControlTypes types(pDatabase);
        try {
            types.Open();
        } catch (const CException &e) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_OPEN_LOAD, QStringLiteral("[Control Types]"), controlID, GetExceptionText(e)));
            return RC_OPEN_FAILED;
        }
        types.m_strFilter = QStringLiteral("[ControlType] = %1").arg(type);
        types.Requery();
        if (types.IsEOF()) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_NOT_FOUND, QStringLiteral("[Control Types]"), types.m_strFilter));
            types.Close();
            SetDefaultValues();
            return RC_ROW_MISSING;
        }
        m_strTypeName = types.m_strName;
        className = types.m_strClassName;
        types.Close();
    }
    // The type's own table names the control; its name comes from the data, so it goes in
    // as a bracketed identifier.
    CDaoRecordset table(pDatabase);
    try {
        table.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM ") + BracketName(className));
    } catch (const CException &e) {
        Log(pDatabase, kSource, __LINE__,
            FormatResString(IDS_OPEN_LOAD, BracketName(className), controlID, GetExceptionText(e)));
    }
    if (!table.IsOpen() || table.IsEOF()) {
        if (table.IsOpen())
            table.Close();
        SetDefaultValues();
        return RC_ROW_MISSING;
    }
    QString name;
    bool read = false;
    try {
        table.GetFieldText(QStringLiteral("Name"), &name);
        read = true;
    } catch (const CException &) {
        // A table without a "Name" column leaves the default name.
    }
    table.Close();
    if (read)
        m_strName = name;
    else
        m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Unknown")) : QStringLiteral("Unknown");
    return RC_OK;
}

void CRCtrlUnknown::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = CRect(0, 0, 10, 10);
    CRCtrl::OnBeforeDraw(pDC);
    // The box spans the whole placement: with the base's margin of two units a tenth-sized
    // space would lose a fifth of the box past its right and bottom edges.
    pDC->SetWindowOrg(0, 0);
}

void CRCtrlUnknown::OnDraw(CDC *pDC)
{
    pDC->SelectObject(GetBlackPen());
    pDC->SelectObject(GetWhiteBrush());
    pDC->Rectangle(0, 0, 10, 10);
    pDC->MoveTo(0, 0);
    pDC->LineTo(10, 10);
    pDC->MoveTo(10, 0);
    pDC->LineTo(0, 10);
}
