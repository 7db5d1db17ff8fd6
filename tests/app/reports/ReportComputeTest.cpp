// The computation frame: the cursor narrowed to the global group while a report computes
// and put back afterwards, the minimum-sample rule, and the clause builders.

#include "ReportTestFixture.h"

#include "app/database/RecJoinStudent.h"

namespace {

// The tests compare the whole list of messages with this text, so both the wording and the number
// of warnings count.
const QString kSampleWarning =
    QStringLiteral("One or more variables/groups did not pass the minimum sample size requirement.");

// The fixture holds 15 students: scores 60 to 71 and 10 to 12. The third argument of ScoreGroup is
// an operator code: 4 takes in the bound itself, as High counts 12 students including the one at
// exactly 60, while 2 leaves it out, as "Over 65" starts at 66.
class ReportComputeTest : public ReportDatabaseTest
{
protected:
    // 12 students scoring 60 and above, 3 below 30.
    void SetUp() override
    {
        ReportDatabaseTest::SetUp();
        for (int i = 0; i < 12; ++i)
            AddStudent(60 + i);
        for (int i = 0; i < 3; ++i)
            AddStudent(10 + i);
        // The cursor is opened after the rows are added, so it starts over the full set of 15.
        OpenCursor();
        // The kinds compare the groups picked for them, never the all-students group.
        m_report.m_groupsOfInterest.GetFilter(1)->Hide();
        m_pHigh = ScoreGroup(m_report.m_groupsOfInterest, QStringLiteral("High"), 4, 60);
        m_pLow = ScoreGroup(m_report.m_groupsOfInterest, QStringLiteral("Low"), 3, 30);
    }

    CSimpleFilter *m_pHigh = nullptr;
    CSimpleFilter *m_pLow = nullptr;
};

TEST_F(ReportComputeTest, NarrowsToTheGlobalGroupAndRestoresFilterAndPosition)
{
    // The cursor stands on its third row under a narrowing of its own.
    CFilterList other;
    // Every score is above 5, so this narrowing changes the filter text but keeps all 15 rows.
    const CSimpleFilter *pAbove5 = ScoreGroup(other, QStringLiteral("Above 5"), 2, 5);
    ASSERT_TRUE(Cursor().SetFilter(&m_doc.m_dictionary, pAbove5));
    ASSERT_TRUE(Cursor().SetPosition(2));
    const QString before = Cursor().GetRecordset()->m_strFilter;
    // The student is remembered besides the position, because the same row number under a
    // different filter or order could be another student.
    const QString studentBefore = Cursor().GetRecordset()->m_strStudentID;

    CSimpleFilter *pGlobal = ScoreGroup(m_report.m_globalGroups, QStringLiteral("Over 65"), 2, 65);
    m_report.m_globalGroups.SetCurrentFilter(pGlobal);
    ASSERT_TRUE(m_report.Compute());

    // The filter seen while computing equals the global clause alone, so it replaces the cursor's
    // own "Above 5" clause and is not joined to it.
    EXPECT_EQ(m_report.m_strFilterDuringCompute, pGlobal->GetWhereClause(&m_doc.m_dictionary));
    // Scores 66-71 are inside the global group; none of the low scores is (groups in name order: High, Low).
    EXPECT_EQ(m_report.m_aCounts, (std::vector<int>{6, 0}));
    EXPECT_EQ(Cursor().GetRecordset()->m_strFilter, before);
    EXPECT_EQ(Cursor().GetPosition(), 2);
    EXPECT_EQ(Cursor().GetRecordset()->m_strStudentID, studentBefore);
    // The flag that marks a computation in progress has to be down again, and the finished flag
    // up, once Compute returns.
    EXPECT_FALSE(m_report.m_bComputing);
    EXPECT_TRUE(m_report.m_bComputeFinished);
}

TEST_F(ReportComputeTest, CursorPositionsComeBack)
{
    struct Case
    {
        const char *name;
        int position; // -1: past the end
    } cases[] = {{"first row", 0}, {"a middle row", 7}, {"past the end", -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the first row, so a position left by the case before it cannot
        // satisfy the check.
        ASSERT_TRUE(Cursor().MoveFirst());
        if (c.position >= 0) {
            ASSERT_TRUE(Cursor().SetPosition(c.position));
        } else {
            // One step beyond the last row is the end state. It has no row number to compare, so
            // the check below asks for IsEOF instead.
            Cursor().GetRecordset()->MoveLast();
            Cursor().GetRecordset()->MoveNext();
        }
        ASSERT_TRUE(m_report.Compute());
        if (c.position >= 0)
            EXPECT_EQ(Cursor().GetPosition(), c.position);
        else
            EXPECT_TRUE(Cursor().GetRecordset()->IsEOF());
    }
}

TEST_F(ReportComputeTest, EmptyCursorIsLeftAsItWas)
{
    CFilterList other;
    // The highest score is 71, so a bound of 99 matches no row and the cursor has no position to
    // return to. Compute must still succeed.
    const CSimpleFilter *pNobody = ScoreGroup(other, QStringLiteral("Nobody"), 2, 99);
    Cursor().SetFilter(&m_doc.m_dictionary, pNobody);
    const QString before = Cursor().GetRecordset()->m_strFilter;
    ASSERT_TRUE(m_report.Compute());
    EXPECT_EQ(Cursor().GetRecordset()->m_strFilter, before);
    EXPECT_TRUE(Cursor().GetRecordset()->IsEOF());
}

TEST_F(ReportComputeTest, RefusedNarrowingStopsTheComputationAndKeepsTheCursorFilter)
{
    CFilterList other;
    const CSimpleFilter *pAbove5 = ScoreGroup(other, QStringLiteral("Above 5"), 2, 5);
    ASSERT_TRUE(Cursor().SetFilter(&m_doc.m_dictionary, pAbove5));
    const QString before = Cursor().GetRecordset()->m_strFilter;
    // A field the database does not have makes the narrowing fail.
    CAnnualColumnDesc desc;
    // Only the column after the score column gets the unknown name. The score column keeps its
    // description, so the "Above 5" filter and the High and Low groups stay valid.
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore + 1, desc));
    desc.SetOriginalName(QStringLiteral("No Such Field"));
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore + 1, desc));
    CSimpleFilter *pBroken = ScoreGroup(m_report.m_globalGroups, QStringLiteral("Broken"), 2, 5);
    pBroken->SetColumn(kScore + 1);
    m_report.m_globalGroups.SetCurrentFilter(pBroken);
    // This makes sure that the unknown name really reaches the clause, so that the refusal below
    // comes from it.
    ASSERT_TRUE(pBroken->GetWhereClause(&m_doc.m_dictionary).contains(QStringLiteral("No Such Field")));

    // The failing path has the same duties as the successful one: the earlier filter is back and
    // the in-progress flag is down.
    EXPECT_FALSE(m_report.Compute());
    EXPECT_EQ(Cursor().GetRecordset()->m_strFilter, before);
    EXPECT_FALSE(m_report.m_bComputing);
}

