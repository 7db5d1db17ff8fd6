#include "Ink.h"
#include "ReportTree.h"
#include "SqlRows.h"

#include "SheetControls.h"

#include "rdatalib/ReportsDb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A student sheet in small: one control of each kind under the base layout.
void BuildSheet(CRCtrlReport &report)
{
    report.m_strName = QStringLiteral("Student sheet");
    report.m_pBaseLayout->m_strTitle = QStringLiteral("Individual Student Report");
    for (const SheetControl &control : SheetControls()) {
        std::unique_ptr<CRCtrl> ctrl = control.make();
        report.m_pBaseLayout->AddChild(ctrl, control.rect);
    }
}

class Sheet : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    QString Id(const char *name)
    {
        return Sql(QStringLiteral("SELECT [Control ID] FROM [Controls] WHERE [Name] = '%1'").arg(name));
    }
    // One job's values, as the external report writer leaves them.
    void WriteInstance(const QString &job)
    {
        const QString j = QLatin1Char('\'') + job + QLatin1Char('\'');
        Sql("INSERT INTO [_DATA_Label] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (" + j + ", '" +
            Id("Label") + "', 'Student: Ann Example', 1)");
        Sql("INSERT INTO [_DATA_CompareList Contents] ([Instance ID], [CompareList ID], [Label], [PriVal], [CmpVal], "
            "[Sort]) VALUES (" +
            j + ", '" + Id("CompareList") + "', 'Reading', 212, 205, 0), (" + j + ", '" + Id("CompareList") +
            "', 'Math', 198, -2147483648, 1)");
        Sql("INSERT INTO [_DATA_FloatBar] ([Instance ID], [Control ID], [PriIndValue], [Use_PriIndValue]) VALUES (" +
            j + ", '" + Id("FloatBar") + "', 72, 1)");
        Sql("INSERT INTO [_DATA_5050Bar] ([Instance ID], [Control ID], [Split], [Use_Split]) VALUES (" + j + ", '" +
            Id("5050Bar") + "', 46, 1)");
        Sql("INSERT INTO [_DATA_TextField] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (" + j + ", '" +
            Id("TextField") + "', '7', 1)");
        Sql("INSERT INTO [_DATA_HorzThermGroup Contents] VALUES (" + j + ", '" + Id("HorzThermGroup") +
            "', 2, 'Attendance', 96, 0), (" + j + ", '" + Id("HorzThermGroup") + "', 1, 'Homework', 70, 1), (" + j +
            ", '" + Id("HorzThermGroup") + "', 0, 'Reading logs', 35, 2)");
        Sql("INSERT INTO [_DATA_MultiBar] ([Instance ID], [Control ID], [Title], [Use_Title]) VALUES (" + j + ", '" +
            Id("MultiBar") + "', 'Reading scale score', 1)");
        Sql("INSERT INTO [_DATA_MultiBar Contents] VALUES (" + j + ", '" + Id("MultiBar") +
            "', 'Ann', 212, 16777215, 0), (" + j + ", '" + Id("MultiBar") + "', 'Grade 4', 205, 0, 1), (" + j + ", '" +
            Id("MultiBar") + "', 'School', 231, 0, 2), (" + j + ", '" + Id("MultiBar") + "', 'District', 199, 0, 3)");
    }
};

TEST_F(Sheet, LoadsAJobsValuesAndDrawsEveryControlInItsPlace)
{
    {
        CRCtrlReport report;
        BuildSheet(report);
        ASSERT_EQ(report.Save(&m_db), RC_OK);
    }
    const QString reportID = Sql("SELECT [Report ID] FROM [Reports]");
    WriteInstance(QStringLiteral("{JOB}"));

    CRCtrlReport loaded;
    ASSERT_EQ(loaded.Load(&m_db, reportID, QStringLiteral("{JOB}")), RC_OK);
    CRCtrlBaseLayout &base = *loaded.m_pBaseLayout;
    ASSERT_EQ(base.GetChildCount(), 9);
    QStringList kinds;
    for (int i = 1; i <= base.GetChildCount(); ++i) { // positions count from 1
        CRCtrl *child = nullptr;
        CRect rect;
        ASSERT_TRUE(base.GetChild(i, child));
        ASSERT_TRUE(base.GetChildRect(i, rect));
        kinds << child->GetRuntimeClass()->GetClassName();
        for (int dpi : {96, 300}) {
            const QRect ink = InkOutside(*child, rect, dpi);
            EXPECT_TRUE(ink.isEmpty()) << kinds.last().toStdString() << " at " << dpi << " dpi: " << InkText(ink);
        }
    }
    EXPECT_EQ(kinds.join(' '), "CRCtrlLabel CRCtrlCompareList CRCtrlFloatBar CRCtrl5050Bar CRCtrlHorzThermGroup "
                               "CRCtrlLegend CRCtrlLine CRCtrlTextField CRCtrlMultiBar");
    CRCtrl *child = nullptr;
    base.GetChild(QStringLiteral("HorzThermGroup"), child);
    EXPECT_EQ(static_cast<CRCtrlHorzThermGroup *>(child)->GetThermCount(), 3);
    base.GetChild(QStringLiteral("MultiBar"), child);
    EXPECT_EQ(static_cast<CRCtrlMultiBar *>(child)->GetBarCount(), 4);
    EXPECT_EQ(child->m_strTitle, "Reading scale score");
    base.GetChild(QStringLiteral("FloatBar"), child);
    EXPECT_EQ(static_cast<CRCtrlFloatBar *>(child)->GetPriIndValue(), 72);

    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(DrawPage(loaded, 96).save(QDir(folder).filePath(QStringLiteral("sheet96.png"))));
    EXPECT_TRUE(DrawPage(loaded, 300).save(QDir(folder).filePath(QStringLiteral("sheet300.png"))));

    // The same sheet loaded again in a fresh report draws the same page.
    CRCtrlReport again;
    ASSERT_EQ(again.Load(&m_db, reportID, QStringLiteral("{JOB}")), RC_OK);
    EXPECT_EQ(DrawPage(again, 96), DrawPage(loaded, 96));
}

} // namespace
