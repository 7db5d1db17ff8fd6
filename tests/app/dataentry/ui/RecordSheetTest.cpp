/*
 * Exercises the student record sheet from opening to closing, and compares what was typed with
 * what the database file and the grid hold afterwards. The fixture builds a small database and
 * starts the frame; each sheet test then installs a sheet runner, a lambda that plays the user on
 * the open sheet and returns its result. The sheet is opened by a double click in the grid or by
 * EditStudentRecords, and either call returns after the lambda has run. Most checks take a dump of
 * the student tables before and after and compare the two, so a write to a wrong student or field
 * shows up as well. The runner has to be installed before the sheet is opened, and the first dump
 * taken before the edits.
 */
#include "DataEntryFixture.h"

#include "app/database/DBDesc.h"
#include "app/dataentry/RecordPageTable.h"
#include "app/dataentry/StudentRecordSources.h"
#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/PropPageBlank.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "platform/dao/DatabasePassword.h"
#include "platform/dao/SqlText.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/RecordListCtrl.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <map>
#include <set>
#include <tuple>

namespace {

// Column numbers of the dictionary, not control numbers: the same variable is 25 to the dictionary
// and 1134 as an edit on the profile page.
constexpr int kGender = 5; // Category, Profile
constexpr int kYearsAtSchool = 25; // Number, Profile
constexpr int kScoreDec = 110; // Decimal, Scores 1
constexpr int kBackText = 19; // Text, Background 1
constexpr int kAddDate = 51; // Date, Additional Info
// Positions of the pages in the sheet, as GetPage and SetActivePage take them.
constexpr int kProfile = 0, kScores1 = 1, kBackground1 = 3, kAdditional = 5;

// Every stored value of the four student tables, read with plain SQL on a connection of its
// own: (table, student, year, field) -> text.
using Dump = std::map<std::tuple<QString, QString, int, QString>, QString>;

// Gives each test three students with a row for 2003, two of them with apostrophes in their IDs,
// and a grid that shows the five columns named above. The helpers read the same data from two
// sides: GridText from the grid's model, and DumpTables, Plain and StoredValue from the file. A
// difference between the sides therefore points at the refresh of the grid or at the save.
class RecordSheetTest : public DataEntryTest
{
protected:
    void SetUp() override
    {
        DataEntryTest::SetUp();
        // Rows as Add Student makes them, emptied to the missing values.
        for (const char *id : {"A1", "O'Neil", "x' OR ''='"}) {
            ASSERT_TRUE(m_doc.AddStudentRecords(QString::fromLatin1(id), 2003, TRUE));
            // The sheet's caption is built from these names, so tests can expect "Ann Lee (A1) -
            // 2003". The ID goes through QuoteSqlText because two of the three contain
            // apostrophes.
            Exec(QStringLiteral("UPDATE [StudentBackground] SET [First Name] = 'Ann', [Last Name] = 'Lee' "
                                "WHERE [Student ID] = %1")
                     .arg(QuoteSqlText(QString::fromLatin1(id))));
        }
        // One category proper for Gender.
        CPerennialColumnDesc gender;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
        CCategoryArray categories = gender.GetCategoryArray();
        // Female gets the value 1 and stands third in the page's list, behind the two reserved
        // entries. Tests therefore choose index 2 and expect a stored 1.
        categories.Add(1, QStringLiteral("F"), QStringLiteral("Female"));
        gender.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
        // Puts all students on the same value, so that a Female chosen later, stored as 1, is a
        // change the dumps can show.
        Exec("UPDATE [StudentBackground] SET [Gender] = -1");
        // The rows and the category have to be in place before the join image is opened, and the
        // columns in the layout before the views are updated, or the grid would start from older
        // data.
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        for (int column : {kGender, kYearsAtSchool, kScoreDec, kBackText, kAddDate})
            m_doc.m_preferences.m_layoutGrid.InsertColumn(column, 0);
        StartFrame();
        m_frame->UpdateAllViews();
        LoadAll();
    }

    CRecordListCtrl *Grid() const { return qobject_cast<CJOVView *>(m_frame->GetView(1))->GetRecordList(); }
    void LoadAll()
    {
        auto *view = qobject_cast<CJOVView *>(m_frame->GetView(1));
        // LoadNextRecord returns false once nothing is left to load. The limit of 1000 turns keeps
        // a test from hanging if that never happens.
        for (int turn = 0; turn < 1000 && view->LoadNextRecord(); ++turn) {
        }
    }
    // Searches the loaded rows and gives -1 for an ID that is not among them, so call LoadAll
    // first when the grid may have been filled anew.
    int RowOf(const QString &id) const
    {
        for (int row = 0; row < Grid()->GetModel()->rowCount(); ++row) {
            if (Grid()->GetModel()->GetStudentID(row) == id)
                return row;
        }
        return -1;
    }
    // Takes a dictionary column number and finds its position in the layout, since the model is
    // addressed by position. Tests thus do not depend on the order of the grid's columns. A column
    // that is not in the layout gives a marker text, which cannot be mistaken for an empty cell.
    QString GridText(const QString &id, int column) const
    {
        const CColumnLayout &layout = m_doc.m_preferences.m_layoutGrid;
        for (int position = 0; position < layout.GetCount(); ++position) {
            if (layout.GetColumn(position) == column)
                return Grid()->GetModel()->GetText(RowOf(id), position);
        }
        return QStringLiteral("<not shown>");
    }

