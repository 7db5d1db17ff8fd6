/*
 * Runs the set-up of a crosstab whose rows and columns are lists of groups. Each side has a group
 * list, a vector of indexes into it and a list widget showing the names; OnAdd rebuilds the last
 * two from the first, and OnDelete shortens them together. Groups and indexes change as the user
 * works, whereas the year and title are written only in accept. The public members must be set
 * before the first show, which is when OnInitDialog loads them.
 */
#include "app/tables/ui/DlgRealCrossTab.h"

#include "app/groups/Filter.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/reports/options/OptionControls.h"
#include "app/tables/RealCrossTab.h"
#include "app/tables/TableCommon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDlgRealCrossTab::CDlgRealCrossTab(QWidget *parent)
    : QDialog(parent), m_pTitle(new QLineEdit(this)), m_pYear(new QLineEdit(this)), m_pRows(new QListWidget(this)),
      m_pAddRow(new QPushButton(QStringLiteral("Add Row..."), this)),
      m_pDeleteRow(new QPushButton(QStringLiteral("Delete Row"), this)), m_pColumns(new QListWidget(this)),
      m_pAddColumn(new QPushButton(QStringLiteral("Add Column..."), this)),
      m_pDeleteColumn(new QPushButton(QStringLiteral("Delete Column"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("CrossTab ..."));
    // This only limits typing. An empty box counts as unfinished input and not as an error, so the
    // range check in accept is still needed.
    m_pYear->setValidator(new QIntValidator(0, 99999, m_pYear));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pOk->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("What is the title of this CrossTab?"), this), 0, 0, 1, 2);
    grid->addWidget(m_pTitle, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Year"), this), 2, 0);
    grid->addWidget(m_pYear, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("What do you want in the rows?"), this), 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("What do you want in the columns?"), this), 3, 1);
    grid->addWidget(m_pRows, 4, 0);
    grid->addWidget(m_pColumns, 4, 1);
    auto *rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_pAddRow);
    rowButtons->addWidget(m_pDeleteRow);
    grid->addLayout(rowButtons, 5, 0);
    auto *columnButtons = new QHBoxLayout;
    columnButtons->addWidget(m_pAddColumn);
    columnButtons->addWidget(m_pDeleteColumn);
    grid->addLayout(columnButtons, 5, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 2);

    connect(m_pOk, &QPushButton::clicked, this, &CDlgRealCrossTab::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgRealCrossTab::reject);
    connect(m_pAddRow, &QPushButton::clicked, this, [this] { OnAdd(true); });
    connect(m_pAddColumn, &QPushButton::clicked, this, [this] { OnAdd(false); });
    connect(m_pDeleteRow, &QPushButton::clicked, this, [this] { OnDelete(true); });
    connect(m_pDeleteColumn, &QPushButton::clicked, this, [this] { OnDelete(false); });
    // The row is -1 when the list has no current item, which switches the delete button off.
    connect(m_pRows, &QListWidget::currentRowChanged, this, [this](int row) { m_pDeleteRow->setEnabled(row >= 0); });
    connect(m_pColumns, &QListWidget::currentRowChanged, this,
            [this](int row) { m_pDeleteColumn->setEnabled(row >= 0); });
}

CDlgRealCrossTab::~CDlgRealCrossTab() = default;

// Loading waits for the first show so that the caller can set the members after construction. The
// flag keeps a later show from emptying the lists again, and since OnInitDialog sets it, calling
// that method earlier by hand also counts.
void CDlgRealCrossTab::showEvent(QShowEvent *event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRealCrossTab::OnInitDialog()
{
    m_bInitialised = true;
    m_pDeleteRow->setEnabled(false);
    m_pDeleteColumn->setEnabled(false);
    m_pTitle->setText(m_strTitle);
    m_pYear->setEnabled(!m_bSingleYear);
    // With m_bSingleYear set the box is locked on m_nYear, and accept reads the same number back
    // from it; otherwise it starts at 0 whatever m_nYear holds.
    m_pYear->setText(QString::number(m_bSingleYear ? m_nYear : 0));
    // The lists show only the groups chosen while the dialog is open.
    m_pRows->clear();
    m_pColumns->clear();
}

void CDlgRealCrossTab::OnAdd(bool rows)
{
    CFilterList &groups = rows ? m_rowGroups : m_columnGroups;
    if (!CDlgFilters::PickGroups(this, m_pDoc, groups, TRUE))
        return;
    std::vector<int> &indexes = rows ? m_aRowIndexes : m_aColumnIndexes;
    // The vector is replaced, not extended, and the widget is refilled from it, so both restart
    // from the groups visible now. OnDelete relies on row n of the widget belonging to entry n of
    // the vector.
    indexes = TableCommon::VisibleIndexes(groups);
    QListWidget *list = rows ? m_pRows : m_pColumns;
    list->clear();
    for (const int index : indexes)
        if (const CFilter *pGroup = groups.GetFilter(index))
            list->addItem(pGroup->GetName());
}

void CDlgRealCrossTab::OnDelete(bool rows)
{
    QListWidget *list = rows ? m_pRows : m_pColumns;
    std::vector<int> &indexes = rows ? m_aRowIndexes : m_aColumnIndexes;
    const int selected = list->currentRow();
    if (selected < 0 || selected >= static_cast<int>(indexes.size()))
        return;
    // Only the index goes; the group stays in its CFilterList, so the other indexes remain valid.
    // With indexes 2, 5, 7 and row 1 selected, 2 and 7 are left.
    indexes.erase(indexes.begin() + selected);
    // takeItem hands the item over to the caller, hence the delete. It can also move the current
    // row, whose signal enables the button, so the button is switched off afterwards.
    delete list->takeItem(selected);
    (rows ? m_pDeleteRow : m_pDeleteColumn)->setEnabled(false);
}

void CDlgRealCrossTab::accept()
{
    int year = 0;
    // The checks run in this order and stop at the first failure. The year goes into a local
    // first, so that a bad title leaves m_nYear unchanged.
    if (!ReportOptions::ReadInt(*m_pYear, 0, CRealCrossTab::kMaxYear, &year, this) ||
        !ReportOptions::CheckLength(*m_pTitle, CRealCrossTab::kMaxTitleLength, this) ||
        !ReportOptions::CheckTitleAndCaption(m_pTitle->text(), QString(), this))
        return;
    m_nYear = year;
    m_strTitle = m_pTitle->text();
    QDialog::accept();
}
