/*
 * Shows, for the paired columns of an import, whether the items of each would load, and lets the
 * user edit the paired variable before going on. FillPairs asks the parser for a review of every
 * column and lists the verdicts. Choosing a row makes OnPairChosen ask for that column's review
 * again and list its items. OnEditVariable runs the edit on a copy of the columns, and on success
 * writes the copy back and refills. A row in the pair list is also the index into m_columns, so
 * the list must keep the order of the columns.
 */
#include "app/textio/ui/DlgImportColumnItems.h"

#include "app/textio/ImportMatch.h"
#include "app/textio/TextParser.h"
#include "app/textio/ui/ImportDialogs.h"
#include "app/textio/ui/Heading.h"
#include "platform/ui/LabelFont.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace {

QIcon CheckIcon(bool passed)
{
    return QApplication::style()->standardIcon(passed ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
}

// Twelve significant digits keep large whole bounds readable: 1234567 prints as 1234567, where the
// default six digits would give 1.23457e+06.
QString BoundText(float bound)
{
    return QString::number(static_cast<double>(bound), 'g', 12);
}

// A side without a bound is left out, so that the no-bound code is never shown.
QString RangeText(const TextParser::ColumnReview &review, float lower, float upper)
{
    if (!review.hasLowerBound)
        return QStringLiteral("up to %1").arg(BoundText(upper));
    if (!review.hasUpperBound)
        return QStringLiteral("from %1").arg(BoundText(lower));
    // The flags belong to the review, not to the numbers passed in, so a widened range is worded
    // in the same form as the current one: "0 - 100" becomes "0 - 120", and "from 0" stays a
    // "from" text.
    return QStringLiteral("%1 - %2").arg(BoundText(lower), BoundText(upper));
}

} // namespace

// The parser, the columns and the prompts are kept as references, so they must outlive the dialog.
// An edit made here changes the caller's columns at once, and leaving with Cancel or Back does not
// undo it.
CDlgImportColumnItems::CDlgImportColumnItems(TextParser &parser, CImportColumnArray &columns,
                                             CImportMatchPrompts &prompts, QWidget *parent)
    : QDialog(parent), m_parser(parser), m_columns(columns), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Import"));
    // The notice stays up while the file is read for the checks.
    CDlgImportWait wait(this);
    wait.show();
    // The constructor does not return to the event loop before the review is done, so the notice
    // needs this call to get painted. User input is held back because the widgets below do not
    // exist yet.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    m_pPairs = new QTreeWidget(this);
    m_pPairs->setHeaderLabels({QStringLiteral("Text File"), QStringLiteral("JOV Variables")});
    m_pPairs->setColumnWidth(0, 135);
    m_pPairs->setColumnWidth(1, 110);
    m_pPairs->setRootIsDecorated(false);
    m_pItems = new QTreeWidget(this);
    m_pItems->setHeaderHidden(true);
    m_pItems->setRootIsDecorated(false);
    m_pItems->setColumnCount(2);
    m_pItems->setColumnWidth(0, 80);
    // A long reason scrolls rather than being cut (the whole text is also its tool tip).
    m_pItems->header()->setStretchLastSection(false);
    m_pItems->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pNote = new QLabel(this);
    m_pNote->setWordWrap(true);
    m_pNote->setTextFormat(Qt::PlainText);
    m_pNote->hide();
    m_pWidening = new QLabel(this);
    m_pWidening->setWordWrap(true);
    m_pWidening->setTextFormat(Qt::PlainText);
    m_pWidening->hide();
    m_pEdit = new QPushButton(QStringLiteral("&Edit Variable"), this);
    // Nothing is chosen at the start, so there is no variable to edit until OnPairChosen enables
    // the button.
    m_pEdit->setEnabled(false);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_pBack = new QPushButton(QStringLiteral("< &Back"), this);
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(MakeHeading(QStringLiteral("Column/Variable Pairs"), this), 0, 0);
    grid->addWidget(MakeHeading(QStringLiteral("Column Items"), this), 0, 1);
    grid->addWidget(m_pPairs, 1, 0);
    grid->addWidget(m_pItems, 1, 1);
    grid->addWidget(m_pWidening, 2, 0, 1, 2);
    grid->addWidget(m_pNote, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pEdit);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_pBack);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(m_pPairs, &QTreeWidget::itemSelectionChanged, this, &CDlgImportColumnItems::OnPairChosen);
    connect(m_pEdit, &QPushButton::clicked, this, &CDlgImportColumnItems::OnEditVariable);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Ends the dialog with a result of its own, so the caller can tell Back from Cancel (0) and OK
    // (1).
    connect(m_pBack, &QPushButton::clicked, this, [this] { done(kBack); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after the widgets are made, because it writes to both lists, both labels and the edit
    // button.
    FillPairs();
    resize(720, 420);
}

// Rebuilds the pair list from m_columns and returns the page to the state with no pair chosen. It
// runs at the start and after each successful edit, as an edit can change the verdicts and the
// ranges.
void CDlgImportColumnItems::FillPairs()
{
    // Keeps clearing and refilling from calling OnPairChosen while the list is only partly built.
    const QSignalBlocker blocker(m_pPairs);
    m_pPairs->clear();
    QStringList widened;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const CImportColumn &record = m_columns[i];
        const TextParser::ColumnReview review = m_parser.ReviewColumn(static_cast<int>(i), record);
        // Items are appended in column order, ignored columns included, so row i stands for
        // m_columns[i]. Skipping a column here would make OnPairChosen and OnEditVariable work on
        // the wrong one.
        auto *item = new QTreeWidgetItem(
            m_pPairs, {record.m_strName, record.IsIgnored() ? QStringLiteral("IGNORED!") : record.m_strVarName});
        item->setIcon(0, CheckIcon(review.loads));
        // Collects one phrase per widened variable, such as "Score 0 - 100 becomes 0 - 120". The
        // phrases are joined with semicolons into a single sentence below the lists.
        if (review.Widens())
            widened << QStringLiteral("%1 %2 becomes %3")
                           .arg(record.m_strVarName, RangeText(review, review.lowerBound, review.upperBound),
                                RangeText(review, review.widenedLower, review.widenedUpper));
    }
    // What the load does to the ranges is said before OK, not found afterwards.
    m_pWidening->setVisible(!widened.isEmpty());
    m_pWidening->setText(widened.isEmpty() ? QString()
                                           : QStringLiteral("Values outside a variable's range load, and the import "
                                                            "widens the range to take them: %1.")
                                                 .arg(widened.join(QStringLiteral("; "))));
    // The rebuilt list has no chosen pair, so items, note and edit button of the earlier choice
    // must go too.
    m_pItems->clear();
    m_pNote->hide();
    m_pEdit->setEnabled(false);
}

