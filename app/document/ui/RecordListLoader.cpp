/*
 * Walks the document's joined-record cursor under the current group and year and turns each record
 * into a row of the grid model. RestartLoading puts the cursor on the first match and lists it;
 * AppendNextRecords steps on from there, so both rely on the cursor keeping its place between
 * calls, and m_bDone tells whether there is anything left to step to. RereadStudents leaves that
 * cursor alone and opens a recordset per student. The two counts are asked of the database and do
 * not look at the rows.
 */
#include "app/document/ui/RecordListLoader.h"

#include "app/base/JOVApp.h"
#include "app/database/RecJoinStudent.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/RecordListModel.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"

#include <QStringList>

#include <map>

CFilter *CRecordListLoader::CurrentGroup() const
{
    return m_pDocument ? m_pDocument->m_filters.GetCurrentFilter() : nullptr;
}

QString CRecordListLoader::GroupWhere() const
{
    QString where;
    if (const CFilter *group = CurrentGroup())
        group->GetWhereClause(where, &m_pDocument->m_dictionary);
    return where;
}

// Chooses between all years and one year by the same preference as RestartLoading. RereadStudents
// depends on that, since it uses this text to decide which records still belong in the grid.
QString CRecordListLoader::GridFilter() const
{
    if (!m_pDocument)
        return {};
    const CPreferences &preferences = m_pDocument->m_preferences;
    return preferences.m_bAllYears ? CJoinImage::BuildFilter(GroupWhere())
                                   : CJoinImage::BuildFilter(GroupWhere(), preferences.m_nYear);
}

BOOL CRecordListLoader::RestartLoading()
{
    // This also sets m_bDone, so after each FALSE below AppendNextRecords answers kEnd. Only a
    // listed first record turns it off again.
    Clear();
    if (!m_pDocument)
        return FALSE;
    CJOVDoc &doc = *m_pDocument;
    const BOOL positioned =
        doc.m_preferences.m_bAllYears
            ? doc.m_joinImage.SetFilter(&doc.m_dictionary, CurrentGroup())
            : doc.m_joinImage.SetFilterAndYear(&doc.m_dictionary, CurrentGroup(), doc.m_preferences.m_nYear);
    const CRecJoinStudent *rs = doc.m_joinImage.GetFieldRecordset();
    if (!positioned || !rs || rs->IsEOF())
        return FALSE;
    // The first match is listed here because AppendNextRecords moves before it reads; left to that
    // method, this record would be skipped.
    ListCurrentRecord();
    m_pModel->FlushRows();
    m_bDone = false;
    return TRUE;
}

void CRecordListLoader::Clear()
{
    m_bDone = true;
    m_pModel->Clear();
}

// Needs a document, which AppendNextRecords has tested. The group and year are read from the
// document at each step, not remembered from RestartLoading.
bool CRecordListLoader::MoveToNext()
{
    CJOVDoc &doc = *m_pDocument;
    CJoinImage &cursor = doc.m_joinImage;
    const BOOL moved = doc.m_preferences.m_bAllYears
                           ? cursor.FindNext(&doc.m_dictionary, CurrentGroup())
                           : cursor.MoveNextMatching(&doc.m_dictionary, CurrentGroup(), doc.m_preferences.m_nYear);
    // Without a group FindNext is a plain step, which may step past the last record.
    const CRecJoinStudent *rs = cursor.GetFieldRecordset();
    return moved && rs && !rs->IsEOF();
}

int CRecordListLoader::AppendNextRecords(int maxRows, QDeadlineTimer deadline)
{
    if (m_bDone || !m_pDocument)
        return kEnd;
    for (int appended = 0; appended < maxRows; ++appended) {
        // The deadline is tested only after a first row, so a call whose time has already run out
        // still gets one row further and repeated calls reach the end.
        if (appended > 0 && deadline.hasExpired())
            break;
        if (!MoveToNext()) {
            m_bDone = true;
            break;
        }
        ListCurrentRecord();
    }
    // Must come before rowCount is read, which counts shown rows and not staged ones.
    m_pModel->FlushRows();
    return m_bDone ? kEnd : m_pModel->rowCount();
}

// Only stages the row; the caller flushes. The cursor must stand on a record, because the
// recordset is used here without a test.
void CRecordListLoader::ListCurrentRecord()
{
    CJOVDoc &doc = *m_pDocument;
    const CColumnLayout &layout = doc.m_preferences.m_layoutGrid;
    // The buffer still holds the previous record's texts, so each one is cleared before it is
    // filled; otherwise an empty value could show the text of the record before.
    QStringList &texts = m_rowTexts;
    texts.resize(layout.GetCount());
    for (int position = 0; position < layout.GetCount(); ++position) {
        // An empty value gives FALSE and an empty text; the record is listed all the same.
        texts[position].clear();
        doc.m_dictionary.GetFieldText(layout.GetColumn(position), texts[position], &doc.m_joinImage);
    }
    const CRecJoinStudent *rs = doc.m_joinImage.GetFieldRecordset();
    m_pModel->AppendRow(rs->m_strStudentID, static_cast<int>(rs->m_nYear), texts);
}

