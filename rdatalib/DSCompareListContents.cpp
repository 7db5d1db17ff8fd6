/*
 * Binds the rows of [_DATA_CompareList Contents], each with a label, a pair of values and the
 * number of decimals that applies to both.
 */
#include "rdatalib/DSCompareListContents.h"

#include "rdatalib/ValueDecimals.h"

CDSCompareListContents::CDSCompareListContents(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Six plain columns and the decimals one, which is counted although DFX_ValueDecimals binds
    // it.
    m_nFields = 7;
    m_nDefaultType = dbOpenDynaset;
}

CDSCompareListContents::~CDSCompareListContents() = default;

QString CDSCompareListContents::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CDSCompareListContents::GetDefaultSQL()
{
    return QStringLiteral("[_DATA_CompareList Contents]");
}

void CDSCompareListContents::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Text(pFX, QStringLiteral("[Instance ID]"), m_strInstanceID);
    DFX_Text(pFX, QStringLiteral("[CompareList ID]"), m_strCompareListID);
    DFX_Text(pFX, QStringLiteral("[Label]"), m_strLabel);
    DFX_Long(pFX, QStringLiteral("[PriVal]"), m_lPriVal);
    DFX_Long(pFX, QStringLiteral("[CmpVal]"), m_lCmpVal);
    // A byte, so positions run from 0 to 255.
    DFX_Byte(pFX, QStringLiteral("[Sort]"), m_bySort);
    // Takes the recordset as well as the exchange, unlike the plain DFX calls, because the column
    // may be absent from the database.
    DFX_ValueDecimals(pFX, *this, m_byDecimals);
}
