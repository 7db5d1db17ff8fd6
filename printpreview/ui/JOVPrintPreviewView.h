#pragma once

#include <QAbstractScrollArea>

class CJOVPrintPreviewDoc;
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

    // The popup of the right button.
    QMenu *m_pContextMenu = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void SetPages();

    CJOVPrintPreviewDoc *m_pDoc;
};
