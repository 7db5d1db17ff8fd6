#pragma once

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/document/ui/MainFrame.h"
#include "platform/base/Types.h"

#include <QStringList>

#include <functional>
#include <memory>

class CDlgSplash;
class CJOVDoc;
class CMainFrame;
class CWindowPlacer;
class QObject;

// The user-interface side of the application object: start-up with the splash and the
// settings, the main frame and its document, and the services long computations use. The
// QApplication itself belongs to main(), so tests can run this on their own one.
class CJOVApplication : public CJOVApp
{
public:
    struct StartOptions
    {
        // The program's folder: the default base directory.
        QString programFolder;
        // Folders searched for the help pages.
        QStringList helpFolders;
        // The splash stays up at least this long, and until the first project is open.
        int minimumSplashMs = 3000;
        // Chooses, opens or creates the first project; false ends the program.
        std::function<bool(CJOVApplication &)> openFirstProject;
        // Show the main window once started (tests leave it hidden).
        bool showMainWindow = true;
        // Makes the frame's views; empty: the frame's own (the report view is a placeholder
        // there, since the reports live above this library).
        CMainFrame::ViewFactory viewFactory;
    };

    CJOVApplication();
    ~CJOVApplication() override;

    // The application object of the process when it is this kind, else null.
    static CJOVApplication *CurrentUI();

    BOOL InitInstance(const StartOptions &options);

    // Lets the events already waiting through; FALSE once the program has been asked to quit.
    static BOOL PumpWaitingMessages();

    // The document of the main frame's active view, or null.
    CJOVDoc *GetCurrentDocument() const;
    CMainFrame *GetMainFrame() const { return m_pMainFrame.get(); }
    CJOVDoc *GetDocument() const { return m_pDocument.get(); }

    // The main window's title: the project name followed by " - JOV".
    QString MainWindowTitle() const;

    void OnAppAbout();

private:
    UserMessageSink m_previousSink;
    std::unique_ptr<QObject> m_pQuitWatcher;
    std::unique_ptr<CWindowPlacer> m_pWindowPlacer;
    std::unique_ptr<CJOVDoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
