#pragma once

#include "xrpt/XRpt.h"

#include "platform/base/RuntimeClass.h"

#include <QString>
#include <QUuid>

// An identifier with a text form.
class JOVXRPT_EXPORT CUniqueID : public CObject
{
public:
    CUniqueID() = default;
    virtual QString GetIDString() const { return {}; }
    virtual void GenerateID() {}
};

// Seconds since 1 January 1970 UTC, written in decimal.
class JOVXRPT_EXPORT CUIDTime : public CUniqueID
{
public:
    CUIDTime();
    QString GetIDString() const override;
    void GenerateID() override;
    unsigned int GetID() const { return m_nTime; }
    void SetID(unsigned int time) { m_nTime = time; }

    unsigned int m_nTime = 0;
};

// A random GUID, written "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
class JOVXRPT_EXPORT CUIDGUID : public CUniqueID
{
public:
    CUIDGUID();
    QString GetIDString() const override;
    void GenerateID() override;
    QUuid GetID() const { return m_guid; }
    void SetID(const QUuid &guid) { m_guid = guid; }
    // A text that is not a braced GUID gives the nil GUID.
    void SetID(const QString &text);
    void SetID(const CUIDGUID &other) { m_guid = other.GetID(); }

    QUuid m_guid;
};

QUuid GUIDFromString(const QString &text);
