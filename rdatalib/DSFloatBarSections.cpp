/*
 * Binds the rows of [_DATA_FloatBar Sections], the second list that goes with a CDSFloatBar
 * record, each with a label, a colour and a size.
 */
#include "rdatalib/DSFloatBarSections.h"

CDSFloatBarSections::CDSFloatBarSections(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Two keys, three values and [Sort]; set with = because CDaoRecordset is the direct base.
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CDSFloatBarSections::~CDSFloatBarSections() = default;

QString CDSFloatBarSections::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSFloatBarSections::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_FloatBar Sections]");
}

void CDSFloatBarSections::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[FloatBar ID]"), m_strFloatBarID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    // A section stores its size only, with no start or end of its own.
    DFX_Long(pFX, QStringLiteral("[Size]"), m_lSize);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
