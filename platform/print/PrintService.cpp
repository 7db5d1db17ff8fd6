/*
 * Lists printers, opens one by name and hands it PDF files as jobs, either through libcups or by
 * copying them into a folder. CCupsPrintService::Open decides which: the folder printer's fixed
 * name gives a CPdfFolderPrinter, another name a CCupsPrinter if the scheduler knows it. A queue's
 * paper is read once, at opening, while each question about its jobs goes to the scheduler anew.
 * Failures come back as 0, null or nullopt, with a text where the caller passed an error pointer.
 */
#include "platform/print/PrintService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSizeF>

#include <cups/cups.h>
#include <langinfo.h>

CPrinterDevice::~CPrinterDevice() = default;
CPrintService::~CPrintService() = default;

namespace {

// A title as a file name: no separators, no characters other systems refuse, no leading
// dot (a hidden file), and short enough for any file system with the number and ".pdf" that
// may follow it.
QString SafeFileName(const QString &title)
{
    // Common file systems allow 255 bytes in a name, which leaves 15 here: " (12).pdf" takes 9.
    constexpr int kMaxBytes = 240;
    const QString kept = QStringLiteral(" -_,.()'&+");
    QString name;
    for (const QChar c : title)
        name += (c.isLetterOrNumber() || kept.contains(c)) ? c : QLatin1Char('_');
    name = name.simplified();
    // Dots and spaces go together, because removing a dot can bare a space: ". a" becomes " a",
    // then "a".
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    // Cut at a whole character: a surrogate's halves were replaced above, so each QChar is one.
    int bytes = 0;
    int length = 0;
    for (; length < name.size(); ++length) {
        // Counted in UTF-8 bytes, not characters: "é" takes two, so 120 of them fit.
        bytes += int(QString(name[length]).toUtf8().size());
        if (bytes > kMaxBytes)
            break;
    }
    name.truncate(length);
    // Done after the cut, which can leave a space or dot at the end. A title of dots alone is
    // empty by now and becomes "Report".
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Report") : name;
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
    // A copy would free the same array a second time.
    CupsDests(const CupsDests &) = delete;
    CupsDests &operator=(const CupsDests &) = delete;
    cups_dest_t *dests = nullptr;
    int count = 0;
};

QPageSize PaperOfSize(double widthMM, double heightMM)
{
    // A measure of zero or less, or of ten metres or more, counts as no answer and gives Letter.
    if (!(widthMM > 0 && heightMM > 0 && widthMM < 10000 && heightMM < 10000))
        return QPageSize(QPageSize::Letter);
    // FuzzyMatch lets a size slightly off a standard one be taken for it; 210 by 297 is A4.
    return QPageSize(QSizeF(widthMM, heightMM), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

// The queue's default paper: its "media" default, else what the scheduler says of the queue.
QPageSize DestinationPaper(cups_dest_t *dest)
{
    // The option may hold a PWG name (iso_a4_210x297mm), a legacy one (iso-a4) or a PPD one (A4),
    // so the three lookups are tried in turn. A value none of them knows falls through to the
    // scheduler's answer.
    if (const char *media = cupsGetOption("media", dest->num_options, dest->options)) {
        pwg_media_t *pwg = pwgMediaForPWG(media);
        if (!pwg)
            pwg = pwgMediaForLegacy(media);
        if (!pwg)
            pwg = pwgMediaForPPD(media);
        // PWG measures are hundredths of a millimetre: 21000 is 210 mm. The same holds for
        // cups_size_t below.
        if (pwg)
            return PaperOfSize(pwg->width / 100.0, pwg->length / 100.0);
    }
    QPageSize paper(QPageSize::Letter);
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        cups_size_t size;
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size))
            paper = PaperOfSize(size.width / 100.0, size.length / 100.0);
        cupsFreeDestInfo(info);
    }
    return paper;
}

// A queue known by its name alone: no CUPS destination is held, so there is nothing to free when
// the printer is closed.
class CCupsPrinter : public CPrinterDevice
{
public:
    CCupsPrinter(QString name, QPageSize paper) : m_strName(std::move(name)), m_paper(std::move(paper)) {}

    QString Name() const override { return m_strName; }
    QPageSize PageSize() const override { return m_paper; }

