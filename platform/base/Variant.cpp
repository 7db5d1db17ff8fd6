/*
 * Reads one tagged value as a number, truth value, text, date or bytes, with vt choosing which
 * member holds the data. Whole numbers, booleans and currency use m_int, floating-point values and
 * dates m_real, text m_text and byte arrays m_bytes. The conversions leave the variant unchanged
 * and give a default result where the type has no match.
 */
#include "platform/base/Variant.h"

#include <cmath>

bool COleVariant::IsNumber() const
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
    case VT_UI1: return true;
    default: return false;
    }
}

int64_t COleVariant::ToInt64() const
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: return m_int;
    // Currency is held in ten-thousandths: 25000 is 2.5, and llround takes halves away from zero,
    // giving 3.
    case VT_CY: return static_cast<int64_t>(std::llround(m_int / 10000.0));
    case VT_R4:
    case VT_R8:
    case VT_DATE:
        if (!std::isfinite(m_real))
            return 0;
        return static_cast<int64_t>(std::llround(m_real));
    case VT_BSTR: {
        bool ok = false;
        const double d = m_text.trimmed().toDouble(&ok);
        // Text that is not wholly a number, or not a finite one, gives 0; " 2.5 " gives 3.
        return ok && std::isfinite(d) ? static_cast<int64_t>(std::llround(d)) : 0;
    }
    default: return 0;
    }
}

double COleVariant::ToDouble() const
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
    case VT_UI1: return static_cast<double>(m_int);
    case VT_CY: return m_int / 10000.0;
    case VT_R4:
    case VT_R8:
    case VT_DATE: return m_real;
    case VT_BSTR: return m_text.trimmed().toDouble();
    default: return 0.0;
    }
}

bool COleVariant::ToBool() const
{
    if (vt == VT_BSTR) {
        const QString t = m_text.trimmed();
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || (t.toDouble() != 0.0);
    }
    return vt == VT_R4 || vt == VT_R8 || vt == VT_DATE ? m_real != 0.0 : m_int != 0;
}

QString COleVariant::ToString() const
{
    switch (vt) {
    case VT_I2:
    case VT_I4:
    case VT_UI1: return QString::number(m_int);
    case VT_BOOL: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    case VT_CY: return QString::number(m_int / 10000.0, 'f', 4);
    // Seven digits match float precision, so a stored 0.1f prints as "0.1" without the digits that
    // widening to double exposes.
    case VT_R4: return QString::number(static_cast<float>(m_real), 'g', 7);
    case VT_R8: return QString::number(m_real, 'g', 15);
    case VT_DATE: return COleDateTime(m_real).Format(QStringLiteral("%m/%d/%Y %H:%M:%S"));
    case VT_BSTR: return m_text;
    default: return {};
    }
}

COleDateTime COleVariant::ToDate() const
{
    if (IsEmptyOrNull()) {
        COleDateTime d;
        d.SetStatus(COleDateTime::null);
        return d;
    }
    return COleDateTime(ToDouble());
}

QByteArray COleVariant::ToBytes() const
{
    if (vt == (VT_ARRAY | VT_UI1))
        return m_bytes;
    return ToString().toUtf8();
}

// Equality needs the same type as well as the same value: a VT_I2 of 5 differs from a VT_I4 of 5.
bool COleVariant::operator==(const COleVariant &other) const
{
    if (vt != other.vt)
        return false;
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR: return m_text == other.m_text;
    case VT_R4:
    case VT_R8:
    case VT_DATE: return m_real == other.m_real;
    case VT_ARRAY | VT_UI1: return m_bytes == other.m_bytes;
    default: return m_int == other.m_int;
    }
}
