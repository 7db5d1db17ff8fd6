/*
 * Imports a delimited text file of students into the project's database, from the first look at
 * the file to the commit. Import opens the file and RunWizard leads the user through header,
 * column matching, review and names; ApplyAndLoad then checks the rows, writes the chosen columns
 * into the dictionary and loads the rows in one transaction. All reading goes through the single
 * m_reader, so a method that looks at items moves the shared position, and code that needs a
 * certain row must rewind and skip to it first. ConvertItem does the conversion for review, check
 * and load alike, so the three agree on what an item may hold. A failed or cancelled load puts the
 * dictionary and the grid layout back as they were.
 */
#include "app/textio/TextParser.h"

#include "app/database/DBDesc.h"
#include "app/database/WorkspaceTransaction.h"
#include "app/document/JOVDoc.h"
#include "app/textio/ImportMatchState.h"
#include "app/textio/ImportPages.h"
#include "platform/base/Exception.h"
#include "platform/base/OleDate.h"
#include "platform/base/Text.h"
#include "platform/dao/DaoBulkCache.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoFieldExtremes.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/DaoUpsert.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Loading and listing limits of one item.
constexpr int kMaxLoadItem = 50;
// The load asks the progress display this often (rows).
constexpr int kProgressRows = 64;
// The stored rows each scan of the other years reads at each of the check's progress steps.
constexpr int kScanRows = 512;

// One database table and the block of dictionary columns it stores. The load turns a column into a
// value slot by subtracting firstColumn, so column 90 in the block 88 to 143 is slot 2.
struct TableSpec
{
    int mask;
    // Both ends are inclusive. The blocks must not overlap, or one file column would be written to
    // two tables; columns 0 and 23 lie in no block, so no value slot is made for them.
    int firstColumn;
    int lastColumn;
    // An annual table holds a row per student and year, so the year joins its key, and its bounds
    // must also take in the rows of other years.
    bool annual;
};

// In the order the rows are written.
constexpr std::array<TableSpec, 4> kTables = {{{TM_STUDENT_BACKGROUND, 1, 22, false},
                                               {TM_ANNUAL_BACKGROUND, 24, 30, true},
                                               {TM_ANNUAL_OUTCOME, 88, 143, true},
                                               {TM_ANNUAL_OPTIONAL_BACKGROUND, 31, 87, true}}};

QString FieldOf(int column)
{
    return QString::fromLatin1(BuiltInColumnTable[column].name);
}

// The number parsers use the count for the sign: an odd count is negative, so "-5" is -5 and "--5"
// is 5. A result equal to the text's length means there are no digits, which is also the case for
// an empty text.
int LeadingMinus(const QString &text)
{
    int count = 0;
    while (count < text.size() && text[count] == QLatin1Char('-'))
        ++count;
    return count;
}

// QChar::isSpace, without its table look-up for the common characters.
bool IsSpace(QChar c)
{
    const char16_t u = c.unicode();
    // Below 0x80 the white space is the space and the run from tab to carriage return, codes 9 to
    // 13.
    return u < 0x80 ? u == ' ' || (u >= '\t' && u <= '\r') : c.isSpace();
}

// The check's progress display that also moves the scans of the other years' rows on a few
// rows at each of its steps: the reading shares the check's pass, its display and its Cancel.
class CScanningProgress : public CImportProgress
{
public:
    // Keeps a reference to the scans, not a copy, so the vector must outlive this object. The
    // inner display may be null; then the answer is to go on.
    CScanningProgress(CImportProgress *inner, const std::vector<std::unique_ptr<CDaoExtremesScan>> &scans)
        : m_inner(inner), m_scans(scans)
    {}
    bool SetRowsDone(int done, int rows) override { return !m_inner || m_inner->SetRowsDone(done, rows); }
    bool SetRowsChecked(int done, int rows) override
    {
        // The scans move on before the display is asked, so they advance even when there is no
        // display.
        Step();
        return !m_inner || m_inner->SetRowsChecked(done, rows);
    }
    // false once every scan has ended.
    bool Step()
    {
        // In the loop below, Step stands left of the ||, so each scan gets its turn. With the
        // operands swapped, the first unfinished scan would keep the later ones from moving.
        bool more = false;
        for (const auto &scan : m_scans)
            more = (scan && scan->Step(kScanRows)) || more;
        return more;
    }

private:
    CImportProgress *m_inner;
    const std::vector<std::unique_ptr<CDaoExtremesScan>> &m_scans;
};

// Trims white space at both ends without a new text.
void TrimInPlace(QString &text)
{
    // The end is found first and stops the search for the beginning: a text of nothing but white
    // space gives end 0 and begin 0 and becomes empty.
    qsizetype end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    qsizetype begin = 0;
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    // The tail is cut before the front is removed, because end counts from the untrimmed start. A
    // text without outer white space is not touched at all.
    if (end < text.size())
        text.truncate(end);
    if (begin > 0)
        text.remove(0, begin);
}

// Takes ASCII digits only. The parsers compute a digit's value by subtracting '0', which would
// give nonsense for the digits of other scripts that QChar::isDigit accepts.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads the dictionary's descriptions of the student columns, to put them back.
struct DictionarySnapshot
{
    // Copies the descriptions while the dictionary is still untouched. Perennial columns count
    // from 0 and annual ones from kFirstAnnualColumn, so each list index has to be shifted by its
    // own base, here and in Restore.
    explicit DictionarySnapshot(const CDatabaseDesc &dictionary) : modified(dictionary.IsModified())
    {
        perennial.resize(static_cast<size_t>(dictionary.GetPerennialCount()));
        for (int i = 0; i < dictionary.GetPerennialCount(); ++i)
            dictionary.GetPerennialColumnDesc(i, perennial[static_cast<size_t>(i)]);
        annual.resize(static_cast<size_t>(dictionary.GetAnnualCount()));
        for (int i = 0; i < dictionary.GetAnnualCount(); ++i)
            dictionary.GetAnnualColumnDesc(kFirstAnnualColumn + i, annual[static_cast<size_t>(i)]);
    }
    void Restore(CDatabaseDesc &dictionary) const
    {
        for (size_t i = 0; i < perennial.size(); ++i)
            dictionary.SetPerennialColumnDesc(static_cast<int>(i), perennial[i]);
        for (size_t i = 0; i < annual.size(); ++i)
            dictionary.SetAnnualColumnDesc(kFirstAnnualColumn + static_cast<int>(i), annual[i]);
        // The flag goes back last, so that whatever the setters above do to it has no lasting
        // effect.
        dictionary.SetModified(modified);
    }

    bool modified;
    std::vector<CPerennialColumnDesc> perennial;
    std::vector<CAnnualColumnDesc> annual;
};

} // namespace

// The index is the position in the user's list. SeparatorText and the counts in
// ProposedItemSeparator use the same order, so the lists must change together. An index out of
// range gives a null character.
QChar TextParser::SeparatorAt(int index)
{
    static const QChar separators[kSeparatorCount] = {QLatin1Char(';'),  QLatin1Char(','), QLatin1Char(':'),
                                                      QLatin1Char('\\'), QLatin1Char('|'), QLatin1Char('\n'),
                                                      QLatin1Char('\t')};
    return index >= 0 && index < kSeparatorCount ? separators[index] : QChar();
}

QString TextParser::SeparatorText(int index)
{
    static const char *const texts[kSeparatorCount] = {";", ",", ":", "\\", "|", "<return>", "<tab>"};
    return index >= 0 && index < kSeparatorCount ? QString::fromLatin1(texts[index]) : QString();
}

