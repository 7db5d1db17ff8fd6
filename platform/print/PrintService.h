#pragma once

#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// An open printer: takes finished PDF files as jobs and tells which of its jobs are still
// waiting or printing.
class CPrinterDevice
{
public:
    virtual ~CPrinterDevice();

    virtual QString Name() const = 0;
    // Hands the file to the printer under the title. The job number (above 0), or 0 with the
    // reason in *error.
    virtual int Submit(const QString &pdfPath, const QString &title, QString *error) = 0;
    // Numbers of the jobs not yet done; nothing when the queue cannot be read.
    virtual std::optional<std::vector<int>> ActiveJobs() = 0;
    // TRUE when a job that has left the queue was cancelled or failed rather than printed.
    virtual bool JobFailed(int /*job*/) { return false; }
    // TRUE when the printer has begun to print the job, or has printed it: what it has taken
    // comes out, withdrawn or not.
    virtual bool JobStarted(int /*job*/) { return false; }
    // Withdraws a job the printer has not begun to print; FALSE when the printer refused (the
    // job was begun or done already, or is not known there).
    virtual bool Cancel(int /*job*/) { return false; }
    // Where the printed files go, for a printer that writes files; empty otherwise.
    virtual QString OutputFolder() const { return {}; }
    // The paper the printer takes; US Letter when it does not say.
    virtual QPageSize PageSize() const { return QPageSize(QPageSize::Letter); }
};

// The paper of the user's locale (its LC_PAPER); US Letter when the locale does not say.
QPageSize LocalePaper();

// The printers of the machine.
class CPrintService
{
public:
    virtual ~CPrintService();

    virtual QStringList PrinterNames() = 0;
    // The printer offered first: the system's default, else the first there is.
    virtual QString DefaultPrinter() = 0;
    // The printer of that name, or null with the reason in *error.
    virtual std::unique_ptr<CPrinterDevice> Open(const QString &name, QString *error) = 0;
};

// A printer that writes each job as a PDF file into a folder, numbered so that no file is
// overwritten. Its jobs are done as soon as they are written.
class CPdfFolderPrinter : public CPrinterDevice
{
public:
    CPdfFolderPrinter(QString name, QString folder, QPageSize paper = LocalePaper());

    QString Name() const override { return m_strName; }
    int Submit(const QString &pdfPath, const QString &title, QString *error) override;
    std::optional<std::vector<int>> ActiveJobs() override { return std::vector<int>(); }
    QString OutputFolder() const override { return m_strFolder; }
    QPageSize PageSize() const override { return m_paper; }

    // The file the last job went to.
    QString LastFile() const { return m_strLastFile; }

private:
    QString m_strName;
    QString m_strFolder;
    QString m_strLastFile;
    QPageSize m_paper;
    int m_nJobs = 0;
};

// The CUPS queues of the scheduler libcups reaches (CUPS_SERVER and the client settings
// decide which), and the PDF folder printer beside them. With no CUPS queue set up, the
// folder printer is the default.
class CCupsPrintService : public CPrintService
{
public:
    // The folder printer writes its files on pdfPaper.
    explicit CCupsPrintService(QString pdfFolder, QPageSize pdfPaper = LocalePaper());

    // The name under which the folder printer is listed.
    static QString PdfFolderPrinterName() { return QStringLiteral("PDF files"); }
    QString PdfFolder() const { return m_strPdfFolder; }

    QStringList PrinterNames() override;
    QString DefaultPrinter() override;
    std::unique_ptr<CPrinterDevice> Open(const QString &name, QString *error) override;

private:
    QString m_strPdfFolder;
    QPageSize m_pdfPaper;
};
