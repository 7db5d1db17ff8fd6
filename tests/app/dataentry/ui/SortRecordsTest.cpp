/*
 * Sorts a grid of 1000 generated student records through the sort dialog and checks the stored
 * sort string and the resulting row order. The fixture commits the records, opens the join image
 * on them and then starts the frame, so the order of these steps matters. The expected order comes
 * from an ORDER BY query on a separate connection, which makes the database the reference for the
 * grid.
 */
#include "DataEntryFixture.h"

#include "app/database/WorkspaceTransaction.h"
#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/DlgSortRecords.h"
#include "platform/dao/DatabasePassword.h"
#include "app/document/GridSortOrder.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/RecordListCtrl.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QRadioButton>

namespace {

// These are dictionary column numbers, not places in the dialog's lists; Position() translates
// between the two.
constexpr int kLastName = 4;
constexpr int kYearsAtSchool = 25;

class SortRecordsTest : public DataEntryTest
{
protected:
    void SetUp() override
    {
        DataEntryTest::SetUp();
        {
            // The inner block ends the transaction before the join image is opened, so the image
            // reads committed rows.
            CWorkspaceTransaction transaction(*m_doc.GetDatabase());
            // IDs run from S0000 to S0999. The name number is i * 7 modulo 37, so i = 1 gives N07
            // and i = 6 gives N05 (42 - 37). The years value is i itself, which leaves no ties to
            // make the sorted order ambiguous.
            for (int i = 0; i < 1000; ++i) {
                const QString id = QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'));
                // 37 last names and a spread of years: every (name, years) pair is unique.
                Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Last Name]) VALUES ('%1', 'N%2')")
                         .arg(id)
                         .arg((i * 7) % 37, 2, 10, QLatin1Char('0')));
                Exec(QStringLiteral(
                         "INSERT INTO [AnnualBackground] ([Student ID], [Year], [%1]) VALUES ('%2', 2003, %3)")
                         .arg(m_doc.m_dictionary.GetOriginalName(kYearsAtSchool), id)
                         .arg(i));
            }
            transaction.Commit();
        }
        ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
        // The dialog offers the columns of the grid layout, so the years column has to be in it
        // before it can be chosen as a key.
        m_doc.m_preferences.m_layoutGrid.InsertColumn(kYearsAtSchool, 0);
        StartFrame();
    }

    // Gives the column's place in the grid layout, which is also its index in the dialog's lists,
    // or -1 if the layout lacks it.
    int Position(int column) const
    {
        const CColumnLayout &layout = m_doc.m_preferences.m_layoutGrid;
        for (int position = 0; position < layout.GetCount(); ++position) {
            if (layout.GetColumn(position) == column)
                return position;
        }
        return -1;
    }

    QStringList GridIDs()
    {
        auto *view = qobject_cast<CJOVView *>(m_frame->GetView(1));
        // Loads records until none are left, since the model may not hold all rows yet. The cap of
        // 10000 turns stops a loader that never reports its end and lies well above the 1000
        // records.
        for (int turn = 0; turn < 10000 && view->LoadNextRecord(); ++turn) {
        }
        QStringList ids;
        CRecordListModel *model = view->GetRecordList()->GetModel();
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->GetStudentID(row);
        return ids;
    }

    // The clause is appended as it stands and must name columns through the aliases SB and AB.
    // With one annual row per student, the join yields each student once.
    QStringList OrderedBySql(const QString &orderBy)
    {
        CDaoDatabase db;
        // The arguments ask for shared, read-only access, as the document has the same database
        // open.
        db.Open(m_app.m_strDatabaseName, FALSE, TRUE, CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        CDaoRecordset rs(&db);
        rs.Open(dbOpenSnapshot,
                QStringLiteral("SELECT SB.[Student ID] FROM [StudentBackground] SB INNER JOIN [AnnualBackground] AB "
                               "ON SB.[Student ID] = AB.[Student ID] ORDER BY ") +
                    orderBy,
                dbReadOnly);
        QStringList ids;
        while (!rs.IsEOF()) {
            ids << rs.GetFieldValue(0).ToString();
            rs.MoveNext();
        }
        rs.Close();
        db.Close();
        return ids;
    }
};

