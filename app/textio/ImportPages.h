#pragma once

#include "app/textio/ImportColumn.h"

#include <QString>

#include <memory>

class CImportProblems;
class TextParser;
struct CImportMatchState;

// Shows the load's progress: the rows done out of the rows, and whether the user cancelled.
class CImportProgress
{
public:
    virtual ~CImportProgress() = default;
    // FALSE when the user asked to stop.
    virtual bool SetRowsDone(int done, int rows) = 0;
    // The check of the rows that comes before the load; FALSE when the user asked to stop.
    virtual bool SetRowsChecked(int done, int rows)
    {
        (void)done;
        (void)rows;
        return true;
    }
};

// The user's side of an import: the wizard's pages and its messages. The user interface shows
// its dialogs; tests answer from scripts.
class CImportPages
{
public:
    enum ReviewResult { kReviewOK, kReviewCancel, kReviewBack };
    // The variable-names page's choices.
    enum NamesChoice { kCurrentNames = 0, kFileNames = 1 };

    virtual ~CImportPages() = default;
    // A failure, with the exclamation icon.
    virtual void ShowError(const QString &text) = 0;
    // The problems that refused the file, all told at once; the list can be saved beside it.
    virtual void ShowProblems(const CImportProblems &problems, const QString &importPath) = 0;
    // The header-row page; FALSE for Cancel.
    virtual bool AskHeaderRow(TextParser &parser, int &header) = 0;
    // The matching page on its state; FALSE for Cancel.
    virtual bool RunMatch(TextParser &parser, CImportMatchState &state) = 0;
    virtual ReviewResult RunReview(TextParser &parser, CImportColumnArray &columns) = 0;
    // The variable-names page; FALSE when closed without OK.
    virtual bool AskVariableNames(int &choice, bool &showNew) = 0;
    // Null: the load runs without progress display.
    virtual std::unique_ptr<CImportProgress> MakeProgress() { return nullptr; }
};
