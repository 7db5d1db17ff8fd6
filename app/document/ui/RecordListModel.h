#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <vector>

// The rows of the student grid: per row the record's "Student ID" and "Year" and one text
// per shown column. A district holds half a million student-years whose texts repeat a lot
// (category names, the same student over five years), so each distinct text is kept once
// and a cell holds its index.
//
// Rows are appended in batches: AppendRow stages a row, FlushRows makes the staged rows
// visible to the views in one insertion.
class CRecordListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CRecordListModel(QObject *parent = nullptr);

    // New headings; every row goes.
    void SetHeadings(const QStringList &headings);
    QStringList GetHeadings() const { return m_headings; }
    // Every row goes, staged or shown; the headings stay.
    void Clear();

    // texts holds one text per heading (missing ones are empty, extra ones ignored).
    void AppendRow(const QString &studentID, int year, const QStringList &texts);
    void FlushRows();
    int GetStagedCount() const { return static_cast<int>(m_years.size()) - m_nShownRows; }

    // The shown rows of that student, in order.
    std::vector<int> RowsOfStudent(const QString &studentID) const;
    // New texts for a shown row, in place; the views repaint it.
    void SetRowTexts(int row, const QStringList &texts);
    void RemoveShownRow(int row);

    QString GetText(int row, int column) const;
    QString GetStudentID(int row) const;
    int GetYear(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    using TextId = std::uint32_t;
    TextId Intern(const QString &text);
    bool IsShownRow(int row) const { return row >= 0 && row < m_nShownRows; }

    QStringList m_headings;
    int m_nShownRows = 0;
    // In blocks, so that a growing grid never holds an old and a new copy of its cells.
    std::deque<TextId> m_cells; // row-major, one per heading
    std::deque<TextId> m_studentIds;
    std::deque<int> m_years;
    std::vector<QString> m_texts; // text 0 is the empty text
    QHash<QString, TextId> m_textIds;
};