    int Submit(const QString &pdfPath, const QString &title, QString *error) override
    {
        // The path is in the file system's encoding, the queue name and title in UTF-8. The
        // temporary byte arrays live until the call returns.
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, m_strName.toUtf8().constData(),
                                       QFile::encodeName(pdfPath).constData(), title.toUtf8().constData(), 0, nullptr);
        if (job <= 0 && error)
            *error = LastCupsError();
        return job > 0 ? job : 0;
    }

    std::optional<std::vector<int>> ActiveJobs() override
    {
        cups_job_t *jobs = nullptr;
        // The 0 asks for the jobs of all users, so the list can hold numbers that were not
        // submitted here.
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, m_strName.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        if (count < 0)
            return std::nullopt;
        std::vector<int> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(jobs[i].id);
        cupsFreeJobs(count, jobs);
        // No jobs can mean an idle queue or a request that failed. Only the last error tells them
        // apart; without this test a lost scheduler would look like a queue that has finished
        // everything.
        if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            return std::nullopt;
        return ids;
    }

    // Here and in JobStarted an unknown state (0) answers false. Cancel therefore still puts its
    // request to the scheduler when the state cannot be had.
    bool JobFailed(int job) override
    {
        const int state = JobState(job);
        return state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED;
    }

    bool JobStarted(int job) override
    {
        const int state = JobState(job);
        return state == IPP_JSTATE_PROCESSING || state == IPP_JSTATE_COMPLETED;
    }

    bool Cancel(int job) override
    {
        // The scheduler stops a job it is sending to the printer, but what the printer has
        // taken comes out all the same: only a job not yet begun is withdrawn.
        if (JobStarted(job))
            return false;
        // The last 0 cancels the job without purging it.
        return cupsCancelJob2(CUPS_HTTP_DEFAULT, m_strName.toUtf8().constData(), job, 0) == IPP_STATUS_OK;
    }

private:
    // The state of that one job (an ipp_jstate_t), 0 when the scheduler does not say: the list
    // of every finished job of the queue grows with each job printed.
    static int JobState(int job)
    {
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        // The URI only identifies the job by its number; the request travels over the default CUPS
        // connection, whatever host is written here.
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
        // cupsDoRequest frees the request itself, so only the response is deleted below. Without a
        // response the attribute is not found and the state stays 0.
        ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        ipp_attribute_t *state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
        const int value = state ? ippGetInteger(state, 0) : 0;
        ippDelete(response);
        return value;
    }

    QString m_strName;
    QPageSize m_paper;
};

} // namespace

QPageSize LocalePaper()
{
    // glibc hands the paper's measures in millimetres as the pointer's value.
    const auto measure = [](nl_item item) {
        // Only the low 32 bits of the pointer are taken as the number; it must not be read as a
        // string.
        return double(static_cast<unsigned>(reinterpret_cast<quintptr>(nl_langinfo(item))));
    };
    return PaperOfSize(measure(_NL_PAPER_WIDTH), measure(_NL_PAPER_HEIGHT));
}

CPdfFolderPrinter::CPdfFolderPrinter(QString name, QString folder, QPageSize paper)
    : m_strName(std::move(name)), m_strFolder(std::move(folder)), m_paper(std::move(paper))
{}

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
    // Numbering starts at 2: with "Bill.pdf" present the next file is "Bill (2).pdf", then "Bill
    // (3).pdf".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    // The file appears whole or not at all, even when the program is cut off while writing.
    QFile in(pdfPath);
    QSaveFile out(target);
    // The order counts: both files must be open before copying, and a short write stops the chain
    // before commit. Without commit, QSaveFile drops what it wrote and the target does not appear.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() ||
        !out.commit()) {
        if (error)
            *error = QStringLiteral("The file \"%1\" cannot be written.").arg(QDir::toNativeSeparators(target));
        return 0;
    }
    m_strLastFile = target;
    // Raised only after success and before it is returned, so the first job is 1 and 0 remains the
    // sign of failure. The count belongs to this object and starts afresh with each opening.
    return ++m_nJobs;
}

CCupsPrintService::CCupsPrintService(QString pdfFolder, QPageSize pdfPaper)
    : m_strPdfFolder(std::move(pdfFolder)), m_pdfPaper(std::move(pdfPaper))
{}

QStringList CCupsPrintService::PrinterNames()
{
    QStringList names;
    const CupsDests dests;
    // An entry with an instance is a saved set of options for a queue, not another queue, so it is
    // left out.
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
    // No plain queue is marked as default: take the first one. Instances are skipped as in
    // PrinterNames, so that the name offered is one the list shows.
    for (int i = 0; i < dests.count; ++i)
        if (!dests.dests[i].instance)
            return QString::fromUtf8(dests.dests[i].name);
    return PdfFolderPrinterName();
}

std::unique_ptr<CPrinterDevice> CCupsPrintService::Open(const QString &name, QString *error)
{
    // Tested before CUPS is asked, so this printer opens with no scheduler running, and it takes
    // precedence over a queue of the same name.
    if (name == PdfFolderPrinterName())
        return std::make_unique<CPdfFolderPrinter>(name, m_strPdfFolder, m_pdfPaper);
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
    // The paper must be read before the destination is freed, as its options are looked up there.
    QPageSize paper = DestinationPaper(dest);
    cupsFreeDests(1, dest);
    return std::make_unique<CCupsPrinter>(name, std::move(paper));
}
