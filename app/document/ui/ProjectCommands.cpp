#include "app/document/ui/ProjectCommands.h"

#include "app/document/JOVDoc.h"
#include "app/document/SaveAsScratch.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>

using namespace FrameCommands;

namespace {

// The wait cursor for as long as it lives.
class CWaitCursor
{
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

} // namespace

CProjectCommands::CProjectCommands(CJOVApplication &app)
    : m_app(app), m_doc(*app.GetDocument()), m_frame(*app.GetMainFrame()), m_prompts(app.GetMainFrame())
{
    m_doc.SetPrompts(&m_prompts);
    const std::pair<int, void (CProjectCommands::*)()> handlers[] = {
        {FileNew, &CProjectCommands::OnFileNew},
        {FileOpen, &CProjectCommands::OnFileOpen},
        {FileSave, &CProjectCommands::OnFileSave},
        {SaveAs, &CProjectCommands::OnFileSaveAs},
        {ChangePassword, &CProjectCommands::OnChangePassword}};
    for (const auto &[id, handler] : handlers)
        m_frame.SetCommandHandler(id, [this, handler = handler] { (this->*handler)(); });
    // Exit and the close box both arrive as a close event.
    m_frame.installEventFilter(this);
    m_frame.SetProjectGate([this] { return m_doc.IsProjectOpen() != FALSE; });
    // Every command that changes or deletes groups ends by updating the views, in whichever
    // view it ran: the group pane then names the group that is current.
    connect(&m_frame, &CMainFrame::ViewsUpdated, this, &CProjectCommands::UpdateGroupPane);
}

CProjectCommands::~CProjectCommands()
{
    m_frame.removeEventFilter(this);
    m_frame.SetProjectGate({});
    for (const int id : {FileNew, FileOpen, FileSave, SaveAs, ChangePassword})
        m_frame.SetCommandHandler(id, {});
    if (m_doc.GetPrompts() == &m_prompts)
        m_doc.SetPrompts(nullptr);
}

bool CProjectCommands::OpenFirstProject()
{
    // What a Save As killed in an earlier run left is removed before any list is shown.
    CSaveAsScratch::RemoveLeftovers(m_app.m_strBaseDirectory);
    bool opened = false;
    if (m_app.m_strShortProject.isEmpty()) {
        opened = m_doc.CreateNewProject(TRUE);
    } else {
        QString name = m_app.m_strShortProject;
        // A project another copy holds (the user was told) leads back to the chooser, where
        // another one may be chosen, or Quit.
        for (bool choose = true; choose;) {
            choose = false;
            switch (m_prompts.ChooseProject(m_app.m_strBaseDirectory, name)) {
            case CDialogProjectPrompts::kQuit: m_prompts.Quit(); return false;
            case CDialogProjectPrompts::kNew: opened = m_doc.CreateNewProject(TRUE); break;
            case CDialogProjectPrompts::kOpen:
                name = name.trimmed();
                if (name.isEmpty()) {
                    m_doc.CloseProject();
                    opened = m_doc.CreateNewProject(TRUE);
                } else {
                    opened = m_doc.OpenNamedProject(name);
                    choose = !opened && m_doc.WasLockRefused() && !m_prompts.IsQuitRequested();
                }
                break;
            }
        }
    }
    if (!opened || m_prompts.IsQuitRequested())
        return false;
    ShowProjectState(true);
    return true;
}

void CProjectCommands::OnFileNew()
{
    if (!m_doc.SaveModified())
        return;
    m_doc.CloseReportWindows();
    const bool created = m_doc.CreateNewProject(TRUE);
    ShowProjectState(created);
}

void CProjectCommands::OnFileOpen()
{
    UpdateGroupPane();
    UpdateYearPane();
    if (!m_doc.SaveModified())
        return;
    QString name = m_app.m_strShortProject;
    switch (m_prompts.ChooseProject(m_app.m_strBaseDirectory, name)) {
    case CDialogProjectPrompts::kQuit:
        // Here the chooser's Quit only cancels the command.
        return;
    case CDialogProjectPrompts::kNew:
        m_doc.CloseReportWindows();
        m_doc.CreateNewProject(TRUE);
        ShowProjectState(false);
        return;
    case CDialogProjectPrompts::kOpen:
        // An empty choice leaves no project open.
        m_doc.CloseReportWindows();
        m_doc.OpenNamedProject(name.trimmed());
        ShowProjectState(true);
        return;
    }
}

void CProjectCommands::OnFileSave()
{
    const CWaitCursor wait;
    m_doc.OnFileSave();
}

void CProjectCommands::OnFileSaveAs()
{
    if (!m_doc.IsProjectOpen())
        return;
    // The dialog refuses names in use: those a killed Save As left are freed first.
    CSaveAsScratch::RemoveLeftovers(m_app.m_strBaseDirectory);
    QString newName;
    if (!m_prompts.AskSaveAsName(m_app.m_strBaseDirectory, m_app.m_strShortProject, newName))
        return;
    m_doc.CloseReportWindows();
    m_doc.SaveProjectAs(newName);
    ShowProjectState(true);
}

void CProjectCommands::OnFileClose()
{
    if (!m_doc.SaveModified())
        return;
    m_doc.CloseProject();
    ShowProjectState(true);
}

void CProjectCommands::OnChangePassword()
{
    if (!m_doc.IsProjectOpen())
        return;
    // The new digest lives in the dictionary until the next save; marking the project
    // modified makes sure closing the program offers that save.
    if (m_prompts.ChangePassword(m_doc.m_dictionary))
        m_doc.SetModifiedFlag(TRUE);
}

bool CProjectCommands::CanClose()
{
    if (!m_doc.IsProjectOpen())
        return true;
    return m_doc.SaveModified();
}

bool CProjectCommands::eventFilter(QObject *watched, QEvent *event)
{
    // A running computation keeps the window open on its own (the frame refuses the close).
    if (watched == &m_frame && event->type() == QEvent::Close && !m_frame.IsComputing() && !CanClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CProjectCommands::UpdateYearPane()
{
    if (m_frame.GetViewMode() == GoalMode)
        return;
    const CPreferences &preferences = m_doc.m_preferences;
    const QString text = preferences.m_bAllYears ? QStringLiteral("All Years") : QString::number(preferences.m_nYear);
    m_frame.m_strYearText = text;
    m_frame.SetPaneText(1, text);
    m_frame.FitPaneToText(1);
}

void CProjectCommands::UpdateGroupPane()
{
    const CFilter *group = m_doc.m_filters.GetCurrentFilter();
    const QString text = group ? group->GetName() : QStringLiteral("No Filter");
    // Kept in every view: the database view shows it again when the frame switches back.
    m_frame.m_strGroupText = text;
    if (m_frame.GetViewMode() != DatabaseMode)
        return;
    m_frame.SetPaneText(2, text);
    m_frame.FitPaneToText(2);
}

QString CProjectCommands::WindowTitle() const
{
    return m_doc.IsProjectOpen() ? m_app.MainWindowTitle() : QStringLiteral("JOV");
}

void CProjectCommands::ShowProjectState(bool showDatabaseView)
{
    // Another project, or none: the grid must not keep the rows of the one before.
    m_doc.m_bRefreshList = TRUE;
    if (showDatabaseView || m_doc.IsProjectOpen())
        m_frame.ShowDatabaseView();
    m_frame.UpdateAllViews();
    UpdateGroupPane();
    UpdateYearPane();
    m_frame.setWindowTitle(WindowTitle());
}
