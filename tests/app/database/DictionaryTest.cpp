/*
 * Checks the column dictionary first in memory and then through a save and load. The in-memory
 * tests give Initialize null connections, or skip it, and look at columns, type tables, subtypes
 * and passwords. The storage tests run a dictionary through Serialize by way of Store and Load:
 * Store insists that the archive stays empty, and Load hands over an empty archive unless older
 * bytes are given, so what comes back must have come from the databases. They compare the result
 * with the dictionary that was stored, or with the default tables.
 */
#include "DictionaryFixture.h"

#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/database/PasswordDigest.h"
#include "platform/base/Archive.h"

#include <QBuffer>

namespace {

// Dictionaries compare field for field, subtypes included.
void ExpectSameDictionary(const CDatabaseDesc &a, const CDatabaseDesc &b)
{
    // A failed count leaves this helper before the loop; the calling test still goes on.
    ASSERT_EQ(a.GetPerennialCount(), b.GetPerennialCount());
    ASSERT_EQ(a.GetAnnualCount(), b.GetAnnualCount());
    // Teacher columns and passwords are left out of the comparison; callers check passwords with
    // CheckPassword.
    for (int column = 0; column < kFirstTeacherColumn; ++column) {
        if (column < kFirstAnnualColumn) {
            CPerennialColumnDesc x, y;
            a.GetPerennialColumnDesc(column, x);
            b.GetPerennialColumnDesc(column, y);
            EXPECT_TRUE(x == y) << "column " << column << " " << x.GetColName().toStdString() << "/"
                                << y.GetColName().toStdString() << " cats " << x.GetCategoryCount() << "/"
                                << y.GetCategoryCount() << " used " << x.IsUsed() << "/" << y.IsUsed();
        } else {
            CAnnualColumnDesc x, y;
            a.GetAnnualColumnDesc(column, x);
            b.GetAnnualColumnDesc(column, y);
            EXPECT_TRUE(x == y) << "column " << column;
        }
    }
    EXPECT_EQ(a.m_mapNumericSubTypes, b.m_mapNumericSubTypes);
    EXPECT_EQ(a.m_mapCategorySubTypes, b.m_mapCategorySubTypes);
}

} // namespace

// Column numbers run through three ranges without a gap: 0-22 perennial, 23-143 annual and 144-159
// teacher, 160 in all.
TEST(Dictionary, NewDictionaryDescribesAllColumnsFromTheDefaults)
{
    CDatabaseDesc dictionary;
    dictionary.Initialize(QStringLiteral("pass1234"), nullptr, nullptr);
    EXPECT_EQ(dictionary.GetPerennialCount() + dictionary.GetAnnualCount() + dictionary.GetTeacherCount(), 160);
    for (int column = 0; column < kColumnCount; ++column) {
        // The annual table starts at its own zero while the other two are indexed by column
        // number: column 30 reads DefaultAnnualColumns[7], column 150 reads
        // BuiltInColumnTable[150].
        const ColumnSchemaEntry &entry = column < kFirstAnnualColumn ? DefaultPerennialColumns[column]
                                         : column < kFirstTeacherColumn
                                             ? DefaultAnnualColumns[column - kFirstAnnualColumn]
                                             : BuiltInColumnTable[column];
        CColumnDesc desc;
        ASSERT_TRUE(dictionary.GetColumnDesc(column, desc)) << column;
        EXPECT_EQ(desc.GetColID(), column);
        EXPECT_EQ(desc.GetColName(), QString::fromLatin1(entry.shortName)) << column;
        EXPECT_EQ(desc.GetOriginalName(), QString::fromLatin1(entry.name)) << column;
        EXPECT_EQ(desc.GetType(), entry.type) << column;
        // These four types start with two categories and the others with none. On column 1 the
        // name for -1 is "Missing".
        const bool reserved =
            entry.type == CT_NUMBER || entry.type == CT_CATEGORY || entry.type == CT_YESNO || entry.type == CT_DECIMAL;
        EXPECT_EQ(desc.GetCategoryCount(), reserved ? 2 : 0) << column;
    }
    // The loop above compares the dictionary with the tables it is built from, so a changed table
    // would still pass there. The literals from here on pin single entries.
    EXPECT_EQ(dictionary.GetColName(13), QStringLiteral("Special ED"));
    for (int column : {1, 26, 31, 32, 33, 34, 35, 36, 37, 38})
        EXPECT_EQ(dictionary.GetColumnType(column), CT_CATEGORY) << column;
    EXPECT_EQ(dictionary.GetColumnDesc(1).GetCategoryName(-1), QStringLiteral("Missing"));
    EXPECT_EQ(dictionary.GetColumnDesc(8).GetColName(), QStringLiteral("Primary Lang"));
    EXPECT_EQ(dictionary.GetColumnType(49), CT_DECIMAL);

    CColumnDesc out;
    // 160 is the first number past the end. This form reports failure by its result; the form that
    // returns a description answers with column ID -1 instead.
    for (int column : {-1, 160, 1000})
        EXPECT_FALSE(dictionary.GetColumnDesc(column, out));
    EXPECT_EQ(dictionary.GetColumnDesc(160).GetColID(), -1);
    CAnnualColumnDesc annual;
    // 22 and 144 are the neighbours just outside the annual range: valid columns, but not annual
    // ones.
    EXPECT_FALSE(dictionary.GetAnnualColumnDesc(22, annual));
    EXPECT_FALSE(dictionary.GetAnnualColumnDesc(144, annual));
    EXPECT_EQ(CDatabaseDesc::FindAnnualColumnByDefaultName(QStringLiteral("Year")), 23);
    EXPECT_EQ(CDatabaseDesc::FindAnnualColumnByDefaultName(QStringLiteral("Current Grade")), 26);
    // The lookup by default name is case-sensitive and answers -1 when nothing matches.
    EXPECT_EQ(CDatabaseDesc::FindAnnualColumnByDefaultName(QStringLiteral("current grade")), -1);
    EXPECT_EQ(dictionary.m_mapNumericSubTypes.size(), 15u);
    // The stored name ends in a space, and the comparison is exact.
    EXPECT_EQ(dictionary.m_mapNumericSubTypes.at(101).GetName(), QStringLiteral("ACT "));

    EXPECT_TRUE(dictionary.CheckPassword(QStringLiteral("pass1234"), 0));
    EXPECT_FALSE(dictionary.CheckPassword(QStringLiteral("pass1235"), 0));
    // Slots count from 0, so adding at slot 3 also creates the ones in between and the count
    // becomes 4. Slot 4 is then the first one past the end.
    dictionary.AddPassword(QStringLiteral("other"), 3);
    EXPECT_EQ(dictionary.GetPasswordCount(), 4);
    EXPECT_FALSE(dictionary.CheckPassword(QString(), 1)); // a grown slot accepts nothing
    EXPECT_FALSE(dictionary.CheckPassword(QStringLiteral("other"), 4));

    // RemoveAll drops the columns but keeps the numeric subtypes.
    dictionary.RemoveAll();
    EXPECT_FALSE(dictionary.GetColumnDesc(0, out));
    EXPECT_EQ(dictionary.m_mapNumericSubTypes.size(), 15u);
}