    Dump DumpTables() const
    {
        Dump dump;
        CDaoDatabase db;
        // Opened shared and read-only, beside the connection the document holds. The dump shows
        // what has reached the file, not what the document keeps in memory.
        db.Open(m_app.m_strDatabaseName, FALSE, TRUE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        for (const QString &table : kStudentTableNames) {
            CDaoRecordset rs(&db);
            rs.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [%1]").arg(table), dbReadOnly);
            while (!rs.IsEOF()) {
                const QString id = rs.GetFieldValue(QStringLiteral("Student ID")).ToString();
                // StudentBackground has one row per student and no Year field, so its entries get
                // year 0. An entry for the gender of A1 has the key (StudentBackground, A1, 0,
                // Gender), one for an annual table the year 2003 or 2004.
                const int year =
                    table == QLatin1String("StudentBackground") ? 0 : rs.GetFieldValue(QStringLiteral("Year")).ToLong();
                for (int f = 0; f < rs.GetFieldCount(); ++f) {
                    CDaoFieldInfo info;
                    rs.GetFieldInfo(f, info);
                    dump[{table, id, year, info.m_strName}] = rs.GetFieldValue(f).ToString();
                }
                rs.MoveNext();
            }
            rs.Close();
        }
        db.Close();
        return dump;
    }

    // What differs between two dumps: key -> new value.
    static std::map<std::tuple<QString, QString, int, QString>, QString> Changes(const Dump &before, const Dump &after)
    {
        std::map<std::tuple<QString, QString, int, QString>, QString> changes;
        // Walks the later dump, so a new key and a changed value are both reported with the later
        // value. A key found just in the earlier dump is not reported.
        for (const auto &[key, value] : after) {
            const auto it = before.find(key);
            if (it == before.end() || it->second != value)
                changes[key] = value;
        }
        return changes;
    }

    static void Type(CPropPageBlank *page, int id, const QString &text) { page->SetControlText(id, text); }

    // The first column of the first row of a statement, run with plain SQL on a connection of
    // its own.
    QString Plain(const QString &sql) const
    {
        CDaoDatabase db;
        db.Open(m_app.m_strDatabaseName, FALSE, TRUE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        CDaoRecordset rs(&db);
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        // A statement that finds nothing gives a marker text, so a missing row does not look like
        // an empty field.
        const QString value = rs.IsEOF() ? QStringLiteral("<no row>") : rs.GetFieldValue(0).ToString();
        rs.Close();
        db.Close();
        return value;
    }

    // What the file holds for the column of the student's row of that year.
    QString StoredValue(int column, const QString &id, int year) const
    {
        const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetColumnTableMask(column), FALSE);
        // Builds the statement from the field's original name, which is the name in the table; the
        // dictionary's GetColName is what users see in messages. The arg call with three texts
        // fills the places in one pass, so a percent sign inside a value is not replaced again.
        // QuoteSqlText supplies the quotes, which is why %3 stands without any.
        QString sql = QStringLiteral("SELECT [%1] FROM [%2] WHERE [Student ID] = %3")
                          .arg(m_doc.m_dictionary.GetOriginalName(column), table, QuoteSqlText(id));
        // Annual tables have a row per student and year, so the year must be part of the
        // condition. For a column of the student's own row the year passed in is ignored.
        if (CDatabaseDesc::IsAnnualColumn(column))
            sql += QStringLiteral(" AND [Year] = %1").arg(year);
        return Plain(sql);
    }

    // Gives an annual Category variable that holds no data yet its categories (after the two
    // reserved ones).
    void GiveCategories(int column, const QStringList &names)
    {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        ASSERT_EQ(desc.GetType(), CT_CATEGORY);
        // The categories of a variable already in use may have values stored against them, so this
        // is for unused ones. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(desc.IsUsed());
        CCategoryArray categories;
        categories.AddMissingValues();
        // Values count from 1 in the order of the names, and the first letter serves as the short
        // form: {"Bus", "Walk"} gives Bus the value 1 and Walk the value 2.
        for (int i = 0; i < names.size(); ++i)
            categories.Add(i + 1, names[i].left(1), names[i]);
        desc.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    }
};

// Fills in five fields on four pages in one session, then checks the file and the grid. The number
// of changes is compared as well as their values, so one stray write to another student or field
// fails the test.
TEST_F(RecordSheetTest, EditsOnFivePagesReachOnlyTheirStudentAndShowInTheGrid)
{
    const Dump before = DumpTables();
    const int row = RowOf("O'Neil");
    ASSERT_GE(row, 0);
    CMessageBoxRecorder boxes;
    QString caption;
    // Stands in for running the sheet modally. The lambda works the controls as a user would and
    // hands back the sheet's result, which tells the caller how it was closed.
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        caption = sheet.windowTitle();
        EXPECT_EQ(sheet.CloseButton()->text(), "Close");
        EXPECT_FALSE(sheet.CancelButton()->isEnabled());
        CPropPageBlank *profile = sheet.GetPage(kProfile);
        Type(profile, 1134, "7"); // Years at school
        profile->List(1114)->setCurrentIndex(2); // Gender: Female
        // Step away and back: the profile is saved on the way, the neighbour is not touched.
        const int start = sheet.GetRecordSources()->GetCurrent();
        // Steps forward if there is a student after this one, otherwise back. The second call
        // tests the saved start, not the current position, and so goes the opposite way: from
        // position 1 of 3 it is +1 and then -1, from position 2 of 3 it is -1 and then +1.
        EXPECT_TRUE(sheet.Navigate(start + 1 < sheet.GetRecordSources()->GetCount() ? 1 : -1));
        EXPECT_TRUE(sheet.Navigate(start + 1 < sheet.GetRecordSources()->GetCount() ? -1 : 1));
        EXPECT_EQ(sheet.GetRecordSources()->GetCurrentID(), "O'Neil");
        EXPECT_EQ(profile->ControlText(1134), "7");
        EXPECT_EQ(profile->List(1114)->currentText(), "Female");

        EXPECT_TRUE(sheet.SetActivePage(kScores1));
        // A Decimal is stored as a whole number of hundredths: -2.5 becomes -250 in the file and
        // is shown in the grid as -2.50.
        Type(sheet.GetPage(kScores1), 1048, "-2.5");
        EXPECT_TRUE(sheet.SetActivePage(kBackground1));
        Type(sheet.GetPage(kBackground1), 1236, "Walks to school");
        EXPECT_TRUE(sheet.SetActivePage(kAdditional));
        CPropPageBlank *additional = sheet.GetPage(kAdditional);
        // A date is entered in three edits, in the order month, day, year. These give March 4,
        // 2001.
        Type(additional, 1293, "3");
        Type(additional, 1294, "4");
        Type(additional, 1295, "2001");
        sheet.accept();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
        return sheet.result();
    });
    // The call returns when the sheet has been closed, so the caption and the boxes gathered in
    // the lambda can be checked right after it.
    Grid()->OnRecordDoubleClick(row);
    EXPECT_EQ(caption, "Ann Lee (O'Neil) - 2003");
    // Just boxes with ERROR in them count as a failure. Others may appear, such as the notice that
    // a variable without data has been activated.
    EXPECT_TRUE(boxes.Texts().filter("ERROR").isEmpty()) << boxes.Texts().join('|').toStdString();

