/*
 * Checks the frequency table of one categorical variable against counts taken independently from
 * SQL and pspp. The fixture fills the database and points the table at the schools of one year; a
 * test then calls Compute, which builds the rows, and compares rows and cell texts with the
 * expected numbers. Rows and texts are read after Compute, while Render computes a table that is
 * not yet marked as computed. Other tests store, reload, copy and draw the table, to tell apart
 * what is kept and what is worked out again.
 */
#include "CategoryTableFixture.h"

#include "app/groups/Filter.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/TableCommon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Shown in place of a share that has no students to divide by. It comes from the constant in
// TableCommon, so the expectations follow if the mark is changed.
const QString kDash = QString(TableCommon::kTooSmall);

// The schools of 2003 counted, with the missing and not-applicable codes and two codes
// outside the categories.
class FrequencyTableTest : public CategoryTableTest
{
protected:
    // This override replaces the base class's SetUp, so that one has to be called here, before the
    // data and the table are put on top of it.
    void SetUp() override
    {
        CategoryTableTest::SetUp();
        Populate();
        Adopt(m_table);
        m_table.SetName(QStringLiteral("Schools"));
        m_table.m_nVariable = kSchool;
        m_table.m_nYear = kYear;
    }

    // Counts the view's rows of the fixture's year that meet a condition. The condition is
    // appended after an AND, so one with an OR at its top level needs brackets of its own.
    int SqlCount(const QString &condition) const
    {
        return static_cast<int>(*Sql(QStringLiteral("SELECT COUNT(*) FROM [StudentJoinQuery] WHERE [Year] = %1 AND %2")
                                         .arg(kYear)
                                         .arg(condition)));
    }

    // Each test runs on a fixture object of its own, so a changed variable, year or label here
    // does not reach the next test.
    CFrequencyTable m_table;
};

TEST_F(FrequencyTableTest, CountsAndSharesAgreeWithAFrequencyCount)
{
    ASSERT_TRUE(m_table.Compute());
    // Four categories and four bottom rows.
    ASSERT_EQ(m_table.m_aRows.size(), 8u);
    const int V = SqlCount(QStringLiteral("[School ID] IN (1, 2, 3, 4)"));
    const int missing = SqlCount(QStringLiteral("[School ID] = -1"));
    const int notApplicable = SqlCount(QStringLiteral("[School ID] = 0"));
    // Two bases are in use: Percent divides by T, which includes the missing and not-applicable
    // codes, while the valid and cumulative percents divide by V alone.
    const int T = V + missing + notApplicable;
    int running = 0;
    const QStringList names{"North", "South", "East", "West"};
    for (int i = 0; i < 4; ++i) {
        const int c = SqlCount(QStringLiteral("[School ID] = %1").arg(i + 1));
        // Added before the checks, because a row's cumulative percent includes its own category;
        // at the fourth row the sum reaches V and the percent 100.
        running += c;
        const CFrequencyRow &row = m_table.m_aRows[static_cast<size_t>(i)];
        EXPECT_EQ(row.m_strLabel, names[i]);
        EXPECT_EQ(row.m_nCount, c);
        EXPECT_NEAR(row.m_dPercent, 100.0 * c / T, 1e-4);
        EXPECT_NEAR(row.m_dValidPercent, 100.0 * c / V, 1e-4);
        EXPECT_NEAR(row.m_dCumulativePercent, 100.0 * running / V, 1e-4);
        // GetText takes the column first and then the row. Row 0 holds the headings, so category i
        // stands in text row i + 1.
        EXPECT_EQ(m_table.GetText(2, i + 1), QString::number(c));
        // The text has one decimal, so rounding can move it by up to 0.05 from the exact share;
        // the extra 0.0001 leaves room for floating-point error.
        EXPECT_NEAR(m_table.GetText(3, i + 1).toDouble(), 100.0 * c / T, 0.0501);
        EXPECT_NEAR(m_table.GetText(5, i + 1).toDouble(), 100.0 * running / V, 0.0501);
    }
    // The bottom rows: valid total, missing, not applicable and all; the codes outside the
    // categories are in none of them.
    const std::vector<std::pair<QString, int>> bottom{
        {"Valid Total", V}, {"Missing", missing}, {"N.A.", notApplicable}, {"Total", T}};
    for (size_t b = 0; b < bottom.size(); ++b) {
        // The bottom rows follow the four categories, so they take the indexes 4 to 7.
        EXPECT_EQ(m_table.m_aRows[4 + b].m_strLabel, bottom[b].first);
        EXPECT_EQ(m_table.m_aRows[4 + b].m_nCount, bottom[b].second);
    }
    EXPECT_NEAR(m_table.m_aRows[4].m_dPercent, 100.0 * V / T, 1e-4);
    EXPECT_EQ(m_table.m_aRows[7].m_dPercent, 100.0);
    // Both are the share of all valid students in themselves, reached once directly and once
    // through the running sum.
    EXPECT_EQ(m_table.m_aRows[4].m_dValidPercent, m_table.m_aRows[3].m_dCumulativePercent);
    // Proves that the data does hold codes outside the categories; without such students the check
    // that they are left out would show nothing.
    EXPECT_LT(T, SqlCount(QStringLiteral("1 = 1")));
}