TEST_F(ReportComputeTest, SmallCellsAreMarkedAndWarnedOncePerComputation)
{
    // With a cutoff of 10, High passes with 12 students and Low fails with 3. The count of a group
    // that fails is still recorded, only its sufficient mark is FALSE.
    m_host.SetRecordCutoff(10);
    ASSERT_TRUE(m_report.Compute());
    // Index order is by name: High (12 students), Low (3).
    EXPECT_EQ(m_report.m_aCounts, (std::vector<int>{12, 3}));
    EXPECT_EQ(m_report.m_aSufficient, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_EQ(m_messages, QStringList{kSampleWarning});

    // The messages are not cleared in between, so a second computation adds exactly one more
    // warning to the first.
    ASSERT_TRUE(m_report.Compute());
    EXPECT_EQ(m_messages, (QStringList{kSampleWarning, kSampleWarning}));

    // The minimum is inclusive: Low has 3 students and passes a cutoff of 3, so no warning
    // appears.
    m_host.SetRecordCutoff(3);
    m_messages.clear();
    ASSERT_TRUE(m_report.Compute());
    EXPECT_EQ(m_report.m_aSufficient, (std::vector<BOOL>{TRUE, TRUE}));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(ReportComputeTest, UnavailableDataKeepsTheOldResults)
{
    // Compute returns TRUE here although nothing is counted, as the empty m_aCounts shows. A
    // caller learns of the lost data from the message, not from the return value.
    m_report.SetDataAvailable(FALSE);
    m_report.SetName(QStringLiteral("Old"));
    EXPECT_TRUE(m_report.Compute());
    EXPECT_TRUE(m_report.IsComputed());
    EXPECT_TRUE(m_report.m_aCounts.empty());
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("The data for this report:\nOld\nis no longer available")});
}

