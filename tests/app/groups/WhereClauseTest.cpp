/*
 * Compares the SQL condition text that groups produce with literal strings, so spacing and
 * parentheses count as much as the logic. Single-column groups go through tables of inputs and
 * expected texts. Composite groups are built up on the same few objects, and an expectation there
 * depends on the setters called before it. System groups have to be created for a column before
 * they can be looked up by column and state. An empty condition stands for no restriction, and the
 * last test follows it into joined SQL.
 */
#include "GroupsFixture.h"

#include "app/groups/Goal.h"

namespace {

// One table row: the arguments of Simple and the condition they must give. A text column takes its
// operand from text, the other columns from value and second; a row leaves what it does not use at
// 0 or "".
struct SimpleCase
{
    const char *label;
    int column;
    // Operator code, as the rows pair it with SQL: 0 =, 1 <>, 2 >, 3 <, 4 >=, 5 <=, 6 between.
    int op;
    // For the date column this is a whole day number, so day 36965 runs from 36965 up to but not
    // including 36966.
    int value;
    int second;
    const char *text;
    const char *where;
};

} // namespace

// The score column has the bounds 0 and 100, and an operator that leaves a side open gets the
// bound of that side: > 50 adds <= 100, < 50 adds >= 0, and <> 50 adds both. Without them, codes
// stored outside the range would count as scores. A value below the range, as in > -5, needs both
// bounds too, and between 10 and 500 has its upper end cut to 100.
TEST_F(GroupsDictionaryTest, SimpleGroupsMakeTheirExactConditionByColumnType)
{
    // Category rows with an open side shut out -1 and 0, the codes for missing and not applicable,
    // so "not 1" does not take students without a real category. Equality needs no such guard. A
    // date tests a half-open day, which still matches a stored time of day, and "after" starts at
    // the next day. Between on a text column and an unknown column give 1 = 0, which matches
    // nobody.
    const SimpleCase cases[] = {
        {"text", kLastName, 0, 0, 0, "Smith", "[Last Name]  =  'Smith'"},
        {"empty text", kLastName, 0, 0, 0, "", "[Last Name]  =  ''"},
        {"apostrophe doubled", kLastName, 1, 0, 0, "O'Brien", "[Last Name]  <>  'O''Brien'"},
        {"equal", kScore, 0, 50, 0, "", "[NRT Language Arts]  =  50"},
        {"not equal", kScore, 1, 50, 0, "",
         "[NRT Language Arts]  <>  50 AND [NRT Language Arts] <= 100 AND [NRT Language Arts] >= 0"},
        {"greater", kScore, 2, 50, 0, "", "[NRT Language Arts]  >  50 AND [NRT Language Arts] <= 100"},
        {"at least", kScore, 4, 50, 0, "", "[NRT Language Arts]  >=  50 AND [NRT Language Arts] <= 100"},
        {"less", kScore, 3, 50, 0, "", "[NRT Language Arts]  <  50 AND [NRT Language Arts] >= 0"},
        {"at most", kScore, 5, 50, 0, "", "[NRT Language Arts]  <=  50 AND [NRT Language Arts] >= 0"},
        {"between", kScore, 6, 10, 20, "", "[NRT Language Arts]  between  10 AND 20 "},
        {"between past the bound", kScore, 6, 10, 500, "", "[NRT Language Arts]  between  10 AND 100 "},
        {"negative value", kScore, 2, -5, 0, "",
         "[NRT Language Arts]  >  -5 AND [NRT Language Arts] <= 100 AND [NRT Language Arts] >= 0"},
        {"category", kGender, 0, 1, 0, "", "[Gender]  =  1"},
        {"category not", kGender, 1, 1, 0, "",
         "[Gender]  <>  1 AND [Gender] > -2000000000 AND [Gender] < 2000000000 AND [Gender] <> -1 AND [Gender] <> 0"},
        {"category less", kGender, 3, 3, 0, "",
         "[Gender]  <  3 AND [Gender] <> -1 AND [Gender] <> 0 AND [Gender] > -2000000000 AND [Gender] < 2000000000"},
        {"not yes", kYesNo, 1, 1, 0, "",
         "[Attendance]  <>  1 AND [Attendance] > -2000000000 AND [Attendance] < 2000000000 AND [Attendance] >= 0 AND "
         "[Attendance] <= 1"},
        {"category not applicable", kGender, 0, 0, 0, "", "[Gender]  =  0"},
        {"yes", kYesNo, 0, 1, 0, "", "[Attendance]  =  1"},
        {"no", kYesNo, 0, 0, 0, "", "[Attendance]  =  0"},
        {"text between", kLastName, 6, 0, 0, "A", "1 = 0"},
        {"date", 6, 0, 36965, 0, "",
         "[Date of Birth] >= 25569 AND [Date of Birth] >= 36965 AND [Date of Birth] < 36966"},
        {"date after", 6, 2, 36965, 0, "", "[Date of Birth] >= 25569 AND [Date of Birth] >= 36966"},
        {"unknown column", 500, 0, 1, 0, "", "1 = 0"},
    };
    for (const SimpleCase &c : cases) {
        const CSimpleFilter *group = Simple(c.column, c.op, c.value, c.second, QString::fromLatin1(c.text));
        EXPECT_EQ(Where(group).toStdString(), std::string(c.where)) << c.label;
    }
}

