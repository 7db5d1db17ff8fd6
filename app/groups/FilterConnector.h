#pragma once

#include "platform/base/Types.h"

#include <QString>

// The connector of a combined group: 0 AND, 1 OR.
class CFilterConnector
{
public:
    CFilterConnector() = default;
    CFilterConnector(const CFilterConnector &) = default;
    CFilterConnector &operator=(const CFilterConnector &) = default;
    virtual ~CFilterConnector() = default;

    BOOL SetCode(int code);
    int GetCode() const { return m_nCode; }
    QString GetText() const { return GetTextOf(m_nCode); }
    // " AND ", " OR "; empty outside 0-1.
    static QString GetTextOf(int code);
    BOOL Combine(BOOL a, BOOL b) const;

private:
    int m_nCode = 0;
};
