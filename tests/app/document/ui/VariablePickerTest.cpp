/*
 * Checks how the picker turns a column dictionary into the variable lists of combos and list
 * boxes. The picker tests adjust column descriptions in the fixture's dictionary where needed,
 * build a CVariablePicker over it and compare the columns, texts or images it returns with
 * hand-written ones. Two bit masks, for tables and for types, and flags for unused columns, Year
 * and percentile ranks do the filtering. GetVariableAt is held against the combo's order, since it
 * maps a row back to its column. The last test checks the type images on their own.
 */
#include "PickerFixture.h"

#include "app/database/CategoryValue.h"
#include "app/document/ui/TypeImages.h"
#include "app/document/ui/VariablePicker.h"

namespace {

std::vector<int> Columns(const CVariableChoices &choices)
{
    std::vector<int> columns;
    for (const CVariableChoice &choice : choices)
        columns.push_back(choice.column);
    return columns;
}

QStringList Texts(const CVariableChoices &choices)
{
    QStringList texts;
    for (const CVariableChoice &choice : choices)
        texts << choice.text;
    return texts;
}

} // namespace

TEST_F(PickerTest, VariableComboListsTheUsedColumnsOfTheMasks)
{
    struct Case
    {
        // Bit mask: in the rows below 1 yields background columns, 2 annual ones and 4 the teacher
        // column, so 3 asks for the first two.
        unsigned int tables;
        unsigned int typeMask;
        BOOL includeYear;
        std::vector<int> columns;
    };
    // The expected columns follow from both masks: tables 2 with types 4 | 2 leaves kSchoolID by
    // bit 4 and kNrtMath by bit 2, while 23 drops out as the year. The last row asks for types
    // that no used column has, so its list is empty.
    const Case cases[] = {
        {3, 63, TRUE, {kFirstName, kGender, 23, kSchoolID, kNrtMath}},
        {3, 63, FALSE, {kFirstName, kGender, kSchoolID, kNrtMath}},
        {1, 4, TRUE, {kGender}},
        {2, 2, TRUE, {23, kNrtMath}},
        {2, 4 | 2, FALSE, {kSchoolID, kNrtMath}},
        {7, 63, FALSE, {kFirstName, kGender, kSchoolID, kNrtMath, kTeacher}},
        {4, 63, FALSE, {kTeacher}},
        {3, 8 | 16 | 32, TRUE, {}},
    };
    const CVariablePicker picker(Dictionary());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tables " << c.tables << " mask " << c.typeMask << " year "
                                        << c.includeYear);
        const CVariableChoices choices = picker.VariableCombo(FALSE, c.tables, c.typeMask, c.includeYear, TRUE);
        EXPECT_EQ(Columns(choices), c.columns);
        // One past the last row gives -1; for the empty case that is already index 0.
        EXPECT_EQ(picker.GetVariableAt(static_cast<int>(c.columns.size()), FALSE, c.tables, c.typeMask, c.includeYear),
                  -1);
        for (size_t i = 0; i < c.columns.size(); ++i)
            EXPECT_EQ(picker.GetVariableAt(static_cast<int>(i), FALSE, c.tables, c.typeMask, c.includeYear),
                      c.columns[i]);
    }
}

TEST_F(PickerTest, VariableComboTextsAreTheShownNames)
{
    const CVariablePicker picker(Dictionary());
    const CVariableChoices choices = picker.VariableCombo(FALSE, 1, 63, FALSE, TRUE);
    EXPECT_EQ(Texts(choices), QStringList({Dictionary().GetColName(kFirstName), Dictionary().GetColName(kGender)}));
}

