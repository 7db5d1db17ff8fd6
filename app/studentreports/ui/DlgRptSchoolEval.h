#pragma once

#include "app/reports/options/ReportOptionsDialog.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "platform/base/Types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class CComboVariables;
class CComboYears;
class CJOVDoc;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The set-up of a school performance report: its title, its year and one of the eight
// questions, "Edit Charts", and the reset of the question texts kept in the configuration
// database. The caller sets the members and the year box's year, runs the dialog and, after
// OK, reads them back (m_nQuestion is the question's index, 0 to 7).
class CDlgRptSchoolEval : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kQuestions = 8;

    explicit CDlgRptSchoolEval(QWidget *parent = nullptr);
    ~CDlgRptSchoolEval() override;

    void OnInitDialog() override;
    // Puts the stored question texts on their buttons.
    void LoadQuestions();
    // FALSE for an empty text or a question outside 1 to 8.
    BOOL SetQuestionCaption(int question, const QString &text);
    void OnResetQuestions();
    void accept() override;

    CJOVDoc *m_pDoc = nullptr;
    BOOL m_bEditCharts = FALSE;
    QString m_strCaption;
    QString m_strTitle;
    int m_nQuestion = 0; // negative: none chosen

    QLineEdit *TitleEdit() const { return m_pTitle; }
    QLineEdit *CaptionEdit() const { return m_pCaption; }
    CComboYears *Years() const { return m_pYears; }
    QCheckBox *EditChartsCheck() const { return m_pEditCharts; }
    // Question 1 to 8.
    QRadioButton *QuestionButton(int question) const;
    QPushButton *ResetButton() const { return m_pReset; }

private:
    QLabel *m_pTitleLabel;
    QLineEdit *m_pTitle;
    QLabel *m_pYearLabel;
    CComboYears *m_pYears;
    QCheckBox *m_pEditCharts;
    std::array<QRadioButton *, kQuestions> m_apQuestions{};
    QButtonGroup *m_pQuestionGroup;
    QPushButton *m_pReset;
    QLabel *m_pCaptionLabel;
    QLineEdit *m_pCaption;
};

// The variables of a school performance question: the question's text for editing and, per
// variable of the question, the project column that stands for it. The caller fills it with
// SetVariableCount, AddVariable and m_strQuestion, runs it and, after OK, reads m_anChosen
// (one column per row in use) and m_strQuestion.
class CDlgRptSchoolVariables : public CReportOptionsDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;

    explicit CDlgRptSchoolVariables(QWidget *parent = nullptr);
    ~CDlgRptSchoolVariables() override;

    void SetVariableCount(int count) { m_nCount = count; }
    void AddVariable(const QString &name, int column, int typeMask);
    // The column when the dictionary marks it as used, else -1: a row whose column holds no
    // data opens without a chosen variable.
    int GetUsableColumn(int column) const;

    void OnInitDialog() override;
    void accept() override;

    QStringList m_astrNames;
    QList<int> m_anColumns;
    QList<int> m_anTypeMasks;
    QList<int> m_anChosen;
    CJOVDoc *m_pDoc = nullptr;
    QString m_strQuestion;
    int m_nCount = 0;

    // Row 1 to 8.
    QLabel *RowLabel(int row) const { return m_apLabels.at(static_cast<size_t>(row - 1)); }
    CComboVariables *RowPicker(int row) const { return m_apPickers.at(static_cast<size_t>(row - 1)); }
    QLineEdit *QuestionEdit() const { return m_pQuestion; }

private:
    QLineEdit *m_pQuestion;
    std::array<QLabel *, kRows> m_apLabels{};
    std::array<CComboVariables *, kRows> m_apPickers{};
};

// Fill the dialog from the struct, run it and, on OK only, write the choices back.
BOOL RunSchoolEvalSetup(CJOVDoc &doc, SchoolEvalSetup &setup, QWidget *parent = nullptr);
BOOL RunSchoolVariables(CJOVDoc &doc, SchoolVariablesChoice &choice, QWidget *parent = nullptr);

// The two dialogs as the report asks for them, over the window the parent function gives.
CSchoolPerformanceDialogs MakeSchoolPerformanceDialogs(std::function<QWidget *()> parent = {});
