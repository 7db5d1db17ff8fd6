/*
 * Runs ChangeCategoryArray on a column whose list has been reordered and checks that the codes
 * follow the order of the list, in the rows, in memory and in what the owner is told. SetUp writes
 * one row per code in m_before and hands the column the new order; Stored reads the rows back and
 * Codes the list in memory, so the two can be compared apart. Refusals and a failing update must
 * leave the rows as they were. The last test covers field texts and the reset of a column.
 */
#include "DictionaryFixture.h"

#include "app/database/DBDesc.h"
#include "platform/dao/DaoRecordset.h"

namespace {

const QString kField = QStringLiteral("[Optional Background Category 1]"); // column 58
const QString kOther = QStringLiteral("[Optional Background Category 2]"); // column 59

} // namespace

class CategoryChangeTest : public StudentDatabaseTest
{
protected:
    void SetUp() override
    {
        StudentDatabaseTest::SetUp();
        m_dictionary.Initialize(QString(), nullptr, &m_owner);
        // One row per stored value, the stray codes included; column 59 holds 2 throughout.
        int year = 1990;
        for (int value : m_before) {
            // The two-argument call fills %1 and %2 with the field names and leaves %3 and %4 for
            // the year and the value. The fourth value, -1, lands in 1993, the row the field text
            // test reads.
            Exec(QStringLiteral("INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year], %1, %2) "
                                "VALUES ('S', %3, %4, 2)")
                     .arg(kField, kOther)
                     .arg(year++)
                     .arg(value));
        }
        // The user's new order: the categories stored as 2, 1, 3.
        m_desc = m_dictionary.GetColumnDesc(58);
        CCategoryArray list;
        list.AddMissingValues();
        list.Add(2, QStringLiteral("b"), QStringLiteral("Bee"));
        list.Add(1, QStringLiteral("a"), QStringLiteral("Ay"));
        list.Add(3, QStringLiteral("c"), QStringLiteral("Sea"));
        m_desc.SetCategoryArray(list);
    }

    std::vector<int> Stored(const QString &field) { return StoredOptionalValues(field); }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const CCategoryValue &value : m_desc.GetCategoryArray().Values())
            codes.push_back(value.GetDBValue());
        return codes;
    }

    // Besides the categories and reserved codes, the rows hold -10 and -20, the same numbers the
    // owner is told as temporary codes.
    const std::vector<int> m_before{1, 2, 3, -1, 0, -2000000000, -20, -10, 2000000000};
    FakeOwner m_owner{&m_db};
    CDatabaseDesc m_dictionary;
    CColumnDesc m_desc;
};

TEST_F(CategoryChangeTest, RenumbersExactlyTheChangedCodes)
{
    std::vector<int> olds, news;
    ASSERT_TRUE(m_desc.ChangeCategoryArray(&m_owner, &olds, &news));
    // Only codes that differ from their place are reported, old and new at the same index: Bee 2
    // to 1, Ay 1 to 2. Sea is third and already 3.
    EXPECT_EQ(olds, (std::vector<int>{2, 1}));
    EXPECT_EQ(news, (std::vector<int>{1, 2}));
    // 1 and 2 swap; 3, the reserved codes and every stray value stay as they were.
    EXPECT_EQ(Stored(kField), (std::vector<int>{2, 1, 3, -1, 0, -2000000000, -20, -10, 2000000000}));
    // Each row holds 2 here as well, so an update that reached this column would show as 1.
    EXPECT_EQ(Stored(kOther), std::vector<int>(m_before.size(), 2));
    EXPECT_EQ(Codes(), (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(m_desc.GetCategoryName(1), QStringLiteral("Bee"));
    // Had the rows gone through -10 and -20 as well, the stray rows with those codes would have
    // become 1 and 2.
    const std::vector<FakeOwner::Recode> recodes{{58, 2, -10}, {58, 1, -20}, {58, -10, 1}, {58, -20, 2}};
    EXPECT_EQ(m_owner.m_recodes, recodes);
    EXPECT_TRUE(m_owner.m_bModified);

    // Numbered already: nothing to do.
    m_owner.m_recodes.clear();
    // olds still holds the first result, so the call has to empty it.
    ASSERT_TRUE(m_desc.ChangeCategoryArray(&m_owner, &olds, &news));
    EXPECT_TRUE(olds.empty());
    EXPECT_TRUE(m_owner.m_recodes.empty());
    EXPECT_EQ(Stored(kField)[0], 2);
}

TEST_F(CategoryChangeTest, AFailureHalfWayLeavesEveryStoredValue)
{
    // The row whose code becomes 1 is refused, after others may have changed.
    Exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE UPDATE ON [AnnualOptionalBackground] "
                        "WHEN NEW.%1 = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(kField));
    EXPECT_FALSE(m_desc.ChangeCategoryArray(&m_owner));
    EXPECT_EQ(Stored(kField), m_before);
    EXPECT_EQ(Codes(), (std::vector<int>{-1, 0, 2, 1, 3})); // memory follows only a committed change
    EXPECT_TRUE(m_owner.m_recodes.empty());
    EXPECT_FALSE(m_owner.m_bModified);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("refused")));
    EXPECT_FALSE(CDaoWorkspace::Default().InTransaction());
}

