#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <cstdint>

// The comparison of a simple group or a goal target: codes 0-6.
class CCompareOperator
{
public:
    CCompareOperator() = default;
    explicit CCompareOperator(int code) : m_nCode(static_cast<int8_t>(code)) {}
    CCompareOperator(const CCompareOperator &) = default;
    CCompareOperator &operator=(const CCompareOperator &) = default;
    virtual ~CCompareOperator() = default;

    int GetCode() const { return m_nCode; }
    void SetCode(int code) { m_nCode = static_cast<int8_t>(code); }
    static int GetCount() { return 7; }

    // " = ", " <> ", " > ", " < ", " >= ", " <= ", " between "; empty outside 0-6.
    QString GetSqlText() const { return GetSqlTextOf(m_nCode); }
    static QString GetSqlTextOf(int code);
    // "equal to" ... "between"; empty outside 0-6.
    QString GetName() const { return GetNameOf(m_nCode); }
    static QString GetNameOf(int code);

    // Codes 0-5 on integers; FALSE for "between" and any other code.
    BOOL Compare(int x, int v) const;
    static BOOL IsBetween(int x, int low, int high) { return (low <= x && x <= high) ? TRUE : FALSE; }
    // Codes 0-5 on texts in byte order, ASCII letters without case; FALSE otherwise.
    BOOL CompareText(const QString &a, const QString &b) const;

    bool operator==(const CCompareOperator &other) const { return m_nCode == other.m_nCode; }

private:
    int8_t m_nCode = 0;
};