// Returns an index for SeparatorAt, not a character. The separator found most often outside quotes
// in the first line wins, and comma is the answer when the file can't be opened or the line holds
// none. The line "a;b;c,d" counts two semicolons and one comma, so the result is 0.
int TextParser::ProposedItemSeparator(const QString &path)
{
    constexpr int kComma = 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kComma;
    // The separators are ASCII: the first line's bytes tell, whatever the file's encoding.
    const QByteArray line = file.readLine(1 << 20);
    std::array<int, kSeparatorCount> counts{};
    bool quoted = false;
    for (const char c : line) {
        // A doubled quote inside a quoted item flips the state twice and so leaves it as it was.
        if (c == '"')
            quoted = !quoted;
        // Line ends are passed over, so the return character, although it is in the list, is never
        // proposed as the item separator.
        if (quoted || c == '\n' || c == '\r')
            continue;
        for (int i = 0; i < kSeparatorCount; ++i)
            if (SeparatorAt(i) == QLatin1Char(c))
                ++counts[static_cast<size_t>(i)];
    }
    // max_element gives the first of equal counts, so on a tie the separator earlier in the list
    // wins: one semicolon and one comma propose the semicolon.
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most > 0 ? static_cast<int>(most - counts.begin()) : kComma;
}

// Opens nothing yet; the reader only learns the separators. The document may be null, in which
// case layout changes and the reading of stored extremes are left out, while ApplyAndLoad needs a
// dictionary.
TextParser::TextParser(const QString &path, CDaoDatabase *pDatabase, CDatabaseDesc *pDictionary, QChar itemSeparator,
                       QChar studentSeparator, CJOVDoc *pDoc)
    : m_reader(itemSeparator, studentSeparator), m_strPath(path), m_pDatabase(pDatabase), m_pDictionary(pDictionary),
      m_itemSeparator(itemSeparator), m_studentSeparator(studentSeparator), m_pDoc(pDoc)
{}

TextParser::~TextParser() = default;

BOOL TextParser::OpenFile()
{
    return m_reader.Open(m_strPath) ? TRUE : FALSE;
}

void TextParser::CloseFile()
{
    m_reader.Close();
}

// Needs the pages to be set, since every question and message goes through them. Once the file is
// open, it is closed again whatever way the wizard ends.
BOOL TextParser::Import()
{
    m_bCancelled = false;
    if (!m_pPages)
        return FALSE;
    if (!OpenFile()) {
        m_pPages->ShowError(QStringLiteral("Couldn't open the file %1.").arg(m_strPath));
        return FALSE;
    }
    const BOOL result = RunWizard();
    CloseFile();
    return result;
}

// Returns TRUE only after a committed load. A cancel on a page or during the load returns FALSE
// without a message, while a failure is shown before returning.
BOOL TextParser::RunWizard()
{
    m_strError.clear();
    if (!ScanShape()) {
        m_pPages->ShowError(m_strError);
        return FALSE;
    }
    int header = 1;
    if (!m_pPages->AskHeaderRow(*this, header))
        return FALSE;
    // Must be set before InitColumns, which takes the column names from the first row or makes
    // them up depending on this flag. It is kept as 0 or 1 because row counts subtract it.
    m_bHeader = header ? 1 : 0;
    InitColumns();

    CImportMatchState state;
    // At first no file column is paired, and the variables before kFirstTeacherColumn are on
    // offer.
    for (int i = 0; i < m_nColumnCount; ++i)
        state.unpaired.push_back(i);
    for (int column = 0; column < kFirstTeacherColumn; ++column)
        state.candidates.push_back(column);
    state.columns = m_aColumns;
    // Matching and review alternate until the review is accepted. A review that ends in neither OK
    // nor Cancel goes back to the matching page with its edits kept in the state.
    while (true) {
        if (!m_pPages->RunMatch(*this, state))
            return FALSE;
        m_aColumns = state.columns;
        // The review edits a copy, so that a cancelled review leaves the matched columns alone.
        CImportColumnArray review = m_aColumns;
        const CImportPages::ReviewResult result = m_pPages->RunReview(*this, review);
        if (result == CImportPages::kReviewCancel)
            return FALSE;
        m_aColumns = review;
        state.columns = review;
        if (result == CImportPages::kReviewOK)
            break;
    }
    int names = CImportPages::kFileNames;
    bool showNew = false;
    // Leaving this question does not cancel the import: it goes on with the dictionary's current
    // names and adds nothing to the grid.
    if (m_bHeader && !m_pPages->AskVariableNames(names, showNew)) {
        names = CImportPages::kCurrentNames;
        showNew = false;
    }
    const std::unique_ptr<CImportProgress> progress = m_pPages->MakeProgress();
    if (ApplyAndLoad(state.year, m_bHeader && names == CImportPages::kFileNames, showNew, progress.get()))
        return TRUE;
    // The list of problems takes precedence over the single error text, as a failed check fills
    // both. A cancel has neither problems nor anything to tell the user.
    if (!m_problems.IsEmpty())
        m_pPages->ShowProblems(m_problems, m_strPath);
    else if (!m_bCancelled)
        m_pPages->ShowError(m_strError);
    return FALSE;
}

// Walks through the whole file once, without keeping any item, to count rows and to take the
// column count from the first row. With ";" between items, "a;b;c" followed by "1;2;3" gives 3
// columns and 2 rows, and the last row counts even without a line end. The row count includes a
// header row.
BOOL TextParser::ScanShape()
{
    // Stays at -1 when the scan fails, so no later method takes an old count for this file's.
    m_nColumnCount = -1;
    m_nRowCount = 0;
    Rewind();
    if (m_reader.GetEncoding() == CDelimitedReader::kUtf16) {
        m_strError = QStringLiteral("Row 1 is UTF-16 text, which cannot be imported. Save the file as UTF-8 text and "
                                    "import it again.");
        return FALSE;
    }
    int firstEntries = -1;
    int entries = 0;
    while (true) {
        const CDelimitedReader::Ending ending = m_reader.SkipItem();
        if (ending == CDelimitedReader::kNothing)
            break;
        ++entries;
        // The row being read is not counted yet, hence the + 1 in the messages; entries already
        // includes the current item.
        if (m_reader.HasEncodingError()) {
            m_strError = EncodingErrorText(m_nRowCount + 1, entries);
            return FALSE;
        }
        // Another item follows in the same row. What comes below runs once per row, at its last
        // item.
        if (ending == CDelimitedReader::kItemEnd)
            continue;
        if (m_reader.HasQuoteError()) {
            m_strError = QStringLiteral("Row %1, column %2 has a quoted item whose closing quote is missing.")
                             .arg(m_nRowCount + 1)
                             .arg(entries);
            return FALSE;
        }
        // A row of another length is told with every other problem of the file, before the load.
        if (firstEntries < 0)
            firstEntries = entries;
        ++m_nRowCount;
        entries = 0;
        if (ending == CDelimitedReader::kFileEnd)
            break;
    }
    if (firstEntries < 0) {
        m_strError = QStringLiteral("The file holds no rows.");
        return FALSE;
    }
    // The first row sets the length that every other row is measured against.
    m_nColumnCount = firstEntries;
    Rewind();
    return TRUE;
}

// Takes the byte from the reader's present state, so it has to be called before the reader moves
// on. The byte is written as two hexadecimal digits with a leading zero if needed.
QString TextParser::EncodingErrorText(int row, int column) const
{
    return QStringLiteral("Row %1, column %2 holds the byte 0x%3, which is not UTF-8 text, although the rest of the "
                          "file is UTF-8. Correct the file or save it again as UTF-8 text, then import it again.")
        .arg(row)
        .arg(column)
        .arg(m_reader.GetBadByte(), 2, 16, QLatin1Char('0'));
}

void TextParser::Rewind()
{
    m_reader.Rewind();
}

BOOL TextParser::SkipRow()
{
    return m_reader.SkipRow() ? TRUE : FALSE;
}

// TRUE means that another item follows in the same row. The last item of a row is skipped too, but
// gives FALSE.
BOOL TextParser::SkipItem()
{
    return m_reader.SkipItem() == CDelimitedReader::kItemEnd ? TRUE : FALSE;
}

QString TextParser::ReadItemText()
{
    QString item;
    m_reader.ReadItem(item);
    return item;
}

