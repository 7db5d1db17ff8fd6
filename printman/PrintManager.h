#pragma once

#include "platform/base/Types.h"
#include "printman/SpoolRecord.h"
#include "rdatalib/RSBatchJobs.h"
#include "rdatalib/RSReportJobs.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class CDaoDatabase;
class CPrinterDevice;
class CPrintService;

// What the print loop asks of the people and programs around it.
class CPrintManPrompts
{
public:
    virtual ~CPrintManPrompts();

    // Starts the previewer without waiting for it; FALSE when it could not be started.
    virtual BOOL StartPreview(const QString &program, const QStringList &arguments, const QString &workingFolder);
    // Waits, letting events through, until the previewer started last has its window on the
    // screen, has ended, or has had a minute; at once when none was started here.
    virtual void WaitForPreview();
    virtual void PreviewLaunchFailed() = 0;
    // Asked while the previewer shows the batch's first sheet: TRUE prints the batch.
    virtual BOOL AskPrintRest() = 0;
    // The printer for batches that have none yet; empty when the user cancels.
    virtual QString ChoosePrinter(const QStringList &printers, const QString &defaultPrinter) = 0;

private:
    // The previewer started last, and the file it makes once its window is shown.
    qint64 m_nPreviewPid = 0;
    std::shared_ptr<QTemporaryDir> m_previewDir;
    QString m_strPreviewShown;
};

// A row of the batch list.
struct BatchItem
{
    long nBatchNo = 0;
    long nStatus = 0;
    QString strBatchID;
    // The "Done" column's count, kept as the batch's jobs finish: the jobs not aborted and
    // those of them completed.
    int nCounted = 0;
    int nCompleted = 0;
};

// A row of the report list.
struct ReportItem
{
    long nJobNo = 0;
    long nStatus = 0;
    QString strJobID;
    QString strReportID;
};

template <class Item> struct CListRow
{
    QStringList columns;
    Item item;
};

// The print manager without its window: the batches and the jobs of the selected batch as
// rows, the commands on them, and the print loop that hands each batch's jobs to its printer
// one after another as soon as the printer's queue has taken the one before, a few at most at
// the printer at once, and follows each in the queue until it has left. Every status change
// is written to [Batch_Jobs] and [Report_Jobs] at once.
class CPrintManager : public QObject
{
    Q_OBJECT

public:
    enum BatchColumn { BC_BATCH, BC_ISSUED, BC_PRINTER, BC_OWNER, BC_STATUS, BC_STARTED, BC_DONE, BC_COUNT };
    enum ReportColumn { RC_REPORT, RC_STATUS, RC_STARTED, RC_COUNT };
    enum Command {
        CMD_BATCH_PAUSE,
        CMD_BATCH_RESUME,
        CMD_BATCH_START,
        CMD_BATCH_ABORT,
        CMD_BATCH_REPRINT,
        CMD_REPORT_ABORT,
        CMD_REPORT_REPRINT
    };

    static constexpr int kTickMs = 5000;
    // How long a command waits for another program's write lock: as long as every connection
    // of the system does.
    static constexpr int kLockWaitMs = 5000;
    // How long a tick of the print loop waits for it: hardly at all. The window is served on
    // the same thread, so the tick gives way and tries again soon.
    static constexpr int kTickLockWaitMs = 20;
    // Jobs of a batch at the printer at once: enough that it never waits for the next to be
    // drawn, few enough that pausing or aborting a batch leaves little already handed over.
    static constexpr int kJobsAtPrinter = 4;
    // The individual student sheet, previewed before its batch prints.
    static QString StudentSheetReportID() { return QStringLiteral("{38E1D477-4968-408B-892F-21ECE43C5BF1}"); }
    // The sheet's controls that hold its student's name and ID.
    static QString StudentNameControlID() { return QStringLiteral("{E367799B-5DA8-49CD-B2FC-FE85359E2F06}"); }
    static QString StudentIDControlID() { return QStringLiteral("{3BD823C4-0676-428D-BAB6-2EF2D8D7703B}"); }
    static QString DateFormat() { return QStringLiteral("%m/%d/%y %I:%M %p"); }

    CPrintManager(CDaoDatabase &db, CPrintService &service, CPrintManPrompts &prompts, QString logFile,
                  QObject *parent = nullptr);
    ~CPrintManager() override;

    // Opens the cursors, gives new batches a printer and lists the batches. FALSE when the
    // user chose no printer: the new batches are paused and the program should end.
    BOOL Init();
    // Starts the 5-second ticks, with a first one at once: a batch that waits starts printing
    // now. Starting again looks at once again.
    void Start();
    // Init and Start at the program's start: FALSE when the user chose no printer. A database
    // that refuses their writes stops the loop as a tick would (TRUE then: the window says why).
    BOOL Begin();
    // Gives batches without a printer one (asking the user) and reads the batch list again;
    // FALSE when the user chose no printer.
    BOOL AssignPrinters();
    // Closes the cursors and the printer and stops the ticks.
    void Shutdown();

