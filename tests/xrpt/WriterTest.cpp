/*
 * Runs the report writers against a real report database and reads the stored rows back with SQL.
 * Most cases fill an object, give it fixed identifiers through Ids, call Write and compare the row
 * as text, with columns joined by '|' and rows by a newline; a flag that is on reads as -1.
 * Entries logged without an open database go to errors.txt in the current directory, so those
 * cases switch to a temporary directory first and switch back afterwards.
 */
#include "XRptDb.h"

#include "xrpt/DBUtil.h"
#include "xrpt/EROCompareList.h"
#include "xrpt/EROFloatingBar.h"
#include "xrpt/EROLabel.h"
#include "xrpt/EROMultiBar.h"
#include "xrpt/EROTextField.h"
#include "xrpt/XRptLog.h"

#include "platform/dao/DaoRecordset.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Both texts are in the form GetIDString gives, braced and upper case, so SQL can compare the
// stored columns with them directly.
const QString kJob = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString kCtrl = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

class Writer : public XRptDb
{
protected:
    // Passes the job first and the control second, the values later expected in [Instance ID] and
    // the control's own ID column.
    template <class Object> void Ids(Object &object) { object.SetIDs(kJob, kCtrl, QString()); }
};

TEST(XRptLog, EntryLayoutAndAppend)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The percent sign must come through unchanged, and only the file name of the path is kept:
    // the entry reads "EROLabel.cpp (42)".
    XRptLogError(QStringLiteral("first 100%"), QStringLiteral("/some/where/EROLabel.cpp"), 42);
    // A null exception adds no entry: the pattern below is anchored at both ends and has room for
    // the two errors only.
    XRptLogException(nullptr, QStringLiteral("x.cpp"), 1);
    XRptLogError(QStringLiteral("second"), QStringLiteral("DBUtil.cpp"), 7);
    // Restored before the first ASSERT, which would leave the function at once and let later tests
    // run in a directory that no longer exists.
    QDir::setCurrent(old);
    QFile file(dir.filePath(QStringLiteral("errors.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression entry(QStringLiteral(
        "^-{61}\r\n\\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d:\\d\\d\r\nEROLabel.cpp \\(42\\)\r\n\r\nfirst 100%\r\n\r\n"
        "-{61}\r\n\\d\\d/\\d\\d/\\d{4}  \\d\\d:\\d\\d:\\d\\d\r\nDBUtil.cpp \\(7\\)\r\n\r\nsecond\r\n\r\n$"));
    EXPECT_TRUE(entry.match(text).hasMatch()) << text.toStdString();
}

TEST_F(Writer, GetTableCases)
{
    // An empty table opens, unless asked to fail; that failure is not logged.
    auto empty = CDBUtil().GetTable(&m_db, QStringLiteral("Batch_Jobs"), FALSE, QString());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsOpen());
    EXPECT_EQ(CDBUtil().GetTable(&m_db, QStringLiteral("Batch_Jobs"), TRUE, QString()), nullptr);
    EXPECT_EQ(Log(), "");
    // An unknown index still gives the table, with one entry; an unknown table gives null.
    EXPECT_NE(CDBUtil().GetTable(&m_db, QStringLiteral("Reports"), TRUE, QStringLiteral("NoSuchIndex")), nullptr);
    // Each entry opens with a line of 61 dashes, so counting that line counts the entries. The log
    // is appended to, which is why the next failure brings the total to 2.
    EXPECT_EQ(Log().count(QString(61, QLatin1Char('-'))), 1);
    EXPECT_EQ(CDBUtil().GetTable(&m_db, QString(), FALSE, QString()), nullptr);
    EXPECT_EQ(Log().count(QString(61, QLatin1Char('-'))), 2);
}