TEST_F(SortRecordsTest, TwoKeysOrderTheGridAsOrderByDoesAndTheOrderComesBack)
{
    // Both start with values that the checks below reject, so the test fails if the runner is
    // never called.
    int listCount = 0;
    bool secondOpenAtFirst = true;
    m_commands->SetDialogRunner([&](QDialog &dialog) {
        auto &sort = dynamic_cast<CDlgSortRecords &>(dialog);
        listCount = sort.List(0)->count();
        secondOpenAtFirst = sort.List(1)->isEnabled();
        sort.List(0)->setCurrentIndex(Position(kLastName));
        // Choosing a key opens the next list and no further one: the third stays closed until the
        // second has a choice.
        EXPECT_TRUE(sort.List(1)->isEnabled());
        EXPECT_FALSE(sort.List(2)->isEnabled());
        sort.List(1)->setCurrentIndex(Position(kYearsAtSchool));
        // Clicked as a user would, so that the radio group itself has to clear Ascending. Key 0 is
        // left alone and must keep its ascending default.
        sort.Descending(1)->click();
        EXPECT_FALSE(sort.Ascending(1)->isChecked());
        const QString folder = QDir(QStringLiteral(JOV_BIN_DIR)).filePath(QStringLiteral("../pictures"));
        QDir().mkpath(folder);
        EXPECT_TRUE(sort.grab().toImage().save(QDir(folder).filePath(QStringLiteral("sort-records.png"))));
        EXPECT_TRUE(sort.Ascending(0)->isChecked());
        sort.accept();
        return sort.result();
    });
    m_frame->Action(FrameCommands::SortRecords)->trigger();
    EXPECT_EQ(listCount, m_doc.m_preferences.m_layoutGrid.GetCount());
    EXPECT_FALSE(secondOpenAtFirst);
    const QString years = m_doc.m_dictionary.GetOriginalName(kYearsAtSchool);
    EXPECT_EQ(m_doc.m_rsJoin.m_strSort,
              QStringLiteral("[Last Name] COLLATE LOCALE ASC, [%1] COLLATE LOCALE DESC").arg(years));
    EXPECT_TRUE(m_doc.IsModified());

    // Names repeat every 37 records, so N00 belongs to i = 0, 37 and so on up to 999. With years
    // descending, the list starts with S0999, then S0962.
    const QStringList expected = OrderedBySql(QStringLiteral("SB.[Last Name] ASC, AB.[%1] DESC").arg(years));
    ASSERT_EQ(expected.size(), 1000);
    EXPECT_EQ(GridIDs(), expected);

    // The project's settings file brings the order back after a reopen.
    m_doc.m_rsJoin.m_strSort.clear();
    m_doc.m_joinImage.Open(m_doc.GetDatabase());
    // The sort string was emptied above, so the text checked next must have been restored by this
    // call.
    m_doc.ApplySavedSortOrder();
    EXPECT_EQ(m_doc.m_rsJoin.m_strSort,
              QStringLiteral("[Last Name] COLLATE LOCALE ASC, [%1] COLLATE LOCALE DESC").arg(years));
}

TEST_F(SortRecordsTest, OneKeyNamesOneColumnAndCancelOrNoChoiceKeepTheOrder)
{
    m_commands->SetDialogRunner([&](QDialog &dialog) {
        auto &sort = dynamic_cast<CDlgSortRecords &>(dialog);
        sort.List(0)->setCurrentIndex(Position(kYearsAtSchool));
        // A single key must give a sort string with one term and no comma.
        sort.Descending(0)->click();
        sort.Descending(2)->click(); // no third variable: no effect
        sort.accept();
        return sort.result();
    });
    m_frame->Action(FrameCommands::SortRecords)->trigger();
    const QString years = m_doc.m_dictionary.GetOriginalName(kYearsAtSchool);
    EXPECT_EQ(m_doc.m_rsJoin.m_strSort, QStringLiteral("[%1] COLLATE LOCALE DESC").arg(years));

    // Captures message boxes, so the refusal can be counted instead of waiting for a user. It has
    // to outlive the runner's call, which reads it by reference.
    CMessageBoxRecorder boxes;
    m_commands->SetDialogRunner([&](QDialog &dialog) {
        auto &sort = dynamic_cast<CDlgSortRecords &>(dialog);
        sort.accept(); // nothing chosen: refused
        EXPECT_EQ(boxes.Requests().size(), 1u);
        return QDialog::Rejected;
    });
    m_frame->Action(FrameCommands::SortRecords)->trigger();
    // Still the order from the first dialog: neither the refused accept nor the cancel replaced
    // it.
    EXPECT_EQ(m_doc.m_rsJoin.m_strSort, QStringLiteral("[%1] COLLATE LOCALE DESC").arg(years));
}

} // namespace
