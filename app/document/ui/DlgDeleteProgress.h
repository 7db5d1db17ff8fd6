#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

// The small window the variable dialog shows while it deletes or marks the reports,
// goals and groups that depend on a variable: a bar the owner drives itself and a status
// line. It has no caption bar and is shown as soon as it is made.
class CDlgDeleteProgress : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgDeleteProgress(QWidget *parent = nullptr);
    ~CDlgDeleteProgress() override;

    // Keeps the text and shows it on the status line at once.
    void SetStatusText(const QString &text);
    const QString &StatusText() const { return m_strStatus; }

    // The owner sets its range and position directly.
    QProgressBar *m_pProgress;

private:
    QLabel *m_pStatus;
    QString m_strStatus;
};
