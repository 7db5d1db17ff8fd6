#pragma once

#include "platform/ui/DialogRunner.h"
#include "app/document/CommandPrompts.h"

#include <QString>

#include <functional>

class CFilterList;
class CJOVDoc;
class CMainFrame;
class QWidget;

// The text commands of the main window: Import, Export, the import-or-export chooser and
// Summary Extract. It sets their handlers on the frame for as long as it lives. The file
// dialogs and the dialog runner can be replaced, so that tests drive the commands.
class CTextCommands
{
public:
    CTextCommands(CJOVDoc &doc, CMainFrame &frame);
    ~CTextCommands();
    CTextCommands(const CTextCommands &) = delete;
    CTextCommands &operator=(const CTextCommands &) = delete;

    void OnImport();
    void OnExport();
    void OnImportExport();

    void SetDialogRunner(CDialogRunner runner) { m_runner = std::move(runner); }
    // The open and save dialogs: the chosen path (and the save dialog's filter index), empty for Cancel.
    std::function<QString()> m_openFile;
    std::function<QString(int &filter)> m_saveFile;

private:
    int Run(QDialog &dialog) const { return RunDialog(m_runner, dialog); }

    CJOVDoc &m_doc;
    CMainFrame &m_frame;
    CDialogRunner m_runner;
};

// The Summary Extract dialog for the document's command; TRUE for OK, with the choice filled in.
bool AskSummaryExtract(CJOVDoc &doc, CFilterList &groups, CSummaryExtractChoice &choice, QWidget *parent);