// Works in two passes. The first reads every student's records into changes without touching the
// model, so any FALSE leaves the grid as it was; the second applies them and has no way to fail.
BOOL CRecordListLoader::RereadStudents(const QStringList &studentIDs, bool *pRemoved)
{
    if (pRemoved)
        *pRemoved = false;
    if (!m_bDone || !m_pDocument || !m_pDocument->GetDatabase() || !m_pDocument->GetDatabase()->IsOpen())
        return FALSE;
    CJOVDoc &doc = *m_pDocument;
    const CColumnLayout &layout = doc.m_preferences.m_layoutGrid;
    struct Change
    {
        std::vector<int> rows;
        std::map<int, QStringList> textsByYear;
    };
    std::vector<Change> changes;
    try {
        for (const QString &id : studentIDs) {
            Change change;
            change.rows = m_pModel->RowsOfStudent(id);
            CRecJoinStudent rs(doc.GetDatabase());
            // With the grid's own filter added, a record that has dropped out of the group is not
            // found, and the second pass takes its absence as the sign to remove the row.
            rs.m_strFilter = JoinConditions({GridFilter(), QStringLiteral("[Student ID] = ") + QuoteSqlText(id)});
            rs.Open(dbOpenSnapshot);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                QStringList texts;
                for (int position = 0; position < layout.GetCount(); ++position) {
                    QString text;
                    doc.m_dictionary.GetFieldText(layout.GetColumn(position), text, &rs);
                    texts.append(text);
                }
                // The year ties a record to its row. Should a student have two records in one
                // year, the later one read replaces the earlier.
                change.textsByYear[static_cast<int>(rs.m_nYear)] = texts;
            }
            rs.Close();
            // A record the grid does not show has no place to go in place.
            for (const auto &[year, texts] : change.textsByYear) {
                // With shown rows for 2019 and 2020 and records for 2020 and 2021, the year 2021
                // has no row to receive it, so the whole reread is given up.
                bool shown = false;
                for (int row : change.rows)
                    shown = shown || m_pModel->GetYear(row) == year;
                if (!shown)
                    return FALSE;
            }
            changes.push_back(std::move(change));
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, QStringLiteral("RecordListLoader"), __LINE__);
        return FALSE;
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        const Change &change = changes[i];
        // Found again: a removal for an earlier student moves the rows after it.
        const std::vector<int> rows =
            i == 0 ? change.rows : m_pModel->RowsOfStudent(studentIDs[static_cast<qsizetype>(i)]);
        // From the last row, so that a removal leaves the earlier rows where they are.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            // If rows 4 and 7 are the years 2019 and 2020 and only 2020 was read, row 7 gets its
            // new texts and row 4 is then removed.
            const auto texts = change.textsByYear.find(m_pModel->GetYear(*row));
            if (texts != change.textsByYear.end()) {
                m_pModel->SetRowTexts(*row, texts->second);
            } else {
                m_pModel->RemoveShownRow(*row);
                if (pRemoved)
                    *pRemoved = true;
            }
        }
    }
    return TRUE;
}

QString CRecordListLoader::CountWhere() const
{
    QStringList conditions{GroupWhere()};
    if (!m_pDocument->m_preferences.m_bAllYears)
        conditions.append(QStringLiteral("[Year] = %1").arg(m_pDocument->m_preferences.m_nYear));
    const QString where = JoinConditions(conditions);
    // The leading blank lets the callers append this directly to a table name or alias.
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
}

int CRecordListLoader::CountRecords()
{
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return 0;
    const int count = m_pDocument->ExecuteScalar(
        QStringLiteral("SELECT COUNT([Student ID]) as THE_COUNT from [StudentJoinQuery]") + CountWhere(),
        QStringLiteral("THE_COUNT"));
    return count > 0 ? count : 0;
}

// With all years shown, a student with records in five years counts once here and five times in
// CountRecords. The condition stands inside the inner SELECT, so records are filtered before
// students are made distinct.
int CRecordListLoader::CountUniqueStudents()
{
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return 0;
    // The database counts the distinct students; reading them all into a snapshot to count
    // them would read every student of a district.
    const int count = m_pDocument->ExecuteScalar(
        QStringLiteral(
            "SELECT COUNT(*) AS THE_COUNT FROM (SELECT DISTINCT SJ.[Student ID] FROM [StudentJoinQuery] SJ") +
            CountWhere() + QLatin1Char(')'),
        QStringLiteral("THE_COUNT"));
    return count > 0 ? count : 0;
}
