/*
 * Gives student report tests a filled document, a configured two-section report and services that
 * note what the report asks for. SetUp extends the charts fixture, opens a copy of the reports
 * database under m_dir, installs the services and then fills in the report. Their lambdas capture
 * the fixture, so a test can change an answer such as m_choice up to the moment it is used.
 * Writers share the fixture's one RecordedRun, which keeps the record after a writer is gone.
 */
#pragma once

#include "../charts/ChartsFixture.h"

#include "app/groups/Filter.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/StudentReportServices.h"

#include <QDir>

#include <functional>
#include <memory>
#include <vector>

// What the report asked of the sheet writer, in order.
struct RecordedRun
{
    QStringList calls; // "batch", "sheet", "batch row"
    std::vector<CStudentSheet> sheets;
    QString owner;
    // Compared with the number of sheets recorded so far, the failing one included. With 3, the
    // third sheet is in the list but only two job rows are in the database.
    int failAtSheet = 0; // 1-based; 0 never
    bool failBatchRow = false;
    std::function<void()> onSheet; // called as each sheet is written
};

// Holds only a reference, so the RecordedRun must outlive the writer. A second writer on the same
// run continues its lists and its sheet count.
class RecordingWriter : public CStudentSheetWriter
{
public:
    explicit RecordingWriter(RecordedRun &run) : m_run(run) {}
    QString BeginBatch() override
    {
        m_run.calls << QStringLiteral("batch");
        // The rows inserted below carry the batch ID 'B', not this value.
        return QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    }
    // A job row per sheet and the batch row, as the writer leaves them.
    int PrintSheet(const CStudentSheet &sheet, CDaoDatabase *pDatabase) override
    {
        m_run.calls << QStringLiteral("sheet");
        m_run.sheets.push_back(sheet);
        // Runs after the sheet is recorded and before the failure check and the insert, so the
        // hook sees the new sheet but not yet its job row.
        if (m_run.onSheet)
            m_run.onSheet();
        if (static_cast<int>(m_run.sheets.size()) == m_run.failAtSheet)
            return 0;
        pDatabase->Execute(QStringLiteral("INSERT INTO [Report_Jobs] ([Job ID], [Batch ID]) VALUES ('%1', 'B')")
                               .arg(sheet.m_TextField1.text),
                           dbFailOnError);
        return 1;
    }
    int PrintBatch(const QString &owner, CDaoDatabase *pDatabase) override
    {
        m_run.calls << QStringLiteral("batch row");
        // Kept before the failure check, so a test can still read the owner when the batch row is
        // made to fail.
        m_run.owner = owner;
        if (m_run.failBatchRow)
            return 0;
        pDatabase->Execute(QStringLiteral("INSERT INTO [Batch_Jobs] ([Batch ID]) VALUES ('B')"), dbFailOnError);
        return 1;
    }

private:
    RecordedRun &m_run;
};