void CDlgImportColumnItems::OnPairChosen()
{
    const int row = m_pPairs->indexOfTopLevelItem(m_pPairs->currentItem());
    // The old items and note are removed before the row is checked, so they do not linger when no
    // row is current (row -1).
    m_pItems->clear();
    m_pNote->hide();
    if (row < 0)
        return;
    const CImportColumn &record = m_columns[static_cast<size_t>(row)];
    // The review is made afresh rather than kept from FillPairs, so it follows the column as it
    // stands now.
    const TextParser::ColumnReview review = m_parser.ReviewColumn(row, record);
    const QString range = RangeText(review, review.lowerBound, review.upperBound);
    for (const TextParser::ColumnReview::Item &entry : review.items) {
        auto *item = new QTreeWidgetItem(m_pItems, {entry.text});
        item->setIcon(0, CheckIcon(entry.loads));
        // A refusal comes first: an item that does not load shows its reason, even if it is also
        // outside the range. An item that loads but lies outside shows, for example, "outside 0 -
        // 100: widens the range", and one that simply loads has an empty second cell.
        if (!entry.loads)
            item->setText(1, entry.reason);
        else if (entry.outside)
            item->setText(1, QStringLiteral("outside %1: widens the range").arg(range));
        // The list is narrow: the whole text is a hover away.
        item->setToolTip(0, entry.text);
        // Must follow the setText calls above, since it copies the cell's final text.
        item->setToolTip(1, item->text(1));
    }
    // An ignored column has no paired variable to edit.
    m_pEdit->setEnabled(!record.IsIgnored());
    // With every value loading inside the range there is nothing to explain, so the note stays
    // hidden.
    if (review.loads && !review.Widens())
        return;
    // Says what the load does with the column's values and what changes it.
    QStringList note;
    // The first arg call fills %1 with the count, and the second fills %2 to %4 in one pass.
    // Widening and refusal are tested separately, so a column with 3 values outside and 2 refused
    // gets both sentences.
    if (review.Widens())
        note << QStringLiteral("%1 value(s) lie outside the range %2 of %3. They load, and the import widens the "
                               "range to %4.")
                    .arg(review.outside)
                    .arg(range, record.m_strVarName, RangeText(review, review.widenedLower, review.widenedUpper));
    if (!review.loads)
        note << QStringLiteral("%1 marked value(s) cannot be stored in %2, so the import will refuse the file.")
                    .arg(review.refused)
                    .arg(record.m_strVarName);
    note << QStringLiteral("To change the variable's bounds or type, press \"Edit Variable\".");
    m_pNote->setText(note.join(QLatin1Char(' ')));
    m_pNote->show();
}

// Borrows the matching page's edit rules by building a temporary match state in which every column
// is paired.
void CDlgImportColumnItems::OnEditVariable()
{
    const int row = m_pPairs->indexOfTopLevelItem(m_pPairs->currentItem());
    if (row < 0)
        return;
    CImportMatchState state;
    // Works on a copy, so m_columns stays as it was unless EditVariable returns true.
    state.columns = m_columns;
    // Pairs are numbered 0, 1, 2 and so on, which makes the row in the list valid as a pair row
    // for EditVariable. The -1 passed there says that no separate variable is meant.
    for (size_t i = 0; i < m_columns.size(); ++i)
        state.pairs.push_back(static_cast<int>(i));
    CImportMatch match(m_parser, *m_parser.GetDictionary(), state, m_prompts);
    if (match.EditVariable(row, -1)) {
        m_columns = state.columns;
        FillPairs();
    }
}