// Missing numbers are stored as 2000000000, which would satisfy > 50. With no upper bound to add,
// the condition stops one below that code, at 1999999999.
TEST_F(GroupsDictionaryTest, AnUnboundedNumberColumnKeepsTheMissingCodeOutOfItsRange)
{
    CAnnualColumnDesc desc;
    ASSERT_TRUE(m_dictionary.GetAnnualColumnDesc(89, desc));
    desc.SetType(CT_NUMBER);
    desc.SetSubTypeID(0);
    desc.SetUpperBound(kNoUpperBound);
    desc.SetLowerBound(kNoLowerBound);
    // desc is a local object, so the new type and bounds reach the dictionary through this call,
    // which has to come before the group's condition is made.
    ASSERT_TRUE(m_dictionary.SetAnnualColumnDesc(89, desc));
    const QString name = BracketName(desc.GetOriginalName());
    EXPECT_EQ(Where(Simple(89, 2, 50)),
              name + QStringLiteral("  >  50 AND ") + name + QStringLiteral(" <= 1999999999"));
}

// Two empty-looking cases differ here. A composite without operands yields a real condition on
// Student ID, while the group at index 1 yields an empty text, and a composite has to handle that
// text as "no restriction".
TEST_F(GroupsDictionaryTest, CompositeGroupsWrapTheirOperandsExactly)
{
    const QString every = QStringLiteral(" ( [Student ID] >= -2000000000 ) ");
    CSimpleFilter *male = Simple(kGender, 0, 1);
    CSimpleFilter *high = Simple(kScore, 2, 50);
    const QString q = Where(male);
    const QString p = Where(high);
    CFilter *all = m_list.GetFilter(1);
    EXPECT_EQ(Where(all), QString());

    CCompoundFilter *both = m_list.NewCompoundFilter();
    EXPECT_EQ(Where(both), every) << "no operands";
    both->SetFirstFilter(male);
    EXPECT_EQ(Where(both), QStringLiteral(" ( [Gender]  =  1 ) ")) << "first operand only";
    both->SetSecondFilter(high);
    // The second operand is itself a list of ANDs, so both operands get parentheses of their own.
    EXPECT_EQ(Where(both), QStringLiteral(" (  ( [Gender]  =  1 )  AND  ( ") + p + QStringLiteral(" ) ) "));
    both->SetSecondFilter(all);
    EXPECT_EQ(Where(both), QStringLiteral(" (  ( [Gender]  =  1 )  ) ")) << "AND with every student";
    // Connector 1 is OR; a new compound group starts with AND. Dropping the unrestricted operand
    // is right for AND, but for OR it would narrow the result to the male students, so the whole
    // condition becomes empty.
    both->SetConnector(1);
    EXPECT_EQ(Where(both), QString()) << "OR with every student takes every student";

    CMultiFilter *multi = m_list.NewMultiFilter();
    EXPECT_EQ(Where(multi), every);
    CGoalTargetFilter *target = m_list.NewGoalTargetFilter();
    EXPECT_EQ(Where(target), every);
    // Target and goal groups refer to their operands by index in m_list, so an operand must be in
    // the list before it is linked.
    target->SetSimpleIndex(m_list.IndexOf(high));
    EXPECT_EQ(Where(target), QStringLiteral(" ( ") + p + QStringLiteral(" ) "));

    CGoalFilter *goal = m_list.NewGoalFilter();
    EXPECT_EQ(Where(goal), every);
    goal->SetGroupIndex(m_list.IndexOf(male));
    EXPECT_EQ(Where(goal), q) << "a group without members stays unwrapped";
    goal->SetMembers({m_list.IndexOf(target)});
    EXPECT_EQ(Where(goal), q + QStringLiteral(" AND  ( ( ") + p + QStringLiteral(" ) ) "));
}

