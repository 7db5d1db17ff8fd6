/*
 * Wires the program together in two stages. The constructor fills the tables of report dialogs and
 * New commands, which need no document. Assemble runs once the application has started: it gives
 * the document its report collection, creates the command objects and installs the callbacks that
 * open dialogs. StartOptions links the two by calling Assemble inside openFirstProject, so the
 * wiring is complete before the first project opens.
 */
#include "app/program/JOVProgram.h"

#include "app/charts/ui/ChartDialogs.h"
#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/VariableDialogs.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DocView.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/groups/ui/GoalWizard.h"
#include "app/program/HelpPages.h"
#include "app/program/NewReportKinds.h"
#include "app/reports/Report.h"
#include "app/reports/ReportArchivePart.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/ui/ViewFactory.h"
#include "app/studentreports/ui/DlgRptSchoolEval.h"
#include "app/studentreports/ui/StudentReportDialogs.h"
#include "app/studentreports/xrpt/XRptSheetWriter.h"
#include "app/tables/ui/TableDialogs.h"
#include "app/textio/ui/TextCommands.h"

#include <QDir>

CJOVProgram::CJOVProgram()
{
    RegisterBasicChartDialogs(m_reportDialogs);
    RegisterChartDialogs(m_reportDialogs);
    RegisterTableDialogs(m_reportDialogs);
    RegisterStudentReportDialogs(m_reportDialogs);
    RegisterNewReportKinds(m_newReports);
}

// The reverse of the order of creation: the document commands were built on *m_pProjectCommands,
// and the data entry commands hold on to the prompts of the document commands, so each user goes
// before what it refers to.
CJOVProgram::~CJOVProgram()
{
    m_pTextCommands.reset();
    m_pDataEntryCommands.reset();
    m_pDocumentCommands.reset();
    m_pProjectCommands.reset();
}

void CJOVProgram::Assemble(CJOVApplication &started)
{
    CJOVDoc *doc = started.GetDocument();
    CMainFrame *frame = started.GetMainFrame();
    // Also the document's CDocumentReports, which its commands reach it through.
    auto reports = std::make_unique<CReportArchivePart>(doc);
    // Both tables have to be set before the move below, which leaves this pointer empty.
    reports->SetEditor(&m_reportDialogs);
    reports->SetNewReportCommands(&m_newReports);
    doc->SetReportCollection(std::move(reports));

    m_pProjectCommands = std::make_unique<CProjectCommands>(started);
    m_pDocumentCommands = std::make_unique<CDocumentCommands>(started, *m_pProjectCommands);
    // One prompts object, owned by the document commands, is shared with the data entry commands.
    // The callbacks set further down therefore serve both.
    CDialogCommandPrompts &prompts = m_pDocumentCommands->Prompts();
    m_pDataEntryCommands = std::make_unique<CDataEntryCommands>(*doc, *frame, prompts);
    m_pTextCommands = std::make_unique<CTextCommands>(*doc, *frame);
    // The dialogs ask the application for its document and frame when they open.
    CJOVApplication *app = &started;
    prompts.SetReportTitle([](const CReport &report) { return report.GetTitle(); });
    // The callbacks keep the application's address, so the application has to outlive them.
    prompts.SetNewGoalAction([app](CGoal &goal) { return AskNewGoal(*app->GetDocument(), goal, app->GetMainFrame()); });
    prompts.SetVariableActions({[app] { PickVariableToEdit(*app->GetDocument(), app->GetMainFrame()); },
                                [app](int column, CColumnDesc &desc, CVariableProperties &props) {
                                    return AskVariableProperties(*app->GetDocument(), column, desc, props,
                                                                 app->GetMainFrame());
                                }});
    prompts.SetSummaryExtractAction([app](CFilterList &groups, CSummaryExtractChoice &choice) {
        return AskSummaryExtract(*app->GetDocument(), groups, choice, app->GetMainFrame());
    });
    frame->SetHelpPages(HelpPageOf);
    JoinStudentReports(app);
    // Supplies the runSetup that RegisterNewReportKinds tests. That test is a callback, so the
    // constructor could register it before these dialogs existed.
    SetSchoolPerformanceDialogs(MakeSchoolPerformanceDialogs([app] { return app->GetMainFrame(); }));
    CVariableChooser::Install(
        [app](const CVariableRequest &request) { return ChooseVariable(request, app->GetMainFrame()); });
}

// Takes a copy of the current services, replaces two entries and puts the whole set back, so the
// other entries keep what they had.
void CJOVProgram::JoinStudentReports(CJOVApplication *app)
{
    // The sheets' writer is the external report library's; the run asks for it when it prints.
    CStudentReportServices services = StudentReportServices();
    services.confirm = [app](const QString &countText) { return AskPrintConfirm(countText, app->GetMainFrame()); };
    // Each call makes a new writer, which the caller then owns.
    services.makeWriter = [] { return std::unique_ptr<CStudentSheetWriter>(std::make_unique<CXRptSheetWriter>()); };
    SetStudentReportServices(std::move(services));
}

CJOVApplication::StartOptions CJOVProgram::StartOptions(const QString &programFolder)
{
    CJOVApplication::StartOptions options;
    options.programFolder = programFolder;
    // Beside the program first, then one level up; a third folder joins the list only in builds
    // that define JOV_HELP_DIR.
    options.helpFolders = {QDir(programFolder).filePath(QStringLiteral("help")),
                           QDir(programFolder).filePath(QStringLiteral("../help")),
#ifdef JOV_HELP_DIR
                           QStringLiteral(JOV_HELP_DIR)
#endif
    };
    options.viewFactory = MakeJOVView;
    // Captures this object, which has to live as long as the options can be called. Assemble must
    // come first, because it creates the m_pProjectCommands used on the next line.
    options.openFirstProject = [this](CJOVApplication &started) {
        Assemble(started);
        return m_pProjectCommands->OpenFirstProject();
    };
    return options;
}
