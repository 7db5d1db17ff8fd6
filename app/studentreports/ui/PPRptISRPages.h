#pragma once

#include "app/studentreports/ISRSectionInfo.h"
#include "platform/base/Types.h"

#include <QWizardPage>

#include <functional>

class CComboGroups;
class CComboVariables;
class CComboYears;
class CJOVDoc;
class CListGroups;
class CListVariables;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// Runs a cut-point dialog of the slice-bar page; empty: modally.
using ISRCutPointRunner = std::function<BOOL(QWidget *parent, QDialog &dialog)>;

// The introduction: the report's title and which school value stands beside the student's.
class CPPRptISRIntro : public QWizardPage
{
    Q_OBJECT
public:
    explicit CPPRptISRIntro(QWidget *parent = nullptr);

    // Fields to controls; controls to fields.
    void Load();
    void Store();

    QString m_strTitle;
    int m_nQuestion = -1;
    CJOVDoc *m_pDoc = nullptr;

    QLineEdit *TitleEdit() const { return m_pTitle; }
    QComboBox *QuestionCombo() const { return m_pQuestion; }

    void initializePage() override;
    bool validatePage() override;

private:
    QLineEdit *m_pTitle;
    QComboBox *m_pQuestion;
};

// A section's first page: its title and year, the optional categorical heading variable and
// up to eight numeric variables of the compare list.
class CPPRptISRSectionA : public QWizardPage
{
    Q_OBJECT
public:
    static constexpr unsigned int kMaxVariables = 8;

    explicit CPPRptISRSectionA(QWidget *parent = nullptr);

    // The section's settings into the controls (the pickers need the document first).
    void Load(CJOVDoc *pDoc);
    void Store();
    // The title and year as the controls hold them now.
    QString CurrentTitle() const;
    int CurrentYear() const;

    QString m_strPageTitle;
    CISRSectionPageA m_data;

    QLineEdit *TitleEdit() const { return m_pTitle; }
    CComboYears *YearCombo() const { return m_pYear; }
    CComboVariables *HeadingCombo() const { return m_pHeading; }
    CListVariables *VariableList() const { return m_pVariables; }
    QLabel *VariablesLabel() const { return m_pVariablesLabel; }

    void initializePage() override;
    bool validatePage() override;

private:
    QLabel *m_pPageTitle;
    QLineEdit *m_pTitle;
    CComboYears *m_pYear;
    CComboVariables *m_pHeading;
    QLabel *m_pVariablesLabel;
    CListVariables *m_pVariables;
    QLabel *m_pPicture;
};

// A section's second page: the chart variable (cut into slices on the slice-bar page) and up
// to three comparison groups.
class CPPRptISRSectionB : public QWizardPage
{
    Q_OBJECT
public:
    static constexpr unsigned int kMaxGroups = 3;

    explicit CPPRptISRSectionB(QWidget *parent = nullptr);

    void Load(CJOVDoc *pDoc);
    void Store();

    QString m_strPageTitle;
    CISRSectionPageB m_data;
    // The section's first page, whose title and year this page shows.
    CPPRptISRSectionA *m_pPageA = nullptr;
    ISRCutPointRunner m_runCutPoints;

    QLineEdit *NameEdit() const { return m_pName; }
    QLineEdit *YearEdit() const { return m_pYearShown; }
    QLabel *ChartTitle() const { return m_pChartTitle; }
    CComboVariables *VariableCombo() const { return m_pVariable; }
    CListGroups *GroupList() const { return m_pGroups; }

    void initializePage() override;
    bool validatePage() override;

    // The slice-bar page's cut-point dialog over the chosen column; TRUE when it gave slices.
    BOOL EditSlices();

private:
    CJOVDoc *m_pDoc = nullptr;
    QLabel *m_pPageTitle;
    QLineEdit *m_pName;
    QLineEdit *m_pYearShown;
    QLabel *m_pChartTitle;
    CComboVariables *m_pVariable;
    CListGroups *m_pGroups;
    QLabel *m_pPicture;
};

// The summary: the titles and years chosen, the school, and the report's group.
class CPPRptISRSummary : public QWizardPage
{
    Q_OBJECT
public:
    explicit CPPRptISRSummary(QWidget *parent = nullptr);

    void Load(CJOVDoc *pDoc, const CFilterList &groups);

    QString m_strSchool;
    CPPRptISRIntro *m_pIntro = nullptr;
    CPPRptISRSectionA *m_pPageA1 = nullptr;
    CPPRptISRSectionA *m_pPageA2 = nullptr;

    QLineEdit *TitleEdit() const { return m_pTitle; }
    QLineEdit *SectionTitle(int section) const { return section == 0 ? m_pTitle1 : m_pTitle2; }
    QLineEdit *SectionYear(int section) const { return section == 0 ? m_pYear1 : m_pYear2; }
    QLineEdit *SchoolEdit() const { return m_pSchool; }
    CComboGroups *GroupCombo() const { return m_pGroup; }

    void initializePage() override;
    bool validatePage() override;

private:
    QLineEdit *m_pTitle;
    QLineEdit *m_pTitle1;
    QLineEdit *m_pYear1;
    QLineEdit *m_pTitle2;
    QLineEdit *m_pYear2;
    QLineEdit *m_pSchool;
    CComboGroups *m_pGroup;
};