TEST_F(FrequencyTableTest, TheTextGrid)
{
    ASSERT_TRUE(m_table.Compute());
    ASSERT_EQ(m_table.GetTextRowCount(), 9);
    // The grid has its own wording: the row labelled "Valid Total" is split over two columns as
    // "Total" and "Valid", and the label "N.A." is written "N. A." here.
    const QStringList column0{"", "Valid", "", "", "", "Total", "Missing", "N. A.", "Total"};
    const QStringList column1{"", "North", "South", "East", "West", "Valid", "", "", ""};
    for (int r = 0; r < 9; ++r) {
        EXPECT_EQ(m_table.GetText(0, r), column0[r]) << r;
        EXPECT_EQ(m_table.GetText(1, r), column1[r]) << r;
    }
    EXPECT_EQ(m_table.GetText(2, 0), QStringLiteral("Frequency"));
    EXPECT_EQ(m_table.GetText(3, 0), QStringLiteral("Percent"));
    EXPECT_EQ(m_table.GetText(4, 0), QStringLiteral("Valid (%)"));
    EXPECT_EQ(m_table.GetText(5, 0), QStringLiteral("Cumulative (%)"));
    // Text row 5 is the valid total and row 8 the total of all, each being the whole of its own
    // base.
    EXPECT_EQ(m_table.GetText(4, 5), QStringLiteral("100.0"));
    EXPECT_EQ(m_table.GetText(3, 8), QStringLiteral("100.0"));
    // A running sum has no meaning below the categories, so that column is blank from the valid
    // total down. The valid percent still has its total in row 5 and is blank from row 6.
    for (int r = 5; r < 9; ++r)
        EXPECT_EQ(m_table.GetText(5, r), QString()) << r;
    for (int r = 6; r < 9; ++r)
        EXPECT_EQ(m_table.GetText(4, r), QString()) << r;
}

