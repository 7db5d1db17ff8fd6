// Keeping the dictionary: the passwords in the student database, the descriptions and the
// subtypes in "Config.MDB", and the reading of an older project's archive.

#include "app/database/DBDesc.h"

#include "app/database/CategoryChangeJournal.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDescPrivate.h"
#include "app/database/WorkspaceTransaction.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/DaoRecordset.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace dbdesc_detail;

namespace {

// A close that throws is logged here and goes no further, so it cannot turn a finished load into a
// failed one or take the place of an error the caller is about to rethrow. The line is the
// caller's, so the log points at the place that closed.
void CloseLogged(CDaoRecordset *pRecordset, int line)
{
    try {
        if (pRecordset && pRecordset->IsOpen())
            pRecordset->Close();
    } catch (const CException &e) {
        LogDictionaryException(e, line);
    }
}

// Reads an array of descriptions in the archive form: a count, then each record.
template <class Desc> void ReadDescriptions(CArchive &ar, std::vector<Desc> &descriptions)
{
    const qsizetype count = ar.ReadCount();
    if (count > kColumnCount) // a damaged record
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    // The array gets its full length before the first record is read. When a record throws, the
    // length stays and the elements after it have not been read.
    descriptions.resize(static_cast<size_t>(count));
    for (Desc &desc : descriptions)
        desc.Serialize(ar);
}

// Stores each subtype of the map into table SubType; false when the table does not open. A
// subtype that cannot be stored is logged and the others go on.
template <class SubType> bool StoreSubTypes(std::map<int, SubType> &subTypes, CDBArchive &dbArchive)
{
    std::unique_ptr<CDaoRecordset> rs =
        CDBArchive::GetTable(dbArchive.GetDatabase(), QStringLiteral("SubType"), FALSE, QStringLiteral("ID"));
    // The caller turns false into a status of 0; an error in a single subtype does not change the
    // result.
    if (!rs)
        return false;
    for (auto &entry : subTypes) {
        try {
            entry.second.DBSerialize(rs.get(), &dbArchive);
        } catch (const CException &e) {
            LogDictionaryException(e, __LINE__);
        }
    }
    CloseLogged(rs.get(), __LINE__);
    return true;
}

// Reads the subtypes of the query's rows into the map, each new one readied by prepare first;
// a row that cannot be read is logged and the others go on.
template <class SubType, class Prepare>
void LoadSubTypes(CDBArchive &dbArchive, const QString &sql, std::map<int, SubType> &subTypes, Prepare prepare)
{
    std::unique_ptr<CDaoRecordset> rs = dbArchive.RunSQL(sql);
    if (!rs)
        return;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        try {
            // A fresh object for each row keeps values of one row, such as its categories, from
            // carrying over into the next.
            SubType subType;
            prepare(subType);
            subType.DBSerialize(rs.get(), &dbArchive);
            // The key is the ID just read from the row, so a row replaces an entry already in the
            // map under that ID, a built-in subtype included. Entries without a row stay.
            subTypes[subType.GetID()] = subType;
        } catch (const CException &e) {
            LogDictionaryException(e, __LINE__);
        }
    }
    CloseLogged(rs.get(), __LINE__);
}

} // namespace

// The three steps of Serialize ask this to choose their source. The archive is one sequential
// stream, so when this is true each step has to read its own part completely, or the next step
// starts at the wrong place.
bool CDatabaseDesc::IsOldArchiveLoad(const CArchive &ar, const CDBArchive &dbArchive) const
{
    return ar.IsLoading() && !dbArchive.IsDictionaryInDatabase();
}

void CDatabaseDesc::Serialize(CArchive &ar)
{
    // Without a database the archive is not touched either: nothing is read from it, and the
    // dictionary stays as it is.
    if (!m_pDatabase) {
        LogDictionaryError(QStringLiteral("The variable dictionary has no database to be kept in."), __LINE__);
        return;
    }
    CDBArchive dbArchive;
    dbArchive.SetDatabase(m_pDatabase);
    dbArchive.SetStoring(ar.IsStoring() ? TRUE : FALSE);
    // Storing rewrites about a thousand rows: in one transaction they cost one flush to
    // disk instead of one each.
    std::optional<CWorkspaceTransaction> transaction;
    if (ar.IsStoring())
        transaction.emplace(*m_pDatabase);
    // The order is that of the older archive: passwords, then the three description arrays, then
    // the numeric subtypes. Changing it would make an old project read one part as another.
    SerializePasswords(ar, dbArchive);
    SerializeColumns(ar, dbArchive);
    SerializeSubTypes(ar, dbArchive);
    dbArchive.SetDBSave(-1);
    if (transaction) {
        // The lists and groups saved now hold every category change made so far.
        if (CDaoDatabase *pStudentDatabase = m_pDocument ? m_pDocument->GetDatabase() : nullptr) {
            // The journal is cleared after the three store steps and before Commit. If clearing
            // fails, the exception leaves here and Commit is not reached.
            try {
                CCategoryChangeJournal::Clear(*pStudentDatabase);
            } catch (const CException &e) {
                LogDictionaryException(e, __LINE__);
                throw;
            }
        }
        try {
            transaction->Commit();
        } catch (const CException &e) {
            // The caller's save must not report success.
            LogDictionaryException(e, __LINE__);
            throw;
        }
    }
}

