/*
 * Binds the table that gives each control type number a name and a class name.
 */
#include "rdatalib/RSControlTypes.h"

CRSControlTypes::CRSControlTypes(CDaoDatabase *pDatabase) : CDaoRecordset(pDatabase)
{
    // Counts the three DFX calls below; this record has no base columns to add to.
    m_nFields = 3;
    m_nDefaultType = dbOpenDynaset;
}

CRSControlTypes::~CRSControlTypes() = default;

QString CRSControlTypes::GetDefaultDBName()
{
    return QString::fromLatin1(kReportsDBName);
}

QString CRSControlTypes::GetDefaultSQL()
{
    return QStringLiteral("[Control Types]");
}

void CRSControlTypes::DoFieldExchange(CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Byte(pFX, QStringLiteral("[ControlType]"), m_byControlType);
    DFX_Text(pFX, QStringLiteral("[Name]"), m_strName);
    DFX_Text(pFX, QStringLiteral("[ClassName]"), m_strClassName);
}
