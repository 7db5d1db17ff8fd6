/*
 * Exchanges a label's font, text and alignment with [_CTRL_Label], after the columns that CRSCtrl
 * shares among controls.
 */
#include "rdatalib/RSLabel.h"

CRSLabel::CRSLabel(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Eight DFX calls follow the base ones: five for the font, one for the text and two for
    // alignment.
    m_nFields += 8;
}

CRSLabel::~CRSLabel() = default;

QString CRSLabel::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSLabel::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_Label]");
}

void CRSLabel::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Sets no field type here, so the calls below rely on the one in force after this base call.
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[FontFace]"), m_strFontFace);
    DFX_Long(pFX, QStringLiteral("[FontWeight]"), m_lFontWeight);
    DFX_Bool(pFX, QStringLiteral("[FontItalic]"), m_bFontItalic);
    DFX_Bool(pFX, QStringLiteral("[FontUnderline]"), m_bFontUnderline);
    DFX_Long(pFX, QStringLiteral("[FontHeight]"), m_lFontHeight);
    DFX_Byte(pFX, QStringLiteral("[HAlign]"), m_byHAlign);
    DFX_Text(pFX, QStringLiteral("[Text]"), m_strText);
    DFX_Byte(pFX, QStringLiteral("[VAlign]"), m_byVAlign);
}
