// A district's file with a dozen bad items among 5 000 students: the import is refused whole,
// one dialog lists every problem with its row, column and item, grouped by kind, the list is
// saved beside the file as shown, and the project's files are byte for byte as before. The
// matching page tells a column's bad items through the same list and dialog.

#include "app/document/LifecycleFixture.h"
#include "app/textio/ImportFixture.h"

#include "app/textio/ImportCommand.h"
#include "app/textio/ui/DialogImportPages.h"
#include "app/textio/ui/DlgImportMatch.h"
#include "app/textio/ui/DlgImportProblems.h"
#include "app/textio/ui/ImportDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The pages answered from a script; the problems go through the program's own dialog.
class ScriptedDialogPages : public CDialogImportPages
{
public:
    using CDialogImportPages::CDialogImportPages;

    // Header row 1 matches the file the test writes, whose first line holds the column names.
    bool AskHeaderRow(TextParser &, int &header) override
    {
        header = 1;
        return true;
    }
    // Does the matching step without its page: the candidates are sorted and matched
    // automatically, then the test's own script changes the outcome, and CheckNext alone decides
    // whether the import goes on. The script runs after Automatch so that its settings are the
    // ones that stand.
    bool RunMatch(TextParser &parser, CImportMatchState &state) override
    {
        CImportMatch match(parser, *parser.GetDictionary(), state, prompts);
        match.SortCandidates();
        match.Automatch();
        pair(state);
        // Columns that neither Automatch nor the script paired are dropped from the waiting list
        // before CheckNext looks at the state.
        state.unpaired.clear();
        state.year = 2005;
        return match.CheckNext();
    }
    // The review is accepted unseen, so what the script set in RunMatch is not corrected here
    // before the load.
    ReviewResult RunReview(TextParser &, CImportColumnArray &) override { return kReviewOK; }
    bool AskVariableNames(int &choice, bool &showNew) override
    {
        choice = kCurrentNames;
        showNew = false;
        return true;
    }
    std::unique_ptr<CImportProgress> MakeProgress() override { return nullptr; }

    ScriptedMatchPrompts prompts;
    // Must be set before RunMatch is called, because calling an empty std::function throws.
    std::function<void(CImportMatchState &)> pair;
};

// One listed problem as the test expects it: kind, row, column, column name, item.
using Seen = std::tuple<QString, int, int, QString, QString>;

// Opens the Elm project for every test and can take a copy of its files, so that a test can
// compare the project before and after a refused import.
class ImportProblemsDialogTest : public LifecycleTest
{
protected:
    // The table of bad items reaches index 4999, the last student. With a smaller number some of
    // them would never be written to the file, and the check for 12 expected problems would fail.
    static constexpr int kStudents = 5000;

    void SetUp() override
    {
        LifecycleTest::SetUp();
        OpenElm();
        m_folder = QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"));
    }

    // Reads the whole content of the files directly in the project folder, hidden ones included,
    // keyed by name. Two such maps are equal only if the same files exist with the same bytes, so
    // an added, removed or changed file shows. Subfolders are not looked into.
    std::map<QString, QByteArray> ProjectFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QFileInfo &entry : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden))
            files[entry.fileName()] = FileBytes(entry.filePath());
        return files;
    }

    QString m_folder;
};

