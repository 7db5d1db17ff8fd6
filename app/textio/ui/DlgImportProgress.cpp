/*
 * Turns the row counts of a running import into a bar and a caption, and answers each report with
 * whether to go on. Both public report methods build their own caption and hand it to Report,
 * which shows the window on first use and returns false once Cancel has set the shared flag.
 * Nothing here resets that flag.
 */
#include "app/textio/ui/DlgImportProgress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDlgImportProgress::CDlgImportProgress(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Import"));
    m_pCaption = new QLabel(QStringLiteral("Please wait. Import is loading...."), this);
    m_pBar = new QProgressBar(this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &CDlgImportProgress::Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pCaption);
    layout->addWidget(m_pBar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    resize(360, 110);
}

bool CDlgImportProgress::SetRowsDone(int done, int rows)
{
    return Report(done, rows, QStringLiteral("Loading student %1 of %2").arg(done).arg(rows));
}

bool CDlgImportProgress::SetRowsChecked(int done, int rows)
{
    return Report(done, rows, QStringLiteral("Checking student %1 of %2").arg(done).arg(rows));
}

bool CDlgImportProgress::Report(int done, int rows, const QString &caption)
{
    if (!isVisible())
        show();
    m_pBar->setRange(0, rows);
    m_pBar->setValue(done);
    m_pCaption->setText(caption);
    // A Cancel click waiting in the queue is handled here, before the flag is read, so this same
    // report can already return false.
    QApplication::processEvents();
    return !m_bCancelled;
}