    const auto changes = Changes(before, DumpTables());
    const std::map<std::tuple<QString, QString, int, QString>, QString> expected = {
        {{"StudentBackground", "O'Neil", 0, "Gender"}, "1"},
        {{"AnnualBackground", "O'Neil", 2003, m_doc.m_dictionary.GetOriginalName(kYearsAtSchool)}, "7"},
        {{"AnnualOutcome", "O'Neil", 2003, m_doc.m_dictionary.GetOriginalName(kScoreDec)}, "-250"},
        {{"StudentBackground", "O'Neil", 0, m_doc.m_dictionary.GetOriginalName(kBackText)}, "Walks to school"},
    };
    // Everything but the date is checked by value; the date by its calendar day.
    auto dateKey = std::make_tuple(QStringLiteral("AnnualOptionalBackground"), QStringLiteral("O'Neil"), 2003,
                                   m_doc.m_dictionary.GetOriginalName(kAddDate));
    // The one extra change is the date, which is left out of the map. With the sizes equal and
    // each expected key found below, there is no room for a change to another student.
    ASSERT_EQ(changes.size(), expected.size() + 1);
    for (const auto &[key, value] : expected) {
        ASSERT_TRUE(changes.count(key)) << std::get<3>(key).toStdString();
        EXPECT_EQ(changes.at(key), value) << std::get<3>(key).toStdString();
    }
    ASSERT_TRUE(changes.count(dateKey));
    // The stored text goes on with a time of day after the date, so just its beginning is
    // compared.
    EXPECT_TRUE(changes.at(dateKey).startsWith("03/04/2001")) << changes.at(dateKey).toStdString();

    // Closing the sheet may leave rows still to be loaded, and RowOf finds loaded rows only.
    LoadAll();
    EXPECT_EQ(GridText("O'Neil", kYearsAtSchool), "7");
    EXPECT_EQ(GridText("O'Neil", kGender), "Female");
    EXPECT_EQ(GridText("O'Neil", kScoreDec), "-2.50");
    EXPECT_EQ(GridText("O'Neil", kBackText), "Walks to school");
    EXPECT_EQ(GridText("x' OR ''='", kYearsAtSchool), "");
}

// A district's grid holds half a million rows: closing the sheet reads again only the rows of
// the students it changed, and puts their values where they stand.
TEST_F(RecordSheetTest, ClosingAfterEditsUpdatesTheEditedStudentsRowsInPlace)
{
    // The signals are connected after the fixture has loaded the grid, so what is counted comes
    // from the sheet and its closing. A reset or a removal and insertion of rows would show the
    // right values too, but would not be an update in place.
    CRecordListModel *model = Grid()->GetModel();
    const int rows = model->rowCount();
    ASSERT_EQ(rows, 3);
    int resets = 0, inserted = 0, removed = 0;
    std::set<int> changed;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &to) {
        // One signal can cover a range of rows, with both ends included. The set collects single
        // rows, so it does not matter how the model groups its signals or whether it reports a row
        // twice.
        for (int row = from.row(); row <= to.row(); ++row)
            changed.insert(row);
    });
    CMessageBoxRecorder boxes;
    QString second;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        Type(sheet.GetPage(kProfile), 1134, "7");
        // The next student gets a value too (the first value set the variable's bounds, which
        // the grid shows values within); the third is left alone.
        const int step = sheet.GetRecordSources()->GetCurrent() + 1 < sheet.GetRecordSources()->GetCount() ? 1 : -1;
        EXPECT_TRUE(sheet.Navigate(step));
        second = sheet.GetRecordSources()->GetCurrentID();
        Type(sheet.GetPage(kProfile), 1134, "7");
        sheet.GetPage(kProfile)->List(1114)->setCurrentIndex(2); // Gender: Female
        sheet.accept();
        return sheet.result();
    });
    Grid()->OnRecordDoubleClick(RowOf("O'Neil"));
    ASSERT_NE(second, "O'Neil");
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(model->rowCount(), rows);
    // Exactly the two edited rows may have been reported. Looking up the row numbers now is sound
    // because the checks above show that no row was added or removed.
    EXPECT_EQ(changed, std::set<int>({RowOf("O'Neil"), RowOf(second)}));
    EXPECT_EQ(GridText("O'Neil", kYearsAtSchool), "7");
    EXPECT_EQ(GridText(second, kYearsAtSchool), "7");
    EXPECT_EQ(GridText(second, kGender), "Female");
    for (const char *id : {"A1", "O'Neil", "x' OR ''='"}) {
        // Leaves the one student that was not visited, whose cell must still be empty.
        if (QString::fromLatin1(id) != second && QString::fromLatin1(id) != "O'Neil") {
            EXPECT_EQ(GridText(QString::fromLatin1(id), kYearsAtSchool), "") << id;
        }
    }
    // What the grid shows is what the database holds, read on a connection of its own.
    const Dump now = DumpTables();
    EXPECT_EQ(now.at({"AnnualBackground", "O'Neil", 2003, m_doc.m_dictionary.GetOriginalName(kYearsAtSchool)}), "7");
    EXPECT_EQ(now.at({"AnnualBackground", second, 2003, m_doc.m_dictionary.GetOriginalName(kYearsAtSchool)}), "7");
}