// Row 0 is the first row of the file, header or not. Each call reads from the start of the file,
// so the cost grows with the row number, and the reader is left behind the item.
QString TextParser::GetItem(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_nColumnCount || row >= m_nRowCount) {
        m_strError = QStringLiteral("bad column or row number.");
        return {};
    }
    Rewind();
    for (int i = 0; i < row; ++i)
        SkipRow();
    for (int j = 0; j < column; ++j)
        SkipItem();
    return ReadItemText();
}

// Lists one row's items as they stand in the file, or one column's items trimmed. The limit counts
// rows and applies to the column case only; a negative one means all rows. A header row is not
// left out.
QStringList TextParser::FillItemList(BOOL byRow, int index, int limit)
{
    QStringList items;
    Rewind();
    if (byRow) {
        for (int i = 0; i < index; ++i)
            SkipRow();
        QString item;
        for (int j = 0; j < m_nColumnCount; ++j) {
            if (m_reader.ReadItem(item) == CDelimitedReader::kNothing)
                break;
            items << item;
        }
        return items;
    }
    const int rows = (limit < 0 || limit >= m_nRowCount) ? m_nRowCount : limit;
    QStringList row;
    for (int i = 0; i < rows; ++i) {
        if (!ReadRowItems(row))
            break;
        // A row too short for the column gives an empty text, so that the list index remains the
        // row number.
        items << (index < row.size() ? row[index] : QString());
    }
    return items;
}

bool TextParser::ReadRowItems(QStringList &items)
{
    int count = 0;
    const bool read = ReadRowItems(m_aRowItems, count);
    items.clear();
    for (int j = 0; j < count; ++j)
        items << m_aRowItems[static_cast<size_t>(j)];
    return read;
}

// Reads one row into a buffer that is used again from row to row. The buffer grows but never
// shrinks, so only the first count entries belong to this row; those behind them are left from
// longer rows. FALSE means that no item was left to read.
bool TextParser::ReadRowItems(std::vector<QString> &items, int &count)
{
    count = 0;
    while (true) {
        if (count >= static_cast<int>(items.size()))
            items.resize(static_cast<size_t>(count) + 1);
        // The reference is taken after the resize, which may move the entries and would leave an
        // earlier reference dangling.
        QString &item = items[static_cast<size_t>(count)];
        const CDelimitedReader::Ending ending = m_reader.ReadItem(item);
        // The input ended where an item was expected: items already read still form a row.
        if (ending == CDelimitedReader::kNothing)
            return count > 0;
        TrimInPlace(item);
        ++count;
        if (ending != CDelimitedReader::kItemEnd)
            return true;
    }
}

// Reads the whole file on each call, so callers keep the list instead of asking per item. As rows
// of another length are dropped, a position in the list is not a row number.
QStringList TextParser::ColumnItems(int column)
{
    QStringList items;
    Rewind();
    if (m_bHeader)
        SkipRow();
    // A row of another length holds its items in other columns: it is no column's evidence.
    int count = 0;
    while (ReadRowItems(m_aRowItems, count)) {
        if (count == m_nColumnCount && column >= 0 && column < count)
            items << m_aRowItems[static_cast<size_t>(column)];
    }
    return items;
}

