/*
 * Checks a table that answers chosen questions (how many, what percent, average and middle score)
 * for several groups of students, with one row for each group. The fixture adds students whose
 * numbers fall on both sides of the minimum sample, lists the groups by index and switches on the
 * counts. Tests set further question flags before Compute, which fills the cells, and compare them
 * with SQL, pspp or worked values. The rest cover storing, copying, the clipboard and drawing,
 * where Render computes a table not marked as computed.
 */
#include "TableFixture.h"

#include "app/groups/Filter.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/TableCommon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Stands in a cell whose value rests on too few students.
const QString kDash = QString(TableCommon::kTooSmall);

// Three groups of 2003: Alpha with 25 enrolled and 20 tested, Beta with 25 enrolled and 5
// tested, Gamma with 9 enrolled, all tested; students of 2002 beside them.
class QuestionsTableTest : public TableReportTest
{
protected:
    void SetUp() override
    {
        TableReportTest::SetUp();
        // Bounds and scores of this variable are in stored units, hundredths of what is shown:
        // 10000 is 100.00 and 7346 is 73.46.
        SetBounds(kDecimal, 0, 10000);
        // Since 101 is prime, i * 37 % 101 gives 20 different scores from 0 to 100, not in order,
        // so the middle score needs real sorting. Of the ten decimal scores the first is 7345 and
        // nine are 7346, which averages 7345.9.
        for (int i = 0; i < 25; ++i)
            AddStudent(1, 1, i < 20 ? (i * 37) % 101 : kMissing, i < 10 ? 7346 - (i == 0) : kMissing);
        // Scores 0, 10, 20, 30 and 40, then 20 students without one.
        for (int i = 0; i < 25; ++i)
            AddStudent(1, 2, i < 5 ? 10 * i : kMissing);
        for (int i = 0; i < 9; ++i)
            AddStudent(2, 3, 50 + i);
        // Four students for each kind in the year before. Their score of 99 would shift counts and
        // averages if the year were not filtered.
        for (int i = 0; i < 12; ++i)
            AddStudent(1, 1 + i % 3, 99, kMissing, kYear - 1);
        OpenCursor();
        Adopt(m_table);
        // The table refers to its groups by their index in m_groupsOfInterest, and the order of
        // this list is the order of the rows.
        for (const auto &[name, kind] : {std::pair{"Alpha", 1}, std::pair{"Beta", 2}, std::pair{"Gamma", 3}})
            m_table.m_aGroupIndexes.push_back(m_table.m_groupsOfInterest.IndexOf(
                AddEqualsGroup(m_table.m_groupsOfInterest, QLatin1String(name), kKind, kind)));
        m_table.m_strTitle = QStringLiteral("Math questions");
        m_table.SetName(m_table.m_strTitle);
        m_table.SetVariable(kScore);
        m_table.m_nYear = kYear;
        m_table.m_bCounts = TRUE;
    }

    // The range is the text after BETWEEN, such as "0 AND 100", with both ends included. The kind
    // is matched against the Gender column, as in the fixture's groups.
    QString Where(int kind, const QString &range) const
    {
        return QStringLiteral("[Year] = %1 AND [Gender] = %2 AND [NRT Math] BETWEEN %3")
            .arg(kYear)
            .arg(kind)
            .arg(range);
    }

    // Adds three columns to the group names and the two counts, six in all. It only sets flags, so
    // Compute has to follow.
    void AskAll()
    {
        m_table.m_bPercent = TRUE;
        m_table.m_bAverage = TRUE;
        m_table.m_bMiddleScore = TRUE;
    }

    CQuestionsTable m_table;
};