    // One tick of the print loop. A tick the database refuses (but for a lock held a while)
    // stops the loop: the batch it worked on is shown in Error, and writeRefused is sent.
    void OnTimer();
    // A later start handed over: new batches get a printer, and the loop looks at once.
    void OnHandOver();
    // Init and Start on the database now open, after the working database was chosen again;
    // a database that refuses their writes stops the loop as a tick would.
    void Reopen();

    const std::vector<CListRow<BatchItem>> &Batches() const { return m_batches; }
    const std::vector<CListRow<ReportItem>> &Reports() const { return m_reports; }
    int SelectedBatch() const { return m_nSelectedBatch; }
    int SelectedReport() const { return m_nSelectedReport; }
    // Selects a batch row (-1: none) and lists its reports.
    void SelectBatch(int row);
    void SelectReport(int row);

    bool IsCommandEnabled(Command command) const;
    // Runs an enabled command on the selected row; FALSE when it is not enabled, or when the
    // database failed it, a lock another program holds waited for first (logged, commandRefused
    // sent; the lists are read again and show what the database holds), or when the file no
    // longer holds its batch or job (commandTargetGone sent; the lists are read again).
    // A batch's command writes its jobs in one statement and lists them once, whatever their
    // number. Abort first withdraws from the printer the jobs handed over and marks each as
    // the printer tells: Aborted, Completed when it had printed already, Error when it could
    // not be stopped.
    BOOL RunCommand(Command command);

    // The row takes the status once the file has it; FALSE, the row as it was, when the file
    // no longer holds its batch (or job).
    BOOL SetBatchStatus(int row, int status);
    BOOL SetReportStatus(int row, int status);
    int FindBatch(int status, int after) const;
    int FindReport(int status, int after) const;
    // Reads the batch list again; the selected batch stays selected while the file holds it.
    void FillBatchList();
    void FillReportList(int batchNumber);
    void UpdateDoneColumn(int row);

    // Before the window closes: the row of the printing batch, or -1.
    int PrintingBatch() const { return FindBatch(1, -1); }
    // Closing while that batch prints: it waits, paused, for the next run. Where the file
    // refuses the write, the refusal is logged and the batch goes on at the next run.
    void PauseForClose();

    BOOL QuitWhenDone() const { return m_bQuitWhenDone; }
    void SetQuitWhenDone(BOOL quit) { m_bQuitWhenDone = quit; }
    // The printer's number of the job handed over last.
    int SpoolJob() const { return m_nSpoolJob; }
    QString OpenPrinterName() const { return m_strPrinter; }

