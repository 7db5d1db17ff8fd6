/*
 * Saves whole report pages to a database, loads them again and checks the tree, the stored rows
 * and the drawn page. Most tests build a page, save it, change either the objects or the tables,
 * and then save or load once more. The fixture supplies an open database and text dumps of query
 * results, so rows can be compared as plain strings. Several tests pin down what must not change:
 * a failed or refused save leaves the tables as they were, and rows a load could not use survive
 * the next save. One test repeats the load in a second process, which hands its results back as
 * files.
 */
#include "FreshProcess.h"
#include "ReportTree.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlPieChart.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/ReportsDb.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QStandardPaths>

namespace {

// The log lies in the database's own folder. A log that is absent reads as empty text, so a search
// in it simply finds nothing.
QString ReadLog(const QString &dbPath)
{
    QFile file(QFileInfo(dbPath).absoluteDir().filePath(QStringLiteral("errors.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ReportDb : public ReportsDbTest
{
protected:
    QString Scalar(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    // A snapshot of the three tables that a page of layouts touches. Each query is sorted by its
    // key, so equal contents give equal text whatever order the rows were written in.
    QString Everything()
    {
        return Scalar(QStringLiteral("SELECT * FROM [Reports] ORDER BY [Report ID]")) + QLatin1Char('#') +
               Scalar(QStringLiteral("SELECT * FROM [Controls] ORDER BY [Control ID]")) + QLatin1Char('#') +
               Scalar(QStringLiteral("SELECT * FROM [_CTRL_Layout] ORDER BY [Control ID]"));
    }
};

TEST_F(ReportDb, RegistryComparesClassNamesExactly)
{
    Scalar(QStringLiteral(
        "INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (50, 'label', 'label')"));
    Scalar(QStringLiteral(
        "INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (51, 'Again', 'Layout')"));
    // Type 50 has a row, but "label" in lower case matches no class. Type 99 has no row at all.
    // Both end as the unknown class and not as an error.
    EXPECT_EQ(GetControlClass(&m_db, 50), JOV_RUNTIME_CLASS(CRCtrlUnknown));
    EXPECT_EQ(GetControlClass(&m_db, 99), JOV_RUNTIME_CLASS(CRCtrlUnknown));
    EXPECT_EQ(GetControlClass(&m_db, 1), JOV_RUNTIME_CLASS(CRCtrlLayout));
    CRCtrlLayout layout;
    CRCtrlUnknown unknown;
    CRCtrlReport report;
    EXPECT_EQ(GetControlType(&m_db, &layout), 1); // the first of the two "Layout" rows
    // Neither an unknown control nor the base layout has a registered type. Both give -1 here, and
    // Save writes numbers of its own for them: 255 and 0.
    EXPECT_EQ(GetControlType(&m_db, &unknown), -1);
    EXPECT_EQ(GetControlType(&m_db, report.m_pBaseLayout), -1);
}

TEST_F(ReportDb, BaseLayoutWritesOneRootRowAndSavingTwiceEditsIt)
{
    CRCtrlReport report;
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // The root row has an empty parent, type 0 and -1 for all four placement values, as the base
    // layout is not placed inside anything.
    EXPECT_EQ(Scalar(QStringLiteral(
                  "SELECT [Report ID], [Parent ID], [Type], [Left], [Top], [Width], [Height] FROM [Controls]")),
              report.m_strReportID + QStringLiteral("||0|-1|-1|-1|-1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*), [BaseLayout ID] FROM [Reports]")),
              QStringLiteral("1|") + report.m_pBaseLayout->m_strID);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [_CTRL_Layout]")), QStringLiteral("1"));
}

TEST_F(ReportDb, LoadingAnUnknownReportLogsBesideTheDatabase)
{
    CRCtrlReport report;
    const QString before = DumpReport(report);
    EXPECT_EQ(report.Load(&m_db, QStringLiteral("{00000000-0000-0000-0000-000000000000}"), QString()), RC_NOT_FOUND);
    // The failed load must leave the report in memory exactly as it was.
    EXPECT_EQ(DumpReport(report), before);
    const QString log = ReadLog(m_path);
    // Each entry opens with a rule of 61 dashes and a Windows line end; the log is read without
    // text translation, so both characters are visible here.
    EXPECT_TRUE(log.startsWith(QString(61, QLatin1Char('-')) + QStringLiteral("\r\n")));
    EXPECT_TRUE(log.contains(FormatResString(IDS_NOT_FOUND, QStringLiteral("[Reports]"),
                                             QStringLiteral("{00000000-0000-0000-0000-000000000000}"))));
}

TEST_F(ReportDb, SavedTreeLoadsAndDrawsTheSameInAFreshProcess)
{
    CRCtrlReport report;
    BuildSamplePage(report);
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // Text and picture are taken before the database is closed and serve as the reference for the
    // other process.
    const QString saved = DumpReport(report);
    const QImage drawn = DrawPage(report, 96);
    // Closed so that the other process works from the file alone, with no connection of this one
    // still open.
    m_db.Close();

    QString output;
    // The test name and both variable names must match those used by ReportChild below. The
    // report's identifier is passed on because the child has no other way to know it.
    ASSERT_EQ(RunTestInFreshProcess(QStringLiteral("ReportChild.LoadAndDraw"),
                                    {{QStringLiteral("JOV_RCTRL_CHILD_DB"), m_path},
                                     {QStringLiteral("JOV_RCTRL_CHILD_REPORT"), report.m_strReportID}},
                                    output),
              0)
        << output.toStdString();

    // A child that merely skipped would also exit with 0. The files it writes are the proof that
    // it loaded and drew something.
    QFile dump(m_dir.filePath(QStringLiteral("loaded.txt")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(dump.readAll()).toStdString(), saved.toStdString());
    const QImage loaded(m_dir.filePath(QStringLiteral("loaded.png")));
    ASSERT_FALSE(loaded.isNull());
    // Images compare equal only in the same pixel format, and a PNG may be read back in another
    // one than it was drawn in, so both are converted first.
    EXPECT_TRUE(loaded.convertToFormat(QImage::Format_RGB32) == drawn.convertToFormat(QImage::Format_RGB32));
}

// Run by the test above in a process of its own.
TEST(ReportChild, LoadAndDraw)
{
    // In an ordinary run the variable is not set and the test skips itself; only the parent test
    // sets it.
    const QString path = qEnvironmentVariable("JOV_RCTRL_CHILD_DB");
    if (path.isEmpty())
        GTEST_SKIP() << "started by SavedTreeLoadsAndDrawsTheSameInAFreshProcess";
    CDaoDatabase db;
    db.Open(path);
    CRCtrlReport report;
    ASSERT_EQ(report.Load(&db, qEnvironmentVariable("JOV_RCTRL_CHILD_REPORT"), QString()), RC_OK);
    // The results go beside the database, where the parent looks for them.
    const QDir dir = QFileInfo(path).absoluteDir();
    QFile dump(dir.filePath(QStringLiteral("loaded.txt")));
    ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
    dump.write(DumpReport(report).toUtf8());
    ASSERT_TRUE(DrawPage(report, 96).save(dir.filePath(QStringLiteral("loaded.png"))));
}

TEST_F(ReportDb, RemovedChildrenLoseTheirRowsAndOrderIsKept)
{
    CRCtrlReport report;
    BuildSamplePage(report);
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // The identifier is fetched before the removal, while the control can still be found by name.
    const QString scoresID = [&] {
        CRCtrl *c = nullptr;
        report.m_pBaseLayout->GetChild(QStringLiteral("Scores"), c);
        return c->m_strID;
    }();
    ASSERT_TRUE(report.m_pBaseLayout->RemoveChild(QStringLiteral("Scores")));
    // Rows are deleted by this save and not by RemoveChild, which only changes the tree in memory.
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // Scores and the layout nested in it are gone.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [Controls] WHERE [Control ID] = '%1' OR [Parent ID] = '%1'")
                         .arg(scoresID)),
              QStringLiteral("0"));
    // The six rows are the base layout and its five remaining children.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [Controls]")), QStringLiteral("6"));

    CRCtrlReport loaded;
    ASSERT_EQ(loaded.Load(&m_db, report.m_strReportID, QString()), RC_OK);
    EXPECT_EQ(DumpReport(loaded), DumpReport(report));
    ASSERT_EQ(loaded.Load(&m_db, report.m_strReportID, QString()), RC_OK); // twice: one set of children
    // Loading into a report that already holds a page replaces its children; adding to them would
    // give ten.
    EXPECT_EQ(loaded.m_pBaseLayout->GetChildCount(), 5);
}

TEST_F(ReportDb, UnknownChildIsStoredAsTypeTwoFiftyFive)
{
    CRCtrlReport report;
    std::unique_ptr<CRCtrl> unknown = std::make_unique<CRCtrlUnknown>();
    const QString id = unknown->m_strID;
    report.m_pBaseLayout->AddChild(unknown, CRect(10, 10, 110, 60));
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // An unknown control that was never loaded has no type number to keep, so it is stored under
    // 255.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Type], [Name] FROM [Controls] WHERE [Control ID] = '%1'").arg(id)),
              QStringLiteral("255|Unknown"));
    CRCtrlReport loaded;
    ASSERT_EQ(loaded.Load(&m_db, report.m_strReportID, QString()), RC_OK);
    CRCtrl *child = nullptr;
    ASSERT_TRUE(loaded.m_pBaseLayout->GetChild(1, child));
    ASSERT_TRUE(child->IsKindOf(JOV_RUNTIME_CLASS(CRCtrlUnknown)));
    EXPECT_EQ(static_cast<CRCtrlUnknown *>(child)->m_strTypeName, QStringLiteral("Unknown Type"));
    // A loaded child points to the report it was loaded into, not to the one that was saved.
    EXPECT_EQ(child->GetReport(), &loaded);
}

TEST_F(ReportDb, RefusedAndFailingChildrenOfALoad)
{
    CRCtrlReport report;
    // Saving the empty report first creates the base layout row that the inserted children name as
    // their parent.
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    const QString base = report.m_pBaseLayout->m_strID;
    const QString rid = report.m_strReportID;
    // Two rows of one name (the second is refused and freed), and a layout whose stored border
    // width its setter refuses.
    Scalar(
        QStringLiteral("INSERT INTO [Controls] ([Report ID], [Parent ID], [Type], [Control ID], [Name], [Left], [Top], "
                       "[Width], [Height]) VALUES ('%1', '%2', 99, '{A}', 'Twin', 0, 0, 10, 10), "
                       "('%1', '%2', 99, '{B}', 'Twin', 0, 0, 10, 10), ('%1', '%2', 1, '{C}', 'Bad', 0, 0, 10, 10)")
            .arg(rid, base));
    Scalar(QStringLiteral("INSERT INTO [_CTRL_Layout] ([Control ID], [BkColor], [BorderWidth]) VALUES ('{C}', 0, 9)"));
    {
        CRCtrlReport loaded;
        // One failing child does not stop the rest. The first "Twin" and "Bad" stay in the layout,
        // and only the second "Twin" is turned away, which gives the count of 2.
        EXPECT_EQ(loaded.Load(&m_db, rid, QString()), RC_CHILD_LOAD_FAILED);
        EXPECT_EQ(loaded.m_pBaseLayout->GetChildCount(), 2);
        CRCtrl *bad = nullptr;
        EXPECT_TRUE(loaded.m_pBaseLayout->GetChild(QStringLiteral("Bad"), bad));
    }
    // Counted after the inner block has destroyed the loaded report, so a refused child that was
    // not freed would show up as an extra one.
    EXPECT_EQ(CRCtrl::LiveCount(), 1u); // only report's own base layout
    EXPECT_TRUE(ReadLog(m_path).contains(QStringLiteral("BorderWidth must be BW_NONE")));
}

TEST_F(ReportDb, FailedSaveLeavesTheDatabaseAsItWas)
{
    CRCtrlReport report;
    BuildSamplePage(report);
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    // The name and the title are changed as well, so a save that stopped halfway would leave
    // visible traces in [Reports] or [_CTRL_Layout].
    report.m_strName = QStringLiteral("Renamed");
    report.m_pBaseLayout->m_strTitle = QStringLiteral("Changed");
    std::unique_ptr<CRCtrl> late = std::make_unique<CRCtrlUnknown>();
    late->m_strName = QStringLiteral("Refused");
    report.m_pBaseLayout->AddChild(late, CRect(0, 0, 5, 5));
    // The trigger rejects just the new child's row, so the save fails partway through its work and
    // not at its start.
    Scalar(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [Controls] WHEN NEW.[Name] = 'Refused' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString before = Everything();
    EXPECT_EQ(report.Save(&m_db), RC_CHILD_SAVE_FAILED);
    EXPECT_EQ(Everything(), before);
    // The failed save must also end its own transaction; one left open would take in whatever is
    // written next.
    EXPECT_FALSE(m_db.m_pWorkspace->InTransaction());
}

TEST_F(ReportDb, SaveIntoAReadOnlyDatabaseChangesNothing)
{
    m_db.Close();
    QFile original(m_path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The file is compared byte for byte, so even a change that no query would reveal counts as a
    // failure.
    const QByteArray bytes = original.readAll();
    original.close();
    CDaoDatabase readOnly;
    // The second argument asks for shared use and the third for read-only access.
    readOnly.Open(m_path, FALSE, TRUE);
    CRCtrlReport report;
    BuildSamplePage(report);
    EXPECT_LT(report.Save(&readOnly), 0);
    // Closed before the file is read again, so anything the connection might still write would be
    // there to see.
    readOnly.Close();
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_TRUE(original.readAll() == bytes);
}

TEST_F(ReportDb, NewReportWithATakenNameAsksFirst)
{
    CRCtrlReport first;
    ASSERT_EQ(first.Save(&m_db), RC_OK);
    CRCtrlReport second; // also named "Report"
    QString asked;
    // The responder answers in place of the message box, so the test runs without a user and can
    // also check the question's wording.
    auto previous = CMessageBox::SetResponder([&](const CMessageBox::Request &r) {
        asked = r.caption + QLatin1Char('/') + r.text;
        return CMessageBox::Result::No;
    });
    // Declining gives E_FAIL, and the counts below show that nothing of the second report was
    // written: one report and its one base layout row.
    EXPECT_EQ(second.Save(&m_db), E_FAIL);
    // The earlier responder has to be put back, as this one refers to a local variable that ends
    // with the test.
    CMessageBox::SetResponder(previous);
    EXPECT_EQ(asked, QStringLiteral("Overwrite report?/There is already a report with that name in the database.  "
                                    "Would you like to overwrite it?"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [Reports]")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [Controls]")), QStringLiteral("1"));
}

TEST_F(ReportDb, YesToOverwriteReplacesTheStoredReportOfThatName)
{
    CRCtrlReport first;
    BuildSamplePage(first);
    {
        // A control with a list of its own: its pieces are rows of "_CTRL_PieChart Pieces".
        auto pie = std::make_unique<CRCtrlPieChart>();
        pie->m_strName = QStringLiteral("Grades");
        pie->AddPiece(QStringLiteral("Grade 3"), 30, RGB(200, 60, 60), -1);
        pie->AddPiece(QStringLiteral("Grade 4"), 70, RGB(60, 160, 60), -1);
        std::unique_ptr<CRCtrl> child = std::move(pie);
        first.m_pBaseLayout->AddChild(child, CRect(20, 360, 300, 600));
    }
    ASSERT_EQ(first.Save(&m_db), RC_OK);
    // These two checks make sure there is something to replace. Without them the zero counts
    // further down could pass on an empty database.
    ASSERT_GT(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM [Controls] WHERE [Report ID] = '%1'").arg(first.m_strReportID))
            .toInt(),
        1);
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [_CTRL_PieChart Pieces]")), QStringLiteral("2"));
    CRCtrlReport second;
    second.m_strName = first.m_strName.toUpper(); // names compare without regard to case
    second.m_strDescription = QStringLiteral("the new one");
    int asked = 0;
    auto previous = CMessageBox::SetResponder([&](const CMessageBox::Request &) {
        ++asked;
        return CMessageBox::Result::Yes;
    });
    EXPECT_EQ(second.Save(&m_db), RC_OK);
    // Saved again under its own identifier: no second question, still one report.
    EXPECT_EQ(second.Save(&m_db), RC_OK);
    CMessageBox::SetResponder(previous);
    // The first save asks because the name belongs to another identifier. By the second save the
    // name is the report's own.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Report ID], [Description] FROM [Reports]")),
              second.m_strReportID + QStringLiteral("|the new one"));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM [Controls] WHERE [Report ID] <> '%1'").arg(second.m_strReportID)),
        QStringLiteral("0"));
    // The replaced page's control definitions went with it: every definition row left is one
    // of a control the database still names.
    for (const QString &table : m_db.GetTableDefNames()) {
        // Looking through the database's own table list covers each definition table, including
        // ones added later.
        if (!table.startsWith(QStringLiteral("_CTRL_")))
            continue;
        // List tables have a space in their name and use the control's type as key:
        // "_CTRL_PieChart Pieces" loses its first six characters, keeps "PieChart" and becomes
        // "PieChart ID". Tables without a space are keyed by "Control ID".
        const QString key = table.contains(QLatin1Char(' ')) ? table.mid(6).section(QLatin1Char(' '), 0, 0) + " ID"
                                                             : QStringLiteral("Control ID");
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] NOT IN (SELECT [Control ID] FROM "
                                        "[Controls])")
                             .arg(table, key)),
                  QStringLiteral("0"))
            << table.toStdString();
    }
    CRCtrlReport gone;
    // The replaced report is gone under its old identifier, and the new one has none of its
    // children.
    EXPECT_EQ(gone.Load(&m_db, first.m_strReportID, QString()), RC_NOT_FOUND);
    CRCtrlReport loaded;
    ASSERT_EQ(loaded.Load(&m_db, second.m_strReportID, QString()), RC_OK);
    EXPECT_EQ(loaded.m_pBaseLayout->GetChildCount(), 0);
}