TEST_F(QuestionsTableTest, CountsAndScoresAgreeWithPlainSql)
{
    AskAll();
    ASSERT_TRUE(m_table.Compute());
    // A heading row and three groups; with six columns that makes 24 cells.
    ASSERT_EQ(m_table.m_nTableRows, 4);
    ASSERT_EQ(m_table.m_nTableColumns, 6);
    EXPECT_EQ(m_table.m_astrCells.size(), 24);
    const QStringList names{"Groups",       "Number Enrolled", "Number Tested",
                            "What Percent", "Average Score",   "Middle Score"};
    // GetCell takes the column first, then the row.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(m_table.GetCell(c, 0), names[c]);
    // Alpha: every number from SQL; its 20 tested pass the minimum sample.
    const QString any = QStringLiteral("-2000000000 AND 2000000000");
    // The wide range also takes in the code for a missing score, so it counts the enrolled, 25;
    // this one leaves that code out and counts the 20 tested.
    const QString valid = QStringLiteral("0 AND 100");
    const int enrolled = static_cast<int>(
        *Sql(QStringLiteral("SELECT COUNT([NRT Math]) FROM [StudentJoinQuery] WHERE %1").arg(Where(1, any))));
    const int tested = static_cast<int>(
        *Sql(QStringLiteral("SELECT COUNT([NRT Math]) FROM [StudentJoinQuery] WHERE %1").arg(Where(1, valid))));
    EXPECT_EQ(enrolled, 25);
    EXPECT_EQ(m_table.GetCell(0, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(m_table.GetCell(1, 1), QString::number(enrolled));
    EXPECT_EQ(m_table.GetCell(2, 1), QString::number(tested));
    // 100 * 20 / 25 gives "80.00".
    EXPECT_EQ(m_table.GetCell(3, 1), QString::asprintf("%1.2f", 100.0 * tested / enrolled));
    EXPECT_EQ(m_table.GetCell(4, 1),
              SqlText(QStringLiteral("SELECT AVG([NRT Math]) FROM [StudentJoinQuery] WHERE %1").arg(Where(1, valid))));
    // The middle score from the ordered values, and from pspp where it is installed.
    const QStringList rows = SqlRows(
        QStringLiteral("SELECT [Gender], [NRT Math] FROM [StudentJoinQuery] WHERE %1 ORDER BY 2").arg(Where(1, valid)));
    // The middle score below reads fixed positions, which are right only for exactly 20 rows.
    ASSERT_EQ(rows.size(), 20);
    // With an even number of scores the middle is the mean of the two central ones, the 10th and
    // 11th, at the indexes 9 and 10. The score is the part after the comma.
    const double middle = (rows[9].section(',', 1).toDouble() + rows[10].section(',', 1).toDouble()) / 2;
    EXPECT_EQ(m_table.GetCell(5, 1), QString::asprintf("%1.2f", middle));
    const auto pspp = PsppAggregate(rows);
    // An empty result skips the comparison and does not fail the test; the SQL checks above stand
    // alone then.
    if (!pspp.empty()) {
        // The cells have two decimals, so rounding accounts for up to 0.005.
        EXPECT_NEAR(m_table.GetCell(4, 1).toDouble(), pspp.at(1)[0], 0.005);
        EXPECT_NEAR(m_table.GetCell(5, 1).toDouble(), pspp.at(1)[1], 0.005);
        EXPECT_EQ(tested, pspp.at(1)[3]);
    }
}

TEST_F(QuestionsTableTest, TheMinimumSampleIsTestedOnTheCountBehindEachValue)
{
    AskAll();
    ASSERT_TRUE(m_table.Compute());
    // Beta: 5 of 25 tested. The share of the enrolled stands; the scores of five do not.
    EXPECT_EQ(m_table.GetCell(1, 2), QStringLiteral("25"));
    EXPECT_EQ(m_table.GetCell(2, 2), QStringLiteral("5"));
    // The share is 5 of 25. Its base is the 25 enrolled, which passes the minimum, whereas average
    // and middle score rest on 5 scores.
    EXPECT_EQ(m_table.GetCell(3, 2), QStringLiteral("20.00"));
    EXPECT_EQ(m_table.GetCell(4, 2), kDash);
    EXPECT_EQ(m_table.GetCell(5, 2), kDash);
    // Gamma: 9 enrolled, below 10 everywhere but in the counts; one warning for all.
    EXPECT_EQ(m_table.GetCell(1, 3), QStringLiteral("9"));
    EXPECT_EQ(m_table.GetCell(2, 3), QStringLiteral("9"));
    for (int c = 3; c < 6; ++c)
        EXPECT_EQ(m_table.GetCell(c, 3), kDash) << c;
    // Two cells of Beta and three of Gamma fall short, yet the message may appear only once in a
    // Compute.
    EXPECT_EQ(m_messages.count(
                  QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.")),
              1);
}

TEST_F(QuestionsTableTest, ColumnsFollowTheChosenQuestions)
{
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.m_nTableRows, 4);
    EXPECT_EQ(m_table.m_nTableColumns, 3);
    EXPECT_EQ(m_table.m_astrCells.size(), 12);
    // The group names have no question above them, so there is one heading fewer than columns, and
    // heading k belongs to column k + 1.
    ASSERT_EQ(m_table.m_aHeadings.size(), 2u);
    EXPECT_EQ(m_table.m_aHeadings[1].m_strFirst, QStringLiteral("How many"));
    EXPECT_EQ(m_table.m_aHeadings[1].m_strSecond, QStringLiteral("tested?"));
    m_table.m_bMiddleScore = TRUE;
    ASSERT_TRUE(m_table.Compute());
    // Columns close up: with percent and average not asked for, the middle score follows the
    // counts directly in column 3.
    EXPECT_EQ(m_table.GetCell(3, 0), QStringLiteral("Middle Score"));
    EXPECT_EQ(m_table.m_aHeadings[2].m_strSecond, QStringLiteral("middle score?"));
}

TEST_F(QuestionsTableTest, DecimalScoresAreRoundedHalfAwayFromZero)
{
    m_table.SetVariable(kDecimal);
    m_table.m_bAverage = TRUE;
    ASSERT_TRUE(m_table.Compute());
    // Ten values averaging 7345.9 stored units: 73.459 shows 73.46 (cut to whole units it was 73.45).
    EXPECT_EQ(m_table.GetCell(2, 1), QStringLiteral("10"));
    EXPECT_EQ(m_table.GetCell(3, 1), QStringLiteral("73.46"));
}

TEST_F(QuestionsTableTest, NoTestedStudentsGiveZeroes)
{
    // Leaves Beta alone. The new list copies its index before the assignment replaces the old
    // list.
    m_table.m_aGroupIndexes = {m_table.m_aGroupIndexes[1]};
    m_table.SetVariable(kDecimal);
    AskAll();
    ASSERT_TRUE(m_table.Compute());
    // Beta has no Decimal score at all: 25 enrolled, none tested.
    EXPECT_EQ(m_table.GetCell(1, 1), QStringLiteral("25"));
    EXPECT_EQ(m_table.GetCell(2, 1), QStringLiteral("0"));
    // 0 of 25 is a true share with a large enough base, so it is shown as a number; an average of
    // no scores gets the mark.
    EXPECT_EQ(m_table.GetCell(3, 1), QStringLiteral("0.00"));
    EXPECT_EQ(m_table.GetCell(4, 1), kDash);
}

TEST_F(QuestionsTableTest, EveryStudentAsARowAndTheGlobalGroup)
{
    // This filter sets no condition of its own: the count expected below is limited only by the
    // year and the global group's school.
    CFilter *pAll = m_table.m_groupsOfInterest.GetFilter(1);
    pAll->SetVisible();
    m_table.m_aGroupIndexes = {1};
    AddEqualsGroup(m_table.m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
    ASSERT_TRUE(m_table.Compute());
    ASSERT_EQ(m_table.m_nTableRows, 2);
    // Alpha and Beta are both in school 1, so the count is 50, and Gamma's nine students in school
    // 2 are shut out by the global group.
    EXPECT_EQ(m_table.GetCell(1, 1),
              QString::number(static_cast<int>(*Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE "
                                                                   "[Year] = %1 AND [School ID] = 1")
                                                        .arg(kYear)))));
}

TEST_F(QuestionsTableTest, ClipboardTextIsTheTitleTheRowsAndTheCaption)
{
    // Gamma is dropped to keep the expected text short.
    m_table.m_aGroupIndexes.pop_back();
    m_table.m_strCaption = QStringLiteral("Spring");
    ASSERT_TRUE(m_table.Compute());
    // Tabs stand between cells only, and the caption comes last without a line end.
    EXPECT_EQ(m_table.GetClipboardText(), QStringLiteral("Math questions\nGroups\tNumber Enrolled\tNumber Tested\n"
                                                         "Alpha\t25\t20\nBeta\t25\t5\nSpring"));
    m_table.CopyToClipboard(QSize(700, 420));
    const QMimeData *pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_TRUE(pData->hasImage());
    EXPECT_EQ(pData->text(), m_table.GetClipboardText());
}

TEST_F(QuestionsTableTest, ReadBackItDrawsWithoutAQuery)
{
    AskAll();
    m_table.m_strCaption = QStringLiteral("Spring");
    ASSERT_TRUE(m_table.Compute());
    const QByteArray bytes = Store(m_table);
    std::unique_ptr<CQuestionsTable> pLoaded = Load<CQuestionsTable>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // An equal second record shows that reading kept what was stored.
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_astrCells, m_table.m_astrCells);
    EXPECT_EQ(pLoaded->m_strTitle, m_table.m_strTitle);
    EXPECT_EQ(pLoaded->m_aGroupIndexes, m_table.m_aGroupIndexes);
    // The captions come back from the column names.
    ASSERT_EQ(pLoaded->m_aHeadings.size(), m_table.m_aHeadings.size());
    for (size_t k = 0; k < m_table.m_aHeadings.size(); ++k) {
        EXPECT_EQ(pLoaded->m_aHeadings[k].m_strFirst, m_table.m_aHeadings[k].m_strFirst);
        EXPECT_EQ(pLoaded->m_aHeadings[k].m_strSecond, m_table.m_aHeadings[k].m_strSecond);
    }
    // From here a query would fail, so the picture and the text must come from the stored cells.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    const QImage image = Render(*pLoaded, 1000, 600, 96);
    EXPECT_GT(CountColour(image, CRect(0, 0, 1000, 600), CTablePageLayout::kShade), 1000);
    EXPECT_EQ(pLoaded->GetClipboardText(), m_table.GetClipboardText());
}

