/*
 * Puts one filled control for each name in ControlTypeNames() on a landscape report, saves the
 * report and has a second process load and draw it. The parent passes the database path and report
 * id through environment variables. The child answers with loaded.txt, a text dump, and
 * loaded.png, a picture, both written beside the database. The parent then compares the dump with
 * the one taken from its own report, and the picture with one drawn from its own reload. Run
 * without those variables, the child test skips itself.
 */
#include "FreshProcess.h"
#include "ReportTree.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/RCtrl5050Bar.h"
#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlHorzThermGroup.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLegend.h"
#include "rctrllib/RCtrlLine.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlOdometer.h"
#include "rctrllib/RCtrlPctBarGroup.h"
#include "rctrllib/RCtrlPieChart.h"
#include "rctrllib/RCtrlSpeedPct.h"
#include "rctrllib/RCtrlTextField.h"
#include "rctrllib/RCtrlThermGroup.h"
#include "rctrllib/RCtrlYN.h"

#include "rdatalib/ReportsDb.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Types whose class this build does not have yet: they load as the placeholder.
const QSet<QString> kNotYetBuilt{};

// Some content for each kind the tests know, so that the page shows more than defaults.
void Fill(CRCtrl &ctrl)
{
    // The first cast that succeeds wins, so a class derived from another one in this chain has to
    // be tested before its base. A control that matches no branch keeps its defaults.
    if (auto *c = dynamic_cast<CRCtrlLayout *>(&ctrl)) {
        c->m_strTitle = QStringLiteral("Layout");
        c->SetCornerStyle(CS_ROUNDED);
    } else if (auto *c = dynamic_cast<CRCtrlLegend *>(&ctrl)) {
        c->SetColor(CLR_GREEN);
        c->m_strTitle = QStringLiteral("Met the goal");
    } else if (auto *c = dynamic_cast<CRCtrlOdometer *>(&ctrl)) {
        c->SetValue(1234);
        c->m_strTitle = QStringLiteral("Pages read");
    } else if (auto *c = dynamic_cast<CRCtrlPieChart *>(&ctrl)) {
        c->m_bDisplaySizes = TRUE;
        c->AddPiece(QStringLiteral("Grade 3"), 30, RGB(200, 60, 60), -1);
        c->AddPiece(QStringLiteral("Grade 4"), 45, RGB(60, 160, 60), -1);
        c->AddPiece(QStringLiteral("Grade 5"), 25, RGB(60, 90, 200), -1);
    } else if (auto *c = dynamic_cast<CRCtrlSpeedPct *>(&ctrl)) {
        c->SetValue(81);
        c->m_strTitle = QStringLiteral("Passing");
    } else if (auto *c = dynamic_cast<CRCtrlLabel *>(&ctrl)) {
        c->m_strText = QStringLiteral("Every control type");
    } else if (auto *c = dynamic_cast<CRCtrlYN *>(&ctrl)) {
        c->SetColor(CLR_GREEN);
        c->SetValue(1);
        c->m_strTitle = QStringLiteral("On track");
    } else if (auto *c = dynamic_cast<CRCtrlThermGroup *>(&ctrl)) {
        c->m_strTitle = QStringLiteral("Scores");
        c->m_strValueDesc = QStringLiteral("Value");
        c->m_strAvgDesc = QStringLiteral("Average");
        c->m_strTitleDesc = QStringLiteral("Subject");
        c->SetOrientation(VERTICAL);
        // Two therms share the group "Fall" and one stands alone in "Spring", so the page shows
        // groups of different sizes.
        const struct
        {
            const char *group;
            unsigned value;
            unsigned colour;
        } therms[] = {{"Fall", 40, CLR_RED}, {"Fall", 65, CLR_YELLOW}, {"Spring", 80, CLR_GREEN}};
        for (const auto &t : therms) {
            auto therm = std::make_unique<CRCtrlTherm>();
            // The name is asked of the group before the therm joins it, so each round asks with
            // the earlier therms already added.
            therm->m_strName = c->SuggestName(QStringLiteral("Therm"));
            therm->SetValue(t.value);
            therm->SetColor(t.colour);
            c->AddTherm(therm, QString::fromLatin1(t.group), -1);
        }
    } else if (auto *c = dynamic_cast<CRCtrlTherm *>(&ctrl)) {
        c->SetValue(64);
        c->SetColor(CLR_YELLOW);
        c->m_strTitle = QStringLiteral("Math");
    } else if (auto *c = dynamic_cast<CRCtrl5050Bar *>(&ctrl)) {
        c->m_strLabel1 = QStringLiteral("Girls");
        c->m_strLabel2 = QStringLiteral("Boys");
        c->SetSplitValue(46);
        c->m_strTitle = QStringLiteral("Class");
    } else if (auto *c = dynamic_cast<CRCtrlPctBarGroup *>(&ctrl)) {
        c->m_crBar = RGB(40, 90, 200);
        c->Add(QStringLiteral("Boys"), 48, -1);
        c->Add(QStringLiteral("Girls"), 52, -1);
    } else if (auto *c = dynamic_cast<CRCtrlCompareList *>(&ctrl)) {
        c->AddItem(QStringLiteral("Reading"), 212, 205);
        c->AddItem(QStringLiteral("Math"), 198, 201);
    } else if (auto *c = dynamic_cast<CRCtrlLine *>(&ctrl)) {
        c->SetSlant(SLANT_DOWN);
        c->m_crColor = RGB(0, 0, 160);
    } else if (auto *c = dynamic_cast<CRCtrlTextField *>(&ctrl)) {
        c->m_strTitle = QStringLiteral("Grade");
        c->m_strText = QStringLiteral("7");
    } else if (auto *c = dynamic_cast<CRCtrlFloatBar *>(&ctrl)) {
        c->m_strTitle = QStringLiteral("Reading");
        c->m_bShowPriInd = TRUE;
        c->SetPriIndLabel(QStringLiteral("You"));
        // The section heights add up to 100 and end at 40, 70 and 100, so an indicator at 60,
        // counted from zero, falls within the second section.
        c->AddSection(QStringLiteral("Below"), 40, RGB(224, 96, 96));
        c->AddSection(QStringLiteral("Basic"), 30, RGB(240, 220, 96));
        c->AddSection(QStringLiteral("Proficient"), 30, RGB(96, 192, 96));
        c->AddCmpInd(QStringLiteral("School"), 60);
    } else if (auto *c = dynamic_cast<CRCtrlMultiBar *>(&ctrl)) {
        c->m_strTitle = QStringLiteral("Scale scores");
        // Both bar values, 240 and 210, lie inside 100..300, and a tick every 50 splits that range
        // into four steps.
        c->SetMax(300);
        c->SetMin(100);
        c->m_nTickInterval = 50;
        c->AddBar(QStringLiteral("Student"), 240, RGB(255, 255, 255));
        c->AddBar(QStringLiteral("School"), 210, RGB(89, 137, 20));
    } else if (auto *c = dynamic_cast<CRCtrlHorzThermGroup *>(&ctrl)) {
        c->m_strTitle = QStringLiteral("Goals");
        c->AddTherm(QStringLiteral("Attendance"), 96, CLR_GREEN);
        c->AddTherm(QStringLiteral("Homework"), 70, CLR_YELLOW);
    }
}