// What a save cannot hold it must leave as stored: a control of a type this build has no class
// for keeps its type number, and children the load refused keep their rows.
TEST_F(ReportDb, SavingKeepsTheRowsOfUnknownAndRefusedChildren)
{
    CRCtrlReport report;
    BuildSamplePage(report);
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    const QString base = report.m_pBaseLayout->m_strID;
    const QString id = report.m_strReportID;
    // A type of a later build, with and without its [Control Types] row, and two children the
    // base cannot take: a name it already holds and a rectangle left of its area.
    Scalar(QStringLiteral(
        "INSERT INTO [Control Types] ([ControlType], [Name], [ClassName]) VALUES (200, 'Sparkline', 'Sparkline')"));
    // There is no column list, so the values must follow the table's own column order.
    Scalar(QStringLiteral("INSERT INTO [Controls] VALUES ('%1', '%2', 200, '{SPARK}', 'Spark1', 50, 20, 600, 100), "
                          "('%1', '%2', 230, '{NOTYPE}', 'Later1', 50, 20, 660, 100), "
                          "('%1', '%2', 6, '{TWIN}', 'Left', 30, 10, 10, 40), "
                          "('%1', '%2', 6, '{ASKEW}', 'Askew', 30, -10, 10, 40)")
               .arg(id, base));
    Scalar(QStringLiteral(
        "INSERT INTO [_CTRL_Label] ([Control ID], [Text]) VALUES ('{TWIN}', 'twin'), ('{ASKEW}', 'askew')"));
    const QString controls = QStringLiteral("SELECT * FROM [Controls] ORDER BY [Control ID]");
    // Taken after the inserts, so it includes the rows that the loaded report cannot fully
    // represent.
    const QString before = Scalar(controls);

    CRCtrlReport loaded;
    loaded.Load(&m_db, id, QString());
    CRCtrl *spark = nullptr;
    ASSERT_TRUE(loaded.m_pBaseLayout->GetChild(QStringLiteral("Spark1"), spark));
    // Type 200 is registered, but its class name matches nothing here, so the child arrives as an
    // unknown control that remembers its number.
    EXPECT_NE(dynamic_cast<CRCtrlUnknown *>(spark), nullptr);
    // Child indexes start at 1, so 0 means that the base does not hold this child.
    EXPECT_EQ(loaded.m_pBaseLayout->GetChildIndex(QStringLiteral("Askew")), 0);
    ASSERT_EQ(loaded.Save(&m_db), RC_OK);
    // Equal text means that 200 was not rewritten as 255 and that the refused rows were not taken
    // for removed children.
    EXPECT_EQ(Scalar(controls), before);
    // The definitions of the refused children must survive too, not only their [Controls] rows.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Text] FROM [_CTRL_Label] WHERE [Control ID] IN ('{TWIN}', '{ASKEW}') "
                                    "ORDER BY [Text]")),
              QStringLiteral("askew\ntwin"));

    // A child the designer took out still goes, with everything beneath it.
    ASSERT_TRUE(loaded.m_pBaseLayout->RemoveChild(QStringLiteral("Spark1")));
    // The save tells two kinds of absent child apart: one removed from the tree loses its row,
    // while one the load refused keeps it.
    ASSERT_EQ(loaded.Save(&m_db), RC_OK);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [Controls] WHERE [Control ID] = '{SPARK}'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM [Controls] WHERE [Control ID] IN ('{NOTYPE}', '{TWIN}', '{ASKEW}')")),
              QStringLiteral("3"));
}

