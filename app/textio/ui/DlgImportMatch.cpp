/*
 * Lets the user pair file columns with variables, leaving the pairing itself to CImportMatch. A
 * button handler reads the current choice, passes it to m_match and then calls Refill, which
 * rebuilds the lists from the match state. The selection handlers show the chosen column's items
 * and update the buttons. Choosing a pair clears the column and variable choices, and choosing a
 * column clears the pair. List items carry column numbers as data, because a row in a filtered or
 * sorted list is not a column number.
 */
#include "app/textio/ui/DlgImportMatch.h"

#include "app/database/DBDesc.h"
#include "app/document/ui/TypeImages.h"
#include "app/textio/TextParser.h"
#include "app/textio/ui/Heading.h"
#include "platform/ui/LabelFont.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the column number behind a list row. With columns 0 to 4 and column 1 already paired, row
// 1 of the column list may show column 2, so the row itself cannot be used.
constexpr int kRoleValue = Qt::UserRole;

} // namespace

// The parser must already have a dictionary, as it is dereferenced before the body runs. The
// parser, state and prompts are used for as long as the page lives and must outlive it.
CDlgImportMatch::CDlgImportMatch(TextParser &parser, CImportMatchState &state, CImportMatchPrompts &prompts,
                                 QWidget *parent)
    : QDialog(parent), m_parser(parser), m_match(parser, *parser.GetDictionary(), state, prompts)
{
    setWindowTitle(QStringLiteral("Import"));
    m_pColumns = new QListWidget(this);
    m_pVariables = new QListWidget(this);
    // Two columns as wide as their longest names, so no name is cut or ragged.
    m_pPairs = new QTreeWidget(this);
    m_pPairs->setHeaderLabels({QStringLiteral("Text File"), QStringLiteral("JOV Variables")});
    m_pPairs->setRootIsDecorated(false);
    m_pPairs->header()->setStretchLastSection(false);
    m_pPairs->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pLegend = new QListWidget(this);
    m_pItems = new QListWidget(this);
    m_pYear = new QLineEdit(this);
    m_pYear->setValidator(new QIntValidator(0, 9999, m_pYear));
    // Leaves room for five digits and a 12 pixel margin, though the validator takes at most four.
    m_pYear->setMinimumWidth(m_pYear->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_pAutomatch = new QPushButton(QStringLiteral(" &Automatch >>"), this);
    m_pSelect = new QPushButton(QStringLiteral("  &Select >"), this);
    m_pDeselect = new QPushButton(QStringLiteral("< &Deselect "), this);
    m_pIgnoreRest = new QPushButton(QStringLiteral(" Ignore &Rest >>"), this);
    m_pEdit = new QPushButton(QStringLiteral("..."), this);
    m_pEdit->setFixedWidth(28);
    m_pEdit->setToolTip(QStringLiteral("Edit Variable"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_pNext = new QPushButton(QStringLiteral("&Next >"), this);
    m_pNext->setDefault(true);

    // Legend of the type icons.
    const char *types[] = {"Category", "Text", "Number (Integer)", "Number (Decimal)", "Date"};
    m_pLegend->addItem(QStringLiteral("   --- Background ---"));
    // Icons 6 to 10 are the background types and 11 to 15 the annual ones, in the same order as
    // the captions. For i = 2, "Number (Integer)" gets icon 8 here and icon 13 in the second loop.
    for (int i = 0; i < 5; ++i)
        m_pLegend->addItem(new QListWidgetItem(CTypeImages::Icon(6 + i), QString::fromLatin1(types[i])));
    m_pLegend->addItem(QString());
    m_pLegend->addItem(QStringLiteral("       --- Annual ---"));
    for (int i = 0; i < 5; ++i)
        m_pLegend->addItem(new QListWidgetItem(CTypeImages::Icon(11 + i), QString::fromLatin1(types[i])));
    // The legend only explains the icons, so its rows cannot be chosen.
    m_pLegend->setSelectionMode(QAbstractItemView::NoSelection);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeHeading(QStringLiteral("Text File Columns"), this), 0, 0);
    grid->addWidget(MakeHeading(QStringLiteral("JOV Variables"), this), 0, 1);
    grid->addWidget(MakeHeading(QStringLiteral("Column/Variable Pairs"), this), 0, 3);
    grid->addWidget(m_pColumns, 1, 0);
    grid->addWidget(m_pVariables, 1, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_pAutomatch);
    buttons->addWidget(m_pSelect);
    buttons->addWidget(m_pDeselect);
    buttons->addWidget(m_pIgnoreRest);
    buttons->addWidget(m_pEdit);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(m_pPairs, 1, 3);
    grid->addWidget(MakeHeading(QStringLiteral("Column Items"), this), 2, 0);
    grid->addWidget(MakeHeading(QStringLiteral("Variable Types"), this), 2, 1);
    grid->addWidget(m_pItems, 3, 0);
    grid->addWidget(m_pLegend, 3, 1);
    auto *bottom = new QHBoxLayout;
    auto *yearLabel = new QLabel(QStringLiteral("&Year"), this);
    yearLabel->setBuddy(m_pYear);
    bottom->addWidget(yearLabel);
    bottom->addWidget(m_pYear);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(m_pNext);
    grid->addLayout(bottom, 3, 3);
    // Gives extra width to the pairs, whose rows hold two names.
    grid->setColumnStretch(3, 2);
    m_pPairs->setMinimumWidth(260);

    connect(m_pColumns, &QListWidget::itemSelectionChanged, this, &CDlgImportMatch::OnColumnChosen);
    connect(m_pVariables, &QListWidget::itemSelectionChanged, this, &CDlgImportMatch::OnVariableChosen);
    connect(m_pPairs, &QTreeWidget::itemSelectionChanged, this, &CDlgImportMatch::OnPairChosen);
    connect(m_pSelect, &QPushButton::clicked, this, &CDlgImportMatch::OnSelect);
    connect(m_pAutomatch, &QPushButton::clicked, this, &CDlgImportMatch::OnAutomatch);
    connect(m_pDeselect, &QPushButton::clicked, this, &CDlgImportMatch::OnDeselect);
    connect(m_pIgnoreRest, &QPushButton::clicked, this, &CDlgImportMatch::OnIgnoreRest);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgImportMatch::OnEditVariable);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pNext, &QPushButton::clicked, this, &CDlgImportMatch::accept);
    // Stores the year at every change of the text, so the state is current when Next is pressed.
    // An empty field gives 0, because toInt returns 0 for text that is not a number.
    connect(m_pYear, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_match.State().year = text.toInt(); });

    // Runs after the connection, so the handler stores the same year back into the state.
    m_pYear->setText(QString::number(state.year));
    m_pAutomatch->setVisible(parser.GetHeader() != 0);
    // Must come before Refill, which lists the candidates in the order the state holds them.
    m_match.SortCandidates();
    Refill();
}

