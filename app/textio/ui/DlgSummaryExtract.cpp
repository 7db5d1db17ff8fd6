/*
 * Lets the user put together one summary extract and hands the result over as a plain choice
 * record. The constructor builds the widgets and starts in range mode; the two year handlers then
 * switch between range and single year, and browsing stores the file name. On OK, accept copies
 * the pickers into the public fields, refuses bad input with a message while the dialog stays
 * open, and fetches the variables last. Choice only repackages those fields, so it is meaningful
 * after a successful accept.
 */
#include "app/textio/ui/DlgSummaryExtract.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/textio/ui/GroupChoice.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned int kPerennialAndAnnual = 3;
// Number, Category and Decimal.
constexpr unsigned int kSummaryTypes = 38;

// The parent owns the returned picker, so the dialog keeps just a plain pointer and never deletes
// it.
CComboYears *YearPicker(CJOVDoc &doc, QWidget *parent)
{
    auto *picker = new CComboYears(parent);
    picker->m_bAllYears = FALSE;
    picker->SetDocument(&doc);
    picker->LoadYears(); // at the document's current year
    return picker;
}

} // namespace

CDlgSummaryExtract::CDlgSummaryExtract(CJOVDoc &doc, CFilterList &groups, QWidget *parent) : QDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Summary Extract"));
    m_pVariables = new CListVariables(this);
    m_pVariables->InitWithYears(&doc, &m_aItems, kMaxVariables, kPerennialAndAnnual, kSummaryTypes);
    m_pVariables->InsertNameColumn(200);
    auto *add = new QPushButton(QStringLiteral("Add"), this);
    auto *remove = new QPushButton(QStringLiteral("Remove"), this);
    auto *up = new QPushButton(QStringLiteral("Up"), this);
    auto *down = new QPushButton(QStringLiteral("Down"), this);
    m_pGroups = new CGroupChoice(&doc, groups, QStringLiteral("All Students"), this);
    m_pMultiple = new QRadioButton(QStringLiteral("Multiple Years:"), this);
    m_pSingleButton = new QRadioButton(QStringLiteral("Single Year:"), this);
    // Radio buttons under one parent exclude each other by default. The year buttons and the
    // operator buttons each get a group of their own, or choosing "Average" would clear the choice
    // of years.
    auto *years = new QButtonGroup(this);
    years->addButton(m_pMultiple);
    years->addButton(m_pSingleButton);
    m_pStart = YearPicker(doc, this);
    m_pEnd = YearPicker(doc, this);
    m_pSingle = YearPicker(doc, this);
    m_pAverage = new QRadioButton(QStringLiteral("Average"), this);
    m_pMiddle = new QRadioButton(QStringLiteral("Middle Score"), this);
    auto *operators = new QButtonGroup(this);
    operators->addButton(m_pAverage);
    operators->addButton(m_pMiddle);
    auto *browse = new QPushButton(QStringLiteral("Browse"), this);
    m_pFile = new QLabel(QStringLiteral("No File Selected"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Variables:"), this), 0, 0);
    grid->addWidget(m_pVariables, 1, 0, 4, 1);
    auto *listButtons = new QVBoxLayout;
    for (QPushButton *button : {add, remove, up, down})
        listButtons->addWidget(button);
    listButtons->addStretch();
    grid->addLayout(listButtons, 1, 1, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Global Filter:"), this), 0, 2);
    grid->addWidget(m_pGroups, 1, 2, 1, 3);
    grid->addWidget(m_pMultiple, 2, 2);
    grid->addWidget(m_pStart, 2, 3);
    auto *to = new QHBoxLayout;
    to->addWidget(new QLabel(QStringLiteral("to"), this));
    to->addWidget(m_pEnd);
    grid->addLayout(to, 2, 4);
    grid->addWidget(m_pSingleButton, 3, 2);
    grid->addWidget(m_pSingle, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Operator:\n(for numerical)"), this), 4, 2);
    grid->addWidget(m_pAverage, 4, 3);
    grid->addWidget(m_pMiddle, 4, 4);
    grid->addWidget(browse, 5, 0);
    grid->addWidget(m_pFile, 5, 1, 1, 4);
    grid->addWidget(buttons, 6, 0, 1, 5);

    connect(add, &QPushButton::clicked, this, [this] { m_pVariables->AddVariables(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_pVariables->RemoveSelectedVariable(); });
    connect(up, &QPushButton::clicked, this, [this] { m_pVariables->MoveSelectedVariable(TRUE); });
    connect(down, &QPushButton::clicked, this, [this] { m_pVariables->MoveSelectedVariable(FALSE); });
    connect(m_pMultiple, &QRadioButton::clicked, this, &CDlgSummaryExtract::OnMultipleYears);
    connect(m_pSingleButton, &QRadioButton::clicked, this, &CDlgSummaryExtract::OnSingleYear);
    connect(browse, &QPushButton::clicked, this, &CDlgSummaryExtract::OnBrowse);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSummaryExtract::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Checking a button in code does not emit clicked, so the handler is called by hand to bring
    // the flag and the enabled pickers in line with the button.
    m_pMultiple->setChecked(true);
    OnMultipleYears();
    m_pAverage->setChecked(true);
}

// Checks the button itself as well, so a direct call leaves the dialog in the same state as a
// click. The mode flag, the button and the enabled pickers must change together.
void CDlgSummaryExtract::OnMultipleYears()
{
    m_bMultipleYears = 1;
    m_pMultiple->setChecked(true);
    m_pStart->setEnabled(true);
    m_pEnd->setEnabled(true);
    m_pSingle->setEnabled(false);
}

// The range pickers are disabled but keep their years, so going back to "Multiple Years" restores
// the earlier range.
void CDlgSummaryExtract::OnSingleYear()
{
    m_bMultipleYears = 0;
    m_pSingleButton->setChecked(true);
    m_pStart->setEnabled(false);
    m_pEnd->setEnabled(false);
    m_pSingle->setEnabled(true);
}

void CDlgSummaryExtract::OnBrowse()
{
    // A set m_browse replaces the file dialog altogether. Either way an empty path counts as
    // Cancel and leaves the file chosen before, and its label, as they were.
    const QString path =
        m_browse ? m_browse()
                 : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                QStringLiteral("Comma Delimited Files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    // A name without an extension gets one: "scores" becomes "scores.csv", while "scores.txt" is
    // kept. Whatever follows the last dot counts as an extension, so "scores.v2" is kept too.
    m_strFileName = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path;
    m_pFile->setText(m_strFileName);
}

void CDlgSummaryExtract::accept()
{
    // All three pickers are read whatever the mode, and before the checks, so these fields change
    // even when OK is then refused.
    m_nStartYear = m_pStart->GetSelectedYear();
    m_nEndYear = m_pEnd->GetSelectedYear();
    m_nSingleYear = m_pSingle->GetSelectedYear();
    // Equal years pass: 2003 to 2003 is a range of one year, while 2004 to 2003 is refused. In
    // single-year mode the test is skipped, so a reversed pair in the disabled pickers does not
    // block OK.
    if (m_bMultipleYears && m_nEndYear < m_nStartYear) {
        CMessageBox::Show(QStringLiteral("The start year cannot be greater than the end year."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, this);
        return;
    }
    if (m_strFileName.isEmpty()) {
        CMessageBox::Show(QStringLiteral("Please select a file to save to."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
        return;
    }
    // With no year in the data there is nothing to summarise.
    if ((m_bMultipleYears ? m_nStartYear : m_nSingleYear) <= 0) {
        // For a range, testing the start year is enough, since the first check has already made
        // the end year at least as large.
        CMessageBox::Show(QStringLiteral("The project holds no year of student data."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Stop, this);
        return;
    }
    m_bAverage = m_pAverage->isChecked() ? 1 : 0;
    m_pVariables->GetVariableItems(m_aItems);
    QDialog::accept();
}

CSummaryExtractChoice CDlgSummaryExtract::Choice() const
{
    CSummaryExtractChoice choice;
    // Just the first element of each triple is passed on, in the order of the list.
    for (const auto &item : m_aItems)
        choice.columns.push_back(item[0]);
    // The range and the single year are both filled in, so the receiver has to look at
    // multipleYears to know which of them applies.
    choice.multipleYears = m_bMultipleYears != 0;
    choice.firstYear = m_nStartYear;
    choice.lastYear = m_nEndYear;
    choice.year = m_nSingleYear;
    choice.average = m_bAverage != 0;
    choice.path = m_strFileName;
    return choice;
}
