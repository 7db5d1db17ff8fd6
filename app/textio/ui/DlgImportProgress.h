#pragma once

#include "app/textio/ImportPages.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The load's progress window: rows done out of the rows, and a Cancel button that stops the
// load (which then leaves the project as it was). Waiting events are let through at each
// report, so the window repaints and the button can be pressed.
class CDlgImportProgress : public QDialog, public CImportProgress
{
    Q_OBJECT
public:
    explicit CDlgImportProgress(QWidget *parent = nullptr);

    bool SetRowsDone(int done, int rows) override;
    bool SetRowsChecked(int done, int rows) override;
    void Cancel() { m_bCancelled = true; }
    QProgressBar *Bar() const { return m_pBar; }
    QLabel *Caption() const { return m_pCaption; }

    void reject() override { Cancel(); }

private:
    bool Report(int done, int rows, const QString &caption);

    QLabel *m_pCaption;
    QProgressBar *m_pBar;
    bool m_bCancelled = false;
};
