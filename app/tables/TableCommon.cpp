/*
 * Serves table reports with clipboard output, group lookup, operator copies and computation just
 * before a draw. Groups are handled as positions in a CFilterList: one pair of functions turns the
 * visible groups into positions, and GroupsAt turns positions back into pointers. The functions
 * keep no state between calls, so whatever they need comes in as arguments.
 */
#include "app/tables/TableCommon.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/database/ColumnSchema.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/Operator.h"
#include "app/groups/StatisticDisplay.h"
#include "app/reports/Report.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace TableCommon {

QString GridText(const QStringList &cells, int columns)
{
    if (cells.isEmpty())
        return {};
    // A row is a name plus its columns. With columns = 2 the cells T, a, b, G, 1, 2 give the line
    // T, then an empty corner, a and b, then G, 1 and 2: entry 0 gets its own line, and the added
    // tab fills its place in the grid.
    const qsizetype width = columns + 1;
    QString text = cells[0] + QStringLiteral("\n\t");
    for (qsizetype i = 1; i < cells.size(); ++i)
        text += cells[i] + ((i + 1) % width == 0 ? QStringLiteral("\n") : QStringLiteral("\t"));
    return text;
}

void CopyPictureAndText(const QImage &image, const QString &text)
{
    // QGuiApplication owns the clipboard, so under a plain QCoreApplication, or with no
    // application object, the cast gives null and nothing is copied.
    QClipboard *pClipboard =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!pClipboard)
        return;
    auto pData = std::make_unique<QMimeData>();
    if (!image.isNull())
        pData->setImageData(image);
    pData->setText(text);
    // The clipboard takes ownership of the data, hence the release.
    pClipboard->setMimeData(pData.release());
}

std::vector<CFilter *> GroupsAt(const CFilterList &groups, const std::vector<int> &indexes)
{
    std::vector<CFilter *> found;
    found.reserve(indexes.size());
    // Position 0 gives null too. A null keeps its place, so the result stays parallel to indexes.
    for (const int index : indexes)
        found.push_back(index > 0 && index < groups.GetSize() ? groups.GetFilter(index) : nullptr);
    return found;
}

namespace {

std::vector<int> Indexes(const CFilterList &groups, bool byName)
{
    CFilterCriteria criteria;
    criteria.SetVisible(TRUE);
    std::vector<CFilter *> visible;
    if (byName)
        groups.FindFiltersByName(visible, criteria);
    else
        groups.FindFilters(visible, criteria);
    std::vector<int> indexes;
    for (const CFilter *pGroup : visible)
        indexes.push_back(groups.IndexOf(pGroup));
    return indexes;
}

} // namespace

std::vector<int> VisibleIndexes(const CFilterList &groups)
{
    return Indexes(groups, false);
}

std::vector<int> VisibleIndexesByName(const CFilterList &groups)
{
    return Indexes(groups, true);
}

BOOL AnyUsesColumn(const std::vector<CFilter *> &groups, int column)
{
    for (const CFilter *pGroup : groups)
        if (pGroup && pGroup->UsesColumn(column))
            return TRUE;
    return FALSE;
}

QString FormatStatistic(double value, const CColumnDesc &desc)
{
    return CStatisticDisplay::FormatStored(value, desc);
}

std::unique_ptr<COperator> CopyOperator(const COperator *pOperator, COperatorHost *pHost)
{
    if (!pOperator)
        return nullptr;
    std::unique_ptr<COperator> pCopy = COperator::CreateOperator(pOperator->GetType());
    if (!pCopy)
        return nullptr;
    pCopy->SetDocument(pHost);
    if (pOperator->GetVariable(0) >= 0)
        pCopy->SetVariable(pOperator->GetVariable(0), 0);
    // The year is read only when the source has a variable at index 0 to carry it.
    if (pOperator->GetVariableCount() > 0)
        pCopy->SetYear(pOperator->GetYear(0), 0);
    pCopy->SetDefaultYear(pOperator->GetDefaultYear());
    pCopy->SetUseYear(pOperator->GetUseYear());
    return pCopy;
}

BOOL ComputeBeforeDrawing(CReport &report, CDC *pDC, const CRect &rect, const QString &message, const QString &source)
{
    if (report.IsComputed())
        return TRUE;
    try {
        CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
        if (!pen.HasHandle())
            return FALSE;
        {
            // The inner block ends the guard before the computation starts and while the pen still
            // exists.
            CDCStateGuard saved(pDC);
            pDC->SelectObject(&pen);
            CRect textRect = rect;
            pDC->DrawText(message, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // A failed computation is not reported here: the page shows what the report holds.
        report.Compute();
        report.BuildTextVersion();
        pDC->FillSolidRect(rect, RGB(255, 255, 255));
    } catch (const CException &e) {
        CJOVApp::LogException(&e, source, __LINE__);
        return FALSE;
    }
    return TRUE;
}

} // namespace TableCommon