TEST(XRptLogNoDb, GetTableMessages)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_EQ(CDBUtil().GetTable(nullptr, QStringLiteral("Reports"), FALSE, QString()), nullptr);
    CDaoDatabase closed;
    // A closed database passes the null check of the first overload and is refused by the IsOpen
    // check of the second. The call after it ends at the same check, with m_pDatabase still null.
    EXPECT_EQ(CDBUtil().GetTable(&closed, QStringLiteral("Reports"), FALSE, QString()), nullptr);
    EXPECT_EQ(CDBUtil().GetTable(QStringLiteral("Reports"), FALSE, QString()), nullptr);
    QDir::setCurrent(old);
    QFile file(dir.filePath(QStringLiteral("errors.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\r\n\r\nNo database to Get a Table for.\r\n"));
    EXPECT_TRUE(text.contains(
        "\r\n\r\nUnable to open a table in CDBArchive::GetTable(), because no database pointer was given.\r\n"));
}

TEST_F(Writer, LabelWritesOnlyWhatWasSet)
{
    CEROLabel unset;
    Ids(unset);
    ASSERT_EQ(unset.Write(&m_db), 1);
    CEROLabel blank(kJob, QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-000000000002}"), QString());
    ASSERT_EQ(blank.Write(&m_db), 1);
    // A label that was never set leaves [Text] null and its flag 0, so the definition's own text
    // stays in force.
    EXPECT_EQ(Sql("SELECT [Instance ID], [Control ID], [Text] IS NULL, [Use_Text], [Use_Font], [Use_HAlign] "
                  "FROM [_DATA_Label] WHERE rowid = 1"),
              kJob + "|" + kCtrl + "|1|0|0|0");
    // An empty text is used: it blanks the definition's.
    EXPECT_EQ(Sql("SELECT [Use_Text], [Use_Font] FROM [_DATA_Label] WHERE rowid = 2"), "-1|0");
    // IFNULL lets the test pass whether the empty text is stored as null or as an empty string.
    EXPECT_EQ(Sql("SELECT IFNULL([Text], '') FROM [_DATA_Label] WHERE rowid = 2"), "");
}

// A setter turns the Use_ flag on even for an empty text, and a Clear call turns it off again. The
// cleared object still remembers its title, "Cohort", but the row is written without it.
TEST_F(Writer, TextFieldTitleAndColourRules)
{
    CEROTextField field(QStringLiteral("Gender"));
    Ids(field);
    field.SetTitle(QString()); // an empty title keeps the flag: written empty
    field.SetTextColor(0x0000FF);
    field.SetText(QStringLiteral("Female"));
    ASSERT_EQ(field.Write(&m_db), 1);

    CEROTextField cleared(QStringLiteral("Cohort"));
    Ids(cleared);
    cleared.ClearTitle();
    cleared.SetFieldColor(0x123456);
    cleared.ClearFieldColor();
    EXPECT_EQ(cleared.GetTitle(), "Cohort");
    ASSERT_EQ(cleared.Write(&m_db), 1);

    EXPECT_EQ(Sql("SELECT IFNULL([Title], ''), [Use_Title], [Text], [Use_Text], [TextColor], [Use_TextColor], "
                  "[Use_FieldColor], [Use_TitleColor], [Use_TitleFont], [Use_FieldFont], [Use_ExpandToFit] "
                  "FROM [_DATA_TextField] ORDER BY rowid"),
              "|-1|Female|-1|255|-1|0|0|0|0|0\n"
              "|0||0|0|0|0|0|0|0|0");
}

