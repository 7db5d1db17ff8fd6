/*
 * Keeps one program-wide pair of dialog functions, empty until installed; installing swaps the
 * pair and returns the old one for later restoring.
 */
#include "app/studentreports/SchoolPerformanceDialogs.h"

#include <utility>

namespace {

CSchoolPerformanceDialogs &Installed()
{
    static CSchoolPerformanceDialogs dialogs;
    return dialogs;
}

} // namespace

CSchoolPerformanceDialogs SetSchoolPerformanceDialogs(CSchoolPerformanceDialogs dialogs)
{
    return std::exchange(Installed(), std::move(dialogs));
}

const CSchoolPerformanceDialogs &SchoolPerformanceDialogs()
{
    return Installed();
}
