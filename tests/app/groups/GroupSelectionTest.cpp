// Groups on Yes/No, Date, Category, Number and Decimal variables, in every comparison and data
// state, over stored values that include the empty codes, values outside the categories and
// the bounds, values above the empty code and cleared dates: the SQL text run through the
// database and the row check select the same students, and those are the students written
// out by hand beside each group.

#include "GroupsFixture.h"

#include <optional>
#include <string>

namespace {

inline constexpr int kDateOfBirth = 6; // Date, StudentBackground
inline constexpr int kAmount = 89; // made a Decimal column 0.00-100.00, AnnualOutcome

// One student's stored values. An empty optional is written as NULL, which is a different case
// from the stored codes -1, 0 and 2000000000.
struct StoredRow
{
    // Must stay a single letter, because Show keeps just the first character of a selected row.
    const char *id;
    std::optional<long long> gender; // Category: 1 Male, 2 Female
    std::optional<long long> score; // Number 0-100
    std::optional<long long> amount; // Decimal, stored x100
    // The groups take 1 as Yes and 0 as No. Other stored values, such as -1 and 2, belong to
    // neither.
    std::optional<long long> yesNo;
    std::optional<double> born; // day number
};

// A 0.0 date is what Clear Variable writes; 25568.6667 is 31 December 1969 16:00, the day a
// date cleared on the record sheet west of UTC used to get; 36965.5 is noon of 3/15/2001.
const StoredRow kRows[] = {
    {"A", -1, -1, -1, -1, 0.0},
    {"B", 0, 0, 0, 0, {}},
    {"C", 1, 50, 250, 1, 36965.0},
    {"D", 2, 100, 10000, 0, 36965.5},
    {"E", 7, 150, 12000, 2, 36966.0},
    {"F", 2000000000, 2000000000, 2000000000, 2000000000, 25568.6667},
    {"G", {}, {}, {}, {}, 25569.0},
    {"H", 3, 3, 300, 1, 40000.0},
    {"I", -5, -5, -500, 1, -1.0},
    {"J", 2100000000, 2100000000, 2147483647, 1, 36964.0},
    {"K", -2000000000, 2000000001, -2000000000, -1, 2958465.0},
};

QString SqlValue(const std::optional<long long> &v)
{
    return v ? QString::number(*v) : QStringLiteral("NULL");
}

QString SqlValue(const std::optional<double> &v)
{
    // Seventeen significant digits let a double survive the trip through text unchanged, so a day
    // number with a fraction is stored as it is written in the table.
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
}

} // namespace

// Stores the eleven students for each test and compares two ways of selecting them. Groups are
// added to the fixture's list, then ExpectSelections runs each one as SQL and as a row check
// against one expected answer.
class GroupSelectionTest : public GroupsDatabaseTest
{
protected:
    void SetUp() override
    {
        GroupsDictionaryTest::SetUp();
        // A failed ASSERT in a called function returns from that function alone, so SetUp has to
        // look for the failure and stop by itself.
        if (HasFatalFailure())
            return;
        CAnnualColumnDesc amount;
        ASSERT_TRUE(m_dictionary.GetAnnualColumnDesc(kAmount, amount));
        amount.SetType(CT_DECIMAL);
        amount.SetSubTypeID(0);
        // The limits are in stored hundredths: 10000 is 100.00. A stored 12000 is therefore out of
        // range although it would be below the limit if read as 120 against 10000.
        amount.SetUpperBound(10000);
        amount.SetLowerBound(0);
        ASSERT_TRUE(m_dictionary.SetAnnualColumnDesc(kAmount, amount));
        // The date cases rest on this column being a Date, so a different dictionary stops the
        // test here and not in a puzzling selection.
        ASSERT_EQ(m_dictionary.GetColumnType(kDateOfBirth), CT_DATE);

        OpenScratchDatabase(QStringLiteral("Selection.mdb"));
        if (HasFatalFailure())
            return;
        const QString amountName = BracketName(amount.GetOriginalName());
        for (const StoredRow &r : kRows) {
            const QString id = QuoteSqlText(QString::fromLatin1(r.id));
            // The id also serves as the last name. Each student gets one row here and one row for
            // 2003 in each of the two annual tables.
            Exec(
                QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name], [Gender], [Date of Birth]) "
                               "VALUES (%1, %1, %2, %3)")
                    .arg(id, SqlValue(r.gender), SqlValue(r.born)));
            Exec(QStringLiteral(
                     "INSERT INTO [AnnualBackground] ([Student ID], [Year], [Attendance]) VALUES (%1, 2003, %2)")
                     .arg(id, SqlValue(r.yesNo)));
            // The column name comes from the dictionary and is argument %1, which moves the id to
            // %2. Passing the four strings in one arg call replaces them together, so a percent
            // sign in one is not taken for a placeholder.
            Exec(QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Language Arts], %1) "
                                "VALUES (%2, 2003, %3, %4)")
                     .arg(amountName, id, SqlValue(r.score), SqlValue(r.amount)));
        }
        // The cursor is opened after the last insert, so the row check starts with every student
        // in place.
        m_cursor.SetRecordset(&m_rs);
        ASSERT_TRUE(m_cursor.Open(&m_db));
    }

    // A variable group as the list holds it, also one whose state belongs to an earlier type
    // of its variable (which SetCondition would refuse today).
    const CFilter *Variable(int column, int state, int categoryValue = -1)
    {
        // SetFields stores the state as given. The list takes ownership of the group and returns
        // its index, through which the pointer handed out is looked up.
        auto group = std::make_unique<CVariableFilter>(&m_list);
        group->SetFields(column, state, categoryValue);
        return m_list.GetFilter(m_list.AddVariableFilter(std::move(group)));
    }

    static std::string Show(const Rows &rows)
    {
        // Turns the rows into a string such as "CDH". Order counts in the comparison, so the rows
        // must come sorted by id.
        std::string text;
        for (const QString &row : rows)
            text += row.left(1).toStdString();
        return text;
    }

    struct Case
    {
        const char *label;
        // Owned by the fixture's list. The groups of one test all exist before the first is
        // checked, because the case list is built before the call.
        const CFilter *group;
        const char *expected; // the students, by id, in order
    };

    void ExpectSelections(std::initializer_list<Case> cases)
    {
        for (const Case &c : cases) {
            // A null group ends the whole function, so the cases after it are not run.
            ASSERT_NE(c.group, nullptr) << c.label;
            const std::string where = Where(c.group).toStdString();
            EXPECT_EQ(Show(SelectedBySql(c.group)), c.expected) << c.label << " by SQL: " << where;
            EXPECT_EQ(Show(SelectedByRowCheck(c.group)), c.expected) << c.label << " by the row check";
            // Expected also of groups that select nobody: an empty selection still has to come
            // from an exact condition.
            EXPECT_TRUE(c.group->HasExactCondition(&m_dictionary)) << c.label;
        }
    }
};

