/*
 * Exchanges a text field's row in [_DATA_TextField] with members, after the columns that CDSCtrl
 * handles. Values come first and flags last, and there are fewer flags than values because each of
 * the two fonts is switched as a whole.
 */
#include "rdatalib/DSTextField.h"

CDSTextField::CDSTextField(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // 16 values and 8 flags make 24. The two do not pair up one to one: six values have a flag of
    // their own, and the ten font values share two.
    m_nFields += 24;
}

CDSTextField::~CDSTextField() = default;

QString CDSTextField::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSTextField::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_TextField]");
}

void CDSTextField::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[TitleColor]"), m_lTitleColor);
    DFX_Text(pFX, QStringLiteral("[Text]"), m_strText);
    DFX_Long(pFX, QStringLiteral("[TextColor]"), m_lTextColor);
    DFX_Long(pFX, QStringLiteral("[FieldColor]"), m_lFieldColor);
    // The title font takes five columns, from the face to the height, which [Use_TitleFont] alone
    // switches; the field font below is laid out the same way under [Use_FieldFont].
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
    DFX_Bool(pFX, QStringLiteral("[ExpandToFit]"), m_bExpandToFit);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_TitleColor]"), m_bUseTitleColor);
    DFX_Bool(pFX, QStringLiteral("[Use_Text]"), m_bUseText);
    DFX_Bool(pFX, QStringLiteral("[Use_TextColor]"), m_bUseTextColor);
    DFX_Bool(pFX, QStringLiteral("[Use_FieldColor]"), m_bUseFieldColor);
    DFX_Bool(pFX, QStringLiteral("[Use_TitleFont]"), m_bUseTitleFont);
    DFX_Bool(pFX, QStringLiteral("[Use_FieldFont]"), m_bUseFieldFont);
    DFX_Bool(pFX, QStringLiteral("[Use_ExpandToFit]"), m_bUseExpandToFit);
}