TEST_F(FrequencyTableTest, PsppFrequenciesAgree)
{
    JOV_SKIP_WITHOUT_PSPP();
    ASSERT_TRUE(m_table.Compute());
    // Only the codes the table counts are handed over, so that pspp's percents have the same base
    // T. The constant 0 fills the second variable, z, of the DATA LIST command.
    const QStringList rows = SqlRows(QStringLiteral("SELECT [School ID], 0 FROM [StudentJoinQuery] WHERE [Year] = %1 "
                                                    "AND [School ID] IN (1, 2, 3, 4, -1, 0)")
                                         .arg(kYear));
    // Declaring -1 and 0 as missing values makes pspp leave them out of the valid and cumulative
    // percents, as the table does.
    const QStringList out = Pspp(rows, QStringLiteral("DATA LIST LIST FILE='%ROWS%' /s (F8.0) z (F8.0).\n"
                                                      "MISSING VALUES s (-1, 0).\nFREQUENCIES /VARIABLES=s.\n"));
    ASSERT_FALSE(out.isEmpty()) << "pspp gave no result";
    // The valid lines (value: frequency, percent, valid percent, cumulative percent) and the
    // missing ones (value: frequency, percent).
    std::map<int, std::vector<double>> valid;
    std::map<int, std::vector<double>> missing;
    bool inTable = false;
    QString section;
    for (const QString &line : out) {
        if (line == QStringLiteral("Table: s"))
            inTable = true;
        else if (line.startsWith(QStringLiteral("Table:")))
            inTable = false;
        // A frequency line has six fields: section, value and four numbers. Lines of another
        // length or from another table are passed over.
        const QStringList f = line.split(QLatin1Char(','));
        if (!inTable || f.size() != 6)
            continue;
        // The section name is carried forward: a line with an empty first field belongs to the
        // section named last.
        if (!f[0].isEmpty())
            section = f[0];
        // Without a value there is no code to file the numbers under.
        if (f[1].isEmpty())
            continue;
        if (section == QStringLiteral("Valid"))
            valid[f[1].toInt()] = {PsppNumber(f[2]), PsppNumber(f[3]), PsppNumber(f[4]), PsppNumber(f[5])};
        else if (section == QStringLiteral("Missing"))
            missing[f[1].toInt()] = {PsppNumber(f[2]), PsppNumber(f[3])};
    }
    // Looked up with count, which adds nothing to the map. The valid[i + 1] below would insert an
    // empty vector for an absent code, which the size check then catches.
    ASSERT_EQ(valid.count(1), 1u);
    for (int i = 0; i < 4; ++i) {
        const std::vector<double> &p = valid[i + 1];
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(m_table.GetText(2, i + 1).toInt(), p[0]);
        EXPECT_NEAR(m_table.GetText(3, i + 1).toDouble(), p[1], 0.0501);
        EXPECT_NEAR(m_table.GetText(4, i + 1).toDouble(), p[2], 0.0501);
        EXPECT_NEAR(m_table.GetText(5, i + 1).toDouble(), p[3], 0.0501);
    }
    // The missing code -1 and the not-applicable 0, as pspp's missing values.
    ASSERT_EQ(missing[-1].size(), 2u);
    ASSERT_EQ(missing[0].size(), 2u);
    // Text rows 6 and 7 follow the headings, four categories and the valid total.
    EXPECT_EQ(m_table.GetText(2, 6).toInt(), missing[-1][0]);
    EXPECT_NEAR(m_table.GetText(3, 6).toDouble(), missing[-1][1], 0.0501);
    EXPECT_EQ(m_table.GetText(2, 7).toInt(), missing[0][0]);
    EXPECT_NEAR(m_table.GetText(3, 7).toDouble(), missing[0][1], 0.0501);
}

TEST_F(FrequencyTableTest, CategoryLimit)
{
    constexpr int kWide = 2;
    m_table.m_nVariable = kWide;
    // 11 categories and the four bottom rows make 15 rows, the most that is accepted; a twelfth
    // category would make 16.
    MakeCategoryColumn(kWide, 11);
    ASSERT_TRUE(m_table.Compute());
    EXPECT_EQ(m_table.m_aRows.size(), 15u);
    MakeCategoryColumn(kWide, 12);
    EXPECT_FALSE(m_table.Compute());
    // The Compute before this one succeeded, so the refusal must also have taken back the computed
    // mark.
    EXPECT_FALSE(m_table.IsComputed());
    // Calling back() on an empty list is undefined, so the test has to stop here if no message
    // came.
    ASSERT_FALSE(m_messages.isEmpty());
    EXPECT_EQ(m_messages.back(), QStringLiteral("The variable you have selected contains too many categories.\nYou can "
                                                "not have more than 15 categories.\nData can not be fully computed."));
    // A variable that is not categorical is refused without a message.
    const qsizetype shown = m_messages.size();
    m_table.m_nVariable = kScore;
    EXPECT_FALSE(m_table.Compute());
    EXPECT_EQ(m_messages.size(), shown);
}

TEST_F(FrequencyTableTest, NoStudentsGiveTheMarkNeverADivision)
{
    // A year with no students: Compute still succeeds, the counts are 0 and the shares, whose base
    // is 0, show the mark.
    m_table.m_nYear = 1999;
    ASSERT_TRUE(m_table.Compute());
    // The four categories and the valid total.
    for (int r = 1; r < 6; ++r) {
        EXPECT_EQ(m_table.GetText(2, r), QStringLiteral("0"));
        EXPECT_EQ(m_table.GetText(3, r), kDash) << r;
    }
    EXPECT_EQ(m_table.GetText(4, 1), kDash);
    const QImage image = Render(m_table, 1000, 600, 96);
    // A far lower bar than the 1000 pixels asked of a table with counts, as here only the shading
    // itself is in question.
    EXPECT_GT(CountColour(image, CRect(0, 0, 1000, 600), CTablePageLayout::kShade), 100);
}