TEST(Dictionary, TypeVocabulary)
{
    // The two lookups are not inverses: type 4 displays as "Category", while the text "Category"
    // reads back as 3. Code must not convert a type to text and back.
    EXPECT_EQ(CDatabaseDesc::GetTypeDisplayName(4), QStringLiteral("Category"));
    EXPECT_EQ(CDatabaseDesc::GetTypeFromDisplayName(QStringLiteral("Category")), 3);
    // 34 is 32 + 2, so one type can answer with two bits set.
    EXPECT_EQ(CDatabaseDesc::GetTypeMaskBit(8), 34);
    EXPECT_EQ(CDatabaseDesc::GetTypeImageIndex(4, TRUE), 2);
    EXPECT_EQ(CDatabaseDesc::GetTypeImageIndex(7, FALSE), 0);
    EXPECT_TRUE(CDatabaseDesc::TypeMatchesMask(6, 32));
    // 63 has the six lowest bits set, and type 7 still does not match, so a full six-bit mask does
    // not accept all types.
    EXPECT_FALSE(CDatabaseDesc::TypeMatchesMask(7, 63));
}

// Numeric and category subtypes live in separate maps but draw IDs from one rising sequence. If
// each map counted for itself, the numeric subtype added second could repeat the first category's
// ID.
TEST(Dictionary, NewSubtypeIDsNeverCollide)
{
    CDatabaseDesc dictionary;
    const int first = dictionary.AddNewCategorySubType(QStringLiteral("A"), CCategoryArray());
    const int second = dictionary.AddNewNumericSubType(QStringLiteral("B"), 0, 9, CT_NUMBER);
    const int third = dictionary.AddNewCategorySubType(QStringLiteral("C"), CCategoryArray());
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Two entries show that the second category did not overwrite the first under the same key.
    EXPECT_EQ(dictionary.m_mapCategorySubTypes.size(), 2u);
}

class DictionaryStorageTest : public ConfigDatabaseTest
{
protected:
    // Saves through a throwaway archive. The archive is closed before the size is read, so that
    // bytes it might still hold would be counted too.
    void Store(CDatabaseDesc &dictionary)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        dictionary.Serialize(ar);
        ar.Close();
        EXPECT_EQ(buffer.data().size(), 0); // the dictionary lives in the database
    }
    void Load(CDatabaseDesc &dictionary, const QByteArray &archive = {})
    {
        // QBuffer needs a pointer to a non-const array, hence the copy. It is declared first so
        // that it outlives the buffer and the archive reading from it.
        QByteArray bytes = archive;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        dictionary.Serialize(ar);
    }

    // Keeps the address of the inherited m_db, which is constructed before this member and
    // destroyed after it.
    FakeOwner m_owner{&m_db};
};

