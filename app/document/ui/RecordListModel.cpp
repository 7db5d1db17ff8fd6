/*
 * Keeps the grid's rows as parallel sequences: cells row after row, and a student and a year per
 * row, with texts held as indexes into one table. AppendRow adds behind the shown rows and
 * FlushRows announces them, so the sequences can be longer than m_nShownRows, and reading stops at
 * that count. Clear goes through SetHeadings, which resets everything.
 */
#include "app/document/ui/RecordListModel.h"

CRecordListModel::CRecordListModel(QObject *parent) : QAbstractTableModel(parent)
{
    Clear();
}

void CRecordListModel::SetHeadings(const QStringList &headings)
{
    beginResetModel();
    m_headings = headings;
    m_nShownRows = 0;
    m_cells.clear();
    m_studentIds.clear();
    m_years.clear();
    // Text 0 has to be the empty text again at once, because Intern answers 0 for an empty text
    // without looking it up.
    m_texts.assign(1, QString());
    m_textIds.clear();
    m_textIds.insert(QString(), 0);
    endResetModel();
}

void CRecordListModel::Clear()
{
    SetHeadings(m_headings);
}

// An id is the text's position in m_texts: after a reset, the texts A, B, A give 1, 2, 1. Changing
// or removing rows does not release texts; only SetHeadings drops them.
CRecordListModel::TextId CRecordListModel::Intern(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const auto it = m_textIds.constFind(text);
    if (it != m_textIds.constEnd())
        return it.value();
    const auto id = static_cast<TextId>(m_texts.size());
    m_texts.push_back(text);
    m_textIds.insert(text, id);
    return id;
}

void CRecordListModel::AppendRow(const QString &studentID, int year, const QStringList &texts)
{
    // Each row takes exactly one cell per heading, or the row * headings + column arithmetic would
    // go wrong for the rows after it.
    for (int column = 0; column < m_headings.size(); ++column)
        m_cells.push_back(column < texts.size() ? Intern(texts[column]) : 0);
    m_studentIds.push_back(Intern(studentID));
    m_years.push_back(year);
}

void CRecordListModel::FlushRows()
{
    const int total = static_cast<int>(m_years.size());
    if (total == m_nShownRows)
        return;
    // With 10 rows shown and 15 held, rows 10 to 14 are announced. Qt expects the row count to
    // change between the begin and end calls, so the new count is set there.
    beginInsertRows({}, m_nShownRows, total - 1);
    m_nShownRows = total;
    endInsertRows();
}

std::vector<int> CRecordListModel::RowsOfStudent(const QString &studentID) const
{
    std::vector<int> rows;
    // The ID is looked up once and the rows are then compared by number. A text that was never
    // interned cannot be in a row.
    const auto it = m_textIds.constFind(studentID);
    if (it == m_textIds.constEnd() || studentID.isEmpty())
        return rows;
    for (int row = 0; row < m_nShownRows; ++row)
        if (m_studentIds[static_cast<size_t>(row)] == it.value())
            rows.push_back(row);
    return rows;
}

void CRecordListModel::SetRowTexts(int row, const QStringList &texts)
{
    // Without headings a row has no cells, and the last column given to dataChanged would be -1.
    if (!IsShownRow(row) || m_headings.isEmpty())
        return;
    const size_t first = static_cast<size_t>(row) * static_cast<size_t>(m_headings.size());
    for (int column = 0; column < m_headings.size(); ++column)
        m_cells[first + static_cast<size_t>(column)] = column < texts.size() ? Intern(texts[column]) : 0;
    emit dataChanged(index(row, 0), index(row, static_cast<int>(m_headings.size()) - 1));
}

void CRecordListModel::RemoveShownRow(int row)
{
    if (!IsShownRow(row))
        return;
    // All three sequences lose the same row, which keeps them in step. Held and shown counts both
    // fall by one, so staged rows stay staged.
    beginRemoveRows({}, row, row);
    const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_headings.size();
    m_cells.erase(first, first + m_headings.size());
    m_studentIds.erase(m_studentIds.begin() + row);
    m_years.erase(m_years.begin() + row);
    --m_nShownRows;
    endRemoveRows();
}

QString CRecordListModel::GetText(int row, int column) const
{
    if (!IsShownRow(row) || column < 0 || column >= m_headings.size())
        return {};
    return m_texts[m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_headings.size()) +
                           static_cast<size_t>(column)]];
}

QString CRecordListModel::GetStudentID(int row) const
{
    return IsShownRow(row) ? m_texts[m_studentIds[static_cast<size_t>(row)]] : QString();
}

int CRecordListModel::GetYear(int row) const
{
    return IsShownRow(row) ? m_years[static_cast<size_t>(row)] : 0;
}

int CRecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_nShownRows;
}

int CRecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant CRecordListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return GetText(index.row(), index.column());
}

QVariant CRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    return m_headings[section];
}