// With unused columns included, a row number is a plain offset into the table: teacher rows 0 to
// 15 are columns 144 to 159, and row 16 is past the end. In the annual table the Year column 23
// comes first, so leaving it out moves row 0 to 24.
TEST_F(PickerTest, GetVariableAtCountsUnusedColumnsToo)
{
    const CVariablePicker picker(Dictionary());
    EXPECT_EQ(picker.GetVariableAt(0, TRUE, 4, 63, FALSE), 144);
    EXPECT_EQ(picker.GetVariableAt(15, TRUE, 4, 63, FALSE), 159);
    EXPECT_EQ(picker.GetVariableAt(16, TRUE, 4, 63, FALSE), -1);
    EXPECT_EQ(picker.GetVariableAt(0, TRUE, 2, 63, FALSE), 24);
    EXPECT_EQ(picker.GetVariableAt(0, TRUE, 2, 63, TRUE), 23);
}

TEST_F(PickerTest, PercentileRankColumnsOnlyWhenAsked)
{
    // Subtype 105 is the percentile rank, as its text in the subtype combo test shows. With Year
    // left out kNrtMath is the one column that fits, so an empty list proves that the flag removed
    // it.
    ChangeAnnual(kNrtMath, [](CAnnualColumnDesc &desc) { desc.SetSubTypeID(105); });
    const CVariablePicker picker(Dictionary());
    EXPECT_EQ(Columns(picker.VariableCombo(FALSE, 2, 2, FALSE, FALSE)), std::vector<int>{});
    EXPECT_EQ(Columns(picker.VariableCombo(FALSE, 2, 2, FALSE, TRUE)), std::vector<int>{kNrtMath});
    EXPECT_EQ(Columns(picker.VariableComboEx(FALSE, 2, 2, FALSE, FALSE)), std::vector<int>{});
    // The fourth argument of VariableList excludes Year, where that of VariableCombo includes it,
    // hence TRUE here.
    EXPECT_EQ(Columns(picker.VariableList(FALSE, 2, 2, TRUE, FALSE)), std::vector<int>{});
}

TEST_F(PickerTest, YearIsJudgedByNameInTheComboAndByColumnElsewhere)
{
    // After this, name and column disagree: kNrtMath is called Year while 23, the real year
    // column, is not. VariableCombo drops the column named Year and keeps 23; the other two drop
    // column 23 whatever its name.
    ChangeAnnual(kNrtMath, [](CAnnualColumnDesc &desc) { desc.SetColName(QStringLiteral("Year")); });
    ChangeAnnual(23, [](CAnnualColumnDesc &desc) { desc.SetColName(QStringLiteral("School Year")); });
    const CVariablePicker picker(Dictionary());
    EXPECT_EQ(Columns(picker.VariableCombo(FALSE, 2, 2, FALSE, TRUE)), std::vector<int>{23});
    EXPECT_EQ(Columns(picker.VariableComboEx(FALSE, 2, 2, FALSE, TRUE)), std::vector<int>{kNrtMath});
    EXPECT_EQ(picker.GetVariableAt(0, FALSE, 2, 2, FALSE), kNrtMath);
}

TEST_F(PickerTest, ComboExSortsByteWiseAndCarriesColumnsAndImages)
{
    // Byte order puts capitals before small letters: Z is 0x5A and a is 0x61, so Zebra comes
    // before apple, which a case-blind sort would reverse.
    ChangeAnnual(kSchoolID, [](CAnnualColumnDesc &desc) { desc.SetColName(QStringLiteral("apple")); });
    ChangeAnnual(kNrtMath, [](CAnnualColumnDesc &desc) { desc.SetColName(QStringLiteral("Zebra")); });
    const CVariablePicker picker(Dictionary());
    const CVariableChoices choices = picker.VariableComboEx(FALSE, 7, 63, TRUE, TRUE);
    const QStringList expected = {Dictionary().GetColName(kFirstName), Dictionary().GetColName(kGender),
                                  QStringLiteral("Year"), QStringLiteral("Zebra"), QStringLiteral("apple")};
    QStringList sorted = expected;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(Texts(choices), sorted); // no teacher column even with tables 7
    for (const CVariableChoice &choice : choices) {
        SCOPED_TRACE(choice.text.toStdString());
        EXPECT_EQ(choice.image, CDatabaseDesc::GetTypeImageIndex(Dictionary().GetColumnType(choice.column),
                                                                 CDatabaseDesc::IsAnnualColumn(choice.column)));
    }
    const int apple = static_cast<int>(Texts(choices).indexOf(QStringLiteral("apple")));
    EXPECT_EQ(choices[static_cast<size_t>(apple)].column, kSchoolID);
}

