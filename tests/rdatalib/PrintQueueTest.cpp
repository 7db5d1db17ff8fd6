/*
 * Tests the print queue tables, in which a batch row owns job rows through its Batch ID, and the
 * helpers that keep a status code and its word in step. The PrintQueue fixture inserts batches
 * with few members set, so numbers, issue time and the pending status have to come from the
 * database. The tests then read rows back through filters built by InBatch, move jobs from status
 * to status with SetStatus, and delete one batch while another must stay.
 */
#include "ReportsDb.h"

#include "rdatalib/JobStatus.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSBatchJobs.h"
#include "rdatalib/RSReportJobs.h"

#include "platform/dao/SqlText.h"

#include <vector>

namespace {

TEST(JobStatusText, WordOfEachCode)
{
    // The last two codes lie just outside the known range, 0 to 5, on either side, and must give
    // an empty text.
    const std::vector<std::pair<long, QString>> cases = {
        {JOB_PENDING, "Pending"},     {JOB_PRINTING, "Printing"}, {JOB_PAUSED, "Paused"}, {JOB_ABORTED, "Aborted"},
        {JOB_COMPLETED, "Completed"}, {JOB_ERROR, "Error"},       {6, QString()},         {-1, QString()},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(JobStatusText(code), text) << code;
}

TEST(SetJobStatus, WritesCodeAndWordTogetherAndRefusesUnknownCodes)
{
    CRSReportJobs job;
    EXPECT_TRUE(SetJobStatus(job, JOB_ABORTED));
    // The literal 3 pins the stored number itself, so renumbering the constants fails here even
    // though the code above would still compile.
    EXPECT_EQ(job.m_lStatus, 3);
    EXPECT_EQ(job.m_strStatusText, QStringLiteral("Aborted"));
    // A refused code must leave both members as they were, so that number and word cannot drift
    // apart.
    EXPECT_FALSE(SetJobStatus(job, 9));
    EXPECT_EQ(job.m_lStatus, 3);
    EXPECT_EQ(job.m_strStatusText, QStringLiteral("Aborted"));
}

// A batch written as the external report writer writes it: identifiers and owner only.
class PrintQueue : public ReportsDbTest
{
protected:
    // Returns the identifier of the new batch. With jobs at 0 the batch row is written without job
    // rows.
    QString AddBatch(int jobs)
    {
        const QString batchId = NewGuidText();
        CRSBatchJobs batch(&m_db);
        batch.Open();
        batch.AddNew();
        batch.m_strBatchID = batchId;
        batch.m_strOwner = QStringLiteral("teacher");
        batch.Update();
        batch.Close();

        CRSReportJobs job(&m_db);
        job.Open();
        for (int i = 0; i < jobs; ++i) {
            job.AddNew();
            job.m_strJobID = NewGuidText();
            job.m_strBatchID = batchId;
            job.m_strReportID = m_reportId;
            job.Update();
        }
        return batchId;
    }

    // Sorting by Job No gives the jobs in the order they were added, which lets the tests pick
    // them by index.
    QStringList JobIds(const QString &filter)
    {
        CRSReportJobs job(&m_db);
        job.m_strFilter = filter;
        job.m_strSort = QStringLiteral("[Job No]");
        job.Open();
        QStringList ids;
        for (; !job.IsEOF(); job.MoveNext())
            ids << job.m_strJobID;
        return ids;
    }

    // Callers that pass only a batch hand JoinConditions an empty second condition and rely on it
    // adding nothing to the filter.
    static QString InBatch(const QString &batchId, const QString &more = {})
    {
        return JoinConditions({QStringLiteral("[Batch ID] = %1").arg(QuoteSqlText(batchId)), more});
    }

    // Edit has to come before the members change and Update after, or the row is not rewritten.
    // The ASSERT lines leave only this helper, not the calling test; an unknown status returns
    // before Update, so nothing is stored. The start time is stamped on each call, whatever the
    // status.
    void SetStatus(const QString &jobId, long status)
    {
        CRSReportJobs job(&m_db);
        job.m_strFilter = QStringLiteral("[Job ID] = %1").arg(QuoteSqlText(jobId));
        job.Open();
        ASSERT_FALSE(job.IsEOF());
        job.Edit();
        ASSERT_TRUE(SetJobStatus(job, status));
        job.m_dtStartPrinting = COleDateTime::GetCurrentTime();
        job.Update();
    }

    const QString m_reportId = QStringLiteral("{38E1D477-4968-408B-892F-21ECE43C5BF1}");
};

TEST_F(PrintQueue, NewRowsTakeNumbersTimeAndPendingFromTheDatabase)
{
    // Taken before the inserts, so the issue time can be compared with it. The tolerance below,
    // 2.0 / (24 * 60), is two minutes in days, about 0.0014.
    const double before = COleDateTime::GetCurrentTime().m_dt;
    const QString first = AddBatch(3);
    const QString second = AddBatch(1);

    CRSBatchJobs batch(&m_db);
    // AddBatch leaves Printer unset, so the column is Null in the table, yet the bound member
    // reads back as an empty string.
    batch.m_strFilter = QStringLiteral("IsNull([Printer])");
    batch.m_strSort = QStringLiteral("[Batch No]");
    batch.Open();
    ASSERT_FALSE(batch.IsEOF());
    EXPECT_EQ(batch.m_strBatchID, first);
    const long firstNo = batch.m_lBatchNo;
    EXPECT_GT(firstNo, 0);
    EXPECT_EQ(batch.m_lStatus, JOB_PENDING);
    EXPECT_EQ(batch.m_strStatusText, QStringLiteral("Pending"));
    EXPECT_EQ(batch.m_strOwner, QStringLiteral("teacher"));
    EXPECT_TRUE(batch.m_strPrinter.isEmpty());
    // Issued is the local time of insertion, as an OLE day number.
    EXPECT_NEAR(batch.m_dtIssued.m_dt, before, 2.0 / (24 * 60));
    batch.MoveNext();
    ASSERT_FALSE(batch.IsEOF());
    EXPECT_EQ(batch.m_strBatchID, second);
    EXPECT_GT(batch.m_lBatchNo, firstNo);

    CRSReportJobs job(&m_db);
    job.m_strFilter = InBatch(first);
    job.m_strSort = QStringLiteral("[Job No]");
    job.Open();
    // Starting from 0 also requires the first number to be positive; after that each number must
    // exceed the one before.
    long lastNo = 0;
    int count = 0;
    for (; !job.IsEOF(); job.MoveNext(), ++count) {
        EXPECT_GT(job.m_lJobNo, lastNo);
        lastNo = job.m_lJobNo;
        EXPECT_EQ(job.m_lStatus, JOB_PENDING);
        EXPECT_EQ(job.m_strStatusText, QStringLiteral("Pending"));
        EXPECT_EQ(job.m_strReportID, m_reportId);
    }
    EXPECT_EQ(count, 3);
}

TEST_F(PrintQueue, JobsListedByStatusAsTheyMoveThroughTheQueue)
{
    // Job 0 goes from pending through printing to completed, job 1 through printing to error, and
    // job 2 stays pending. The last filter, anything but completed, must therefore return jobs 1
    // and 2.
    const QString batchId = AddBatch(3);
    const QStringList jobs = JobIds(InBatch(batchId));
    ASSERT_EQ(jobs.size(), 3);
    const auto withStatus = [&](long status) {
        return JobIds(InBatch(batchId, QStringLiteral("[Status] = %1").arg(status)));
    };

    EXPECT_EQ(withStatus(JOB_PENDING), jobs);
    SetStatus(jobs[0], JOB_PRINTING);
    EXPECT_EQ(withStatus(JOB_PRINTING), QStringList{jobs[0]});
    EXPECT_EQ(withStatus(JOB_PENDING), jobs.mid(1));
    SetStatus(jobs[0], JOB_COMPLETED);
    SetStatus(jobs[1], JOB_PRINTING);
    SetStatus(jobs[1], JOB_ERROR);
    EXPECT_EQ(withStatus(JOB_COMPLETED), QStringList{jobs[0]});
    EXPECT_EQ(withStatus(JOB_ERROR), QStringList{jobs[1]});
    EXPECT_EQ(withStatus(JOB_PRINTING), QStringList());
    EXPECT_EQ(JobIds(InBatch(batchId, QStringLiteral("NOT [Status] = %1").arg(JOB_COMPLETED))), jobs.mid(1));

    CRSReportJobs job(&m_db);
    job.m_strFilter = QStringLiteral("[Job ID] = %1").arg(QuoteSqlText(jobs[1]));
    job.Open();
    ASSERT_FALSE(job.IsEOF());
    EXPECT_EQ(job.m_strStatusText, QStringLiteral("Error"));
}

TEST_F(PrintQueue, BatchDeletedWithAllItsRows)
{
    const QString doomed = AddBatch(2);
    const QString kept = AddBatch(1);

    // The job rows are removed by their own statement before the batch row goes. dbFailOnError
    // turns a failed delete into an error instead of letting it pass unnoticed.
    m_db.Execute(QStringLiteral("DELETE FROM [Report_Jobs] WHERE [Batch ID] = %1").arg(QuoteSqlText(doomed)),
                 dbFailOnError);
    CRSBatchJobs batch(&m_db);
    batch.m_strFilter = InBatch(doomed);
    batch.Open();
    ASSERT_FALSE(batch.IsEOF());
    batch.Delete();
    batch.Close();

    // A filter takes effect at Open, so it is cleared while the recordset is closed; the reopened
    // one lists all remaining batches.
    batch.m_strFilter.clear();
    batch.Open();
    QStringList left;
    for (; !batch.IsEOF(); batch.MoveNext())
        left << batch.m_strBatchID;
    EXPECT_EQ(left, QStringList{kept});
    EXPECT_TRUE(JobIds(InBatch(doomed)).isEmpty());
    EXPECT_EQ(JobIds(InBatch(kept)).size(), 1);
}

} // namespace
