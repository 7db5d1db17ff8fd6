#pragma once

#include "app/document/ui/ProgressSteps.h"
#include "platform/base/Types.h"

#include <QDialog>

#include <memory>

class CComputationGuard;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The modeless progress window of long computations. The owner announces steps and their
// items and reports finished items; now and then waiting events are let through so that the
// window repaints. While it exists the main window's data-changing commands are disabled.
class CDlgProgress : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgProgress(QWidget *parent = nullptr);
    ~CDlgProgress() override;

    BOOL SetStepCount(int steps, const QString &title = {});
    void SetRange(int lower, int upper, const QString &title = {});
    int BeginStep(int items, const QString &caption = {});
    void Advance(const QString &detail, int items = 1);
    void SetPosition(int position);

    const CProgressSteps &Steps() const { return m_steps; }
    QString CaptionText() const;
    QString DetailText() const { return m_strDetail; }
    QProgressBar *Bar() const { return m_pBar; }

private:
    // Puts the window on the screen with its content drawn.
    void DrawNow();

    CProgressSteps m_steps;
    QString m_strDetail;
    QLabel *m_pCaption;
    QProgressBar *m_pBar;
    QPlainTextEdit *m_pDetail;
    std::unique_ptr<CComputationGuard> m_pGuard;
};
