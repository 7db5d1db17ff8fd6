#pragma once

#include "app/document/CommandPrompts.h"
#include "platform/ui/DialogRunner.h"

#include <QStringList>

#include <functional>
#include <vector>

class CDialogCommandPrompts;
class CJOVDoc;
class CMainFrame;
class CSheetStudentEdit;
class QDialog;

// The main window's data-entry side: lends the record sheet and the Sort Records dialog to
// the document's prompts, and handles School Profile, Show Group and Show Year. Everything it
// installed is taken back when it goes.
class CDataEntryCommands
{
public:
    using DialogRunner = CDialogRunner;
    using SheetRunner = std::function<int(CSheetStudentEdit &)>;

    CDataEntryCommands(CJOVDoc &doc, CMainFrame &frame, CDialogCommandPrompts &prompts);
    ~CDataEntryCommands();
    CDataEntryCommands(const CDataEntryCommands &) = delete;
    CDataEntryCommands &operator=(const CDataEntryCommands &) = delete;

    // Tests answer the dialogs and the sheet without an event loop; empty runners exec.
    void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
    void SetSheetRunner(SheetRunner runner) { m_runSheet = std::move(runner); }

    bool EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index, QStringList *pEdited);
    bool AskSortKeys(CSortKeys &keys);
    void OnSchoolProfile();
    void OnShowGroup();
    void OnShowYear();

private:
    int Run(QDialog &dialog) const;

    CJOVDoc &m_doc;
    CMainFrame &m_frame;
    CDialogCommandPrompts &m_prompts;
    DialogRunner m_runDialog;
    SheetRunner m_runSheet;
};