// [Sort] holds one byte: 256 is stored as 0 and 300 as 300 - 256 = 44. The rows are therefore read
// back by rowid, the order of writing, and not by their sort.
TEST_F(Writer, CompareListRowsCarryTheListsGuidsAndTheLowByteOfTheSort)
{
    CEROCompareList list;
    Ids(list);
    list.SetPriLabel(QStringLiteral("Score"));
    // Growing the vector copies the earlier entries with their copy constructor, so the labels
    // read back below also depend on that constructor keeping them.
    list.m_aEntries.emplace_back(QStringLiteral("Reading"), 212, 205, 0);
    // The smallest int is written as a subtraction because 2147483648 on its own does not fit an
    // int.
    list.m_aEntries.emplace_back(QStringLiteral("Math"), 198, -2147483647 - 1, 256);
    list.m_aEntries.emplace_back(QStringLiteral("Writing"), 7, 8, 300);
    list.m_aEntries.emplace_back(CEROCompareListEntry()); // no label, sort 0 again
    ASSERT_EQ(list.Write(&m_db), 1);
    EXPECT_EQ(
        Sql("SELECT [PriValLabel], [Use_PriValLabel], [CmpValLabel] IS NULL, [Use_CmpValLabel] FROM [_DATA_CompareList]"),
        "Score|-1|1|0");
    EXPECT_EQ(
        Sql("SELECT [Instance ID] = '" + kJob + "', [CompareList ID] = '" + kCtrl +
            "', IFNULL([Label], '(null)'), [PriVal], [CmpVal], [Sort] FROM [_DATA_CompareList Contents] ORDER BY rowid"),
        "1|1|Reading|212|205|0\n1|1|Math|198|-2147483648|0\n1|1|Writing|7|8|44\n1|1|(null)|0|0|0");
}

TEST_F(Writer, EntryCopiesKeepTheLabelOnlyWhenTheSourceHasOne)
{
    CEROCompareListEntry named(QStringLiteral("Reading"), 1, 2, 3);
    CEROCompareListEntry unnamed;
    unnamed.m_nPriVal = 9;
    // The source has no label, so the target keeps "Reading" and takes over only the numbers.
    named = unnamed;
    EXPECT_EQ(named.GetText(), "Reading");
    EXPECT_EQ(named.m_nPriVal, 9);
    const CEROMultiBarEntry bar(QStringLiteral("Ann"), 5, 0xFFFFFF, 0);
    const CEROMultiBarEntry copy(bar);
    EXPECT_EQ(copy.GetText(), "Ann");
    // A copy has an instance identifier of its own; entries come to share one only when their list
    // is written.
    EXPECT_NE(copy.m_InstanceID.GetIDString(), bar.m_InstanceID.GetIDString());
}

// BiColor is stored as true or false, so 2 reads back as -1. Its use flag is on in both cases,
// because a 0 that was set must still override the definition.
TEST_F(Writer, MultiBarFlagsColoursAndSorts)
{
    struct Case
    {
        int biColor;
        const char *expected;
    } cases[] = {{2, "-1|-1"}, {0, "0|-1"}};
    for (const Case &c : cases) {
        CEROMultiBar chart;
        Ids(chart);
        chart.SetBiColor(c.biColor);
        ASSERT_EQ(chart.Write(&m_db), 1);
        // Each pass adds a row, so only the newest one is compared.
        EXPECT_EQ(Sql("SELECT [BiColor], [Use_BiColor] FROM [_DATA_MultiBar] ORDER BY rowid DESC LIMIT 1"), c.expected);
    }
    // Removes the rows of the loop, so that the query below, which has no WHERE, finds a single
    // chart.
    Sql("DELETE FROM [_DATA_MultiBar]");

    CEROMultiBar chart;
    Ids(chart);
    chart.SetText(QStringLiteral("Reading"));
    // A minimum above the maximum is stored as given; the writer neither swaps nor refuses the
    // pair.
    chart.SetMin(50);
    chart.SetMax(10);
    chart.SetPriColor(0x148959);
    chart.SetCmpColor(0xA0EDD2);
    chart.ClearCmpColor();
    // The sort 258 is stored as its low byte, 258 - 256 = 2, and the colour 0xFFFFFF as 16777215.
    chart.m_aEntries.emplace_back(QStringLiteral("Ann"), 212, 0xFFFFFF, 258);
    ASSERT_EQ(chart.Write(&m_db), 1);
    EXPECT_EQ(Sql("SELECT [Title], [Use_Title], [Min], [Use_Min], [Max], [Use_Max], [PriColor], IFNULL([CmpColor], 0), "
                  "[Use_TickInterval], [Use_ScaleTitle], [Use_BSRatio] FROM [_DATA_MultiBar]"),
              "Reading|-1|50|-1|10|-1|1345881|0|0|0|0");
    EXPECT_EQ(Sql("SELECT [Instance ID] = '" + kJob + "', [MultiBar ID] = '" + kCtrl +
                  "', [Name], [Value], [Color], [Sort] FROM [_DATA_MultiBar Contents]"),
              "1|1|Ann|212|16777215|2");
}

