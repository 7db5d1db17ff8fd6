/*
 * Ties a yes/no control's record to its table, adding color, title and value to the CRSCtrl
 * columns.
 */
#include "rdatalib/RSYN.h"

CRSYN::CRSYN(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // Counts only the three columns bound here.
    m_nFields += 3;
}

CRSYN::~CRSYN() = default;

QString CRSYN::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSYN::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_YN]");
}

void CRSYN::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Bool(pFX, QStringLiteral("[Value]"), m_bValue);
}
