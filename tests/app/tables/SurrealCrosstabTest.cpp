/*
 * Checks the crosstab of gender by school in one year against figures reached by other ways: a
 * plain GROUP BY, PSPP and texts written by hand. The fixture fills the database and prepares one
 * crosstab that is not yet computed; each test then sets its options, calls Compute or lets a
 * drawing do so, and reads cells, labels or pixels. A cell is addressed by row, column and value
 * line, and the options decide which value lines and which extra rows and columns exist. Later
 * tests cover storing, duplicating, page fitting, drawing and the clipboard.
 */
#include "CategoryTableFixture.h"

#include "app/groups/Filter.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/TableCommon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTransform>

#include <set>

namespace {

// The mark a share shows when the whole it would be divided by is zero.
const QString kDash = QString(TableCommon::kTooSmall);

// Gender (rows) against school (columns) in 2003.
class SurrealCrosstabTest : public CategoryTableTest
{
protected:
    // Compute is not called here: some tests need a crosstab without results. They may change any
    // of these settings before they compute.
    void SetUp() override
    {
        CategoryTableTest::SetUp();
        Populate();
        Adopt(m_crosstab);
        m_crosstab.SetName(QStringLiteral("Genders by school"));
        m_crosstab.SetRowVariable(kKind);
        m_crosstab.SetColumnVariable(kSchool);
        m_crosstab.SetCrosstabYear(kYear);
    }

    // The value codes of one side in table order, the categories then the states asked for.
    static std::vector<int> Side(const int *values, int categories, BOOL missing, BOOL notApplicable)
    {
        // The order must be that of the table, because callers match positions with cells. Three
        // categories with both states give five codes, the last two being -1 for missing and 0 for
        // not applicable.
        std::vector<int> side(values, values + categories);
        if (missing)
            side.push_back(-1);
        if (notApplicable)
            side.push_back(0);
        return side;
    }

    int Count(const std::map<std::pair<int, int>, int> &counts, const std::vector<int> &rows,
              const std::vector<int> &columns) const
    {
        // GROUP BY returns no row for a pair without students, so a pair not found in the map
        // counts as zero.
        int n = 0;
        for (const int r : rows)
            for (const int c : columns)
                if (auto it = counts.find({r, c}); it != counts.end())
                    n += it->second;
        return n;
    }

