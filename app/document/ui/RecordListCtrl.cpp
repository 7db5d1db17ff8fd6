/*
 * Shows the document's records in a table whose columns follow the grid layout kept in the
 * preferences. Heading commands change that layout or the cursor's sort order, then rebuild the
 * columns and restart the loader, or ask the owner to update the views. The widths exist twice, on
 * screen and in the layout, so they are copied back before the columns are rebuilt. The context
 * column stored in the layout carries the clicked heading from the menu to the command that runs.
 */
#include "app/document/ui/RecordListCtrl.h"

#include "app/document/CommandPrompts.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgShowVariable.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>

#include <memory>

namespace {

// The Swap or Show dialog on the offered variables; the column numbers travel with the entries.
int DefaultChooser(QWidget *parent, bool usedOnly, const QList<QPair<int, QString>> &choices)
{
    // The Show dialog is used through its base class, the Swap dialog, so filling it and reading
    // the choice are the same for both. Cancelling gives -1, on which the callers leave the layout
    // untouched.
    std::unique_ptr<CDlgSwapVariable> dialog =
        usedOnly ? std::make_unique<CDlgShowVariable>(parent) : std::make_unique<CDlgSwapVariable>(parent);
    dialog->SetChoices(choices);
    if (dialog->exec() != QDialog::Accepted)
        return -1;
    return dialog->GetChosenColumn();
}

} // namespace

CRecordListCtrl::CRecordListCtrl(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("RecordList"));
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Rows of one height let the view place half a million rows without measuring them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CRecordListCtrl::OnColumnClick);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &CRecordListCtrl::OnHeaderContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // The signal also fires when RebuildColumns sets the widths itself; without the flag,
        // merely showing the grid would mark the project modified.
        if (m_bRebuilding || !m_pDocument)
            return;
        m_bWidthsChanged = TRUE;
        m_pDocument->SetModifiedFlag();
    });
    // setModel installs a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CRecordListCtrl::OnCurrentRowChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            OnRecordDoubleClick(index.row());
    });
}

CRecordListCtrl::~CRecordListCtrl()
{
    // The layout keeps a raw pointer to its grid. It is cleared only if it still names this one,
    // since another grid may have registered in the meantime.
    if (CColumnLayout *layout = Layout(); layout && layout->m_pListCtrl == this)
        layout->m_pListCtrl = nullptr;
}

void CRecordListCtrl::SetDocument(CJOVDoc *pDocument)
{
    // Layout() follows m_pDocument, so the old document's layout must be released before the
    // pointer changes.
    if (CColumnLayout *layout = Layout(); layout && layout->m_pListCtrl == this)
        layout->m_pListCtrl = nullptr;
    m_pDocument = pDocument;
    m_loader.SetDocument(pDocument);
    if (CColumnLayout *layout = Layout())
        layout->m_pListCtrl = this;
}

CColumnLayout *CRecordListCtrl::Layout() const
{
    // Null while no document is set; callers test the result before they touch the layout or the
    // document.
    return m_pDocument ? &m_pDocument->m_preferences.m_layoutGrid : nullptr;
}

int CRecordListCtrl::GetColumnWidth(int position) const
{
    const CColumnLayout *layout = Layout();
    // The width on screen counts only for a position that both the grid and the layout have. The
    // two can differ between a change to the layout and the rebuild of the columns; then the
    // stored width answers.
    if (position >= 0 && position < m_model.columnCount() && (!layout || position < layout->GetCount()))
        return horizontalHeader()->sectionSize(position);
    return layout ? layout->GetColumnWidth(position) : 0;
}

BOOL CRecordListCtrl::SaveColumnWidths()
{
    CColumnLayout *layout = Layout();
    if (!m_bWidthsChanged || !layout)
        return FALSE;
    m_pDocument->SetModifiedFlag();
    // With 6 columns in the layout and 5 on screen, positions 0 to 4 are copied and the sixth
    // keeps its stored width.
    const int shown = std::min(layout->GetCount(), m_model.columnCount());
    for (int position = 0; position < shown; ++position)
        layout->SetColumnWidth(position, horizontalHeader()->sectionSize(position));
    // A second call without a new drag returns FALSE and does not mark the document again.
    m_bWidthsChanged = FALSE;
    return TRUE;
}

