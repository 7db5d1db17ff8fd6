#pragma once

#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <vector>

class CSlicedVariable;

// The rules of the two cut-point dialogs, without their widgets.
namespace CutPoints {

constexpr int kMinSlices = 3;
constexpr int kMaxSlices = 6;

// One row of the numeric dialog; rows are numbered from the bottom, row 1 holding slice 0.
struct Row
{
    QString label;
    int low = 0;
    int high = 0;
};

// Cuts [low, high] into n slices with shared cut points (each low bound is the high bound
// below), widening high to one whole value per slice first. With keepLabels a slice keeps a
// non-empty label; the others get the default names. The variable gets the n slices.
void SetDefaultCutPoints(int low, int high, int n, BOOL keepLabels, CSlicedVariable &variable);

// The rows (index 0 = row 1) of the variable's first n slices.
std::vector<Row> RowsOf(const CSlicedVariable &variable, int n);

// Re-chains the rows after the high bound of row k (1-based) changed: the rows above take
// the new cut point as their low bound and stay above it, the row itself keeps at least one
// value. count is the number of rows in use.
void AdjustCutPoints(std::vector<Row> &rows, int count, int k);

// Whether row k's high-bound edit needs AdjustCutPoints when it loses the focus.
bool NeedsAdjusting(const std::vector<Row> &rows, int count, int k);

// The first row (1-based) whose bounds go below a bound before them or below 0; 0 when the
// bounds never decrease.
int FindDecreasingRow(const std::vector<Row> &rows, int count);

// The standard after the count changed: a standard above the new count moves to the top.
int StandardForCount(int standard, int count);

// The category dialog's list, top slice first: with slices, their labels from the top, then
// the column's categories that are not among them; without, the categories in dictionary
// order.
QStringList CategoryOrder(const QStringList &categories, const CSlicedVariable &variable);
// Positions in that list (0 = top) and slice indexes (0 = bottom) in n lines; -1 for none.
int SliceIndexOfPosition(int position, int n);
int PositionOfSliceIndex(int index, int n);
// Writes the list as the variable's slices (bottom line = slice 0), bounds -1.
void WriteCategorySlices(const QStringList &order, CSlicedVariable &variable);

} // namespace CutPoints