CDlgImportMatch::~CDlgImportMatch() = default;

// Rebuilds the three lists from the match state, which is the only source of what they show.
// Selections are lost, so the column items are emptied and the buttons set again at the end.
void CDlgImportMatch::Refill()
{
    const CImportMatchState &state = m_match.State();
    // Without the blockers, clearing the lists would call the selection handlers while lists and
    // state disagree.
    const QSignalBlocker b1(m_pColumns);
    const QSignalBlocker b2(m_pVariables);
    const QSignalBlocker b3(m_pPairs);
    m_pColumns->clear();
    for (const int column : state.unpaired) {
        auto *item = new QListWidgetItem(state.columns[static_cast<size_t>(column)].m_strName, m_pColumns);
        item->setData(kRoleValue, column);
    }
    m_pVariables->clear();
    const CDatabaseDesc &dictionary = *m_parser.GetDictionary();
    for (const int column : state.candidates) {
        // Column numbers below the perennial count are background variables and the rest are
        // annual. With a count of 12, column 11 is background and column 12 is the first annual
        // one.
        const bool annual = column >= dictionary.GetPerennialCount();
        auto *item = new QListWidgetItem(
            CTypeImages::Icon(CDatabaseDesc::GetTypeImageIndex(dictionary.GetColumnType(column), annual)),
            m_match.CandidateName(column), m_pVariables);
        item->setData(kRoleValue, column);
    }
    // Added after the candidates, so it can be chosen even when no candidate is left. Its value is
    // -1, which must stay distinct from the -2 that means no choice.
    auto *ignore = new QListWidgetItem(QStringLiteral("Ignore Item"), m_pVariables);
    ignore->setData(kRoleValue, CImportMatch::kIgnoreItem);
    m_pPairs->clear();
    // Rows must follow the order of the state's pairs, because OnPairChosen uses the row as an
    // index into them.
    for (const QStringList &pair : m_match.PairTexts())
        new QTreeWidgetItem(m_pPairs, pair);
    m_pItems->clear();
    UpdateButtons();
}

