#pragma once

#include <QString>

class CColumnDesc;

// The one rule for showing a statistic, shared by every report kind, its drawing, its text
// version and its clipboard copy. A stored value (or a statistic kept in stored units)
// becomes a shown value in double precision, a Decimal divided by 100; the text is that
// value rounded to the shown decimals, half away from zero. Nothing is cut to whole stored
// units or passed through single precision on the way, so the same rows show the same text
// in every kind.
class CStatisticDisplay
{
public:
    // Averages, medians, totals and percents show two decimals.
    static constexpr int kDecimals = 2;
    static constexpr int kMaxDecimals = 9;

    // The value in shown units; the missing and no-value codes pass unchanged.
    static double ToShown(double stored, const CColumnDesc &desc);
    static double ToShown(double stored, int columnType);
    // The shown value as its text shows it: rounded to decimals, half away from zero.
    static double Round(double shown, int decimals = kDecimals);
    // "1234.57"; decimals are kept within 0..kMaxDecimals; a value that rounds to zero shows
    // no sign.
    static QString Format(double shown, int decimals = kDecimals);
    // A single-precision value (as stored reports keep them) by the decimal it was written
    // as: 2.675f shows 2.68.
    static QString FormatSingle(float shown, int decimals = kDecimals);
    // That decimal in double precision.
    static double FromSingle(float value);
    // ToShown, then Format.
    static QString FormatStored(double stored, const CColumnDesc &desc, int decimals = kDecimals);
};
