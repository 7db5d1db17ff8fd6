// The student sheet of the shipped report database, queued by the external report writer and
// printed by the print manager: every control of the template loads and draws without an
// entry in the error log; a control whose stored type the library does not know still prints,
// as the crossed box, and is the one thing logged.

#include "PrintManFixture.h"

#include "rdatalib/JobStatus.h"
#include "xrpt/ERIndividualStudent.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

struct SheetCase
{
    const char *what;
    const char *change; // SQL run on the copy of the template before the sheets are queued
    bool logged;
};

class ShippedSheetTest : public PrintManTest, public ::testing::WithParamInterface<SheetCase>
{
protected:
    bool KeepShippedReports() const override { return true; }

    // Two sheets as the writer leaves them, one filled in and one left as the template has it;
    // their batch printed to PDF files. The batch's status.
    QString PrintTwoSheets()
    {
        CExternalReportBatch batch;
        batch.m_strOwner = QStringLiteral("teacher");
        CERIndividualStudent filled(batch.m_BatchID.GetIDString());
        filled.m_Label1.SetText(QStringLiteral("Example, Ann"));
        filled.m_TextField1.SetText(QStringLiteral("S1"));
        filled.m_CompareList1.m_aEntries.emplace_back(QStringLiteral("Reading"), 72, 65, 0);
        filled.m_MultiBar.m_aEntries.emplace_back(QStringLiteral("Example, Ann"), 72, 0xFFFFFF, 0);
        filled.m_FloatingBar.m_aSections.emplace_back(QStringLiteral("Meets Standards"), 0x6ABB66, 60, 0);
        filled.m_FloatingBar.m_aIndicators.emplace_back(QStringLiteral("School"), 198, 0);
        CERIndividualStudent unfilled(batch.m_BatchID.GetIDString());
        batch.m_aReports = {&filled, &unfilled};
        if (batch.Print(&m_db) != 1)
            return QStringLiteral("not written");
        const QString id = batch.m_BatchID.GetIDString();
        Exec(QStringLiteral("UPDATE [Batch_Jobs] SET [Printer] = '%1' WHERE [Batch ID] = '%2'")
                 .arg(CCupsPrintService::PdfFolderPrinterName(), id));
        CCupsPrintService service(Printouts());
        CPrintManager manager(m_db, service, m_prompts, LogFile());
        if (!manager.Init())
            return QStringLiteral("no manager");
        manager.Start();
        QElapsedTimer clock;
        clock.start();
        while (BatchStatus(id) != QStringLiteral("4|Completed") && clock.elapsed() < 60000)
            QTest::qWait(20);
        return BatchStatus(id);
    }

    QString Printouts() const { return m_dir.filePath(QStringLiteral("printouts")); }
    int PrintoutCount() const { return int(QDir(Printouts()).entryList(QDir::Files).size()); }
    QString ErrorLog() const { return ReadText(LogFile()); }
};

TEST_P(ShippedSheetTest, PrintingTheSheetsLogsOnlyAControlOfAnUnknownType)
{
    const SheetCase &c = GetParam();
    if (c.change)
        Exec(QString::fromLatin1(c.change));
    ASSERT_EQ(PrintTwoSheets(), QStringLiteral("4|Completed"));
    EXPECT_EQ(PrintoutCount(), 2);
    const QString log = ErrorLog();
    if (!c.logged) {
        EXPECT_EQ(log, QString());
        return;
    }
    EXPECT_TRUE(log.contains(QStringLiteral("RCtrlUnknown"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("'[ControlType] = 255'"))) << log.toStdString();
    // The placeholder is the only thing that was missing.
    EXPECT_EQ(log.count(QStringLiteral("Record not found")), log.count(QStringLiteral("RCtrlUnknown")))
        << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sheets, ShippedSheetTest,
                         ::testing::Values(SheetCase{"AsShipped", nullptr, false},
                                           SheetCase{"DateLabelOfAnUnknownType",
                                                     "UPDATE [Controls] SET [Type] = 255 WHERE [Name] = 'PrintDate'",
                                                     true}),
                         [](const ::testing::TestParamInfo<SheetCase> &info) { return std::string(info.param.what); });

} // namespace
