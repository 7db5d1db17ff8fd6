/*
 * Holds one set of report services for the whole process: installing swaps it and hands back the
 * old one, reading gives a reference to it.
 */
#include "app/studentreports/StudentReportServices.h"

#include <utility>

namespace {

CStudentReportServices &Installed()
{
    // Built on the first call, so it exists for whichever caller comes first.
    static CStudentReportServices services;
    return services;
}

} // namespace

CStudentReportServices SetStudentReportServices(CStudentReportServices services)
{
    return std::exchange(Installed(), std::move(services));
}

const CStudentReportServices &StudentReportServices()
{
    return Installed();
}
