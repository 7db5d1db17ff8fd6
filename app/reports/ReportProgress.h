#pragma once

#include "app/groups/OperatorHost.h"

#include <QString>

#include <functional>
#include <memory>

// The progress display of one report computation. The user interface supplies it (the
// progress dialog) through the factory below, so the report logic needs no widgets.
class CReportProgress : public COperatorProgress
{
public:
    // The bar covers steps × 100 positions (a count below 1 counts as 1); text is shown.
    virtual void SetStepCount(int steps, const QString &text) = 0;
};

// Makes the progress display of a computation that begins; without a factory a report
// computes without one.
using ReportProgressFactory = std::function<std::unique_ptr<CReportProgress>()>;

// Installs the factory (an empty one removes it) and gives back the previous one.
ReportProgressFactory SetReportProgressFactory(ReportProgressFactory factory);
std::unique_ptr<CReportProgress> CreateReportProgress();