BOOL CDatabaseDesc::SerializePasswords(CArchive &ar, CDBArchive &dbArchive)
{
    dbArchive.m_nStatus = 1;
    if (IsOldArchiveLoad(ar, dbArchive)) {
        const qsizetype count = ar.ReadCount();
        m_aPasswords.clear();
        // An older archive holds integers, while the slots hold text, so 12345 becomes "12345".
        // The position in the archive becomes the slot number, with slot 0 first.
        for (qsizetype i = 0; i < count; ++i) {
            int digest = 0;
            ar >> digest;
            m_aPasswords.push_back(QString::number(digest));
        }
        return TRUE;
    }
    // The passwords are kept in the document's student database, not in m_pDatabase, so a
    // dictionary without a document has no place to read them from or write them to.
    CDaoDatabase *pStudentDatabase = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    std::unique_ptr<CDaoRecordset> rs;
    if (pStudentDatabase)
        rs = CDBArchive::GetTable(pStudentDatabase, QStringLiteral("_PASSWORD"), dbArchive.IsLoading());
    if (!rs) {
        dbArchive.m_nStatus = 0;
        if (dbArchive.IsLoading())
            m_aPasswords.clear(); // no password matches
        else if (pStudentDatabase) // a save that cannot keep the passwords has failed
            throw CDaoException(DaoError::Generic, QStringLiteral("Unable to write the passwords."));
        return FALSE;
    }
    try {
        if (dbArchive.IsStoring()) {
            // Existing rows are overwritten in place, in slot order. With one row and two records,
            // the first record edits the row, MoveNext reaches the end and the second record is
            // added.
            bool atEnd = rs->IsEOF() != FALSE;
            for (const QString &record : m_aPasswords) {
                if (atEnd)
                    rs->AddNew();
                else
                    rs->Edit();
                rs->SetFieldValue(QStringLiteral("Password"), COleVariant(record));
                rs->Update();
                // Once the end is reached atEnd stays true, and the remaining records are added
                // without moving the cursor.
                if (!atEnd) {
                    rs->MoveNext();
                    atEnd = rs->IsEOF() != FALSE;
                }
            }
            // Rows left over from a longer list are removed, or the next load would read them as
            // extra slots. With three rows and two records, the cursor stands on the third row
            // here.
            if (!atEnd)
                CDBArchive::DeleteToEnd(rs.get());
        } else {
            m_aPasswords.clear();
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const COleVariant value = rs->GetFieldValue(QStringLiteral("Password"));
                if (!value.IsEmptyOrNull())
                    m_aPasswords.push_back(VariantToString(value).trimmed());
            }
            if (m_aPasswords.empty())
                dbArchive.m_nStatus = 0;
        }
    } catch (const CException &e) {
        LogDictionaryException(e, __LINE__);
        dbArchive.m_nStatus = 0;
        // A failed store must reach the caller of the save, so it is rethrown. A failed load keeps
        // the records read so far and returns FALSE.
        if (dbArchive.IsStoring()) {
            CloseLogged(rs.get(), __LINE__);
            throw;
        }
    }
    CloseLogged(rs.get(), __LINE__);
    return dbArchive.m_nStatus ? TRUE : FALSE;
}

