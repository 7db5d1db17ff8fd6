#pragma once

#include "app/document/ui/JOVApplication.h"
#include "app/reports/NewReportCommands.h"
#include "app/reports/options/ReportDialogs.h"

#include <memory>

class CDataEntryCommands;
class CDocumentCommands;
class CProjectCommands;
class CTextCommands;

// The main program put together: the application with its frame and document, the settings
// dialogs and New commands of the report kinds, and the command objects and dialogs that the
// layers above the document lend to it. main() and the tests that drive the whole program
// build it alike.
class CJOVProgram
{
public:
    CJOVProgram();
    ~CJOVProgram();
    CJOVProgram(const CJOVProgram &) = delete;
    CJOVProgram &operator=(const CJOVProgram &) = delete;

    CJOVApplication &Application() { return m_app; }
    // Lends the report collection, the commands and the dialogs to the started application's
    // document and frame; called from the start options' openFirstProject, before a project opens.
    void Assemble(CJOVApplication &started);
    // Lends the student reports the print confirmation over app's frame and the external
    // report writer; part of Assemble.
    static void JoinStudentReports(CJOVApplication *app);
    // The start options of the program as it ships, Assemble included; opens the first project.
    CJOVApplication::StartOptions StartOptions(const QString &programFolder);

    CProjectCommands &ProjectCommands() const { return *m_pProjectCommands; }
    CDocumentCommands &DocumentCommands() const { return *m_pDocumentCommands; }

private:
    // Declared in this order so that the commands go before the frame and document they serve,
    // and the report dialogs and the New commands' kinds outlive the document's report collection.
    CReportDialogs m_reportDialogs;
    CNewReportCommands m_newReports;
    CJOVApplication m_app;
    std::unique_ptr<CProjectCommands> m_pProjectCommands;
    std::unique_ptr<CDocumentCommands> m_pDocumentCommands;
    std::unique_ptr<CDataEntryCommands> m_pDataEntryCommands;
    std::unique_ptr<CTextCommands> m_pTextCommands;
};
