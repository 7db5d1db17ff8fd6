/*
 * Copies column descriptions out of and into the dictionary through base-class references,
 * choosing the perennial or annual call from the column's index.
 */
#include "app/dataentry/ColumnDescCopy.h"

#include "app/database/DBDesc.h"

BOOL ReadColumnDesc(const CDatabaseDesc &dictionary, int column, CColumnDesc &out)
{
    // With 17 perennial columns, 16 is perennial and 17 the first annual one; the index is passed
    // on unshifted.
    if (column >= 0 && column < dictionary.GetPerennialCount()) {
        auto *perennial = dynamic_cast<CPerennialColumnDesc *>(&out);
        return perennial && dictionary.GetPerennialColumnDesc(column, *perennial);
    }
    if (column >= dictionary.GetPerennialCount() && column < dictionary.GetStudentColumnCount()) {
        auto *annual = dynamic_cast<CAnnualColumnDesc *>(&out);
        return annual && dictionary.GetAnnualColumnDesc(column, *annual);
    }
    return FALSE;
}

// Returns FALSE, without calling the setter, if desc's dynamic type does not fit the column's
// range.
BOOL WriteColumnDesc(CDatabaseDesc &dictionary, int column, const CColumnDesc &desc)
{
    if (column >= 0 && column < dictionary.GetPerennialCount()) {
        const auto *perennial = dynamic_cast<const CPerennialColumnDesc *>(&desc);
        return perennial && dictionary.SetPerennialColumnDesc(column, *perennial);
    }
    if (column >= dictionary.GetPerennialCount() && column < dictionary.GetStudentColumnCount()) {
        const auto *annual = dynamic_cast<const CAnnualColumnDesc *>(&desc);
        return annual && dictionary.SetAnnualColumnDesc(column, *annual);
    }
    return FALSE;
}
