#pragma once

#include "app/textio/DateParser.h"
#include "app/textio/DelimitedReader.h"
#include "app/textio/ImportColumn.h"
#include "app/textio/ImportProblems.h"
#include "platform/base/Types.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CDaoDatabase;
class CDaoExtremesScan;
struct CDaoFieldExtremes;
class CDatabaseDesc;
class CFilterList;
class CImportPages;
class CImportProgress;
class CJOVDoc;

// Imports one delimited text file of student records, one student per row, into the four
// student tables of the open project for one school year: it scans the file's shape, runs the
// wizard pages (through CImportPages), writes the paired variables' definitions into the
// dictionary and loads the rows. The load is all or nothing: one workspace transaction holds
// every row, and a failure or Cancel puts the dictionary back as it was.
//
// Items are checked strictly: a Number or Decimal item that is not a number, or that equals
// a missing code, is refused with its row, column and text. Every row is checked before
// anything is written, and a file with problems is refused whole with all of them listed.
class TextParser
{
public:
    // The separator table: ";", ",", ":", "\", "|", new line, tab.
    static QChar SeparatorAt(int index);
    static constexpr int kSeparatorCount = 7;
    // Shown texts of the table's entries.
    static QString SeparatorText(int index);
    // The entry of the item separator the file's first line uses most, outside double quotes
    // (the comma's entry when it uses none, or the file cannot be read): the separators page's
    // proposal.
    static int ProposedItemSeparator(const QString &path);

    TextParser(const QString &path, CDaoDatabase *pDatabase, CDatabaseDesc *pDictionary, QChar itemSeparator,
               QChar studentSeparator, CJOVDoc *pDoc);
    virtual ~TextParser();
    TextParser(const TextParser &) = delete;
    TextParser &operator=(const TextParser &) = delete;

    void SetFilterList(CFilterList *pFilters) { m_pFilters = pFilters; }
    CFilterList *GetFilterList() const { return m_pFilters; }
    // Not owned; without pages Import fails.
    void SetPages(CImportPages *pPages) { m_pPages = pPages; }

    // TRUE when rows were loaded.
    BOOL Import();
    int GetYear() const { return m_nYear; }
    // Whether the load was stopped by the user (no message is due then).
    bool WasCancelled() const { return m_bCancelled; }

    // ---- The open file

    // Opens the file; FALSE when it cannot be read.
    BOOL OpenFile();
    void CloseFile();
    // Counts rows and columns (the first row's items); FALSE with the error text for a file
    // that cannot be read as rows (not UTF-8 text, an unclosed quote, no row). Rows of another
    // length are left to the check before the load.
    BOOL ScanShape();
    int GetRowCount() const { return m_nRowCount; }
    int GetColumnCount() const { return m_nColumnCount; }
    int GetHeader() const { return m_bHeader; }
    void SetHeader(int header) { m_bHeader = header; }
    void Rewind();
    BOOL SkipRow();
    BOOL SkipItem();
    // The next item, quotes removed, not trimmed.
    QString ReadItemText();
    // The item of that column and row (the header row counts as row 0); empty with the error
    // text "bad column or row number." outside the file.
    QString GetItem(int column, int row);
    // By row: the items of row index. By column: the column's item in each of the first limit
    // rows (-1: all), header included.
    QStringList FillItemList(BOOL byRow, int index, int limit = -1);
    // The trimmed items of a column's data rows of the file's length.
    QStringList ColumnItems(int column);

    // ---- Column checks over the data rows; a failing item becomes the offending item.
    BOOL IsTextColumn(int column)
    {
        (void)column;
        return TRUE;
    }
    BOOL IsCategoryColumn(int column)
    {
        (void)column;
        return TRUE;
    }
    BOOL IsIntegerColumn(int column);
    BOOL IsDecimalColumn(int column);
    BOOL IsYesNoColumn(int column);
    BOOL CheckDateColumn(int column, const CImportColumn &record);
    // What the Date Format question proposes for a column, from its first non-empty items (up
    // to ten): the entry of the first format that reads them all; where none does, the first
    // entry and up to three of those items, the ones no format reads first.
    struct DateFormatProposal
    {
        int index = 0;
        QStringList unread; // empty when the entry reads them all
    };
    DateFormatProposal ProposedDateFormat(int column);
    // What the load makes of a column's items for the record as paired, by the load's own
    // conversion of each item: the review page's marks. Rows of another length are left out, as
    // in ColumnItems (they are told as rows). An item outside the variable's bounds loads: the
    // load widens the bounds to take it, and the review says so.
    struct ColumnReview
    {
        struct Item
        {
            QString text;
            bool loads = true;
            bool outside = false; // loads, outside the variable's bounds
            QString reason; // why it does not load
        };
        std::vector<Item> items;
        bool loads = true; // every item loads
        int refused = 0;
        int outside = 0;
        // The variable's bounds (shown units for Decimal), and the range that takes the
        // file's values too: what the load leaves when the stored values lie within the bounds.
        float lowerBound = 0.0f;
        float upperBound = 0.0f;
        float widenedLower = 0.0f;
        float widenedUpper = 0.0f;
        bool hasLowerBound = true;
        bool hasUpperBound = true;
        bool Widens() const { return outside > 0; }
    };
    ColumnReview ReviewColumn(int column, const CImportColumn &record);
    // Whether every item of the column loads for the record (an ignored column passes); the
    // first that does not becomes the offending item.
    BOOL CheckColumn(int column, const CImportColumn &record);
    // Every item of the column that the load would refuse for the record as paired, into
    // problems, by the load's own check; rows of another length are left out, as in ColumnItems.
    void CheckColumnRows(int column, const CImportColumn &record, CImportProblems &problems);

