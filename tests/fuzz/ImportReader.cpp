/*
 * Turns one fuzz input into an import file, takes it through parsing and column pairing, and
 * compares what the review promises with what the load does. The first two bytes steer the run and
 * the rest becomes import.txt. ReadImportFile drives the parser in a fixed order: open, scan, set
 * up columns, pair, check, review, load. The load runs through a callback that inspects the stored
 * students within its transaction. A broken promise ends in Fail, while an input that is merely
 * refused returns false.
 */
#include "ImportReader.h"

#include "app/database/WorkspaceTransaction.h"
#include "app/document/JOVDoc.h"
#include "app/textio/ImportMatch.h"
#include "app/textio/TextParser.h"
#include "platform/base/Text.h"
#include "platform/dao/DaoRecordset.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Student ID, then a variable of every type: Text, Category, Date, Number, Decimal, Yes/No.
constexpr int kYesNoColumn = 31;
// Matched by position with the file's columns: column 0 goes to variable 0, column 1 to variable
// 14, and so on. Columns from the eighth on are left to IgnoreRest.
constexpr int kVariables[] = {0, 14, 5, 6, 30, 49, kYesNoColumn};

[[noreturn]] void Fail(const char *what)
{
    std::fprintf(stderr, "import reader: %s\n", what);
    std::abort();
}

// Says yes to nothing and edits nothing: a column that does not fit its variable is refused.
class RefusingPrompts : public CImportMatchPrompts
{
public:
    explicit RefusingPrompts(int dateFormat) : m_nDateFormat(dateFormat) {}
    void Inform(const QString &) override {}
    void Stop(const QString &) override {}
    bool AskYesNo(const QString &) override { return false; }
    void ShowProblems(const CImportProblems &, const QString &) override {}
    // The one question that gets a yes, so that date columns can go on with the format the input
    // chose.
    bool AskDateFormat(const QString &, const QStringList &, int &index) override
    {
        index = m_nDateFormat;
        return true;
    }
    bool EditProperties(int, CColumnDesc &) override { return false; }
    bool EditDefinition(int, CColumnDesc &, CCategoryArray &) override { return false; }

private:
    int m_nDateFormat;
};

// Reads through the document's own database, so inside the load's transaction it sees rows that
// are not committed.
QStringList StudentIDs(CJOVDoc &doc)
{
    QStringList ids;
    CDaoRecordset rs(doc.GetDatabase());
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT [Student ID] FROM [StudentBackground]"));
    for (; !rs.IsEOF(); rs.MoveNext())
        ids << rs.GetFieldValue(0).ToString();
    rs.Close();
    return ids;
}

} // namespace

