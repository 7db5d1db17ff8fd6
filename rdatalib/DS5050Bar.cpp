/*
 * Binds one row of [_DATA_5050Bar] to member variables: the two keys come from CDSCtrl, the bar's
 * own values and flags are added here.
 */
#include "rdatalib/DS5050Bar.h"

CDS5050Bar::CDS5050Bar(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // The base constructor has already set 2, so six values and six Use_ flags bring the count to
    // 14; a column added to DoFieldExchange must be counted here as well.
    m_nFields += 12;
}

CDS5050Bar::~CDS5050Bar() = default;

QString CDS5050Bar::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDS5050Bar::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_5050Bar]");
}

void CDS5050Bar::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // The base goes first because it sets the field type that the DFX calls below depend on.
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Split]"), m_bySplit);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Text(pFX, QStringLiteral("[Label1]"), m_strLabel1);
    DFX_Text(pFX, QStringLiteral("[Label2]"), m_strLabel2);
    DFX_Long(pFX, QStringLiteral("[Color1]"), m_lColor1);
    DFX_Long(pFX, QStringLiteral("[Color2]"), m_lColor2);
    DFX_Bool(pFX, QStringLiteral("[Use_Split]"), m_bUseSplit);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Label1]"), m_bUseLabel1);
    DFX_Bool(pFX, QStringLiteral("[Use_Label2]"), m_bUseLabel2);
    DFX_Bool(pFX, QStringLiteral("[Use_Color1]"), m_bUseColor1);
    DFX_Bool(pFX, QStringLiteral("[Use_Color2]"), m_bUseColor2);
}
