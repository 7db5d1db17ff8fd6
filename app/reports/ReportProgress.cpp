// The factory of progress displays that report computations use.

#include "app/reports/ReportProgress.h"

#include <utility>

namespace {

ReportProgressFactory &Factory()
{
    static ReportProgressFactory factory;
    return factory;
}

} // namespace

ReportProgressFactory SetReportProgressFactory(ReportProgressFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

std::unique_ptr<CReportProgress> CreateReportProgress()
{
    return Factory() ? Factory()() : nullptr;
}
