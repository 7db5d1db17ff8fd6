/*
 * Binds the text, font and alignment that one instance gives a label, from its row in
 * [_DATA_Label].
 */
#include "rdatalib/DSLabel.h"

CDSLabel::CDSLabel(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Eight values but only four flags, because the five font columns share one; with the 2 keys
    // that makes 14.
    m_nFields += 12;
}

CDSLabel::~CDSLabel() = default;

QString CDSLabel::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSLabel::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_Label]");
}

void CDSLabel::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[FontFace]"), m_strFontFace);
    DFX_Long(pFX, QStringLiteral("[FontWeight]"), m_lFontWeight);
    DFX_Bool(pFX, QStringLiteral("[FontItalic]"), m_bFontItalic);
    DFX_Bool(pFX, QStringLiteral("[FontUnderline]"), m_bFontUnderline);
    DFX_Long(pFX, QStringLiteral("[FontHeight]"), m_lFontHeight);
    DFX_Byte(pFX, QStringLiteral("[HAlign]"), m_byHAlign);
    DFX_Text(pFX, QStringLiteral("[Text]"), m_strText);
    DFX_Byte(pFX, QStringLiteral("[VAlign]"), m_byVAlign);
    // Covers face, weight, italic, underline and height together, so a row that sets this flag
    // must fill in all five.
    DFX_Bool(pFX, QStringLiteral("[Use_Font]"), m_bUseFont);
    DFX_Bool(pFX, QStringLiteral("[Use_HAlign]"), m_bUseHAlign);
    DFX_Bool(pFX, QStringLiteral("[Use_Text]"), m_bUseText);
    DFX_Bool(pFX, QStringLiteral("[Use_VAlign]"), m_bUseVAlign);
}