// The base fixture supplies the database m_db, its file path m_path and the folder m_dir that the
// test works in.
class AllControlTypes : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

// Each type's child, by position in the base layout: the class it must load as.
QString ExpectedClass(const QString &type)
{
    // With the set empty, a type called "Line" gives "CRCtrlLine". A name put into the set would
    // be expected as "CRCtrlUnknown" instead.
    return kNotYetBuilt.contains(type) ? QStringLiteral("CRCtrlUnknown") : QStringLiteral("CRCtrl") + type;
}

TEST_F(AllControlTypes, ReportOfEveryTypeLoadsAndDrawsInAFreshProcess)
{
    const QStringList &types = ControlTypeNames();
    // Fill has 17 branches as well. A new type stops the test here, as a reminder to give it
    // content there and a cell in the grid below.
    ASSERT_EQ(types.size(), 17);
    CRCtrlReport report;
    report.m_strName = QStringLiteral("Every control");
    report.m_bLandscape = TRUE;
    report.m_pBaseLayout->m_strTitle = QStringLiteral("One control of every type");
    QStringList ids;
    for (int i = 0; i < types.size(); ++i) {
        const CRuntimeClass *rtc = CRuntimeClass::FromName(QStringLiteral("CRCtrl") + types[i]);
        // This holds both ways: a type without a class must be in kNotYetBuilt, and a type that
        // has gained its class must be taken out, so the set cannot go stale.
        ASSERT_EQ(rtc != nullptr, !kNotYetBuilt.contains(types[i])) << types[i].toStdString();
        std::unique_ptr<CRCtrl> ctrl = std::make_unique<CRCtrlUnknown>();
        if (rtc) {
            std::unique_ptr<CObject> object = rtc->CreateObject();
            ASSERT_NE(dynamic_cast<CRCtrl *>(object.get()), nullptr);
            // The cast was checked on the line before, so release() gives up the object only when
            // it is known to be a CRCtrl. From here ctrl owns it, and the placeholder it held is
            // destroyed.
            ctrl.reset(static_cast<CRCtrl *>(object.release()));
        }
        ctrl->m_strName = types[i];
        Fill(*ctrl);
        // The ids keep the order of types, so ids[i] finds the stored row of types[i] in the
        // update after the save.
        ids << ctrl->m_strID;
        // Four columns of five on the landscape page.
        const int col = i % 4;
        const int row = i / 4;
        // Cells are 230 by 125 units and repeat every 240 by 135, which leaves gaps of 10. For i =
        // 6, col is 2 and row is 1, giving the cell (490, 145, 720, 270).
        const CRect cell(10 + 240 * col, 10 + 135 * row, 240 + 240 * col, 135 + 135 * row);
        ASSERT_TRUE(report.m_pBaseLayout->AddChild(ctrl, cell)) << types[i].toStdString();
    }
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // A placeholder is stored without a type: give its row the type it stands for.
    for (int i = 0; i < types.size(); ++i)
        if (kNotYetBuilt.contains(types[i]))
            Sql(QStringLiteral(
                    "UPDATE [Controls] SET [Type] = (SELECT [ControlType] FROM [Control Types] WHERE [Name] = '%1') "
                    "WHERE [Control ID] = '%2'")
                    .arg(types[i], ids[i]));
    const QStringList saved = DumpReport(report).split(QLatin1Char('\n'));
    // The same database loaded here, to compare the fresh process's picture with.
    CRCtrlReport here;
    // The picture is drawn from a reloaded report and not from the one built above, so both
    // pictures have been through the database and differ only in the process that made them.
    ASSERT_GE(here.Load(&m_db, report.m_strReportID, QString()), 0);
    const QImage drawnHere = DrawPage(here, 96);
    // The parent has no more use for the database after this, and closes it before the child opens
    // the same file.
    m_db.Close();

    QString output;
    // gtest does not count a skipped test as failed, so a zero result alone does not prove that
    // the child loaded anything. The files read below do.
    ASSERT_EQ(RunTestInFreshProcess(QStringLiteral("AllControlTypesChild.LoadAndDraw"),
                                    {{QStringLiteral("JOV_ALLTYPES_CHILD_DB"), m_path},
                                     {QStringLiteral("JOV_ALLTYPES_CHILD_REPORT"), report.m_strReportID}},
                                    output),
              0)
        << output.toStdString();

    QFile dump(m_dir.filePath(QStringLiteral("loaded.txt")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QStringList loaded = QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n'));
    // Equal sizes are asserted, not just expected, because the loop indexes both lists with i + 2.
    ASSERT_EQ(loaded.size(), saved.size());
    EXPECT_EQ(loaded[0], saved[0]);
    EXPECT_EQ(loaded[1], saved[1]); // the base layout
    for (int i = 0; i < types.size(); ++i) {
        const QString &line = loaded[i + 2];
        // The space after the class name matters: without it a line for CRCtrlThermGroup would
        // also pass as CRCtrlTherm. Trimming removes the indentation of the child lines first.
        EXPECT_TRUE(line.trimmed().startsWith(ExpectedClass(types[i]) + QLatin1Char(' ')))
            << types[i].toStdString() << ": " << line.toStdString();
        // A placeholder's line cannot equal the line of a real class, so for such types only the
        // class name is checked.
        if (!kNotYetBuilt.contains(types[i])) {
            EXPECT_EQ(line.toStdString(), saved[i + 2].toStdString());
        }
    }
    const QImage picture(m_dir.filePath(QStringLiteral("loaded.png")));
    ASSERT_FALSE(picture.isNull());
    // An image read from PNG may have another pixel format than the one just drawn. Converting
    // both to RGB32 makes this a comparison of the pixels alone.
    EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) == drawnHere.convertToFormat(QImage::Format_RGB32));
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    QDir().mkpath(folder);
    // A copy stays in rctrllib_pages under the current directory for looking at by eye. Whether it
    // could be written does not affect the result.
    picture.save(QDir(folder).filePath(QStringLiteral("all_types.png")));
}

// Run by the test above in a process of its own.
TEST(AllControlTypesChild, LoadAndDraw)
{
    // In an ordinary run of the whole test program the variable is not set, and the test skips
    // instead of failing.
    const QString path = qEnvironmentVariable("JOV_ALLTYPES_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "started by ReportOfEveryTypeLoadsAndDrawsInAFreshProcess";
    CDaoDatabase db;
    db.Open(path);
    CRCtrlReport report;
    ASSERT_GE(report.Load(&db, qEnvironmentVariable("JOV_ALLTYPES_CHILD_REPORT"), QString()), 0);
    // The folder of the database is where the parent looks for both results, so the file names
    // here must match the ones it reads.
    const QDir dir = QFileInfo(path).absoluteDir();
    QFile dump(dir.filePath(QStringLiteral("loaded.txt")));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write(DumpReport(report).toUtf8());
    // The value 96 has to equal the one the parent draws with, or the two pictures could not
    // match.
    ASSERT_TRUE(DrawPage(report, 96).save(dir.filePath(QStringLiteral("loaded.png"))));
}

} // namespace