// Uses the load's own number parser, so a number too large to store fails here as well. Empty
// items pass, and a column with nothing but empty items therefore counts as integer. The first
// item that fails is kept for the message.
BOOL TextParser::IsIntegerColumn(int column)
{
    for (const QString &item : ColumnItems(column)) {
        int value = 0;
        QString reason;
        if (!item.isEmpty() && !ParseNumber(item, value, reason)) {
            m_strOffendingItem = item;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL TextParser::IsDecimalColumn(int column)
{
    for (const QString &item : ColumnItems(column)) {
        int value = 0;
        QString reason;
        if (!item.isEmpty() && !ParseDecimal(item, value, reason)) {
            m_strOffendingItem = item;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL TextParser::IsYesNoColumn(int column)
{
    for (const QString &item : ColumnItems(column)) {
        int value = 0;
        QString reason;
        if (item.isEmpty())
            continue;
        // The value decides, not the spelling: "01" reads as 1 and passes, while "2" and "yes" do
        // not.
        if (!ParseNumber(item, value, reason) || value < 0 || value > 1) {
            m_strOffendingItem = item;
            return FALSE;
        }
    }
    return TRUE;
}

BOOL TextParser::CheckDateColumn(int column, const CImportColumn &record)
{
    // The parser is a shared member whose format is also set elsewhere, so it has to be set before
    // each use.
    m_dateParser.SetFormat(CDateParser::FormatFromListIndex(record.m_nDateFormat));
    for (const QString &item : ColumnItems(column)) {
        if (!item.isEmpty() && !m_dateParser.Parse(item)) {
            m_strOffendingItem = item;
            return FALSE;
        }
    }
    return TRUE;
}

// Looks for a format that reads the column's first ten filled items. If there is one, its list
// index comes back without examples; otherwise the proposal carries up to three items to show to
// the user. A column without any filled item gets format 0, since an empty list satisfies every
// format.
TextParser::DateFormatProposal TextParser::ProposedDateFormat(int column)
{
    QStringList first;
    for (const QString &item : ColumnItems(column)) {
        if (!item.isEmpty())
            first << item;
        if (first.size() == 10)
            break;
    }
    // A format reads an item best when it parses it and writes its year with as many digits: the
    // two-digit formats also take "2001", but "mm/dd/yyyy" is what such a file has. A column
    // that mixes the two is still read by a two-digit format.
    auto yearDigits = [](const QString &item) {
        const QString trimmed = item.trimmed();
        const qsizetype last = std::max(trimmed.lastIndexOf(QLatin1Char('/')), trimmed.lastIndexOf(QLatin1Char('-')));
        // The year is taken as what follows the last slash or hyphen: in "3/4/2001" that is 8 - 3
        // - 1 = 4 digits. Without either, day and month are taken to fill four characters, so
        // "030401" leaves 2.
        return last >= 0 ? trimmed.size() - last - 1 : trimmed.size() - 4;
    };
    constexpr int kFormats = static_cast<int>(std::size(CDateParser::kListTexts));
    CDateParser parser;
    auto reads = [&](int index, const QString &item, bool sameDigits) {
        parser.SetFormat(CDateParser::FormatFromListIndex(index));
        const bool fourDigits = QLatin1String(CDateParser::kListTexts[index]).endsWith(QLatin1String("yyyy"));
        return parser.Parse(item) && (!sameDigits || (yearDigits(item) == 4) == fourDigits);
    };
    // The first pass also demands matching year digits, the second only that the items parse. In
    // each pass the format that comes first in the list wins.
    for (const bool sameDigits : {true, false}) {
        for (int index = 0; index < kFormats; ++index) {
            if (std::all_of(first.begin(), first.end(),
                            [&](const QString &item) { return reads(index, item, sameDigits); }))
                return {index, {}};
        }
    }
    // None reads them all: up to three of the items go with the question, those no format
    // reads first, so that the user sees how the column writes its dates.
    DateFormatProposal proposal;
    QStringList others;
    for (const QString &item : first) {
        bool someFormat = false;
        for (int index = 0; index < kFormats && !someFormat; ++index)
            someFormat = reads(index, item, false);
        (someFormat ? others : proposal.unread) << item;
    }
    proposal.unread += others;
    proposal.unread = proposal.unread.mid(0, 3);
    return proposal;
}

// Tries every item of the column as the load would, and reports which are refused and which lie
// outside the bounds. An item outside still loads; the widened bounds tell what range would take
// it in. With bounds 0 to 10, the items 12 and -3 give two outside and widened bounds of -3 to 12.
TextParser::ColumnReview TextParser::ReviewColumn(int column, const CImportColumn &record)
{
    ColumnReview review;
    review.lowerBound = review.widenedLower = record.m_fLowerBound;
    review.upperBound = review.widenedUpper = record.m_fUpperBound;
    const QStringList items = ColumnItems(column);
    review.items.reserve(static_cast<size_t>(items.size()));
    // The conversion writes into the record it is given and the preparation changes its
    // categories, so both work on a copy.
    CImportColumn loading = record;
    PrepareForLoad(loading);
    const bool bounded = record.m_nType == CT_NUMBER || record.m_nType == CT_DECIMAL;
    CPerennialColumnDesc decimal;
    // Serves only for its conversion from stored to shown units, which the bounds of a Decimal
    // column are in.
    decimal.SetType(CT_DECIMAL);
    // A bound at the no-bound codes (in shown units for a Decimal) is none.
    const float limit =
        record.m_nType == CT_DECIMAL ? decimal.ToDisplayValue(kBoundLimit) : static_cast<float>(kBoundLimit);
    const bool hasLower = record.m_fLowerBound > -limit;
    const bool hasUpper = record.m_fUpperBound < limit;
    review.hasLowerBound = hasLower;
    review.hasUpperBound = hasUpper;
    CImportProblems::Kind kind = CImportProblems::kOther;
    for (const QString &text : items) {
        ColumnReview::Item &item = review.items.emplace_back();
        item.text = text;
        if (record.IsIgnored())
            continue;
        if (!ConvertItem(text, loading, kind, &item.reason)) {
            item.loads = false;
            // review.loads is still true at the first refused item only, so that item is the one
            // kept as the offending one.
            if (review.loads)
                m_strOffendingItem = text;
            review.loads = false;
            ++review.refused;
            continue;
        }
        item.reason.clear();
        // An empty number was converted to the missing code, which must not be compared with the
        // bounds: it would count as outside and widen them to the code.
        if (!bounded || text.isEmpty())
            continue;
        const float value = record.m_nType == CT_DECIMAL ? decimal.ToDisplayValue(loading.m_nValue)
                                                         : static_cast<float>(loading.m_nValue);
        item.outside = (hasLower && value < record.m_fLowerBound) || (hasUpper && value > record.m_fUpperBound);
        if (!item.outside)
            continue;
        ++review.outside;
        review.widenedLower = std::min(review.widenedLower, value);
        review.widenedUpper = std::max(review.widenedUpper, value);
    }
    return review;
}

BOOL TextParser::CheckColumn(int column, const CImportColumn &record)
{
    return ReviewColumn(column, record).loads ? TRUE : FALSE;
}

// Tells by form only, not by size. An empty text and a text of minus signs alone pass too;
// ToInteger turns both into the missing code.
BOOL TextParser::IsInteger(const QString &text)
{
    for (qsizetype i = LeadingMinus(text); i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            m_strOffendingItem = text;
            return FALSE;
        }
    }
    return TRUE;
}

// Expects a text that IsInteger accepts, since it does not test the characters itself. "-12" gives
// 1, then 12, and the odd sign count makes it -12.
int TextParser::ToInteger(const QString &text)
{
    const int signs = LeadingMinus(text);
    if (signs == text.size())
        return kMissingNumber;
    int value = 0;
    for (qsizetype i = signs; i < text.size(); ++i)
        value = value * 10 + (text[i].unicode() - '0');
    return signs % 2 ? -value : value;
}

// Accepts digits, at most one point and digits again, each part optional: "12", "12." and ".5"
// pass, and so do "." and an empty text. "1.2.3" stops at the second point and fails.
BOOL TextParser::IsDecimal(const QString &text)
{
    qsizetype i = LeadingMinus(text);
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == QLatin1Char('.'))
        ++i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i != text.size()) {
        m_strOffendingItem = text;
        return FALSE;
    }
    return TRUE;
}

// Counts what follows the first point without looking at it: "1.25" gives 2, "7" and "7." give 0.
int TextParser::CountDecimals(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : static_cast<int>(text.size() - dot - 1);
}

// Stops at the first character that doesn't fit, without telling. Each decimal digit is weighted
// with a factor ten times smaller than the last one: "-2.5" is 2 + 5 * 0.1, then negated.
float TextParser::ToFloat(const QString &text)
{
    const int signs = LeadingMinus(text);
    float value = 0.0f;
    qsizetype i = signs;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = value * 10.0f + static_cast<float>(text[i].unicode() - '0');
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        float factor = 0.1f;
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            value += static_cast<float>(text[i].unicode() - '0') * factor;
            factor /= 10.0f;
        }
    }
    return signs % 2 ? -value : value;
}

// Reads a whole number into value, which stays unchanged when the text is refused. Unlike
// IsInteger it refuses an empty text and a lone minus, so callers sort out empty items beforehand.
bool TextParser::ParseNumber(const QString &text, int &value, QString &reason)
{
    const int signs = LeadingMinus(text);
    qint64 magnitude = 0;
    if (signs == text.size()) {
        reason = QStringLiteral("couldn't convert string %1 to integer.").arg(MessageExcerpt(text));
        return false;
    }
    for (qsizetype i = signs; i < text.size(); ++i) {
        // The size is tested before the next digit is added, so the magnitude stays within ten
        // times the limit plus 9 and cannot overflow 64 bits however long the text is.
        if (!IsDigit(text[i]) || magnitude > kMissingNumber) {
            reason = QStringLiteral("couldn't convert string %1 to integer.").arg(MessageExcerpt(text));
            return false;
        }
        magnitude = magnitude * 10 + (text[i].unicode() - '0');
    }
    // The missing and no-value codes cannot be stored as values.
    if (magnitude >= kMissingNumber) {
        reason = QStringLiteral("the number %1 is too large to store (it would read as a missing value).")
                     .arg(MessageExcerpt(text));
        return false;
    }
    value = static_cast<int>(signs % 2 ? -magnitude : magnitude);
    return true;
}

// Reads a decimal number into an integer count of hundredths, without floating point, so no
// rounding creeps in. For two stored places, "-3.5" has whole 3 and fraction 5, padded to 50, and
// gives -350; "3.05" gives 305. The stored value stays unchanged on a refusal.
bool TextParser::ParseDecimal(const QString &text, int &stored, QString &reason)
{
    const int signs = LeadingMinus(text);
    qint64 whole = 0;
    qint64 fraction = 0;
    int decimals = 0;
    int digits = 0;
    qsizetype i = signs;
    const auto bad = [&text]() {
        return QStringLiteral("couldn't convert string %1 to a decimal number.").arg(MessageExcerpt(text));
    };
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        whole = whole * 10 + (text[i].unicode() - '0');
        // Stopping here keeps both the next step and the later multiplication by 100 within 64
        // bits.
        if (whole > kMissingNumber) {
            reason = bad();
            return false;
        }
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits, ++decimals) {
            // Surplus places are refused, not rounded, even if the digit is a zero.
            if (decimals >= kStoredDecimalPlaces) {
                reason = QStringLiteral("the decimal number %1 has more than %2 decimal places.")
                             .arg(MessageExcerpt(text))
                             .arg(kStoredDecimalPlaces);
                return false;
            }
            fraction = fraction * 10 + (text[i].unicode() - '0');
        }
    }
    // A character left over or no digit at all is refused, so "." and "-" fail although "5." and
    // ".5" pass.
    if (i != text.size() || digits == 0) {
        reason = bad();
        return false;
    }
    // Brings the fraction to the full number of places: without it, "3.5" and "3.05" would both be
    // stored as 305.
    for (int d = decimals; d < kStoredDecimalPlaces; ++d)
        fraction *= 10;
    const qint64 magnitude = whole * 100 + fraction;
    if (magnitude >= kMissingNumber) {
        reason = QStringLiteral("the decimal number %1 is too large to store.").arg(MessageExcerpt(text));
        return false;
    }
    stored = static_cast<int>(signs % 2 ? -magnitude : magnitude);
    return true;
}

// Starts all columns afresh, which drops any earlier pairing. Made-up names count from 0, so the
// first column is "Column #0".
void TextParser::InitColumns()
{
    m_aColumns.assign(static_cast<size_t>(std::max(m_nColumnCount, 0)), CImportColumn());
    const QStringList header = m_bHeader ? FillItemList(TRUE, 0) : QStringList();
    for (int i = 0; i < m_nColumnCount; ++i) {
        m_aColumns[static_cast<size_t>(i)].m_strName =
            m_bHeader ? (i < header.size() ? header[i].trimmed() : QString()) : QStringLiteral("Column #%1").arg(i);
    }
    Rewind();
}

