/*
 * Compares the built-in column table with the default perennial and annual tables, then checks how
 * a column number leads to a table mask and a mask to a table name. The first test pins chosen
 * rows in full; the second walks the whole range for matching names, duplicates and the sets of
 * date and decimal columns. Both go through DefaultEntry, which makes one numbering out of the two
 * default tables. Teacher columns have no default entry, so its callers check kFirstTeacherColumn
 * first.
 */
#include "app/database/ColumnSchema.h"
#include "app/database/DBDesc.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The field name is held once because the tables must agree on it, while type and shown text may
// differ: column 1 is CT_NUMBER in the built-in table and CT_CATEGORY in the default one.
struct SchemaCase
{
    int column;
    const char *field;
    int builtInType;
    const char *builtInShown;
    int defaultType; // of the default tables, for columns 0-143
    const char *defaultShown;
};

// There is no range check here, so the column must lie in 0-143. The annual table starts at its
// own index 0, hence the subtraction.
const ColumnSchemaEntry &DefaultEntry(int column)
{
    return column < kFirstAnnualColumn ? DefaultPerennialColumns[column]
                                       : DefaultAnnualColumns[column - kFirstAnnualColumn];
}

} // namespace

TEST(ColumnSchema, ColumnsWhereTheTablesDifferAndTheEndsOfRuns)
{
    const SchemaCase cases[] = {
        {0, "Student ID", CT_TEXT, "Student ID", CT_TEXT, "Student ID"},
        {1, "Cohort", CT_NUMBER, "Cohort", CT_CATEGORY, "Cohort"},
        {8, "Primary Language", CT_CATEGORY, "Primary Lang", CT_CATEGORY, "Primary Lang"},
        {13, "Special ED", CT_CATEGORY, "Special Ed", CT_CATEGORY, "Special ED"},
        {15, "Home ZIP", CT_CATEGORY, "Home ZIP", CT_CATEGORY, "Home ZIP"},
        {18, "Optional Perennial Background 3", CT_CATEGORY, "Opt Profile 3", CT_CATEGORY, "Opt Profile 3"},
        {21, "Optional Perennial Background String 3", CT_TEXT, "Opt Back Text 3", CT_TEXT, "Opt Back Text 3"},
        {22, "Optional Perennial Date 1", CT_DATE, "Opt Profile Date", CT_DATE, "Opt Profile Date"},
        {23, "Year", CT_NUMBER, "Year", CT_NUMBER, "Year"},
        {25, "Years at Current School", CT_NUMBER, "Years at school", CT_NUMBER, "Years at school"},
        {26, "Grade Level", CT_NUMBER, "Current Grade", CT_CATEGORY, "Current Grade"},
        {31, "Optional Background 1", CT_NUMBER, "Opt Backgrnd 01", CT_CATEGORY, "Opt Backgrnd 01"},
        {38, "Optional Background 8", CT_NUMBER, "Opt Backgrnd 08", CT_CATEGORY, "Opt Backgrnd 08"},
        {39, "Optional Background 9", CT_NUMBER, "Opt Backgrnd 09", CT_NUMBER, "Opt Backgrnd 09"},
        {50, "Optional Background 20", CT_DECIMAL, "Opt Decimal Backgrnd 2", CT_DECIMAL, "Opt Back Dec 2"},
        {52, "Optional Background Date 2", CT_DATE, "Opt Add Date 2", CT_DATE, "Opt Add Date 2"},
        {57, "Optional Background String 5", CT_TEXT, "Opt Add Text 5", CT_TEXT, "Opt Add Text 5"},
        {87, "Optional Background Category 30", CT_CATEGORY, "Opt Backgrnd2 30", CT_CATEGORY, "Opt Backgrnd2 30"},
        {88, "NRT Language Arts", CT_NUMBER, "NRT Lang Arts", CT_NUMBER, "NRT Lang Arts"},
        {109, "Optional Outcome 18", CT_NUMBER, "Opt Score 18", CT_NUMBER, "Opt Score 18"},
        {110, "Optional Outcome 19", CT_DECIMAL, "Opt Decimal Outcome 1", CT_DECIMAL, "Opt Score Dec 1"},
        {113, "Optional Outcome String 2", CT_TEXT, "Opt Score Text 2", CT_TEXT, "Opt Score Text 2"},
        {118, "Optional Decimal Score 5", CT_DECIMAL, "Opt Decimal2 5", CT_DECIMAL, "Opt Decimal2 5"},
        {143, "Optional Score 25", CT_NUMBER, "Opt Score2 25", CT_NUMBER, "Opt Score2 25"},
        {144, "Teacher ID", CT_TEXT, "Teacher ID", 0, nullptr},
        {146, "Class ID", CT_NUMBER, "Class ID", 0, nullptr},
        {156, "Optional Teacher 10", CT_CATEGORY, "Optional Teacher 10", 0, nullptr},
        {158, "Optional Teacher String 2", CT_TEXT, "Optional Teacher String 2", 0, nullptr},
        {159, "Optional Teacher Date 1", CT_DATE, "Optional Teacher Date 1", 0, nullptr},
    };
    for (const SchemaCase &c : cases) {
        SCOPED_TRACE(c.column);
        const ColumnSchemaEntry &builtIn = BuiltInColumnTable[c.column];
        EXPECT_STREQ(builtIn.name, c.field);
        EXPECT_EQ(builtIn.type, c.builtInType);
        EXPECT_STREQ(builtIn.shortName, c.builtInShown);
        // Teacher rows carry 0 and nullptr as defaults, which are not compared; without this
        // condition DefaultEntry would index past the annual table.
        if (c.column < kFirstTeacherColumn) {
            EXPECT_STREQ(DefaultEntry(c.column).name, c.field);
            EXPECT_EQ(DefaultEntry(c.column).type, c.defaultType);
            EXPECT_STREQ(DefaultEntry(c.column).shortName, c.defaultShown);
        }
    }
}