// An apostrophe ends a text in SQL unless it is doubled. With the second ID put into a condition
// as it stands, the condition would hold for all rows, and the comparison of the dumps would show
// the value on the other students too.
TEST_F(RecordSheetTest, QuotedStudentIDsOpenEditAndSaveOnlyTheirStudent)
{
    CMessageBoxRecorder boxes;
    const QString field = m_doc.m_dictionary.GetOriginalName(kYearsAtSchool);
    // Each student gets a value of its own, 10 and then 11, so a value written to the wrong row
    // can be told from the right one.
    int value = 10;
    for (const char *id : {"O'Neil", "x' OR ''='"}) {
        // Taken anew for each student; otherwise the change of the first round would turn up again
        // in the second.
        const Dump before = DumpTables();
        QString caption;
        m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            caption = sheet.windowTitle();
            Type(sheet.GetPage(kProfile), 1134, QString::number(value));
            sheet.accept();
            return sheet.result();
        });
        // IDs and years go in pairs, followed by the position to start at. The result is true when
        // the session changed something; sessions that leave the data alone give false, even if
        // the sheet was accepted.
        EXPECT_TRUE(m_doc.EditStudentRecords({QString::fromLatin1(id)}, {2003}, 0));
        EXPECT_EQ(caption, QStringLiteral("Ann Lee (%1) - 2003").arg(QString::fromLatin1(id)));
        const auto changes = Changes(before, DumpTables());
        const std::map<std::tuple<QString, QString, int, QString>, QString> expected = {
            {{"AnnualBackground", QString::fromLatin1(id), 2003, field}, QString::number(value)}};
        EXPECT_EQ(changes, expected) << id;
        ++value;
    }
}

// Tries the ways off a page with entries that cannot be accepted: changing the page, changing the
// student and closing. Each has to fail with the expected message, and the final comparison shows
// that none of the attempts wrote anything.
TEST_F(RecordSheetTest, RefusedEntriesKeepTheUserOnThePageAndWriteNothing)
{
    const Dump before = DumpTables();
    CMessageBoxRecorder boxes;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        CPropPageBlank *profile = sheet.GetPage(kProfile);
        // The cases build on each other, since the page keeps its texts from one to the next. The
        // fourth first empties the number, or 100001 would be refused again before the date is
        // looked at. Its year 01 lies outside the allowed range and is quoted as typed. The fifth
        // has a year within the range, but February has no day 31, so the other date message is
        // due.
        const struct
        {
            int page;
            std::vector<std::pair<int, const char *>> entries;
            QString message;
        } cases[] = {
            {kProfile, {{1134, "12a"}}, "Numerical data can not contain letters."},
            {kProfile, {{1134, "5-"}}, "Numerical data can not contain letters."},
            {kProfile, {{1134, "100001"}}, "Numerical data can not be greater than 100,000 or less than -100,000"},
            {kProfile,
             {{1134, ""}, {1029, "3"}, {1030, "4"}, {1031, "01"}},
             "3/4/01 for Date of Birth does not fall between  allowable dates  ( (1/1/1970)  - (12/31/2037) )  "},
            {kProfile, {{1031, "2001"}, {1030, "31"}, {1029, "2"}}, "2/31/2001 is an invalid date for Date of Birth"},
        };
        for (const auto &c : cases) {
            for (const auto &[id, text] : c.entries)
                Type(profile, id, QString::fromLatin1(text));
            // Marks where this case's boxes begin. The three attempts below can each add one, and
            // the first of them is the one compared with the message.
            const size_t shown = boxes.Requests().size();
            EXPECT_FALSE(sheet.SetActivePage(kScores1)) << c.message.toStdString();
            EXPECT_EQ(sheet.GetActiveIndex(), kProfile);
            EXPECT_FALSE(sheet.Navigate(1));
            sheet.accept();
            EXPECT_TRUE(sheet.isVisible() || sheet.result() != QDialog::Accepted);
            EXPECT_GT(boxes.Requests().size(), shown);
            // EXPECT_GT does not stop the test, so the index has to be checked before the box is
            // read.
            if (boxes.Requests().size() > shown) {
                EXPECT_EQ(boxes.Requests()[shown].text, c.message);
            }
        }
        // With all three parts of the date emptied the page has nothing left to refuse and can be
        // left.
        Type(profile, 1029, "");
        Type(profile, 1030, "");
        Type(profile, 1031, "");
        EXPECT_TRUE(sheet.SetActivePage(kScores1));
        // A comma is not accepted as the decimal sign. The control belongs to the Scores 1 page,
        // so this time it is that page which must hold the user.
        Type(sheet.GetPage(kScores1), 1048, "1,5");
        EXPECT_FALSE(sheet.SetActivePage(kProfile));
        EXPECT_TRUE(boxes.Texts().last().contains("Opt Score Dec 1"));
        Type(sheet.GetPage(kScores1), 1048, "");
        sheet.accept();
        return sheet.result();
    });
    // The last accept closes a sheet whose entries have been emptied again, so the call reports
    // that nothing was changed.
    EXPECT_FALSE(m_doc.EditStudentRecords({"A1"}, {2003}, 0));
    const auto changes = Changes(before, DumpTables());
    // Adds one failure per unexpected change, naming the table, the field and the value, which
    // says more than a failed test for emptiness.
    for (const auto &[key, value] : changes)
        ADD_FAILURE() << std::get<0>(key).toStdString() << " " << std::get<3>(key).toStdString() << " = "
                      << value.toStdString();
}

