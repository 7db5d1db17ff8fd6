#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CDaoRecordset;
class CDatabaseDesc;
class CJOVDoc;
class CJoinImage;
class CRowFilter;

// Writes one school year of a group's students into a delimited text file, one line per
// student, Student ID and Year first, and optionally a fixed-width code book beside it. Every
// value is written so that the importer reads it back: Yes/No as 1 or 0, Decimal values with
// their stored two decimals, dates as mm/dd/yyyy; a value holding a separator, a quote or a
// line break is quoted.
class CTextExport
{
public:
    enum CategoryMode { kFileValue = 0, kStoredValue = 1, kCategoryName = 2 };

    CTextExport() = default;
    virtual ~CTextExport() = default;

    void SetDocument(CJOVDoc *pDoc) { m_pDoc = pDoc; }

    // The export's settings, as the wizard leaves them.
    void SetColumns(const std::vector<int> &columns);
    void SetGroup(const CRowFilter *pGroup) { m_pGroup = pGroup; }
    void SetYear(int year) { m_nYear = year; }
    void SetHeader(BOOL header) { m_bHeader = header; }
    void SetCodeBook(BOOL codeBook) { m_bCodeBook = codeBook; }
    void SetCategoryMode(int mode) { m_nCategoryMode = mode; }
    void SetSeparators(QChar item, QChar student);
    // The data file; the code book's path follows from it.
    void SetPath(const QString &path);

    // Writes the data file and, when asked, the code book. FALSE with the error text.
    BOOL Write();
    BOOL WriteDataFile();
    BOOL WriteCodeBook();
    const QString &GetErrorText() const { return m_strError; }
    const QString &GetCodeBookPath() const { return m_strCodeBookPath; }

    // The value text of the cursor's current row, unquoted.
    QString GetValueText(int column) const;
    // A text padded with blanks to the width; one that would fill it is cut to the width less
    // one, so that a blank ends every column.
    static QString PadText(const QString &text, int width);
    // The name typed in the save dialog with the filter's extension (0 ".csv", 1 ".txt")
    // when the file name has none; directories' dots do not count.
    static QString DataFilePath(const QString &typed, int filterIndex);
    // "name_CodeBook.txt" beside "name.ext".
    static QString CodeBookPath(const QString &dataPath);
    // The value as one item: in quotes, with inner quotes doubled, when it holds a separator,
    // a quote or a line break.
    QString QuoteItem(const QString &value) const;

private:
    QString LineEnd() const;
    // The rows of the export: the group's WHERE text and the year.
    QString ExportFilter() const;
    // The value text of the recordset's current row (a row of the joined query's fields),
    // added to the line; AppendItem quotes it as QuoteItem does.
    void AppendValueText(QString &line, int column, CDaoRecordset *rs) const;
    void AppendItem(QString &line, int column, CDaoRecordset *rs) const;
    // A separator, a quote or a line break.
    bool IsSpecial(QChar c) const;

    CJOVDoc *m_pDoc = nullptr;
    const CRowFilter *m_pGroup = nullptr;
    QString m_strCodeBookPath;
    int m_nCategoryMode = kFileValue;
    BOOL m_bHeader = TRUE;
    int m_nYear = 0;
    QString m_strPath;
    QChar m_studentSeparator = QLatin1Char('\n');
    QChar m_itemSeparator = QLatin1Char(',');
    BOOL m_bCodeBook = TRUE;
    std::vector<int> m_aColumns;
    std::vector<int> m_aTypes;
    QString m_strError;
};
