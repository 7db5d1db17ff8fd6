/*
 * Runs two pages of the export: one picks the columns, year and options, the other picks how
 * categories are written. The variables page keeps two vectors of column numbers as its real
 * state; the button handlers move numbers between them and Refill redraws both lists from them.
 * Selecting a row shows sample values of that column, and UpdateButtons decides when Next is
 * allowed. Both pages copy their widgets into public fields in accept, so a cancelled page leaves
 * those fields alone.
 */
#include "app/textio/ui/ExportDialogs.h"

#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/TypeImages.h"
#include "app/textio/ui/GroupChoice.h"
#include "app/textio/ui/Heading.h"
#include "platform/ui/LabelFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Upper limit on the sample values listed for a column, which keeps a click on a variable quick in
// a large project.
constexpr int kShownValues = 100;

} // namespace

CDlgExportVariables::CDlgExportVariables(CJOVDoc &doc, CFilterList &groups, QWidget *parent)
    : QDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Export"));
    const CDatabaseDesc &dictionary = doc.m_dictionary;
    // Column 0 and the columns from kFirstTeacherColumn on are not offered. The year column is
    // skipped because it already stands in the selected list below; offering it too would let it
    // be exported twice.
    for (int column = 1; column < kFirstTeacherColumn; ++column) {
        if (column != kColumnYear && dictionary.GetColumnDesc(column).IsUsed())
            m_aAvailable.push_back(column);
    }
    // These two entries stay at positions 0 and 1. OnDeselect and UpdateButtons rely on that by
    // treating row 2 as the first one that may be removed.
    m_aSelected = {kColumnStudentID, kColumnYear};
    m_nYear = doc.m_preferences.m_nYear;

    m_pAvailable = new QListWidget(this);
    m_pSelected = new QListWidget(this);
    m_pItems = new QListWidget(this);
    m_pYear = new QLineEdit(QString::number(m_nYear), this);
    m_pYear->setValidator(new QIntValidator(0, 9999, m_pYear));
    // The year can be edited only when the preferences cover all years; otherwise the export stays
    // on the preferred year set above.
    m_pYear->setEnabled(doc.m_preferences.m_bAllYears != FALSE);
    m_pHeader = new QCheckBox(QStringLiteral("Export Header Row"), this);
    m_pCodeBook = new QCheckBox(QStringLiteral("Export Code Book"), this);
    m_pHeader->setChecked(true);
    m_pCodeBook->setChecked(true);
    m_pGroups = new CGroupChoice(&doc, groups, QStringLiteral("No filter"), this);
    m_pSelect = new QPushButton(QStringLiteral("  Select >"), this);
    m_pDeselect = new QPushButton(QStringLiteral("< Deselect "), this);
    m_pSelectAll = new QPushButton(QStringLiteral("  Select All >>"), this);
    m_pIgnoreRest = new QPushButton(QStringLiteral("  Ignore Rest >>"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pNext = new QPushButton(QStringLiteral("Next >"), this);
    m_pNext->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeHeading(QStringLiteral("JOV Variables"), this), 0, 0);
    grid->addWidget(MakeHeading(QStringLiteral("Text File"), this), 0, 2);
    grid->addWidget(m_pAvailable, 1, 0);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_pSelect, m_pDeselect, m_pSelectAll, m_pIgnoreRest})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_pSelected, 1, 2);
    grid->addWidget(MakeHeading(QStringLiteral("Variable Items"), this), 2, 0);
    grid->addWidget(m_pItems, 3, 0, 3, 1);
    grid->addWidget(MakeHeading(QStringLiteral("Year"), this), 2, 2);
    grid->addWidget(m_pYear, 3, 2);
    grid->addWidget(MakeHeading(QStringLiteral("Group"), this), 4, 2);
    grid->addWidget(m_pGroups, 5, 2);
    grid->addWidget(MakeHeading(QStringLiteral("Options"), this), 6, 0);
    auto *options = new QHBoxLayout;
    options->addWidget(m_pHeader);
    options->addWidget(m_pCodeBook);
    options->addStretch();
    options->addWidget(cancel);
    options->addWidget(m_pNext);
    grid->addLayout(options, 7, 0, 1, 3);

    connect(m_pSelect, &QPushButton::clicked, this, &CDlgExportVariables::OnSelect);
    connect(m_pDeselect, &QPushButton::clicked, this, &CDlgExportVariables::OnDeselect);
    connect(m_pSelectAll, &QPushButton::clicked, this, &CDlgExportVariables::OnSelectAll);
    connect(m_pIgnoreRest, &QPushButton::clicked, this, &CDlgExportVariables::OnIgnoreRest);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pNext, &QPushButton::clicked, this, &CDlgExportVariables::accept);
    // A row number is also the position in the matching vector, which is how the column is found.
    // The range test covers a current row of -1, when the list has no current item.
    connect(m_pAvailable, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = m_pAvailable->currentRow();
        if (row >= 0 && row < static_cast<int>(m_aAvailable.size()))
            ShowItems(m_aAvailable[static_cast<size_t>(row)]);
        UpdateButtons();
    });
    connect(m_pSelected, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = m_pSelected->currentRow();
        if (row >= 0 && row < static_cast<int>(m_aSelected.size()))
            ShowItems(m_aSelected[static_cast<size_t>(row)]);
        UpdateButtons();
    });
    Refill();
}