void CRecordListCtrl::RebuildColumns()
{
    // Widths dragged since the last save would otherwise be overwritten below by the older ones
    // from the layout.
    SaveColumnWidths();
    const CColumnLayout *layout = Layout();
    if (!layout)
        return;
    QStringList headings;
    for (int position = 0; position < layout->GetCount(); ++position)
        headings.append(m_pDocument->m_dictionary.GetColName(layout->GetColumn(position)));
    m_bRebuilding = true;
    m_model.SetHeadings(headings);
    for (int position = 0; position < layout->GetCount(); ++position)
        horizontalHeader()->resizeSection(position, layout->GetColumnWidth(position));
    m_bRebuilding = false;
}

BOOL CRecordListCtrl::RestartLoading()
{
    SaveColumnWidths();
    const BOOL started = m_loader.RestartLoading();
    // The counts are reported even when loading did not start, so they do not keep describing the
    // earlier rows.
    AfterRestart();
    return started;
}

void CRecordListCtrl::AfterRestart()
{
    if (m_onCountsChanged)
        m_onCountsChanged();
}

int CRecordListCtrl::AppendNextRecords(int maxRows, QDeadlineTimer deadline)
{
    return m_loader.AppendNextRecords(maxRows, deadline);
}

void CRecordListCtrl::OnCurrentRowChanged(const QModelIndex &current)
{
    if (m_pDocument && current.isValid())
        m_pDocument->m_strCurrentStudentID = m_model.GetStudentID(current.row());
}

void CRecordListCtrl::OnRecordDoubleClick(int row)
{
    if (!m_pDocument || row < 0 || row >= m_model.rowCount())
        return;
    selectRow(row);
    // Set here as well because currentRowChanged stays silent when the row was already current.
    m_pDocument->m_strCurrentStudentID = m_model.GetStudentID(row);
    QStringList ids;
    std::vector<int> years;
    const int rows = m_model.rowCount();
    ids.reserve(rows);
    years.reserve(static_cast<size_t>(rows));
    // The two lists run in parallel: entry i of both describes row i, which lets the clicked row
    // serve as the starting index. Rows the loader has not appended yet are not among them.
    for (int i = 0; i < rows; ++i) {
        ids.append(m_model.GetStudentID(i));
        years.push_back(m_model.GetYear(i));
    }
    if (!m_pDocument->EditStudentRecords(ids, years, row))
        return;
    const CCommandPrompts *prompts = m_pDocument->GetCommandPrompts();
    const QStringList edited = prompts ? prompts->LastEditedStudents() : QStringList();
    // Only the edited students' rows are read again; the cursor reads its rows afresh at its
    // next walk. The counts change only when a row left the group.
    bool removed = false;
    // When the edited students are unknown, or the loader cannot reread them, control falls
    // through to the full refresh below, which reopens the cursor and updates the views.
    if (!edited.isEmpty() && m_loader.RereadStudents(edited, &removed)) {
        if (removed && m_onUpdateViews)
            m_onUpdateViews();
        return;
    }
    m_pDocument->m_bRefreshList = TRUE;
    m_pDocument->m_joinImage.Open(m_pDocument->GetDatabase());
    if (m_onUpdateViews)
        m_onUpdateViews();
}

