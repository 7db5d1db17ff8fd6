#pragma once

#include "app/document/ui/DocView.h"
#include "app/reports/ReportProgress.h"
#include "platform/base/Types.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CNewReportCommands;
class CReport;
class CReportCollection;
class CReportFolderPath;
class CReportListCtl;
class CReportWnd;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPagedPaintDevice;
class QPrinter;
class QSplitter;

// The report view: a banner, the list of the current folder's folders and reports, and one
// report window per shown report. It carries every command that makes a report, the Reports
// menu, the two report preferences, Copy and printing. Its command handlers are registered
// with the main frame while it is the view on show.
class CJOVReportView : public CDocView
{
    Q_OBJECT
public:
    // Asks for the printer before a report is printed; false for Cancel.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;

    explicit CJOVReportView(CJOVDoc *pDocument, QWidget *parent = nullptr);
    ~CJOVReportView() override;

    // ---- The view in the frame

    void OnUpdate() override;
    void OnFilePrint() override;
    bool CanPrint() const override { return true; }
    void OnFilePrintPreview() override;
    // Whether the frame shows this view (true without a frame).
    bool IsActiveView() const;

    // ---- The road of a new report

    // Attach, settings, stamp, compute (back to the settings on failure), then the current
    // folder, the collection and a window. Cancel and a refused attach delete the report.
    void CreateReport(std::unique_ptr<CReport> pReport);
    // The new report of a New Chart or New Report command, made by the table the view took
    // with its commands; false for a command the table does not hold, or without a table.
    bool OnNewReport(int commandId);
    // Computes with the frame's data-changing commands disabled and a progress dialog.
    BOOL ComputeReport(CReport &report);

    // ---- Report windows

    BOOL ShowReportWindow(CReport *pReport);
    // For the commands that show a report (Show Chart, Recompute Chart, a double click): a
    // student report, which prints its sheets and draws nothing, gets no window and the user is
    // told how to print it instead. True when the report may be shown.
    bool ExplainIfNothingToShow(const CReport &report);
    BOOL ActivateReportWindow(CReportWnd *pWnd);
    BOOL OnReportWindowClosed(CReportWnd *pWnd);
    BOOL DetachReport(const CReport *pReport);
    void CloseAllReportWindows();
    // The open windows, least recently activated first.
    std::vector<CReportWnd *> GetReportWindows() const;
    CReportWnd *GetActiveReportWnd() const { return m_pActiveReportWnd; }
    // Whether the report belongs to the open project (so a window may draw it).
    bool IsKnownReport(const CReport *pReport) const;

    // ---- Selection

    CReport *GetSelectedReport() const;
    void ClearSelection();
    CReport *GetCurrentReport() const { return m_pCurrentReport; }
    void SetCurrentReport(CReport *pReport);

    // ---- Commands

    void OnShowChart();
    void OnRecomputeChart();
    void OnEditChart();
    void OnMakeSeries();
    void OnOpenFolder();
    void OnNewFolder();
    void OnRenameFolder();
    void OnDeleteFolder();
    void OnMoveToFolder();
    void OnClearIsrPrintJobs();
    void OnRecomputeOnLoading();
    void OnMinimumSampleSize();
    void OnEditCopy();

    // Asks "Are you sure ..." with the number of reports, then removes the folder with its
    // reports (detached from their windows first) and marks the project modified.
    BOOL DeleteFolder(const QString &name);
    // Detaches the report from its window, takes it out of the project and destroys it.
    BOOL DeleteReport(CReport *pReport);

    // ---- Printing

    // Refuses ("Please open a report to print.") without an open report window.
    BOOL OnPreparePrinting();
    // Prints the current report on the device without asking; FALSE when refused.
    BOOL PrintCurrentReport(QPagedPaintDevice &device);
    void SetPrinterChooser(PrinterChooser chooser) { m_printerChooser = std::move(chooser); }

    // ---- Helpers for the list and the windows

    CReportCollection *GetCollection() const;
    CReportListCtl *GetReportList() const { return m_pReportList; }
    CReportFolderPath *GetFolderPath() const { return m_pFolderPath; }
    QMdiArea *MdiArea() const { return m_pMdiArea; }
    CMainFrame *GetFrame() const;
    void UpdateAllViews();
    void SetModified();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RegisterCommands(bool active);
    // Taking its commands, the view takes the New Chart and New Report commands lent with the
    // collection and serves those available then; it keeps that table until it gives them up.
    void RegisterNewReportCommands(bool active);
    void UpdateCopyCommand();
    void OnSubWindowActivated(QMdiSubWindow *pWindow);
    // The Make Series copies to print: each becomes the current report and is printed.
    void PrintSeriesCopy(CReport &copy);
    BOOL PrintWithChooser(CReport &report);
    void WireDocumentPrompts(bool attach);

    CReport *m_pCurrentReport = nullptr;
    CReportWnd *m_pActiveReportWnd = nullptr;
    QLabel *m_pBanner;
    std::vector<QPointer<CReportWnd>> m_listReportWnds;
    QSplitter *m_pSplitter;
    CReportFolderPath *m_pFolderPath;
    CReportListCtl *m_pReportList;
    QMdiArea *m_pMdiArea;
    PrinterChooser m_printerChooser;
    // A window activated while another view was on show: the area is told once this view
    // shows, since a maximised window that the area activates puts its buttons and name on the
    // frame's menu bar and title, whichever view shows.
    bool m_bActivationPending = false;
    bool m_bCommandsRegistered = false;
    bool m_bCopyRegistered = false;
    const CNewReportCommands *m_pNewReports = nullptr;
    ReportProgressFactory m_previousFactory;
};