TEST_F(RecordSheetTest, AWriteTheDatabaseRefusesIsReportedAndLeavesTheRowsAsTheyWere)
{
    // The trigger makes the database fail each update of a row in this table, so the save meets a
    // real error from the database. Rows can still be read, which the dumps need.
    Exec("CREATE TRIGGER [Refuse] BEFORE UPDATE ON [AnnualBackground] BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const Dump before = DumpTables();
    CMessageBoxRecorder boxes;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        Type(sheet.GetPage(kProfile), 1134, "5");
        sheet.accept();
        // The entry stays, its field named; emptied, it no longer keeps the sheet open.
        EXPECT_NE(sheet.result(), QDialog::Accepted);
        EXPECT_TRUE(!boxes.Texts().isEmpty() && boxes.Texts().last().contains("Years at school"))
            << boxes.Texts().join("\n").toStdString();
        // The stored value is missing and an empty edit stands for just that. There is no longer
        // anything to write, so the sheet can close although the trigger is still in force.
        Type(sheet.GetPage(kProfile), 1134, "");
        sheet.accept();
        return sheet.result();
    });
    EXPECT_FALSE(m_doc.EditStudentRecords({"A1"}, {2003}, 0)); // nothing was changed
    EXPECT_TRUE(Changes(before, DumpTables()).empty());
}

// Covers a list of one student, where both buttons are off, and both ends of a list of two.
TEST_F(RecordSheetTest, NextAndPreviousAreDisabledAtTheEndsOfTheList)
{
    const struct
    {
        QStringList ids;
        int index;
        bool next, previous;
    } cases[] = {{{"A1"}, 0, false, false}, {{"A1", "O'Neil"}, 0, true, false}, {{"A1", "O'Neil"}, 1, false, true}};
    for (const auto &c : cases) {
        m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            EXPECT_EQ(sheet.NextButton()->isEnabled(), c.next);
            EXPECT_EQ(sheet.PreviousButton()->isEnabled(), c.previous);
            EXPECT_EQ(sheet.NextButton()->text(), "Next ");
            // Returns Accepted without touching a control. EditStudentRecords must still give
            // false, as its answer depends on changes and not on how the sheet was closed.
            return QDialog::Accepted;
        });
        // The list of years has to be as long as the list of IDs, so 2003 is repeated once per
        // student.
        EXPECT_FALSE(
            m_doc.EditStudentRecords(c.ids, std::vector<int>(static_cast<size_t>(c.ids.size()), 2003), c.index));
    }
}

// Binds controls to a page that stands alone, without a sheet. A refused binding must return
// false, leave the count as it was and show its own message.
TEST_F(RecordSheetTest, BindingsBeyondFiftyOrOfTheWrongTypeAreRefusedWithTheirMessages)
{
    CMessageBoxRecorder boxes;
    CPropPageBlank page;
    page.Initialize(nullptr, &m_doc.m_dictionary);
    // Fills the page to its limit of 50. The same column may be bound many times; what counts is
    // the number of bindings.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(page.AddControl(2, 2000 + i, 0, 3000 + i));
    EXPECT_FALSE(page.AddControl(2, 2050, 0, 3050));
    // Column 6 is a date, so the binding itself would be in order. It is refused because date
    // controls count towards the same limit.
    EXPECT_FALSE(page.AddDateControl(6, 1, 2, 3, 4));
    EXPECT_EQ(page.GetControlCount(), 50);
    // The full page would answer with its limit again, so the checks of column and type need a
    // fresh one.
    CPropPageBlank other;
    other.Initialize(nullptr, &m_doc.m_dictionary);
    EXPECT_FALSE(other.AddControl(-1, 1, 0, 2));
    EXPECT_FALSE(other.AddControl(6, 1, 0, 2));
    EXPECT_FALSE(other.AddDateControl(2, 1, 2, 3, 4));
    EXPECT_EQ(other.GetControlCount(), 0);
    const QString report = QStringLiteral("\nPlease report to developer\n8-?");
    // Five boxes in the order of the five refused calls. The last two both speak of control #0,
    // because the refusals before them did not use up a number.
    EXPECT_EQ(boxes.Texts(), QStringList({"ERROR PPBSC2:  Exceeded maximum number of controls" + report,
                                          "ERROR PPBSC6:  Exceeded maximum number of controls" + report,
                                          "ERROR PPBSC1:  Invalid column" + report,
                                          "ERROR PPBSC4:  Invalid type for control #0 which is column #6" + report,
                                          "ERROR PPBSC8:  Invalid type for control #0 which is column #2" + report}));
}

