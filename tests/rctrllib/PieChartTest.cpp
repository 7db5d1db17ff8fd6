/*
 * Checks a pie chart as a list of labelled pieces, as a drawing and as stored rows. The list tests
 * compare compact text dumps of the pieces, and the drawing tests sample points of a rendered
 * image. The database tests save a pie, change the tables with plain SQL and load again, covering
 * both a job's own data and damaged storage. The last two place the pie in a report to show how
 * far one control's failure spreads.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ErrorLog.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlPieChart.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlThermGroup.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Pieces(const CRCtrlPieChart &pie)
{
    QStringList out;
    for (int i = 0; i < pie.GetPieceCount(); ++i) {
        QString label;
        int size = 0;
        COLORREF colour = 0;
        pie.GetPieceLabel(i, label);
        pie.GetPieceSize(i, size);
        pie.GetPieceColor(i, colour);
        // The colour is printed as a COLORREF, six hex digits in blue, green, red order: RGB(1, 2,
        // 3) reads 030201.
        out << QStringLiteral("%1=%2/%3").arg(label).arg(size).arg(colour, 6, 16, QLatin1Char('0'));
    }
    return out.join(QLatin1Char(' '));
}

QList<int> Sizes(const CRCtrlPieChart &pie)
{
    QList<int> sizes;
    for (int i = 0; i < pie.GetPieceCount(); ++i) {
        int size = 0;
        pie.GetPieceSize(i, size);
        sizes << size;
    }
    return sizes;
}

TEST(PieChart, DefaultsAndTheLegendPosition)
{
    CRCtrlPieChart pie;
    EXPECT_EQ(pie.m_strName, QStringLiteral("PieChart"));
    EXPECT_EQ(pie.m_strTitle, QStringLiteral("PieChart"));
    EXPECT_EQ(pie.GetLegendPos(), LP_RIGHT);
    EXPECT_FALSE(pie.m_bDisplaySizes);
    try {
        // The setter throws for a value outside the four positions and must leave the old position
        // in place, which the check after the catch confirms.
        pie.SetLegendPos(4);
        ADD_FAILURE() << "no exception";
    } catch (const CCustomException &e) {
        EXPECT_EQ(e.GetErrorMessage(),
                  QStringLiteral("CRCtrlPieChart::SetLegendPos\n"
                                 "The LegendPos property must be LP_RIGHT, LP_BOTTOM, LP_LEFT, or LP_TOP."));
    }
    EXPECT_EQ(pie.GetLegendPos(), LP_RIGHT);
    pie.SetLegendPos(LP_TOP);
    EXPECT_EQ(pie.GetLegendPos(), LP_TOP);
}

TEST(PieChart, NormalizeAddsTheRoundingToTheLastPiece)
{
    struct Case
    {
        QList<int> before;
        QList<int> after;
    };
    // The same rule as for bar groups: 10 of 40 gives 25, and the last piece takes the remaining
    // 75. Zero sizes are shared equally, and a single piece gets the whole 100 whatever its size.
    const Case cases[] = {
        {{1, 1, 1}, {33, 33, 34}}, {{0, 0, 0}, {33, 33, 34}}, {{10, 30}, {25, 75}}, {{}, {}}, {{300}, {100}},
    };
    for (const Case &c : cases) {
        CRCtrlPieChart pie;
        for (int i = 0; i < c.before.size(); ++i)
            pie.AddPiece(QStringLiteral("P%1").arg(i), c.before[i], 0, -1);
        pie.NormalizePieces(100);
        EXPECT_EQ(Sizes(pie), c.after) << c.before.size();
    }
}

TEST(PieChart, AddingAtTheLastPositionAppends)
{
    CRCtrlPieChart pie;
    EXPECT_TRUE(pie.AddPiece(QStringLiteral("A"), 10, 1, -1));
    EXPECT_TRUE(pie.AddPiece(QStringLiteral("B"), 20, 2, 0)); // with one piece, 0 is the last position
    EXPECT_TRUE(pie.AddPiece(QStringLiteral("C"), 30, 3, -1));
    EXPECT_EQ(Pieces(pie), QStringLiteral("A=10/000001 B=20/000002 C=30/000003"));
    // Position 1 is not the last of three, so this one is a true insert: D goes before B.
    EXPECT_TRUE(pie.AddPiece(QStringLiteral("D"), 40, 4, 1));
    EXPECT_EQ(Pieces(pie), QStringLiteral("A=10/000001 D=40/000004 B=20/000002 C=30/000003"));
    // With four pieces 3 is the last position, so E is appended after C and not put before it.
    // That is why its index below is 4.
    EXPECT_TRUE(pie.AddPiece(QStringLiteral("E"), 50, 5, 3));
    EXPECT_FALSE(pie.AddPiece(QStringLiteral("A"), 1, 1, -1));
    EXPECT_TRUE(pie.AddPiece(QStringLiteral("a"), 1, 1, -1)); // labels compare exactly
    EXPECT_EQ(pie.GetPieceIndex(QStringLiteral("E")), 4);
    // A target past the end moves the piece to the end, while a source past the end is refused:
    // six pieces have the indexes 0 to 5.
    EXPECT_TRUE(pie.MovePiece(0, 9));
    EXPECT_FALSE(pie.MovePiece(6, 0));
    EXPECT_FALSE(pie.SetPieceLabel(0, QStringLiteral("B")));
    EXPECT_FALSE(pie.SetPieceSize(6, 1));
    // The move left D in front, so D is the piece removed here and A stays at the end.
    EXPECT_TRUE(pie.RemovePiece(0));
    EXPECT_EQ(Pieces(pie), QStringLiteral("B=20/000002 C=30/000003 E=50/000005 a=1/000001 A=10/000001"));
}

TEST(PieChart, SmallPlacementsGrowTheLogicalBox)
{
    struct Case
    {
        unsigned pos;
        int pieces;
        int w, h;
        CRect logical;
    };
    // A placement too small for its contents gets a larger logical box of the same proportions,
    // which shrinks the drawing. For 300 by 50 the height grows to 140, a factor of 2.8, and the
    // width follows to 840. The last case is already large enough and keeps its size.
    const Case cases[] = {
        {LP_RIGHT, 2, 100, 100, {0, 0, 200, 200}},
        {LP_TOP, 3, 100, 100, {0, 0, 180, 180}},
        {LP_BOTTOM, 1, 300, 50, {0, 0, 840, 140}},
        {LP_LEFT, 8, 400, 200, {0, 0, 400, 200}},
    };
    for (const Case &c : cases) {
        CRCtrlPieChart pie;
        pie.SetLegendPos(c.pos);
        for (int i = 0; i < c.pieces; ++i)
            pie.AddPiece(QStringLiteral("P%1").arg(i), 10, 0, -1);
        Canvas canvas(c.w + 4, c.h + 4, 100);
        pie.Draw(&canvas.dc(), CRect(0, 0, c.w, c.h));
        // The logical rectangle is read after Draw, as that call fits it to the placement and the
        // pieces.
        EXPECT_EQ(pie.GetLogicalRect(), c.logical) << c.pos;
    }
}

TEST(PieChart, PiecesRunCounterClockwiseFromThreeOClock)
{
    CRCtrlPieChart pie;
    // A new pie is titled "PieChart"; clearing that leaves just the pie and its legend to be
    // sampled.
    pie.m_strTitle.clear();
    pie.m_bDisplaySizes = TRUE;
    // With these sizes each piece fills whole quadrants: the first the upper right, the second the
    // upper left and the third the lower half. Clockwise drawing would put red at the lower right
    // instead.
    pie.AddPiece(QStringLiteral("Quarter"), 25, RGB(255, 0, 0), -1);
    pie.AddPiece(QStringLiteral("Another"), 25, RGB(0, 255, 0), -1);
    pie.AddPiece(QStringLiteral("Half"), 50, RGB(0, 0, 255), -1);
    Canvas canvas(204, 204, 100);
    pie.Draw(&canvas.dc(), CRect(0, 0, 200, 200));
    const QImage image = canvas.image();
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(QStringLiteral("piechart.png")));
    // The legend takes x from 100; the pie squares to (0, 0, 90, 90) at the top.
    EXPECT_EQ(LogicalColour(image, 65, 25), 0xFF0000u);
    // The centre is (45, 45), so this point is well inside the upper left quadrant and clear of
    // the edges between pieces.
    EXPECT_EQ(LogicalColour(image, 25, 25), 0x00FF00u);
    EXPECT_EQ(LogicalColour(image, 45, 75), 0x0000FFu);
    EXPECT_EQ(LogicalColour(image, 45, 120), 0xFFFFFFu);
    // The colour squares, one under the other.
    EXPECT_EQ(LogicalColour(image, 108, 8), 0xFF0000u);
    // Legend rows are 15 units apart, so the samples step from 8 to 23 to 38.
    EXPECT_EQ(LogicalColour(image, 108, 23), 0x00FF00u);
    EXPECT_EQ(LogicalColour(image, 108, 38), 0x0000FFu);
    EXPECT_TRUE(Inked(image, 170, 2, 200, 15)); // the size, right-aligned
}

TEST(PieChart, WithoutPiecesAWhiteCircle)
{
    CRCtrlPieChart pie;
    pie.m_strTitle.clear();
    Canvas canvas(204, 204, 100);
    pie.Draw(&canvas.dc(), CRect(0, 0, 200, 200));
    const QImage image = canvas.image();
    // The strip lies around x = 45, the middle of the 90 unit circle, where the outline touches
    // the top of the box.
    EXPECT_TRUE(Inked(image, 44, 0, 47, 2)); // the outline at the top
    EXPECT_FALSE(Inked(image, 20, 20, 70, 70));
    EXPECT_FALSE(Inked(image, 100, 0, 200, 200)); // no legend
}

class PieChartDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

TEST_F(PieChartDb, PiecesRoundTripAndInstancePiecesReplaceThem)
{
    CRCtrlPieChart pie;
    pie.m_strTitle = QStringLiteral("Ethnicity");
    pie.m_bDisplaySizes = TRUE;
    pie.SetLegendPos(LP_LEFT);
    pie.AddPiece(QStringLiteral("Big"), 300, RGB(1, 2, 3), -1);
    pie.AddPiece(QStringLiteral("Small"), 7, RGB(4, 5, 6), -1);
    ASSERT_EQ(pie.Save(&m_db, QString()), RC_OK);
    ASSERT_EQ(pie.Save(&m_db, QString()), RC_OK);
    // Sizes are stored in one byte, so 300 is kept as 44. Colours are stored as the COLORREF
    // number: RGB(1, 2, 3) is 3 * 65536 + 2 * 256 + 1 = 197121.
    EXPECT_EQ(
        Sql(QStringLiteral("SELECT [Label], [Size], [Sort], [Color] FROM [_CTRL_PieChart Pieces] ORDER BY [Sort]")),
        QStringLiteral("Big|44|0|197121\nSmall|7|1|394500"));
    EXPECT_EQ(Sql(QStringLiteral("SELECT [Title], [DisplaySizes], [LegendPos] FROM [_CTRL_PieChart]")),
              QStringLiteral("Ethnicity|-1|3")); // a stored TRUE is -1
    CRCtrlPieChart loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), pie.m_strID, QString()), RC_OK);
    EXPECT_EQ(loaded.m_strTitle, QStringLiteral("Ethnicity"));
    EXPECT_TRUE(loaded.m_bDisplaySizes);
    EXPECT_EQ(loaded.GetLegendPos(), LP_LEFT);
    EXPECT_EQ(Pieces(loaded), QStringLiteral("Big=44/030201 Small=7/060504"));

    // A job's rows replace the pieces of the definition completely, so neither "Big" nor "Small"
    // may remain. They go in out of order to show that [Sort] decides.
    Sql(QStringLiteral(
            "INSERT INTO [_DATA_PieChart Pieces] ([Instance ID], [PieChart ID], [Label], [Size], [Sort], [Color]) "
            "VALUES ('job', '%1', 'Second', 60, 1, 255), ('job', '%1', 'First', 40, 0, 0)")
            .arg(pie.m_strID));
    // Each value of an instance row counts only when its Use_ column is set. Here the legend
    // position is taken and the title is ignored, so the definition's title stays.
    Sql(QStringLiteral("INSERT INTO [_DATA_PieChart] ([Instance ID], [Control ID], [LegendPos], [Use_LegendPos], "
                       "[Title], [Use_Title]) VALUES ('job', '%1', 2, 1, 'not used', 0)")
            .arg(pie.m_strID));
    CRCtrlPieChart job;
    ASSERT_EQ(job.Load(&m_db, QString(), pie.m_strID, QStringLiteral("job")), RC_OK);
    // The stored 255 is a COLORREF with only the low byte set, which is pure red.
    EXPECT_EQ(Pieces(job), QStringLiteral("First=40/000000 Second=60/0000ff"));
    EXPECT_EQ(job.GetLegendPos(), LP_BOTTOM);
    EXPECT_EQ(job.m_strTitle, QStringLiteral("Ethnicity"));
}

// A job's sheet must never show the designer's pieces as the student's: without the instance
// pieces table the pie loads none and fails, and so does the page that holds it.
TEST_F(PieChartDb, WithoutTheInstancePiecesTableThePieHasNoPiecesAndFails)
{
    CRCtrlReport report;
    auto pie = std::make_unique<CRCtrlPieChart>();
    pie->AddPiece(QStringLiteral("Sample A"), 60, RGB(1, 2, 3), -1);
    pie->AddPiece(QStringLiteral("Sample B"), 40, RGB(4, 5, 6), -1);
    // The identifier is copied now because the pointer is empty once the pie has been moved into
    // child.
    const QString pieID = pie->m_strID;
    // AddChild takes its pointer by reference, so it needs a named variable of exactly the base
    // pointer type.
    std::unique_ptr<CRCtrl> child = std::move(pie);
    ASSERT_TRUE(report.m_pBaseLayout->AddChild(child, CRect(10, 10, 310, 210)));
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    Sql(QStringLiteral("DROP TABLE [_DATA_PieChart Pieces]"));

    // The empty instance is a load with no job. It fails in the same way, so the missing table
    // matters even when only the definition is wanted.
    for (const QString &instance : {QStringLiteral("{JOB}"), QString()}) {
        SCOPED_TRACE(instance.toStdString());
        // The log is removed on each pass; otherwise the second pass could find the first one's
        // entries.
        QFile::remove(QFileInfo(m_path).absoluteDir().filePath(QStringLiteral("errors.txt")));
        CRCtrlPieChart loaded;
        EXPECT_EQ(loaded.Load(&m_db, report.m_strReportID, pieID, instance), RC_CHILD_LOAD_FAILED);
        EXPECT_EQ(loaded.GetPieceCount(), 0);
        QFile file(QFileInfo(m_path).absoluteDir().filePath(QStringLiteral("errors.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        // The entry for the table that would not open has to come before the summary entry naming
        // the pie, so a reader of the log meets the cause first.
        const qsizetype open = log.indexOf(QStringLiteral("[_DATA_PieChart Pieces]"));
        ASSERT_GE(open, 0) << log.toStdString();
        EXPECT_GT(log.indexOf(FormatResString(IDS_CONTENTS_LOAD, StatusBits(RC_OPEN_FAILED),
                                              QStringLiteral("[_CTRL_PieChart]"), pieID)),
                  open)
            << log.toStdString();
    }
    CRCtrlReport sheet;
    // The page passes on its child's failure as its own result.
    EXPECT_EQ(sheet.Load(&m_db, report.m_strReportID, QStringLiteral("{JOB}")), RC_CHILD_LOAD_FAILED);
}

// Stored values outside their sets fail only the control that holds them.
TEST_F(PieChartDb, BadStoredValuesFailOnlyTheirControl)
{
    CRCtrlReport report;
    CRCtrlBaseLayout &base = *report.m_pBaseLayout;
    auto pie = std::make_unique<CRCtrlPieChart>();
    pie->AddPiece(QStringLiteral("One"), 100, RGB(200, 0, 0), -1);
    const QString pieID = pie->m_strID;
    std::unique_ptr<CRCtrl> child = std::move(pie);
    ASSERT_TRUE(base.AddChild(child, CRect(10, 10, 310, 210)));
    auto group = std::make_unique<CRCtrlThermGroup>();
    const QString groupID = group->m_strID;
    for (const char *name : {"Therm1", "Therm2"}) {
        auto therm = std::make_unique<CRCtrlTherm>();
        therm->m_strName = QString::fromLatin1(name);
        therm->m_strTitle = QString::fromLatin1(name);
        group->AddTherm(therm, QStringLiteral("A"), -1);
    }
    child = std::move(group);
    ASSERT_TRUE(base.AddChild(child, CRect(10, 220, 310, 420)));
    ASSERT_EQ(report.Save(&m_db), RC_OK);

    // The definitions are spoiled behind the controls' backs, since SetLegendPos would refuse a 7.
    Sql(QStringLiteral("UPDATE [_CTRL_PieChart] SET [LegendPos] = 7 WHERE [Control ID] = '%1'").arg(pieID));
    Sql(QStringLiteral("UPDATE [_CTRL_Therm] SET [Color] = 4 WHERE [Title] = 'Therm1'"));
    CRCtrlReport loaded;
    // The load as a whole reports an error, yet it goes on past the bad pie to the group after it.
    EXPECT_LT(loaded.Load(&m_db, report.m_strReportID, QString()), 0);
    ASSERT_EQ(loaded.m_pBaseLayout->GetChildCount(), 2);
    CRCtrl *ctrl = nullptr;
    // Children of a layout are counted from 1, so 2 is the group added after the pie. Therms in a
    // group are counted from 0.
    loaded.m_pBaseLayout->GetChild(2, ctrl);
    auto *loadedGroup = dynamic_cast<CRCtrlThermGroup *>(ctrl);
    ASSERT_NE(loadedGroup, nullptr);
    // The group drops the therm it could not load and keeps the other, which therefore moves up to
    // index 0.
    EXPECT_EQ(loadedGroup->GetThermCount(QStringLiteral("A")), 1);
    CRCtrlTherm *left = nullptr;
    loadedGroup->GetTherm(QStringLiteral("A"), 0, left);
    EXPECT_EQ(left->m_strTitle, QStringLiteral("Therm2"));
    loaded.m_pBaseLayout->GetChild(1, ctrl);
    // The pie whose legend position was refused still has its place in the layout.
    EXPECT_NE(dynamic_cast<CRCtrlPieChart *>(ctrl), nullptr);
}

} // namespace