TEST_F(FrequencyTableTest, ClipboardTextOfThreeCategories)
{
    // Three categories, four bottom rows and the heading row give the 8 lines of cells expected
    // below.
    MakeCategoryColumn(2, 3);
    m_table.m_nVariable = 2;
    ASSERT_TRUE(m_table.Compute());
    const QString text = m_table.GetClipboardText();
    QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 10); // the title, 8 rows and the empty rest after the last line end
    EXPECT_EQ(lines[0], QStringLiteral("Schools"));
    EXPECT_EQ(lines[9], QString());
    for (int r = 1; r <= 8; ++r) {
        // A tab ends each of the six cells, the last one included, so a line has six tabs and not
        // five.
        EXPECT_EQ(lines[r].count(QLatin1Char('\t')), 6) << r;
        EXPECT_TRUE(lines[r].endsWith(QLatin1Char('\t')));
    }
    EXPECT_EQ(lines[1], QStringLiteral("\t\tFrequency\tPercent\tValid (%)\tCumulative (%)\t"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Valid\tCat 1\t")));
    m_table.CopyToClipboard(QSize(700, 420));
    // The clipboard keeps ownership of this object; it must not be deleted here.
    const QMimeData *pData = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pData, nullptr);
    EXPECT_TRUE(pData->hasImage());
    EXPECT_EQ(pData->text(), text);
}

