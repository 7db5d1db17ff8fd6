#pragma once

#include "app/document/ui/DocView.h"
#include "platform/base/Types.h"

#include <QString>
#include <QTimer>

#include <functional>

class CMainFrame;
class CRecordListCtrl;
class QDialog;
class QPagedPaintDevice;
struct CStudentListTable;

// The database view: the student grid of the current group and year, filled at idle time a
// slice of records at a time, with the record count, the number of distinct students and
// the loading state in status panes 3, 4 and 5.
class CJOVView : public CDocView
{
    Q_OBJECT
public:
    // Each idle slice lists at most this many records and stops once its time is up, so
    // input is handled between slices.
    static constexpr int kSliceRows = 5000;
    static constexpr int kSliceMilliseconds = 15;

    explicit CJOVView(CJOVDoc *pDocument, QWidget *parent = nullptr);
    ~CJOVView() override;

    void OnUpdate() override;
    void OnUpdateCounts() override;

    // "Done" -> "Loading." -> "Loading.." -> "Loading..." -> "Loading." ...
    QString NextLoadingText();
    void SetLoadingPane(const QString &text);
    // Lists the next slice of records; FALSE (and "Done" in pane 5) when there are no more.
    BOOL LoadNextRecord();
    bool IsLoading() const { return m_idleTimer.isActive(); }

    int CountRecords();
    int CountUniqueStudents();

    CRecordListCtrl *GetRecordList() const { return m_pRecordList; }

    // Printing the student list. OnPreparePrinting refuses (and logs why) when there is no
    // open student database; PrintTable finishes loading the grid and gives back its rows.
    BOOL OnPreparePrinting();
    CStudentListTable PrintTable();
    // The pages printed to device; 0 when the job was refused or there was no student (the
    // user is told so).
    int PrintStudentList(QPagedPaintDevice &device);
    // Asks for a printer and prints to it.
    void OnFilePrint() override;
    bool CanPrint() const override { return true; }
    // Shows the printed pages in a preview window; they are drawn as printing draws them,
    // from the list as it stood when the preview opened.
    void OnFilePrintPreview() override;

    // Runs the print and preview dialogs (exec when none is set); tests answer them here.
    using DialogRunner = std::function<int(QDialog &)>;
    void SetDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }

    QString m_strLoading = QStringLiteral("Done");

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    CMainFrame *Frame() const;
    void OnIdle();
    void StartIdleLoading();
    int RunDialog(QDialog &dialog);
    // The list to print, or nothing (the user told why) when there is none.
    bool TakePrintTable(CStudentListTable &table);

    CRecordListCtrl *m_pRecordList;
    QTimer m_idleTimer;
    DialogRunner m_runner;
};
