#include "platform/print/PrintService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cups/cups.h>

CPrinterDevice::~CPrinterDevice() = default;
CPrintService::~CPrintService() = default;

namespace {

// A title as a file name: no separators, no characters other systems refuse.
QString SafeFileName(const QString &title)
{
    QString name;
    for (const QChar c : title)
        name += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                    ? c
                    : QLatin1Char('_');
    name = name.simplified();
    return name.isEmpty() ? QStringLiteral("Report") : name.left(100);
}

QString LastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Frees what cupsGetDests2 gave when it goes out of scope.
struct CupsDests
{
    CupsDests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
    ~CupsDests() { cupsFreeDests(count, dests); }
    CupsDests(const CupsDests &) = delete;
    CupsDests &operator=(const CupsDests &) = delete;
    cups_dest_t *dests = nullptr;
    int count = 0;
};

class CCupsPrinter : public CPrinterDevice
{
public:
    explicit CCupsPrinter(QString name) : m_strName(std::move(name)) {}

    QString Name() const override { return m_strName; }

    int Submit(const QString &pdfPath, const QString &title, QString *error) override
    {
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_strName.toUtf8().constData(),
                                       QFile::encodeName(pdfPath).constData(), title.toUtf8().constData(), 0, nullptr);
        if (job <= 0 && error)
            *error = LastCupsError();
        return job > 0 ? job : 0;
    }

    std::optional<std::vector<int>> ActiveJobs() override
    {
        cups_job_t *jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, m_strName.toUtf8().constData(), 0,
                                       CUPS_WHICHJOBS_ACTIVE);
        if (count < 0)
            return std::nullopt;
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(jobs[i].id);
        cupsFreeJobs(count, jobs);
        if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            return std::nullopt;
        return ids;
    }

    bool JobFailed(int job) override
    {
        cups_job_t *jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, m_strName.toUtf8().constData(), 0,
                                       CUPS_WHICHJOBS_COMPLETED);
        bool failed = false;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == job)
                failed = jobs[i].state == IPP_JSTATE_CANCELED || jobs[i].state == IPP_JSTATE_ABORTED;
        cupsFreeJobs(count, jobs);
        return failed;
    }

private:
    QString m_strName;
};

} // namespace

CPdfFolderPrinter::CPdfFolderPrinter(QString name, QString folder)
    : m_strName(std::move(name)), m_strFolder(std::move(folder))
{
}

int CPdfFolderPrinter::Submit(const QString &pdfPath, const QString &title, QString *error)
{
    if (!QDir().mkpath(m_strFolder)) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" cannot be made.").arg(QDir::toNativeSeparators(m_strFolder));
        return 0;
    }
    const QString base = SafeFileName(title);
    const QDir folder(m_strFolder);
    QString target = folder.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    if (!QFile::copy(pdfPath, target)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(target));
        return 0;
    }
    m_strLastFile = target;
    return ++m_nJobs;
}

CCupsPrintService::CCupsPrintService(QString pdfFolder) : m_strPdfFolder(std::move(pdfFolder)) {}

QStringList CCupsPrintService::PrinterNames()
{
    QStringList names;
    const CupsDests dests;
    for (int i = 0; i < dests.count; ++i)
        if (!dests.dests[i].instance)
            names << QString::fromUtf8(dests.dests[i].name);
    names << PdfFolderPrinterName();
    return names;
}

QString CCupsPrintService::DefaultPrinter()
{
    const CupsDests dests;
    for (int i = 0; i < dests.count; ++i)
        if (dests.dests[i].is_default && !dests.dests[i].instance)
            return QString::fromUtf8(dests.dests[i].name);
    for (int i = 0; i < dests.count; ++i)
        if (!dests.dests[i].instance)
            return QString::fromUtf8(dests.dests[i].name);
    return PdfFolderPrinterName();
}

std::unique_ptr<CPrinterDevice> CCupsPrintService::Open(const QString &name, QString *error)
{
    if (name == PdfFolderPrinterName())
        return std::make_unique<CPdfFolderPrinter>(name, m_strPdfFolder);
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("No printer is named.");
        return nullptr;
    }
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest) {
        if (error) {
            const QString reason = LastCupsError();
            *error = cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && !reason.isEmpty()
                         ? reason
                         : QStringLiteral("The printer \"%1\" does not exist.").arg(name);
        }
        return nullptr;
    }
    cupsFreeDests(1, dest);
    return std::make_unique<CCupsPrinter>(name);
}
