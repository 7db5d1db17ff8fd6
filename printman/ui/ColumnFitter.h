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

// Keeps the columns of a list fitted to their content and to the list's width: when the list
// is filled, when the window is resized, and when a column's content outgrows it. A column the
// user has sized keeps that width; the others share what it leaves.
class CColumnFitter : public QObject
{
    Q_OBJECT

public:
    // Fits the list's columns from now on; the list owns the fitter.
    explicit CColumnFitter(QTreeWidget &list);

    // The list was filled: the columns are fitted to its rows again.
    void Fit();
    // Texts of rows changed: fitted again only where a column's content no longer fits it, so
    // that the columns hold still while the rows change.
    void FitGrown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The width the column's content and its header need.
    int Need(int column) const;
    bool IsUserSized(int column) const;

    QTreeWidget &m_list;
    std::vector<bool> m_userSized;
    // The fitter itself resizes: not the user.
    bool m_bFitting = false;
};
