#pragma once

#include "platform/ui/DialogRunner.h"

#include <QMainWindow>

#include <memory>

class CJOVPrintPreviewDoc;
class CJOVPrintPreviewView;
class CWindowSystemClose;
class QAction;
class QPrinter;

// The designer's window: the menu, the toolbar, the status bar and the view of the page.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(CJOVPrintPreviewDoc *doc, QWidget *parent = nullptr);
    ~CMainFrame() override;

    CJOVPrintPreviewView *View() const { return m_pView; }

    // Print and Print Preview start on the report's own orientation and paper layout.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();

    // Runs the print dialogs (tests answer them).
    CDialogRunner m_runner;

    QAction *m_actNew;
    QAction *m_actOpen;
    QAction *m_actSave;
    QAction *m_actSelectDatabase;
    QAction *m_actProperties;
    QAction *m_actReportProperties;

private:
    // The printer takes the layout the report's sheets print on.
    void UseReportLayout();

    CJOVPrintPreviewDoc *m_pDoc;
    CJOVPrintPreviewView *m_pView;
    std::unique_ptr<QPrinter> m_printer;
    // The window destroyed by the window system ends the program as File > Exit does.
    std::unique_ptr<CWindowSystemClose> m_pWindowSystemClose;
};
