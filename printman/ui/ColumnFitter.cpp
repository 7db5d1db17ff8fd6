#include "printman/ui/ColumnFitter.h"

#include <QEvent>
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
    for (size_t i = 0; i < count; ++i)
        least[i] = std::min(std::max(0, i < floors.size() ? floors[i] : 0), std::max(0, needs[i]));
    const long long needed = std::accumulate(needs.begin(), needs.end(), 0LL,
                                             [](long long sum, int need) { return sum + std::max(0, need); });
    if (needed <= width) {
        // The spare shared in proportion to the needs (evenly when nothing needs room), the
        // pixels that rounding leaves going to the first columns.
        const long long spare = width - needed;
        long long given = 0;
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
        const int cap = low + (high - low + 1) / 2;
        if (total(cap) <= width)
            low = cap;
        else
            high = cap - 1;
    }
    for (size_t i = 0; i < count; ++i)
        widths[i] = std::max(least[i], std::min(std::max(0, needs[i]), low));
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
}

void CColumnFitter::Fit()
{
    QHeaderView *header = m_list.header();
    const int count = m_list.columnCount();
    std::vector<int> needs;
    std::vector<int> floors;
    for (int c = 0; c < count; ++c) {
        // The width of the column's widest text, its header's included.
        m_list.resizeColumnToContents(c);
        floors.push_back(header->sectionSizeHint(c));
        needs.push_back(std::max(floors.back(), header->sectionSize(c)));
    }
    const std::vector<int> widths = ShareColumnWidths(needs, floors, m_list.viewport()->width());
    for (int c = 0; c < count; ++c)
        if (header->sectionSize(c) != widths[size_t(c)])
            header->resizeSection(c, widths[size_t(c)]);
}

bool CColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list.viewport() && event->type() == QEvent::Resize)
        Fit();
    return QObject::eventFilter(watched, event);
}