TEST_F(QuestionsTableTest, DuplicateLeavesItsSourceAsItWas)
{
    AskAll();
    // Gives the source a single year of its own, so that the checks below can show the copy
    // without it, at kYear.
    m_table.SetYear(kYear - 1);
    m_table.SetSingleYear(TRUE);
    ASSERT_TRUE(m_table.Compute());
    const QByteArray before = Store(m_table);
    std::unique_ptr<CReport> pCopy = m_table.Duplicate();
    EXPECT_EQ(Store(m_table), before);
    auto *pTable = dynamic_cast<CQuestionsTable *>(pCopy.get());
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(pTable->GetName(), QStringLiteral("Copy of Math questions"));
    EXPECT_FALSE(pTable->IsComputed());
    EXPECT_FALSE(pTable->IsSingleYear());
    EXPECT_EQ(pTable->GetYear(), kYear);
    // The copy takes over the cells but not the computed mark, so they are worked out anew when it
    // is drawn.
    EXPECT_EQ(pTable->m_astrCells, m_table.m_astrCells);
    EXPECT_EQ(pTable->m_aGroupIndexes, m_table.m_aGroupIndexes);
    EXPECT_TRUE(pTable->m_bAverage);
}

TEST_F(QuestionsTableTest, SubtypeChangeAndVariables)
{
    m_table.m_bAverage = TRUE;
    // The average is what stands in the way: the same change is allowed for a variable the table
    // does not show, and for this one once the average is switched off.
    EXPECT_FALSE(m_table.CanChangeSubtype(kScore, 105));
    EXPECT_TRUE(m_table.CanChangeSubtype(kScore, 100));
    EXPECT_TRUE(m_table.CanChangeSubtype(kDecimal, 105));
    m_table.m_bAverage = FALSE;
    EXPECT_TRUE(m_table.CanChangeSubtype(kScore, 105));
    // Used through the three groups, which select on this variable; no group selects on the
    // school.
    EXPECT_TRUE(m_table.UsesVariable(kKind));
    EXPECT_FALSE(m_table.UsesVariable(kSchool));
    m_table.FillHeaderInfo();
    EXPECT_EQ(m_table.m_headerInfo.m_strQuestion, QStringLiteral("N.A."));
    // Names in the order of m_aGroupIndexes, joined with a semicolon and a space.
    EXPECT_EQ(m_table.GetGroupsOfInterest(), QStringLiteral("Alpha; Beta; Gamma"));
}