// Runs the steps in an order that limits what has to be undone: the check comes first and changes
// neither dictionary nor database, then the dictionary and layout are changed, then the rows are
// loaded. Returns FALSE with the problems, an error text or the cancelled flag set.
BOOL TextParser::ApplyAndLoad(int year, bool fileNames, bool showNew, CImportProgress *pProgress)
{
    m_bCancelled = false;
    m_problems = CImportProblems();
    m_nYear = year;
    m_nStudentIDColumn = -1;
    for (size_t i = 0; i < m_aColumns.size(); ++i) {
        // The search runs on to the end, so if several columns are paired with the Student ID, the
        // last one counts.
        if (m_aColumns[i].m_nColumn == kColumnStudentID)
            m_nStudentIDColumn = static_cast<int>(i);
    }
    if (m_nStudentIDColumn < 0) {
        m_strError = QStringLiteral("Student ID is required to be selected for Import");
        return FALSE;
    }
    // The names written into the dictionary are held to the rule of typed ones.
    for (size_t i = 0; fileNames && i < m_aColumns.size(); ++i) {
        const CImportColumn &record = m_aColumns[i];
        const QString problem =
            record.IsIgnored() ? QString() : CheckStorableText(record.m_strName, QStringLiteral("variable name"));
        if (!problem.isEmpty()) {
            m_strError = QStringLiteral("Row 1, column %1: %2").arg(i + 1).arg(problem);
            return FALSE;
        }
    }
    // Check and preparation work on copies, so a failed check leaves the user's columns without
    // the merged categories, ready for another try. Only a passed check makes the copies the
    // current columns.
    CImportColumnArray records = m_aColumns;
    for (CImportColumn &record : records)
        PrepareForLoad(record);
    // Needs m_nYear, set above, and must come before the check, whose progress steps move these
    // scans along.
    StartOtherYearsScan();
    if (!CheckRows(records, pProgress)) {
        m_otherYears.clear();
        return FALSE;
    }
    m_aColumns = std::move(records);

    // Taken after the check and before the first change to the dictionary, so the failed paths
    // above have nothing to restore.
    const DictionarySnapshot before(*m_pDictionary);
    std::vector<int> layoutBefore;
    if (m_pDoc)
        layoutBefore = m_pDoc->m_preferences.m_layoutGrid.m_anColumns;
    const std::vector<int> widthsBefore = m_pDoc ? m_pDoc->m_preferences.m_layoutGrid.m_anWidths : std::vector<int>();

    for (CImportColumn &record : m_aColumns) {
        if (record.IsIgnored())
            continue;
        CColumnDesc &desc = record.CurrentDesc();
        if (fileNames)
            desc.SetColName(record.m_strName);
        if (record.m_bAnnual)
            m_pDictionary->SetAnnualColumnDesc(record.m_nColumn, record.m_annualDesc);
        else
            m_pDictionary->SetPerennialColumnDesc(record.m_nColumn, record.m_perennialDesc);
        if (showNew && m_pDoc) {
            CColumnLayout &layout = m_pDoc->m_preferences.m_layoutGrid;
            const auto &shown = layout.m_anColumns;
            // A variable that the grid already shows is not inserted a second time.
            if (std::find(shown.begin(), shown.end(), record.m_nColumn) == shown.end())
                layout.InsertColumn(record.m_nColumn, layout.GetCount() - 1);
        }
    }
    m_pDictionary->SetModified(TRUE);

    // LoadRows reads from where the reader stands and takes m_nRowCount as the number of students.
    // The reader must therefore be behind the header, and the header must be taken off the count.
    Rewind();
    m_nRowCount = m_nRowCount < 0 ? 0 : m_nRowCount;
    if (m_bHeader) {
        SkipRow();
        --m_nRowCount;
    }
    // The empty text is what later tells a failed save by the caller from a failure in the load
    // itself.
    m_strError.clear();
    const auto load = [this, pProgress]() { return LoadRows(pProgress) != FALSE; };
    // A load runner gets the load as a function and decides on the result, so it can join the load
    // with a save of its own. Without one, the load runs directly.
    const bool loaded = m_loadRunner ? m_loadRunner(load) : load();
    m_otherYears.clear();
    if (loaded)
        return TRUE;
    // Nothing failed in the load, yet nothing was committed: the caller's save failed.
    if (!m_bCancelled && m_strError.isEmpty())
        m_strError = QStringLiteral("The imported students could not be saved with the project, so nothing was "
                                    "imported.");
    before.Restore(*m_pDictionary);
    if (m_pDoc) {
        m_pDoc->m_preferences.m_layoutGrid.m_anColumns = layoutBefore;
        m_pDoc->m_preferences.m_layoutGrid.m_anWidths = widthsBefore;
    }
    // Gives the header back to the count, since the check subtracts it again if the import is
    // tried once more.
    if (m_bHeader)
        ++m_nRowCount;
    return FALSE;
}

// Adds the categories the user created for this import to the description's list, where
// ConvertItem looks items up. It appends on each call, so it is meant to run once on a given copy
// of a record.
void TextParser::PrepareForLoad(CImportColumn &record)
{
    if (record.IsIgnored() || record.m_nType != CT_CATEGORY)
        return;
    CCategoryArray categories = record.CurrentDesc().GetCategoryArray();
    categories.Append(record.m_newCategories);
    record.m_existingCategories = categories;
    record.CurrentDesc().SetCategoryArray(categories);
}

// Checks one trimmed item and leaves its value in the record: m_strText for text, m_date for a
// date, m_nValue for the rest. FALSE comes with the kind of problem, and with a text if a reason
// was asked for.
bool TextParser::ConvertItem(const QString &item, CImportColumn &record, CImportProblems::Kind &kind, QString *reason)
{
    // Cleared first, so a refused item or an empty text, date or yes/no item can't pass on the
    // value of the row before.
    record.m_bHasValue = 0;
    // Past the listed problems no reason is asked for, and none is made.
    QString unused;
    QString &why = reason ? *reason : unused;
    const auto refuse = [&kind](CImportProblems::Kind found) {
        kind = found;
        return false;
    };
    if (item.isEmpty() && record.m_nColumn == kColumnStudentID) {
        if (reason)
            why = QStringLiteral("Student ID info doesn't exist.");
        return refuse(CImportProblems::kNoStudentID);
    }
    if (item.isEmpty()) {
        // Empty Number, Decimal and Category items store the missing code.
        if (record.m_nType == CT_CATEGORY || record.m_nType == CT_NUMBER || record.m_nType == CT_DECIMAL) {
            record.m_nValue = record.m_nType == CT_CATEGORY ? kMissingCategory : kMissingNumber;
            record.m_bHasValue = 1;
            record.m_bUsed = 1;
        }
        // An empty text, date or yes/no item is accepted but has no value, so the load sets
        // nothing for it and the column does not count as used on its account.
        return true;
    }
    // The limit holds for every type, not only for text: 50 characters pass, 51 are refused.
    if (item.size() > kMaxLoadItem) {
        if (reason)
            why =
                QStringLiteral("the item is longer than %1 characters: %2").arg(kMaxLoadItem).arg(MessageExcerpt(item));
        return refuse(CImportProblems::kTooLong);
    }
    // Texts are held to the rule of typed ones.
    if (const QString problem = CheckStorableText(item, QStringLiteral("item")); !problem.isEmpty()) {
        why = problem;
        return refuse(CImportProblems::kNotStorable);
    }
    switch (record.m_nType) {
    case CT_TEXT:
        // Copies the characters: sharing the item would make the reader reallocate it.
        record.m_strText.truncate(0);
        // The buffer keeps its capacity through the truncation, so later rows can fill it without
        // a new allocation.
        record.m_strText.append(item.constData(), item.size());
        break;
    case CT_NUMBER:
        if (!ParseNumber(item, record.m_nValue, why))
            return refuse(CImportProblems::kNotNumber);
        break;
    case CT_YESNO:
        if (!ParseNumber(item, record.m_nValue, why))
            return refuse(CImportProblems::kNotNumber);
        if (record.m_nValue != 0 && record.m_nValue != 1) {
            if (reason)
                why = QStringLiteral("string <%1> is not a valid Boolean.").arg(MessageExcerpt(item));
            return refuse(CImportProblems::kNotYesNo);
        }
        break;
    case CT_CATEGORY: {
        // Items are matched with the file values of the categories, including those PrepareForLoad
        // added; a negative index means no match.
        const int index = record.CurrentDesc().GetCategoryArray().FindStringValue(item);
        if (index < 0) {
            if (reason)
                why = QStringLiteral("no category of %1 has the file value <%2>.")
                          .arg(MessageExcerpt(record.m_strVarName), MessageExcerpt(item));
            return refuse(CImportProblems::kNotCategory);
        }
        // The category's database value is stored, not its position in the list, which is only
        // good for looking it up.
        record.m_nValue = record.CurrentDesc().GetCategoryArray().GetDBValue(index);
        break;
    }
    case CT_DATE:
        m_dateParser.SetFormat(CDateParser::FormatFromListIndex(record.m_nDateFormat));
        if (!m_dateParser.Parse(item)) {
            if (reason)
                why = QStringLiteral("bad date format:  <%1>").arg(MessageExcerpt(item));
            return refuse(CImportProblems::kNotDate);
        }
        record.m_date = m_dateParser.GetDate();
        break;
    case CT_DECIMAL:
        if (!ParseDecimal(item, record.m_nValue, why))
            return refuse(CImportProblems::kNotNumber);
        break;
    default: why = QStringLiteral("the variable's type is unknown."); return refuse(CImportProblems::kOther);
    }
    record.m_bHasValue = 1;
    record.m_bUsed = 1;
    return true;
}