int CRecordListCtrl::RowFromPoint(const QPoint &point) const
{
    // indexAt expects viewport coordinates and gives an invalid index where there is no cell.
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

// ---------------------------------------------------------------- heading commands

void CRecordListCtrl::OnColumnClick(int position)
{
    CColumnLayout *layout = Layout();
    if (!layout || position < 0 || position >= layout->GetCount())
        return;
    CJOVDoc &doc = *m_pDocument;
    const int column = layout->GetColumn(position);
    const QString name = doc.m_dictionary.GetColName(column);
    // Sorting starts only on an explicit Yes, so a stray click on a heading leaves the order
    // alone.
    if (CMessageBox::Show(QStringLiteral("Sort the list by ") + name + QLatin1Char('?'), CMessageBox::Buttons::YesNo,
                          CMessageBox::Icon::Question, this) != CMessageBox::Result::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the views are updated, as in the full refresh after an edit.
    doc.m_bRefreshList = TRUE;
    doc.m_joinImage.SortByColumn(&doc.m_dictionary, column, doc.m_dictionary.GetOriginalName(column), 2);
    QApplication::restoreOverrideCursor();
    if (m_onUpdateViews)
        m_onUpdateViews();
}

void CRecordListCtrl::OnHeaderContextMenu(const QPoint &pos)
{
    CColumnLayout *layout = Layout();
    if (!layout)
        return;
    const int position = horizontalHeader()->logicalIndexAt(pos);
    // Stored even when it is -1, as it is beyond the last heading, so that a column from an
    // earlier menu does not linger; the heading commands refuse a negative position.
    layout->m_nContextColumn = position;
    if (position < 0)
        return;
    QMenu menu(this);
    menu.addAction(m_pDocument->m_dictionary.GetColName(layout->GetColumn(position)))->setEnabled(false);
    menu.addSeparator();
    connect(menu.addAction(QStringLiteral("&Hide this Variable")), &QAction::triggered, this,
            &CRecordListCtrl::OnHideVariable);
    connect(menu.addAction(QStringLiteral("&Swap this Variable...")), &QAction::triggered, this,
            &CRecordListCtrl::OnSwapVariable);
    connect(menu.addAction(QStringLiteral("Sho&w a Variable...")), &QAction::triggered, this,
            &CRecordListCtrl::OnShowVariable);
    QAction *edit = menu.addAction(QStringLiteral("&Edit This Variable"));
    // Greyed until an editor has been set with SetVariableEditor.
    edit->setEnabled(static_cast<bool>(m_editor));
    connect(edit, &QAction::triggered, this, &CRecordListCtrl::OnEditVariable);
    // exec blocks until the menu closes, so the stack-allocated menu outlives the command it
    // triggers.
    menu.exec(horizontalHeader()->mapToGlobal(pos));
}

void CRecordListCtrl::OnHideVariable()
{
    CColumnLayout *layout = Layout();
    // The column at position 0 cannot be hidden, nor can the last one remaining. With 3 columns,
    // positions 1 and 2 are accepted.
    if (!layout || layout->m_nContextColumn <= 0 || layout->m_nContextColumn >= layout->GetCount() ||
        layout->GetCount() <= 1)
        return;
    // The widths on screen go into the layout while its positions still match the grid's.
    SaveColumnWidths();
    layout->RemoveColumn(layout->m_nContextColumn);
    RebuildColumns();
    RestartLoading();
}

int CRecordListCtrl::ChooseVariable(const QString &title, bool usedOnly)
{
    const CDatabaseDesc &dictionary = m_pDocument->m_dictionary;
    QList<QPair<int, QString>> choices;
    for (int column = 0; column < dictionary.GetStudentColumnCount(); ++column) {
        // Show offers just the variables in use, while Swap offers all the student columns. The
        // entry carries the dictionary's column number because, once some are skipped, its place
        // in the list no longer equals it.
        if (usedOnly && !dictionary.GetColumnDesc(column).IsUsed())
            continue;
        choices.append({column, dictionary.GetColName(column)});
    }
    return m_chooser ? m_chooser(title, choices) : DefaultChooser(this, usedOnly, choices);
}

void CRecordListCtrl::OnSwapVariable()
{
    CColumnLayout *layout = Layout();
    if (!layout || layout->m_nContextColumn < 0 || layout->m_nContextColumn >= layout->GetCount())
        return;
    const int column = ChooseVariable(QStringLiteral("Swap this Variable"), false);
    if (column < 0)
        return;
    layout->ReplaceColumn(column, layout->m_nContextColumn);
    // The new variable keeps the width its position has on screen.
    m_bWidthsChanged = TRUE;
    SaveColumnWidths();
    // A cursor that is already open is kept, together with its position in the program's flow; a
    // closed one is opened before loading restarts.
    if (!m_pDocument->m_rsJoin.IsOpen())
        m_pDocument->m_joinImage.Open(m_pDocument->GetDatabase());
    RebuildColumns();
    RestartLoading();
}

void CRecordListCtrl::OnShowVariable()
{
    CColumnLayout *layout = Layout();
    if (!layout || layout->m_nContextColumn < 0 || layout->m_nContextColumn >= layout->GetCount())
        return;
    const int column = ChooseVariable(QStringLiteral("Show a Variable"), true);
    if (column < 0)
        return;
    // Must precede the insertion: with one more column in the layout, its positions no longer
    // match those on screen. The flag is then clear, so the saves inside the two calls below copy
    // nothing over the new arrangement.
    SaveColumnWidths();
    layout->InsertColumn(column, layout->m_nContextColumn);
    RebuildColumns();
    RestartLoading();
}

void CRecordListCtrl::OnEditVariable()
{
    CColumnLayout *layout = Layout();
    // Position 0 is refused here too, although Swap and Show accept it.
    if (!layout || !m_editor || layout->m_nContextColumn <= 0 || layout->m_nContextColumn >= layout->GetCount())
        return;
    if (!m_editor(layout->GetColumn(layout->m_nContextColumn)))
        return;
    // The edit may have changed the shown name, which the headings take from the dictionary.
    RebuildColumns();
    RestartLoading();
}
