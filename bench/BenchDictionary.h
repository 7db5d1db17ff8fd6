#pragma once

#include "app/database/CategoryValue.h"
#include "app/database/DBDesc.h"

#include <QString>

namespace BenchDictionary {

// The student template's columns the benchmarks use, by their place in the dictionary.
constexpr int kGender = 5;
constexpr int kEthnicity = 7;
constexpr int kSchoolId = 24;
constexpr int kGradeLevel = 26;
constexpr int kNrtMath = 89;

// Values of an annual column outside lower-upper are not valid.
inline void Bound(CDatabaseDesc &dictionary, int column, int lower, int upper)
{
    CAnnualColumnDesc desc;
    dictionary.GetAnnualColumnDesc(column, desc);
    desc.SetLowerBound(lower);
    desc.SetUpperBound(upper);
    dictionary.SetAnnualColumnDesc(column, desc);
}

// Turns a column into a Category of `count` values 1..count named "Value n", as the
// generated rows hold them.
inline void MakeCategories(CDatabaseDesc &dictionary, int column, int count, bool annual)
{
    CCategoryArray values;
    values.AddMissingValues();
    for (int i = 1; i <= count; ++i)
        values.Add(i, QString::number(i), QStringLiteral("Value %1").arg(i));
    if (annual) {
        CAnnualColumnDesc desc;
        dictionary.GetAnnualColumnDesc(column, desc);
        desc.SetType(CT_CATEGORY);
        desc.SetCategoryArray(values);
        dictionary.SetAnnualColumnDesc(column, desc);
    } else {
        CPerennialColumnDesc desc;
        dictionary.GetPerennialColumnDesc(column, desc);
        desc.SetType(CT_CATEGORY);
        desc.SetCategoryArray(values);
        dictionary.SetPerennialColumnDesc(column, desc);
    }
}

} // namespace BenchDictionary
