/*
 * Binds the placed controls of reports to their table, with each row giving the owning report, the
 * parent, the type and the rectangle.
 */
#include "rdatalib/RSControls.h"

CRSControls::CRSControls(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Nine DFX calls follow, so nine fields.
    m_nFields = 9;
    m_nDefaultType = dbOpenDynaset;
}

CRSControls::~CRSControls() = default;

QString CRSControls::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSControls::GetDefaultSQL()
{
    return QStringLiteral("[Controls]");
}

void CRSControls::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Report ID]"), m_strReportID);
    DFX_Text(pFX, QStringLiteral("[Parent ID]"), m_strParentID);
    DFX_Byte(pFX, QStringLiteral("[Type]"), m_byType);
    DFX_Text(pFX, QStringLiteral("[Control ID]"), m_strControlID);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_strName);
    // The rectangle is stored as position and size, so the right edge is left plus width and the
    // bottom is top plus height.
    DFX_Long(pFX, QStringLiteral("[Height]"), m_lHeight);
    DFX_Long(pFX, QStringLiteral("[Left]"), m_lLeft);
    DFX_Long(pFX, QStringLiteral("[Top]"), m_lTop);
    DFX_Long(pFX, QStringLiteral("[Width]"), m_lWidth);
}
