#include "ArchiveReaders.h"

#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/document/Preferences.h"
#include "app/document/SchoolProfile.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "tests/support/ArchiveBytes.h"

#include <QImage>

#include <cstdlib>
#include <functional>

namespace {

// Reads through body; false when the input was refused.
bool Load(const QByteArray &bytes, const std::function<void(CArchive &)> &body)
{
    try {
        LoadBytes(bytes, body);
        return true;
    } catch (const CException &) {
        return false;
    }
}

QByteArray Store(const std::function<void(CArchive &)> &body) { return StoreBytes(body); }

} // namespace

void ReadGroupsArchive(const QByteArray &bytes)
{
    CFilterList list;
    if (!Load(bytes, [&](CArchive &ar) { list.Serialize(ar); }))
        return;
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
    // A copy holds what the list holds.
    if (Store([&](CArchive &ar) { list.Serialize(ar); }) != Store([&](CArchive &ar) { copy.Serialize(ar); }))
        std::abort();
}

void ReadGoalsArchive(const QByteArray &bytes)
{
    CGoalList goals;
    if (!Load(bytes, [&](CArchive &ar) { goals.Serialize(ar); }))
        return;
    for (int g = 0; g < goals.GetCount(); ++g) {
        CGoal *pGoal = goals.GetGoal(g);
        for (int i = 1; i < pGoal->m_groups.GetSize(); ++i)
            if (const CFilter *pGroup = pGoal->m_groups.GetFilter(i))
                (void)pGroup->GetWhereClause(nullptr);
        CGoal copy(*pGoal);
        (void)copy.GetID();
    }
    // What a read writes reads back to the same bytes.
    const QByteArray first = Store([&](CArchive &ar) { goals.Serialize(ar); });
    CGoalList reread;
    if (!Load(first, [&](CArchive &ar) { reread.Serialize(ar); }))
        std::abort();
    if (Store([&](CArchive &ar) { reread.Serialize(ar); }) != first)
        std::abort();
}

void ReadReportsArchive(const QByteArray &bytes)
{
    // Static libraries keep a kind's registration only when something names the kind.
    static const bool linked = [] {
        CBarChart bars;
        CGauge gauge;
        CHistogram histogram;
        CPercentileBarChart percentiles;
        CPie pie;
        return true;
    }();
    (void)linked;
    CReportCollection reports;
    if (!Load(bytes, [&](CArchive &ar) { reports.Serialize(ar); }))
        return;
    QImage image(320, 240, QImage::Format_RGB32);
    for (int i = 0; i < reports.GetCount(); ++i) {
        CReport *pReport = reports.GetAt(i);
        std::unique_ptr<CReport> pCopy = pReport->Duplicate();
        pReport->BuildTextVersion();
        image.fill(Qt::white);
        CDC dc(image);
        pReport->Draw(&dc, CRect(0, 0, 320, 240));
    }
    (void)Store([&](CArchive &ar) { reports.Serialize(ar); });
}

void ReadProjectArchive(const QByteArray &bytes, CDaoDatabase &database)
{
    CDatabaseDesc dictionary;
    dictionary.SetDatabase(&database);
    CSchoolProfile profile;
    CPreferences preferences;
    Load(bytes, [&](CArchive &ar) {
        dictionary.Serialize(ar);
        CDBArchive dbArchive;
        dbArchive.SetDatabase(&database);
        dbArchive.SetStoring(FALSE);
        profile.DBSerialize(ar, dbArchive);
        preferences.Serialize(ar);
    });
}