// The page at screen and print resolutions and as a PDF, for looking at.
TEST_F(ReportDb, RendersALoadedPage)
{
    CRCtrlReport report;
    BuildSamplePage(report);
    ASSERT_EQ(report.Save(&m_db), RC_OK);
    CRCtrlReport loaded;
    ASSERT_EQ(loaded.Load(&m_db, report.m_strReportID, QString()), RC_OK);
    // Kept beside the test program's working folder (the build folder), to be looked at.
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both sizes are drawn from the loaded report, so the pictures show what came back from the
    // database.
    const QImage at96 = DrawPage(loaded, 96);
    const QImage at300 = DrawPage(loaded, 300);
    EXPECT_TRUE(at96.save(QDir(folder).filePath(QStringLiteral("page96.png"))));
    EXPECT_TRUE(at300.save(QDir(folder).filePath(QStringLiteral("page300.png"))));
    // The title band of the base layout is black, its inside white.
    EXPECT_EQ(at96.pixel(100, 14) & 0xFFFFFF, 0u);
    // Pixels are masked to drop the alpha byte, leaving just the colour.
    EXPECT_EQ(at96.pixel(100, 40) & 0xFFFFFF, 0xFFFFFFu);
    // "Left" and "Right" share a whole side (x = 720): it is drawn open, so one frame shows.
    for (int x = 686; x <= 698; ++x)
        EXPECT_EQ(at96.pixel(x, 200) & 0xFFFFFF, 0xFFFFFFu) << x;
    // Their outer sides keep the border.
    EXPECT_EQ(at96.pixel(873, 200) & 0xFFFFFF, 0xFFFFFFu);
    // The page counts hundredths of an inch, so x = 720 falls at 720 * 0.96 = 691 pixels, inside
    // the range scanned above. This point lies on the outer frame, which must still be black.
    EXPECT_EQ(at96.pixel(910, 200) & 0xFFFFFF, 0u);
    {
        // The resolution and orientation are set before the device context is made on the writer.
        // The block then ends both, context first, so the file is complete when its size is
        // checked.
        QPdfWriter writer(QDir(folder).filePath(QStringLiteral("page.pdf")));
        writer.setResolution(300);
        writer.setPageOrientation(QPageLayout::Landscape);
        CDC dc(writer);
        loaded.Print(&dc);
    }
    EXPECT_GT(QFileInfo(QDir(folder).filePath(QStringLiteral("page.pdf"))).size(), 0);
}

} // namespace