// Builds the file and the expected problems in the same loop, imports the file through the
// scripted pages, and then compares three tellings of the problems with each other: the expected
// set, the rows of the dialog and the rows of the saved list.
TEST_F(ImportProblemsDialogTest, OneDialogListsEveryProblemAndTheProjectStaysAsItWas)
{
    // Where each bad item goes (the student's index from 0; the file row is one more for the
    // header) and what the list must say of it. Columns: 1 Student ID, 2 Last Name, 3 Gender,
    // 4 Date of Birth, 5 Attendance, 6 Home City.
    struct Bad
    {
        int student;
        int column;
        // Put in place of the good item. Empty together with the wrong-number kind means that the
        // row loses its last item instead.
        QByteArray item;
        const char *kind;
        // Left empty for the two whole-row problems, whose text is worked out from the finished
        // row in the loop below.
        QString shown;
    };
    // 55 characters is past the limit of 50 but short enough to be listed whole. The city below
    // has 6 + 64 = 70 characters, so it is expected as its first 60 followed by three dots.
    const QByteArray longName(55, 'L');
    const QByteArray longCity = "Saint " + QByteArray(64, 'C');
    const std::vector<Bad> bad = {
        {17, 5, "12x", "Not a number", QStringLiteral("12x")},
        {2500, 5, "N/A", "Not a number", QStringLiteral("N/A")},
        {4999, 5, "3.5", "Not a number", QStringLiteral("3.5")},
        {101, 3, "X", "Not a category of the variable", QStringLiteral("X")},
        {3333, 3, "Q", "Not a category of the variable", QStringLiteral("Q")},
        {250, 2, longName, "Longer than 50 characters", QString::fromLatin1(longName)},
        {4100, 2, longName + "x", "Longer than 50 characters", QString::fromLatin1(longName + "x")},
        {1200, 6, longCity, "Longer than 50 characters",
         QString::fromLatin1(longCity.left(60)) + QStringLiteral("...")},
        {640, 4, "13/01/1995", "Not a date of the chosen format", QStringLiteral("13/01/1995")},
        {2222, 4, "1995-03-14", "Not a date of the chosen format", QStringLiteral("1995-03-14")},
        // An unquoted comma in a name, and a row cut short; the list shows the row's start.
        {800, 2, "Smith, Jo", "Wrong number of items in the row", QString()},
        {3900, 6, "", "Wrong number of items in the row", QString()},
    };
    const QStringList names = {QStringLiteral("Student ID"), QStringLiteral("Last Name"),
                               QStringLiteral("Gender"),     QStringLiteral("Date of Birth"),
                               QStringLiteral("Attendance"), QStringLiteral("Home City")};
    // A set, so the order of the rows is not compared here; the order of the groups is checked on
    // its own through their headings.
    std::set<Seen> expected;
    QByteArray text = names.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (int i = 0; i < kStudents; ++i) {
        // All good values fit their columns. The dates have months 01 to 09 and days 10 to 18, so
        // they are valid as mm/dd/yyyy: student 13 has 13 % 9 = 4 and gets 05/14/1995. Attendance
        // runs from 0 to 199.
        QList<QByteArray> items = {"ID" + QByteArray::number(i),
                                   "Name" + QByteArray::number(i),
                                   i % 2 ? "F" : "M",
                                   "0" + QByteArray::number(1 + i % 9) + "/1" + QByteArray::number(i % 9) + "/1995",
                                   QByteArray::number(i % 200),
                                   "City" + QByteArray::number(i % 50)};
        for (const Bad &b : bad) {
            if (b.student != i)
                continue;
            // The table counts columns from 1, the list of items from 0.
            items[b.column - 1] = b.item;
            const bool wholeRow = QLatin1String(b.kind) == QLatin1String("Wrong number of items in the row");
            // Student 3900 ends with five items instead of six. Student 800 needs nothing more,
            // because the comma inside "Smith, Jo" makes seven items once the row is joined.
            if (wholeRow && b.item.isEmpty())
                items.removeLast();
            QString shown = b.shown;
            // A whole-row problem is expected to show the row with its blanks removed. Student 800
            // gives "ID800,Smith,Jo,M,09/18/1995,0,City0", and student 3900 gives
            // "ID3900,Name3900,M,04/13/1995,100".
            if (wholeRow)
                shown = QString::fromLatin1(items.join(',')).remove(QLatin1Char(' '));
            // The header is row 1 and students count from 0, so student 17 is in row 19. A problem
            // of the whole row has column 0 and no column name.
            expected.insert({QString::fromLatin1(b.kind), i + 2, wholeRow ? 0 : b.column,
                             wholeRow ? QString() : names[b.column - 1], shown});
        }
        text += items.join(',') + "\r\n";
    }
    // Twelve entries prove that every bad item met its student in the loop and that no two of them
    // fell together in the set.
    ASSERT_EQ(expected.size(), 12u);
    const QString path = m_dir.filePath(QStringLiteral("students.csv"));
    {
        // The file is local to this block, so it is closed and its buffer written out before the
        // import reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    const auto before = ProjectFiles();
    // Without this check an empty or wrong folder would give two equal empty maps, and the
    // comparison at the end would prove nothing.
    ASSERT_TRUE(before.count(QStringLiteral("Elm.mdb")) && before.count(QStringLiteral("Config.MDB")));
    ScriptedDialogPages pages(m_doc, nullptr);
    pages.pair = [this](CImportMatchState &state) {
        // As the review's Edit Variable may leave them, past the pairing checks that refuse these
        // columns: Date of Birth read as mm/dd/yyyy, Attendance a Number, Gender with F and M only.
        CImportColumn &birth = state.columns[3];
        // Indexes into the state's columns count from 0, so index 3 is Date of Birth, which the
        // table above calls column 4.
        m_doc.m_dictionary.GetPerennialColumnDesc(6, birth.m_perennialDesc);
        birth.m_nColumn = 6;
        birth.m_nType = CT_DATE;
        birth.m_nDateFormat = 1;
        CImportColumn &attendance = state.columns[4];
        attendance.m_nColumn = 30;
        attendance.m_nType = CT_NUMBER;
        attendance.m_bAnnual = 1;
        // F and M are copied to a fresh array, which leaves the X of student 101 and the Q of
        // student 3333 without a category. The old array is replaced after the loop, since the
        // loop is still reading its values.
        CCategoryArray kept;
        for (const CCategoryValue &category : state.columns[2].m_newCategories.Values()) {
            if (category.GetStringValue() == QLatin1String("F") || category.GetStringValue() == QLatin1String("M"))
                kept.Add(category.GetDBValue(), category.GetStringValue(), category.GetName());
        }
        state.columns[2].m_newCategories = kept;
    };
    std::set<Seen> shown;
    std::set<Seen> saved;
    QStringList groups;
    QString note;
    int dialogs = 0;
    // Takes the place of showing a dialog and waiting for the user: it reads the list, clicks Save
    // and returns the dialog's result as if the user had closed it.
    pages.SetDialogRunner([&](QDialog &dialog) {
        // Counted before the type is looked at, so an unexpected dialog of another class also
        // breaks the expected count of one.
        ++dialogs;
        auto *problems = qobject_cast<CDlgImportProblems *>(&dialog);
        if (!problems)
            return int(QDialog::Rejected);
        dialog.show();
        QTreeWidget *list = problems->List();
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            const QTreeWidgetItem *group = list->topLevelItem(g);
            groups << group->text(0);
            // Cuts the count off the heading: "Not a number (3)" becomes "Not a number".
            const QString kind = group->text(0).section(QStringLiteral(" ("), 0, 0);
            for (int c = 0; c < group->childCount(); ++c) {
                const QTreeWidgetItem *row = group->child(c);
                // Text that is not a number, a blank for instance, turns into 0, which is the
                // column expected for a problem of the whole row.
                shown.insert({kind, row->text(0).toInt(), row->text(1).toInt(), row->text(2), row->text(3)});
            }
        }
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral("import_problems.png")));
        QTest::mouseClick(problems->SaveButton(), Qt::LeftButton);
        // Read after the click, because the note is expected to tell where the list was saved.
        note = problems->SavedNote()->text();
        dialog.accept();
        return dialog.result();
    });
    // The import must fail even though the dialog was accepted: closing the list is no consent to
    // load the good rows.
    EXPECT_FALSE(RunImport(m_doc, path, 1, 5, pages));
    EXPECT_EQ(dialogs, 1);

    EXPECT_EQ(shown, expected);
    EXPECT_EQ(groups,
              (QStringList{QStringLiteral("Not a number (3)"), QStringLiteral("Not a category of the variable (2)"),
                           QStringLiteral("Longer than 50 characters (3)"),
                           QStringLiteral("Not a date of the chosen format (2)"),
                           QStringLiteral("Wrong number of items in the row (2)")}));

    // The saved list beside the file: the same problems under the same kinds and counts.
    const QString listPath = m_dir.filePath(QStringLiteral("students_Problems.txt"));
    // The name of the list comes from the imported file: students.csv gives students_Problems.txt
    // in the same folder.
    EXPECT_EQ(note, QStringLiteral("The list was saved as %1.").arg(listPath));
    const QStringList lines = QString::fromUtf8(FileBytes(listPath)).split(QStringLiteral("\r\n"));
    // Guards the access to the second line below.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1],
              QStringLiteral("The file has 12 problems, so nothing was imported. Correct the file and import it "
                             "again."));
    QString kind;
    QStringList counts;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Five fields divided by tabs make a problem row, unless the first is "Row", which marks
        // the column titles. The fifth field is not compared.
        if (fields.size() == 5 && fields[0] != QLatin1String("Row")) {
            saved.insert({kind, fields[0].toInt(), fields[1].toInt(), fields[2], fields[3]});
        } else if (line.contains(QStringLiteral(": ")) && !line.contains(QLatin1Char('\t')) &&
                   !line.startsWith(QStringLiteral("Import of"))) {
            // A heading such as "Not a number: 3" sets the kind for the rows that follow it, so
            // the saved list must put each heading before its rows.
            kind = line.section(QStringLiteral(": "), 0, 0);
            counts << line;
        }
    }
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(counts,
              (QStringList{QStringLiteral("Not a number: 3"), QStringLiteral("Not a category of the variable: 2"),
                           QStringLiteral("Longer than 50 characters: 3"),
                           QStringLiteral("Not a date of the chosen format: 2"),
                           QStringLiteral("Wrong number of items in the row: 2")}));

    // Nothing of the project changed: its databases and every other file, byte for byte.
    const auto after = ProjectFiles();
    EXPECT_TRUE(after == before);
    // The comparison above catches any difference; this loop names the file that was changed or
    // removed.
    for (const auto &[name, bytes] : before) {
        const auto other = after.find(name);
        EXPECT_TRUE(other != after.end() && other->second == bytes) << name.toStdString();
    }
    EXPECT_FALSE(m_doc.IsModified());
    // Not even the students from good rows before the first bad one may have been stored.
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground]"), QStringLiteral("N")),
              0);
}

