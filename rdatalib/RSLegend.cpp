/*
 * Exchanges a legend box's own two columns with [_CTRL_Legend], following the CRSCtrl ones.
 */
#include "rdatalib/RSLegend.h"

CRSLegend::CRSLegend(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Uses += to keep the base columns counted; plain assignment would leave them out.
    m_nFields += 2;
}

CRSLegend::~CRSLegend() = default;

QString CRSLegend::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSLegend::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_Legend]");
}

void CRSLegend::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
}