void CDlgImportMatch::UpdateButtons()
{
    const bool column = ChosenColumn() >= 0;
    // "Ignore Item" (-1) counts as a choice here, so a column can be paired with it. Only -2 means
    // that nothing is chosen.
    const bool variable = ChosenVariable() != -2;
    const bool pair = ChosenPair() >= 0;
    m_pSelect->setEnabled(column && variable);
    m_pDeselect->setEnabled(pair);
    // Editing needs a chosen pair or a real variable; "Ignore Item" has no definition to open.
    m_pEdit->setEnabled(pair || (variable && ChosenVariable() >= 0));
    m_pNext->setEnabled(m_match.CanGoNext());
}

int CDlgImportMatch::ChosenPair() const
{
    QTreeWidgetItem *item = m_pPairs->currentItem();
    // The current item can remain after clearSelection, so it counts only while it is also
    // selected. Without that test, a pair would still seem chosen after the user moved on to a
    // column.
    return item && item->isSelected() ? m_pPairs->indexOfTopLevelItem(item) : -1;
}

int CDlgImportMatch::ChosenColumn() const
{
    const auto chosen = m_pColumns->selectedItems();
    return chosen.isEmpty() ? -1 : chosen.front()->data(kRoleValue).toInt();
}

int CDlgImportMatch::ChosenVariable() const
{
    const auto chosen = m_pVariables->selectedItems();
    // Uses -2 for no choice because -1 is the value carried by "Ignore Item".
    return chosen.isEmpty() ? -2 : chosen.front()->data(kRoleValue).toInt();
}

// Changing the current row also changes the selection, so OnColumnChosen runs as it would after a
// click. If no row carries the number, for example because the column is already paired, the
// selection stays as it is.
void CDlgImportMatch::SelectColumn(int fileColumn)
{
    for (int i = 0; i < m_pColumns->count(); ++i) {
        if (m_pColumns->item(i)->data(kRoleValue).toInt() == fileColumn)
            m_pColumns->setCurrentRow(i);
    }
}

void CDlgImportMatch::SelectVariable(int variable)
{
    for (int i = 0; i < m_pVariables->count(); ++i) {
        if (m_pVariables->item(i)->data(kRoleValue).toInt() == variable)
            m_pVariables->setCurrentRow(i);
    }
}

// Shows the items of the chosen column and drops the pair choice. The variable choice is kept,
// since Select needs a column and a variable together.
void CDlgImportMatch::OnColumnChosen()
{
    const int column = ChosenColumn();
    if (column < 0)
        return;
    const QSignalBlocker blocker(m_pPairs);
    m_pPairs->clearSelection();
    m_pItems->clear();
    m_pItems->addItems(m_parser.FillItemList(FALSE, column, -1));
    UpdateButtons();
}

void CDlgImportMatch::OnVariableChosen()
{
    UpdateButtons();
}

void CDlgImportMatch::OnPairChosen()
{
    const int row = ChosenPair();
    if (row < 0)
        return;
    {
        // The two lists are cleared silently, so their handlers do not run halfway through; the
        // one UpdateButtons call below covers the whole change.
        const QSignalBlocker b1(m_pColumns);
        const QSignalBlocker b2(m_pVariables);
        m_pColumns->clearSelection();
        m_pVariables->clearSelection();
    }
    m_pItems->clear();
    // The pair row is turned into a file column first: with pairs {2, 0}, row 0 shows the items of
    // column 2.
    m_pItems->addItems(m_parser.FillItemList(FALSE, m_match.State().pairs[static_cast<size_t>(row)], -1));
    UpdateButtons();
}

void CDlgImportMatch::OnSelect()
{
    // The third argument tells "Ignore Item" from no choice at all. When SelectChosen returns
    // false nothing is refilled, so the user's selections stay for another try.
    if (m_match.SelectChosen(ChosenColumn(), ChosenVariable(), ChosenVariable() != -2))
        Refill();
}

void CDlgImportMatch::OnAutomatch()
{
    m_match.Automatch();
    Refill();
}

void CDlgImportMatch::OnDeselect()
{
    m_match.Deselect(ChosenPair());
    Refill();
}

void CDlgImportMatch::OnIgnoreRest()
{
    m_match.IgnoreRest();
    Refill();
}

// A chosen pair goes before a chosen variable, and the argument not in use is -1. Pair row 3 gives
// (3, -1), while variable 17 with no pair gives (-1, 17). The lists are refilled only on success,
// to show changed names and types.
void CDlgImportMatch::OnEditVariable()
{
    const bool pair = ChosenPair() >= 0;
    if (m_match.EditVariable(pair ? ChosenPair() : -1, pair ? -1 : ChosenVariable()))
        Refill();
}

// Next closes the page only when CheckNext returns true; otherwise the dialog stays open with its
// state and selections kept.
void CDlgImportMatch::accept()
{
    if (m_match.CheckNext())
        QDialog::accept();
}