    // ---- Text checks
    // Leading '-' signs, then digits; an empty text passes.
    BOOL IsInteger(const QString &text);
    // 2000000000 when no digit follows the signs.
    static int ToInteger(const QString &text);
    // Leading '-' signs, digits, an optional '.' and digits.
    BOOL IsDecimal(const QString &text);
    static int CountDecimals(const QString &text);
    static float ToFloat(const QString &text);
    // Strict conversions of a trimmed, non-empty item; FALSE with the reason.
    static bool ParseNumber(const QString &text, int &value, QString &reason);
    // Into stored units (x 100).
    static bool ParseDecimal(const QString &text, int &stored, QString &reason);

    const QString &GetPath() const { return m_strPath; }
    const QString &GetOffendingItem() const { return m_strOffendingItem; }
    const QString &GetErrorText() const { return m_strError; }
    // What the check before the last load found; empty when it passed.
    const CImportProblems &GetProblems() const { return m_problems; }

    // ---- Columns and loading

    CImportColumnArray &GetColumns() { return m_aColumns; }
    const CImportColumnArray &GetColumns() const { return m_aColumns; }
    CDatabaseDesc *GetDictionary() const { return m_pDictionary; }
    CDaoDatabase *GetDatabase() const { return m_pDatabase; }
    CJOVDoc *GetDocument() const { return m_pDoc; }
    CDateParser &GetDateParser() { return m_dateParser; }
    // Sizes the records to the columns and names them from the header row or "Column #%d".
    void InitColumns();
    // Checks every row against the pairs, then writes the paired variables into the dictionary
    // and loads the rows; on any failure, Cancel included, the database and the dictionary are
    // as they were. A file with problems is refused before anything is written (GetProblems).
    BOOL ApplyAndLoad(int year, bool fileNames, bool showNew, CImportProgress *pProgress);

    // Runs the load inside a transaction of the caller's, so that the rows commit together with
    // what the caller commits there (the project's dictionary and files): the runner calls the
    // load once and says whether everything was committed. Without one the rows commit alone.
    using LoadRunner = std::function<bool(const std::function<bool()> &load)>;
    void SetLoadRunner(LoadRunner runner) { m_loadRunner = std::move(runner); }

private:
    BOOL RunWizard();
    // The refusal of a file that is UTF-8 but for a byte in that row and column (1-based).
    QString EncodingErrorText(int row, int column) const;
    // The next data row's items, trimmed; FALSE at the end of the file. The second form
    // reuses the texts' storage: count says how many of them the row filled.
    bool ReadRowItems(QStringList &items);
    bool ReadRowItems(std::vector<QString> &items, int &count);
    // Every data row against the records, into m_problems; FALSE with problems or on Cancel.
    bool CheckRows(CImportColumnArray &records, CImportProgress *pProgress);
    // Converts every data row's items of the records not ignored, into problems. With wholeRows
    // a row of another length is a problem too; without, it is left out. FALSE when the user
    // stopped it.
    bool ListProblems(CImportColumnArray &records, CImportProblems &problems, bool wholeRows,
                      CImportProgress *pProgress);
    BOOL LoadRows(CImportProgress *pProgress);
    // The record as the load converts with it: a Category variable knows the file's new values.
    static void PrepareForLoad(CImportColumn &record);
    // Converts the item into the record's value; FALSE with the kind of problem and, when
    // asked for, the reason. The one rule of what loads: the check before the load, the load
    // and the review page all ask it. An empty Student ID does not load.
    bool ConvertItem(const QString &item, CImportColumn &record, CImportProblems::Kind &kind, QString *reason);
    // Starts finding, while the file is checked, the extremes of the Number and Decimal columns
    // over the stored rows of the other years, which the load leaves as they are.
    void StartOtherYearsScan();
    void UpdateDictionaryAfterLoad();
    // The extremes of the table's columns over every stored row: the other years' rows as found
    // while the file was checked, merged with the loaded rows' (when the year was new and
    // each student came once) or with one pass over the year's stored rows. A full pass for
    // the background table (its rows of the file's students took new values) and when no
    // scan of the other years ran.
    std::vector<CDaoFieldExtremes> TableExtremes(size_t table, const QStringList &fields,
                                                 const std::vector<int> &columns);
    // The bounds of one column as the engine orders its values (for columns holding text).
    std::pair<int, int> EngineExtremes(const QString &table, const QString &field) const;
    // The stored rows of the imported year, counted once after the load.
    long long YearRows();

    int m_bHeader = 0;
    int m_nColumnCount = -1;
    int m_nRowCount = -1;
    int m_nStudentIDColumn = -1;
    CImportColumnArray m_aColumns;
    int m_nYear = 0;
    CDelimitedReader m_reader;
    CDateParser m_dateParser;
    QString m_strPath;
    CDaoDatabase *m_pDatabase;
    CDatabaseDesc *m_pDictionary;
    QChar m_itemSeparator;
    QChar m_studentSeparator;
    CJOVDoc *m_pDoc;
    CFilterList *m_pFilters = nullptr;
    CImportPages *m_pPages = nullptr;
    QString m_strOffendingItem;
    QString m_strError;
    bool m_bCancelled = false;
    CImportProblems m_problems;
    std::vector<QString> m_aRowItems;
    LoadRunner m_loadRunner;
    // Per table of the load: the scan of the other years' rows and its columns.
    std::vector<std::unique_ptr<CDaoExtremesScan>> m_otherYears;
    std::vector<std::vector<int>> m_otherYearsColumns;
    // Per file column: the extremes of the values the load wrote.
    std::vector<CDaoFieldExtremes> m_aLoaded;
    // The stored rows of the year after the load; -1 until counted.
    long long m_nYearRows = -1;
};
