/*
 * Lists the problems found in an import file as a tree and can save them to a text file. The
 * constructor builds the widgets and calls Fill, which makes one heading per kind that has
 * problems and then hangs each listed problem under its heading. OnSave leaves the writing to
 * CImportProblems and reports the result, as a message box on failure and as a line under the list
 * on success.
 */
#include "app/textio/ui/DlgImportProblems.h"

#include "app/textio/ImportProblems.h"
#include "app/textio/ui/Heading.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The problems are kept by reference and read again by OnSave, so they must outlive the dialog.
// The path is copied.
CDlgImportProblems::CDlgImportProblems(const CImportProblems &problems, const QString &importPath, QWidget *parent)
    : QDialog(parent), m_problems(problems), m_strImportPath(importPath)
{
    setWindowTitle(QStringLiteral("Import"));
    m_pSummary = MakeHeading(problems.Summary(), this);
    m_pSummary->setWordWrap(true);
    auto *rows =
        new QLabel(QStringLiteral("Rows are counted from the top of the file, the header row included."), this);
    m_pList = new QTreeWidget(this);
    m_pList->setHeaderLabels({QStringLiteral("Row"), QStringLiteral("Column"), QStringLiteral("Column name"),
                              QStringLiteral("Item"), QStringLiteral("Problem")});
    // Equal row heights spare the view from measuring each row, which matters when the list is
    // long.
    m_pList->setUniformRowHeights(true);
    m_pList->setAlternatingRowColors(true);
    m_pList->setColumnWidth(0, 80);
    m_pList->setColumnWidth(1, 60);
    m_pList->setColumnWidth(2, 110);
    m_pList->setColumnWidth(3, 190);
    m_pList->header()->setStretchLastSection(true);
    m_pSaved = new QLabel(this);
    m_pSaved->setWordWrap(true);
    // Lets the user select and copy the path of the saved list.
    m_pSaved->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pSave = new QPushButton(QStringLiteral("&Save List"), this);
    // Names the target file before anything is written, using the same ListPath call that OnSave
    // reports.
    m_pSave->setToolTip(QDir::toNativeSeparators(CImportProblems::ListPath(importPath)));
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pSummary);
    layout->addWidget(rows);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pSaved);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pSave);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(m_pSave, &QPushButton::clicked, this, &CDlgImportProblems::OnSave);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    Fill();
    resize(760, 460);
}

void CDlgImportProblems::Fill()
{
    // Indexed by kind, so the second loop finds a problem's heading directly. Kinds without
    // problems keep a null entry and get no heading.
    std::vector<QTreeWidgetItem *> groups(CImportProblems::kKindCount, nullptr);
    for (int k = 0; k < CImportProblems::kKindCount; ++k) {
        const auto kind = static_cast<CImportProblems::Kind>(k);
        const int count = m_problems.CountOf(kind);
        if (count == 0)
            continue;
        auto *group = new QTreeWidgetItem(
            m_pList, {QStringLiteral("%1 (%2)").arg(CImportProblems::KindCaption(kind)).arg(count)});
        // The caption and its count would not fit in the narrow row column, so the heading runs
        // across the whole line.
        group->setFirstColumnSpanned(true);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        groups[static_cast<size_t>(k)] = group;
    }
    // Each listed problem needs a kind whose count is above zero, because the heading made above
    // becomes its parent. The number in the heading comes from CountOf, not from the rows added
    // here.
    for (const CImportProblems::Problem &problem : m_problems.Listed()) {
        // A column number of 0 or less leaves the cell empty, while 3 is shown as "3".
        auto *item = new QTreeWidgetItem(groups[static_cast<size_t>(problem.kind)],
                                         {QString::number(problem.row),
                                          problem.column > 0 ? QString::number(problem.column) : QString(),
                                          problem.columnName, problem.item, problem.reason});
        // A text wider than its cell is there whole.
        item->setToolTip(3, problem.item);
        item->setToolTip(4, problem.reason);
    }
    // Comes last, when the headings have their rows, so that the problems are visible without a
    // click.
    m_pList->expandAll();
}

void CDlgImportProblems::OnSave()
{
    QString error;
    // On failure the text set by Save is shown and the note under the list is left alone, so an
    // earlier successful save stays on display.
    if (!m_problems.Save(m_strImportPath, error)) {
        CMessageBox::Show(error, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return;
    }
    m_pSaved->setText(QStringLiteral("The list was saved as %1.")
                          .arg(QDir::toNativeSeparators(CImportProblems::ListPath(m_strImportPath))));
}
