// Every group kind and condition against stored values that include the empty codes, values
// outside the categories and values outside the bounds: the SQL text and the row check must
// select the same students, and the empty codes come in only when a group asks for them.

#include "GroupsFixture.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

inline constexpr int kDecimal = 89; // made a Decimal column, AnnualOutcome

struct StoredRow
{
    const char *id;
    std::optional<int> gender; // Category 1 Male, 2 Female
    std::optional<int> score; // Number 0-100
    std::optional<int> amount; // Decimal 0.00-100.00, stored x100
    std::optional<int> yesNo;
};

// Rows A, B and F hold -1, 0 and 2000000000, the empty codes, though 0 is a real value for score,
// amount and yes/no. G is NULL in all four columns, so no comparison in SQL holds for it. In the
// decimal column D sits exactly on the upper bound, 100.00, and E is above it with 120.00.
const StoredRow kRows[] = {
    {"A", -1, -1, -1, -1},
    {"B", 0, 0, 0, 0},
    {"C", 1, 50, 250, 1},
    {"D", 2, 100, 10000, 0},
    {"E", 7, 150, 12000, 2}, // outside the categories / above the bounds
    {"F", 2000000000, 2000000000, 2000000000, 2000000000},
    {"G", {}, {}, {}, {}},
    {"H", 3, 3, 300, 1},
    {"I", -5, -5, -500, 1},
};

QString SqlValue(const std::optional<int> &v)
{
    return v ? QString::number(*v) : QStringLiteral("NULL");
}

} // namespace

class CountedValuesTest : public GroupsDatabaseTest
{
protected:
    void SetUp() override
    {
        GroupsDictionaryTest::SetUp();
        // A failed ASSERT inside a called function returns from that function only, so SetUp has
        // to ask for the failure itself before going on.
        if (HasFatalFailure())
            return;
        // Makes kDecimal a Decimal column. Bounds are in stored units of a hundredth, so 10000
        // stands for 100.00.
        CAnnualColumnDesc amount;
        ASSERT_TRUE(m_dictionary.GetAnnualColumnDesc(kDecimal, amount));
        amount.SetType(CT_DECIMAL);
        amount.SetSubTypeID(0);
        amount.SetUpperBound(10000);
        amount.SetLowerBound(0);
        ASSERT_TRUE(m_dictionary.SetAnnualColumnDesc(kDecimal, amount));
        m_amountName = BracketName(amount.GetOriginalName());

        OpenScratchDatabase(QStringLiteral("Values.mdb"));
        if (HasFatalFailure())
            return;
        // Each student gets one row in all three tables under the same ID, the two annual ones for
        // 2003, so a group may test a column of any of them.
        for (const StoredRow &r : kRows) {
            const QString id = QuoteSqlText(QString::fromLatin1(r.id));
            Exec(QStringLiteral(
                     "INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender]) VALUES (%1, %1, %2)")
                     .arg(id, SqlValue(r.gender)));
            Exec(QStringLiteral(
                     "INSERT INTO [AnnualBackground] ([Student ID], [Year], [Attendance]) VALUES (%1, 2003, %2)")
                     .arg(id, SqlValue(r.yesNo)));
            Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Language Arts], %1) "
                                "VALUES (%2, 2003, %3, %4)")
                     .arg(m_amountName, id, SqlValue(r.score), SqlValue(r.amount)));
        }
        // The cursor is opened once the rows are in; a test that inserts more has to open it
        // again, as the text test does.
        m_cursor.SetRecordset(&m_rs);
        ASSERT_TRUE(m_cursor.Open(&m_db));
    }

    // The students whose stored value in the column is one of the given values.
    Rows WithValue(int column, std::initializer_list<int> values) const
    {
        // Rows are keyed as ID/year, and 2003 is the one year stored. A column other than the
        // three named is read as the decimal amount, and NULL matches nothing.
        Rows rows;
        for (const StoredRow &r : kRows) {
            const std::optional<int> &v = column == kGender  ? r.gender
                                          : column == kScore ? r.score
                                          : column == kYesNo ? r.yesNo
                                                             : r.amount;
            if (v && std::find(values.begin(), values.end(), *v) != values.end())
                rows.insert(QString::fromLatin1(r.id) + QStringLiteral("/2003"));
        }
        return rows;
    }

    // Plain SQL over the student's own table, written by hand.
    Rows ByPlainSql(const QString &table, const QString &condition)
    {
        Rows rows;
        const QString sql = QStringLiteral("SELECT [Student ID] FROM [%1] WHERE %2").arg(table, condition);
        // A database error is recorded as a failure with its SQL text, and the rows read so far
        // are returned, so the remaining cases still run.
        try {
            CDaoRecordset rs(&m_db);
            rs.Open(dbOpenSnapshot, sql);
            for (; !rs.IsEOF(); rs.MoveNext())
                rows.insert(rs.GetFieldValue(0).ToString() + QStringLiteral("/2003"));
            rs.Close();
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
        return rows;
    }

    static std::string Show(const Rows &rows)
    {
        std::string text;
        for (const QString &row : rows)
            text += row.toStdString() + " ";
        return text;
    }

    struct PlainCase
    {
        const char *label;
        // 0 is equal, 1 not equal, 2 greater, 3 less, 4 at least, 5 at most and 6 between, as the
        // cases below show; second is the upper end of a between.
        int op;
        int value;
        int second;
        const char *plain; // the condition on the student's own table
    };

    // Each condition selects, by its SQL and by its row check, what plain SQL selects.
    void ExpectAsPlainSql(int column, const QString &table, const QString &valid,
                          std::initializer_list<PlainCase> cases)
    {
        for (const PlainCase &c : cases) {
            const CSimpleFilter *group = Simple(column, c.op, c.value, c.second);
            // The hand-written condition is narrowed by valid, the test for a value that counts in
            // this column. The parentheses keep the AND of a BETWEEN apart from the one that joins
            // the two.
            const Rows expected =
                ByPlainSql(table, QStringLiteral("(%1) AND %2").arg(QString::fromLatin1(c.plain), valid));
            EXPECT_EQ(Show(SelectedBySql(group)), Show(expected)) << c.label;
            EXPECT_EQ(Show(SelectedByRowCheck(group)), Show(expected)) << c.label;
        }
    }

    QString m_amountName;
};

