/*
 * Binds the rows of [Palette Colors], one colour each, to the members; [Palette ID] names the
 * palette they belong to.
 */
#include "rdatalib/RSPaletteColors.h"

CRSPaletteColors::CRSPaletteColors(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Counts the three columns exchanged below and has to change with them.
    m_nFields = 3;
    m_nDefaultType = dbOpenDynaset;
}

CRSPaletteColors::~CRSPaletteColors() = default;

QString CRSPaletteColors::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSPaletteColors::GetDefaultSQL()
{
    return QStringLiteral("[Palette Colors]");
}

void CRSPaletteColors::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Palette ID]"), m_strPaletteID);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