// Changes names, categories, subtypes, years and the password away from the defaults, so a load
// that merely left the defaults in place would fail.
TEST_F(DictionaryStorageTest, StoredAndLoadedBackFieldForField)
{
    CDatabaseDesc dictionary;
    dictionary.Initialize(QStringLiteral("pass1234"), &m_config, &m_owner);
    const int range = dictionary.AddNewNumericSubType(QStringLiteral("Scale 1-5"), 1, 5, CT_NUMBER);
    CCategoryArray levels;
    levels.AddMissingValues();
    levels.Add(1, QStringLiteral("L"), QStringLiteral("Low"));
    levels.Add(2, QStringLiteral("H"), QStringLiteral("High"));
    const int levelsID = dictionary.AddNewCategorySubType(QStringLiteral("Levels"), levels);

    CPerennialColumnDesc gender;
    ASSERT_TRUE(dictionary.GetPerennialColumnDesc(5, gender));
    gender.SetColName(QStringLiteral("Sex"));
    gender.SetCategoryArray(levels);
    gender.SetUsed();
    // The edits were made on a local description; this call hands them to the dictionary.
    dictionary.SetPerennialColumnDesc(5, gender);
    CAnnualColumnDesc score;
    ASSERT_TRUE(dictionary.GetAnnualColumnDesc(40, score));
    score.SetSubTypeID(range);
    // 77 disagrees with the subtype's maximum of 5. After loading, column 40 answers 5, so the
    // bound comes from the subtype and not from this value.
    score.SetUpperBound(77);
    score.AddYear(1999);
    score.AddYear(2001);
    dictionary.SetAnnualColumnDesc(40, score);

    Store(dictionary);
    // Column rows are counted over Scalar's default connection, the password row over m_db.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [ColumnDescription]")), 144);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [_PASSWORD]"), &m_db), 1);
    // Saving brings the two numbers level; loading an older project must do the same.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [_DB_SAVE] FROM [_VERSION]")),
              Scalar(QStringLiteral("SELECT [_DB_VERSION] FROM [_VERSION]")));

    CDatabaseDesc loaded;
    // A different password, so that accepting "pass1234" later proves that the load replaced this
    // one.
    loaded.Initialize(QStringLiteral("placeholder"), &m_config, &m_owner);
    Load(loaded);
    ExpectSameDictionary(dictionary, loaded);
    EXPECT_EQ(loaded.GetColumnDesc(40).GetUpperBound(), 5); // the user-made subtype came back
    EXPECT_EQ(loaded.m_mapCategorySubTypes.at(levelsID).GetCategories(), levels);
    EXPECT_TRUE(loaded.CheckPassword(QStringLiteral("pass1234"), 0));
    EXPECT_FALSE(loaded.CheckPassword(QStringLiteral("placeholder"), 0));
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("Unable to retrieve Numeric Subtype")));
}

// With row 3 deleted, a loader that matched rows by position would give column 3 the row of column
// 4, column 5 that of column 6, and column 143 none. Matching by ColID leaves only column 3 on its
// default.
TEST_F(DictionaryStorageTest, EachColumnLoadsItsOwnRow)
{
    CDatabaseDesc dictionary;
    dictionary.Initialize(QString(), &m_config, &m_owner);
    CPerennialColumnDesc desc;
    for (int column : {2, 5}) {
        dictionary.GetPerennialColumnDesc(column, desc);
        desc.SetColName(QStringLiteral("Renamed %1").arg(column));
        dictionary.SetPerennialColumnDesc(column, desc);
    }
    Store(dictionary);
    ExecConfig(QStringLiteral("DELETE FROM [ColumnDescription] WHERE [ColID] = 3"));

    CDatabaseDesc loaded;
    loaded.Initialize(QString(), &m_config, &m_owner);
    Load(loaded);
    EXPECT_EQ(loaded.GetColName(2), QStringLiteral("Renamed 2"));
    EXPECT_EQ(loaded.GetColName(3), QString::fromLatin1(DefaultPerennialColumns[3].shortName));
    EXPECT_EQ(loaded.GetColName(5), QStringLiteral("Renamed 5"));
    EXPECT_EQ(loaded.GetColName(143), dictionary.GetColName(143));
}