    // Every cell of the computed crosstab against the counts of a plain GROUP BY.
    void ExpectAgreesWithGroupBy()
    {
        // The expected rows and columns are read from the crosstab's current options, so this can
        // be called after any change of them, provided Compute has run since.
        const std::vector<int> rows = Side(kGenderValues, 3, m_crosstab.m_bRowMissing, m_crosstab.m_bRowNotApplicable);
        const std::vector<int> columns =
            Side(kSchoolValues, 4, m_crosstab.m_bColumnMissing, m_crosstab.m_bColumnNotApplicable);
        const auto counts = SqlCounts(QStringLiteral("SELECT [Gender], [School ID], COUNT(*) FROM [StudentJoinQuery] "
                                                     "WHERE [Year] = %1 GROUP BY 1, 2")
                                          .arg(kYear));
        // One more than the codes on each side, for the total row and the total column.
        const int R = static_cast<int>(rows.size()) + 1;
        const int C = static_cast<int>(columns.size()) + 1;
        // The loops below address cells by these sizes, so a wrong size ends the check here.
        ASSERT_EQ(m_crosstab.GetRowCount(), R);
        ASSERT_EQ(m_crosstab.GetColumnCount(), C);
        // An index past the last code stands for the total and gives the whole side back. With
        // three rows, pick(rows, 1) is the second code alone and pick(rows, 3) is all three, so
        // totals need no code of their own.
        const auto pick = [](const std::vector<int> &side, int i) {
            return i < static_cast<int>(side.size()) ? std::vector<int>{side[static_cast<size_t>(i)]} : side;
        };
        // The students the table holds: both codes must be among the sides chosen. It is the whole
        // for the last share of every cell and the base of the non-valid cases.
        const int N = Count(counts, rows, columns);
        for (int i = 0; i < R; ++i)
            for (int j = 0; j < C; ++j) {
                const int c = Count(counts, pick(rows, i), pick(columns, j));
                // Runs through the value lines of one cell. Which lines exist depends on the
                // options, so each check takes the next line instead of a fixed number.
                int k = 0;
                EXPECT_EQ(m_crosstab.GetCell(i, j, k++), QString::number(c)) << i << "," << j;
                // k moves on before the test for zero, so a line that shows the mark is still
                // counted and the next share reads its own line.
                const auto share = [&](int whole) {
                    const QString text = m_crosstab.GetCell(i, j, k++);
                    if (whole == 0) {
                        EXPECT_EQ(text, kDash);
                        return;
                    }
                    // Shares are shown with one decimal, so the text may be up to 0.05 away; the
                    // small extra absorbs floating-point error. One of three is shown as 33.3,
                    // which is 0.033 from the exact share. The k in the message is already one
                    // past the line.
                    EXPECT_NEAR(text.toDouble(), 100.0 * c / whole, 0.0501) << i << "," << j << " " << k;
                };
                // The order of these three is the order of the lines in the table: the share of
                // the row, the share of the column, and last the share of the whole table, which
                // does not depend on an option.
                if (m_crosstab.m_bPercentInRow)
                    share(Count(counts, pick(rows, i), columns));
                if (m_crosstab.m_bPercentInColumn)
                    share(Count(counts, rows, pick(columns, j)));
                share(N);
            }
        // Everyone in the year, including students whose codes are on neither side. What the table
        // does not hold must appear as non-valid: leaving out a state moves its students from N to
        // this number.
        const int all = static_cast<int>(
            *Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = %1").arg(kYear)));
        EXPECT_EQ(m_crosstab.m_strNonValidCases, QStringLiteral("Non-valid cases:  %1").arg(all - N));
    }

    CSurrealCrosstab m_crosstab;
};

TEST_F(SurrealCrosstabTest, CountsAndSharesAgreeWithGroupBy)
{
    // Every combination of the four state choices, with both shares.
    m_crosstab.m_bPercentInRow = TRUE;
    m_crosstab.m_bPercentInColumn = TRUE;
    // Each bit of the number is one choice: 5 is binary 0101 and includes missing on both sides,
    // and 15 includes all four states.
    for (int states = 0; states < 16; ++states) {
        m_crosstab.m_bRowMissing = states & 1;
        m_crosstab.m_bRowNotApplicable = (states >> 1) & 1;
        m_crosstab.m_bColumnMissing = (states >> 2) & 1;
        m_crosstab.m_bColumnNotApplicable = (states >> 3) & 1;
        SCOPED_TRACE(states);
        // The same object is computed sixteen times with sides that grow and shrink, so results
        // left from the run before would show up as wrong sizes or counts.
        ASSERT_TRUE(m_crosstab.Compute());
        ExpectAgreesWithGroupBy();
    }
}

TEST_F(SurrealCrosstabTest, LabelsAndValueLines)
{
    const QString gender = m_doc.m_dictionary.GetColName(kKind);
    const QString school = m_doc.m_dictionary.GetColName(kSchool);
    m_crosstab.m_bRowMissing = TRUE;
    m_crosstab.m_bRowNotApplicable = TRUE;
    m_crosstab.m_bPercentInRow = TRUE;
    m_crosstab.m_bPercentInColumn = TRUE;
    ASSERT_TRUE(m_crosstab.Compute());
    // The first label is the variable's own name and not a row, so there is one label more than
    // rows. The states follow the categories, missing before not applicable, and the total comes
    // last.
    EXPECT_EQ(m_crosstab.m_aRowLabels,
              (QStringList{gender, "Alpha", "Beta", "Gamma", "Missing " + gender, "NA " + gender, "Total"}));
    EXPECT_EQ(m_crosstab.m_aColumnLabels, (QStringList{school, "North", "South", "East", "West", "Total"}));
    EXPECT_EQ(m_crosstab.m_aValueLabels, (QStringList{"Count", "% of " + gender, "% of " + school, "% of Total"}));
    // Six rows (three categories, two states, total) by five columns (four schools, total) by four
    // value lines make 120 texts.
    EXPECT_EQ(m_crosstab.m_aCells.size(), 6 * 5 * 4);
    // Without shares: the count and the share of the whole table.
    m_crosstab.m_bPercentInRow = FALSE;
    m_crosstab.m_bPercentInColumn = FALSE;
    ASSERT_TRUE(m_crosstab.Compute());
    EXPECT_EQ(m_crosstab.m_aValueLabels, (QStringList{"Count", "% of Total"}));
    ExpectAgreesWithGroupBy();
}

TEST_F(SurrealCrosstabTest, PsppCrosstabulationAgrees)
{
    // Without PSPP on the machine the comparison cannot be made, and the test is skipped, not
    // failed.
    JOV_SKIP_WITHOUT_PSPP();
    m_crosstab.m_bPercentInRow = TRUE;
    m_crosstab.m_bPercentInColumn = TRUE;
    m_crosstab.m_bRowMissing = TRUE;
    ASSERT_TRUE(m_crosstab.Compute());
    // The students the table holds: a gender category or missing, a school category.
    const QStringList rows =
        SqlRows(QStringLiteral("SELECT [Gender], [School ID] FROM [StudentJoinQuery] WHERE [Year] = %1 AND [Gender] "
                               "IN (1, 2, 3, -1) AND [School ID] IN (1, 2, 3, 4)")
                    .arg(kYear));
    // The code -1 is passed as an ordinary number and not declared missing to pspp, so it gets a
    // row of its own. The query above leaves out 0, as the crosstab does here. The cells are asked
    // for in the order of the crosstab's value lines.
    const QStringList out = Pspp(rows, QStringLiteral("DATA LIST LIST FILE='%ROWS%' /r (F8.0) c (F8.0).\n"
                                                      "CROSSTABS /TABLES=r BY c /CELLS=COUNT ROW COLUMN TOTAL.\n"));
    ASSERT_FALSE(out.isEmpty()) << "pspp gave no result";
    // pspp's rows in value order (-1 first), each block of count, row, column, total lines.
    std::map<QString, std::vector<std::vector<double>>> blocks;
    // The row's value stands only on the first line of its block, so the key is kept from line to
    // line until another one appears.
    QString key;
    bool inTable = false;
    for (const QString &line : out) {
        // Only the lines of the table of r are read; any other table title switches the reading
        // off again.
        if (line.startsWith(QStringLiteral("Table: r")))
            inTable = true;
        else if (line.startsWith(QStringLiteral("Table:")))
            inTable = false;
        const QStringList f = line.split(QLatin1Char(','));
        // The length is tested before f[2] is touched. A line counts when its third field names
        // one of the four statistics; titles and headings drop out here.
        if (!inTable || f.size() < 4 || !QStringList{"Count", "Row %", "Column %", "Total %"}.contains(f[2]))
            continue;
        // The total row has its name in the first field, the other rows have their value in the
        // second.
        if (f[0] == QStringLiteral("Total"))
            key = QStringLiteral("Total");
        else if (!f[1].isEmpty())
            key = f[1];
        std::vector<double> values;
        // The numbers start at the fourth field, one for each column of the table, with the total
        // last.
        for (qsizetype i = 3; i < f.size(); ++i)
            values.push_back(PsppNumber(f[i]));
        blocks[key].push_back(values);
    }
    // The crosstab's row order, in which missing follows the categories, while pspp puts -1 first.
    // Looking the blocks up by key evens this out.
    const QStringList keys{"1", "2", "3", "-1", "Total"};
    ASSERT_EQ(m_crosstab.GetRowCount(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const std::vector<std::vector<double>> &block = blocks[keys[i]];
        // Looking up an unknown key creates an empty block, so a row that pspp did not print is
        // caught here, before its lines are indexed.
        ASSERT_EQ(block.size(), 4u) << keys[i].toStdString();
        for (int j = 0; j < m_crosstab.GetColumnCount(); ++j)
            for (int k = 0; k < 4; ++k) {
                ASSERT_LT(static_cast<size_t>(j), block[static_cast<size_t>(k)].size());
                const QString text = m_crosstab.GetCell(i, j, k);
                const double expected = block[static_cast<size_t>(k)][static_cast<size_t>(j)];
                // The mark has no number in it. It is accepted only where pspp has zero.
                if (text == kDash)
                    EXPECT_EQ(expected, 0.0);
                else
                    EXPECT_NEAR(text.toDouble(), expected, 0.0501) << i << "," << j << "," << k;
            }
    }
}

TEST_F(SurrealCrosstabTest, CategoryLimitPerSide)
{
    // Nine categories and no states make 11 labels and are counted; ten are refused.
    constexpr int kWide = 2;
    // The limit is on labels: the variable's name, nine categories and the total make 11. The name
    // is not a row, so the table has ten.
    MakeCategoryColumn(kWide, 9);
    m_crosstab.SetRowVariable(kWide);
    ASSERT_TRUE(m_crosstab.Compute());
    EXPECT_EQ(m_crosstab.GetRowCount(), 10);
    MakeCategoryColumn(kWide, 10);
    EXPECT_FALSE(m_crosstab.Compute());
    EXPECT_FALSE(m_crosstab.IsComputed());
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(m_messages.isEmpty());
    EXPECT_EQ(m_messages.back(),
              QStringLiteral("The row variable you have selected contains too many categories.\nYou "
                             "can not have more than 11 categories.\nData can not be fully computed."));
    // Nine categories with a state included are too many as well; the columns say so too.
    MakeCategoryColumn(kWide, 9);
    // The state is one label more: name, nine categories, missing and total make 12.
    m_crosstab.m_bRowMissing = TRUE;
    EXPECT_FALSE(m_crosstab.Compute());
    // The row side is now small enough even with missing still included (name, three categories,
    // missing, total: 6), so the refusal that follows comes from the column side.
    m_crosstab.SetRowVariable(kKind);
    m_crosstab.SetColumnVariable(kWide);
    m_crosstab.m_bColumnNotApplicable = TRUE;
    EXPECT_FALSE(m_crosstab.Compute());
    EXPECT_TRUE(m_messages.back().startsWith(QStringLiteral("The column variable")));
}

TEST_F(SurrealCrosstabTest, AYearWithoutStudentsShowsTheMarkNeverADivision)
{
    m_crosstab.SetCrosstabYear(1999);
    m_crosstab.m_bPercentInRow = TRUE;
    m_crosstab.m_bPercentInColumn = TRUE;
    // No students is a valid result, not a failure: the table is computed with its full set of
    // rows and columns.
    ASSERT_TRUE(m_crosstab.Compute());
    for (int i = 0; i < m_crosstab.GetRowCount(); ++i)
        for (int j = 0; j < m_crosstab.GetColumnCount(); ++j) {
            // The count line stays a plain zero; the mark is kept for shares, whose whole is zero
            // here in every cell.
            EXPECT_EQ(m_crosstab.GetCell(i, j, 0), QStringLiteral("0"));
            for (int k = 1; k < 4; ++k)
                EXPECT_EQ(m_crosstab.GetCell(i, j, k), kDash);
        }
    EXPECT_EQ(m_crosstab.m_strNonValidCases, QStringLiteral("Non-valid cases:  0"));
}

TEST_F(SurrealCrosstabTest, TheGlobalGroupNarrowsEveryCount)
{
    // A second condition on the row variable itself, so the other genders keep their rows but have
    // nobody in them.
    AddEqualsGroup(m_crosstab.m_globalGroups, QStringLiteral("Beta only"), kKind, 2);
    ASSERT_TRUE(m_crosstab.Compute());
    for (int j = 0; j < m_crosstab.GetColumnCount(); ++j) {
        // Row 0 is Alpha, row 1 Beta and row 3 the total: Alpha must be empty and the total must
        // equal Beta in every column, the total column included.
        EXPECT_EQ(m_crosstab.GetCell(0, j, 0), QStringLiteral("0"));
        EXPECT_EQ(m_crosstab.GetCell(1, j, 0), m_crosstab.GetCell(3, j, 0));
    }
    // The non-valid cases are counted within the global group as well: Betas of the year whose
    // school is not one of the four, not students of all genders.
    const int betas = static_cast<int>(
        *Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = %1 AND [Gender] = 2").arg(kYear)));
    const int counted =
        static_cast<int>(*Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = %1 "
                                             "AND [Gender] = 2 AND [School ID] IN (1, 2, 3, 4)")
                                  .arg(kYear)));
    EXPECT_EQ(m_crosstab.m_strNonValidCases, QStringLiteral("Non-valid cases:  %1").arg(betas - counted));
}

TEST_F(SurrealCrosstabTest, ClipboardTextOfOneCategoryEachWay)
{
    // The labels and cells are written in by hand and nothing is computed, so the expected text
    // depends on the layout alone.
    m_crosstab.m_aRowLabels = QStringList{"Gender", "Alpha", "Total"};
    m_crosstab.m_aColumnLabels = QStringList{"School", "North", "Total"};
    m_crosstab.m_aValueLabels = QStringList{"Count", "% of Total"};
    // Value lines change fastest, then columns, then rows: cell (i, j, k) is at (i * 2 + j) * 2 +
    // k, eight texts in all.
    m_crosstab.m_aCells = QStringList{"3", "100.0", "3", "100.0", "3", "100.0", "3", "100.0"};
    m_crosstab.m_strNonValidCases = QStringLiteral("Non-valid cases:  2");
    m_crosstab.m_strCaption = QStringLiteral("Caption");
    // The row variable's name stands on the first line only, and a row's label only on the first
    // of its value lines. The lines of the table from the column labels down end in tabs, which
    // are part of the format.
    EXPECT_EQ(m_crosstab.GetClipboardText(),
              QStringLiteral("Genders by school\nCaption\n\t\t\tSchool\n\t\t\tNorth\tTotal\t\n"
                             "Gender\tAlpha\tCount\t3\t3\t\t\n"
                             "\t\t% of Total\t100.0\t100.0\t\t\n"
                             "\tTotal\tCount\t3\t3\t\t\n"
                             "\t\t% of Total\t100.0\t100.0\t\t\n"
                             "Non-valid cases:  2"));
}

TEST_F(SurrealCrosstabTest, ReadBackItDrawsAndCopiesWithoutAQuery)
{
    m_crosstab.m_bPercentInRow = TRUE;
    m_crosstab.m_bColumnMissing = TRUE;
    m_crosstab.m_strCaption = QStringLiteral("A caption");
    ASSERT_TRUE(m_crosstab.Compute());
    const QByteArray bytes = Store(m_crosstab);
    std::unique_ptr<CSurrealCrosstab> pLoaded = Load<CSurrealCrosstab>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // Storing the loaded crosstab must give the same bytes, so a field that is written but not
    // read back, or read in another order, is noticed even if no check below names it.
    EXPECT_EQ(Store(*pLoaded), bytes);
    EXPECT_EQ(pLoaded->m_aCells, m_crosstab.m_aCells);
    EXPECT_EQ(pLoaded->m_strNonValidCases, m_crosstab.m_strNonValidCases);
    EXPECT_EQ(pLoaded->m_nColumnVariable, kSchool);
    EXPECT_TRUE(pLoaded->m_bColumnMissing);
    // From here a query on the view would fail, so the picture and the text below can come only
    // from what was stored.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    EXPECT_TRUE(pLoaded->IsComputed());
    const QImage image = Render(*pLoaded, 950, 700, 96);
    // Enough pixels in the shade of the count lines to tell a drawn table from an empty page.
    EXPECT_GT(CountColour(image, CRect(0, 0, 950, 700), CTablePageLayout::kShade), 1000);
    EXPECT_EQ(pLoaded->GetClipboardText(), m_crosstab.GetClipboardText());
}

TEST_F(SurrealCrosstabTest, AStoredRecordWithoutItsTextsIsComputedAgain)
{
    const QByteArray bytes = Store(m_crosstab);
    std::unique_ptr<CSurrealCrosstab> pLoaded = Load<CSurrealCrosstab>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // Marks the crosstab as computed though it has no cells. It is then stored in that state,
    // which gives a record that claims results it does not hold.
    pLoaded->SetComputed(TRUE);
    // The reader gives up an empty table rather than show it.
    std::unique_ptr<CSurrealCrosstab> pAgain = Load<CSurrealCrosstab>(Store(*pLoaded));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_FALSE(pAgain->IsComputed());
    // Drawing computes a report that is not computed yet, so the rows appear without a call of
    // Compute: three genders and the total.
    Render(*pAgain, 950, 700, 96);
    EXPECT_TRUE(pAgain->IsComputed());
    EXPECT_EQ(pAgain->GetRowCount(), 4);
}

TEST_F(SurrealCrosstabTest, DuplicateLeavesItsSourceAsItWas)
{
    m_crosstab.m_bPercentInColumn = TRUE;
    m_crosstab.m_bRowNotApplicable = TRUE;
    // The report's own year and single-year mark are separate from the year the crosstab counts.
    // The copy is expected to drop these two and keep the crosstab's year.
    m_crosstab.SetYear(kYear);
    m_crosstab.SetSingleYear(TRUE);
    ASSERT_TRUE(m_crosstab.Compute());
    // The stored bytes serve as a full picture of the source, taken after Compute so that its
    // results are compared too.
    const QByteArray before = Store(m_crosstab);
    std::unique_ptr<CReport> pCopy = m_crosstab.Duplicate();
    EXPECT_EQ(Store(m_crosstab), before);
    // The cast only looks at the copy; pCopy goes on owning it, so it must outlive this pointer.
    auto *pCrosstab = dynamic_cast<CSurrealCrosstab *>(pCopy.get());
    ASSERT_NE(pCrosstab, nullptr);
    EXPECT_EQ(pCrosstab->GetName(), QStringLiteral("Copy of Genders by school"));
    EXPECT_FALSE(pCrosstab->IsComputed());
    EXPECT_FALSE(pCrosstab->IsSingleYear());
    EXPECT_EQ(pCrosstab->GetYear(), 0);
    EXPECT_EQ(pCrosstab->m_nYear, kYear);
    EXPECT_TRUE(pCrosstab->m_bPercentInColumn);
    EXPECT_TRUE(pCrosstab->m_bRowNotApplicable);
    EXPECT_EQ(pCrosstab->m_nRowVariable, kKind);
    EXPECT_EQ(pCrosstab->m_nColumnVariable, kSchool);
}

TEST_F(SurrealCrosstabTest, UsesItsVariablesAndTheGlobalGroupsColumn)
{
    // The score is neither the row nor the column variable. It counts as used through the global
    // group's condition alone, and the Decimal column, named nowhere, must not.
    AddEqualsGroup(m_crosstab.m_globalGroups, QStringLiteral("Scored"), kScore, 50);
    for (const auto &[column, used] :
         {std::pair{kKind, TRUE}, std::pair{kSchool, TRUE}, std::pair{kScore, TRUE}, std::pair{kDecimal, FALSE}})
        EXPECT_EQ(m_crosstab.UsesVariable(column), used) << column;
}

TEST_F(SurrealCrosstabTest, PageIsCutTo19By14)
{
    // The longer side is cut to the ratio and the rest split evenly: 1000 * 19 / 14 = 1357 wide,
    // (1900 - 1357) / 2 = 271 on the left, so the right edge is 1628. On the tall page 1000 * 14 /
    // 19 = 736 high leaves 582 above.
    EXPECT_EQ(CSurrealCrosstab::FitCrosstabPage(CRect(0, 0, 1900, 1000), FALSE), CRect(271, 0, 1628, 1000));
    EXPECT_EQ(CSurrealCrosstab::FitCrosstabPage(CRect(0, 0, 1000, 1900), FALSE), CRect(0, 582, 1000, 1318));
    // A printer keeps its last 300 units free first.
    EXPECT_EQ(CSurrealCrosstab::FitCrosstabPage(CRect(0, 0, 1900, 1300), TRUE), CRect(271, 0, 1628, 1000));
}

TEST_F(SurrealCrosstabTest, DrawnAtScreenAndPrinterResolutions)
{
    m_crosstab.m_bPercentInRow = TRUE;
    m_crosstab.m_bRowMissing = TRUE;
    for (const auto &[dpi, width, height, name] :
         {std::tuple{96, 950, 700, "crosstab_96.png"}, std::tuple{600, 5700, 4200, "crosstab_600.png"}}) {
        // Takes the results away before each size, so that both drawings have to compute the table
        // themselves.
        m_crosstab.SetComputed(FALSE);
        const QImage image = Render(m_crosstab, width, height, dpi);
        SavePicture(image, name);
        EXPECT_TRUE(m_crosstab.IsComputed());
        // The count lines shaded, the bars black.
        EXPECT_GT(CountColour(image, CRect(0, 0, width, height), CTablePageLayout::kShade), width * height / 50);
        EXPECT_GT(CountColour(image, m_crosstab.m_rectRowCaptions, RGB(0, 0, 0)), 0);
    }
}

// Categories described at length, as a district describes them, keep labels as readable as
// the Table's, on screen and on paper: each row label's lines of ink at least three quarters
// as high as the digits of the counts.
TEST_F(SurrealCrosstabTest, LongCategoryNamesKeepReadableLabels)
{
    // Computed first and relabelled afterwards: the drawings below find the crosstab computed and
    // keep the long labels, where another Compute would replace them.
    ASSERT_TRUE(m_crosstab.Compute());
    const int named = m_crosstab.GetRowCount() - 1; // the categories and states, not the total
    // Label 0 is the variable's name, so the rows start at label 1. The first becomes "Reading
    // Score between 100 and 199".
    for (int p = 1; p <= named; ++p)
        m_crosstab.m_aRowLabels[p] = QStringLiteral("Reading Score between %1 and %2").arg(p * 100).arg(p * 100 + 99);
    // Starts after the variable's name and stops before the total, which keeps its short label.
    for (int c = 1; c + 1 < m_crosstab.m_aColumnLabels.size(); ++c)
        m_crosstab.m_aColumnLabels[c] = QStringLiteral("Lincoln Elementary School %1").arg(c);
    for (const auto &[dpi, width, height, name] : {std::tuple{96, 950, 700, "crosstab_long_names_96.png"},
                                                   std::tuple{600, 5700, 4200, "crosstab_long_names_600.png"}}) {
        const QImage image = Render(m_crosstab, width, height, dpi);
        SavePicture(image, name);
        // Each row takes up g lines of the grid, so row p begins at line p * g and its label may
        // use the height of all g lines.
        const int g = m_crosstab.GetValueLineCount();
        const int readable = ReadableInk(image, m_crosstab.GetCellRect(1, 0), dpi);
        // With a measure of zero every label would pass the comparisons below, even one with no
        // ink.
        ASSERT_GT(readable, 0) << name;
        const CRect &rc = m_crosstab.m_rectRowCaptions;
        for (int p = 0; p < named; ++p) {
            const int top = m_crosstab.GetCellRect(p * g, 0).top;
            // The strip for one row's label: nine tenths of the caption area's width, and the
            // height of the row's value lines, so that ink of the neighbouring rows is not
            // measured.
            const CRect room(rc.left, top, rc.left + rc.Width() * 72 / 80, top + m_crosstab.m_sizeCell.cy * g);
            EXPECT_GE(Tallest(InkBands(image, room)), readable) << name << " row " << p;
        }
        // The first column label rises at 20 degrees from its column's centre, one line in the
        // room between its neighbours: no lower than a 7-point capital.
        const CRect &cc = m_crosstab.m_rectColumnCaptions;
        const int x = m_crosstab.GetCellRect(0, 0).CenterPoint().x;
        // Cuts a strip one column wide that begins just left of the column's centre and leaves out
        // the lowest part of the caption area. Turning it 20 degrees clockwise lays the rising
        // label level, so that its height can be measured in horizontal bands.
        const QImage label = image.copy(QRect(x - 2, cc.top, m_crosstab.m_sizeCell.cx, cc.Height() * 31 / 40))
                                 .convertToFormat(QImage::Format_ARGB32)
                                 .transformed(QTransform().rotate(20), Qt::SmoothTransformation);
        // A point is dpi / 72 pixels and a capital is taken as seven tenths of the type size: 7 *
        // 96 / 72 * 0.7 comes to 6 pixels on the screen, and to 40 at 600 dpi.
        EXPECT_GE(Tallest(InkBands(label, CRect(0, 0, label.width(), label.height()))), 7 * dpi * 7 / 720) << name;
    }
}

TEST_F(SurrealCrosstabTest, CopiesPictureAndText)
{
    ASSERT_TRUE(m_crosstab.Compute());
    // The size has the 19 by 14 ratio of the page, 40 times each.
    m_crosstab.CopyToClipboard(QSize(760, 560));
    const QMimeData *pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_TRUE(pData->hasImage());
    // The text must be offered together with the picture, so that a program which takes only text
    // gets the same grid as GetClipboardText gives.
    EXPECT_EQ(pData->text(), m_crosstab.GetClipboardText());
}

} // namespace
