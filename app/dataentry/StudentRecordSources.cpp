/*
 * Keeps the database rows behind the record sheet in step with one (student, year) pair.
 * SetCurrent only moves the index; RequeryStudent has to follow before the recordsets show the new
 * pair. Pages work on the public recordsets directly, and Caption reads the names from them while
 * they are open. Closing is tolerant of failures, since the destructor depends on it.
 */
#include "app/dataentry/StudentRecordSources.h"

#include "app/base/JOVApp.h"
#include "app/dataentry/RecordEntry.h"
#include "platform/base/Exception.h"
#include "platform/dao/SqlText.h"

namespace {

const QString kSource = QStringLiteral("SheetStudentEdit");

// A CException from one close is dropped so that the remaining sets are still closed and it does
// not leave the destructor.
void CloseQuietly(CDaoRecordset &rs)
{
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &) {
    }
}

} // namespace

// The index is taken unchecked. While it is out of range the ID is empty, the year is 0 and
// RequeryStudent returns FALSE.
CStudentRecordSources::CStudentRecordSources(CDaoDatabase *pDatabase, QStringList ids, std::vector<int> years,
                                             int index)
    : m_studentBackground(pDatabase), m_annualOutcome(pDatabase), m_annualBackground(pDatabase),
      m_annualOptionalBackground(pDatabase), m_teachers(pDatabase), m_aIDs(std::move(ids)), m_aYears(std::move(years)),
      m_nCurrent(index)
{
    // The pairs travel together; extra entries of either list are no pairs.
    const qsizetype count = std::min<qsizetype>(m_aIDs.size(), static_cast<qsizetype>(m_aYears.size()));
    // Both lists are cut to the shorter length, because GetCount looks at the years only: three
    // IDs and two years make two pairs.
    m_aIDs = m_aIDs.mid(0, count);
    m_aYears.resize(static_cast<size_t>(count));
}

CStudentRecordSources::~CStudentRecordSources()
{
    CloseAll();
}

BOOL CStudentRecordSources::SetCurrent(int index)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    // The recordsets still hold the previous pair after this.
    m_nCurrent = index;
    return TRUE;
}

int CStudentRecordSources::GetCurrentYear() const
{
    return m_nCurrent >= 0 && m_nCurrent < GetCount() ? m_aYears[static_cast<size_t>(m_nCurrent)] : 0;
}

BOOL CStudentRecordSources::RequeryStudent()
{
    if (m_nCurrent < 0 || m_nCurrent >= GetCount())
        return FALSE;
    const QString student = QStringLiteral("[Student ID] = ") + QuoteSqlText(GetCurrentID());
    const QString annual = student + QStringLiteral(" AND [Year] = ") + QString::number(GetCurrentYear());
    CDaoRecordset *const sets[] = {&m_studentBackground, &m_annualOutcome, &m_annualBackground,
                                   &m_annualOptionalBackground};
    int opened = 0;
    bool complete = true;
    try {
        for (CDaoRecordset *rs : sets) {
            // The student's background is found by ID alone; the three annual sets need the year
            // as well.
            rs->m_strFilter = rs == &m_studentBackground ? student : annual;
            // The filter is applied when a set opens, so one that is open has to be closed first.
            if (rs->IsOpen())
                rs->Close();
            rs->Open();
            // Counted before the row test, so a set that opened without a row is closed too. If
            // the third open throws, opened is 2 and the first two are closed.
            ++opened;
            // Without its row a page could neither show nor save the pair.
            if (rs->IsEOF()) {
                CJOVApp::LogError(QStringLiteral("No row for student ") + GetCurrentID() + QStringLiteral(" in ") +
                                      rs->GetDefaultSQL(),
                                  kSource, __LINE__);
                complete = false;
                break;
            }
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        complete = false;
    }
    if (!complete) {
        for (int i = 0; i < opened; ++i)
            CloseQuietly(*sets[i]);
        return FALSE;
    }
    return TRUE;
}

void CStudentRecordSources::CloseAll()
{
    // Sets that are not open are skipped, so this can be called more than once.
    CloseQuietly(m_teachers);
    CloseQuietly(m_annualOptionalBackground);
    CloseQuietly(m_annualBackground);
    CloseQuietly(m_annualOutcome);
    CloseQuietly(m_studentBackground);
}

QString CStudentRecordSources::Caption() const
{
    // IsOpen comes first so that IsEOF is asked only of open sets.
    if (!m_studentBackground.IsOpen() || !m_annualBackground.IsOpen() || m_studentBackground.IsEOF() ||
        m_annualBackground.IsEOF())
        return CRecordEntry::SheetCaption({}, {}, {}, GetCurrentID(), GetCurrentYear());
    return CRecordEntry::SheetCaption(m_studentBackground.m_strFirstName, m_studentBackground.m_strMiddleName,
                                      m_studentBackground.m_strLastName, GetCurrentID(), m_annualBackground.m_nYear);
}