// Pins down the forms in which emptied fields are stored: a Number becomes 2000000000 and a name a
// single space. The same session puts a first value into an unused variable and types into a
// Yes/No field, which must leave no trace in the file.
TEST_F(RecordSheetTest, EmptiedEntriesStoreTheirEmptyFormsAndANewVariableIsActivated)
{
    constexpr int kBackNumber = 39; // Opt Backgrnd 09, never used
    const QString backNumber = m_doc.m_dictionary.GetOriginalName(kBackNumber);
    // Gives the field a stored value first, so that emptying it on the sheet is a change that has
    // to be written.
    Exec(QStringLiteral("UPDATE [AnnualBackground] SET [%1] = 7")
             .arg(m_doc.m_dictionary.GetOriginalName(kYearsAtSchool)));
    // A Yes/No variable on a page shows its name and is never written.
    CAnnualColumnDesc yesNo;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(40, yesNo));
    yesNo.SetType(CT_YESNO);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(40, yesNo));
    const Dump before = DumpTables();
    CMessageBoxRecorder boxes;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        CPropPageBlank *profile = sheet.GetPage(kProfile);
        EXPECT_EQ(profile->ControlText(1134), "7");
        EXPECT_EQ(profile->ControlText(1135), ""); // Attendance: missing shows empty
        Type(profile, 1134, "");
        Type(profile, 1083, ""); // First Name
        EXPECT_TRUE(sheet.SetActivePage(kBackground1));
        CPropPageBlank *background = sheet.GetPage(kBackground1);
        EXPECT_EQ(background->ControlText(1211), m_doc.m_dictionary.GetColName(40));
        // Control numbers are unique within a page, not across the sheet: 1048 is this Number here
        // and the Decimal score on the Scores 1 page. Take the page along whenever a control
        // number is used.
        Type(background, 1048, "42");
        Type(background, 1226, "5"); // the Yes/No field's edit
        sheet.accept();
        return sheet.result();
    });
    EXPECT_TRUE(m_doc.EditStudentRecords({"A1"}, {2003}, 0));
    const auto changes = Changes(before, DumpTables());
    const std::map<std::tuple<QString, QString, int, QString>, QString> expected = {
        {{"AnnualBackground", "A1", 2003, m_doc.m_dictionary.GetOriginalName(kYearsAtSchool)}, "2000000000"},
        {{"StudentBackground", "A1", 0, "First Name"}, " "},
        {{"AnnualOptionalBackground", "A1", 2003, backNumber}, "42"}};
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(boxes.Texts().contains("You have just activated a new variable. Please set the minimum and maximum by "
                                       "editing the variable or by setting the subtype."));
    CAnnualColumnDesc activated;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kBackNumber, activated));
    // The first entry puts its year on the variable's list and sets both bounds to the value, here
    // 42 and 42. Later entries can then widen the range from there.
    EXPECT_EQ(activated.GetYears(), std::vector<int>{2003});
    EXPECT_EQ(activated.GetOwnUpperBound(), 42);
    EXPECT_EQ(activated.GetOwnLowerBound(), 42);
}

// A district's first entries into variables that hold no data yet, one of each type, as the
// file then holds them. Decimals keep hundredths, the third decimal rounding the second.
TEST_F(RecordSheetTest, FirstEntriesIntoUnusedVariablesAreStoredAsTyped)
{
    constexpr int kScores2 = 2, kBackground2 = 4;
    GiveCategories(58, {"Bus", "Walk"}); // Opt Backgrnd2 01, an editable list
    GiveCategories(31, {"Yes", "No"}); // Opt Backgrnd 01, a fixed list
    // Each row names one variable, how it is filled in and the SQL that gives the stored form. For
    // a Decimal that is the value times 100, rounded: 3.456 gives 345.6 and so 346, and -12.347
    // gives -1234.7 and so -1235. Letting the database work it out keeps the expected value
    // independent of the program's own conversion.
    const struct
    {
        int page, column;
        std::vector<std::pair<int, const char *>> entries;
        int listID; // a list entry chosen instead of typed, with its text
        const char *listEntry;
        QString expected; // plain SQL giving what the file must hold
    } cases[] = {
        {kScores1, kScoreDec, {{1048, "3.456"}}, 0, nullptr, "SELECT CAST(round(3.456 * 100) AS INTEGER)"},
        {kScores1, 111, {{1049, "0.5"}}, 0, nullptr, "SELECT CAST(round(0.5 * 100) AS INTEGER)"},
        {kScores2, 114, {{1096, "-99999.99"}}, 0, nullptr, "SELECT CAST(round(-99999.99 * 100) AS INTEGER)"},
        {kScores2, 115, {{1097, "-12.347"}}, 0, nullptr, "SELECT CAST(round(-12.347 * 100) AS INTEGER)"},
        {kBackground1, 49, {{1045, "87654.329"}}, 0, nullptr, "SELECT CAST(round(87654.329 * 100) AS INTEGER)"},
        {kScores1, 92, {{1168, "-17"}}, 0, nullptr, "SELECT -17"},
        {kScores1, 112, {{1180, "Reads daily"}}, 0, nullptr, "SELECT 'Reads daily'"},
        {kAdditional, kAddDate, {{1293, "3"}, {1294, "4"}, {1295, "2001"}}, 0, nullptr, "SELECT '03/04/2001 00:00:00'"},
        {kBackground2, 58, {}, 1555, "walk", "SELECT 2"}, // typed, in another case
        {kBackground1, 31, {}, 1256, "No", "SELECT 2"}, // chosen
    };
    int n = 0;
    for (const auto &c : cases) {
        // A new student for each case, N1, N2 and so on, so no case finds entries left by the one
        // before.
        const QString id = QStringLiteral("N%1").arg(++n);
        SCOPED_TRACE(m_doc.m_dictionary.GetColName(c.column).toStdString());
        ASSERT_TRUE(m_doc.AddStudentRecords(id, 2004, TRUE));
        CMessageBoxRecorder boxes;
        m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            EXPECT_TRUE(sheet.SetActivePage(c.page));
            CPropPageBlank *page = sheet.GetPage(c.page);
            for (const auto &[control, text] : c.entries)
                Type(page, control, QString::fromLatin1(text));
            // A list number of 0 means that the case just types into edits. An editable list gets
            // the text itself, which must match a category regardless of case: walk finds Walk,
            // stored as 2. A fixed list is set by the position of the text.
            if (c.listID != 0) {
                QComboBox *list = page->List(c.listID);
                if (list->isEditable())
                    list->setEditText(QString::fromLatin1(c.listEntry));
                else
                    list->setCurrentIndex(list->findText(QString::fromLatin1(c.listEntry)));
            }
            sheet.accept();
            EXPECT_EQ(sheet.result(), QDialog::Accepted);
            return sheet.result();
        });
        EXPECT_TRUE(m_doc.EditStudentRecords({id}, {2004}, 0));
        // Both sides are read through Plain, so they are turned into text in the same way and can
        // be compared directly.
        EXPECT_EQ(StoredValue(c.column, id, 2004).toStdString(), Plain(c.expected).toStdString());
        // Only the activation of a new Number or Decimal variable is told.
        const int type = m_doc.m_dictionary.GetColumnType(c.column);
        const QStringList expectedBoxes =
            type == CT_NUMBER || type == CT_DECIMAL
                ? QStringList{"You have just activated a new variable. Please set the minimum and maximum by editing "
                              "the variable or by setting the subtype."}
                : QStringList{};
        // The whole list is compared, not just searched: Text, Date and Category variables must
        // become active without a box, and the numeric ones with a single one.
        EXPECT_EQ(boxes.Texts(), expectedBoxes);
        CColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetColumnDesc(c.column, desc));
        EXPECT_TRUE(desc.IsUsed());
        if (type == CT_NUMBER || type == CT_DECIMAL) {
            // A first value is both the lowest and the highest, so the bounds must equal it. They
            // are held in the stored form, so 3.456 gives 346 for both.
            EXPECT_EQ(QString::number(desc.GetUpperBound()).toStdString(), Plain(c.expected).toStdString());
            EXPECT_EQ(QString::number(desc.GetLowerBound()).toStdString(), Plain(c.expected).toStdString());
        }
    }
}

