#pragma once

#include "platform/dao/DaoDatabase.h"
#include "platform/ui/DialogRunner.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class CJOVPrintPreviewDoc;
class CMainFrame;
class CProjectLock;
class CWindowPlacer;
class QWidget;

// The designer and preview program: its command line, the report database every command
// uses, and the commands New, Open, Save, Select Database and the two property commands.
class CJOVPrintPreviewApp : public QObject
{
    Q_OBJECT

public:
    CJOVPrintPreviewApp();
    ~CJOVPrintPreviewApp() override;

    // Start-up from the parameters (program name left out); false ends the program.
    bool InitInstance(const QStringList &arguments);

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    // Closes the database and asks for another until one opens; false when cancelled.
    bool OnSelectDatabase();
    void OnProperties();
    void OnReportProperties();

    CJOVPrintPreviewDoc *Doc() const { return m_pDoc.get(); }
    CMainFrame *Frame() const { return m_pFrame.get(); }

    CDaoDatabase m_database;
    QString m_strDatabasePath;
    // Runs the dialogs the commands open (tests answer them).
    CDialogRunner m_runner;
    // Chooses a database file; empty when cancelled.
    std::function<QString(QWidget *)> m_fileChooser;

private:
    // Opens the database at path under its folder's lock. False with the lock's message and
    // caption, or for a file the database layer refuses with no message and the layer's reason
    // in cause. A database opened read-only, its folder being unwritable, is told so.
    bool OpenDatabase(const QString &path, QString &message, QString &caption, QString &cause);
    void CloseDatabase();
    // Before the report is changed or saved: the page the print job filled goes back to the
    // report's own definitions, so that no student's values are saved into the report. The
    // chosen control stays chosen.
    void EditDefinitions();

    // Started by the print manager, which waits to ask about the preview until it is seen:
    // the file it names is made once the window is on the screen and drawn (and maximized,
    // when it was asked to be).
    void TellWhenShown(bool maximized);

    // The print managers' shared lock of the open database's folder.
    std::unique_ptr<CProjectLock> m_pReportsLock;
    std::unique_ptr<CJOVPrintPreviewDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    QTimer m_shownPoll;
    // Opens every window whole on its screen, the dialogs over the frame.
    std::unique_ptr<CWindowPlacer> m_pWindowPlacer;
};
