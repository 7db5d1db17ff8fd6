/*
 * Merges and reorders the categories of one column through CCategoryChangeSet, then compares the
 * places the change reaches: stored rows, the column in memory, the owner, the journal and the
 * progress messages. SetUp prepares the rows, the column and the edited list, Apply runs the
 * change, and ExpectNothingChanged holds the state against copies taken before it. Failures come
 * from a database trigger, a null database and a column of another table. Two further tests read
 * damaged journal rows and remove entries from a plain list.
 */
#include "DictionaryFixture.h"

#include "app/database/CategoryChangeJournal.h"
#include "app/database/CategoryChangeSet.h"
#include "app/database/DBDesc.h"
#include "platform/dao/DaoRecordset.h"

namespace {

constexpr int kColumn = 58;
const QString kField = QStringLiteral("[Optional Background Category 1]");

// The document as the change set sees it, recording what it is told and in which order.
class RecordingOwner : public CDictionaryOwner
{
public:
    explicit RecordingOwner(CDaoDatabase *pDatabase) : m_pDatabase(pDatabase) {}
    CDaoDatabase *GetDatabase() const override { return m_pDatabase; }
    // Answers TRUE and touches no row, so the stored values a test finds changed were written by
    // the change set itself.
    BOOL RecodeCategoryValue(int column, int oldValue, int newValue, BOOL updateDatabase, BOOL withLabel) override
    {
        m_recodes.push_back({column, oldValue, newValue, updateDatabase, withLabel});
        return TRUE;
    }
    void SetModifiedFlag(BOOL modified) override { m_bModified = modified; }

    struct Recode
    {
        int column, oldValue, newValue;
        BOOL updateDatabase, withLabel;
        bool operator==(const Recode &) const = default;
    };
    CDaoDatabase *m_pDatabase;
    std::vector<Recode> m_recodes;
    BOOL m_bModified = FALSE;
};

} // namespace

// Column 58 with the categories 1 Ay, 2 Bee, 3 Sea, 4 Dee. The user merged Sea into Dee, then
// Dee into Ay, and put Bee before Ay.
class CategoryChangeSetTest : public StudentDatabaseTest
{
protected:
    void SetUp() override
    {
        StudentDatabaseTest::SetUp();
        m_dictionary.Initialize(QString(), nullptr, &m_owner);
        // The rows share one student and differ by year: code 1 goes to 1990, the last 4 to 1997.
        int year = 1990;
        for (const int value : m_before)
            Exec(
                QStringLiteral("INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year], %1) VALUES ('S', %2, %3)")
                    .arg(kField)
                    .arg(year++)
                    .arg(value));
        m_desc = m_dictionary.GetColumnDesc(kColumn);
        CCategoryArray given;
        given.AddMissingValues();
        given.Add(1, QStringLiteral("a"), QStringLiteral("Ay"));
        given.Add(2, QStringLiteral("b"), QStringLiteral("Bee"));
        given.Add(3, QStringLiteral("c"), QStringLiteral("Sea"));
        given.Add(4, QStringLiteral("d"), QStringLiteral("Dee"));
        m_desc.SetCategoryArray(given);
        m_original = m_desc;
        // Only the surviving categories are listed, in the new order; their places give the new
        // codes, Bee 1 and Ay 2.
        m_working.AddMissingValues();
        m_working.Add(2, QStringLiteral("b"), QStringLiteral("Bee"));
        m_working.Add(1, QStringLiteral("a"), QStringLiteral("Ay"));
    }

    std::vector<int> Stored() { return StoredOptionalValues(kField); }

    // Each pair is an old code and the code it merges into, and the order counts: 3 becomes 4
    // before 4 becomes 1. Run the other way round, Sea's rows would end at 4, which the working
    // list no longer has.
    BOOL Apply()
    {
        const CCategoryChangeSet changes(m_working, {{3, 4}, {4, 1}});
        return changes.Apply(m_owner, m_desc, [this](const QString &detail) { m_progress << detail; });
    }

    void ExpectNothingChanged()
    {
        EXPECT_TRUE(CCategoryChangeJournal::Read(m_db).empty());
        EXPECT_EQ(Stored(), m_before);
        EXPECT_TRUE(m_desc == m_original);
        EXPECT_TRUE(m_owner.m_recodes.empty());
        EXPECT_FALSE(m_owner.m_bModified);
        EXPECT_FALSE(CDaoWorkspace::Default().InTransaction());
    }

    const std::vector<int> m_before{1, 2, 3, 4, -1, 0, 3, 4};
    RecordingOwner m_owner{&m_db};
    CDatabaseDesc m_dictionary;
    CColumnDesc m_desc;
    CColumnDesc m_original;
    CCategoryArray m_working;
    QStringList m_progress;
};

