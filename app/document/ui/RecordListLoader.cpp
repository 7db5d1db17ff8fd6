#include "app/document/ui/RecordListLoader.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/RecordListModel.h"
#include "platform/dao/SqlText.h"

#include <QStringList>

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
    Clear();
    if (!m_pDocument)
        return FALSE;
    CJOVDoc &doc = *m_pDocument;
    const BOOL positioned = doc.m_preferences.m_bAllYears
                                ? doc.m_joinImage.SetFilter(&doc.m_dictionary, CurrentGroup())
                                : doc.m_joinImage.SetFilterAndYear(&doc.m_dictionary, CurrentGroup(),
                                                                   doc.m_preferences.m_nYear);
    const CRecJoinStudent *rs = doc.m_joinImage.GetFieldRecordset();
    if (!positioned || !rs || rs->IsEOF())
        return FALSE;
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
        if (appended > 0 && deadline.hasExpired())
            break;
        if (!MoveToNext()) {
            m_bDone = true;
            break;
        }
        ListCurrentRecord();
    }
    m_pModel->FlushRows();
    return m_bDone ? kEnd : m_pModel->rowCount();
}

void CRecordListLoader::ListCurrentRecord()
{
    CJOVDoc &doc = *m_pDocument;
    const CColumnLayout &layout = doc.m_preferences.m_layoutGrid;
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

QString CRecordListLoader::CountWhere() const
{
    QStringList conditions{GroupWhere()};
    if (!m_pDocument->m_preferences.m_bAllYears)
        conditions.append(QStringLiteral("[Year] = %1").arg(m_pDocument->m_preferences.m_nYear));
    const QString where = JoinConditions(conditions);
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

int CRecordListLoader::CountUniqueStudents()
{
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return 0;
    // The database counts the distinct students; reading them all into a snapshot to count
    // them would read every student of a district.
    const int count = m_pDocument->ExecuteScalar(
        QStringLiteral("SELECT COUNT(*) AS THE_COUNT FROM (SELECT DISTINCT SJ.[Student ID] FROM [StudentJoinQuery] SJ")
            + CountWhere() + QLatin1Char(')'),
        QStringLiteral("THE_COUNT"));
    return count > 0 ? count : 0;
}