// The thirty-six students of the charts' project with names, two comparison groups and an
// individual student report over 2002 (multi bar) and 2003 (slice bar) of the score.
class StudentReportTest : public ChartsTest
{
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this check keeps
        // the rest from running on a half-built document.
        if (HasFatalFailure())
            return;
        // Mid from position 2 drops the first character of the ID: an ID of S07 would give Last07
        // and First07.
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Last Name] = 'Last' & Mid([Student ID], 2), "
                            "[First Name] = 'First' & Mid([Student ID], 2)"));
        const QString reports = m_dir.filePath(QStringLiteral("Reports.MDB"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(JOV_BIN_DIR "/Reports.MDB"), reports));
        // QFile::copy takes over the permissions of the source, so a read-only template would
        // otherwise give a copy that refuses the writer's inserts.
        QFile::setPermissions(reports, QFile::ReadOwner | QFile::WriteOwner);
        m_doc.m_pReportsDatabase = std::make_unique<CDaoDatabase>();
        m_doc.m_pReportsDatabase->Open(reports);
        m_app.m_strBaseDirectory = m_dir.path();

        CStudentReportServices services;
        services.confirm = [this](const QString &text) {
            m_confirmTexts << text;
            return m_choice;
        };
        services.makeWriter = [this] { return std::make_unique<RecordingWriter>(m_run); };
        services.startProgram = [this](const QString &program, const QStringList &arguments, const QString &folder) {
            m_started << program << arguments << folder;
            return m_startWorks;
        };
        m_previousServices = SetStudentReportServices(std::move(services));

        Adopt(m_report);
        ISRSectionInfo &first = m_report.m_aSectionInfo[0];
        first.m_strSectionTitle = QStringLiteral("Reading");
        first.m_nSectionYear = 2002;
        first.m_nHeadingColumn = kKind;
        first.m_aColumns = {kScore, kDecimal};
        first.m_nChartColumn = kScore;
        AddEqualsGroup(first.m_ComparisonGroups, QStringLiteral("Alpha kids"), kKind, 1);
        AddEqualsGroup(first.m_ComparisonGroups, QStringLiteral("Beta kids"), kKind, 2);
        ISRSectionInfo &second = m_report.m_aSectionInfo[1];
        second.m_strSectionTitle = QStringLiteral("Math");
        second.m_nSectionYear = 2003;
        second.m_aColumns = {kScore};
        second.m_nChartColumn = kScore;
        AddEqualsGroup(second.m_ComparisonGroups, QStringLiteral("Gamma kids"), kKind, 3);
        SetSlices(second, {{0, 24}, {25, 49}, {50, 74}, {75, 100}});
    }

    void TearDown() override
    {
        // The installed lambdas capture this fixture, so they have to be replaced before it is
        // destroyed.
        SetStudentReportServices(std::move(m_previousServices));
        ChartsTest::TearDown();
    }

    // Replaces the slices of a section and numbers their labels from 1: {0, 24}, {25, 49} become
    // Band 1 and Band 2 with a count of 2. Set m_nChartColumn first, since its value is copied
    // here as the sliced column.
    static void SetSlices(ISRSectionInfo &section, const std::vector<std::pair<int, int>> &bounds)
    {
        section.m_SlicedVariable.m_nColumn = section.m_nChartColumn;
        section.m_SlicedVariable.m_aSlices.clear();
        int k = 0;
        for (const auto &[low, high] : bounds) {
            CSliceRange slice;
            slice.m_strLabel = QStringLiteral("Band %1").arg(++k);
            slice.m_nLow = low;
            slice.m_nHigh = high;
            section.m_SlicedVariable.m_aSlices.push_back(slice);
        }
        section.m_SlicedVariable.m_nSliceCount = k;
    }

    // Students with a row in both years, in the order of their IDs as text.
    QStringList StudentsOfBothYears(int y1, int y2, const QString &condition = QStringLiteral("1"))
    {
        // The condition may name columns of a or s, and its brackets keep an OR inside it from
        // widening the year test. It is filled in last, so a percent sign in it is not taken for a
        // placeholder.
        return Raw().Texts(QStringLiteral("SELECT a.[Student ID] FROM AnnualBackground a JOIN StudentBackground s ON "
                                          "s.[Student ID] = a.[Student ID] WHERE a.[Year] = %1 AND (%3) AND "
                                          "a.[Student ID] IN (SELECT [Student ID] FROM AnnualBackground WHERE [Year] = "
                                          "%2) ORDER BY a.[Student ID]")
                               .arg(y1)
                               .arg(y2)
                               .arg(condition));
    }

    long long ReportsRows(const QString &table)
    {
        RawDatabase raw(m_dir.filePath(QStringLiteral("Reports.MDB")));
        return raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table));
    }

    CRptIndividualStudent m_report;
    RecordedRun m_run;
    ISRPrintChoice m_choice = ISRPrintChoice::Print;
    bool m_startWorks = true;
    QStringList m_confirmTexts;
    // Flat list: program, its arguments, then folder. One start with two arguments adds four
    // entries.
    QStringList m_started;
    CStudentReportServices m_previousServices;
};