TEST_F(DictionaryStorageTest, OlderProjectsReadTheDictionaryOnceFromTheArchive)
{
    // The dictionary part of an older ".ddf": digests, three description arrays, subtypes.
    CDatabaseDesc source;
    source.Initialize(QString(), nullptr, nullptr);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        // The writing order below is the order in which Serialize reads: a count and its digests,
        // the three counted description arrays, then the subtypes.
        ar.WriteCount(1);
        ar << static_cast<int>(LegacyPasswordDigest(QStringLiteral("oldpass1")));
        // Writes one counted array. Annual columns go through their own type, which carries years;
        // the others, teacher columns included, go through CPerennialColumnDesc.
        const auto write = [&](int first, int count) {
            ar.WriteCount(count);
            for (int column = first; column < first + count; ++column) {
                if (column >= kFirstAnnualColumn && column < kFirstTeacherColumn) {
                    CAnnualColumnDesc desc;
                    source.GetAnnualColumnDesc(column, desc);
                    desc.SetColName(QStringLiteral("Old %1").arg(column));
                    desc.AddYear(2000);
                    desc.Serialize(ar);
                } else {
                    CPerennialColumnDesc desc;
                    source.GetColumnDesc(column, desc);
                    desc.SetColName(QStringLiteral("Old %1").arg(column));
                    desc.Serialize(ar);
                }
            }
        };
        // 23 + 121 + 16 covers the 160 columns, each array starting where the one before ended.
        write(0, 23);
        write(23, 121);
        write(144, 16);
        ar << 1;
        // The maximum, 50, is passed before the minimum, 10, as GetMax and GetMin confirm after
        // loading. The ID is set separately because the constructor is not given one.
        CNumericSubType subType(QStringLiteral("Old range"), 50, 10, CT_NUMBER);
        subType.SetID(777);
        subType.Serialize(ar);
        ar.Close();
    }

    CDatabaseDesc dictionary;
    dictionary.Initialize(QString(), &m_config, &m_owner);
    Load(dictionary, bytes);
    EXPECT_EQ(dictionary.GetColName(30), QStringLiteral("Old 30"));
    // A renamed column keeps its default original name; entry 7 is column 30 less the 23 perennial
    // ones.
    EXPECT_EQ(dictionary.GetOriginalName(30), QString::fromLatin1(DefaultAnnualColumns[7].name));
    EXPECT_EQ(dictionary.GetColName(150), QStringLiteral("Old 150"));
    EXPECT_EQ(dictionary.GetColumnDesc(150).GetColID(), 150);
    EXPECT_TRUE(dictionary.GetColumnDesc(30).IsUsed());
    EXPECT_EQ(dictionary.m_mapNumericSubTypes.at(777).GetMax(), 50);
    EXPECT_TRUE(dictionary.CheckPassword(QStringLiteral("oldpass1"), 0));
    EXPECT_TRUE(dictionary.IsModified()); // the old code was replaced by a salted record
    // Already level after the load, before any Store.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [_DB_SAVE] FROM [_VERSION]")),
              Scalar(QStringLiteral("SELECT [_DB_VERSION] FROM [_VERSION]")));

    // Stored, then loaded without the archive: the database now holds it.
    Store(dictionary);
    CDatabaseDesc reopened;
    reopened.Initialize(QString(), &m_config, &m_owner);
    Load(reopened);
    EXPECT_EQ(reopened.GetColName(30), QStringLiteral("Old 30"));
    EXPECT_EQ(reopened.m_mapNumericSubTypes.at(777).GetMin(), 10);
    EXPECT_TRUE(reopened.CheckPassword(QStringLiteral("oldpass1"), 0));
    // CheckPassword's answer does not tell which form the record has, so the stored text itself is
    // examined.
    EXPECT_FALSE(IsLegacyPasswordRecord(
        CDBArchive::RunSQL(&m_db, QStringLiteral("SELECT [Password] FROM [_PASSWORD]"))->GetFieldValue(0).ToString()));
}

// Storing replaces the password rows rather than adding to them: three rows are there beforehand
// and one afterwards.
TEST_F(DictionaryStorageTest, StoringOneSlotLeavesOneRowAndNoRowsMatchNothing)
{
    Exec(QStringLiteral("INSERT INTO [_PASSWORD] ([Password]) VALUES ('1'), ('2'), ('3')"));
    CDatabaseDesc dictionary;
    dictionary.Initialize(QStringLiteral("pass1234"), &m_config, &m_owner);
    Store(dictionary);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [_PASSWORD]"), &m_db), 1);

    Exec(QStringLiteral("DELETE FROM [_PASSWORD]"));
    CDatabaseDesc loaded;
    loaded.Initialize(QString(), &m_config, &m_owner);
    Load(loaded);
    // Initialize set up a password, but loading from an empty table leaves no slots. Slot 0 then
    // refuses even the empty password.
    EXPECT_EQ(loaded.GetPasswordCount(), 0);
    EXPECT_FALSE(loaded.CheckPassword(QString(), 0));
}
