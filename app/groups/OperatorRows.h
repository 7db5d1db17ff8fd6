#pragma once

#include <QString>

#include <memory>
#include <vector>

class CDaoRecordset;
class CDatabaseDesc;
class CJoinImage;
class CRowFilter;

// The rows an operator walks, read from a query of only what it uses: one flag per row and
// column group (the database tests the groups' conditions), the year, the student when a
// cohort needs it, and the variables' fields; under the cursor's own narrowing and order,
// so the rows come as the cursor would give them. Used only when every group's condition
// selects exactly what its row test accepts.
class COperatorRows
{
public:
    COperatorRows();
    ~COperatorRows();
    COperatorRows(const COperatorRows &) = delete;
    COperatorRows &operator=(const COperatorRows &) = delete;

    // Whether the groups and variables allow the walk (integer variables, exact groups).
    static bool CanWalk(CDatabaseDesc &dictionary, const std::vector<const CRowFilter *> &rowGroups,
                        const std::vector<const CRowFilter *> &columnGroups, const std::vector<int> &variables);

    // Opens the query on its first row; false when the database refuses it. With
    // groupRowsOnly the query leaves out the rows of no row group.
    bool Open(CJoinImage &cursor, CDatabaseDesc &dictionary, const std::vector<const CRowFilter *> &rowGroups,
              const std::vector<const CRowFilter *> &columnGroups, const std::vector<int> &variables, bool withStudent,
              bool groupRowsOnly);
    void Close();

    bool IsAtEnd() const;
    void MoveNext();

    bool RowGroupMatches(size_t r) const { return Flag(r); }
    bool ColumnGroupMatches(size_t c) const { return Flag(m_nRowGroups + c); }
    // As the cursor's field readers answer: false for an empty field.
    bool ReadYear(int *year) const { return ReadInteger(m_nRowGroups + m_nColumnGroups, year); }
    bool ReadValue(size_t v, int *stored) const { return ReadInteger(m_nFirstValue + v, stored); }
    QString StudentID() const;

private:
    bool Flag(size_t field) const;
    bool ReadInteger(size_t field, int *value) const;

    std::unique_ptr<CDaoRecordset> m_pRows;
    size_t m_nRowGroups = 0;
    size_t m_nColumnGroups = 0;
    size_t m_nFirstValue = 0;
    bool m_bStudent = false;
};