// Rebuilds both lists from the vectors, so that row i shows entry i; the handlers depend on this
// match. Clearing drops the selection, which leaves Select and Deselect disabled until a row is
// picked again.
void CDlgExportVariables::Refill()
{
    // Without the blockers, clearing a list could fire its selection handler in the middle of the
    // rebuild, when rows and vectors do not match yet. The buttons are therefore updated
    // explicitly at the end.
    const QSignalBlocker b1(m_pAvailable);
    const QSignalBlocker b2(m_pSelected);
    const CDatabaseDesc &dictionary = m_doc.m_dictionary;
    m_pAvailable->clear();
    for (const int column : m_aAvailable) {
        // Perennial columns come first: with a perennial count of 40, column 39 is perennial and
        // column 40 is annual.
        const BOOL annual = column >= dictionary.GetPerennialCount() ? TRUE : FALSE;
        const int image = CDatabaseDesc::GetTypeImageIndex(dictionary.GetColumnType(column), annual);
        new QListWidgetItem(CTypeImages::Icon(image), dictionary.GetColName(column), m_pAvailable);
    }
    m_pSelected->clear();
    for (const int column : m_aSelected)
        m_pSelected->addItem(dictionary.GetColName(column));
    UpdateButtons();
}

// Next opens only when each variable has been decided on: either none is left on the available
// side, or the rest has been ignored on purpose.
void CDlgExportVariables::UpdateButtons()
{
    const bool none = m_aAvailable.empty();
    m_pSelect->setEnabled(!m_pAvailable->selectedItems().isEmpty());
    // Rows 0 and 1, Student ID and Year, cannot be taken out.
    m_pDeselect->setEnabled(!m_pSelected->selectedItems().isEmpty() && m_pSelected->currentRow() >= 2);
    m_pSelectAll->setEnabled(!none);
    m_pIgnoreRest->setEnabled(!none && !m_bIgnoredRest);
    m_pNext->setEnabled(none || m_bIgnoredRest);
}

// Lists values of one column for the year now in the edit box. It works on the document's own
// m_joinImage by reference, so the position that cursor had before is lost.
void CDlgExportVariables::ShowItems(int column)
{
    m_pItems->clear();
    CJoinImage &cursor = m_doc.m_joinImage;
    const int year = m_pYear->text().toInt();
    // When the cursor cannot be set for this year, the list simply stays empty.
    if (!cursor.SetFilterAndYear(&m_doc.m_dictionary, nullptr, year))
        return;
    // With 2500 records at most 100 values are listed, and fewer if the cursor runs out of
    // matching records first. Each record adds a line, so equal values appear repeatedly.
    const int count = std::min(cursor.GetRecordCount(), kShownValues);
    for (int i = 0; i < count; ++i) {
        QString text;
        m_doc.m_dictionary.GetFieldText(column, text, &cursor);
        m_pItems->addItem(text);
        if (!cursor.MoveNextMatching(&m_doc.m_dictionary, nullptr, year))
            break;
    }
}

