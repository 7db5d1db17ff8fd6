#pragma once

#include "app/document/ui/DialogCommandPrompts.h"

class CJOVApplication;
class CJOVDoc;
class CMainFrame;
class CProjectCommands;

// The Database menu's record commands of the main window (Add Student, Delete Student, Delete
// All Students, Sort Records) and the Goals menu's Add Goal and Delete Goal, handled by the
// document. It lends its dialog prompts to the document for as long as it lives; their view
// updates go to the frame and the panes to the project commands.
class CDocumentCommands
{
public:
    // The application must have its document and main frame.
    CDocumentCommands(CJOVApplication &app, CProjectCommands &projectCommands);
    // Without project commands the panes are not updated.
    CDocumentCommands(CJOVDoc &doc, CMainFrame &frame, CProjectCommands *pProjectCommands = nullptr);
    ~CDocumentCommands();
    CDocumentCommands(const CDocumentCommands &) = delete;
    CDocumentCommands &operator=(const CDocumentCommands &) = delete;

    CDialogCommandPrompts &Prompts() { return m_prompts; }

private:
    CJOVDoc &m_doc;
    CMainFrame &m_frame;
    CDialogCommandPrompts m_prompts;
};