// Clicks the row of the matching page's list that stands for that file column or variable.
void ClickRow(QListWidget *list, int value)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // Rows are found by the number kept in their user data, not by position, which can shift
        // when a pairing takes rows out of the list.
        if (item->data(Qt::UserRole).toInt() != value)
            continue;
        // The click goes to a point of the viewport, so a row outside the visible part must be
        // scrolled into view before its rectangle is asked for.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        // A failure here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(item->isSelected()) << item->text().toStdString();
        return;
    }
    ADD_FAILURE() << "no row for " << value;
}

// Pairing a column whose items its variable cannot take: one dialog lists every such item with
// its row of the file (the same list and dialog as the load's, capped alike), then the page's
// own message names the first; the pairing is refused and nothing changes. A column that fits
// is paired as before, with no list.
TEST_F(ImportProblemsDialogTest, PairingAColumnListsEveryItemItsVariableCannotTake)
{
    // Four of five rows have a bad NRT Math item, 1200 in all. That must stay above the cap of
    // 1000, or the capped list would no longer be tested.
    constexpr int kRows = 1500;
    constexpr int kShortRow = 700; // a row cut short: no column's evidence, the load tells it
    // Keyed by the student's index. The map is sorted by key, so walking it gives the problems in
    // file order.
    const std::map<int, QByteArray> badAttendance = {{17, "12x"}, {640, "N/A"}, {1200, "3.5"}, {1499, "--"}};
    const std::map<int, QByteArray> badBirth = {{5, "13/01/1995"}, {900, "1995-03-14"}, {1300, "31/31/1999"}};
    // Student ID, Attendance, Date of Birth, NRT Math (four of five rows bad), Current Grade (fine).
    QByteArray text = "Student ID,Attendance,Date of Birth,NRT Math,Current Grade\n";
    std::map<int, QByteArray> badMath;
    for (int i = 0; i < kRows; ++i) {
        QList<QByteArray> items = {"ID" + QByteArray::number(i), QByteArray::number(i % 200),
                                   "0" + QByteArray::number(1 + i % 9) + "/1" + QByteArray::number(i % 9) + "/1995",
                                   QByteArray::number(300 + i % 100), QByteArray::number(1 + i % 12)};
        if (i % 7 == 3)
            items[1].clear(); // empty items are missing values, not problems
        // Must come after the clearing above: students 17, 640 and 1200 all leave 3 when divided
        // by 7, so their bad items would otherwise be wiped out and count as missing values.
        if (badAttendance.count(i))
            items[1] = badAttendance.at(i);
        if (badBirth.count(i))
            items[2] = badBirth.at(i);
        // Student 0 is good, so the first bad item is x1 in file row 3, the one the page's message
        // quotes. The short row 700 is a multiple of 5 and so adds nothing to the expected items
        // that it would then lose.
        if (i % 5 != 0) {
            items[3] = "x" + QByteArray::number(i);
            badMath[i] = items[3];
        }
        if (i == kShortRow)
            items = items.mid(0, 3);
        text += items.join(',') + "\n";
    }
    const QString path = m_dir.filePath(QStringLiteral("students.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Attendance already holds a year's values, so its type cannot change now.
    constexpr int kAttendance = 30;
    constexpr int kBirth = 6;
    constexpr int kMath = 89;
    constexpr int kGrade = 26;
    CAnnualColumnDesc attendance;
    // The description is read, given a year and stored again. That is why the message for
    // Attendance tells the user to change the type before the import, while the one for NRT Math
    // offers to do it now.
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance));
    attendance.AddYear(2001);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kAttendance, attendance));
    // Taken after the dictionary was changed above, so that later checks see only what the page
    // does.
    const BOOL modifiedBefore = m_doc.m_dictionary.IsModified();
    const auto filesBefore = ProjectFiles();

    TextParser parser(path, m_doc.GetDatabase(), &m_doc.m_dictionary, QLatin1Char(','), QLatin1Char('\n'), &m_doc);
    ASSERT_TRUE(parser.OpenFile());
    ASSERT_TRUE(parser.ScanShape());
    parser.SetHeader(1);
    parser.InitColumns();
    CImportMatchState state;
    state.columns = parser.GetColumns();
    // The unpaired columns are counted from 0 in file order, while the candidates are column
    // numbers of the dictionary.
    state.unpaired = {0, 1, 2, 3, 4};
    state.candidates = {kColumnStudentID, kBirth, kGrade, kAttendance, kMath};

    // What the user sees, in turn: the dialogs by class, the messages by text.
    QStringList seen;
    QString summary;
    std::vector<Seen> listed;
    QStringList groups;
    QStringList savedLines;
    // Replaces the answer to message boxes for the whole program, so the previous responder is
    // kept and put back at the end.
    const CMessageBox::Responder previous = CMessageBox::SetResponder([&seen](const CMessageBox::Request &request) {
        seen << request.text;
        // Answering No declines the offer to edit the variable, so the type of NRT Math must stay
        // as it was.
        return request.buttons == CMessageBox::Buttons::YesNo ? CMessageBox::Result::No : CMessageBox::Result::Ok;
    });
    CDialogImportPages pages(m_doc, nullptr);
    pages.SetDialogRunner([&](QDialog &dialog) {
        seen << QString::fromLatin1(dialog.metaObject()->className());
        dialog.show();
        // The format has to be chosen before the dialog is accepted below, since the date items
        // are judged by it.
        if (auto *format = qobject_cast<CDlgDateFormat *>(&dialog))
            format->Formats()->setCurrentIndex(1); // mm/dd/yyyy
        if (auto *problems = qobject_cast<CDlgImportProblems *>(&dialog)) {
            summary = problems->Summary()->text();
            for (int g = 0; g < problems->List()->topLevelItemCount(); ++g) {
                const QTreeWidgetItem *group = problems->List()->topLevelItem(g);
                groups << group->text(0);
                const QString kind = group->text(0).section(QStringLiteral(" ("), 0, 0);
                for (int c = 0; c < group->childCount(); ++c) {
                    const QTreeWidgetItem *row = group->child(c);
                    // A vector, unlike the set of the test above: here the order of the rows
                    // counts, and so would a row listed twice.
                    listed.push_back({kind, row->text(0).toInt(), row->text(1).toInt(), row->text(2), row->text(3)});
                }
            }
            EXPECT_TRUE(dialog.grab().save(QStringLiteral("import_column_problems.png")));
            QTest::mouseClick(problems->SaveButton(), Qt::LeftButton);
            // Read at once, because every case saves its list under this same name.
            savedLines = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("students_Problems.txt"))))
                             .split(QStringLiteral("\r\n"));
        }
        dialog.accept();
        dialog.hide();
        return dialog.result();
    });
    // The page works on the state by reference; the checks below read the result straight from it.
    CDlgImportMatch page(parser, state, pages);
    page.resize(900, 600);
    page.show();

    struct Case
    {
        int fileColumn;
        int variable;
        // Null for the column that fits, which then skips the checks of the list.
        const std::map<int, QByteArray> *bad; // by student; none for a column that fits
        const char *kind;
        QStringList seen;
    };
    const QStringList listShown = {QStringLiteral("CDlgImportProblems")};
    // The column that fits comes last, because it leaves a pair in the state and the refused cases
    // expect to find none.
    const Case cases[] = {
        {1, kAttendance, &badAttendance, "Not a number",
         listShown + QStringList{QStringLiteral("string <12x> is not a valid number.\nIf you would like to edit the "
                                                "variable's type for this project, you must do it prior to import.")}},
        // The list is the one message: no box about its first item after it.
        {2, kBirth, &badBirth, "Not a date of the chosen format",
         QStringList{QStringLiteral("CDlgDateFormat")} + listShown},
        {3, kMath, &badMath, "Not a number",
         listShown + QStringList{QStringLiteral("string <x1> is not a valid number.\nDo you want to edit the "
                                                "variable's description to change to a categorical or decimal type?")}},
        {4, kGrade, nullptr, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileColumn);
        // The responder and the dialog runner only add to these, so what an earlier case left must
        // go first.
        seen.clear();
        summary.clear();
        listed.clear();
        groups.clear();
        savedLines.clear();
        // A copy from before the clicks, against which a refused pairing is compared.
        const CImportMatchState stateBefore = state;
        const QStringList columnsShown = [&page] {
            QStringList texts;
            for (int i = 0; i < page.ColumnList()->count(); ++i)
                texts << page.ColumnList()->item(i)->text();
            return texts;
        }();
        const int typeBefore = m_doc.m_dictionary.GetColumnType(c.variable);
        ClickRow(page.ColumnList(), c.fileColumn);
        ClickRow(page.VariableList(), c.variable);
        QTest::mouseClick(page.SelectButton(), Qt::LeftButton);
        EXPECT_EQ(seen, c.seen) << seen.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_doc.m_dictionary.GetColumnType(c.variable), typeBefore);
        EXPECT_EQ(m_doc.m_dictionary.IsModified(), modifiedBefore);
        // For the column that fits, the comparison above has already shown that no dialog or
        // message appeared; what remains is that the pair was made.
        if (!c.bad) {
            EXPECT_EQ(state.pairs, std::vector<int>{c.fileColumn});
            continue;
        }
        // Every bad item in file order, the header being row 1, up to the cap; the total told.
        std::vector<Seen> expected;
        for (const auto &[student, item] : *c.bad) {
            if (static_cast<int>(expected.size()) == CImportProblems::kListedAtMost)
                break;
            // Student 17 with "12x" in file column 1 is expected as row 19, column 2, since both
            // are listed counting from 1 and the header takes the first row.
            expected.push_back({QString::fromLatin1(c.kind), student + 2, c.fileColumn + 1,
                                state.columns[static_cast<size_t>(c.fileColumn)].m_strName, QString::fromLatin1(item)});
        }
        // Counts the items past the cap too: for NRT Math the heading says 1200 while 1000 rows
        // are listed, the last of them x1249 in row 1251.
        const int total = static_cast<int>(c.bad->size());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(groups, QStringList{QStringLiteral("%1 (%2)").arg(QLatin1String(c.kind)).arg(total)});
        const QString said =
            QStringLiteral("Column %1 has %2 items that the variable %3 cannot take.%4")
                .arg(state.columns[static_cast<size_t>(c.fileColumn)].m_strName)
                .arg(total)
                .arg(m_doc.m_dictionary.GetColName(c.variable))
                .arg(total > CImportProblems::kListedAtMost ? QStringLiteral(" The first 1000 are listed.")
                                                            : QString());
        EXPECT_EQ(summary, said);
        ASSERT_GE(savedLines.size(), 2);
        EXPECT_EQ(savedLines[1], said);
        // Lines that start with digits and a tab are the problem rows, so titles and headings are
        // not counted.
        EXPECT_EQ(savedLines.filter(QRegularExpression(QStringLiteral("^\\d+\\t"))).size(),
                  static_cast<qsizetype>(expected.size()));
        // Refused: the page and its state as they were.
        EXPECT_EQ(state.unpaired, stateBefore.unpaired);
        EXPECT_EQ(state.candidates, stateBefore.candidates);
        EXPECT_TRUE(state.pairs.empty());
        // A column that belongs to no variable has -1 here.
        EXPECT_EQ(state.columns[static_cast<size_t>(c.fileColumn)].m_nColumn, -1);
        EXPECT_EQ(page.PairList()->topLevelItemCount(), 0);
        QStringList columnsAfter;
        for (int i = 0; i < page.ColumnList()->count(); ++i)
            columnsAfter << page.ColumnList()->item(i)->text();
        EXPECT_EQ(columnsAfter, columnsShown);
    }
    // The responder holds a reference to a local list, so it must not stay in place after the
    // test.
    CMessageBox::SetResponder(previous);
    EXPECT_TRUE(ProjectFiles() == filesBefore);
}

TEST_F(ImportProblemsDialogTest, AListThatCannotBeSavedIsTold)
{
    CImportProblems problems;
    // One problem made by hand is enough, as saving the list needs no import.
    problems.Add(CImportProblems::kNotNumber, 2, 3, QStringLiteral("Attendance"), QStringLiteral("12x"),
                 QStringLiteral("couldn't convert string 12x to integer."));
    QStringList boxes;
    const CMessageBox::Responder previous = CMessageBox::SetResponder([&boxes](const CMessageBox::Request &request) {
        boxes << request.text;
        return CMessageBox::Result::Ok;
    });
    // The folder does not exist in the test's directory, so the file cannot be created.
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/students.csv"));
    CDlgImportProblems dialog(problems, path);
    dialog.show();
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    CMessageBox::SetResponder(previous);
    // Exactly one box is expected, and it gives the full path that was tried.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The list could not be saved as %1.")
                                     .arg(m_dir.filePath(QStringLiteral("no/such/folder/students_Problems.txt")))});
    // The note for a saved list must stay empty, or the dialog would report success and failure
    // together.
    EXPECT_TRUE(dialog.SavedNote()->text().isEmpty());
}

} // namespace