TEST_F(CountedValuesTest, EveryConditionSelectsTheSameStudentsInSqlAndInTheRowCheckAndLeavesTheEmptyCodesOut)
{
    // The state and category groups looked up further down have to exist first; the ASSERT_NE in
    // the loop catches one that was not found.
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kScore);
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kGender);
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kDecimal);

    struct Case
    {
        std::string label;
        int column;
        const CFilter *group;
        bool asksForEmpty; // an equality naming the code, or a Missing/Invalid group
    };
    // Four columns, seven operators and seven values give 196 simple groups; the state, category
    // and combined groups follow.
    std::vector<Case> cases;
    const int values[] = {-1, 0, 1, 3, 50, 250, 2000000000};
    for (int column : {kGender, kScore, kDecimal, kYesNo})
        for (int op = 0; op <= 6; ++op)
            for (int v : values) {
                const std::string label =
                    "column " + std::to_string(column) + " op " + std::to_string(op) + " value " + std::to_string(v);
                // v + 100 is the upper end for op 6, so value 50 tests 50 to 150; even 2000000100
                // fits an int. Equality cases are exempt from the empty-code check because they
                // may name the code itself.
                cases.push_back({label, column, Simple(column, op, v, v + 100), op == 0});
            }
    // With a lower bound of 0 the code -1 lies below the range, so the low and general
    // out-of-range groups may select it. The high one is not exempt: 2000000000 is above the bound
    // but has to stay out.
    for (int column : {kScore, kDecimal})
        for (int state : {VS_MISSING, VS_OUT_OF_RANGE_HIGH, VS_OUT_OF_RANGE_LOW, VS_OUT_OF_RANGE, VS_VALID, VS_INVALID})
            cases.push_back({"column " + std::to_string(column) + " state " + std::to_string(state), column,
                             m_list.FindVariableFilter(column, state),
                             state == VS_MISSING || state == VS_INVALID || state == VS_OUT_OF_RANGE_LOW ||
                                 state == VS_OUT_OF_RANGE});
    for (int state : {VS_CATEGORY_MISSING, VS_CATEGORY_NA, VS_INVALID})
        cases.push_back(
            {"gender state " + std::to_string(state), kGender, m_list.FindVariableFilter(kGender, state), true});
    cases.push_back({"female", kGender, m_list.FindCategoryFilter(kGender, VS_CATEGORY, 2), false});

    // Taken as plain numbers, the codes -1 and 0 are less than 3, so these two combinations show
    // whether the empty codes stay out when a range is nested in a compound or multi group.
    CSimpleFilter *below3 = Simple(kGender, 3, 3);
    CSimpleFilter *high = Simple(kScore, 4, 3);
    CCompoundFilter *both = m_list.NewCompoundFilter();
    both->SetFirstFilter(below3);
    both->SetSecondFilter(high);
    cases.push_back({"compound", kGender, both, false});
    CMultiFilter *multi = m_list.NewMultiFilter();
    ASSERT_TRUE(multi->AddFilter(below3));
    ASSERT_TRUE(multi->AddFilter(Simple(kGender, 5, 7)));
    cases.push_back({"multi", kGender, multi, false});

    for (const Case &c : cases) {
        ASSERT_NE(c.group, nullptr) << c.label;
        const Rows bySql = SelectedBySql(c.group);
        EXPECT_EQ(Show(bySql), Show(SelectedByRowCheck(c.group))) << c.label << ": " << Where(c.group).toStdString();
        if (c.asksForEmpty)
            continue;
        // Which codes count as empty depends on the column: 0 does for Gender but not for yes/no,
        // where 2 does instead; -1 and 2000000000 count in all four.
        const Rows empty = c.column == kGender  ? WithValue(c.column, {-1, 0, 2000000000})
                           : c.column == kYesNo ? WithValue(c.column, {-1, 2, 2000000000})
                                                : WithValue(c.column, {-1, 2000000000});
        for (const QString &row : empty)
            EXPECT_EQ(bySql.count(row), 0u)
                << c.label << " takes in " << row.toStdString() << ": " << Where(c.group).toStdString();
    }
}

