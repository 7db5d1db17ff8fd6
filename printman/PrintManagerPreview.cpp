#include "printman/PrintManager.h"

#include "printman/PrintManagerPrivate.h"

#include "platform/print/PreviewShown.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

#include <cerrno>

#include <signal.h>

using namespace printman_detail;

CPrintManPrompts::~CPrintManPrompts() = default;

BOOL CPrintManPrompts::StartPreview(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    m_nPreviewPid = 0;
    m_previewDir = std::make_shared<QTemporaryDir>();
    m_strPreviewShown = m_previewDir->isValid() ? m_previewDir->filePath(QStringLiteral("shown")) : QString();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPreviewShownVariable), m_strPreviewShown);
    // Maximized, the sheet is seen whole, and no part of the window is off the screen.
    environment.insert(QString::fromLatin1(kPreviewShowVariable), QString::fromLatin1(kPreviewShowMaximized));
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return FALSE;
    m_nPreviewPid = pid;
    return TRUE;
}

namespace {

// Whether the process is there and not merely a zombie no parent has reaped yet.
bool IsRunning(pid_t pid)
{
    if (kill(pid, 0) != 0 && errno != EPERM)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');
    return end < 0 || end + 2 >= text.size() || text[end + 2] != 'Z';
}

} // namespace

void CPrintManPrompts::WaitForPreview()
{
    if (m_nPreviewPid <= 0 || m_strPreviewShown.isEmpty())
        return;
    const pid_t pid = pid_t(m_nPreviewPid);
    m_nPreviewPid = 0;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (QFileInfo::exists(m_strPreviewShown) || !IsRunning(pid) || waited.elapsed() > 60000)
            loop.quit();
    });
    poll.start(25);
    loop.exec();
}

BOOL CPrintManager::PreviewBatch(int row)
{
    // A copy: the list may be read again while the user looks.
    const QString batchID = m_batches[size_t(row)].item.strBatchID;
    if (!FindJobs(QStringLiteral("[Batch ID] = %1 AND [Report ID] = %2")
                      .arg(Quoted(batchID), Quoted(StudentSheetReportID()))))
        return TRUE;
    const QString database = m_db.GetName();
    const QStringList arguments = {QStringLiteral("/d"), database, QStringLiteral("/j"), m_rsJobs.m_strJobID};
    QDir folder = QFileInfo(database).absoluteDir();
    folder.cdUp();
    if (!m_prompts.StartPreview(m_strPreviewProgram, arguments, folder.path())) {
        m_prompts.PreviewLaunchFailed();
        return TRUE;
    }
    // Until the user has answered, the batch takes no command: one shown as Paused meanwhile
    // could otherwise be resumed or aborted, and then printed all the same on Yes.
    m_strPreviewedBatch = batchID;
    emit commandsChanged();
    const auto answered = qScopeGuard([this] {
        m_strPreviewedBatch.clear();
        emit commandsChanged();
    });
    // The question is about what the preview shows: it comes once the preview is there.
    m_prompts.WaitForPreview();
    return m_prompts.AskPrintRest();
}