TEST_F(GroupSelectionTest, NumberGroupsTakeTheValuesTheyNameAndOutOfRangeTakesValuesAboveTheEmptyCode)
{
    ExpectSelections({
        {"= 50", Simple(kScore, 0, 50), "C"},
        {"= the empty code", Simple(kScore, 0, 2000000000), "F"},
        {"<> 50", Simple(kScore, 1, 50), "BDH"},
        {"> 3", Simple(kScore, 2, 3), "CD"},
        {"< 50", Simple(kScore, 3, 50), "BH"},
        {">= 50", Simple(kScore, 4, 50), "CD"},
        {"<= 3", Simple(kScore, 5, 3), "BH"},
        {"between 3 and 100", Simple(kScore, 6, 3, 100), "CDH"},
        {"between -10 and 60", Simple(kScore, 6, -10, 60), "BCH"},
        {"missing", Variable(kScore, VS_MISSING), "F"},
        {"out of range high", Variable(kScore, VS_OUT_OF_RANGE_HIGH), "EJK"},
        {"out of range low", Variable(kScore, VS_OUT_OF_RANGE_LOW), "AI"},
        {"out of range", Variable(kScore, VS_OUT_OF_RANGE), "AEIJK"},
        {"valid", Variable(kScore, VS_VALID), "BCDH"},
        {"invalid", Variable(kScore, VS_INVALID), "AEFIJK"},
        // Left over from the time the variable was a Category: it names no student now.
        {"category 3 of a Number", Variable(kScore, VS_CATEGORY, 3), ""},
        {"category missing of a Number", Variable(kScore, VS_CATEGORY_MISSING), ""},
        {"category NA of a Number", Variable(kScore, VS_CATEGORY_NA), ""},
        {"unknown state", Variable(kScore, 1024), ""},
    });
}

TEST_F(GroupSelectionTest, DecimalGroupsTakeTheStoredHundredthsTheyName)
{
    // Values are compared as stored, so 2.50 is 250. K changes sides here: it holds -2000000000
    // and is low, whereas its Number was high.
    ExpectSelections({
        {"= 2.50", Simple(kAmount, 0, 250), "C"},
        {"<> 2.50", Simple(kAmount, 1, 250), "BDH"},
        {"> 2.50", Simple(kAmount, 2, 250), "DH"},
        {"< 3.00", Simple(kAmount, 3, 300), "BC"},
        {">= 3.00", Simple(kAmount, 4, 300), "DH"},
        {"<= 2.50", Simple(kAmount, 5, 250), "BC"},
        {"between 2.50 and 3.00", Simple(kAmount, 6, 250, 300), "CH"},
        {"missing", Variable(kAmount, VS_MISSING), "F"},
        {"out of range high", Variable(kAmount, VS_OUT_OF_RANGE_HIGH), "EJ"},
        {"out of range low", Variable(kAmount, VS_OUT_OF_RANGE_LOW), "AIK"},
        {"out of range", Variable(kAmount, VS_OUT_OF_RANGE), "AEIJK"},
        {"valid", Variable(kAmount, VS_VALID), "BCDH"},
        {"invalid", Variable(kAmount, VS_INVALID), "AEFIJK"},
        {"category 1 of a Decimal", Variable(kAmount, VS_CATEGORY, 1), ""},
    });
}

