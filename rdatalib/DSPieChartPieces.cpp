/*
 * Exchanges the rows of [_DATA_PieChart Pieces] with members, where the chart and instance IDs tie
 * a piece to its chart.
 */
#include "rdatalib/DSPieChartPieces.h"

CDSPieChartPieces::CDSPieChartPieces(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 6;
    // The type used when the caller of Open names none; a dynaset can be updated, unlike a
    // snapshot.
    m_nDefaultType = dbOpenDynaset;
}

CDSPieChartPieces::~CDSPieChartPieces() = default;

QString CDSPieChartPieces::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSPieChartPieces::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_PieChart Pieces]");
}

void CDSPieChartPieces::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[PieChart ID]"), m_strPieChartID);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Byte(pFX, QStringLiteral("[Size]"), m_bySize);
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
