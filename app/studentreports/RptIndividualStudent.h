#pragma once

#include "app/reports/Report.h"
#include "app/studentreports/ISRSectionInfo.h"
#include "app/studentreports/StudentSheet.h"

#include <QString>

#include <memory>
#include <vector>

class CRecJoinStudent;

// The report kind "Individual Student Report": it draws nothing in a window. A run selects
// the students of the report's group with data in the years of both sections, asks for
// confirmation, writes one sheet per student as one print batch of the reports database
// through the external report writer, and starts the print manager on that database.
class CRptIndividualStudent : public CReport
{
    JOV_DECLARE_SERIAL(CRptIndividualStudent)
public:
    static constexpr int kSectionCount = 2;

    CRptIndividualStudent();
    ~CRptIndividualStudent() override;

    void Serialize(CArchive &ar) override;
    std::unique_ptr<CReport> Duplicate() override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    BOOL UsesVariable(int column) override;
    int GetClassDataVersion() const override { return 1; }
    QString GetTypeName() const override { return QStringLiteral("Individual Student Report"); }
    int GetTypeCode() const override { return RT_INDIVIDUALSTUDENT; }
    QString GetYearText() const override;
    int GetProgressStepCount() const override { return m_nStudentCount + 1; }

    // ---- The selection of a run
    // The WHERE text of the current global group; empty without one.
    QString GetGroupWhere();
    // "[Student ID] IN (...)" of the students with a row in that year.
    static QString BuildInYearClause(unsigned int year);
    QString BuildCountSQL();
    // The filter of the cursor over one section's year (0 or 1).
    QString BuildCursorFilter(int section);

    // ---- One student's sheet
    void FillSheetHeader(CStudentSheet *pSheet);
    // "Last, First"; either alone; "<No Student Name>" for none.
    static QString StudentName(const QString &lastName, const QString &firstName);
    // The caption of a student's progress step: "(n/count) ID: Last, First".
    QString StudentStepCaption(int n, CDaoRecordset *pCursor) const;
    // The sheet of the student on the first cursor's row (second cursor for section 2;
    // null when it holds no row of that student).
    void FillStudentSheet(CStudentSheet &sheet, CDaoRecordset *pFirst, CDaoRecordset *pSecond);

    std::vector<ISRSectionInfo> m_aSectionInfo;
    int m_nStudentCount = 0;
    int m_nComparison = 0;

private:
    void FreeCursors();
    BOOL OpenCursors();
    // Puts the second cursor on the first cursor's student; FALSE when it has none.
    bool AlignSecondCursor(const QString &studentID);
    BOOL RunBatch(CStudentSheetWriter &writer);
    void Advance(const QString &text);
    void BeginStep(int items, const QString &caption);

    std::unique_ptr<CRecJoinStudent> m_pStudents1;
    std::unique_ptr<CRecJoinStudent> m_pStudents2; // null when both sections share a year
};