BOOL CDatabaseDesc::SerializeColumns(CArchive &ar, CDBArchive &dbArchive)
{
    dbArchive.m_nStatus = 1;
    // The count stays 0 when the query gives no recordset or cannot be read. For an older project
    // that means the descriptions are taken from the archive.
    int rowCount = 0;
    if (std::unique_ptr<CDaoRecordset> count =
            dbArchive.RunSQL(QStringLiteral("SELECT COUNT(*) as ColCount FROM [ColumnDescription]"))) {
        try {
            rowCount = count->GetFieldValue(QStringLiteral("ColCount")).ToLong();
        } catch (const CException &e) {
            LogDictionaryException(e, __LINE__);
        }
        CloseLogged(count.get(), __LINE__);
    }

    if (IsOldArchiveLoad(ar, dbArchive)) {
        if (rowCount == 0) {
            try {
                ReadDescriptions(ar, m_aPerennial);
                ReadDescriptions(ar, m_aAnnual);
                ReadDescriptions(ar, m_aTeacher);
            } catch (const CException &e) {
                LogDictionaryException(e, __LINE__);
                dbArchive.m_nStatus = 0;
            }
            // The numbers are set again after a failed read too, because lookups and the table
            // rows go by ColID. This call covers the perennial and annual columns; the loop below
            // numbers the teacher columns from 144, so index 2 becomes 146.
            ValidateColumnIDs();
            for (size_t i = 0; i < m_aTeacher.size(); ++i)
                m_aTeacher[i].SetColID(kFirstTeacherColumn + static_cast<int>(i));
            return dbArchive.m_nStatus ? TRUE : FALSE;
        }
        // The database's rows win; the archive's records are read past.
        std::vector<CPerennialColumnDesc> perennial;
        std::vector<CAnnualColumnDesc> annual;
        std::vector<CPerennialColumnDesc> teacher;
        // These three arrays are thrown away. Reading them moves the archive on to the count of
        // numeric subtypes, which SerializeSubTypes expects next.
        ReadDescriptions(ar, perennial);
        ReadDescriptions(ar, annual);
        ReadDescriptions(ar, teacher);
    }

    std::unique_ptr<CDaoRecordset> rs = CDBArchive::GetTable(
        dbArchive.GetDatabase(), QStringLiteral("ColumnDescription"), FALSE, QStringLiteral("ColID"));
    if (!rs) {
        dbArchive.m_nStatus = 0;
        return FALSE;
    }
    try {
        // The pointers lead into the member vectors, so neither vector may grow or shrink while
        // the list is in use. Teacher descriptions are not gathered, so this table is neither read
        // nor written for them.
        std::vector<CColumnDesc *> columns;
        for (CPerennialColumnDesc &desc : m_aPerennial)
            columns.push_back(&desc);
        for (CAnnualColumnDesc &desc : m_aAnnual)
            columns.push_back(&desc);
        for (CColumnDesc *desc : columns) {
            if (dbArchive.IsStoring()) {
                desc->DBSerialize(rs.get(), &dbArchive);
                continue;
            }
            // Each description reads the row of its own column, so a missing or extra row
            // cannot shift the others.
            const COleVariant key(static_cast<short>(desc->GetColID()));
            // The description must already have its ColID, as that is the search key. A missing
            // row is logged without changing the status, and the loop goes on.
            if (rs->Seek(QStringLiteral("="), &key))
                desc->DBSerialize(rs.get(), &dbArchive);
            else
                LogDictionaryError(
                    QStringLiteral("Column %1 has no stored description; it keeps its default.").arg(desc->GetColID()),
                    __LINE__);
        }
    } catch (const CException &e) {
        // Unlike an error in one subtype, an exception here ends the loop, and the columns after
        // it are not processed.
        LogDictionaryException(e, __LINE__);
        dbArchive.m_nStatus = 0;
    }
    CloseLogged(rs.get(), __LINE__);
    return dbArchive.m_nStatus ? TRUE : FALSE;
}

BOOL CDatabaseDesc::SerializeSubTypes(CArchive &ar, CDBArchive &dbArchive)
{
    dbArchive.m_nStatus = 1;
    try {
        // The archive part holds numeric subtypes alone, after a plain integer count. The database
        // queries below still run afterwards, and their rows replace archive entries with the same
        // ID.
        if (IsOldArchiveLoad(ar, dbArchive)) {
            int count = 0;
            ar >> count;
            for (int i = 0; i < count; ++i) {
                CNumericSubType subType;
                subType.Serialize(ar);
                m_mapNumericSubTypes[subType.GetID()] = subType;
            }
        }
        if (dbArchive.IsStoring()) {
            // Both maps are tried even when the first cannot be stored; either failure makes the
            // result FALSE.
            if (!StoreSubTypes(m_mapNumericSubTypes, dbArchive))
                dbArchive.m_nStatus = 0;
            if (!StoreSubTypes(m_mapCategorySubTypes, dbArchive))
                dbArchive.m_nStatus = 0;
        } else {
            // The numeric subtypes are read back as well, so that columns keep their ranges.
            LoadSubTypes(dbArchive,
                         QStringLiteral("SELECT * FROM [SubType] WHERE [ColType] = 2 OR [ColType] = 6 ORDER BY [ID]"),
                         m_mapNumericSubTypes, [](CNumericSubType &) {});
            LoadSubTypes(dbArchive, QStringLiteral("SELECT * FROM [SubType] WHERE [ColType] = 3 ORDER BY [ID]"),
                         m_mapCategorySubTypes, [](CCategorySubType &subType) { subType.GetCategories().RemoveAll(); });
        }
    } catch (const CException &e) {
        LogDictionaryException(e, __LINE__);
        dbArchive.m_nStatus = 0;
    }
    return dbArchive.m_nStatus ? TRUE : FALSE;
}
