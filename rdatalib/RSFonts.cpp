/*
 * Binds shared fonts to their table, each row holding an identifier, a description and the
 * attributes of a logical font.
 */
#include "rdatalib/RSFonts.h"

CRSFonts::CRSFonts(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Matches the eleven DFX calls below.
    m_nFields = 11;
    m_nDefaultType = dbOpenDynaset;
}

CRSFonts::~CRSFonts() = default;

QString CRSFonts::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSFonts::GetDefaultSQL()
{
    return QStringLiteral("[Fonts]");
}

void CRSFonts::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Font ID]"), m_strFontID);
    DFX_Text(pFX, QStringLiteral("[Description]"), m_strDescription);
    // Exchanged like the other flags, without converting the height here; code that builds a font
    // from the row has to consult it.
    DFX_Bool(pFX, QStringLiteral("[PointFont]"), m_bPointFont);
    DFX_Long(pFX, QStringLiteral("[Height]"), m_lHeight);
    DFX_Long(pFX, QStringLiteral("[Width]"), m_lWidth);
    DFX_Long(pFX, QStringLiteral("[Orientation]"), m_lOrientation);
    DFX_Long(pFX, QStringLiteral("[Weight]"), m_lWeight);
    DFX_Bool(pFX, QStringLiteral("[Italic]"), m_bItalic);
    DFX_Bool(pFX, QStringLiteral("[Underline]"), m_bUnderline);
    DFX_Bool(pFX, QStringLiteral("[StrikeOut]"), m_bStrikeOut);
    DFX_Text(pFX, QStringLiteral("[FaceName]"), m_strFaceName);
}