TEST_F(CategoryChangeTest, ColumnsWithoutStudentTableOrCategoriesAreRefused)
{
    CColumnDesc teacher = m_dictionary.GetColumnDesc(150);
    ASSERT_EQ(teacher.GetType(), CT_CATEGORY);
    // This list needs renumbering, and a list already in order would be answered with TRUE; the
    // refusal therefore comes from the column's table.
    teacher.SetCategoryArray(m_desc.GetCategoryArray());
    EXPECT_FALSE(teacher.ChangeCategoryArray(&m_owner));

    CColumnDesc number = m_dictionary.GetColumnDesc(39);
    EXPECT_FALSE(number.ChangeCategoryArray(&m_owner));
    EXPECT_TRUE(
        ErrorLog().contains(QStringLiteral("A non-categorical variable cannot have its Category Array changed.")));
    EXPECT_EQ(Stored(kField), m_before);
    EXPECT_TRUE(m_owner.m_recodes.empty());
}

TEST_F(CategoryChangeTest, FieldTextsAndResetToDefault)
{
    Exec(QStringLiteral("UPDATE [AnnualOptionalBackground] SET [Optional Background 19] = 1234, "
                        "[Optional Background 9] = 2000000000 WHERE [Year] = 1993"));
    CDaoRecordset rs(&m_db);
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [AnnualOptionalBackground] WHERE [Year] = 1993"));
    ASSERT_FALSE(rs.IsEOF());
    QString text;
    EXPECT_TRUE(m_dictionary.GetFieldText(49, text, &rs)); // Decimal
    EXPECT_EQ(text, QStringLiteral("12.34"));
    // 2000000000 counts as missing: the answer is FALSE and the text of the previous column is
    // cleared.
    EXPECT_FALSE(m_dictionary.GetFieldText(39, text, &rs)); // Number, missing
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(m_dictionary.GetFieldText(58, text, &rs)); // Category -1
    EXPECT_EQ(text, QStringLiteral("Missing"));
    // A missing field also answers FALSE, but leaves the text alone, unlike a missing value.
    text = QStringLiteral("kept");
    EXPECT_FALSE(m_dictionary.GetFieldText(5, text, &rs)); // no such field here
    EXPECT_EQ(text, QStringLiteral("kept"));
    rs.Close();

    CAnnualColumnDesc school;
    m_dictionary.GetAnnualColumnDesc(24, school);
    // Name, year and categories are all changed first, so that the reset has something to undo in
    // each.
    school.SetColName(QStringLiteral("Campus"));
    school.AddYear(2001);
    school.SetCategoryArray(m_desc.GetCategoryArray());
    m_dictionary.SetAnnualColumnDesc(24, school);
    m_dictionary.ResetColumnToDefault(24);
    const CColumnDesc reset = m_dictionary.GetColumnDesc(24);
    EXPECT_EQ(reset.GetColName(), QStringLiteral("School ID"));
    EXPECT_EQ(reset.GetColID(), 24);
    EXPECT_EQ(reset.GetType(), CT_CATEGORY);
    // The list set above had five entries; two are left.
    EXPECT_EQ(reset.GetCategoryCount(), 2);
    EXPECT_FALSE(reset.IsUsed());
    const CColumnDesc teacher = m_dictionary.GetColumnDesc(150);
    m_dictionary.ResetColumnToDefault(150);
    EXPECT_TRUE(m_dictionary.GetColumnDesc(150) == teacher);
}
