/*
 * Checks lists of categories, each entry with a code, a short text and a name: answers outside the
 * list, sorting, renumbering, conflicts, picker contents and storage. Make builds a list from
 * codes and names, while Names and Codes flatten one again in list order, so one comparison covers
 * both contents and order. The storage tests send lists and numeric subtypes through CDBArchive,
 * where the same DBSerialize writes or reads depending on SetStoring.
 */
#include "DictionaryFixture.h"

#include "../../support/ReferenceCollation.h"

#include "app/database/CategoryValue.h"
#include "app/database/ColumnSchema.h"
#include "app/database/DBArchive.h"
#include "app/database/SubType.h"

namespace {

CCategoryArray Make(std::initializer_list<std::pair<int, const char *>> values)
{
    CCategoryArray list;
    for (const auto &[dbValue, name] : values)
        list.Add(dbValue, QString(), QString::fromUtf8(name));
    return list;
}

std::vector<QString> Names(const CCategoryArray &list)
{
    std::vector<QString> names;
    for (const CCategoryValue &value : list.Values())
        names.push_back(value.GetName());
    return names;
}

std::vector<int> Codes(const CCategoryArray &list)
{
    std::vector<int> codes;
    for (const CCategoryValue &value : list.Values())
        codes.push_back(value.GetDBValue());
    return codes;
}

} // namespace

TEST(CategoryArray, GettersOutsideTheListAnswerQuietDefaults)
{
    CCategoryArray list;
    list.AddMissingValues();
    for (int index : {-1, 2}) {
        EXPECT_TRUE(list.GetName(index).isEmpty());
        EXPECT_TRUE(list.GetStringValue(index).isEmpty());
        EXPECT_EQ(list.GetDBValue(index), -2);
        EXPECT_FALSE(list.SetAt(index, 1, {}, {}));
    }
    EXPECT_EQ(list.GetStringValue(1), QStringLiteral("N. A."));
    // The search wants the exact text: another case or a trailing blank finds nothing.
    EXPECT_EQ(list.FindStringValue(QStringLiteral("n. a.")), -1);
    EXPECT_EQ(list.FindStringValue(QStringLiteral("N. A. ")), -1);
    // Entries already there do not hold it back: a second call adds -1 and 0 again.
    list.AddMissingValues();
    EXPECT_EQ(Codes(list), (std::vector<int>{-1, 0, -1, 0}));
}

TEST(CategoryArray, SortKeepsCategoriesProperInListingOrder)
{
    const CCategoryArray source =
        Make({{-1, "Missing"}, {0, "Not Applicable"}, {3, "10"}, {4, "9"}, {5, "B"}, {6, "a"}});
    CCategoryArray withReserved = source;
    // With 1 as first argument the reserved entries lead the result. Names that are numbers come
    // before the others and go by value, 9 before 10; letters ignore case, a before B.
    withReserved.Sort(1, -1);
    EXPECT_EQ(Names(withReserved), (std::vector<QString>{"Missing", "Not Applicable", "9", "10", "a", "B"}));

    CCategoryArray plain = Make({{-5, "x"}, {2, "07"}, {1, "7"}, {3, "1 2"}});
    // With 0 the result has no reserved entries, and the entry with code -5 is dropped as well.
    plain.Sort(0, -1);
    EXPECT_EQ(Names(plain), (std::vector<QString>{"1 2", "07", "7"})); // equal numbers keep their order

    CCategoryArray empty;
    empty.Sort(1, -1);
    EXPECT_EQ(Codes(empty), (std::vector<int>{-1, 0}));
}

// "Sort A-Z" and the import's new categories put names where the reading locale has them.
TEST(CategoryArray, SortPutsNamesWhereTheLocaleReadsThem)
{
    const QStringList names = NamesOfManyLanguages();
    JOV_SORT_AS_THE_C_LIBRARY(names, expected);
    CCategoryArray list;
    for (int i = 0; i < names.size(); ++i)
        list.Add(i + 1, QString(), names[i]);
    list.Sort(0, -1);
    EXPECT_EQ(Names(list), std::vector<QString>(expected.begin(), expected.end()));
}