TEST_F(CategoryChangeSetTest, MergesInOrderThenRenumbersAndTellsAfterwards)
{
    // The rows start as 1, 2, 3, 4, -1, 0, 3, 4. Merging 3 into 4 and 4 into 1 gives 1, 2, 1, 1,
    // -1, 0, 1, 1, and exchanging 1 and 2 gives the result below.
    ASSERT_TRUE(Apply());
    // 1 becomes 2, 2 becomes 1; Sea and Dee went into Ay, now 2; the reserved codes stay.
    EXPECT_EQ(Stored(), (std::vector<int>{2, 1, 2, 2, -1, 0, 2, 2}));
    std::vector<int> codes;
    for (const CCategoryValue &value : m_desc.GetCategoryArray().Values())
        codes.push_back(value.GetDBValue());
    EXPECT_EQ(codes, (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(m_desc.GetCategoryName(1), QStringLiteral("Bee"));
    EXPECT_EQ(m_desc.GetCategoryName(2), QStringLiteral("Ay"));
    // Merges with their labels first, then the renumbering through its temporary codes.
    const std::vector<RecordingOwner::Recode> recodes{{kColumn, 3, 4, FALSE, TRUE},    {kColumn, 4, 1, FALSE, TRUE},
                                                      {kColumn, 2, -10, FALSE, FALSE}, {kColumn, 1, -20, FALSE, FALSE},
                                                      {kColumn, -10, 1, FALSE, FALSE}, {kColumn, -20, 2, FALSE, FALSE}};
    // The temporary codes keep the two categories apart: told 2 to 1 and then 1 to 2, a listener
    // would end with both at 2.
    EXPECT_EQ(m_owner.m_recodes, recodes);
    EXPECT_TRUE(m_owner.m_bModified);
    // Kept with the values: the new list and what the groups were told, merges named by the
    // category they went into.
    const std::vector<CCategoryChangeJournal::Change> kept = CCategoryChangeJournal::Read(m_db);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].column, kColumn);
    // Compared with the renumbered list, so the journal must hold codes 1 and 2 by place and not
    // the working list's 2 and 1.
    EXPECT_TRUE(kept[0].categories == m_desc.GetCategoryArray());
    const std::vector<CCategoryChangeJournal::Recode> told{{3, 4, QStringLiteral("Dee")},
                                                           {4, 1, QStringLiteral("Ay")},
                                                           {2, -10, {}},
                                                           {1, -20, {}},
                                                           {-10, 1, {}},
                                                           {-20, 2, {}}};
    EXPECT_EQ(kept[0].recodes, told);
    CCategoryChangeJournal::Clear(m_db);
    EXPECT_TRUE(CCategoryChangeJournal::Read(m_db).empty());
    EXPECT_EQ(m_progress,
              (QStringList{QStringLiteral("Making Merge Changes to Database."),
                           QStringLiteral("Making Sort Order Changes..."), QStringLiteral("Saving the Changes")}));
    EXPECT_FALSE(CDaoWorkspace::Default().InTransaction());
}

TEST_F(CategoryChangeSetTest, AFailureAnywhereChangesNothing)
{
    struct Case
    {
        const char *name;
        const char *condition;
        const char *logged;
    };
    // The second merge (into 1), or the renumbering (2 to 1) after both merges ran.
    const Case cases[] = {
        {"second merge", "NEW.%1 = 1 AND OLD.%1 = 4", "ERROR FSDCVD1:  Couldn't update database changing column"},
        {"renumbering", "NEW.%1 = 1 AND OLD.%1 = 2", "refused"},
    };
    // Both cases use the same fixture, which works only while each failure restores the rows and
    // the trigger is dropped at the end of the round.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The inner arg puts the field name into the condition before the outer one puts the
        // condition into the statement. RAISE(ABORT) undoes just the statement it stops, so merges
        // that ran earlier must be rolled back by the change set. The renumbering case fires only
        // when a row goes straight from 2 to 1, without the temporary codes the owner is told.
        Exec(QStringLiteral("CREATE TRIGGER [refuse] BEFORE UPDATE ON [AnnualOptionalBackground] WHEN %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QString::fromLatin1(c.condition).arg(kField)));
        EXPECT_FALSE(Apply());
        ExpectNothingChanged();
        EXPECT_TRUE(ErrorLog().contains(QString::fromLatin1(c.logged)));
        Exec(QStringLiteral("DROP TRIGGER [refuse]"));
    }
}

TEST_F(CategoryChangeSetTest, WithoutADatabaseOrAStudentTableNothingIsWritten)
{
    m_owner.m_pDatabase = nullptr;
    EXPECT_FALSE(Apply());
    ExpectNothingChanged();

    // The database is back, so the column's table is the only reason left to refuse.
    m_owner.m_pDatabase = &m_db;
    m_desc = m_dictionary.GetColumnDesc(150); // a teacher column
    // Renewed because m_desc is now another column; the old copy would differ from it.
    m_original = m_desc;
    EXPECT_FALSE(Apply());
    ExpectNothingChanged();
}

TEST_F(CategoryChangeSetTest, AKeptChangeThatCannotBeReadIsLeftOutAndTheOthersStay)
{
    const CCategoryChangeJournal::Change first{kColumn, m_working, {{1, 2, QStringLiteral("Bee")}}};
    const CCategoryChangeJournal::Change second{kColumn, m_working, {{2, 1, {}}}};
    CCategoryChangeJournal::Record(m_db, first);
    // Cut short, and a count no row can hold.
    Exec(QStringLiteral("INSERT INTO [_CATEGORYCHANGE] ([Change]) VALUES ('3a000000')"));
    Exec(QStringLiteral("INSERT INTO [_CATEGORYCHANGE] ([Change]) VALUES ('3a000000ffffffffff')"));
    // Recorded after the damaged rows, to show that reading goes on past them.
    CCategoryChangeJournal::Record(m_db, second);
    const std::vector<CCategoryChangeJournal::Change> kept = CCategoryChangeJournal::Read(m_db);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].recodes, first.recodes);
    EXPECT_EQ(kept[1].recodes, second.recodes);
    EXPECT_TRUE(kept[1].categories == m_working);
}

TEST(CategoryArrayRemoveAt, RemovesInsideTheListOnly)
{
    CCategoryArray list;
    list.AddMissingValues();
    list.Add(1, QStringLiteral("a"), QStringLiteral("Ay"));
    for (const int outside : {-1, 3})
        EXPECT_FALSE(list.RemoveAt(outside));
    EXPECT_EQ(list.GetSize(), 3);
    // Index 1 is the reserved code 0: it can be removed like the others, and Ay moves up from 2 to
    // 1.
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetName(1), QStringLiteral("Ay"));
}