TEST_F(CountedValuesTest, RangesOverACategoryTakeOnlyRealValuesAsPlainSqlDoes)
{
    ExpectAsPlainSql(kGender, QStringLiteral("StudentBackground"),
                     QStringLiteral("[Gender] NOT IN (-1, 0) AND ABS([Gender]) < 2000000000"),
                     {
                         {"less than 3", 3, 3, 0, "[Gender] < 3"},
                         {"at most 2", 5, 2, 0, "[Gender] <= 2"},
                         {"between 0 and 2", 6, 0, 2, "[Gender] BETWEEN 0 AND 2"},
                         {"at least -1", 4, -1, 0, "[Gender] >= -1"},
                         {"not equal to 1", 1, 1, 0, "[Gender] <> 1"},
                     });
    EXPECT_EQ(SelectedBySql(Simple(kGender, 3, 3)), (Rows{"C/2003", "D/2003", "I/2003"}));
}

TEST_F(CountedValuesTest, RangesOverANumberStayInsideTheBoundsAsPlainSqlDoes)
{
    ExpectAsPlainSql(kScore, QStringLiteral("AnnualOutcome"), QStringLiteral("[NRT Language Arts] BETWEEN 0 AND 100"),
                     {
                         {"greater than -10", 2, -10, 0, "[NRT Language Arts] > -10"},
                         {"less than 500", 3, 500, 0, "[NRT Language Arts] < 500"},
                         {"between -10 and 60", 6, -10, 60, "[NRT Language Arts] BETWEEN -10 AND 60"},
                         {"not equal to 50", 1, 50, 0, "[NRT Language Arts] <> 50"},
                     });
}

TEST_F(CountedValuesTest, TextConditionsIgnoreTheCaseOfLettersInSqlAndInTheRowCheckAlike)
{
    // The literals are split after the escapes because a hex escape goes on as long as hex digits
    // follow and would swallow the b and e of the name.
    const char *const names[] = {"smith",
                                 "SMITH",
                                 "Smyth",
                                 "_under",
                                 "zed",
                                 "\xc3\x9c"
                                 "ber",
                                 "\xc3\xbc"
                                 "ber",
                                 ""};
    int n = 0;
    for (const char *name : names) {
        const QString id = QuoteSqlText(QStringLiteral("T%1").arg(n++));
        Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES (%1, %2)")
                 .arg(id, QuoteSqlText(QString::fromUtf8(name))));
        Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, 2003)").arg(id));
        Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year]) VALUES (%1, 2003)").arg(id));
    }
    ASSERT_TRUE(m_cursor.Open(&m_db));

    // The underscore lies between capitals and small letters in ASCII, so _under sorts after S
    // when folded to capitals and before s when folded to small letters; SQL and row check have to
    // fold alike for the ranges to agree.
    const QString texts[] = {QStringLiteral("Smith"),
                             QStringLiteral("sMITH"),
                             QStringLiteral("S"),
                             QStringLiteral("_"),
                             QStringLiteral("Z"),
                             QString::fromUtf8("\xc3\xbc"
                                               "ber"),
                             QString()};
    for (int op = 0; op <= 6; ++op)
        for (const QString &text : texts) {
            const CSimpleFilter *group = Simple(kLastName, op, 0, 0, text);
            const std::string label = "op " + std::to_string(op) + " '" + text.toStdString() + "'";
            EXPECT_EQ(Show(SelectedBySql(group)), Show(SelectedByRowCheck(group))) << label;
            EXPECT_TRUE(group->HasExactCondition(&m_dictionary)) << label;
        }
    // Letters outside ASCII keep their case, as the database's comparison does.
    EXPECT_EQ(SelectedByRowCheck(Simple(kLastName, 0, 0, 0, QStringLiteral("Smith"))), (Rows{"T0/2003", "T1/2003"}));
    // T5 differs from this name only in the case of its first letter, which is outside ASCII, so
    // it is not to be found.
    EXPECT_EQ(SelectedBySql(Simple(kLastName, 0, 0, 0,
                                   QString::fromUtf8("\xc3\xbc"
                                                     "ber"))),
              Rows{"T6/2003"});
}
