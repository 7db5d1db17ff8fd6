#pragma once

#include "app/database/JoinImage.h"
#include "platform/base/Types.h"

#include <QString>

class CDatabaseDesc;

// What a statistics operator needs of the open project while it computes: the variable
// dictionary, the one cursor over the joined student data, and the preferences that decide
// the year and the minimum sample. The operator borrows all of it.
class COperatorHost
{
public:
    virtual ~COperatorHost() = default;

    virtual CDatabaseDesc *GetDictionary() = 0;
    virtual CJoinImage *GetJoinImage() = 0;
    // "Record Cutoff": a cell with fewer values is too small to be shown.
    virtual int GetMinimumSampleSize() const = 0;
    // Reports follow every year rather than the selected one.
    virtual BOOL ShowsAllYears() const = 0;
    virtual int GetSelectedYear() const = 0;

protected:
    COperatorHost() = default;
    COperatorHost(const COperatorHost &) = default;
    COperatorHost &operator=(const COperatorHost &) = default;
};

// The progress display a long computation advances; the progress dialog implements it.
class COperatorProgress
{
public:
    virtual ~COperatorProgress() = default;

    // Starts the next step over that many items; an empty caption shows "Processing".
    virtual int BeginStep(int items, const QString &caption) = 0;
    virtual void Advance(const QString &text, int items) = 0;

protected:
    COperatorProgress() = default;
    COperatorProgress(const COperatorProgress &) = default;
    COperatorProgress &operator=(const COperatorProgress &) = default;
};

// What a longitudinal report lends an operator: whether it follows one cohort and whether
// a student of the current row belongs to that cohort for a column.
class COperatorReport
{
public:
    virtual ~COperatorReport() = default;

    virtual BOOL IsLongitudinal() const = 0;
    virtual BOOL IsInLongitudinalCohort(int column, const QString &studentID) const = 0;

protected:
    COperatorReport() = default;
    COperatorReport(const COperatorReport &) = default;
    COperatorReport &operator=(const COperatorReport &) = default;
};
