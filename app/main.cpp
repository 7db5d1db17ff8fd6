#include "app/dataentry/ui/VariableDialogs.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DocView.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/groups/ui/GoalWizard.h"
#include "app/reports/Report.h"
#include "app/reports/ReportArchivePart.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/ReportDialogs.h"
#include "app/reports/ui/ViewFactory.h"
#include "app/textio/ui/TextCommands.h"

#include <QApplication>
#include <QDir>

#include <memory>

int main(int argc, char **argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ozmark"));
    QApplication::setApplicationName(QStringLiteral("JOV"));

    const QString programFolder = QCoreApplication::applicationDirPath();
    // The settings dialogs of the report kinds, lent to the document's report collection;
    // declared first, so it outlives the document.
    CReportDialogs reportDialogs;
    RegisterBasicChartDialogs(reportDialogs);
    CJOVApplication app;
    // Declared after the application, so it goes before the frame and document it serves.
    std::unique_ptr<CProjectCommands> commands;
    std::unique_ptr<CDocumentCommands> documentCommands;
    std::unique_ptr<CTextCommands> textCommands;
    CJOVApplication::StartOptions options;
    options.programFolder = programFolder;
    options.helpFolders = {QDir(programFolder).filePath(QStringLiteral("help")),
                           QDir(programFolder).filePath(QStringLiteral("../help")),
#ifdef JOV_HELP_DIR
                           QStringLiteral(JOV_HELP_DIR)
#endif
    };
    options.viewFactory = MakeJOVView;
    options.openFirstProject = [&commands, &documentCommands, &textCommands, &reportDialogs](CJOVApplication &started) {
        CJOVDoc *doc = started.GetDocument();
        // Also the document's CDocumentReports, which its commands reach it through.
        auto reports = std::make_unique<CReportArchivePart>(doc);
        reports->SetEditor(&reportDialogs);
        doc->SetReportCollection(std::move(reports));
        commands = std::make_unique<CProjectCommands>(started);
        documentCommands = std::make_unique<CDocumentCommands>(started, *commands);
        documentCommands->Prompts().SetReportTitle([](const CReport &report) { return report.GetTitle(); });
        documentCommands->Prompts().SetNewGoalAction([application = &started](CGoal &goal) {
            return AskNewGoal(*application->GetDocument(), goal, application->GetMainFrame());
        });
        documentCommands->Prompts().SetVariableActions(
            {[application = &started] { PickVariableToEdit(*application->GetDocument(), application->GetMainFrame()); },
             [application = &started](int column, CColumnDesc &desc, CVariableSpecification &spec) {
                 return AskVariableSpecification(*application->GetDocument(), column, desc, spec,
                                                 application->GetMainFrame());
             }});
        documentCommands->Prompts().SetSummaryExtractAction(
            [application = &started](CFilterList &groups, CSummaryExtractChoice &choice) {
                return AskSummaryExtract(*application->GetDocument(), groups, choice, application->GetMainFrame());
            });
        textCommands = std::make_unique<CTextCommands>(*started.GetDocument(), *started.GetMainFrame());
        CVariableChooser::Install([application = &started](const CVariableRequest &request) {
            return ChooseVariable(request, application->GetMainFrame());
        });
        return commands->OpenFirstProject();
    };
    if (!app.InitInstance(options))
        return 0;
    return QApplication::exec();
}
