#pragma once

#include "app/document/Preferences.h"
#include "app/document/ui/RecordListLoader.h"
#include "app/document/ui/RecordListModel.h"
#include "platform/base/Types.h"

#include <QList>
#include <QPair>
#include <QTableView>

#include <functional>

class CJOVDoc;

// The student grid: one row per record of the joined-data cursor under the current group
// and year, one column per shown variable of the grid layout. A click on a heading sorts
// the cursor by that variable; the heading's context menu hides, swaps and shows variables.
// The grid keeps the widths the user drags into the layout when they are saved.
class CRecordListCtrl : public QTableView, public CColumnWidthSource
{
    Q_OBJECT
public:
    // Offers variables by shown name and gives back the chosen column number, or -1.
    using VariableChooser = std::function<int(const QString &title, const QList<QPair<int, QString>> &choices)>;
    // Opens a variable's description for editing; TRUE when it changed.
    using VariableEditor = std::function<BOOL(int column)>;

    explicit CRecordListCtrl(QWidget *parent = nullptr);
    ~CRecordListCtrl() override;

    void SetDocument(CJOVDoc *pDocument);
    CJOVDoc *GetDocument() const { return m_pDocument; }
    CRecordListModel *GetModel() { return &m_model; }
    CRecordListLoader *GetLoader() { return &m_loader; }

    // Called once the grid has been refilled or re-sorted: the counts, and the views.
    void SetCountsHandler(std::function<void()> handler) { m_onCountsChanged = std::move(handler); }
    void SetUpdateViewsHandler(std::function<void()> handler) { m_onUpdateViews = std::move(handler); }
    void SetVariableChooser(VariableChooser chooser) { m_chooser = std::move(chooser); }
    void SetVariableEditor(VariableEditor editor) { m_editor = std::move(editor); }

    // Columns from the layout, headed by the variables' shown names.
    void RebuildColumns();
    BOOL RestartLoading();
    // No rows at all, and none to come (no project is open).
    void ClearRows() { m_loader.Clear(); }
    // The row count after one more slice, or CRecordListLoader::kEnd.
    int AppendNextRecords(int maxRows, QDeadlineTimer deadline);
    // Copies the widths on screen into the layout when the user has changed one since.
    BOOL SaveColumnWidths();
    int GetColumnWidth(int position) const override;

    // Heading commands; the position is the layout's context column.
    void OnColumnClick(int position);
    void OnHideVariable();
    void OnSwapVariable();
    void OnShowVariable();
    void OnEditVariable();

    // Opens the record sheet on the row, with every shown row to step through; when a
    // record changed the cursor is reopened and the views are told.
    void OnRecordDoubleClick(int row);

    // Row of the student grid under a point of the viewport; -1 below the last row.
    int RowFromPoint(const QPoint &point) const;

    BOOL m_bWidthsChanged = FALSE;

private:
    CColumnLayout *Layout() const;
    void OnHeaderContextMenu(const QPoint &pos);
    void OnCurrentRowChanged(const QModelIndex &current);
    void AfterRestart();
    int ChooseVariable(const QString &title, bool usedOnly);

    CJOVDoc *m_pDocument = nullptr;
    CRecordListModel m_model;
    CRecordListLoader m_loader{&m_model};
    bool m_bRebuilding = false;
    std::function<void()> m_onCountsChanged;
    std::function<void()> m_onUpdateViews;
    VariableChooser m_chooser;
    VariableEditor m_editor;
};
