#pragma once

#include <QWidget>

class CJOVDoc;

// A view of the one document inside the main frame; the frame tells every view when the
// document has changed.
class CDocView : public QWidget
{
    Q_OBJECT
public:
    explicit CDocView(CJOVDoc *pDocument, QWidget *parent = nullptr) : QWidget(parent), m_pDocument(pDocument) {}

    CJOVDoc *GetDocument() const { return m_pDocument; }

    // Brings the view up to date with its document.
    virtual void OnUpdate() {}
    // Refreshes the record-count panes of the status bar (only the database view has them).
    virtual void OnUpdateCounts() {}
    // The frame's Print and Print Preview commands go to the view on show.
    virtual void OnFilePrint() {}
    virtual void OnFilePrintPreview() {}
    // Whether the view prints at all; the frame disables Print and Print Preview otherwise.
    virtual bool CanPrint() const { return false; }

private:
    CJOVDoc *m_pDocument;
};
