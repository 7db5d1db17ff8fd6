// The ".rpt" reader: every report kind as read, then duplicated, described and drawn, and the
// collection written again.

#include "FuzzSupport.h"

#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzProcess::Get();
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
    FuzzInput input(data, size);
    CReportCollection reports;
    try {
        CArchive ar(input.Device(), CArchive::load);
        reports.Serialize(ar);
    } catch (const CException &) {
        return 0;
    }
    QImage image(320, 240, QImage::Format_RGB32);
    for (int i = 0; i < reports.GetCount(); ++i) {
        CReport *pReport = reports.GetAt(i);
        std::unique_ptr<CReport> pCopy = pReport->Duplicate();
        pReport->BuildTextVersion();
        image.fill(Qt::white);
        CDC dc(image);
        pReport->Draw(&dc, CRect(0, 0, 320, 240));
    }
    (void)StoreToBytes([&](CArchive &ar) { reports.Serialize(ar); });
    return 0;
}
