#include "UiTestSupport.h"
#include "app/document/DocumentFixture.h"

#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/StudentListPrint.h"
#include "platform/dao/SqlText.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSet>

namespace {

// The database view of a project with students in two years, printed to a PDF.
class JOVViewPrintTest : public DocumentTest
{
protected:
    void OpenProject(int students)
    {
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);
        for (int s = 0; s < students; ++s) {
            const QString id = QStringLiteral("S%1").arg(s, 3, 10, QLatin1Char('0'));
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (%1, %2)")
                     .arg(QuoteSqlText(id), QuoteSqlText(QStringLiteral("Name %1").arg(s))));
            for (const int year : {2001, 2002})
                Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)")
                         .arg(QuoteSqlText(id))
                         .arg(year));
        }
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        OpenFrame();
    }

    void OpenFrame()
    {
        m_frame = std::make_unique<CMainFrame>(&m_doc);
        m_frame->UpdateAllViews();
    }

    void TearDown() override
    {
        m_frame.reset();
        m_doc.m_joinImage.Close();
        DocumentTest::TearDown();
    }

    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    CJOVView *View() const { return qobject_cast<CJOVView *>(m_frame->GetView(1)); }

    int PrintToPdf(QByteArray *pdf)
    {
        const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
        int pages = 0;
        {
            QPdfWriter writer(path);
            writer.setResolution(600);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
            pages = View()->PrintStudentList(writer);
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            *pdf = file.readAll();
        return pages;
    }

    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace

TEST_F(JOVViewPrintTest, PrintsEveryRecordOfTheYearEvenBeforeTheGridHasLoadedThem)
{
    OpenProject(70);
    m_doc.m_preferences.m_bAllYears = FALSE;
    m_doc.m_preferences.m_nYear = 2002;
    m_doc.m_bRefreshList = TRUE;
    m_frame->UpdateAllViews();

    const CStudentListTable table = View()->PrintTable();
    ASSERT_EQ(table.rows.size(), 70u);
    EXPECT_EQ(table.groupName, QStringLiteral("All students")); // the default group
    QSet<QString> ids;
    for (const QStringList &row : table.rows)
        ids.insert(row.front());
    EXPECT_EQ(ids.size(), 70);
    EXPECT_TRUE(ids.contains(QStringLiteral("S000")) && ids.contains(QStringLiteral("S069")));

    QByteArray pdf;
    const int pages = PrintToPdf(&pdf);
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

TEST_F(JOVViewPrintTest, AnEmptyListIsRefusedWithTheMessage)
{
    OpenProject(0);
    CMessageBoxRecorder boxes;
    QByteArray pdf;
    EXPECT_EQ(PrintToPdf(&pdf), 0);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts().front().startsWith(QStringLiteral("There are no students in the Database View.")));
}

TEST_F(JOVViewPrintTest, WithoutADatabaseNothingIsPrinted)
{
    OpenFrame();
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(View()->OnPreparePrinting());
    QByteArray pdf;
    EXPECT_EQ(PrintToPdf(&pdf), 0);
    EXPECT_TRUE(boxes.Texts().isEmpty());
}