void CDlgExportVariables::OnSelect()
{
    const int row = m_pAvailable->currentRow();
    if (row < 0 || row >= static_cast<int>(m_aAvailable.size()))
        return;
    // The column is appended before it is erased, because after the erase the same row refers to
    // the next variable.
    m_aSelected.push_back(m_aAvailable[static_cast<size_t>(row)]);
    m_aAvailable.erase(m_aAvailable.begin() + row);
    Refill();
}

void CDlgExportVariables::OnDeselect()
{
    const int row = m_pSelected->currentRow();
    if (row < 2 || row >= static_cast<int>(m_aSelected.size()))
        return;
    // The variable goes to the end of the available list, not back to its former place.
    m_aAvailable.push_back(m_aSelected[static_cast<size_t>(row)]);
    m_aSelected.erase(m_aSelected.begin() + row);
    // A variable has just become available again, so the earlier decision to ignore the rest no
    // longer holds and Next is disabled until the user decides anew.
    m_bIgnoredRest = false;
    Refill();
}

void CDlgExportVariables::OnSelectAll()
{
    m_aSelected.insert(m_aSelected.end(), m_aAvailable.begin(), m_aAvailable.end());
    m_aAvailable.clear();
    Refill();
}

// Moves nothing: the ignored variables stay in m_aAvailable and can still be selected. Only the
// flag changes, and with it Next.
void CDlgExportVariables::OnIgnoreRest()
{
    m_bIgnoredRest = true;
    UpdateButtons();
}

void CDlgExportVariables::accept()
{
    m_nYear = m_pYear->text().toInt();
    m_bHeader = m_pHeader->isChecked();
    m_bCodeBook = m_pCodeBook->isChecked();
    QDialog::accept();
}

CDlgExportCategories::CDlgExportCategories(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export"));
    // The order matters, since a button's position is the value of m_nMode: 0 for file value, 1
    // for JOV value, 2 for JOV name.
    const char *modes[] = {"File Value", "JOV Value", "JOV Name"};
    auto *group = new QButtonGroup(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHeading(QStringLiteral("For categorical variables, export"), this));
    for (int i = 0; i < 3; ++i) {
        m_apModes[i] = new QRadioButton(QString::fromLatin1(modes[i]), this);
        group->addButton(m_apModes[i]);
        layout->addWidget(m_apModes[i]);
    }
    m_pName = new QLineEdit(this);
    m_pStored = new QLineEdit(this);
    m_pFile = new QLineEdit(this);
    for (QLineEdit *edit : {m_pName, m_pStored, m_pFile})
        edit->setReadOnly(true);
    layout->addWidget(MakeHeading(QStringLiteral("Example:"), this));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("JOV Name"), m_pName);
    form->addRow(QStringLiteral("JOV Value"), m_pStored);
    form->addRow(QStringLiteral("File Value"), m_pFile);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *back = new QPushButton(QStringLiteral("< Back"), this);
    auto *next = new QPushButton(QStringLiteral("Next >"), this);
    next->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(back);
    buttons->addWidget(next);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Back closes the page with its own result code and bypasses accept, so a mode changed on this
    // page is not stored.
    connect(back, &QPushButton::clicked, this, [this] { done(kBack); });
    connect(next, &QPushButton::clicked, this, &CDlgExportCategories::accept);
    ShowExample();
}

// Copies the public fields into the widgets. The constructor calls it while the texts are still
// empty, so a caller that fills them in afterwards has to call it again.
void CDlgExportCategories::ShowExample()
{
    // The clamp keeps the index inside the three buttons: -1 checks the first and 7 the last.
    // m_nMode itself is left unchanged until accept.
    m_apModes[std::clamp(m_nMode, 0, 2)]->setChecked(true);
    m_pName->setText(m_strName);
    m_pStored->setText(m_strStoredValue);
    m_pFile->setText(m_strFileValue);
}

void CDlgExportCategories::accept()
{
    for (int i = 0; i < 3; ++i) {
        if (m_apModes[i]->isChecked())
            m_nMode = i;
    }
    QDialog::accept();
}
