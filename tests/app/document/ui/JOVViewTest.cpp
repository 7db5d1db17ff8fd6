/*
 * Drives the database view and its grid over a small project and checks rows, headings, status
 * panes, sorting, column changes and selection. SetUp fills a copied database, opens the join
 * image on it and builds the frame, but loads no rows; ShowYear sets the year in the preferences,
 * updates the views and loads the grid to the end. Expected row counts come from CountInTables,
 * which asks the database by a connection of its own, so a mistake in the document or the grid
 * cannot hide itself. Column changes go through the layout kept in the document's preferences.
 */
#include "UiTestSupport.h"
#include "app/document/DocumentFixture.h"

#include "platform/dao/DatabasePassword.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/RecordListCtrl.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>

namespace {

// These are column numbers of the dictionary, not positions in the grid. In the default layout
// Last Name has the number 4 but stands at position 2.
constexpr int kStudentID = 0;
constexpr int kFirstName = 2;
constexpr int kLastName = 4;

struct Student
{
    const char *id;
    const char *firstName; // null: no first name
    const char *lastName;
    std::vector<int> years;
};

// The years add up to 8 annual rows for 6 students: 4 rows in 2001 (S01, S02, S03, S06) and 4 in
// 2002 (S01, S03, S04, S05). Several tests rely on these numbers, so a change here has to be
// carried over to them.
const Student kStudents[] = {
    {"S01", "Ann", "Young", {2001, 2002}}, {"S02", "Bob", "Adams", {2001}},  {"S03", nullptr, "Moss", {2001, 2002}},
    {"S04", "Dee", "Kim", {2002}},         {"S05", "Eve", "O'Hara", {2002}}, {"S06", nullptr, "Lee", {2001}},
};

// Two school years of six students on a copy of JOV.mdb, and the main frame with its
// database view over the document.
class JOVViewTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        CopyTemplate(QStringLiteral("JOV.mdb"), QStringLiteral("Test.mdb"));
        ASSERT_TRUE(m_doc.OpenProjectDatabase(m_app.m_strDatabaseName));
        m_doc.m_dictionary.Initialize(QString(), nullptr, &m_doc);
        for (const Student &student : kStudents) {
            const QString id = QString::fromLatin1(student.id);
            // A missing first name is written as the bare word NULL, because quotes would store it
            // as text. O'Hara brings an apostrophe that has to get through the quoting.
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [First Name], [Last Name]) "
                                "VALUES (%1, %2, %3)")
                     .arg(QuoteSqlText(id),
                          student.firstName ? QuoteSqlText(QString::fromLatin1(student.firstName))
                                            : QStringLiteral("NULL"),
                          QuoteSqlText(QString::fromLatin1(student.lastName))));
            for (const int year : student.years)
                Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year]) VALUES (%1, %2)")
                         .arg(QuoteSqlText(id))
                         .arg(year));
        }
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        m_frame = std::make_unique<CMainFrame>(&m_doc);
        m_frame->resize(1000, 600);
    }

    // The frame is released while the document it points to is still whole, and the join image is
    // closed before the base fixture cleans up.
    void TearDown() override
    {
        m_frame.reset();
        m_doc.m_joinImage.Close();
        DocumentTest::TearDown();
    }

    void Exec(const QString &sql)
    {
        try {
            m_doc.GetDatabase()->Execute(sql, dbFailOnError);
        } catch (const CException &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.GetErrorMessage().toStdString();
        }
    }

    // A count straight from the student tables, past the document, the cursor and the view.
    int CountInTables(const QString &where)
    {
        // Opens the same file a second time, shared and read-only. The condition may use the
        // aliases AB and SB; an empty one counts every joined row, which is 8 here.
        CDaoDatabase db;
        db.Open(m_app.m_strDatabaseName, FALSE, TRUE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        CDaoRecordset rs(&db);
        QString sql = QStringLiteral("SELECT COUNT(*) FROM [AnnualBackground] AB INNER JOIN [StudentBackground] SB "
                                     "ON AB.[Student ID] = SB.[Student ID]");
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        rs.Open(dbOpenSnapshot, sql, dbReadOnly);
        const int count = rs.GetFieldValue(0).ToLong();
        rs.Close();
        db.Close();
        return count;
    }

    CJOVView *View() const { return qobject_cast<CJOVView *>(m_frame->GetView(1)); }
    CRecordListCtrl *Grid() const { return View()->GetRecordList(); }
    CRecordListModel *Model() const { return Grid()->GetModel(); }

    // A negative year stands for all years. The rows are loaded before returning, so the caller
    // sees the complete list.
    void ShowYear(int year)
    {
        m_doc.m_preferences.m_bAllYears = year < 0;
        m_doc.m_preferences.m_nYear = year;
        m_frame->UpdateAllViews();
        LoadAll();
    }

    // Lets the idle loop run until the grid is complete.
    void LoadAll()
    {
        // The loop condition does the work, one LoadNextRecord per turn. The limit of 1000 turns
        // keeps a loader that does not finish from hanging the test.
        for (int turn = 0; turn < 1000 && View()->LoadNextRecord(); ++turn) {
        }
    }

    // Takes a position in the grid, not a dictionary number, and returns the texts from top to
    // bottom.
    QStringList Column(int position) const
    {
        QStringList texts;
        for (int row = 0; row < Model()->rowCount(); ++row)
            texts << Model()->GetText(row, position);
        return texts;
    }

    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace

TEST_F(JOVViewTest, GridListsTheRowsOfTheYearAndPaneThreeCountsThem)
{
    // The number of students differs from the number of rows when all years are shown: S01 and S03
    // have two rows each, so 8 rows give "Unique: 6". The year 1999 covers the empty list.
    struct Case
    {
        int year; // -1: all years
        const char *where;
        int students;
    };
    const Case cases[] = {
        {-1, "", 6}, {2001, "AB.[Year] = 2001", 4}, {2002, "AB.[Year] = 2002", 4}, {1999, "AB.[Year] = 1999", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "year " << c.year);
        ShowYear(c.year);
        const int expected = CountInTables(QString::fromLatin1(c.where));
        EXPECT_EQ(Model()->rowCount(), expected);
        EXPECT_EQ(m_frame->GetPaneText(3), QString::number(expected));
        EXPECT_EQ(m_frame->GetPaneText(4), QStringLiteral("Unique: %1").arg(c.students));
        EXPECT_EQ(m_frame->GetPaneText(5), QStringLiteral("Done"));
        for (int row = 0; row < Model()->rowCount(); ++row) {
            if (c.year >= 0) {
                EXPECT_EQ(Model()->GetYear(row), c.year);
            }
            // This holds because Student ID is the first column of the default layout.
            EXPECT_EQ(Model()->GetStudentID(row), Model()->GetText(row, 0));
        }
    }
}

TEST_F(JOVViewTest, ANewProjectShowsTheNineDefaultColumns)
{
    ShowYear(-1);
    const QStringList headings = Model()->GetHeadings();
    ASSERT_EQ(headings.size(), 9);
    EXPECT_EQ(headings.front(), m_doc.m_dictionary.GetColName(kStudentID));
    EXPECT_EQ(headings.back(), m_doc.m_dictionary.GetColName(89));
    for (int position = 0; position < headings.size(); ++position)
        EXPECT_EQ(Grid()->horizontalHeader()->sectionSize(position), 96);
}

TEST_F(JOVViewTest, AStudentWhoseFirstShownValueIsEmptyIsStillListed)
{
    // First Name first: S03 and S06 have none, and an empty name sorts first.
    m_doc.m_preferences.m_layoutGrid.ReplaceColumn(kFirstName, 0);
    // The layout decides which column is shown first and the join image decides the order of the
    // rows, so both are set before the list is loaded.
    m_doc.m_joinImage.SortByColumn(&m_doc.m_dictionary, kFirstName, QStringLiteral("First Name"), 0);
    ShowYear(-1);
    EXPECT_EQ(Model()->rowCount(), CountInTables({}));
    // S03 has two rows and S06 has one, which makes three empty cells. They stand at the top, so a
    // loader that took an empty first cell for the end would list nothing.
    EXPECT_EQ(Column(0).count(QString()), 3);
    EXPECT_TRUE(View()->GetRecordList()->GetLoader()->IsDone());
}

TEST_F(JOVViewTest, ClickingAHeadingSortsByItsVariableOnceConfirmed)
{
    ShowYear(2001);
    const QStringList before = Column(2);
    {
        // The recorder answers No for as long as it lives; the block ends it before the one that
        // answers Yes is made.
        CMessageBoxRecorder no(CMessageBox::Result::No);
        Grid()->OnColumnClick(2); // Last Name
        ASSERT_EQ(no.Texts(), QStringList{QStringLiteral("Sort the list by ") +
                                          m_doc.m_dictionary.GetColName(kLastName) + QLatin1Char('?')});
        EXPECT_EQ(Column(2), before);
    }
    CMessageBoxRecorder yes(CMessageBox::Result::Yes);
    Grid()->OnColumnClick(2);
    // The confirmed click starts the list again, so it is loaded to the end before the order is
    // read.
    LoadAll();
    EXPECT_EQ(Column(2), (QStringList{"Adams", "Lee", "Moss", "Young"}));
    Grid()->OnColumnClick(2); // the same heading again turns the order round
    LoadAll();
    EXPECT_EQ(Column(2), (QStringList{"Young", "Moss", "Lee", "Adams"}));
    EXPECT_EQ(m_frame->GetPaneText(3), QStringLiteral("4"));
}

TEST_F(JOVViewTest, HidingAColumnTakesItOutOfLayoutAndGrid)
{
    ShowYear(-1);
    CColumnLayout &layout = m_doc.m_preferences.m_layoutGrid;

    // OnHideVariable takes the column to hide from m_nContextColumn, so each step sets that first.
    layout.m_nContextColumn = 0; // the first column stays
    Grid()->OnHideVariable();
    EXPECT_EQ(layout.GetCount(), 9);

    layout.m_nContextColumn = 1; // First Name
    Grid()->OnHideVariable();
    LoadAll();
    EXPECT_EQ(layout.GetCount(), 8);
    EXPECT_FALSE(Model()->GetHeadings().contains(m_doc.m_dictionary.GetColName(kFirstName)));
    EXPECT_EQ(Model()->columnCount(), 8);
    // With First Name gone, Last Name has moved up from position 2 to 1.
    EXPECT_EQ(Model()->GetHeadings()[1], m_doc.m_dictionary.GetColName(kLastName));
    EXPECT_EQ(Model()->rowCount(), CountInTables({}));

    // The loop ends only because each call takes one column away, from 8 down to 1.
    while (layout.GetCount() > 1) {
        layout.m_nContextColumn = 1;
        Grid()->OnHideVariable();
    }
    layout.m_nContextColumn = 0; // the only column left is never hidden
    Grid()->OnHideVariable();
    EXPECT_EQ(layout.GetCount(), 1);
}

TEST_F(JOVViewTest, SwapAndShowPutTheChosenVariableInPlace)
{
    ShowYear(-1);
    CColumnLayout &layout = m_doc.m_preferences.m_layoutGrid;
    QList<QPair<int, QString>> offered;
    int answer = kLastName;
    // The chooser answers in place of a dialog. It reads the answer by reference, so a later
    // assignment to it changes the next reply.
    Grid()->SetVariableChooser([&](const QString &, const QList<QPair<int, QString>> &choices) {
        offered = choices;
        return answer;
    });

    layout.m_nContextColumn = 0;
    Grid()->OnSwapVariable();
    EXPECT_EQ(offered.size(), m_doc.m_dictionary.GetStudentColumnCount()); // every variable, used or not
    EXPECT_EQ(layout.GetColumn(0), kLastName);
    EXPECT_EQ(Model()->GetHeadings()[0], m_doc.m_dictionary.GetColName(kLastName));

    // The swap replaced Student ID at position 0. Showing it again inserts it behind the context
    // column, at position 1, and the count goes from 9 to 10.
    answer = kStudentID;
    Grid()->OnShowVariable();
    EXPECT_EQ(layout.GetColumn(1), kStudentID);
    EXPECT_EQ(layout.GetCount(), 10);
    LoadAll();
    EXPECT_EQ(Model()->rowCount(), CountInTables({}));

    answer = -1; // cancelled
    Grid()->OnShowVariable();
    EXPECT_EQ(layout.GetCount(), 10);
}

TEST_F(JOVViewTest, LoadingTextCyclesAndEndsWithDone)
{
    EXPECT_EQ(View()->m_strLoading, QStringLiteral("Done"));
    QStringList texts;
    // Four calls are needed to see the dots start again after the third.
    for (int i = 0; i < 4; ++i)
        texts << View()->NextLoadingText();
    EXPECT_EQ(texts, (QStringList{"Loading.", "Loading..", "Loading...", "Loading."}));

    // LoadAll is not used here: the rows have to arrive through the event loop alone, which gets
    // at most 100 turns.
    m_frame->show();
    m_doc.m_bRefreshList = TRUE;
    m_frame->UpdateAllViews();
    EXPECT_TRUE(View()->IsLoading());
    for (int turn = 0; turn < 100 && View()->IsLoading(); ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(View()->IsLoading());
    EXPECT_EQ(m_frame->GetPaneText(5), QStringLiteral("Done"));
    EXPECT_EQ(Model()->rowCount(), CountInTables({}));
}

TEST_F(JOVViewTest, SelectingARowMakesItsStudentCurrent)
{
    ShowYear(2002);
    // Filling the grid does not choose a student; the current one stays "-1" until a row is
    // selected.
    EXPECT_EQ(m_doc.m_strCurrentStudentID, QStringLiteral("-1"));
    Grid()->setCurrentIndex(Model()->index(1, 0));
    EXPECT_EQ(m_doc.m_strCurrentStudentID, Model()->GetStudentID(1));
}

TEST_F(JOVViewTest, MainWindowWithTheGridFilledDrawsIt)
{
    ShowYear(-1);
    m_frame->show();
    QCoreApplication::processEvents();
    const QImage image = m_frame->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture is written beside the test program, so that folder has to be writable.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("JOVView.png"));
    EXPECT_TRUE(image.save(path));
}
