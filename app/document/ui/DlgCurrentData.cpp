/*
 * Turns each line that is not blank into a row of two columns and shows the rows in the order
 * given. All the work is done in the constructor; the only outcome is the OK or Cancel result.
 */
#include "app/document/ui/DlgCurrentData.h"

#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

CDlgCurrentData::CDlgCurrentData(const QStringList &lines, QWidget *parent)
    : QDialog(parent), m_pList(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *label = new QLabel(QStringLiteral("Current Data"), this);
    ApplyLabelFont(label);
    m_pList->setColumnCount(2);
    m_pList->setHeaderHidden(true);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    // The lines carry one or two tabs to line up in a list with tab stops; columns line up
    // whatever the label's width.
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Only the first run of tabs splits a line: "Year", two tabs and "2024" give "Year" and
        // "2024", while a later tab stays in the value.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        qsizetype start = tab;
        while (start >= 0 && start < line.size() && line[start] == QLatin1Char('\t'))
            ++start;
        // A line without a tab fills the first column alone. The tree owns each item created with
        // it as parent.
        new QTreeWidgetItem(m_pList, {tab < 0 ? line : line.left(tab), tab < 0 ? QString() : line.mid(start)});
    }
    m_pList->resizeColumnToContents(0);
    m_pList->header()->setStretchLastSection(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgCurrentData::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgCurrentData::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
}
