/*
 * Binds the rows of [Palettes] to the members; the colours themselves are rows of [Palette
 * Colors].
 */
#include "rdatalib/RSPalettes.h"

CRSPalettes::CRSPalettes(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Two DFX calls, two fields; the colours are not counted here.
    m_nFields = 2;
    m_nDefaultType = dbOpenDynaset;
}

CRSPalettes::~CRSPalettes() = default;

QString CRSPalettes::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSPalettes::GetDefaultSQL()
{
    return QStringLiteral("[Palettes]");
}

void CRSPalettes::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Palette ID]"), m_strPaletteID);
    DFX_Text(pFX, QStringLiteral("[Description]"), m_strDescription);
}