    void SetLogFile(const QString &logFile) { m_strLogFile = logFile; }
    // Where the previewer is started from: beside this program.
    void SetPreviewProgram(const QString &program) { m_strPreviewProgram = program; }

signals:
    void batchListChanged();
    void reportListChanged();
    // Only that row of the report list changed.
    void reportRowChanged(int row);
    void commandsChanged();
    // A job failed or a printer could not be opened.
    void printError();
    // The database at that path refused the command, also after waiting for a lock as the
    // print loop does; the lists show what it holds. refusal: its reason, empty when another
    // program held the lock. partly: an abort whose batch is marked Aborted, but whose jobs
    // taken back from the printer are not yet marked (a later start marks them).
    void commandRefused(CPrintManager::Command command, const QString &database, const QString &refusal, bool partly);
    // The command's batch (or job) is no longer in the database at that path: another program
    // removed it. Nothing was written; the lists show what the file holds.
    void commandTargetGone(CPrintManager::Command command, const QString &database);
    // The database at that path refused a write of the print loop, which has stopped; Start
    // begins it again. batchStatus: what the database holds for the batch the loop worked on,
    // Error when it took that mark; -1 when there was none, or it could not be read.
    void writeRefused(const QString &database, long batchStatus);
    // Nothing more to print of what was pending at start.
    void quitRequested();
    // A job went to the PDF-file printer, which writes into this folder.
    void printedToFolder(const QString &folder);

private:
    class CLockWait;
    void Tick();
    // The batch list read again when another connection has written to the file since it was
    // read last: batches added or removed by the main program show within a tick.
    void FollowFile();
    // The file's count of other connections' commits; nothing when it cannot be read now.
    std::optional<long long> DataVersion() const;
    void StopOnRefusal(const QString &reason);
    // What became of a job marked Printing, from the spool record and the printer's queue.
    enum class JobFate { Queued, Printed, NotHanded, Unknown, Failed };
    // queued: the printer's queue as listed (nothing: it could not be read).
    JobFate FateOf(const QString &jobID, CPrinterDevice *printer, const std::optional<std::vector<int>> &queued);
    // Writes the job's status that follows from its fate (none while it is queued).
    void SettleJob(const QString &jobID, JobFate fate);
    // At the start: the jobs that a run which ended left Printing.
    void SettleJobsLeftPrinting();
    // The spool check of the batch's printing jobs, from one look at the queue: those that
    // have left it are settled (done, or to be printed again). The number still at the
    // printer, or -1 when one failed and the tick ends here.
    int CheckSpool(int row, const QString &batchID, CPrinterDevice &printer);
    // A paused batch hands nothing more over, but the sheets it has at the printer are followed
    // until they have left it, as those of the printing batch are.
    void FollowPausedBatches();
    // The row shows the status; the database keeps what it had.
    void ShowBatchStatus(int row, int status);
    // FALSE, nothing written, when the file no longer holds the command's batch or job.
    bool RunEnabledCommand(Command command);
    // Resume: the batch waits again, with its start and its Done column as they were.
    void ResumeBatch(int row);
    // The second half of an abort, after the batch was marked Aborted: the jobs still marked
    // Printing are withdrawn from the printer and get the status it tells; those statuses.
    std::vector<std::pair<QString, long>> FinishAbort(const QString &batchID);
    // At the start: the aborts a run that ended had begun.
    void FinishAbortsLeft();
    // The status each job of the batch that is marked Printing gets when the batch is aborted;
    // those with the printer are withdrawn from it first.
    std::vector<std::pair<QString, long>> WithdrawPrintingJobs(const QString &batchID);
    // The batch's jobs of the statuses from get the status, Pending or Aborted, with its dates,
    // in one statement; the rows of the report list follow when the batch is the selected one.
    void SetBatchJobsStatus(const QString &batchID, std::initializer_list<long> from, long status);
    // The job's row of the report list shows the status a command gave it.
    void ShowJobStatus(const QString &jobID, long status);
    void OpenSpoolRecord();
    BOOL PreviewBatch(int row);
    BOOL PrintJob(const QString &reportID, const QString &printer, const QString &jobID);
    BOOL OpenPrinter(const QString &name);
    // The printer of that name: the one open, or one opened into opened; null when it cannot
    // be opened (reason says why).
    CPrinterDevice *PrinterFor(const QString &name, std::unique_ptr<CPrinterDevice> &opened, QString *reason);
    void ClosePrinter();
    void MarkError(const QString &batchID, const QString &jobID);
    // The batch list read again and the error signalled; the question at the end is not asked.
    void ShowPrintError();
    void LogError(int line, const QString &text);
    void RefillReportsIfSelected(int batchRow);
    // One job of the selected batch changed: its row of the report list is written again, as
    // a refill would, without reading the batch's other jobs.
    void ShowJobIfSelected(int batchRow, const QString &jobID);
    // The Done column's counts read again, or moved on by one completed job; ShowDone writes
    // the column from them.
    void RecountDone(int row);
    void CountDone(BatchItem &batch);
    void CountCompletedJob(int row);
    void ShowDone(int row);
    // Looks at the queue again soon: at once after a job was handed over, then less and less
    // often while the printer still holds it.
    void PollSoon(bool handedOver);
    void UpdateBatchRow(int row, long status);
    bool FindJobs(const QString &filter);
    bool FindBatchRecord(const QString &batchID);

    CDaoDatabase &m_db;
    CPrintService &m_service;
    CPrintManPrompts &m_prompts;
    QString m_strLogFile;
    QString m_strPreviewProgram;

    std::vector<CListRow<BatchItem>> m_batches;
    std::vector<CListRow<ReportItem>> m_reports;
    int m_nSelectedBatch = -1;
    int m_nSelectedReport = -1;

    // What DataVersion said when the batch list was read.
    std::optional<long long> m_nListVersion;
    // The wait for another program's lock that the connection has now (CLockWait).
    int m_nLockWaitMs = kLockWaitMs;

    BOOL m_bBusy = FALSE;
    // The loop stopped on a write the database refused, until started again.
    BOOL m_bStopped = FALSE;
    // The batch the tick works on.
    QString m_strTickBatch;
    // The printer for new batches is being asked for; ticks go on meanwhile.
    BOOL m_bChoosingPrinter = FALSE;
    // The batch whose first sheet is being previewed: its answer decides it, no command. Kept
    // by its ID, as the list may be read again while the user looks.
    QString m_strPreviewedBatch;
    BOOL m_bQuitWhenDone = FALSE;
    int m_nSpoolJob = 0;
    QString m_strPrinter;
    std::unique_ptr<CPrinterDevice> m_printer;
    CRSBatchJobs m_rsBatches;
    CRSReportJobs m_rsJobs;
    QTimer m_timer;
    QTimer m_pollTimer;
    int m_nPollDelay = 0;
    QTemporaryDir m_spoolDir;
    CSpoolRecord m_spool;
};
