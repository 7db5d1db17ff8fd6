/*
 * Keeps category changes as rows of a small table in the student database and turns them back into
 * objects on demand. Record packs a change into archive bytes, writes them as hex text and appends
 * a row; Read goes the other way in row order; Clear empties the table. Store and Load share one
 * unversioned layout, so they must change together.
 */
#include "app/database/CategoryChangeJournal.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QBuffer>

namespace {

const QString kSource = QStringLiteral("CategoryChangeJournal");
const QString kTable = QStringLiteral("_CATEGORYCHANGE");

// One row a change, in the order made; the change itself in the archive form, as hex text.
void EnsureTable(CDaoDatabase &database)
{
    // The table appears with the first recorded change, so Read and Clear have to allow for its
    // absence. Record's insert gives no Seq and relies on the database to number the key.
    if (!database.TableExists(kTable))
        database.Execute(QStringLiteral("CREATE TABLE [%1] ([Seq] INTEGER PRIMARY KEY, [Change] TEXT)").arg(kTable),
                         dbFailOnError);
}

QByteArray Store(const CCategoryChangeJournal::Change &change)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the archive's life before the buffer's bytes are taken.
        CArchive ar(&buffer, CArchive::store);
        ar << change.column;
        // The list's own archive form holds no entries: each entry is written here.
        ar.WriteCount(change.categories.GetSize());
        for (const CCategoryValue &value : change.categories.Values())
            ar << value.GetDBValue() << value.GetStringValue() << value.GetName();
        ar.WriteCount(static_cast<qsizetype>(change.recodes.size()));
        for (const CCategoryChangeJournal::Recode &recode : change.recodes)
            ar << recode.oldValue << recode.newValue << recode.label;
        // Closing flushes what the archive still buffers; without it the returned bytes could be
        // cut short.
        ar.Close();
    }
    return buffer.data();
}

CCategoryChangeJournal::Change Load(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    CCategoryChangeJournal::Change change;
    ar >> change.column;
    // The stored count is the only sign of where the categories end and the recodes begin.
    const qsizetype entries = ar.ReadCount();
    for (qsizetype i = 0; i < entries; ++i) {
        int dbValue = 0;
        QString stringValue;
        QString name;
        ar >> dbValue >> stringValue >> name;
        change.categories.Add(dbValue, stringValue, name);
    }
    const qsizetype count = ar.ReadCount();
    for (qsizetype i = 0; i < count; ++i) {
        CCategoryChangeJournal::Recode recode;
        ar >> recode.oldValue >> recode.newValue >> recode.label;
        change.recodes.push_back(recode);
    }
    ar.Close();
    return change;
}

} // namespace

void CCategoryChangeJournal::Record(CDaoDatabase &database, const Change &change)
{
    EnsureTable(database);
    // Hex keeps binary data intact in a text column: the bytes 00 1F become 001f, with no zero
    // byte or quote.
    database.Execute(QStringLiteral("INSERT INTO [%1] ([Change]) VALUES (%2)")
                         .arg(kTable, QuoteSqlText(QString::fromLatin1(Store(change).toHex()))),
                     dbFailOnError);
}

std::vector<CCategoryChangeJournal::Change> CCategoryChangeJournal::Read(CDaoDatabase &database)
{
    std::vector<Change> changes;
    if (!database.IsOpen() || !database.TableExists(kTable))
        return changes;
    std::unique_ptr<CDaoRecordset> rs =
        CDBArchive::RunSQL(&database, QStringLiteral("SELECT [Change] FROM [%1] ORDER BY [Seq]").arg(kTable));
    if (!rs)
        return changes;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        try {
            const QString hex = VariantToString(rs->GetFieldValue(QStringLiteral("Change")));
            // Load finishes before anything is appended, so a change that fails halfway leaves no
            // partial entry.
            changes.push_back(Load(QByteArray::fromHex(hex.toLatin1())));
        } catch (const CException &e) {
            // A change that cannot be read is left out; the others still apply.
            CJOVApp::LogException(&e, kSource, __LINE__);
        }
    }
    // The changes are already collected, so a failed close is logged and does not lose them.
    try {
        rs->Close();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return changes;
}

// Deletes the rows but keeps the table; a closed database or absent table counts as nothing to
// clear.
void CCategoryChangeJournal::Clear(CDaoDatabase &database)
{
    if (database.IsOpen() && database.TableExists(kTable))
        database.Execute(QStringLiteral("DELETE FROM [%1]").arg(kTable), dbFailOnError);
}
