#pragma once

#include "platform/ui/DialogRunner.h"
#include "app/textio/ImportMatch.h"
#include "app/textio/ImportPages.h"

#include <QPointer>
#include <QWidget>

class CJOVDoc;

// The import wizard with the program's dialogs: the pages, their message boxes, the Date
// Format dialog and the two variable dialogs. Every dialog goes through one runner, so that
// tests can drive the pages without an event loop.
class CDialogImportPages : public CImportPages, public CImportMatchPrompts
{
public:
    CDialogImportPages(CJOVDoc &doc, QWidget *parent);

    void SetDialogRunner(CDialogRunner runner) { m_runner = std::move(runner); }

    // ---- CImportPages
    void ShowError(const QString &text) override;
    // The same dialog for the load's list and for the matching page's list of one column.
    void ShowProblems(const CImportProblems &problems, const QString &importPath) override;
    bool AskHeaderRow(TextParser &parser, int &header) override;
    bool RunMatch(TextParser &parser, CImportMatchState &state) override;
    ReviewResult RunReview(TextParser &parser, CImportColumnArray &columns) override;
    bool AskVariableNames(int &choice, bool &showNew) override;
    std::unique_ptr<CImportProgress> MakeProgress() override;

    // ---- CImportMatchPrompts
    void Inform(const QString &text) override;
    void Stop(const QString &text) override;
    bool AskYesNo(const QString &question) override;
    bool AskDateFormat(const QString &column, const QStringList &unreadDates, int &index) override;
    bool EditProperties(int column, CColumnDesc &desc) override;
    bool EditDefinition(int column, CColumnDesc &desc, CCategoryArray &newCategories) override;

private:
    int Run(QDialog &dialog) const { return RunDialog(m_runner, dialog); }

    CJOVDoc &m_doc;
    QPointer<QWidget> m_pParent;
    CDialogRunner m_runner;
};
