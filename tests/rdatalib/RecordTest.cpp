/*
 * Drives the record classes through the same checks, using the catalog's list of columns and bound
 * members. NewRecord looks at fresh objects without a database, TemplateRecord compares bindings
 * with the real tables and sends a row through them, and ListRecordOrder checks sorting and
 * ownership of list parts. TemplateFile closes the database and reads the file with the sqlite3
 * shell, so its results do not pass through the record classes. Small predicates choose which
 * catalog entries each suite receives.
 */
#include "RecordTestSupport.h"
#include "ReportsDb.h"

#include "platform/dao/Dao.h"
#include "platform/dao/DaoException.h"

#include <QProcess>
#include <QStandardPaths>

#include <map>

namespace {

bool AnyRecord(const RecordInfo &)
{
    return true;
}
// The base records have no table, so tests that open a recordset must leave them out.
bool ConcreteRecord(const RecordInfo &r)
{
    return !r.table.isEmpty();
}

class NewRecord : public ::testing::TestWithParam<const RecordInfo *>
{};

TEST_P(NewRecord, StartsEmptyAndCountsItsBoundColumns)
{
    const RecordInfo &info = *GetParam();
    // A null database is enough here, because the test only reads members and defaults and never
    // opens the record.
    auto rs = info.make(nullptr);
    EXPECT_EQ(rs->m_nFields, int(info.fields.size()));
    EXPECT_EQ(rs->m_nDefaultType, dbOpenDynaset);
    for (const FieldRef &field : info.fields) {
        // One zero serves all kinds but text, since Canon brings both sides to the form of the
        // field's kind before they are compared.
        const QVariant empty = field.kind == FieldKind::Text ? QVariant(QString()) : QVariant(0);
        EXPECT_EQ(Canon(field.kind, field.get(*rs)), Canon(field.kind, empty)) << field.column.toStdString();
    }
    if (info.table.isEmpty()) {
        EXPECT_TRUE(rs->GetDefaultSQL().isEmpty());
        return;
    }
    // Brackets are part of the expected text, as table names may contain spaces.
    EXPECT_EQ(rs->GetDefaultSQL(), QLatin1Char('[') + info.table + QLatin1Char(']'));
    // The two print queue tables name no default database; the other concrete records name
    // Reports.mdb.
    const bool printQueue = info.table == QLatin1String("Batch_Jobs") || info.table == QLatin1String("Report_Jobs");
    EXPECT_EQ(rs->GetDefaultDBName(), printQueue ? QString() : QStringLiteral("Reports.mdb"));
}

INSTANTIATE_TEST_SUITE_P(All, NewRecord, ::testing::ValuesIn(Records(AnyRecord)), RecordName);

// The field counts that other programs rely on.
TEST(RecordFieldCount, ChartAndTextFieldRecords)
{
    // These numbers are written out instead of taken from the catalog. If a class and its catalog
    // entry gained a column together, NewRecord would still pass, but this test would fail.
    const std::map<QString, int> expected = {
        {"CRSBarChart", 8},   {"CDSBarChart", 16},  {"CRSFloatBarChart", 10}, {"CDSFloatBarChart", 20},
        {"CRSTextField", 17}, {"CDSTextField", 26}, {"CDSFloatBar", 19},      {"CDSMultiBar", 19},
        {"CRSChart", 6},      {"CDSChart", 12},     {"CRSBatchJobs", 9},      {"CRSReportJobs", 8},
    };
    for (const auto &[className, count] : expected)
        EXPECT_EQ(RecordByClass(className).make(nullptr)->m_nFields, count) << className.toStdString();
}

class TemplateRecord : public ReportsDbTest, public ::testing::WithParamInterface<const RecordInfo *>
{
protected:
    // Gives the column used to find a row again by filter. A record without a text column throws,
    // which fails the test.
    const FieldRef &FirstText() const
    {
        for (const FieldRef &field : GetParam()->fields)
            if (field.kind == FieldKind::Text)
                return field;
        throw std::logic_error("no text column");
    }
};

// dbInteger is the 16-bit DAO type and dbLong the 32-bit one, so Short maps to the former. The 0
// after the switch is reached only by a value outside the enumeration.
short DaoType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return dbText;
    case FieldKind::Long: return dbLong;
    case FieldKind::Short: return dbInteger;
    case FieldKind::Byte: return dbByte;
    case FieldKind::Bool: return dbBoolean;
    case FieldKind::Single: return dbSingle;
    case FieldKind::Date: return dbDate;
    }
    return 0;
}