// An entry the file refuses to take (another program holds the project's database, say)
// stays on the sheet with a box that names its field, and the variable is not taken as in use
// until its value is in the file: Close once the file takes writes again stores it, also an
// entry whose table was written before a later table of the same save was refused.
TEST_F(RecordSheetTest, AnEntryTheFileRefusesStaysOnTheSheetUntilItIsStored)
{
    // Plain SQL on a connection of its own: the file refuses every change of the table's rows
    // while the trigger is there.
    const auto refuseWrites = [this](const char *table) {
        CDaoDatabase db;
        // Opened for writing, unlike the connections of the helpers, and closed at once so that it
        // does not itself keep the file busy during the save. Passing a table name sets the
        // trigger, passing null removes it.
        db.Open(m_app.m_strDatabaseName, FALSE, FALSE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        db.Execute(table ? QStringLiteral("CREATE TRIGGER [Refuse] BEFORE UPDATE ON [%1] "
                                          "BEGIN SELECT RAISE(ABORT, 'the file is in use'); END")
                               .arg(QString::fromLatin1(table))
                         : QStringLiteral("DROP TRIGGER [Refuse]"));
        db.Close();
    };
    const QString activated = QStringLiteral("You have just activated a new variable. Please set the minimum and "
                                             "maximum by editing the variable or by setting the subtype.");
    struct Entry
    {
        int column, control;
        const char *typed, *expected; // plain SQL giving what the file must hold
    };
    const struct
    {
        int page;
        const char *refused;
        std::vector<Entry> entries;
    } cases[] = {
        {kScores1, "AnnualOutcome", {{kScoreDec, 1048, "3.456", "SELECT CAST(round(3.456 * 100) AS INTEGER)"}}},
        // The student's own row is written before the year's, which the file refuses.
        {kProfile, "AnnualBackground", {{3, 1109, "Jo", "SELECT 'Jo'"}, {kYearsAtSchool, 1134, "7", "SELECT 7"}}},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString id = QStringLiteral("N%1").arg(++n);
        SCOPED_TRACE(c.refused);
        ASSERT_TRUE(m_doc.AddStudentRecords(id, 2004, TRUE));
        CMessageBoxRecorder boxes;
        m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            EXPECT_TRUE(sheet.SetActivePage(c.page));
            CPropPageBlank *page = sheet.GetPage(c.page);
            for (const Entry &e : c.entries)
                Type(page, e.control, QString::fromLatin1(e.typed)); // variables not yet in use
            // Set after the page has been opened and filled in, so the save started by accept is
            // the first to meet it.
            refuseWrites(c.refused);
            sheet.accept();
            EXPECT_NE(sheet.result(), QDialog::Accepted);
            EXPECT_EQ(sheet.GetActivePage(), page);
            // The notice may come only once the value is in the file; shown here, it would
            // announce a variable that has no data yet.
            EXPECT_FALSE(boxes.Texts().contains(activated));
            // Goes through all entries of the case, also the one whose own table took the write.
            // In the second case Jo goes to StudentBackground before AnnualBackground refuses the
            // 7, yet both must stay on the page, be named in the last box and count as unused.
            for (const Entry &e : c.entries) {
                const QString name = m_doc.m_dictionary.GetColName(e.column);
                EXPECT_EQ(page->ControlText(e.control).toStdString(), e.typed);
                EXPECT_TRUE(!boxes.Texts().isEmpty() && boxes.Texts().last().contains(name))
                    << name.toStdString() << " not in " << boxes.Texts().join(QStringLiteral("\n")).toStdString();
                CColumnDesc desc;
                EXPECT_TRUE(m_doc.m_dictionary.GetColumnDesc(e.column, desc));
                EXPECT_FALSE(desc.IsUsed()) << name.toStdString();
            }
            refuseWrites(nullptr);
            // Boxes of the refused attempt are already in the list, so the check below compares
            // just those added by the second close.
            const qsizetype shown = boxes.Texts().size();
            sheet.accept();
            EXPECT_EQ(sheet.result(), QDialog::Accepted);
            // One box is expected in both cases. The second case stores two variables, but only
            // Years at school is a Number, and the other becomes active silently.
            EXPECT_EQ(boxes.Texts().mid(shown), QStringList{activated});
            return sheet.result();
        });
        EXPECT_TRUE(m_doc.EditStudentRecords({id}, {2004}, 0));
        for (const Entry &e : c.entries) {
            const QString expected = Plain(QString::fromLatin1(e.expected));
            EXPECT_EQ(StoredValue(e.column, id, 2004).toStdString(), expected.toStdString());
            CColumnDesc desc;
            ASSERT_TRUE(m_doc.m_dictionary.GetColumnDesc(e.column, desc));
            EXPECT_TRUE(desc.IsUsed());
            if (desc.GetType() == CT_DECIMAL || desc.GetType() == CT_NUMBER) {
                EXPECT_EQ(QString::number(desc.GetLowerBound()).toStdString(), expected.toStdString());
                EXPECT_EQ(QString::number(desc.GetUpperBound()).toStdString(), expected.toStdString());
            }
        }
    }
}

