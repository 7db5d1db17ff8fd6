#pragma once

#include "app/document/CommandPrompts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CDlgProgress;
class QDialog;

// The document commands' questions asked with the program's dialogs and message boxes. Every
// dialog goes through one runner, so that tests can answer it without an event loop. What
// this library cannot reach (the report view and the reports' titles, the record sheet, the
// sort and summary dialogs) comes through replaceable actions; without one the question is
// answered as cancelled.
class CDialogCommandPrompts : public CCommandPrompts
{
public:
    // Shows the dialog modally and gives its result code.
    using DialogRunner = std::function<int(QDialog &)>;

    struct ViewActions
    {
        std::function<void()> updateAllViews;
        std::function<void()> updateYearPane;
        std::function<void()> updateGroupPane;
    };
    struct ReportActions
    {
        std::function<bool()> isReportViewShown;
        std::function<CReport *()> selectedReport;
        std::function<void(const CReport &)> detach;
    };

    explicit CDialogCommandPrompts(QWidget *parent = nullptr);
    ~CDialogCommandPrompts() override;

    void SetParent(QWidget *parent) { m_pParent = parent; }
    void SetDialogRunner(DialogRunner runner);
    void SetViewActions(ViewActions actions) { m_views = std::move(actions); }
    void SetReportActions(ReportActions actions) { m_reports = std::move(actions); }
    // The goal wizard, which lives in a library above this one.
    void SetNewGoalAction(std::function<bool(CGoal &)> askNewGoal) { m_askNewGoal = std::move(askNewGoal); }
    // The variable picker and properties dialog, which live in a library above this one.
    struct VariableActions
    {
        std::function<void()> pickToEdit;
        std::function<bool(int column, CColumnDesc &desc, CVariableProperties &props)> specify;
    };
    void SetVariableActions(VariableActions actions) { m_variables = std::move(actions); }
    // The Summary Extract dialog, which lives in a library above this one.
    void SetSummaryExtractAction(std::function<bool(CFilterList &, CSummaryExtractChoice &)> ask)
    {
        m_askSummaryExtract = std::move(ask);
    }
    // The report's title (CReport::GetTitle), which lives in a library above this one.
    void SetReportTitle(std::function<QString(const CReport &)> title) { m_reportTitle = std::move(title); }
    // The record sheet and the Sort Records dialog, which live in the data-entry library.
    using RecordSheetAction = std::function<bool(const QStringList &, const std::vector<int> &, int, QStringList *)>;
    void SetRecordSheetAction(RecordSheetAction editRecords) { m_editRecords = std::move(editRecords); }
    void SetSortKeysAction(std::function<bool(CSortKeys &)> askSortKeys) { m_askSortKeys = std::move(askSortKeys); }

    bool AskNewStudent(QString &studentID, int &year, bool yearLocked) override;
    bool ConfirmExistingStudent(const QString &question) override;
    EditChoice AskEditExistingYear(const QString &question) override;
    bool EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index) override;
    QStringList LastEditedStudents() const override { return m_aLastEdited; }
    bool ConfirmDeleteStudent(const QString &question) override;
    bool AskYesNo(const QString &question) override;
    bool AskSortKeys(CSortKeys &keys) override;
    bool AskSummaryExtract(CFilterList &groups, CSummaryExtractChoice &choice) override;
    void SetProgress(int percent) override;
    void EndProgress() override;
    // The extract's progress window while it is on show; null otherwise.
    CDlgProgress *GetProgressDialog() const { return m_pProgress.get(); }

    bool AskNewGoal(CGoal &goal) override;
    int ChooseGoal(CGoalList &goals) override;
    bool ConfirmDeleteGoal(const CGoal &goal) override;
    CReport *GetSelectedReport() override;
    bool IsReportViewShown() override;
    bool ConfirmDeleteReport(const CReport &report) override;
    void DetachReport(const CReport &report) override;

    void PickVariableToEdit() override;
    bool AskVariableProperties(int column, CColumnDesc &desc, CVariableProperties &props) override;

    void UpdateAllViews() override;
    void UpdateYearPane() override;
    void UpdateGroupPane() override;

private:
    int Run(QDialog &dialog) const;

    QPointer<QWidget> m_pParent;
    DialogRunner m_runner;
    RecordSheetAction m_editRecords;
    QStringList m_aLastEdited;
    std::function<bool(CSortKeys &)> m_askSortKeys;
    ViewActions m_views;
    ReportActions m_reports;
    std::function<QString(const CReport &)> m_reportTitle;
    std::function<bool(CGoal &)> m_askNewGoal;
    VariableActions m_variables;
    std::function<bool(CFilterList &, CSummaryExtractChoice &)> m_askSummaryExtract;
    std::unique_ptr<CDlgProgress> m_pProgress;
};