TEST(CategoryArray, RenumberingAndSwaps)
{
    CCategoryArray list = Make({{-1, "Missing"}, {0, "NA"}, {5, "a"}, {7, "b"}, {9, "c"}});
    // Counting goes on from the first category's own code: 5, 7, 9 become 5, 6, 7. GetRenumbering
    // below counts from 1 instead.
    list.RenumberValues();
    EXPECT_EQ(Codes(list), (std::vector<int>{-1, 0, 5, 6, 7}));

    std::vector<int> olds, news;
    // The return value is the number of codes that change: 3, 1, 2 at places 1, 2, 3 all do.
    EXPECT_EQ(Make({{-1, ""}, {0, ""}, {3, ""}, {1, ""}, {2, ""}}).GetRenumbering(olds, news), 3);
    EXPECT_EQ(olds, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(news, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Make({{-1, ""}, {0, ""}, {1, ""}, {2, ""}}).GetRenumbering(olds, news), 0);

    CCategoryArray swap = Make({{1, "a"}, {2, "b"}});
    // One code present and one absent fails; with both absent there is nothing to exchange and the
    // answer is TRUE.
    EXPECT_FALSE(swap.SwapValues(1, 9));
    EXPECT_TRUE(swap.SwapValues(8, 9));
    EXPECT_TRUE(swap.SwapValues(1, 2));
    EXPECT_EQ(Names(swap), (std::vector<QString>{"b", "a"}));
}

TEST(CategoryArray, ConflictsAreSameCodeOtherNameOrSameNameOtherCode)
{
    const struct
    {
        const char *atOne;
        int codeAtThree;
        int expected;
    } cases[] = {
        {"Female", 3, 1}, // same code under another name
        {"Girls", 3, -1}, // same code and name: no conflict
        {"Girls", 7, 3}, // same name under another code
    };
    for (const auto &c : cases) {
        // Index 4 also holds Girls under code 9; the last argument of FindConflict keeps it out of
        // the search, or the second case would answer 4. In the third case index 1 matches in code
        // and name and is passed over, and index 3 has Girls under 7.
        CCategoryArray list = Make(
            {{1, "Male"}, {2, c.atOne}, {5, "x"}, {c.codeAtThree, c.codeAtThree == 7 ? "Girls" : "y"}, {9, "Girls"}});
        EXPECT_EQ(list.FindConflict(2, QStringLiteral("Girls"), 4), c.expected) << c.atOne << " " << c.codeAtThree;
    }
}

TEST(CategoryArray, PickerFillers)
{
    CCategoryArray list;
    list.AddMissingValues();
    list.Add(1, QStringLiteral("M"), QStringLiteral("Male"));
    list.Add(2, QStringLiteral("F"), QStringLiteral("Female"));

    CChoiceList combo;
    // FALSE leaves out the reserved entries. The last argument is a code, not an index: code 2
    // selects Female at index 1.
    list.FillComboBox(combo, FALSE, 2);
    EXPECT_EQ(combo.m_aTexts, (QList<QString>{"Male", "Female"}));
    EXPECT_EQ(combo.m_nSelected, 1);
    list.FillComboBox(combo, TRUE, -1);
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.m_nSelected, 0);

    CChoiceList box;
    // For the list box FALSE means all entries, as code, short text and name between tabs; TRUE
    // means names alone, without the reserved entries and with the codes kept in m_aData.
    list.FillListBox(box, FALSE, 0);
    ASSERT_EQ(box.GetCount(), 4);
    EXPECT_EQ(box.m_aTexts[0], QStringLiteral("-1\t\tMissing"));
    list.FillListBox(box, TRUE, 0);
    EXPECT_EQ(box.m_aTexts, (QList<QString>{"Male", "Female"}));
    EXPECT_EQ(box.m_aData, (QList<int>{1, 2}));
    EXPECT_EQ(list.GetMaxDBValue(), 2);
    CCategoryArray reserved;
    reserved.AddMissingValues();
    EXPECT_EQ(reserved.GetMaxDBValue(), 0);
}

class CategoryStorageTest : public ConfigDatabaseTest
{};

TEST_F(CategoryStorageTest, ListsRoundTripByOwnerAndEmptyListsFailToLoad)
{
    CCategoryArray list;
    list.AddMissingValues();
    list.Add(1, QStringLiteral("M"), QStringLiteral("Male"));
    list.Add(2, QStringLiteral("F"), QStringLiteral("Female"));
    const int bigID = 1700000000; // a subtype ID from the clock
    {
        CDBArchive store;
        store.SetDatabase(&m_config);
        store.SetStoring(TRUE);
        list.DBSerialize(&store, bigID, QStringLiteral("[SubTypeID]"));
        list.DBSerialize(&store, 5, QStringLiteral("[ColID]"));
        CCategoryArray().DBSerialize(&store, 6, QStringLiteral("[ColID]"));
        list.DBSerialize(&store, 5, QStringLiteral("[ColID]")); // rewritten, not appended
    }
    CDBArchive load;
    load.SetDatabase(&m_config);
    for (const auto &[owner, key] : {std::pair{bigID, "[SubTypeID]"}, std::pair{5, "[ColID]"}}) {
        CCategoryArray back;
        back.DBSerialize(&load, owner, QString::fromLatin1(key));
        EXPECT_EQ(back, list) << key;
    }
    EXPECT_EQ(load.m_nStatus, 1);
    // Filled beforehand, to show that a failed load empties the target.
    CCategoryArray empty = list;
    empty.DBSerialize(&load, 6, QStringLiteral("[ColID]"));
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_EQ(load.m_nStatus, 0);
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Unable to get category List")));
}

TEST_F(CategoryStorageTest, SubtypesEditTheirRowOrAddOne)
{
    CDBArchive store;
    store.SetDatabase(&m_config);
    store.SetStoring(TRUE);
    CNumericSubType percent(QStringLiteral("Percent"), 100, 0, CT_NUMBER);
    percent.SetID(4242);
    auto table = CDBArchive::GetTable(&m_config, QStringLiteral("SubType"), FALSE, QStringLiteral("ID"));
    ASSERT_TRUE(table);
    percent.DBSerialize(table.get(), &store);
    percent.SetMax(90);
    // The first call found no row with ID 4242 and added one; this one finds it and changes it, so
    // the count stays 1 and the maximum becomes 90.
    percent.DBSerialize(table.get(), &store);
    table->Close();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [SubType]")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Max] FROM [SubType] WHERE [ID] = 4242")), 90);

    // Puts a column type in the row that the load turns into 7 with an empty type name; the ID and
    // the maximum still come through.
    ExecConfig(QStringLiteral("UPDATE [SubType] SET [ColType] = 12"));
    auto rows = CDBArchive::RunSQL(&m_config, QStringLiteral("SELECT * FROM [SubType]"));
    ASSERT_TRUE(rows);
    CDBArchive load;
    load.SetDatabase(&m_config);
    CNumericSubType back;
    back.DBSerialize(rows.get(), &load);
    rows->Close();
    EXPECT_EQ(back.GetID(), 4242);
    EXPECT_EQ(back.GetColType(), 7);
    EXPECT_TRUE(back.GetTypeName().isEmpty());
    EXPECT_EQ(back.GetMax(), 90);
}
