#pragma once

#include "app/document/ui/DialogProjectPrompts.h"

#include <QObject>
#include <QString>

class CJOVApplication;
class CJOVDoc;
class CMainFrame;

// The File commands of the main window and the choice of the first project: New, Open, Save,
// Save As, Close, Change Password, and Exit asking to save a modified project. After each it
// brings the views, the year and group panes and the window title up to date. It lends its
// dialog prompts to the document for as long as it lives.
class CProjectCommands : public QObject
{
    Q_OBJECT
public:
    // The application must have its document and main frame.
    explicit CProjectCommands(CJOVApplication &app);
    ~CProjectCommands() override;

    CDialogProjectPrompts &Prompts() { return m_prompts; }

    // Start-up: the chooser (open, new or quit), or the new-project dialogs when no project
    // was open before. FALSE ends the program.
    bool OpenFirstProject();

    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    void OnChangePassword();
    // Whether the main window may close: a modified project is offered for saving first.
    bool CanClose();

    // Status pane 1: "All Years" or the selected year (not while the goal view is shown).
    void UpdateYearPane();
    // Status pane 2: the current group, or "No Filter". Kept for the database view while another
    // view is shown; run again whenever the views are updated.
    void UpdateGroupPane();
    // "<project> - JOV" while a project is open, else "JOV".
    QString WindowTitle() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // After a project was opened, created or closed: the database view, all views, the panes
    // and the title.
    void ShowProjectState(bool showDatabaseView);

    CJOVApplication &m_app;
    CJOVDoc &m_doc;
    CMainFrame &m_frame;
    CDialogProjectPrompts m_prompts;
};
