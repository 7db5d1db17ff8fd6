/*
 * Builds one SELECT over the joined student data and reads it forward, so that an operator gets
 * group membership and values without testing each row itself. CanWalk must have accepted the
 * groups and variables before Open is called, since Open indexes the column table unchecked. Open
 * fixes the field order and stores the offsets by which the readers find flags, year, student and
 * values. The readers answer for the current row until IsAtEnd. Database errors do not leave this
 * class as exceptions: Open returns false, a failed move ends the walk, and a failed read counts
 * as an empty field.
 */
#include "app/groups/OperatorRows.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/RowFilter.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QStringList>

COperatorRows::COperatorRows() = default;
COperatorRows::~COperatorRows() = default;

bool COperatorRows::CanWalk(CDatabaseDesc &dictionary, const std::vector<const CRowFilter *> &rowGroups,
                            const std::vector<const CRowFilter *> &columnGroups, const std::vector<int> &variables)
{
    // A null group passes, because Open gives it a constant flag of 0 and needs no condition from
    // it.
    for (const auto *groups : {&rowGroups, &columnGroups})
        for (const CRowFilter *pGroup : *groups)
            if (pGroup && !pGroup->HasExactCondition(&dictionary))
                return false;
    for (int column : variables) {
        // Only fields of the joined data; teacher fields are read by the cursor's walk.
        if (column < 0 || column >= CRecJoinStudent::kFieldCount)
            return false;
        // A column without a description gets CT_NONE and is refused. The accepted types are those
        // whose stored value ReadInteger can deliver.
        const CColumnDesc *desc = dictionary.PeekColumnDesc(column);
        const int type = desc ? desc->GetType() : CT_NONE;
        if (type != CT_NUMBER && type != CT_DECIMAL && type != CT_CATEGORY && type != CT_YESNO)
            return false;
    }
    return true;
}

bool COperatorRows::Open(CJoinImage &cursor, CDatabaseDesc &dictionary,
                         const std::vector<const CRowFilter *> &rowGroups,
                         const std::vector<const CRowFilter *> &columnGroups, const std::vector<int> &variables,
                         bool withStudent, bool groupRowsOnly)
{
    // The earlier query is dropped first, so after a failed Open IsAtEnd is true and no old rows
    // can be read.
    Close();
    CRecJoinStudent *pCursorRows = cursor.GetFieldRecordset();
    if (!pCursorRows || !pCursorRows->IsOpen() || !pCursorRows->m_pDatabase)
        return false;
    QStringList fields;
    // The rows of any row group, when only those count; a group of every row keeps them all.
    QStringList anyRowGroup;
    // Once true, no group condition is added to the WHERE clause. A single row group with an empty
    // condition is enough, since it already takes every row.
    bool everyRow = !groupRowsOnly;
    for (const CRowFilter *pGroup : rowGroups) {
        if (!pGroup)
            continue;
        QString where;
        pGroup->GetWhereClause(where, &dictionary);
        everyRow = everyRow || where.trimmed().isEmpty();
        anyRowGroup << QStringLiteral("(%1)").arg(where);
    }
    // With no row group at all the condition becomes 0, which selects no row when only grouped
    // rows are wanted.
    if (anyRowGroup.isEmpty())
        anyRowGroup << QStringLiteral("0");
    for (const auto *groups : {&rowGroups, &columnGroups})
        for (const CRowFilter *pGroup : *groups) {
            // A position without a group takes no row.
            QString where;
            if (pGroup)
                pGroup->GetWhereClause(where, &dictionary);
            fields << (!pGroup                     ? QStringLiteral("0")
                       : where.trimmed().isEmpty() ? QStringLiteral("1")
                                                   : QStringLiteral("CASE WHEN (%1) THEN 1 ELSE 0 END").arg(where));
        }
    // The student only for a cohort; its place is kept so that the values' places stay put.
    fields << QStringLiteral("[Year]") << (withStudent ? QStringLiteral("[Student ID]") : QStringLiteral("NULL"));
    for (int column : variables)
        fields << BracketName(QString::fromLatin1(BuiltInColumnTable[column].name));
    QString sql =
        QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM [StudentJoinQuery]");
    const QString filter =
        JoinConditions({pCursorRows->m_strFilter, everyRow ? QString() : anyRowGroup.join(QStringLiteral(" OR "))});
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    // The cursor's sort is repeated here because CMedian picks the middle values by their position
    // in the walk.
    if (!pCursorRows->m_strSort.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + pCursorRows->m_strSort;

    m_nRowGroups = rowGroups.size();
    m_nColumnGroups = columnGroups.size();
    // The 2 covers year and student. With two row groups and one column group, the flags are
    // fields 0 to 2, the year 3, the student 4, and the values start at 5.
    m_nFirstValue = m_nRowGroups + m_nColumnGroups + 2;
    m_bStudent = withStudent;
    // Kept in a local until Open succeeds, so m_pRows holds only a recordset that was really
    // opened.
    auto rows = std::make_unique<CDaoRecordset>(pCursorRows->m_pDatabase);
    rows->SetForwardReading({});
    try {
        rows->Open(dbOpenSnapshot, sql, dbReadOnly);
    } catch (const CException &e) {
        CJOVApp::LogException(&e, QStringLiteral("Operator"), __LINE__);
        return false;
    }
    m_pRows = std::move(rows);
    return true;
}

void COperatorRows::Close()
{
    m_pRows.reset();
}

bool COperatorRows::IsAtEnd() const
{
    return !m_pRows || m_pRows->IsEOF();
}

void COperatorRows::MoveNext()
{
    try {
        if (m_pRows && !m_pRows->IsEOF())
            m_pRows->MoveNext();
    } catch (const CException &) {
        // Without a recordset IsAtEnd turns true, so a loop over the rows stops instead of staying
        // on the row that could not be left.
        m_pRows.reset();
    }
}

bool COperatorRows::Flag(size_t field) const
{
    int value = 0;
    return ReadInteger(field, &value) && value == 1;
}

// Leaves *value untouched whenever it returns false, so callers must test the result or set a
// default first, as Flag does.
bool COperatorRows::ReadInteger(size_t field, int *value) const
{
    if (!m_pRows || m_pRows->IsEOF())
        return false;
    try {
        long v = 0;
        if (!m_pRows->GetFieldInteger(static_cast<int>(field), &v))
            return false;
        *value = static_cast<int>(v);
        return true;
    } catch (const CException &) {
        return false;
    }
}

QString COperatorRows::StudentID() const
{
    if (!m_bStudent || !m_pRows || m_pRows->IsEOF())
        return {};
    try {
        const COleVariant v = m_pRows->GetFieldValue(static_cast<int>(m_nRowGroups + m_nColumnGroups + 1));
        // A value that is not text, such as the NULL selected when no student was asked for, gives
        // an empty string.
        return v.vt == VT_BSTR ? v.bstrVal() : QString();
    } catch (const CException &) {
        return {};
    }
}