// FALSE means either problems, with their summary as the error text, or a cancel, with
// m_bCancelled set and everything else emptied so that the wizard shows nothing.
bool TextParser::CheckRows(CImportColumnArray &records, CImportProgress *pProgress)
{
    CScanningProgress scanning(pProgress, m_otherYears);
    const auto cancelled = [this] {
        m_bCancelled = true;
        m_problems = CImportProblems();
        m_strError.clear();
        return false;
    };
    if (!ListProblems(records, m_problems, true, &scanning))
        return cancelled();
    if (!m_problems.IsEmpty()) {
        m_strError = m_problems.Summary();
        return false;
    }
    // The rows of the other years the check left, with the display still answering.
    const int rows = std::max(m_nRowCount - m_bHeader, 0);
    // A short file is checked before the scans are through, so they are finished here. The display
    // gets the full row count each time, as only its Cancel matters now.
    while (scanning.Step()) {
        if (pProgress && !pProgress->SetRowsChecked(rows, rows))
            return cancelled();
    }
    return true;
}

// Lists the problems of one column under a pairing that is not yet applied. The record is copied,
// so the caller's stays as it is, and rows of another length are passed over.
void TextParser::CheckColumnRows(int column, const CImportColumn &record, CImportProblems &problems)
{
    if (column < 0 || column >= m_nColumnCount || record.IsIgnored())
        return;
    // The other columns ignored, so that only this one's items are converted.
    CImportColumnArray records(static_cast<size_t>(m_nColumnCount));
    records[static_cast<size_t>(column)] = record;
    ListProblems(records, problems, false, nullptr);
}

// Goes through the data rows and converts each item to collect what the load would refuse; the
// values themselves are not used. FALSE means only that the user cancelled, so callers must look
// at the problems themselves.
bool TextParser::ListProblems(CImportColumnArray &records, CImportProblems &problems, bool wholeRows,
                              CImportProgress *pProgress)
{
    Rewind();
    if (m_bHeader)
        SkipRow();
    const int rows = std::max(m_nRowCount - m_bHeader, 0);
    std::vector<QString> &items = m_aRowItems;
    int count = 0;
    QString reason;
    CImportProblems::Kind kind = CImportProblems::kOther;
    bool finished = true;
    for (int i = 0; i < rows; ++i) {
        if (pProgress && i % kProgressRows == 0 && !pProgress->SetRowsChecked(i, rows)) {
            finished = false;
            break;
        }
        if (!ReadRowItems(items, count))
            break;
        // The row of the file, as an editor or a spreadsheet numbers it.
        const int row = i + 1 + m_bHeader;
        if (count != m_nColumnCount) {
            // Its items sit in other columns: no column's evidence, the row is told as a row.
            if (!wholeRows)
                continue;
            // Once no more problems are listed they are only counted, which spares building texts
            // that nobody will see.
            if (!problems.IsListing()) {
                problems.Count(CImportProblems::kItemCount);
                continue;
            }
            // The row's start, to find it by.
            QString start;
            // Whole items are joined until the text is longer than 60 characters, so a last long
            // item can take it well beyond that.
            for (int j = 0; j < count && start.size() <= 60; ++j)
                start += (j ? QString(m_itemSeparator) : QString()) + items[static_cast<size_t>(j)];
            problems.Add(CImportProblems::kItemCount, row, 0, QString(), start,
                         QStringLiteral("The row has %1 %2; the first row has %3.")
                             .arg(count)
                             .arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items"))
                             .arg(m_nColumnCount));
            continue;
        }
        for (int j = 0; j < m_nColumnCount; ++j) {
            CImportColumn &record = records[static_cast<size_t>(j)];
            if (record.IsIgnored())
                continue;
            const QString &item = items[static_cast<size_t>(j)];
            const bool listing = problems.IsListing();
            // A refused item doesn't end the row: its other items are still tried, so one row can
            // give several problems.
            if (ConvertItem(item, record, kind, listing ? &reason : nullptr))
                continue;
            if (listing)
                problems.Add(kind, row, j + 1, record.m_strName, item, reason);
            else
                problems.Count(kind);
        }
    }
    Rewind();
    return finished;
}

