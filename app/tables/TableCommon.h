#pragma once

#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CArchive;
class CColumnDesc;
class CDC;
class CFilter;
class CFilterList;
class COperator;
class COperatorHost;
class CReport;
class QImage;
struct CRect;

// What the table kinds share besides the page layout: the grid text of the clipboard, the
// visible groups of a list and the formatting of a statistic.
namespace TableCommon {

// The mark of a value that cannot be shown: too few values behind it, or no whole to take
// a share of.
inline constexpr QChar kTooSmall{0x2014};

// The grid, row-major with columns + 1 texts a row: entry 0, a line break and a tab, then
// each further entry followed by a line break at the end of its row, else by a tab.
QString GridText(const QStringList &cells, int columns);
// Puts the drawn picture and that text on the clipboard.
void CopyPictureAndText(const QImage &image, const QString &text);

// The groups at the positions, in order; a position the list does not hold gives null.
std::vector<CFilter *> GroupsAt(const CFilterList &groups, const std::vector<int> &indexes);
// The positions of the list's visible groups in list order.
std::vector<int> VisibleIndexes(const CFilterList &groups);
// The positions of the list's visible groups in name order.
std::vector<int> VisibleIndexesByName(const CFilterList &groups);
BOOL AnyUsesColumn(const std::vector<CFilter *> &groups, int column);

// A statistic in stored units as the display rule shows it: in the column's units, two
// decimals, half away from zero.
QString FormatStatistic(double value, const CColumnDesc &desc);

// A new operator of the same kind on the host, with the same first variable and year.
std::unique_ptr<COperator> CopyOperator(const COperator *pOperator, COperatorHost *pHost);

// A report that is not computed is computed (with its text version) under a one-line wait
// message centred in the rectangle, which is then filled white. FALSE when drawing failed.
BOOL ComputeBeforeDrawing(CReport &report, CDC *pDC, const CRect &rect, const QString &message, const QString &source);

} // namespace TableCommon