TEST_P(TemplateRecord, TableHoldsTheBoundColumnsWithTheirKinds)
{
    const RecordInfo &info = *GetParam();
    std::map<QString, short> columns;
    for (const CDaoFieldInfo &fi : m_db.GetFieldInfos(info.table))
        columns[fi.m_strName] = fi.m_nType;
    // erase returns 1 only if the column existed, so an unbound column that has gone from the
    // table is reported too. Once these are removed, equal sizes plus a hit for each bound column
    // mean that the two sets match.
    for (const QString &extra : UnboundColumns(info.table))
        EXPECT_EQ(columns.erase(extra), 1u) << extra.toStdString();
    ASSERT_EQ(columns.size(), info.fields.size());
    for (const FieldRef &field : info.fields) {
        // Checked before the lookup below, because operator[] on a map would insert a missing
        // column with type 0.
        ASSERT_TRUE(columns.count(field.column)) << field.column.toStdString();
        EXPECT_EQ(columns[field.column], DaoType(field.kind)) << field.column.toStdString();
    }
}

TEST_P(TemplateRecord, RowWrittenThroughMembersReadsBackEqual)
{
    const RecordInfo &info = *GetParam();
    // Rows already in the table are removed first, so the filter below can only find the row
    // written here.
    m_db.Execute(QStringLiteral("DELETE FROM [%1]").arg(info.table), dbFailOnError);

    auto writer = info.make(&m_db);
    writer->Open();
    writer->AddNew();
    for (const FieldRef &field : info.fields)
        if (!IsAutoNumber(field))
            field.set(*writer, SampleValue(field, 1));
    writer->Update();
    writer->Close();

    auto reader = info.make(&m_db);
    const FieldRef &key = FirstText();
    // The sample text contains an apostrophe, as in "Name it's #1" for a column called Name, so
    // the filter works only if QuoteSqlText escapes it.
    reader->m_strFilter = QStringLiteral("[%1] = %2").arg(key.column, QuoteSqlText(SampleValue(key, 1).toString()));
    reader->Open();
    ASSERT_FALSE(reader->IsEOF());
    for (const FieldRef &field : info.fields) {
        const std::string column = field.column.toStdString();
        // The database assigns this value and the writer skipped it, so only its sign can be
        // checked.
        if (IsAutoNumber(field)) {
            EXPECT_GT(field.get(*reader).toLongLong(), 0) << column;
            continue;
        }
        const QString expected = Canon(field.kind, SampleValue(field, 1));
        EXPECT_EQ(Canon(field.kind, field.get(*reader)), expected) << column;
        // The member is bound to its own column, not to a neighbour of the same kind.
        EXPECT_EQ(Canon(field.kind, reader->GetFieldValue(field.column)), expected) << column;
    }
    // A second matching row would leave the reader short of its end, so this shows that exactly
    // one row was written.
    reader->MoveNext();
    EXPECT_TRUE(reader->IsEOF());
}

TEST_P(TemplateRecord, FilterMatchingNothingIsAtItsEndAtOnce)
{
    auto rs = GetParam()->make(&m_db);
    rs->m_strFilter = QStringLiteral("[%1] = %2").arg(FirstText().column, QuoteSqlText(QStringLiteral("no such row")));
    rs->Open();
    // An empty result is at its beginning and its end at the same time, so callers may test IsEOF
    // right after Open.
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(rs->IsBOF());
}

INSTANTIATE_TEST_SUITE_P(All, TemplateRecord, ::testing::ValuesIn(Records(ConcreteRecord)), RecordName);

// List tables: parts come back in list order under the callers' sort text.
bool ListRecord(const RecordInfo &r)
{
    return r.table.contains(QLatin1Char(' ')) && r.table.startsWith(QLatin1Char('_'));
}

class ListRecordOrder : public ReportsDbTest, public ::testing::WithParamInterface<const RecordInfo *>
{};