// Writes the rows from the reader's position on, one row per student in each of the four tables.
// Commit comes as the very last step, and a refused row, a cancel or an exception leaves before
// it. Items are converted again here, since the check kept no values.
BOOL TextParser::LoadRows(CImportProgress *pProgress)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen()) {
        m_strError = QStringLiteral("Couldn't open the StudentBackground Recordset.");
        return FALSE;
    }
    // Nothing is written while a scan still reads (the check ends them).
    for (const auto &scan : m_otherYears) {
        while (scan && scan->Step(kScanRows)) {
        }
    }
    // One set of extremes per file column, filled while the rows are written, which can spare
    // TableExtremes a second reading.
    m_aLoaded.assign(m_aColumns.size(), CDaoFieldExtremes());
    // Marks the year's rows as not counted yet; a count from an earlier load would be wrong now.
    m_nYearRows = -1;
    try {
        const CDaoBulkCache cache(*m_pDatabase);
        CWorkspaceTransaction transaction(*m_pDatabase);
        // One statement per table; each table's value slots are its columns in order.
        std::vector<std::unique_ptr<CDaoUpsert>> writers;
        // The writers are made in the order of kTables, so the same index serves for a table and
        // its writer.
        for (const TableSpec &table : kTables) {
            QStringList fields;
            std::vector<COleVariant> defaults;
            // Every column of the block gets a slot, paired or not, since the slot number is the
            // distance from firstColumn. The defaults are listed in the same order, with the
            // missing code for numbers and categories.
            for (int column = table.firstColumn; column <= table.lastColumn; ++column) {
                fields << FieldOf(column);
                const int type = m_pDictionary->GetColumnType(column);
                if (type == CT_NUMBER || type == CT_DECIMAL)
                    defaults.emplace_back(kMissingNumber);
                else if (type == CT_CATEGORY)
                    defaults.emplace_back(kMissingCategory);
                else
                    defaults.emplace_back();
            }
            QStringList keys = {FieldOf(kColumnStudentID)};
            if (table.annual)
                keys << FieldOf(kColumnYear);
            writers.push_back(std::make_unique<CDaoUpsert>(*m_pDatabase, CDatabaseDesc::GetTableName(table.mask, FALSE),
                                                           keys, fields, defaults));
        }
        // Where each file column's value goes.
        struct Target
        {
            size_t column;
            size_t table;
            int slot;
        };
        std::vector<Target> targets;
        for (size_t j = 0; j < m_aColumns.size(); ++j) {
            const int column = m_aColumns[j].m_nColumn;
            for (size_t t = 0; t < kTables.size(); ++t) {
                // Column 26 falls into the block 24 to 30, which is table 1, slot 2. A column
                // outside all blocks gets no target.
                if (column >= kTables[t].firstColumn && column <= kTables[t].lastColumn)
                    targets.push_back({j, t, column - kTables[t].firstColumn});
            }
        }

        std::vector<QString> &items = m_aRowItems;
        int count = 0;
        QString reason;
        CImportProblems::Kind kind = CImportProblems::kOther;
        for (int i = 0; i < m_nRowCount; ++i) {
            if (pProgress && i % kProgressRows == 0 && !pProgress->SetRowsDone(i, m_nRowCount)) {
                m_bCancelled = true;
                m_strError.clear();
                return FALSE;
            }
            // Builds the error text and returns FALSE, so a caller can return its result directly.
            // A column of -1 means that the whole row is at fault, and the part naming a column is
            // left out.
            const auto fail = [&](int column, const QString &why) {
                m_strError = QStringLiteral("Error putting student %1 in database:\n").arg(i + 1);
                if (column >= 0)
                    m_strError += QStringLiteral("Row %1, column %2 (%3): ")
                                      .arg(i + 1)
                                      .arg(column + 1)
                                      .arg(MessageExcerpt(m_aColumns[static_cast<size_t>(column)].m_strName));
                m_strError += why;
                return FALSE;
            };
            if (!ReadRowItems(items, count))
                return fail(-1, QStringLiteral("Unexpected End Of File reading data "));
            if (m_reader.HasQuoteError())
                return fail(-1, QStringLiteral("a quoted item is not closed."));
            if (m_reader.HasEncodingError())
                return fail(-1, QStringLiteral("the row holds a byte that is not UTF-8 text."));
            if (count != m_nColumnCount)
                return fail(-1, QStringLiteral("Row %1 has %2 entries\nAll previous rows had %3 entries.")
                                    .arg(i + 1)
                                    .arg(count)
                                    .arg(m_nColumnCount));
            for (int j = 0; j < m_nColumnCount; ++j) {
                CImportColumn &record = m_aColumns[static_cast<size_t>(j)];
                record.m_bHasValue = 0;
                if (record.IsIgnored())
                    continue;
                if (!ConvertItem(items[static_cast<size_t>(j)], record, kind, &reason))
                    return fail(j, reason);
            }
            const CImportColumn &idRecord = m_aColumns[static_cast<size_t>(m_nStudentIDColumn)];
            // The ID is the key in every table, so a row without one can't be written at all.
            if (!idRecord.m_bHasValue || idRecord.m_strText.isEmpty())
                return fail(m_nStudentIDColumn, QStringLiteral("Student ID info doesn't exist."));
            for (size_t t = 0; t < writers.size(); ++t) {
                writers[t]->SetKeyText(0, idRecord.m_strText);
                if (kTables[t].annual)
                    writers[t]->SetKeyInt(1, m_nYear);
            }
            for (const Target &target : targets) {
                const CImportColumn &record = m_aColumns[target.column];
                // The slot is left unset for this row, so that no value of an earlier student is
                // handed over in its place.
                if (!record.m_bHasValue)
                    continue;
                CDaoUpsert &writer = *writers[target.table];
                if (record.m_nType == CT_TEXT) {
                    writer.SetValueText(target.slot, record.m_strText);
                } else if (record.m_nType == CT_DATE) {
                    // The tables hold dates as OLE date numbers, whole days with the time of day
                    // as the fraction.
                    writer.SetValueDouble(target.slot, COleDateTime(record.m_date).m_dt);
                } else {
                    writer.SetValueInt(target.slot, record.m_nValue);
                    // An empty item arrives here as the missing code, so the codes go along as
                    // limits that mark what is no real value.
                    if (record.m_nType == CT_NUMBER || record.m_nType == CT_DECIMAL)
                        m_aLoaded[target.column].Add(record.m_nValue, -kMissingNumber, kMissingNumber);
                }
            }
            // Tables without any paired column are written too, so each student ends up with a row
            // in all four.
            for (const auto &writer : writers)
                writer->Execute();
        }
        // The last chance to cancel: the rows are written but not committed.
        if (pProgress && !pProgress->SetRowsDone(m_nRowCount, m_nRowCount)) {
            m_bCancelled = true;
            return FALSE;
        }
        // Runs before the commit so that an exception while the extremes are read still stops the
        // whole import, and ApplyAndLoad then restores the dictionary.
        UpdateDictionaryAfterLoad();
        transaction.Commit();
    } catch (const CException &e) {
        m_strError = QStringLiteral("Cannot save student record: ") + e.GetErrorMessage();
        return FALSE;
    }
    return TRUE;
}

// Marks the columns that received values as used and sets the bounds of the numeric ones to the
// range now stored. It needs the rows already written, because the bounds cover all stored rows
// and not just the file's.
void TextParser::UpdateDictionaryAfterLoad()
{
    // The extremes of every used Number and Decimal column, one pass over each table's rows.
    std::map<int, std::pair<int, int>> extremes;
    for (size_t t = 0; t < kTables.size(); ++t) {
        const TableSpec &table = kTables[t];
        QStringList fields;
        std::vector<int> columns;
        for (const CImportColumn &record : m_aColumns) {
            // m_bUsed was set by ConvertItem when a value came along. A column that never had one
            // keeps its description.
            if (record.IsIgnored() || !record.m_bUsed || record.m_nColumn < table.firstColumn ||
                record.m_nColumn > table.lastColumn)
                continue;
            if (record.m_nType != CT_NUMBER && record.m_nType != CT_DECIMAL)
                continue;
            fields << FieldOf(record.m_nColumn);
            columns.push_back(record.m_nColumn);
        }
        // Without a document database nothing can be read, so these columns get no entry in the
        // map and keep their bounds.
        if (columns.empty() || !m_pDoc || !m_pDoc->GetDatabase())
            continue;
        const QString tableName = CDatabaseDesc::GetTableName(table.mask, FALSE);
        const std::vector<CDaoFieldExtremes> found = TableExtremes(t, fields, columns);
        const bool mixed = std::any_of(found.begin(), found.end(), [](const CDaoFieldExtremes &e) { return e.mixed; });
        // One column with text among its numbers sends all of this table's columns to the engine.
        if (mixed) {
            // Text stored in a number column: the engine's own ordering decides.
            for (size_t k = 0; k < columns.size(); ++k)
                extremes[columns[k]] = EngineExtremes(tableName, fields[static_cast<int>(k)]);
            continue;
        }
        for (size_t k = 0; k < columns.size(); ++k) {
            const CDaoFieldExtremes &e = found[k];
            // A column with no real value at all gets 0 for both bounds.
            extremes[columns[k]] = {e.lowest ? COleVariant(*e.lowest).ToLong() : 0,
                                    e.highest ? COleVariant(*e.highest).ToLong() : 0};
        }
    }
    for (const CImportColumn &record : m_aColumns) {
        if (record.IsIgnored() || !record.m_bUsed)
            continue;
        const bool numeric = record.m_nType == CT_NUMBER || record.m_nType == CT_DECIMAL;
        const auto found = extremes.find(record.m_nColumn);
        if (record.m_bAnnual) {
            CAnnualColumnDesc desc;
            // The description is fetched from the dictionary again, changed and put back, so what
            // ApplyAndLoad wrote there, such as a new name, is kept.
            m_pDictionary->GetAnnualColumnDesc(record.m_nColumn, desc);
            desc.AddYear(m_nYear);
            if (numeric && found != extremes.end()) {
                desc.SetLowerBound(found->second.first);
                desc.SetUpperBound(found->second.second);
                desc.SetSubTypeID(record.m_nType == CT_NUMBER ? 100 : 200);
            }
            m_pDictionary->SetAnnualColumnDesc(record.m_nColumn, desc);
        } else {
            CPerennialColumnDesc desc;
            m_pDictionary->GetPerennialColumnDesc(record.m_nColumn, desc);
            desc.SetUsed();
            if (numeric && found != extremes.end()) {
                desc.SetLowerBound(found->second.first);
                desc.SetUpperBound(found->second.second);
            }
            m_pDictionary->SetPerennialColumnDesc(record.m_nColumn, desc);
        }
    }
    // The Student ID is marked as used by itself, whatever the loop above did.
    CPerennialColumnDesc id;
    m_pDictionary->GetPerennialColumnDesc(kColumnStudentID, id);
    id.SetUsed();
    m_pDictionary->SetPerennialColumnDesc(kColumnStudentID, id);
    m_pDictionary->SetModified(TRUE);
}