TEST_F(PickerTest, ListMarksOnlyUsedColumnsWithImages)
{
    const CVariablePicker picker(Dictionary());
    const CVariableChoices choices = picker.VariableList(TRUE, 7, 4, TRUE, TRUE);
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(choices.empty());
    for (const CVariableChoice &choice : choices) {
        SCOPED_TRACE(choice.column);
        EXPECT_LT(choice.column, kFirstTeacherColumn);
        const bool used = choice.column == kGender || choice.column == kSchoolID;
        EXPECT_EQ(choice.image >= 0, used);
    }
    EXPECT_EQ(Columns(picker.VariableList(FALSE, 3, 2, TRUE, TRUE)), std::vector<int>{kNrtMath});
    EXPECT_EQ(Columns(picker.VariableList(FALSE, 3, 2, FALSE, TRUE)), (std::vector<int>{23, kNrtMath}));
}

TEST_F(PickerTest, SameSubTypeComboFollowsTheReferenceSubtypeName)
{
    // 25 and 26 have to be in use, since the combo is asked for used columns; otherwise 26 would
    // be missing for the wrong reason.
    UseAnnual(25);
    UseAnnual(26);
    ChangeAnnual(kNrtMath, [](CAnnualColumnDesc &desc) { desc.SetSubTypeID(105); });
    ChangeAnnual(25, [](CAnnualColumnDesc &desc) { desc.SetSubTypeID(105); });
    ChangeAnnual(26, [](CAnnualColumnDesc &desc) { desc.SetSubTypeID(101); });
    const CVariablePicker picker(Dictionary());
    // 23 has no subtype: "Default" always matches; 26 has another subtype.
    EXPECT_EQ(Columns(picker.SameSubTypeVariableCombo(FALSE, 2, 34, TRUE, kNrtMath)),
              (std::vector<int>{23, 25, kNrtMath}));
}

// FillSubTypeCombo returns the row of the given subtype, or -1 when the type has no such entry,
// and replaces the former content: the same combo goes from 9 entries to 6 and then to none.
TEST_F(PickerTest, SubTypeComboShowsBoundsAndFindsTheSelection)
{
    const CVariablePicker picker(Dictionary());
    CChoiceList combo;
    const int selected = picker.FillSubTypeCombo(combo, CT_NUMBER, 105);
    ASSERT_GE(selected, 0);
    EXPECT_EQ(combo.m_aData[selected], 105);
    EXPECT_EQ(combo.m_aTexts[selected], QStringLiteral("Percentile Rank (1-99)"));
    EXPECT_TRUE(combo.m_aTexts.contains(QStringLiteral("Default")));
    EXPECT_TRUE(combo.m_aTexts.contains(QStringLiteral("ACT  (1-36)")));
    EXPECT_EQ(combo.GetCount(), 9);
    EXPECT_EQ(picker.FillSubTypeCombo(combo, CT_DECIMAL, 105), -1);
    EXPECT_EQ(combo.GetCount(), 6);
    EXPECT_EQ(picker.FillSubTypeCombo(combo, CT_CATEGORY, 0), -1);
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(TypeImages, SeventeenDrawnImagesOfTheListSize)
{
    for (int index = 0; index < CTypeImages::kCount; ++index) {
        SCOPED_TRACE(index);
        const QImage image = CTypeImages::Image(index);
        EXPECT_EQ(image.size(), QSize(CTypeImages::kWidth, CTypeImages::kHeight));
        bool inked = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked = inked || qAlpha(image.pixel(x, y)) > 0;
        EXPECT_EQ(inked, index != 0); // 0 is the blank image
    }
    EXPECT_TRUE(CTypeImages::Image(CTypeImages::kCount).isNull());
    EXPECT_TRUE(CTypeImages::Image(-1).isNull());
}