// The missing code 2000000000 lies above the bound 100, so "too high" has to exclude it or missing
// scores would count as high ones. The combined states put this AND pair beside ORs without inner
// parentheses and rely on AND binding tighter in SQL. Category columns use -1 and 0 instead of a
// range.
TEST_F(GroupsDictionaryTest, VariableGroupsMakeTheirExactConditionByState)
{
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kScore);
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kGender);
    const QString s = QStringLiteral("[NRT Language Arts]");
    const struct
    {
        int column;
        int state;
        QString where;
    } cases[] = {
        {kScore, VS_MISSING, s + "  = 2000000000"},
        {kScore, VS_OUT_OF_RANGE_HIGH, s + "   >  100 AND " + s + " <> 2000000000"},
        {kScore, VS_OUT_OF_RANGE_LOW, s + "   <  0"},
        {kScore, VS_OUT_OF_RANGE, " ( " + s + "   >  100 AND " + s + " <> 2000000000 OR " + s + "   <  0 ) "},
        {kScore, VS_VALID, " ( " + s + "  <> 2000000000 AND " + s + "   <=  100 AND " + s + "   >=  0 ) "},
        {kScore, VS_INVALID,
         " ( " + s + "  = 2000000000 OR " + s + "   >  100 AND " + s + " <> 2000000000 OR " + s + "   <  0 ) "},
        {kGender, VS_CATEGORY_MISSING, "[Gender]  = -1"},
        {kGender, VS_CATEGORY_NA, "[Gender]  = 0"},
        {kGender, VS_VALID, " ( [Gender]  <> -1 AND [Gender]  <> 0 ) "},
        {kGender, VS_INVALID, " ( [Gender]  = -1 OR [Gender]  = 0 ) "},
    };
    for (const auto &c : cases) {
        const CVariableFilter *group = m_list.FindVariableFilter(c.column, c.state);
        ASSERT_NE(group, nullptr) << c.state;
        EXPECT_EQ(Where(group), c.where) << c.state;
    }
    const CVariableFilter *female = m_list.FindCategoryFilter(kGender, VS_CATEGORY, 2);
    ASSERT_NE(female, nullptr);
    EXPECT_EQ(female->GetName(), QStringLiteral("Female"));
    EXPECT_EQ(Where(female), QStringLiteral("[Gender]   =  2"));
}

TEST_F(GroupsDictionaryTest, SystemGroupsAreMadeOnceInTheirOrderAndSortedPerColumn)
{
    const int before = m_list.GetSize();
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kScore);
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kGender);
    const int after = m_list.GetSize();
    // Score gets six states; Gender gets its two categories and four states.
    EXPECT_EQ(after - before, 6 + 2 + 4);
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kScore);
    EXPECT_EQ(m_list.GetSize(), after) << "a second run adds nothing";

    std::vector<CFilter *> groups;
    ASSERT_EQ(m_list.GetVariableFiltersOfColumn(groups, kScore, TRUE), 6);
    std::vector<int> states;
    for (const CFilter *g : groups)
        states.push_back(static_cast<const CVariableFilter *>(g)->GetState());
    // The states come back in ascending order, and the list includes the "too high" group although
    // that group is not visible.
    EXPECT_EQ(states, (std::vector<int>{512, 514, 516, 520, 769, 770}));
    EXPECT_FALSE(m_list.FindVariableFilter(kScore, VS_OUT_OF_RANGE_HIGH)->IsVisible());

    // The probe is not added to the list. SetCondition refuses a state that does not fit the
    // column type: a category column knows VS_CATEGORY_MISSING, not VS_MISSING.
    CVariableFilter probe(&m_list);
    EXPECT_FALSE(probe.SetCondition(kGender, VS_MISSING, &m_dictionary, -1));
    EXPECT_TRUE(probe.SetCondition(kLastName, VS_VALID, &m_dictionary, -1));
    EXPECT_EQ(probe.GetName(), QStringLiteral("Valid Last Name"));
}

// An empty condition must be dropped before joining; kept, it would give "() AND (...)", which is
// not SQL.
TEST_F(GroupsDictionaryTest, AnEmptyGroupJoinedWithOtherConditionsMakesValidSql)
{
    const QString all = Where(m_list.GetFilter(1));
    const QString male = Where(Simple(kGender, 0, 1));
    EXPECT_EQ(JoinConditions({all, QStringLiteral("[Year] = 2003")}), QStringLiteral("([Year] = 2003)"));
    EXPECT_EQ(JoinConditions({male, all, QStringLiteral("[Year] = 2003")}),
              QStringLiteral("([Gender]  =  1) AND ([Year] = 2003)"));
}