TEST_F(ReportComputeTest, SliceAndGlobalClauses)
{
    // The lower bound is open and the upper one closed, so neighbouring slices such as 10 to 20
    // and 20 to 30 do not both count a score of 20. Equal bounds would match nothing in that form,
    // hence the plain equality for 7 and 7.
    EXPECT_EQ(m_report.BuildSliceClause(kScore, 10, 20, {}), QStringLiteral(" [NRT Math] > 10 AND [NRT Math] <= 20 "));
    EXPECT_EQ(m_report.BuildSliceClause(kScore, 7, 7, {}), QStringLiteral(" [NRT Math] = 7 "));

    CSimpleFilter *pGlobal = ScoreGroup(m_report.m_globalGroups, QStringLiteral("Over 65"), 2, 65);
    m_report.m_globalGroups.SetCurrentFilter(pGlobal);
    const QString where = pGlobal->GetWhereClause(&m_doc.m_dictionary);
    // Without a single year the global clause is the group's own clause, unchanged. Setting the
    // year adds a condition to it.
    EXPECT_EQ(m_report.GetGlobalWhereClause(), where);
    m_report.SetSingleYear(TRUE);
    m_report.SetYear(2003);
    const QString both = m_report.GetGlobalWhereClause();
    EXPECT_TRUE(both.contains(QStringLiteral("[Year] = 2003")));
    // The clause is compared without its outer blanks, so the spacing where the two conditions are
    // joined is left open.
    EXPECT_TRUE(both.contains(where.trimmed()));
    // The clause works as SQL over the joined data.
    EXPECT_EQ(m_doc.GetCount(nullptr, 0, both), 6);
}

} // namespace

TEST(ReportClauses, YearClauseOnlyForPlausibleYears)
{
    const struct
    {
        // Both ends of the range are included: 1970 and 2100 give a clause, while 1969, 2101 and 0
        // give an empty one, which means no restriction by year.
        int year;
        const char *clause;
    } cases[] = {{1969, ""}, {1970, "[Year] = 1970"}, {2100, "[Year] = 2100"}, {2101, ""}, {0, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(CReport::BuildYearClause(c.year), QString::fromLatin1(c.clause)) << c.year;
}

TEST(ReportClauses, CohortQueryJoinsTheGlobalGroupOnlyWhenThereIsOne)
{
    CReportTestKind report;
    EXPECT_EQ(report.BuildCohortQuery(QStringLiteral("x"), QStringLiteral("sb")),
              QStringLiteral("SELECT [Student ID] from StudentBackground sb WHERE (x) "));
    // The condition is wrapped in parentheses, so an OR inside it cannot escape the AND that joins
    // the global group. For "a OR b" the result starts with "(a OR b)  AND".
    report.m_strGlobalWhere = QStringLiteral("g");
    EXPECT_EQ(report.BuildCohortQuery(QStringLiteral("x"), QStringLiteral("sb")),
              QStringLiteral("SELECT [Student ID] from StudentBackground sb WHERE (x)  AND [Student ID] IN (SELECT "
                             "[Student ID] FROM [StudentJoinQuery] WHERE (g) )"));
}

TEST(ReportClauses, CohortMembershipIsExact)
{
    CReportTestKind report;
    report.m_bLongitudinal = TRUE;
    auto pColumn = std::make_unique<CLongitudinalColumn>();
    // The cohort is looked up by column key, here a single column with key 4 and one student.
    pColumn->m_nKey = 4;
    pColumn->m_aStudentIds << QStringLiteral("S001");
    report.m_aLongitudinalColumns.push_back(std::move(pColumn));
    EXPECT_TRUE(report.IsInLongitudinalCohort(4, QStringLiteral("S001")));
    // Letter case and trailing blanks count in the comparison, so an ID must be passed exactly as
    // it was stored.
    EXPECT_FALSE(report.IsInLongitudinalCohort(4, QStringLiteral("s001")));
    EXPECT_FALSE(report.IsInLongitudinalCohort(4, QStringLiteral("S001 ")));
    // A key without a cohort column restricts nobody. The same holds for key 4 once the
    // longitudinal mode is off, even though its column is still there.
    EXPECT_TRUE(report.IsInLongitudinalCohort(5, QStringLiteral("anyone")));
    report.m_bLongitudinal = FALSE;
    EXPECT_TRUE(report.IsInLongitudinalCohort(4, QStringLiteral("anyone")));
}

TEST(ReportClauses, FrameWithoutDocumentRefuses)
{
    CReportTestKind report;
    EXPECT_FALSE(report.BeginCompute());
    // The flag is raised by hand to show that EndCompute lowers it even when it returns FALSE for
    // want of a document.
    report.m_bComputing = TRUE;
    EXPECT_FALSE(report.EndCompute());
    EXPECT_FALSE(report.m_bComputing);
}
