/*
 * Exchanges a titled text field with [_CTRL_TextField]. CRSCtrl handles the shared control columns
 * first, then the texts, two font descriptions and the colours follow. The same calls serve
 * reading and writing a row.
 */
#include "rdatalib/RSTextField.h"

CRSTextField::CRSTextField(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Sixteen columns: five for each of the two fonts, plus two texts, three colours and one flag.
    m_nFields += 16;
}

CRSTextField::~CRSTextField() = default;

QString CRSTextField::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSTextField::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_TextField]");
}

void CRSTextField::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Text(pFX, QStringLiteral("[Text]"), m_strText);
    DFX_Long(pFX, QStringLiteral("[FieldColor]"), m_lFieldColor);
    // First of two matching sets of five font columns, this one for the title; the Field set below
    // serves the text.
    DFX_Text(pFX, QStringLiteral("[TitleFace]"), m_strTitleFace);
    DFX_Long(pFX, QStringLiteral("[TitleWeight]"), m_lTitleWeight);
    DFX_Bool(pFX, QStringLiteral("[TitleItalic]"), m_bTitleItalic);
    DFX_Bool(pFX, QStringLiteral("[TitleUnderline]"), m_bTitleUnderline);
    DFX_Long(pFX, QStringLiteral("[TitleHeight]"), m_lTitleHeight);
    DFX_Text(pFX, QStringLiteral("[FieldFace]"), m_strFieldFace);
    DFX_Long(pFX, QStringLiteral("[FieldWeight]"), m_lFieldWeight);
    DFX_Bool(pFX, QStringLiteral("[FieldItalic]"), m_bFieldItalic);
    DFX_Bool(pFX, QStringLiteral("[FieldUnderline]"), m_bFieldUnderline);
    DFX_Long(pFX, QStringLiteral("[FieldHeight]"), m_lFieldHeight);
    DFX_Long(pFX, QStringLiteral("[TextColor]"), m_lTextColor);
    DFX_Long(pFX, QStringLiteral("[TitleColor]"), m_lTitleColor);
    DFX_Bool(pFX, QStringLiteral("[ExpandToFit]"), m_bExpandToFit);
}
