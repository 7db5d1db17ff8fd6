/*
 * Exchanges a thermometer's row in [_DATA_Therm] with members, after the columns that CDSCtrl
 * handles.
 */
#include "rdatalib/DSTherm.h"

CDSTherm::CDSTherm(CDaoDatabase *pDatabase) : CDSCtrl(pDatabase)
{
    // Five values and five flags on top of the base's count.
    m_nFields += 10;
}

CDSTherm::~CDSTherm() = default;

QString CDSTherm::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSTherm::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_Therm]");
}

void CDSTherm::DoFieldExchange(CDaoFieldExchange *pFX)
{
    CDSCtrl::DoFieldExchange(pFX);
    DFX_Byte(pFX, QStringLiteral("[Color]"), m_byColor);
    DFX_Bool(pFX, QStringLiteral("[Horizontal]"), m_bHorizontal);
    // The upper end and the reading are both long and have separate flags, so an instance can
    // supply a new reading and keep the definition's maximum.
    DFX_Long(pFX, QStringLiteral("[Max]"), m_lMax);
    DFX_Text(pFX, QStringLiteral("[Title]"), m_strTitle);
    DFX_Long(pFX, QStringLiteral("[Value]"), m_lValue);
    DFX_Bool(pFX, QStringLiteral("[Use_Color]"), m_bUseColor);
    DFX_Bool(pFX, QStringLiteral("[Use_Horizontal]"), m_bUseHorizontal);
    DFX_Bool(pFX, QStringLiteral("[Use_Max]"), m_bUseMax);
    DFX_Bool(pFX, QStringLiteral("[Use_Title]"), m_bUseTitle);
    DFX_Bool(pFX, QStringLiteral("[Use_Value]"), m_bUseValue);
}