// Prepares a reading of the annual tables' other years that can go on in small steps during the
// check, while the user waits anyway. The scans and their column lists have one place per entry of
// kTables; places without a scan stay null, and the code that steps or reads them tests for that.
void TextParser::StartOtherYearsScan()
{
    m_otherYears.clear();
    m_otherYears.resize(kTables.size());
    m_otherYearsColumns.assign(kTables.size(), {});
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return;
    for (size_t t = 0; t < kTables.size(); ++t) {
        const TableSpec &table = kTables[t];
        if (!table.annual)
            continue;
        // Which columns get values is known only after the check: every Number and Decimal one.
        QStringList fields;
        std::vector<int> &columns = m_otherYearsColumns[t];
        for (const CImportColumn &record : m_aColumns) {
            // A variable paired with two file columns is scanned once only.
            if (record.IsIgnored() || record.m_nColumn < table.firstColumn || record.m_nColumn > table.lastColumn ||
                (record.m_nType != CT_NUMBER && record.m_nType != CT_DECIMAL) ||
                std::find(columns.begin(), columns.end(), record.m_nColumn) != columns.end())
                continue;
            fields << FieldOf(record.m_nColumn);
            columns.push_back(record.m_nColumn);
        }
        if (!columns.empty())
            m_otherYears[t] = std::make_unique<CDaoExtremesScan>(
                *m_pDoc->GetDatabase(), CDatabaseDesc::GetTableName(table.mask, FALSE), fields, FieldOf(kColumnYear),
                m_nYear, -kMissingNumber, kMissingNumber);
    }
}

// Gets the range of each column over all years by joining the scan of the other years with this
// year's values, and falls back to a full reading where that scan can't serve. The fields and
// columns must list the same variables in the same order, as the result does.
std::vector<CDaoFieldExtremes> TextParser::TableExtremes(size_t table, const QStringList &fields,
                                                         const std::vector<int> &columns)
{
    CDaoDatabase &db = *m_pDoc->GetDatabase();
    const QString tableName = CDatabaseDesc::GetTableName(kTables[table].mask, FALSE);
    CDaoExtremesScan *scan = table < m_otherYears.size() ? m_otherYears[table].get() : nullptr;
    // The background rows of the file's students took new values: every row is read again.
    if (!kTables[table].annual || !scan || !scan->Succeeded())
        return CDaoFieldExtremes::Scan(db, tableName, fields, -kMissingNumber, kMissingNumber);
    // Where each column's values were found, in the scan and in the file.
    std::vector<size_t> scanned;
    std::vector<size_t> loaded;
    const std::vector<int> &scanColumns = m_otherYearsColumns[table];
    bool pairedOnce = true;
    for (const int column : columns) {
        const auto found = std::find(scanColumns.begin(), scanColumns.end(), column);
        // A column the scan did not cover makes its result useless for this call, so the table is
        // read in full.
        if (found == scanColumns.end())
            return CDaoFieldExtremes::Scan(db, tableName, fields, -kMissingNumber, kMissingNumber);
        scanned.push_back(static_cast<size_t>(found - scanColumns.begin()));
        // The size of the list stands for "not found yet". A second file column for the same
        // variable finds it already changed and clears pairedOnce.
        size_t file = m_aColumns.size();
        for (size_t j = 0; j < m_aColumns.size(); ++j) {
            if (m_aColumns[j].IsIgnored() || m_aColumns[j].m_nColumn != column)
                continue;
            pairedOnce = pairedOnce && file == m_aColumns.size();
            file = j;
        }
        pairedOnce = pairedOnce && file < m_aColumns.size();
        // The 0 only keeps the lists equally long: once pairedOnce is false, the loaded extremes
        // are not used.
        loaded.push_back(pairedOnce ? file : 0);
    }
    // The year's stored rows are the file's rows only when the year held none before, each
    // student came once (the year has a row for each of the file's) and each variable took
    // one file column.
    const bool fileRowsOnly = pairedOnce && scan->KeyRows() == 0 && YearRows() == m_nRowCount;
    std::vector<CDaoFieldExtremes> year;
    if (!fileRowsOnly)
        year = CDaoFieldExtremes::Scan(db, tableName, fields, -kMissingNumber, kMissingNumber,
                                       QStringLiteral("[%1] = %2").arg(FieldOf(kColumnYear)).arg(m_nYear));
    std::vector<CDaoFieldExtremes> result(columns.size());
    for (size_t k = 0; k < columns.size(); ++k) {
        result[k] = scan->OtherRows()[scanned[k]];
        // Other years from 3 to 40 and this year from 1 to 25 give 1 to 40.
        result[k].Merge(fileRowsOnly ? m_aLoaded[loaded[k]] : year[k]);
    }
    return result;
}

// Counts the stored rows of the import's year once per load and keeps the number, so further
// annual tables don't query again. It must not be called before the rows are written, or the early
// count would stay.
long long TextParser::YearRows()
{
    // Every row of the file writes the same key into each annual table.
    if (m_nYearRows < 0) {
        const std::unique_ptr<CDaoRecordset> rs = m_pDoc->OpenSQLRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM [%1] WHERE [%2] = %3")
                .arg(CDatabaseDesc::GetTableName(TM_ANNUAL_BACKGROUND, FALSE), FieldOf(kColumnYear))
                .arg(m_nYear));
        // A query that gives no recordset counts as 0 rows. That doesn't match a file with
        // students, so the caller reads the table instead.
        const COleVariant n = rs ? rs->GetFieldValue(QStringLiteral("n")) : COleVariant();
        m_nYearRows = n.IsEmptyOrNull() ? 0 : n.ToLong();
    }
    return m_nYearRows;
}

// Lets the database find the smallest and largest value, for columns where text and numbers are
// mixed. Each CASE drops just the code that would win its own search: the negative one for the
// lowest value, the positive one for the highest. MIN and MAX pass over the NULLs this leaves.
std::pair<int, int> TextParser::EngineExtremes(const QString &table, const QString &field) const
{
    const QString name = QLatin1Char('[') + field + QLatin1Char(']');
    const std::unique_ptr<CDaoRecordset> rs = m_pDoc->OpenSQLRecordset(
        QStringLiteral(
            "SELECT MIN(CASE WHEN %1 > %2 THEN %1 END) AS lo, MAX(CASE WHEN %1 < %3 THEN %1 END) AS hi FROM [%4]")
            .arg(name)
            .arg(-kMissingNumber)
            .arg(kMissingNumber)
            .arg(table));
    COleVariant lo;
    COleVariant hi;
    if (rs) {
        lo = rs->GetFieldValue(QStringLiteral("lo"));
        hi = rs->GetFieldValue(QStringLiteral("hi"));
    }
    // No recordset, or no row that passes the CASE, gives 0, the same as in the reading without
    // the engine.
    return {lo.IsEmptyOrNull() ? 0 : lo.ToLong(), hi.IsEmptyOrNull() ? 0 : hi.ToLong()};
}