TEST(ColumnSchema, TablesAgreeOnFieldNamesAndHoldEachNameOnce)
{
    std::set<std::string> names;
    for (int column = 0; column < kColumnCount; ++column) {
        names.insert(BuiltInColumnTable[column].name);
        if (column < kFirstTeacherColumn) {
            EXPECT_STREQ(DefaultEntry(column).name, BuiltInColumnTable[column].name) << column;
        }
    }
    // The set compares text, not pointers, so two columns with the same name would leave it
    // smaller than kColumnCount.
    EXPECT_EQ(names.size(), static_cast<size_t>(kColumnCount));

    std::set<int> dates, decimals;
    for (int column = 0; column < kColumnCount; ++column) {
        // Types come from the default tables where they reach and from the built-in table for
        // teacher columns, which is how 159 gets into the dates.
        const int type = column < kFirstTeacherColumn ? DefaultEntry(column).type : BuiltInColumnTable[column].type;
        if (type == CT_DATE)
            dates.insert(column);
        if (type == CT_DECIMAL)
            decimals.insert(column);
    }
    EXPECT_EQ(dates, (std::set<int>{6, 22, 51, 52, 159}));
    EXPECT_EQ(decimals, (std::set<int>{49, 50, 110, 111, 114, 115, 116, 117, 118}));
}

TEST(ColumnSchema, ColumnToTableMaskAndName)
{
    // Each bit is one table. Student ID is in four of them, 1 + 2 + 4 + 8 = 15, and Year in the
    // three annual ones, 2 + 4 + 8 = 14. Teacher columns give 0, like -1 and 160 just outside the
    // schema.
    const std::pair<int, int> masks[] = {{0, 15}, {1, 1},  {22, 1},  {23, 14}, {24, 2},  {30, 2}, {31, 4},
                                         {87, 4}, {88, 8}, {143, 8}, {144, 0}, {159, 0}, {-1, 0}, {160, 0}};
    for (const auto &[column, mask] : masks) {
        EXPECT_EQ(CDatabaseDesc::GetColumnTableMask(column), mask) << column;
        EXPECT_EQ(CDatabaseDesc::GetTableMask(column), mask) << column;
    }

    // A name belongs to a single table bit. Combined masks such as 14 = 2 + 4 + 8, and the mask 0,
    // give an empty string and not an empty pair of brackets.
    const struct
    {
        int mask;
        BOOL brackets;
        const char *name;
    } names[] = {
        {1, FALSE, "StudentBackground"},
        {2, TRUE, "[AnnualBackground]"},
        {4, FALSE, "AnnualOptionalBackground"},
        {8, TRUE, "[AnnualOutcome]"},
        {16, FALSE, "Teachers"},
        {14, TRUE, ""},
        {15, FALSE, ""},
        {3, TRUE, ""},
        {0, TRUE, ""},
    };
    for (const auto &c : names)
        EXPECT_EQ(CDatabaseDesc::GetTableName(c.mask, c.brackets), QString::fromLatin1(c.name)) << c.mask;
}