TEST_F(GroupSelectionTest, CategoryGroupsTakeRealValuesAndLeftOverNumberStatesTakeNobody)
{
    ExpectSelections({
        {"is Male", Simple(kGender, 0, 1), "C"},
        {"is Missing", Simple(kGender, 0, -1), "A"},
        {"is not Male", Simple(kGender, 1, 1), "DEHI"},
        {"> 1", Simple(kGender, 2, 1), "DEH"},
        {"< 3", Simple(kGender, 3, 3), "CDI"},
        {">= 2", Simple(kGender, 4, 2), "DEH"},
        {"<= 2", Simple(kGender, 5, 2), "CDI"},
        {"between 1 and 3", Simple(kGender, 6, 1, 3), "CDH"},
        {"Female", Variable(kGender, VS_CATEGORY, 2), "D"},
        {"missing", Variable(kGender, VS_CATEGORY_MISSING), "A"},
        {"NA", Variable(kGender, VS_CATEGORY_NA), "B"},
        {"valid", Variable(kGender, VS_VALID), "CDEFHIJK"},
        {"invalid", Variable(kGender, VS_INVALID), "AB"},
        // Left over from the time the variable was a Number.
        {"missing number of a Category", Variable(kGender, VS_MISSING), ""},
        {"high of a Category", Variable(kGender, VS_OUT_OF_RANGE_HIGH), ""},
        {"out of range of a Category", Variable(kGender, VS_OUT_OF_RANGE), ""},
    });
}

TEST_F(GroupSelectionTest, YesNoGroupsTakeYesAsOneAndNoAsZero)
{
    // "<> Yes" means No, not everything but 1: A, E, F, G and K hold neither value and are in no
    // result. For the same reason ">= No" leaves out E, which holds 2.
    ExpectSelections({
        {"= Yes", Simple(kYesNo, 0, 1), "CHIJ"},
        {"= No", Simple(kYesNo, 0, 0), "BD"},
        {"<> Yes", Simple(kYesNo, 1, 1), "BD"},
        {"<> No", Simple(kYesNo, 1, 0), "CHIJ"},
        {"> No", Simple(kYesNo, 2, 0), "CHIJ"},
        {"< Yes", Simple(kYesNo, 3, 1), "BD"},
        {">= No", Simple(kYesNo, 4, 0), "BCDHIJ"},
        {"<= Yes", Simple(kYesNo, 5, 1), "BCDHIJ"},
        {"between No and Yes", Simple(kYesNo, 6, 0, 1), "BCDHIJ"},
        // Left over from the time the variable was a Number or a Category.
        {"valid of a Yes/No", Variable(kYesNo, VS_VALID), ""},
        {"invalid of a Yes/No", Variable(kYesNo, VS_INVALID), ""},
        {"missing of a Yes/No", Variable(kYesNo, VS_MISSING), ""},
        {"category of a Yes/No", Variable(kYesNo, VS_CATEGORY, 1), ""},
    });
}

TEST_F(GroupSelectionTest, DateGroupsCompareWholeDaysAndLeaveClearedDatesOut)
{
    constexpr int k0315 = 36965; // 3/15/2001
    ExpectSelections({
        {"= 3/15/2001", Simple(kDateOfBirth, 0, k0315), "CD"},
        {"<> 3/15/2001", Simple(kDateOfBirth, 1, k0315), "EGHJK"},
        {"> 3/15/2001", Simple(kDateOfBirth, 2, k0315), "EHK"},
        {"< 3/15/2001", Simple(kDateOfBirth, 3, k0315), "GJ"},
        {">= 3/15/2001", Simple(kDateOfBirth, 4, k0315), "CDEHK"},
        {"<= 3/15/2001", Simple(kDateOfBirth, 5, k0315), "CDGJ"},
        {"between 3/14/2001 and 3/15/2001", Simple(kDateOfBirth, 6, k0315 - 1, k0315), "CDJ"},
        {"= 12/30/1899, the cleared value", Simple(kDateOfBirth, 0, 0), ""},
        {"< 1/1/1982", Simple(kDateOfBirth, 3, 29952), "G"},
        {"valid of a Date", Variable(kDateOfBirth, VS_VALID), ""},
    });
}

TEST_F(GroupSelectionTest, AGroupOnAColumnTheDictionaryDoesNotDescribeTakesNobody)
{
    // Column 500 has no description, and 9 lies beyond the operator codes used above. Both must
    // give an empty selection, not an error or every student.
    ExpectSelections({
        {"simple", Simple(500, 0, 1), ""},
        {"variable", Variable(500, VS_VALID), ""},
        {"operator code outside the table", Simple(kScore, 9, 50), ""},
    });
}