TEST_P(ListRecordOrder, PartsReadBackInSortOrderForTheirOwnerOnly)
{
    const RecordInfo &info = *GetParam();
    // The owner is the first column ending in " ID" that is neither Instance ID nor Therm ID. The
    // test on owner keeps the first match while the loop runs on.
    const FieldRef *owner = nullptr;
    for (const FieldRef &field : info.fields)
        if (!owner && field.column.endsWith(QLatin1String(" ID")) && field.column != QLatin1String("Instance ID") &&
            field.column != QLatin1String("Therm ID"))
            owner = &field;
    ASSERT_NE(owner, nullptr);
    const FieldRef *sort = info.Find(QStringLiteral("Sort"));
    const FieldRef *subGroupSort = info.Find(QStringLiteral("SubGroup Sort"));
    // Tables with a Sort column are ordered by it alone. The others use Therm Sort within SubGroup
    // Sort, and the same choice decides the sort text further down.
    const FieldRef *position = sort ? sort : info.Find(QStringLiteral("Therm Sort"));
    ASSERT_NE(position, nullptr);
    const FieldRef *label = nullptr;
    for (const FieldRef &field : info.fields)
        if (!label && field.kind == FieldKind::Text && &field != owner && field.column != QLatin1String("Instance ID"))
            label = &field;
    ASSERT_NE(label, nullptr);

    auto rs = info.make(&m_db);
    rs->Open();
    const auto add = [&](const QString &ownerId, int pos) {
        rs->AddNew();
        owner->set(*rs, ownerId);
        position->set(*rs, pos);
        // All parts get the same subgroup, which leaves the order to Therm Sort.
        if (subGroupSort && !sort)
            subGroupSort->set(*rs, 0);
        label->set(*rs, QStringLiteral("part %1").arg(pos));
        rs->Update();
    };
    // Added out of order, so a result in insertion order, 2, 0, 3, 1, would fail.
    for (int pos : {2, 0, 3, 1})
        add(QStringLiteral("{OWNER-A}"), pos);
    // Shares position 0 with a part of the first owner; if the owner filter let it through, "part
    // 0" would appear twice.
    add(QStringLiteral("{OWNER-B}"), 0);
    rs->Close();

    rs->m_strFilter = QStringLiteral("[%1] = '{OWNER-A}'").arg(owner->column);
    rs->m_strSort = sort ? QStringLiteral("[Sort]") : QStringLiteral("[SubGroup Sort], [Therm Sort]");
    rs->Open();
    QStringList labels;
    for (; !rs->IsEOF(); rs->MoveNext())
        labels << label->get(*rs).toString();
    EXPECT_EQ(labels, (QStringList{"part 0", "part 1", "part 2", "part 3"}));
}

INSTANTIATE_TEST_SUITE_P(All, ListRecordOrder, ::testing::ValuesIn(Records(ListRecord)), RecordName);

// The generated file as any SQLite tool sees it.
class TemplateFile : public ReportsDbTest
{
protected:
    // Runs one statement read-only on the file and returns the raw output. The checks do not stop
    // the function: after a timeout of 30 seconds or an error exit the test goes on with whatever
    // output there is.
    QString Shell(const QString &sql)
    {
        QProcess sqlite;
        sqlite.start(m_sqlite, {QStringLiteral("-batch"), QStringLiteral("-readonly"), m_path, sql});
        EXPECT_TRUE(sqlite.waitForFinished(30000));
        EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
        return QString::fromUtf8(sqlite.readAllStandardOutput());
    }
    // GTEST_SKIP returns from here before the base SetUp runs, and the test body is then not run
    // either. The database is created first and closed afterwards, so the shell reads the file
    // without a connection from this fixture.
    void SetUp() override
    {
        m_sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (m_sqlite.isEmpty())
            GTEST_SKIP() << "the sqlite3 shell is not installed";
        ReportsDbTest::SetUp();
        m_db.Close();
    }
    QString m_sqlite;
};

TEST_F(TemplateFile, ShellSeesEveryTableWithItsColumns)
{
    const QString out =
        Shell(QStringLiteral("SELECT m.name || '|' || p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                             "WHERE m.type = 'table' ORDER BY m.name, p.cid;"));
    std::map<QString, QStringList> tables;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each line has the form table|column. Cutting at the first bar is enough as long as no
        // table name contains one.
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        tables[line.left(bar)] << line.mid(bar + 1);
    }
    for (const RecordInfo &info : AllRecords()) {
        if (info.table.isEmpty())
            continue;
        ASSERT_TRUE(tables.count(info.table)) << info.table.toStdString();
        QStringList expected;
        for (const FieldRef &field : info.fields)
            expected << field.column;
        // The lists are compared in order: p.cid gives the columns as declared, so bound columns
        // must come first in catalog order, followed by the unbound ones.
        expected << UnboundColumns(info.table);
        EXPECT_EQ(tables[info.table], expected) << info.table.toStdString();
    }
}

TEST_F(TemplateFile, VersionTableHoldsTheRequiredVersion)
{
    // The shell ends its output with a line break, which trimmed removes before the comparison.
    EXPECT_EQ(Shell(QStringLiteral("SELECT [_DB_VERSION] FROM [_VERSION];")).trimmed(), QStringLiteral("7"));
}

TEST_F(TemplateFile, EveryCreatableControlTypeHasItsRow)
{
    const QString out = Shell(QStringLiteral("SELECT [ClassName] FROM [Control Types] ORDER BY [ControlType];"));
    QStringList names = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both lists are sorted by name, so the numbering of the types does not matter here. Whole
    // lists are compared, so a missing, additional or repeated row fails; BarChart and
    // FloatBarChart are not among the expected names.
    names.sort();
    QStringList expected = {"Layout", "Legend",    "Odometer",   "PieChart", "SpeedPct",      "Label",
                            "YN",     "Therm",     "ThermGroup", "5050Bar",  "PctBarGroup",   "CompareList",
                            "Line",   "TextField", "MultiBar",   "FloatBar", "HorzThermGroup"};
    expected.sort();
    EXPECT_EQ(names, expected);
}

} // namespace