// What the file cannot hold as typed is refused with a box that names the field, and the
// sheet stays open on it; a Yes/No variable, which the page never writes, takes no typing.
TEST_F(RecordSheetTest, EntriesTheFileCannotHoldAreRefusedNamingTheField)
{
    constexpr int kBackground2 = 4;
    GiveCategories(58, {"Bus", "Walk"});
    CAnnualColumnDesc yesNo;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(40, yesNo)); // Opt Backgrnd 10
    yesNo.SetType(CT_YESNO);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(40, yesNo));
    const Dump before = DumpTables();
    CMessageBoxRecorder boxes;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        // In hundredths the first value would be 3000000000, more than a signed 32-bit number can
        // hold. The second would be -2000000001, just past 2000000000 in size, the number that
        // stands for a missing value. Bike is not among the categories given above, and a list
        // entry must match one of them.
        const struct
        {
            int page, control;
            const char *text;
            const char *field;
        } cases[] = {
            {kScores1, 1048, "30000000", "Opt Score Dec 1"},
            {kScores1, 1048, "-20000000.01", "Opt Score Dec 1"},
            {kBackground2, 1555, "Bike", "Opt Backgrnd2 01"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_TRUE(sheet.SetActivePage(c.page));
            CPropPageBlank *page = sheet.GetPage(c.page);
            // List gives null for a control that is not a list, which decides how the text is put
            // in and, further down, how it is taken out again.
            if (QComboBox *list = page->List(c.control))
                list->setEditText(QString::fromLatin1(c.text));
            else
                Type(page, c.control, QString::fromLatin1(c.text));
            const size_t shown = boxes.Requests().size();
            sheet.accept();
            EXPECT_NE(sheet.result(), QDialog::Accepted);
            EXPECT_FALSE(sheet.SetActivePage(kProfile));
            EXPECT_GT(boxes.Requests().size(), shown);
            // The first box after the mark belongs to the failed close. It must name the field and
            // repeat the text, so that the user can find the entry.
            const QString box = boxes.Requests().size() > shown ? boxes.Requests()[shown].text : QString();
            EXPECT_TRUE(box.contains(QString::fromLatin1(c.field))) << box.toStdString();
            EXPECT_TRUE(box.contains(QString::fromLatin1(c.text))) << box.toStdString();
            // The page holds the user until the entry is gone, so without this the next case could
            // not change to its own page.
            if (QComboBox *list = page->List(c.control))
                list->setCurrentIndex(0);
            else
                Type(page, c.control, QString());
        }
        EXPECT_TRUE(sheet.SetActivePage(kBackground1));
        CPropPageBlank *background = sheet.GetPage(kBackground1);
        for (const int control : {1226, 1245}) { // the Yes/No variable's edit and list
            QWidget *widget = background->Control(control);
            EXPECT_TRUE(widget && !widget->isEnabled()) << control;
        }
        sheet.accept();
        return sheet.result();
    });
    // Everything refused has been cleared before the last accept, so the session ends without a
    // change, and the dumps must agree.
    EXPECT_FALSE(m_doc.EditStudentRecords({"A1"}, {2003}, 0));
    for (const auto &[key, value] : Changes(before, DumpTables()))
        ADD_FAILURE() << std::get<0>(key).toStdString() << " " << std::get<3>(key).toStdString() << " = "
                      << value.toStdString();
}

// A Decimal the import stored beyond what a Number field takes is shown and passes again, so
// the sheet closes on it and leaves it as it was.
TEST_F(RecordSheetTest, AnImportedLargeDecimalLetsTheSheetClose)
{
    // 15000050 hundredths are 150000.50, above the 100,000 that a Number entry may reach. Written
    // straight to the table, it gets there without passing the sheet's checks.
    Exec("UPDATE [AnnualOutcome] SET [Optional Outcome 19] = 15000050 WHERE [Student ID] = 'A1' AND [Year] = 2003");
    const Dump before = DumpTables();
    CMessageBoxRecorder boxes;
    QString shown;
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        EXPECT_TRUE(sheet.SetActivePage(kScores1));
        shown = sheet.GetPage(kScores1)->ControlText(1048);
        sheet.accept();
        return sheet.result();
    });
    m_doc.EditStudentRecords({"A1"}, {2003}, 0);
    EXPECT_EQ(shown, QStringLiteral("150000.50"));
    // The sheet must close without a box. A limit applied to values already stored would trap the
    // user on a page where nothing had been edited.
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Changes(before, DumpTables()).empty());
    EXPECT_EQ(StoredValue(kScoreDec, QStringLiteral("A1"), 2003), QStringLiteral("15000050"));
}

// Saves a picture of each page for a person to look at. The test itself checks that the pages open
// and that the files can be written, so the layout has to be judged from the pictures.
TEST_F(RecordSheetTest, EachPageRendersLegibly)
{
    Exec("UPDATE [StudentBackground] SET [First Name] = 'Maria', [Last Name] = 'Lee' WHERE [Student ID] = 'A1'");
    // The folder lies beside the one with the binaries and is created if needed. File names carry
    // the page's position, from record-page-0.png on, and a later run replaces the pictures of an
    // earlier one.
    const QString folder = QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("../pictures"));
    QDir().mkpath(folder);
    m_commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
        sheet.resize(1000, 560);
        sheet.show();
        // Asks the sheet for its number of pages, so a page added later gets its picture without a
        // change here.
        for (int page = 0; page < sheet.GetPageCount(); ++page) {
            EXPECT_TRUE(sheet.SetActivePage(page));
            const QImage image = sheet.grab().toImage();
            EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("record-page-%1.png").arg(page))));
        }
        sheet.accept();
        return sheet.result();
    });
    m_doc.EditStudentRecords({"A1"}, {2003}, 0);
}

} // namespace