bool ReadImportFile(const QByteArray &bytes, const QString &scratchFolder, CJOVDoc &doc)
{
    if (bytes.size() < 2)
        return false;
    const auto choice = static_cast<unsigned char>(bytes[0]);
    const auto options = static_cast<unsigned char>(bytes[1]);
    // With the seven separators of the table, a choice of 10 gives item position 3 (10 % 7) and
    // student position 1 (10 / 7).
    QChar item = TextParser::SeparatorAt(choice % TextParser::kSeparatorCount);
    QChar student = TextParser::SeparatorAt((choice / TextParser::kSeparatorCount) % TextParser::kSeparatorCount);
    // Two equal separators could not tell items from students. A choice of 0 or 8 would give such
    // a pair, so positions 1 and 5 take over.
    if (item == student) {
        item = TextParser::SeparatorAt(1);
        student = TextParser::SeparatorAt(5);
    }
    const int header = options & 0x80 ? 1 : 0;
    const QString path = QDir(scratchFolder).filePath(QStringLiteral("import.txt"));
    {
        // The block closes the file, and so flushes it, before the parser opens the same path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(bytes.constData() + 2, bytes.size() - 2);
    }
    doc.m_dictionary.Initialize(QString(), nullptr, &doc);
    // Variable 31 is given the Yes/No type here, before pairing, so that kVariables covers that
    // type too.
    CAnnualColumnDesc yesNo;
    doc.m_dictionary.GetAnnualColumnDesc(kYesNoColumn, yesNo);
    yesNo.SetType(CT_YESNO);
    doc.m_dictionary.SetAnnualColumnDesc(kYesNoColumn, yesNo);
    TextParser parser(path, doc.GetDatabase(), &doc.m_dictionary, item, student, &doc);
    if (!parser.OpenFile())
        return false;
    if (!parser.ScanShape())
        return false;
    parser.SetHeader(header);
    parser.InitColumns();
    const int columns = parser.GetColumnCount();
    const int rows = parser.GetRowCount();
    // The listings' results are dropped; the calls are made to run that code on the input, down to
    // the last column and row.
    parser.FillItemList(TRUE, 0);
    parser.FillItemList(FALSE, columns - 1, 5);
    parser.GetItem(columns - 1, rows - 1);

    CImportMatchState state;
    for (int i = 0; i < columns; ++i)
        state.unpaired.push_back(i);
    for (int column = 0; column < kFirstTeacherColumn; ++column)
        state.candidates.push_back(column);
    state.columns = parser.GetColumns();
    // The low seven bits are folded to 0 to 5: options 0x87 means a header row and date format 1
    // (7 % 6).
    RefusingPrompts prompts((options & 0x7F) % 6);
    CImportMatch match(parser, doc.m_dictionary, state, prompts);
    match.SortCandidates();
    for (int i = 0; i < columns && i < static_cast<int>(std::size(kVariables)); ++i)
        match.Select(i, kVariables[i]);
    match.IgnoreRest();
    state.year = 2005;
    if (!match.CheckNext())
        return false;
    // The pairing was made on a copy of the columns; the review and the load read the parser's
    // own, so it must be copied back first.
    parser.GetColumns() = state.columns;
    // The review's marks, to hold against what the load does.
    bool reviewPasses = true;
    for (int i = 0; i < columns; ++i) {
        const CImportColumn &record = parser.GetColumns()[static_cast<size_t>(i)];
        const TextParser::ColumnReview review = parser.ReviewColumn(i, record);
        // For a column without items this is true, so such a column has to be marked as loading.
        const bool itemsLoad =
            std::all_of(review.items.begin(), review.items.end(), [](const auto &entry) { return entry.loads; });
        if (review.loads != itemsLoad || review.loads != bool(parser.CheckColumn(i, record)))
            Fail("the review's column mark is not its items' marks");
        reviewPasses = reviewPasses && review.loads;
    }

    // The rows are looked at inside the load's transaction, then rolled back.
    bool loaded = false;
    parser.SetLoadRunner([&](const std::function<bool()> &load) {
        CWorkspaceTransaction transaction(*doc.GetDatabase());
        loaded = load();
        const QStringList ids = StudentIDs(doc);
        if (!loaded && !ids.isEmpty())
            Fail("a failed load left rows behind");
        // Ten rows with a header leave nine data rows: up to nine students may be stored, and at
        // least one must be. Fewer than nine is accepted.
        const int dataRows = rows - header;
        if (loaded && (ids.size() > dataRows || (dataRows > 0 && ids.isEmpty())))
            Fail("a load stored a number of students the file does not hold");
        for (const QString &id : ids) {
            if (id.isEmpty() || !CheckStorableText(id, QStringLiteral("Student ID")).isEmpty())
                Fail("a load stored a Student ID that could not be typed");
        }
        return loaded;
    });
    parser.ApplyAndLoad(2005, header != 0, false, nullptr);
    parser.CloseFile();
    if (loaded && !reviewPasses)
        Fail("the review marked failing a column that loaded");
    const CImportProblems &problems = parser.GetProblems();
    // A wrong item count is the one kind of problem the load may report after a passing review.
    if (!problems.IsEmpty() && problems.CountOf(CImportProblems::kItemCount) == 0 && reviewPasses)
        Fail("the load refused items that the review passed");
    return loaded;
}
