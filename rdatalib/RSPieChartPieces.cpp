/*
 * Binds the rows of [_CTRL_PieChart Pieces], one per piece, to the members.
 */
#include "rdatalib/RSPieChartPieces.h"

CRSPieChartPieces::CRSPieChartPieces(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Equals the five DFX calls, the ID of the owning chart included.
    m_nFields = 5;
    m_nDefaultType = dbOpenDynaset;
}

CRSPieChartPieces::~CRSPieChartPieces() = default;

QString CRSPieChartPieces::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSPieChartPieces::GetDefaultSQL()
{
    return QStringLiteral("[_CTRL_PieChart Pieces]");
}

void CRSPieChartPieces::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[PieChart ID]"), m_strPieChartID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    // A byte from 0 to 255; nothing here requires the sizes of one chart to add up to a fixed
    // total.
    DFX_Byte(pFX, QStringLiteral("[Size]"), m_bySize);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
}
