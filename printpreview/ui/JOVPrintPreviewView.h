#pragma once

#include "printpreview/DrawnControls.h"

#include <QAbstractScrollArea>

#include <vector>

class CJOVPrintPreviewDoc;
class CRCtrl;
class QMenu;
class QPrinter;

// The report's page at its real size, in hundredths of an inch, with scroll bars. Printing and
// the preview draw through the report's own print, never with the screen's scroll offsets.
class CJOVPrintPreviewView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CJOVPrintPreviewView(CJOVPrintPreviewDoc *doc, QWidget *parent = nullptr);

    // The page, 1000 by 750 or 750 by 1000 by the report's orientation.
    QSize PageSize() const;
    // The client area in hundredths of an inch.
    QSize ClientSize() const;

    void OnUpdate();
    // One page of the report onto the printer.
    void Print(QPrinter &printer);

    // The control a click on the page chose, shown framed; null when none is, or when it has
    // left the report since.
    CRCtrl *Selected() const;
    void Select(CRCtrl *control);
    // The control drawn on top at a point of the viewport; null off the page.
    CRCtrl *ControlAt(const QPoint &point) const;

    // The popup of the right button.
    QMenu *m_pContextMenu = nullptr;

signals:
    void selectionChanged(CRCtrl *control);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void SetPages();

    CJOVPrintPreviewDoc *m_pDoc;
    // The page's controls where the screen last drew them.
    std::vector<CDrawnControl> m_drawn;
    CRCtrl *m_pSelected = nullptr; // not owned
};
