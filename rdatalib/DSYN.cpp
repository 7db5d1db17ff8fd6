/*
 * Exchanges a yes/no indicator's row in [_DATA_YN] with members, after the columns that CDSCtrl
 * handles.
 */
#include "rdatalib/DSYN.h"

CDSYN::CDSYN(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    m_nFields += 6;
}

CDSYN::~CDSYN() = default;

QString CDSYN::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSYN::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_YN]");
}

void CDSYN::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    // FALSE is a real answer here; [Use_Value] is what tells it from a value that was not given.
    DFX_Bool(pFX, QStringLiteral("[Value]"), m_bValue);
    DFX_Bool(pFX, QStringLiteral("[Use_Color]"), m_bUseColor);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Value]"), m_bUseValue);
}
