// The ".gol" reader: the goals as read, their groups' texts, and a second read of what the
// first one writes, which must give the same bytes.

#include "FuzzSupport.h"

#include "app/groups/Goal.h"
#include "platform/base/Exception.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzProcess::Get();
    FuzzInput input(data, size);
    CGoalList goals;
    try {
        CArchive ar(input.Device(), CArchive::load);
        goals.Serialize(ar);
    } catch (const CException &) {
        return 0;
    }
    for (int g = 0; g < goals.GetCount(); ++g) {
        CGoal *pGoal = goals.GetGoal(g);
        CFilterList &groups = pGoal->m_groups;
        for (int i = 1; i < groups.GetSize(); ++i)
            if (const CFilter *pGroup = groups.GetFilter(i))
                (void)pGroup->GetWhereClause(nullptr);
        CGoal copy(*pGoal);
        (void)copy.GetID();
    }
    const QByteArray first = StoreToBytes([&](CArchive &ar) { goals.Serialize(ar); });
    QBuffer again;
    again.setData(first);
    again.open(QIODevice::ReadOnly);
    CGoalList reread;
    CArchive ar(&again, CArchive::load);
    reread.Serialize(ar);
    const QByteArray second = StoreToBytes([&](CArchive &out) { reread.Serialize(out); });
    if (first != second)
        std::abort();
    return 0;
}
