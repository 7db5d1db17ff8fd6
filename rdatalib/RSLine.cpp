/*
 * Exchanges a line's direction, colour and thickness with [_CTRL_Line], after the CRSCtrl columns.
 */
#include "rdatalib/RSLine.h"

CRSLine::CRSLine(CDaoDatabase *pDatabase) : CRSCtrl(pDatabase)
{
    // The three columns exchanged below, added to those the base constructor has counted.
    m_nFields += 3;
}

CRSLine::~CRSLine() = default;

QString CRSLine::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSLine::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_Line]");
}

void CRSLine::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CRSCtrl::DoFieldExchange(pFX);
    DFX_Bool(pFX, QStringLiteral("[SlantUp]"), m_bSlantUp);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Long(pFX, QStringLiteral("[Thickness]"), m_lThickness);
}
