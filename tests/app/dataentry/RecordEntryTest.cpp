/*
 * Pins down how typed text becomes stored values on the student record pages: whole numbers,
 * decimals held as hundredths, dates entered in three parts, the sheet caption and the table that
 * ties controls to columns. The checks return a message or a status, and the number conversions
 * return VALUE_MISSING for an empty entry. No database is opened here; the page table is compared
 * with a dictionary initialised without a project.
 */
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/dataentry/RecordEntry.h"
#include "app/dataentry/RecordPageTable.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <set>

namespace {

const QString kLetters = QStringLiteral("Numerical data can not contain letters.");
const QString kRange = QStringLiteral("Numerical data can not be greater than 100,000 or less than -100,000");

TEST(RecordEntryTest, NumberEntriesAreCheckedForLettersThenRange)
{
    // An empty entry is accepted and both limits are included. Twenty digits overflow a 64-bit
    // integer and must still give the range message, not a wrapped value. A decimal point, a blank
    // or a misplaced minus counts as a letter.
    const struct
    {
        const char *text;
        QString message;
    } cases[] = {{"", {}},         {"0", {}},          {"-5", {}},          {"100000", {}},
                 {"-100000", {}},  {"100001", kRange}, {"-100001", kRange}, {"99999999999999999999", kRange},
                 {"5-", kLetters}, {"1.5", kLetters},  {"12a", kLetters},   {"-", kLetters},
                 {" 5", kLetters}, {"--5", kLetters}};
    for (const auto &c : cases)
        EXPECT_EQ(CRecordEntry::CheckNumber(QString::fromLatin1(c.text)), c.message) << c.text;
    EXPECT_EQ(CRecordEntry::NumberValue(QString()), VALUE_MISSING);
    EXPECT_EQ(CRecordEntry::NumberValue(QStringLiteral("-5")), -5);
}

TEST(RecordEntryTest, DecimalEntriesTakeDigitsOnePointAndALeadingMinus)
{
    // The limit of 100,000 for whole numbers does not apply here. 19999999.99 is 1999999999
    // hundredths, the last value below the missing code 2000000000. 20000000 would be that code
    // itself and -19999999.995 rounds to its negative, so both are refused.
    for (const char *good :
         {"", "1", "1.5", "-1.5", ".5", "-.25", "12.", "-3", "100000", "-100000.004", "150000.5", "19999999.99"})
        EXPECT_TRUE(CRecordEntry::CheckDecimal(QString::fromLatin1(good), QStringLiteral("GPA")).isEmpty()) << good;
    // A Decimal keeps to what stored hundredths hold, below the missing code.
    for (const char *bad : {"1,5", "1.2.3", "1-", "a", "-", ".", "1 5", "--1", "20000000", "-19999999.995", "30000000",
                            "99999999999999"}) {
        const QString message = CRecordEntry::CheckDecimal(QString::fromLatin1(bad), QStringLiteral("GPA"));
        EXPECT_FALSE(message.isEmpty()) << bad;
        EXPECT_TRUE(message.contains(QStringLiteral("GPA"))) << bad;
    }
}

// Worked out on the digits typed, not through a float: 87654.329 is 8765433 hundredths,
// where single precision makes it 8765432.
TEST(RecordEntryTest, DecimalEntriesKeepTheHundredthsOfTheirDigits)
{
    // Halves are rounded away from zero: 0.005 gives 1 and -0.005 gives -1. A carry runs through
    // the digits, so 1.999999 becomes 200. 19999999.995 would round up to the missing code's own
    // value; it is refused, which also reads as VALUE_MISSING.
    const std::pair<const char *, int> cases[] = {
        {"3.456", 346},
        {"3.454", 345},
        {"0.005", 1},
        {"-0.005", -1},
        {"-12.347", -1235},
        {"87654.329", 8765433},
        {"99999.99", 9999999},
        {"100000", 10000000},
        {"007.5", 750},
        {".5", 50},
        {"-.25", -25},
        {"12.", 1200},
        {"0", 0},
        {"1.999999", 200},
        {"", VALUE_MISSING},
        {"100000.01", 10000001},
        {"19999999.99", 1999999999},
        {"19999999.995", VALUE_MISSING},
        {"1.2.3", VALUE_MISSING},
    };
    for (const auto &[text, stored] : cases)
        EXPECT_EQ(CRecordEntry::DecimalValue(QString::fromLatin1(text)), stored) << text;
}

TEST(RecordEntryTest, DatesAreCheckedAsMonthDayAndYearWhateverTheLocale)
{
    // A day-first locale must not turn 3/4/2001 into the 3rd of April.
    const QLocale previous;
    // The default locale belongs to the whole process. Only non-fatal checks stand between here
    // and the restore, so a failing one cannot leave German set for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QDate date;
    EXPECT_EQ(CRecordEntry::CheckDate("3", "4", "2001", &date), CRecordEntry::kDateValid);
    EXPECT_EQ(date, QDate(2001, 3, 4));
    EXPECT_EQ(CRecordEntry::CheckDate("12", "31", "2037", &date), CRecordEntry::kDateValid);
    EXPECT_EQ(CRecordEntry::CheckDate("1", "1", "1970", &date), CRecordEntry::kDateValid);
    QLocale::setDefault(previous);

    EXPECT_EQ(CRecordEntry::CheckDate("", "", ""), CRecordEntry::kDateEmpty);
    // A date with only some parts filled in is invalid, not empty.
    for (const auto &[m, d, y] :
         {std::tuple{"2", "30", "2001"}, {"13", "1", "2001"}, {"", "4", "2001"}, {"0", "1", "2001"}})
        EXPECT_EQ(CRecordEntry::CheckDate(m, d, y), CRecordEntry::kDateInvalid) << m << "/" << d << "/" << y;
    // Real dates, but outside 1970 to 2037. A two-digit year is taken as typed, so 01 is not read
    // as 2001.
    for (const auto &[m, d, y] :
         {std::tuple{"3", "4", "01"}, {"12", "31", "1969"}, {"1", "1", "2038"}, {"1", "1", "0970"}})
        EXPECT_EQ(CRecordEntry::CheckDate(m, d, y), CRecordEntry::kDateOutOfRange) << m << "/" << d << "/" << y;

    EXPECT_EQ(CRecordEntry::DateMessage(CRecordEntry::kDateInvalid, "2", "30", "2001", "Date of Birth"),
              "2/30/2001 is an invalid date for Date of Birth");
    EXPECT_EQ(CRecordEntry::DateMessage(CRecordEntry::kDateOutOfRange, "3", "4", "01", "Date of Birth"),
              "3/4/01 for Date of Birth does not fall between  allowable dates  ( (1/1/1970)  - (12/31/2037) )  ");
}

TEST(RecordEntryTest, CaptionNamesTheStudentAndYear)
{
    EXPECT_EQ(CRecordEntry::SheetCaption("Ann", "", "Lee", "17", 2003), "Ann Lee (17) - 2003");
    EXPECT_EQ(CRecordEntry::SheetCaption("Ann", "B", "Lee", "O'Neil", 2003), "Ann B Lee (O'Neil) - 2003");
}

TEST(RecordPageTableTest, SixPagesBindEveryStudentColumnOnceInTheShapeOfItsDefaultType)
{
    const auto &pages = CRecordPageTable::Pages();
    ASSERT_EQ(pages.size(), 6u);
    const QStringList captions = {"Profile", "Scores 1", "Scores 2", "Background 1", "Background 2", "Additional Info"};
    const int ids[] = {159, 160, 549, 162, 550, 163};
    CDatabaseDesc dictionary;
    dictionary.Initialize(QString(), nullptr, nullptr);
    std::set<int> columns;
    size_t total = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].caption, captions[static_cast<int>(p)]);
        EXPECT_EQ(pages[p].id, ids[p]);
        // A set beside a plain count shows a control used twice: the set then stays smaller.
        std::set<int> controls;
        size_t controlCount = 0;
        for (const CRecordBinding &b : pages[p].bindings) {
            columns.insert(b.column);
            ++total;
            const int type = dictionary.GetColumnDesc(b.column).GetType();
            EXPECT_EQ(b.IsDate(), type == CT_DATE) << "column " << b.column;
            if (!b.IsDate()) {
                // Of the bindings that are not dates, those of text columns alone have no list
                // control, which is written as 0.
                EXPECT_EQ(b.list == 0, type == CT_TEXT) << "column " << b.column;
            }
            for (int id : {b.value, b.list, b.month, b.day, b.year, b.label}) {
                if (id != 0) {
                    controls.insert(id);
                    ++controlCount;
                }
            }
        }
        // Every control of a page is one binding's own.
        EXPECT_EQ(controls.size(), controlCount) << pages[p].caption.toStdString();
    }
    // 142 bindings onto 142 different columns means no column is bound twice. Columns 0 and 23,
    // the student ID and the year, are the keys of a record and have no binding.
    EXPECT_EQ(total, 142u);
    EXPECT_EQ(columns.size(), 142u);
    EXPECT_EQ(columns.count(0), 0u);
    EXPECT_EQ(columns.count(23), 0u);
}

} // namespace
