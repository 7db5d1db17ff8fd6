/*
 * Holds one database value with a tag for its kind, so that a field of any listed type travels as
 * one object. The constructors and the three named makers set the tag and put the value in one of
 * four stores: integer, real, text or bytes. The raw readers return a store without looking at the
 * tag, so the caller must check the kind first; the To conversions are for callers who do not know
 * it.
 */
#pragma once

#include "platform/base/OleDate.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using VARTYPE = unsigned short;

// Variant kinds, numbered as the automation variant numbers them.
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_STREAM = 66,
    VT_STORAGE = 67,
    VT_STREAMED_OBJECT = 68,
    VT_STORED_OBJECT = 69,
    VT_BLOB_OBJECT = 70,
    VT_CF = 71,
    VT_CLSID = 72,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000
};

// A database field value: one of the kinds a recordset reads (empty, null, 16- and 32-bit
// integers, single, double, currency, date, text, Boolean, byte, binary).
class COleVariant
{
public:
    COleVariant() = default;
    COleVariant(short value) : vt(VT_I2), m_int(value) {} // NOLINT
    COleVariant(int value) : vt(VT_I4), m_int(value) {} // NOLINT
    // On 64-bit Linux a long has 64 bits, and the cast keeps the low 32: 4294967297 is stored as
    // 1.
    COleVariant(long value) : vt(VT_I4), m_int(static_cast<int32_t>(value)) {} // NOLINT
    COleVariant(float value) : vt(VT_R4), m_real(value) {} // NOLINT
    COleVariant(double value) : vt(VT_R8), m_real(value) {} // NOLINT
    COleVariant(unsigned char value) : vt(VT_UI1), m_int(value) {} // NOLINT
    COleVariant(const COleDateTime &value) : vt(VT_DATE), m_real(value.m_dt) {} // NOLINT
    COleVariant(const QString &value) : vt(VT_BSTR), m_text(value) {} // NOLINT
    // A null pointer gives a null text of kind VT_BSTR, not a VT_NULL value.
    COleVariant(const char *value) : vt(VT_BSTR), m_text(QString::fromUtf8(value)) {} // NOLINT
    // The kind is two values joined, 0x2000 | 17 = 0x2011, so a test for binary must compare the
    // whole of it.
    COleVariant(const QByteArray &value) : vt(VT_ARRAY | VT_UI1), m_bytes(value) {} // NOLINT

    static COleVariant Null()
    {
        COleVariant v;
        v.vt = VT_NULL;
        return v;
    }
    // A named maker, because a bool given to the constructors would be promoted to int and become
    // a VT_I4.
    static COleVariant Bool(bool value)
    {
        COleVariant v;
        v.vt = VT_BOOL;
        // True is -1, all bits set, as in automation; boolVal takes any non-zero value as true.
        v.m_int = value ? -1 : 0;
        return v;
    }
    // The amount is a scaled integer: 12.34 is passed and kept as 123400.
    static COleVariant Currency(int64_t tenThousandths)
    {
        COleVariant v;
        v.vt = VT_CY;
        v.m_int = tenThousandths;
        return v;
    }

    VARTYPE vt = VT_EMPTY;

    bool IsEmptyOrNull() const { return vt == VT_EMPTY || vt == VT_NULL; }
    bool IsNumber() const;

    // Conversions in the manner of a variant change of type; empty and null give 0 or "".
    int64_t ToInt64() const;
    // Out-of-range values lose their high bits; they are not clamped.
    int32_t ToLong() const { return static_cast<int32_t>(ToInt64()); }
    short ToShort() const { return static_cast<short>(ToInt64()); }
    double ToDouble() const;
    bool ToBool() const;
    QString ToString() const;
    COleDateTime ToDate() const;
    QByteArray ToBytes() const;

    // Raw members of each kind.
    short iVal() const { return static_cast<short>(m_int); }
    int32_t lVal() const { return static_cast<int32_t>(m_int); }
    float fltVal() const { return static_cast<float>(m_real); }
    double dblVal() const { return m_real; }
    double date() const { return m_real; }
    bool boolVal() const { return m_int != 0; }
    unsigned char bVal() const { return static_cast<unsigned char>(m_int); }
    int64_t cyVal() const { return m_int; }
    const QString &bstrVal() const { return m_text; }

    bool operator==(const COleVariant &other) const;
    bool operator!=(const COleVariant &other) const { return !(*this == other); }

private:
    int64_t m_int = 0;
    double m_real = 0.0;
    QString m_text;
    QByteArray m_bytes;
};
