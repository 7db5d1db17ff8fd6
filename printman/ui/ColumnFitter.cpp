/*
 * Measures what each column of a tree list needs and shares the viewport's width among them. Fit
 * sets aside the columns the user has sized, passes the needs and header widths of the rest to
 * ShareColumnWidths and applies the result; FitGrown and the viewport's resize event lead into it.
 * The user's dragging is told from the fitter's own resizing by m_bFitting, which Fit holds set
 * while it works.
 */
#include "printman/ui/ColumnFitter.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

std::vector<int> ShareColumnWidths(const std::vector<int> &needs, const std::vector<int> &floors, int width)
{
    const size_t count = needs.size();
    std::vector<int> widths(count);
    if (count == 0)
        return widths;
    std::vector<int> least(count);
    // A floor above the need is lowered to it: with floor 40 and need 30 the column keeps at least
    // 30.
    for (size_t i = 0; i < count; ++i)
        least[i] = std::min(std::max(0, i < floors.size() ? floors[i] : 0), std::max(0, needs[i]));
    const long long needed = std::accumulate(needs.begin(), needs.end(), 0LL,
                                             [](long long sum, int need) { return sum + std::max(0, need); });
    if (needed <= width) {
        // The spare shared in proportion to the needs (evenly when nothing needs room), the
        // pixels that rounding leaves going to the first columns.
        const long long spare = width - needed;
        long long given = 0;
        // For needs 100 and 50 in a width of 200 the spare is 50: the shares round down to 33 and
        // 16, and the one pixel left makes the widths 134 and 66.
        for (size_t i = 0; i < count; ++i) {
            const long long need = std::max(0, needs[i]);
            const long long share = needed > 0 ? spare * need / needed : spare / static_cast<long long>(count);
            widths[i] = int(need + share);
            given += share;
        }
        for (size_t i = 0; given < spare; i = (i + 1) % count, ++given)
            ++widths[i];
        return widths;
    }
    // Too little room: every column is cut to a common cap, but not below its floor; the
    // largest cap that fits, and the pixels below the next cap to the first of the cut ones.
    auto total = [&](int cap) {
        long long sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += std::max(least[i], std::min(std::max(0, needs[i]), cap));
        return sum;
    };
    int low = 0;
    int high = *std::max_element(needs.begin(), needs.end());
    while (low < high) {
        // Rounded up, so that low = cap still moves on when high is low + 1. For needs 100, 50 and
        // 200 without floors in a width of 241 the cap becomes 95, and the pixel left over goes to
        // the first column: 96, 50, 95.
        const int cap = low + (high - low + 1) / 2;
        if (total(cap) <= width)
            low = cap;
        else
            high = cap - 1;
    }
    for (size_t i = 0; i < count; ++i)
        widths[i] = std::max(least[i], std::min(std::max(0, needs[i]), low));
    // Negative when the floors alone exceed the width; nothing is handed out then.
    long long left = width - total(low);
    for (size_t i = 0; i < count && left > 0; ++i)
        if (widths[i] == low && widths[i] < needs[i]) {
            ++widths[i];
            --left;
        }
    return widths;
}

CColumnFitter::CColumnFitter(QTreeWidget &list) : QObject(&list), m_list(list)
{
    m_list.header()->setStretchLastSection(false);
    m_list.viewport()->installEventFilter(this);
    connect(m_list.header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (m_bFitting || column < 0)
            return;
        if (size_t(column) >= m_userSized.size())
            m_userSized.resize(size_t(column) + 1, false);
        m_userSized[size_t(column)] = true;
    });
}

bool CColumnFitter::IsUserSized(int column) const
{
    return column >= 0 && size_t(column) < m_userSized.size() && m_userSized[size_t(column)];
}

int CColumnFitter::Need(int column) const
{
    // As resizeColumnToContents measures it, without resizing the column.
    const QAbstractItemView &view = m_list;
    // sizeHintForColumn is public in QAbstractItemView but protected in QTreeView, hence the call
    // through the base class.
    return std::max(view.sizeHintForColumn(column), m_list.header()->sectionSizeHint(column));
}

void CColumnFitter::Fit()
{
    const QScopedValueRollback fitting(m_bFitting, true);
    QHeaderView *header = m_list.header();
    const int count = m_list.columnCount();
    std::vector<int> fitted;
    std::vector<int> needs;
    std::vector<int> floors;
    int width = m_list.viewport()->width();
    for (int c = 0; c < count; ++c) {
        if (IsUserSized(c)) {
            width -= header->sectionSize(c);
            continue;
        }
        fitted.push_back(c);
        floors.push_back(header->sectionSizeHint(c));
        needs.push_back(Need(c));
    }
    // Where the user's columns already fill the viewport, the rest get a width of 0 to share and
    // fall back to their header widths.
    const std::vector<int> widths = ShareColumnWidths(needs, floors, std::max(0, width));
    for (size_t i = 0; i < fitted.size(); ++i)
        if (header->sectionSize(fitted[i]) != widths[i])
            header->resizeSection(fitted[i], widths[i]);
}

void CColumnFitter::FitGrown()
{
    for (int c = 0; c < m_list.columnCount(); ++c) {
        if (!IsUserSized(c) && Need(c) > m_list.header()->sectionSize(c)) {
            Fit();
            return;
        }
    }
}

bool CColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list.viewport() && event->type() == QEvent::Resize)
        Fit();
    return QObject::eventFilter(watched, event);
}
