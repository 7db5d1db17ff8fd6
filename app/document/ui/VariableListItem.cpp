/*
 * Keeps an entry's year and value in step with the flags that say whether they are set, and builds
 * its shown text from a column description.
 */
#include "app/document/ui/VariableListItem.h"

#include "app/database/DBDesc.h"

void CVariableListItem::SetYear(int year)
{
    // Both bounds count as valid: 2099 is kept, 2100 stores 0 and clears the flag.
    const bool valid = year >= 1970 && year <= 2099;
    m_nYear = valid ? year : 0;
    m_bHasYear = valid ? TRUE : FALSE;
}

void CVariableListItem::SetValue(int value)
{
    m_nValue = value;
    m_bHasValue = value != 0 ? TRUE : FALSE;
}

QString CVariableListItem::GetText(const CColumnDesc &desc) const
{
    return m_bHasYear ? QStringLiteral("%1 - %2").arg(desc.GetColName()).arg(m_nYear) : desc.GetColName();
}

QString CVariableListItem::GetText(const CDatabaseDesc &dictionary) const
{
    return GetText(dictionary.GetColumnDesc(m_nColumn));
}

QString CVariableListItem::GetName(const CColumnDesc &desc) const
{
    return desc.GetColName();
}
