/*
 * Checks the rules for turning a variable into another type, and what applying such a change does
 * to the stored values, the dictionary and the filters. The first two tests call the static rule
 * functions without a document; the others run on the fixture's document and count rows with raw
 * SQL. Apply takes a working copy of the column description, which has to end with the same type
 * as the dictionary, both after a success and after a refusal.
 */
#include "VariableEditingFixture.h"

#include "app/dataentry/VariableTypeChange.h"
#include "app/groups/Filter.h"

namespace {

// The %1 takes a stored value, so kScores.arg(-1) counts the rows holding -1.
const QString kScores = QStringLiteral("SELECT COUNT(*) FROM AnnualOutcome WHERE [Optional Outcome 1] = %1");
const QString kProfiles =
    QStringLiteral("SELECT COUNT(*) FROM StudentBackground WHERE [Optional Perennial Background 1] = %1");

} // namespace

TEST(VariableTypeChangeRules, OffersTheTypesEachTypeMayBecome)
{
    EXPECT_EQ(CVariableTypeChange::OfferedTypes(CT_NUMBER), (std::vector<int>{CT_CATEGORY, CT_DECIMAL}));
    EXPECT_EQ(CVariableTypeChange::OfferedTypes(CT_CATEGORY), (std::vector<int>{CT_NUMBER, CT_DECIMAL}));
    EXPECT_EQ(CVariableTypeChange::OfferedTypes(CT_DECIMAL), (std::vector<int>{CT_CATEGORY, CT_NUMBER}));
    for (int type : {CT_TEXT, CT_YESNO, CT_DATE, CT_NONE})
        EXPECT_TRUE(CVariableTypeChange::OfferedTypes(type).empty()) << type;
}

TEST(VariableTypeChangeRules, ConvertsOnlyTheMissingCodesThatChangeMeaning)
{
    // Number and Decimal share 2000000000 as their missing code while Category uses -1, so a
    // change between the two numeric types needs no statement at all and the expected text is
    // empty.
    struct Case
    {
        int from, to;
        const char *sql;
    } cases[] = {
        {CT_NUMBER, CT_CATEGORY, "UPDATE [AnnualOutcome] SET [F] = -1 WHERE [F] = 2000000000"},
        {CT_DECIMAL, CT_CATEGORY, "UPDATE [AnnualOutcome] SET [F] = -1 WHERE [F] = 2000000000"},
        {CT_CATEGORY, CT_NUMBER, "UPDATE [AnnualOutcome] SET [F] = 2000000000 WHERE [F] = -1"},
        {CT_CATEGORY, CT_DECIMAL, "UPDATE [AnnualOutcome] SET [F] = 2000000000 WHERE [F] = -1"},
        {CT_NUMBER, CT_DECIMAL, ""},
        {CT_DECIMAL, CT_NUMBER, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CVariableTypeChange::ConversionStatement(92, QStringLiteral("F"), c.from, c.to),
                  QString::fromLatin1(c.sql))
            << c.from << " -> " << c.to;
}

TEST_F(VariableEditingTest, NumberToCategoryTurnsEveryMissingNumberIntoTheMissingCategory)
{
    ASSERT_EQ(RawCount(kScores.arg(2000000000)), 2);
    auto desc = WorkingCopy(kScore);
    QString error;
    ASSERT_TRUE(CVariableTypeChange::Apply(m_doc, kScore, *desc, CT_CATEGORY, error)) << error.toStdString();
    EXPECT_EQ(RawCount(kScores.arg(2000000000)), 0);
    // Three is the two rows that held 2000000000 plus the one that held -1 already; the two rows
    // with 7 are real values and keep theirs.
    EXPECT_EQ(RawCount(kScores.arg(-1)), 3);
    EXPECT_EQ(RawCount(kScores.arg(7)), 2);
    EXPECT_EQ(desc->GetType(), CT_CATEGORY);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(kScore), CT_CATEGORY);
    // A Category variable always carries the two reserved categories.
    EXPECT_EQ(desc->GetCategoryName(-1), QStringLiteral("Missing"));
    EXPECT_TRUE(m_doc.m_dictionary.IsModified());
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(VariableEditingTest, CategoryToNumberTurnsTheMissingCategoryBackAndDropsTheVariablesGroups)
{
    // The groups have to exist beforehand, or the empty result after Apply would prove nothing.
    ASSERT_FALSE(CVariableTypeChange::FindGroups(m_doc.m_filters, kProfile).variableGroups.empty());
    auto desc = WorkingCopy(kProfile);
    QString error;
    ASSERT_TRUE(CVariableTypeChange::Apply(m_doc, kProfile, *desc, CT_NUMBER, error));
    EXPECT_EQ(RawCount(kProfiles.arg(-1)), 0);
    EXPECT_EQ(RawCount(kProfiles.arg(2000000000)), 1);
    EXPECT_EQ(RawCount(kProfiles.arg(1)), 1);
    EXPECT_TRUE(CVariableTypeChange::FindGroups(m_doc.m_filters, kProfile).variableGroups.empty());
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(kProfile), CT_NUMBER);
}

