/*
 * Binds the rows of [Scale Labels] to the members; [Scale ID] names the scale that a text belongs
 * to.
 */
#include "rdatalib/RSScaleLabels.h"

CRSScaleLabels::CRSScaleLabels(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Five columns, two of them IDs that point to other data: the scale and the font.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSScaleLabels::~CRSScaleLabels() = default;

QString CRSScaleLabels::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSScaleLabels::GetDefaultSQL()
{
    return QStringLiteral("[Scale Labels]");
}

void CRSScaleLabels::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Scale ID]"), m_strScaleID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Text(pFX, QStringLiteral("[Font ID]"), m_strFontID);
    DFX_Short(pFX, QStringLiteral("[Location]"), m_nLocation);
}
