/*
 * Binds the split bar definition to its table, adding its own columns to the control key that
 * CRSCtrl exchanges.
 */
#include "rdatalib/RS5050Bar.h"

CRS5050Bar::CRS5050Bar(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Adds to the base count of 1, giving 7; it must match the DFX calls below.
    m_nFields += 6;
}

CRS5050Bar::~CRS5050Bar() = default;

QString CRS5050Bar::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRS5050Bar::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_5050Bar]");
}

void CRS5050Bar::DoFieldExchange(CDaoFieldExchange *pFX)
{
    // Must run first, since the base selects the output column field type.
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Split]"), m_bySplit);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Text(pFX, QStringLiteral("[Label1]"), m_strLabel1);
    DFX_Text(pFX, QStringLiteral("[Label2]"), m_strLabel2);
    DFX_Long(pFX, QStringLiteral("[Color1]"), m_lColor1);
    DFX_Long(pFX, QStringLiteral("[Color2]"), m_lColor2);
}
