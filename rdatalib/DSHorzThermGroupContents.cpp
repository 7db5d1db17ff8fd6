/*
 * Binds the rows of [_DATA_HorzThermGroup Contents], one per thermometer, each with its own
 * colour, label and value.
 */
#include "rdatalib/DSHorzThermGroupContents.h"

CDSHorzThermGroupContents::CDSHorzThermGroupContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = 6;
    m_nDefaultType = dbOpenDynaset;
}

CDSHorzThermGroupContents::~CDSHorzThermGroupContents() = default;

QString CDSHorzThermGroupContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSHorzThermGroupContents::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_HorzThermGroup Contents]");
}

void CDSHorzThermGroupContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    // Batch removal finds a job's rows in the "_DATA_" tables by this column, so it must keep its
    // name and hold the [Job ID].
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[HorzThermGroup ID]"), m_strHorzThermGroupID);
    DFX_Long(pFX, QStringLiteral("[Color]"), m_lColor);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Short(pFX, QStringLiteral("[Value]"), m_nValue);
    // A byte, which leaves 256 distinct positions in a group.
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
}