TEST_F(Writer, FloatingBarRowsAndFlags)
{
    CEROFloatingBar bar;
    Ids(bar);
    bar.SetText(QStringLiteral("Math"));
    // A zero that was set is stored with its flag on, which tells it apart from a value never set.
    // The minimum below is set and then cleared, so its flag ends at 0.
    bar.SetPriInd(0);
    bar.SetMin(5);
    bar.ClearMin();
    bar.SetScaleTitle(QString());
    bar.SetPriIndValue(72);
    bar.m_aSections.emplace_back(QStringLiteral("Exceeds"), 0xCC6633, 0, 0);
    bar.m_aSections.emplace_back(QStringLiteral("Meets"), 0x66BB6A, 10, 1);
    ASSERT_EQ(bar.Write(&m_db), 1);
    EXPECT_EQ(
        Sql("SELECT [Title], [Use_Title], [ShowPriInd], [Use_ShowPriInd], [Use_Min], IFNULL([ScaleTitle], ''), "
            "[Use_ScaleTitle], [PriIndValue], [Use_PriIndValue], [Use_Max], [Use_PriIndLabel] FROM [_DATA_FloatBar]"),
        "Math|-1|0|-1|0||-1|72|-1|0|0");
    // No indicator was added, so that list writes no rows, and the empty list does not make Write
    // fail.
    EXPECT_EQ(Count("_DATA_FloatBar CmpInds"), 0);
    EXPECT_EQ(Sql("SELECT [FloatBar ID] = '" + kCtrl +
                  "', [Label], [Color], [Size], [Sort] FROM [_DATA_FloatBar Sections] ORDER BY rowid"),
              "1|Exceeds|13395507|0|0\n1|Meets|6732650|10|1");
}

// A list that cannot be written leaves neither its own row nor any of its list rows.
TEST_F(Writer, AFailedListTakesItsRowsWithIt)
{
    // Only the sections' table is missing. The indicators' table can still be written, so its
    // count of 0 below shows that the failure of one list also undoes the other.
    Sql("DROP TABLE [_DATA_FloatBar Sections]");
    CEROFloatingBar bar;
    Ids(bar);
    bar.m_aIndicators.emplace_back(QStringLiteral("School"), 60, 0);
    bar.m_aSections.emplace_back(QStringLiteral("Meets"), 0, 50, 0);
    EXPECT_EQ(bar.Write(&m_db), 0);
    EXPECT_EQ(Count("_DATA_FloatBar"), 0);
    EXPECT_EQ(Count("_DATA_FloatBar CmpInds"), 0);
    EXPECT_TRUE(Log().contains("_DATA_FloatBar Sections")) << Log().toStdString();
}

TEST_F(Writer, NoDatabaseIsAFailureNotAnException)
{
    const QString old = QDir::currentPath();
    // With no open database the log goes to the current directory, so this points it at the folder
    // that Log reads.
    QDir::setCurrent(m_dir.path());
    CEROLabel label;
    EXPECT_EQ(label.Write(nullptr), 0);
    CDaoDatabase closed;
    EXPECT_EQ(label.Write(&closed), 0);
    QDir::setCurrent(old);
    EXPECT_EQ(Log().count(QStringLiteral("the Database is not open.")), 2);
}

} // namespace