TEST_F(QuestionsTableTest, AListedGroupThatIsGoneIsSkipped)
{
    // No group has this index. Compute must pass over it and still give the heading and three
    // rows.
    m_table.m_aGroupIndexes.push_back(57);
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.m_nTableRows, 4);
}

TEST_F(QuestionsTableTest, DrawnAtScreenAndPrinterResolutions)
{
    AskAll();
    for (const auto &[dpi, width, height, name] :
         {std::tuple{96, 1000, 600, "questions_96.png"}, std::tuple{600, 6000, 3600, "questions_600.png"}}) {
        // Makes each pass compute within Render, so the IsComputed check holds for both
        // resolutions.
        m_table.SetComputed(FALSE);
        const QImage image = Render(m_table, width, height, dpi);
        SavePicture(image, name);
        EXPECT_TRUE(m_table.IsComputed());
        // At least one pixel in a hundred is shaded: 6000 on the screen page, 216000 on the
        // printer page.
        EXPECT_GT(CountColour(image, CRect(0, 0, width, height), CTablePageLayout::kShade), width * height / 100);
        EXPECT_GT(CountColour(image, m_table.GetColumnAxisBar(), RGB(0, 0, 0)), 0);
    }
}

TEST_F(QuestionsTableTest, AStoredRecordWithoutItsCellsIsComputedAgain)
{
    // Sets the mark without computing, so the stored record has no cells. The loaded table must
    // come back as not computed, and drawing it then fills in the four rows.
    m_table.SetComputed(TRUE);
    std::unique_ptr<CQuestionsTable> pLoaded = Load<CQuestionsTable>(Store(m_table));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_FALSE(pLoaded->IsComputed());
    Render(*pLoaded, 1000, 600, 96);
    EXPECT_TRUE(pLoaded->IsComputed());
    EXPECT_EQ(pLoaded->m_nTableRows, 4);
}

} // namespace
