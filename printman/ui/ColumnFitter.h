#pragma once

#include <QObject>

#include <vector>

class QTreeWidget;

// The widths of columns that share a width: each as wide as its content needs, and what is
// left over shared out in proportion to those needs. When the content needs more than there
// is, the widest columns give way first, down to their floors (the width their header needs)
// and no further: the columns then need more than the width, and the list scrolls. The widths
// always add up to the width, but where the floors alone need more.
std::vector<int> ShareColumnWidths(const std::vector<int> &needs, const std::vector<int> &floors, int width);

// Keeps the columns of a list fitted to their content and to the list's width, as the window
// is resized and whenever the list is told that its rows changed.
class CColumnFitter : public QObject
{
    Q_OBJECT

public:
    // Fits the list's columns from now on; the list owns the fitter.
    explicit CColumnFitter(QTreeWidget &list);

    // The rows changed: the columns are fitted to them again.
    void Fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidget &m_list;
};