TEST_F(FrequencyTableTest, ReadBackItDrawsFromItsTextsWithoutAQuery)
{
    ASSERT_TRUE(m_table.Compute());
    const std::vector<CFrequencyRow> rows = m_table.m_aRows;
    const QByteArray bytes = Store(m_table);
    std::unique_ptr<CFrequencyTable> pLoaded = Load<CFrequencyTable>(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // Storing the loaded table again must give the same bytes, so nothing is lost or altered on
    // the way through.
    EXPECT_EQ(Store(*pLoaded), bytes);
    ASSERT_EQ(pLoaded->m_aRows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(pLoaded->m_aRows[i].m_strLabel, rows[i].m_strLabel);
        EXPECT_EQ(pLoaded->m_aRows[i].m_nCount, rows[i].m_nCount);
        // Compared at the one decimal that is displayed, since a reloaded percent need not match
        // the computed one beyond that.
        EXPECT_EQ(CReport::FormatFloat(static_cast<float>(pLoaded->m_aRows[i].m_dPercent), 1),
                  CReport::FormatFloat(static_cast<float>(rows[i].m_dPercent), 1));
    }
    // With the view gone a query could not succeed, so the picture and the text below can only
    // come from what was stored.
    Exec(QStringLiteral("DROP VIEW [StudentJoinQuery]"));
    const QImage image = Render(*pLoaded, 1000, 600, 96);
    EXPECT_GT(CountColour(image, CRect(0, 0, 1000, 600), CTablePageLayout::kShade), 1000);
    EXPECT_EQ(pLoaded->GetClipboardText(), m_table.GetClipboardText());
}

TEST_F(FrequencyTableTest, DuplicateIsComputedAfreshAndLeavesItsSource)
{
    ASSERT_TRUE(m_table.Compute());
    const QByteArray before = Store(m_table);
    std::unique_ptr<CReport> pCopy = m_table.Duplicate();
    EXPECT_EQ(Store(m_table), before);
    auto *pTable = dynamic_cast<CFrequencyTable *>(pCopy.get());
    ASSERT_NE(pTable, nullptr);
    EXPECT_FALSE(pTable->IsComputed());
    EXPECT_TRUE(pTable->m_aRows.empty());
    // The first line is the table's name and is cut from both texts; the cells from the second
    // line on must match.
    EXPECT_EQ(pTable->GetClipboardText().section(QLatin1Char('\n'), 1),
              m_table.GetClipboardText().section(QLatin1Char('\n'), 1));
    // Drawing the copy makes it compute, which fills the rows that were empty until now.
    Render(*pTable, 1000, 600, 96);
    EXPECT_EQ(pTable->m_aRows.size(), 8u);
}

TEST_F(FrequencyTableTest, HeaderAndUses)
{
    // The global group brings in a second variable, so UsesVariable must look at the groups as
    // well as at the tabulated variable; kScore is in neither.
    AddEqualsGroup(m_table.m_globalGroups, QStringLiteral("Alphas"), kKind, 1);
    m_table.FillHeaderInfo();
    EXPECT_EQ(m_table.m_headerInfo.m_strQuestion, QStringLiteral("How many in each category of this variable?"));
    EXPECT_EQ(m_table.m_headerInfo.m_aVariables, QStringList{m_doc.m_dictionary.GetColName(kSchool)});
    EXPECT_EQ(m_table.m_headerInfo.m_strYear, QStringLiteral("2003"));
    EXPECT_TRUE(m_table.UsesVariable(kSchool));
    EXPECT_TRUE(m_table.UsesVariable(kKind));
    EXPECT_FALSE(m_table.UsesVariable(kScore));
}

TEST_F(FrequencyTableTest, DrawnAtScreenAndPrinterResolutions)
{
    // The page is narrowed to five by three and centred: a height of 500 allows a width of 833,
    // and half of the remaining 167 gives the left edge 83.
    EXPECT_EQ(CTablePageLayout::FitTablePage(CRect(0, 0, 1000, 500), FALSE), CRect(83, 0, 916, 500));
    for (const auto &[dpi, width, height, name] :
         {std::tuple{96, 1000, 600, "frequency_96.png"}, std::tuple{600, 6000, 3600, "frequency_600.png"}}) {
        // Otherwise the second pass would draw from the first one's result and the check of
        // IsComputed would prove nothing.
        m_table.SetComputed(FALSE);
        const QImage image = Render(m_table, width, height, dpi);
        SavePicture(image, name);
        EXPECT_TRUE(m_table.IsComputed());
        // The bar grows with the page: 3000 pixels at 1000 x 600 and 108000 at 6000 x 3600.
        EXPECT_GT(CountColour(image, CRect(0, 0, width, height), CTablePageLayout::kShade), width * height / 200);
        EXPECT_GT(CountColour(image, m_table.GetRowAxisBar(), RGB(0, 0, 0)), 0);
    }
}

// Categories described at length keep their labels readable beside the rows, on screen
// and on paper: each label's lines of ink at least three quarters as high as the counts'
// digits.
TEST_F(FrequencyTableTest, LongCategoryNamesKeepReadableLabels)
{
    ASSERT_TRUE(m_table.Compute());
    const size_t categories = m_table.m_aRows.size() - 4; // before the totals and states
    // The labels are replaced after Compute. The table stays marked as computed, so Render draws
    // these names and does not fetch the short ones again.
    for (size_t q = 0; q < categories; ++q)
        m_table.m_aRows[q].m_strLabel = QStringLiteral("Lincoln Elementary School of the North District %1").arg(q + 1);
    for (const auto &[dpi, width, height, name] : {std::tuple{96, 1000, 600, "frequency_long_names_96.png"},
                                                   std::tuple{600, 6000, 3600, "frequency_long_names_600.png"}}) {
        const QImage image = Render(m_table, width, height, dpi);
        SavePicture(image, name);
        // Measured on a count in the same picture, so the required height follows the resolution.
        const int readable = ReadableInk(image, m_table.GetCellRect(1, 0), dpi);
        // A measure of 0 would let any label pass the comparison below.
        ASSERT_GT(readable, 0) << name;
        for (int q = 0; q < static_cast<int>(categories); ++q) {
            const CRect cell = m_table.GetCellRect(q, 0);
            // The strip in which a category's label may stand: as high as its row, from the left
            // edge of the captions to the axis bar.
            const CRect room(m_table.m_rectRowCaptions.left, cell.top, m_table.GetRowAxisBar().left, cell.bottom);
            EXPECT_GE(Tallest(InkBands(image, room)), readable) << name << " row " << q;
        }
    }
}

TEST_F(FrequencyTableTest, AStoredRecordWithoutItsTextsIsComputedAgain)
{
    // Marked as computed without a Compute, so the record is stored with no texts. Reading it must
    // drop the mark, or Render would have nothing to draw.
    m_table.SetComputed(TRUE);
    std::unique_ptr<CFrequencyTable> pLoaded = Load<CFrequencyTable>(Store(m_table));
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_FALSE(pLoaded->IsComputed());
    Render(*pLoaded, 1000, 600, 96);
    EXPECT_TRUE(pLoaded->IsComputed());
    EXPECT_EQ(pLoaded->m_aRows.size(), 8u);
}

} // namespace
