/*
 * Checks, words and applies the code that joins two conditions, so that SQL text and row check can
 * follow the same code.
 */
#include "app/groups/FilterConnector.h"

BOOL CFilterConnector::SetCode(int code)
{
    // A refused code leaves the old one in place, which keeps m_nCode at 0 or 1.
    if (code != 0 && code != 1)
        return FALSE;
    m_nCode = code;
    return TRUE;
}

QString CFilterConnector::GetTextOf(int code)
{
    if (code == 0)
        return QStringLiteral(" AND ");
    if (code == 1)
        return QStringLiteral(" OR ");
    return {};
}

BOOL CFilterConnector::Combine(BOOL a, BOOL b) const
{
    if (m_nCode == 0)
        return (a && b) ? TRUE : FALSE;
    if (m_nCode == 1)
        return (a || b) ? TRUE : FALSE;
    return FALSE;
}
