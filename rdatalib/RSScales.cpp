/*
 * Binds the rows of [Scales] to the members. Ticks and labels are kept in tables of their own,
 * linked by [Scale ID].
 */
#include "rdatalib/RSScales.h"

CRSScales::CRSScales(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Twelve columns: three texts, four short numbers and five flags, as exchanged below.
    m_nFields = 12;
    m_nDefaultType = dbOpenDynaset;
}

CRSScales::~CRSScales() = default;

QString CRSScales::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSScales::GetDefaultSQL()
{
    return QStringLiteral("[Scales]");
}

void CRSScales::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Scale ID]"), m_strScaleID);
    DFX_Text(pFX, QStringLiteral("[Description]"), m_strDescription);
    DFX_Short(pFX, QStringLiteral("[Min]"), m_nMin);
    DFX_Short(pFX, QStringLiteral("[Max]"), m_nMax);
    DFX_Short(pFX, QStringLiteral("[TickInterval]"), m_nTickInterval);
    DFX_Short(pFX, QStringLiteral("[SubTicks]"), m_nSubTicks);
    // Tells that the tick values come from [Scale Ticks] rows, as opposed to a regular interval.
    DFX_Bool(pFX, QStringLiteral("[IrregularTicks]"), m_bIrregularTicks);
    DFX_Bool(pFX, QStringLiteral("[ShowLines]"), m_bShowLines);
    DFX_Bool(pFX, QStringLiteral("[ShowValues]"), m_bShowValues);
    DFX_Bool(pFX, QStringLiteral("[3D]"), m_b3D);
    DFX_Bool(pFX, QStringLiteral("[3DShowFloor]"), m_b3DShowFloor);
    DFX_Text(pFX, QStringLiteral("[Units]"), m_strUnits);
}
