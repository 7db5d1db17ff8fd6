// The configuration database template "Config.MDB": the dictionary tables, the questions of
// the school performance report and the version stamps.

#include "RawDatabase.h"

#include "platform/dao/DaoDatabase.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// One table's expectations. Both tests that use it walk the same list, so an entry added there is
// checked for its fields, for being empty and for its index at once.
struct ConfigTable
{
    const char *name;
    Fields fields; // name and declared type, in order
    const char *index; // the index the program opens the table on
    // Kept apart from the index name because the two can differ: the index of WUZQuestions is
    // named "ID" but lies on the field QuestionID.
    QStringList indexFields;
    bool unique;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for every test.
const std::vector<ConfigTable> &ConfigTables()
{
    static const std::vector<ConfigTable> tables = {
        {"ColumnDescription",
         {{"ColID", "SHORT"},
          {"OriginalName", "TEXT(255)"},
          {"ColName", "TEXT(255)"},
          {"ColType", "LONG"},
          {"LowerBound", "LONG"},
          {"UpperBound", "LONG"},
          {"DecimalPlaces", "LONG"},
          {"SubTypeID", "LONG"},
          {"ColAnnual", "YESNO"},
          {"ColUsed", "YESNO"},
          {"DateArrayInfo", "TEXT(255)"}},
         "ColID",
         {"ColID"},
         true},
        {"SubType",
         {{"ID", "LONG"}, {"Name", "TEXT(255)"}, {"ColType", "LONG"}, {"Min", "LONG"}, {"Max", "LONG"}},
         "ID",
         {"ID"},
         true},
        {"CategoryValue",
         {{"ColID", "LONG"},
          {"SubTypeID", "LONG"},
          {"Name", "TEXT(255)"},
          {"StringValue", "TEXT(255)"},
          {"DBValue", "LONG"},
          {"CatOrder", "SHORT"}},
         "SubTypeID",
         {"SubTypeID"},
         false},
        {"WUZQuestions", {{"QuestionID", "SHORT"}, {"QuestionText", "TEXT(255)"}}, "ID", {"QuestionID"}, true},
        {"WUZVariables",
         {{"ID", "LONG"},
          {"WUZ Question", "SHORT"},
          {"OriginalVariable", "SHORT"},
          {"NewVariable", "SHORT"},
          {"Sort", "LONG"}},
         "ID",
         {"ID"},
         true},
    };
    return tables;
}

TEST(ConfigTemplate, TablesHoldTheirFieldsAndStartEmpty)
{
    RawDatabase db(BinFile("Config.MDB"));
    for (const ConfigTable &table : ConfigTables()) {
        SCOPED_TRACE(table.name);
        // The lists are compared whole, so a missing, extra, renamed, retyped or moved field fails
        // here.
        EXPECT_EQ(db.DeclaredTypes(table.name), table.fields);
        for (const auto &[field, declared] : table.fields) {
            if (declared.startsWith(QLatin1String("TEXT"))) {
                EXPECT_EQ(db.Collation(table.name, field), "NOCASE") << field.toStdString();
            }
        }
        // Scalar gives -1 when the query cannot be prepared, so a missing table does not pass as
        // an empty one.
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table.name)), 0);
    }
}

// The program opens these tables on an index by its name and seeks on it.
TEST(ConfigTemplate, TablesCarryTheIndexesTheProgramNames)
{
    CDaoDatabase db;
    db.Open(BinFile("Config.MDB"), FALSE, TRUE);
    for (const ConfigTable &table : ConfigTables()) {
        SCOPED_TRACE(table.name);
        const auto indexes = db.GetIndexInfos(table.name);
        // The name is compared exactly, case included, whatever fields the index covers.
        const auto found = std::find_if(indexes.begin(), indexes.end(),
                                        [&](const CDaoIndexInfo &info) { return info.m_strName == table.index; });
        // Ends the test when the index is missing, because the iterator is dereferenced below.
        ASSERT_NE(found, indexes.end());
        QStringList fields;
        for (const CDaoIndexFieldInfo &field : found->m_fields)
            fields << field.m_strName;
        EXPECT_EQ(fields, table.indexFields);
        // The conversion reduces the flag to true or false, so that any nonzero value equals the
        // expected bool.
        EXPECT_EQ(bool(found->m_bUnique), table.unique);
    }
}

TEST(ConfigTemplate, VersionSaysTheDictionaryIsNotYetStored)
{
    RawDatabase raw(BinFile("Config.MDB"));
    // Scalar keeps the value of the last row it reads, so the single row has to be established
    // before the two stamps read from it mean anything.
    EXPECT_EQ(raw.Scalar("SELECT COUNT(*) FROM [_VERSION]"), 1);
    EXPECT_EQ(raw.Scalar("SELECT [_DB_VERSION] FROM [_VERSION]"), 8);
    EXPECT_EQ(raw.Scalar("SELECT [_DB_SAVE] FROM [_VERSION]"), 0);

    CDaoDatabase db;
    db.Open(BinFile("Config.MDB"), FALSE, TRUE);
    EXPECT_FALSE(db.HasPassword());
    // The same version seen from the other side: a number in the table through plain SQLite, the
    // text "8" as a property through the DAO layer.
    EXPECT_EQ(db.GetProperty("dbVersion"), "8");
}

} // namespace
