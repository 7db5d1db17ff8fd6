/*
 * Generates identifiers and turns them to and from text; constructing one already gives it the
 * current time or a random GUID.
 */
#include "xrpt/UniqueID.h"

#include <QDateTime>

CUIDTime::CUIDTime()
{
    CUIDTime::GenerateID();
}

QString CUIDTime::GetIDString() const
{
    return QString::number(m_nTime);
}

void CUIDTime::GenerateID()
{
    m_nTime = static_cast<unsigned int>(QDateTime::currentSecsSinceEpoch());
}

CUIDGUID::CUIDGUID()
{
    CUIDGUID::GenerateID();
}

QString CUIDGUID::GetIDString() const
{
    return m_guid.toString(QUuid::WithBraces).toUpper();
}

void CUIDGUID::GenerateID()
{
    m_guid = QUuid::createUuid();
}

void CUIDGUID::SetID(const QString &text)
{
    m_guid = GUIDFromString(text);
}

// The 38 characters are 32 hex digits, 4 hyphens and 2 braces; malformed text gives the nil GUID.
QUuid GUIDFromString(const QString &text)
{
    // Only the braced form, the exact inverse of GetIDString.
    if (text.size() != 38 || !text.startsWith(QLatin1Char('{')))
        return {};
    return QUuid::fromString(text);
}
