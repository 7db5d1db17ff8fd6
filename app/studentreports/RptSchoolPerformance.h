#pragma once

#include "app/reports/Report.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CFilterList;
class CReportCollection;

// The roles the questions give to columns, named by the column of the built-in schema that
// plays the role by default.
enum SchoolPerformanceVariableCode : int {
    SPV_GENDER = 5,
    SPV_ETHNICITY = 7,
    SPV_LUNCH = 11,
    SPV_GRADE = 26,
    SPV_LANGUAGE = 27,
    SPV_NRT_LANGUAGE_ARTS = 88,
    SPV_NRT_MATH = 89,
    SPV_PBA_LANGUAGE_ARTS = 90,
    SPV_PBA_MATH = 91,
    SPV_OPTIONAL_SCORE_1 = 92,
    SPV_OPTIONAL_SCORE_8 = 99,
};

// The report kind "School Performance": it answers one of eight fixed questions about the
// school with a set of ordinary reports (pies, crosstabs, tables, histograms, floating bars,
// question tables, advanced tables, bar and percentile bar charts) that it makes once and
// adds to the report collection as reports of their own. It draws and computes nothing and
// keeps nothing in the ".rpt" archive; the question texts and the column that stands for
// each role live in the project's configuration database ("WUZQuestions", "WUZVariables").
//
// The children belong to the collection: the report only remembers which ones it made, by a
// handle that empties when a child is deleted.
class CRptSchoolPerformance : public CReport
{
    JOV_DECLARE_SERIAL(CRptSchoolPerformance)
public:
    static constexpr int kQuestionCount = 8;

    CRptSchoolPerformance();
    ~CRptSchoolPerformance() override;

    // ---- The report interface
    void Serialize(CArchive &ar) override;
    std::unique_ptr<CReport> Duplicate() override { return nullptr; }
    BOOL Attach(CJOVDoc *pDoc) override;
    // The set-up dialog; the first confirmed set-up builds the children.
    BOOL Edit() override;
    // On screen, draws what to do instead of a chart (NothingToDrawText); prints nothing
    // (FALSE on a printer).
    BOOL Draw(CDC *pDC, CRect rect) override;
    // Where the reports it made are listed, and how to see one.
    QString NothingToDrawText() const;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override { return {}; }
    BOOL UsesVariable(int) override { return FALSE; }
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("School Performance"); }
    int GetTypeCode() const override { return RT_SCHOOLPERFORMANCE; }
    int GetProgressStepCount() const override;

    // ---- Questions and their variables

    // For the chosen question, row by row: role name, code, column and type mask.
    void GetQuestionVariables(QStringList &names, std::vector<int> &codes, std::vector<int> &columns,
                              std::vector<int> &typeMasks);
    // The column that stands for the code in the chosen question (the code itself by default).
    int ResolveVariable(int code) const;
    QString GetVariableName(int column) const;
    // The stored wording, or the default text when none is stored.
    QString GetQuestionText(int question) const;
    void SetQuestionText(int question, const QString &text);
    void LoadVariableMap();
    void SaveVariableMap();
    // The variables dialog before a build; FALSE on Cancel.
    BOOL SelectQuestionVariables();
    BOOL BuildChildReports();
    // Each child's own settings dialog in turn, until one is cancelled.
    BOOL EditChildReports();
    // The children made by the last build that still exist, in the order they were made.
    std::vector<CReport *> GetChildReports() const;

    static int MakeVariableKey(int question, int code) { return question * 1000 + code; }
    static int GetKeyCode(int key) { return key % 1000; }
    static int GetKeyQuestion(int key) { return key / 1000; }
    static QString GetVariableCodeName(int code);
    static int GetOrigVarType(int code);
    static QString GetDefaultQuestionText(int question);
    // The question's codes in the order of the variables dialog's rows.
    static std::vector<int> GetQuestionCodes(int question);

    // ---- The builders (RptSchoolPerformanceBuild.cpp)

    BOOL BuildQuestion1();
    BOOL BuildQuestion2();
    BOOL BuildQuestion3();
    BOOL BuildQuestion4();
    BOOL BuildQuestion5();
    BOOL BuildQuestion6();
    BOOL BuildQuestion7();
    BOOL BuildQuestion8();

    void SetUpChildReport(CReport *pChild, const QString &name, int year, const CFilterList *pGroups);
    std::unique_ptr<CReport> MakePie(const QString &name, int column, int year, BOOL showCounts, BOOL ignoreBlank);
    std::unique_ptr<CReport> MakeCrosstab(const QString &name, int columnVariable, int rowVariable, int year,
                                          BOOL percentages, BOOL includeMissing);
    std::unique_ptr<CReport> MakeTable(const QString &name, int year, const std::vector<int> &columns,
                                       CFilterList *pRowGroups, BOOL middleValue, BOOL longitudinal);
    std::unique_ptr<CReport> MakeHistogram(const QString &name, int year, int column, BOOL normalCurve,
                                           BOOL meanAndDeviation);
    std::unique_ptr<CReport> MakeFloatingBar(const QString &name, int year, const std::vector<int> &columns,
                                             const CFilterList *pGroups);
    std::unique_ptr<CReport> MakeQuestionsTable(const QString &name, int year, int column, const CFilterList &groups,
                                                BOOL average, BOOL howMany, BOOL middleScore, BOOL percent);
    std::unique_ptr<CReport> MakeBarChart(const QString &name, int year, int column, int operatorType,
                                          const CFilterList &groups, float cutScore);
    std::unique_ptr<CReport> MakeAdvancedTable(const QString &name, int year, const CFilterList &rowGroups,
                                               const CFilterList &columnGroups, int column, BOOL middleValue);
    std::unique_ptr<CReport> MakePercentileBarChart(const QString &name, int year, int column,
                                                    const CFilterList &groups, int sections, BOOL showCount);

    // All students hidden, then one group per category of positive value, in the order of
    // the sorted category list.
    void AddCategoryGroups(CFilterList &groups, int column);
    static void GetVisibleGroupIndexes(const CFilterList &groups, std::vector<int> &indexes);

    // ---- Members

    std::vector<std::weak_ptr<CReport>> m_aChildReports;
    int m_nQuestion = -1;
    int m_nYear = 0; // the children's year
    std::map<int, int> m_mapVariables;

private:
    CReportCollection *GetCollection() const;
    // Into the collection and the child list; a report that cannot join is dropped.
    void AddChildReport(std::unique_ptr<CReport> pChild);
    // The question codes' columns and names, in order.
    std::vector<int> Columns(const std::vector<int> &codes) const;
    QString Name(int code) const { return GetVariableName(ResolveVariable(code)); }
    QString JoinedNames(const std::vector<int> &codes) const;
    // A new group set with one group per category of the code's column.
    std::unique_ptr<CFilterList> CategoryGroups(int code);
    // Questions 3 to 5: a table, then a floating bar and a question table per code.
    void BuildGradePerformance(const QString &prefix, const std::vector<int> &codes);
    // The middle values of the codes' columns per group.
    void AddScoreTable(const QString &prefix, const std::vector<int> &codes, CFilterList &rows);
    // Questions 6 to 8: one advanced table, and one bar chart of the percent at or above the
    // cut score, per standard score.
    void AddAdvancedTables(const QString &prefix, const CFilterList &rows, const CFilterList &columns,
                           BOOL middleValue);
    void AddPercentAtOrAboveCharts(const QString &prefix, const CFilterList &groups);
    void UpdateViews();
};
