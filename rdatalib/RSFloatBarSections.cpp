/*
 * Binds the coloured sections of floating bars to their own table, one row per section with its
 * label, colour and size.
 */
#include "rdatalib/RSFloatBarSections.h"

CRSFloatBarSections::CRSFloatBarSections(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Five columns are exchanged below, and the count must follow when one is added or removed.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSFloatBarSections::~CRSFloatBarSections() = default;

QString CRSFloatBarSections::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSFloatBarSections::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_FloatBar Sections]");
}

void CRSFloatBarSections::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[FloatBar ID]"), m_strFloatBarID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Long(pFX, QStringLiteral("[Size]"), m_lSize);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
