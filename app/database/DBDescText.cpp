// The texts of the dictionary's values: a variant as shown, the stored column type, and the
// lists of integers kept as text.

#include "app/database/DBDesc.h"

#include "platform/base/Text.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// A kind that still carries VT_ARRAY or VT_BYREF matches no case and gets the fallback "Fish", so
// those flags have to be masked off before the element's kind can be named.
QString KindName(VARTYPE kind)
{
    switch (kind) {
    case VT_EMPTY: return QStringLiteral("VT_EMPTY");
    case VT_NULL: return QStringLiteral("VT_NULL");
    case VT_I2: return QStringLiteral("VT_I2");
    case VT_I4: return QStringLiteral("VT_I4");
    case VT_R4: return QStringLiteral("VT_R4");
    case VT_R8: return QStringLiteral("VT_R8");
    case VT_CY: return QStringLiteral("VT_CY");
    case VT_DATE: return QStringLiteral("VT_DATE");
    case VT_BSTR: return QStringLiteral("VT_BSTR");
    case VT_BOOL: return QStringLiteral("VT_BOOL");
    case VT_UI1: return QStringLiteral("VT_UI1");
    case VT_DISPATCH: return QStringLiteral("VT_DISPATCH");
    case VT_ERROR: return QStringLiteral("VT_ERROR");
    case VT_VARIANT: return QStringLiteral("VT_VARIANT");
    case VT_UNKNOWN: return QStringLiteral("VT_UNKNOWN");
    case VT_I1: return QStringLiteral("VT_I1");
    case VT_UI2: return QStringLiteral("VT_UI2");
    case VT_UI4: return QStringLiteral("VT_UI4");
    case VT_I8: return QStringLiteral("VT_I8");
    case VT_UI8: return QStringLiteral("VT_UI8");
    case VT_INT: return QStringLiteral("VT_INT");
    case VT_UINT: return QStringLiteral("VT_UINT");
    case VT_VOID: return QStringLiteral("VT_VOID");
    case VT_HRESULT: return QStringLiteral("VT_HRESULT");
    case VT_PTR: return QStringLiteral("VT_PTR");
    case VT_SAFEARRAY: return QStringLiteral("VT_SAFEARRAY");
    case VT_CARRAY: return QStringLiteral("VT_CARRAY");
    case VT_USERDEFINED: return QStringLiteral("VT_USERDEFINED");
    case VT_LPSTR: return QStringLiteral("VT_LPSTR");
    case VT_LPWSTR: return QStringLiteral("VT_LPWSTR");
    case VT_FILETIME: return QStringLiteral("VT_FILETIME");
    case VT_BLOB: return QStringLiteral("VT_BLOB");
    case VT_STREAM: return QStringLiteral("VT_STREAM");
    case VT_STORAGE: return QStringLiteral("VT_STORAGE");
    case VT_STREAMED_OBJECT: return QStringLiteral("VT_STREAMED_OBJECT");
    case VT_STORED_OBJECT: return QStringLiteral("VT_STORED_OBJECT");
    case VT_BLOB_OBJECT: return QStringLiteral("VT_BLOB_OBJECT");
    case VT_CF: return QStringLiteral("VT_CF");
    case VT_CLSID: return QStringLiteral("VT_CLSID");
    default: return QStringLiteral("Fish");
    }
}

// The whole part of the number counts days and the fraction is the time of day. Which of them is
// present picks the format: 2.0 prints the date alone, 2.25 the date and time, 0.25 just the time,
// six in the morning. Zero has no fraction and so prints as a date.
QString DateText(double day)
{
    const COleDateTime date(day);
    double whole = 0.0;
    const double fraction = std::modf(day, &whole);
    if (fraction == 0.0)
        return date.Format(QStringLiteral("%x"));
    return date.Format(day >= 1.0 ? QStringLiteral("%c") : QStringLiteral("%X"));
}

} // namespace

// Empty and null values give an empty text. An array matches none of the plain cases, so it passes
// through the default branch and is rewritten further down: VT_ARRAY | VT_I4 ends as "Array of
// VT_I4", without the elements' values.
QString VariantToString(const COleVariant &value)
{
    QString text;
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_I2: text = QString::asprintf("%hd", value.iVal()); break;
    case VT_I4: text = QString::asprintf("%d", static_cast<int>(value.lVal())); break;
    case VT_R4: text = QString::asprintf("%e", static_cast<double>(value.fltVal())); break;
    case VT_R8: text = QString::asprintf("%e", value.dblVal()); break;
    // A currency value is an integer scaled by 10000, so 12500 means 1.25.
    case VT_CY: text = QLocale::system().toCurrencyString(static_cast<double>(value.cyVal()) / 10000.0); break;
    case VT_DATE: text = DateText(value.date()); break;
    case VT_BSTR: text = value.bstrVal(); break;
    case VT_BOOL: text = value.boolVal() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); break;
    case VT_UI1: text = QString::asprintf("0x%02hX", static_cast<unsigned short>(value.bVal())); break;
    default:
        // The plain kinds above are the ones our tables hold; the rest are named.
        text = KindName(value.vt);
        break;
    }
    const VARTYPE flags = value.vt & (VT_ARRAY | VT_BYREF);
    if (value.vt & VT_ARRAY)
        text = QStringLiteral("Array of ");
    if (value.vt & VT_BYREF)
        text += QStringLiteral("Pointer to ");
    if (flags)
        text += KindName(value.vt & ~(VT_ARRAY | VT_BYREF));
    return text;
}

// Codes 1 to 6 pass unchanged, and the result stays within 0 to 7 whatever was stored: -3 gives 0
// and 12 gives 7.
int NormalizeColumnType(int type)
{
    if (type <= 0)
        return 0;
    return type >= 7 ? 7 : type;
}

// The count goes first, then each number behind a 'q': {2001, 2002} becomes "2q2001q2002". An
// empty list becomes "0", which TextToIntArray answers with FALSE because it holds no 'q'.
QString IntArrayToText(const std::vector<int> &values)
{
    QString text = QString::number(values.size());
    for (int value : values)
        text += QLatin1Char('q') + QString::number(value);
    return text;
}

BOOL TextToIntArray(const QString &text, std::vector<int> *values)
{
    // A stored list is a handful of years; a larger count is a damaged text.
    constexpr int kMaxCount = 0xFFFF;
    if (!values || !text.contains(QLatin1Char('q')))
        return FALSE;
    // The whole text is passed, so this relies on AtoI stopping at the first 'q'. Both refusals
    // come before the target is written, so on FALSE the caller's list is as it was.
    const int count = AtoI(text);
    if (count > kMaxCount)
        return FALSE;
    const QStringList numbers = text.split(QLatin1Char('q'));
    // The count decides the size and missing numbers stay zero: "3q5q6" gives {5, 6, 0} and
    // "1q5q6" gives {5}. A negative count gives an empty list and TRUE.
    values->assign(count > 0 ? count : 0, 0);
    // Piece 0 of the split is the count itself, hence the i + 1.
    for (int i = 0; i < count && i + 1 < numbers.size(); ++i)
        (*values)[i] = AtoI(numbers.at(i + 1));
    return TRUE;
}
