// The ".flt" reader: the list as read, its texts and copies, and its stored form again.

#include "FuzzSupport.h"

#include "app/groups/FilterList.h"
#include "platform/base/Exception.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzProcess::Get();
    FuzzInput input(data, size);
    CFilterList list;
    try {
        CArchive ar(input.Device(), CArchive::load);
        list.Serialize(ar);
    } catch (const CException &) {
        return 0;
    }
    for (int i = 1; i < list.GetSize(); ++i) {
        if (const CFilter *pGroup = list.GetFilter(i)) {
            (void)pGroup->GetWhereClause(nullptr);
            (void)pGroup->GetTableMask();
            (void)pGroup->DumpText();
            CFilterList other;
            other.AddFilter(pGroup);
        }
    }
    CFilterList copy;
    copy.Copy(list);
    const QByteArray first = StoreToBytes([&](CArchive &ar) { list.Serialize(ar); });
    const QByteArray second = StoreToBytes([&](CArchive &ar) { copy.Serialize(ar); });
    // A copy holds what the list holds.
    if (first != second)
        std::abort();
    return 0;
}