TEST_F(VariableEditingTest, NumberToDecimalConvertsNothing)
{
    auto desc = WorkingCopy(kScore);
    QString error;
    ASSERT_TRUE(CVariableTypeChange::Apply(m_doc, kScore, *desc, CT_DECIMAL, error));
    EXPECT_EQ(RawCount(kScores.arg(2000000000)), 2);
    // The single -1 is an ordinary number here, so it has to survive a change between numeric
    // types.
    EXPECT_EQ(RawCount(kScores.arg(-1)), 1);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(kScore), CT_DECIMAL);
}

TEST_F(VariableEditingTest, ARefusedConversionLeavesValuesDictionaryAndGroupsAsTheyWere)
{
    // With the database read-only the conversion fails, and Apply has to return an error text and
    // leave the description, the dictionary and the filters untouched.
    MakeReadOnly();
    // Taken before the attempt so that the last check can show that no group was deleted.
    const size_t groups = CVariableTypeChange::FindGroups(m_doc.m_filters, kProfile).variableGroups.size();
    auto desc = WorkingCopy(kProfile);
    QString error;
    EXPECT_FALSE(CVariableTypeChange::Apply(m_doc, kProfile, *desc, CT_NUMBER, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(RawCount(kProfiles.arg(-1)), 1);
    EXPECT_EQ(RawCount(kProfiles.arg(2000000000)), 0);
    EXPECT_EQ(desc->GetType(), CT_CATEGORY);
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(kProfile), CT_CATEGORY);
    EXPECT_FALSE(m_doc.m_dictionary.IsModified());
    EXPECT_EQ(CVariableTypeChange::FindGroups(m_doc.m_filters, kProfile).variableGroups.size(), groups);
}

TEST_F(VariableEditingTest, TheQuestionNamesTheVariableGroupsAndThoseThatDependOnThem)
{
    const CVariableTypeChange::Groups groups = CVariableTypeChange::FindGroups(m_doc.m_filters, kProfile);
    ASSERT_FALSE(groups.variableGroups.empty());
    const QString question = CVariableTypeChange::DeleteQuestion(groups);
    EXPECT_TRUE(question.startsWith(QStringLiteral("This action will delete the following filters:\n")));
    // Each name has to be followed by a line break, so a name that is merely the start of a longer
    // one does not count as listed.
    for (const CFilter *group : groups.variableGroups)
        EXPECT_TRUE(question.contains(group->GetName() + QLatin1Char('\n'))) << group->GetName().toStdString();
    // A variable without groups has nothing to ask about.
    EXPECT_TRUE(
        CVariableTypeChange::DeleteQuestion(CVariableTypeChange::FindGroups(m_doc.m_filters, kScore)).isEmpty());
}
