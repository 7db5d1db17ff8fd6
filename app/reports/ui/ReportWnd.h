#pragma once

#include "platform/base/Types.h"

#include <QMdiSubWindow>
#include <QRect>

class CReport;
class QPainter;

class CJOVReportView;

// The window that shows one report inside the report view. It paints the report through its
// Draw; a report that does not draw hides and minimises the window and no longer counts as
// open. While the report computes, the window neither paints nor reacts to activation or
// closing. The report is not owned: the view clears it before the report is deleted.
class CReportWnd : public QMdiSubWindow
{
    Q_OBJECT
public:
    static constexpr int kMinimumSize = 250;

    explicit CReportWnd(CJOVReportView *pView, QWidget *parent = nullptr);

    // Null once the report has left the project, even before the view has detached it.
    CReport *GetReport() const;
    // Whether the window was given that report, known to the project or not.
    bool Shows(const CReport *pReport) const { return pReport && m_pReport == pReport; }
    void SetReport(CReport *pReport);

    // The size the report is drawn at.
    QSize ClientSize() const;
    // Draws the report into the painter over the client area; FALSE when it did not draw.
    BOOL PaintReport(QPainter &painter);

    // The two commands of the window's context menu.
    void CopyToClipboard();
    BOOL SaveAsBitmap(const QString &path);
    // The name "Save As BMP..." proposes: the report's name cut to 255 characters, without
    // characters that would make it a path.
    QString DefaultBitmapName() const;

    // Where the window goes when it is not maximised.
    QRect m_rectRestore;

protected:
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool IsBusy() const;
    // A report that was not computed when it came to be painted computes outside the paint.
    void ComputeNow();
    void OnDrawFailed();

    CReport *m_pReport = nullptr;
    CJOVReportView *m_pView;
    QWidget *m_pCanvas;
    bool m_bComputeQueued = false;
};
