#pragma once

#include "app/database/CategoryValue.h"
#include "app/database/DBDesc.h"

#include <QString>

namespace BenchDictionary {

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
