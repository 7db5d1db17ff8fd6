/*
 * Tests the category list in two stages: editing, adding, merging and moving change a working copy
 * inside the list, and ApplyChanges then carries the result into the data, the dictionary, the
 * groups and the reports. The fixture gives School ID four categories with known data and sets a
 * dialog runner, which hands each dialog to the function in m_answer. RecodedReports keeps the
 * recodes passed on to the reports, and ProgressWatcher counts progress windows. StoredValues and
 * HasGroup read the document itself, which shows whether a change has left the working copy.
 */
#include "PickerFixture.h"
#include "UiTestSupport.h"

#include "app/database/CategoryValue.h"
#include "app/document/DocumentReports.h"
#include "app/document/ProjectArchivePart.h"
#include "app/document/ui/DlgCategoryMerge.h"
#include "app/document/ui/DlgCategoryValue.h"
#include "app/document/ui/DlgProgress.h"
#include "app/document/ui/ListCategories.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>

namespace {

// Stands in for the report collection and keeps what it was told.
class RecodedReports : public CProjectArchivePart, public CDocumentReports
{
public:
    struct Recode
    {
        int column, oldValue, newValue;
        QString label;
        // Lets a test compare whole lists of recodes, with their order and labels, in one step.
        bool operator==(const Recode &) const = default;
    };

    void Serialize(CArchive &) override {}
    void RemoveAll() override {}
    BOOL OnCategoryRecoded(int column, int oldValue, int newValue, const QString &label) override
    {
        m_recodes.push_back({column, oldValue, newValue, label});
        return TRUE;
    }
    BOOL DeleteReport(const CReport *) override { return FALSE; }

    std::vector<Recode> m_recodes;
};

// Counts the progress windows shown while it lives.
class ProgressWatcher : public QObject
{
public:
    // A filter on the application sees the events of every object in its thread, so the progress
    // window need not be known beforehand. Whatever is shown between construction and destruction
    // is counted.
    ProgressWatcher() { qApp->installEventFilter(this); }
    ~ProgressWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<CDlgProgress *>(watched))
            ++m_nShown;
        // Returning false passes the event on; true would keep the window from getting its own
        // show event.
        return false;
    }
    int m_nShown = 0;
};

} // namespace

// School ID (annual, AnnualBackground) with the categories 1 North, 2 South, 3 East, 4 West
// and their groups; the students S1-S6 hold 1, 2, 3, -1, 4 and 0. The list shows the rows
// Missing, Not Applicable, North, South, East, West.
class ListCategoriesTest : public PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        auto reports = std::make_unique<RecodedReports>();
        // The document takes over the collection in the next line, so the plain pointer is kept to
        // read the recodes later. It is good for as long as the document holds that collection.
        m_pReports = reports.get();
        m_doc.SetReportCollection(std::move(reports));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("N"), QStringLiteral("North"));
        categories.Add(2, QStringLiteral("S"), QStringLiteral("South"));
        categories.Add(3, QStringLiteral("E"), QStringLiteral("East"));
        categories.Add(4, QStringLiteral("W"), QStringLiteral("West"));
        // The categories go into the dictionary before the groups are made, because the groups are
        // created from what the dictionary holds.
        ChangeAnnual(kSchoolID, [&](CAnnualColumnDesc &desc) { desc.SetCategoryArray(categories); });
        m_doc.m_filters.CreateVariableFiltersForColumn(&m_doc.m_dictionary, kSchoolID);
        // S5 and S6 need annual rows of their own. S1 to S4 are just updated below, so their rows
        // have to exist already from the base fixture.
        Exec(QStringLiteral(
            "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES ('S5', 2001, 4)"));
        Exec(QStringLiteral(
            "INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES ('S6', 2001, 0)"));
        const int values[] = {1, 2, 3, -1};
        for (int i = 0; i < 4; ++i)
            Exec(QStringLiteral("UPDATE [AnnualBackground] SET [School ID] = %1 WHERE [Student ID] = 'S%2'")
                     .arg(values[i])
                     .arg(i + 1));
        ASSERT_TRUE(Dictionary().GetAnnualColumnDesc(kSchoolID, m_desc));
        // Cleared so that a test can tell whether ApplyChanges set it.
        m_doc.m_bRefreshList = FALSE;

        // Each dialog is counted, even one that is refused. Without an answer set it counts as
        // cancelled.
        m_list.SetDialogRunner([this](QDialog &dialog) {
            ++m_nDialogs;
            return m_answer ? m_answer(dialog) : int(QDialog::Rejected);
        });
        // The last argument makes the list editable; 0 makes it read-only. The array is local to
        // SetUp, so the list has to work on a copy. Init takes the categories over, and
        // RefreshList fills the rows.
        m_list.Init(&m_doc, &categories, 1);
        m_list.RefreshList();
    }

    // Reads the students S1 to S6 one by one and joins the values with spaces, so the fixture
    // starts as "1 2 3 -1 4 0".
    QString StoredValues()
    {
        QStringList out;
        for (int i = 1; i <= 6; ++i)
            out << QString::number(m_doc.ExecuteScalar(
                QStringLiteral("SELECT [School ID] FROM [AnnualBackground] WHERE [Student ID] = 'S%1'").arg(i),
                QStringLiteral("School ID")));
        return out.join(QLatin1Char(' '));
    }

    QStringList Names() const
    {
        QStringList names;
        for (const CCategoryValue &value : m_list.WorkingCategories().Values())
            names << value.GetName();
        return names;
    }

    bool HasGroup(int value) const
    {
        return m_doc.m_filters.FindCategoryFilter(kSchoolID, VS_CATEGORY, value) != nullptr;
    }

    // Merges the category stored as merge into the one stored as into, through the dialog.
    void Merge(int merge, int into)
    {
        // The values are captured by copy, because the function stays in m_answer after Merge has
        // returned.
        m_answer = [=](QDialog &dialog) {
            auto &dlg = dynamic_cast<CDlgCategoryMerge &>(dialog);
            // The entries are found by stored value, not by row. For a value that is not offered,
            // findData gives -1 and the box ends up with nothing chosen.
            dlg.MergeCombo()->setCurrentIndex(dlg.MergeCombo()->findData(merge));
            dlg.IntoCombo()->setCurrentIndex(dlg.IntoCombo()->findData(into));
            dlg.accept();
            // The dialog's own result is returned, since accept() may refuse and leave the dialog
            // open.
            return dlg.result();
        };
        // MergeCategories returns FALSE even when the merge was recorded, so success has to be
        // read from Merges() or IsChanged().
        EXPECT_FALSE(m_list.MergeCategories());
    }

    CListCategories m_list;
    CAnnualColumnDesc m_desc;
    RecodedReports *m_pReports = nullptr;
    // Stays in force until a test sets another one, also across several dialogs.
    std::function<int(QDialog &)> m_answer;
    int m_nDialogs = 0;
};

TEST_F(ListCategoriesTest, RowsShowValueFileValueAndName)
{
    ASSERT_EQ(m_list.count(), 6);
    // The parts are separated by tabs. Missing has no file value here, which leaves two tabs side
    // by side.
    EXPECT_EQ(m_list.item(0)->text(), QStringLiteral("-1\t\tMissing"));
    EXPECT_EQ(m_list.item(2)->text(), QStringLiteral("1\tN\tNorth"));
    EXPECT_EQ(m_list.item(5)->data(Qt::UserRole).toInt(), 4);
    EXPECT_EQ(m_list.currentRow(), 0);

    CCategoryArray unchanged;
    m_list.Init(&m_doc, nullptr, 1);
    m_list.GetCategories(unchanged);
    EXPECT_EQ(unchanged.GetSize(), 6); // a missing array keeps the copies
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("No CategoryArray given to the Category List control.")));
}

TEST_F(ListCategoriesTest, EditingChangesOnlyTheName)
{
    CMessageBoxRecorder boxes;
    m_list.clearSelection();
    // The argument -1 means the selected row. With nothing selected the call still returns TRUE,
    // so the message is what tells the two cases apart.
    EXPECT_TRUE(m_list.EditCategory(-1));
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Please select a Category to edit.")});
    EXPECT_EQ(m_nDialogs, 0);

    m_answer = [](QDialog &dialog) {
        auto &dlg = dynamic_cast<CDlgCategoryValue &>(dialog);
        EXPECT_FALSE(dlg.ValueEdit()->isEnabled());
        EXPECT_FALSE(dlg.FileValueEdit()->isEnabled());
        EXPECT_EQ(dlg.ValueEdit()->value(), 2);
        dlg.NameEdit()->setText(QStringLiteral("Southern"));
        dlg.ValueEdit()->setValue(9); // locked: not taken over
        dlg.FileValueEdit()->setText(QStringLiteral("X"));
        dlg.accept();
        return dlg.result();
    };
    // The rows hold -1, 0, 1, 2, 3 and 4, so row 3 is South with the value 2.
    m_list.setCurrentRow(3);
    EXPECT_TRUE(m_list.EditCategory(-1));
    EXPECT_EQ(m_list.item(3)->text(), QStringLiteral("2\tS\tSouthern"));
    EXPECT_EQ(m_list.currentRow(), 3);
    EXPECT_TRUE(m_list.IsChanged());
}

TEST_F(ListCategoriesTest, AddingProposesTheNextValueAndSelectsTheNewRow)
{
    // A cancelled dialog must leave no trace, not even the changed mark.
    m_answer = [](QDialog &) { return int(QDialog::Rejected); };
    EXPECT_FALSE(m_list.AddCategory());
    EXPECT_FALSE(m_list.IsChanged());

    m_answer = [](QDialog &dialog) {
        auto &dlg = dynamic_cast<CDlgCategoryValue &>(dialog);
        EXPECT_TRUE(dlg.ValueEdit()->isEnabled());
        EXPECT_TRUE(dlg.FileValueEdit()->isEnabled());
        // The values in use end at 4, so 5 is proposed.
        EXPECT_EQ(dlg.ValueEdit()->value(), 5);
        dlg.NameEdit()->setText(QStringLiteral("Central"));
        dlg.FileValueEdit()->setText(QStringLiteral("C"));
        dlg.accept();
        return dlg.result();
    };
    EXPECT_TRUE(m_list.AddCategory());
    ASSERT_EQ(m_list.count(), 7);
    EXPECT_EQ(m_list.item(6)->text(), QStringLiteral("5\tC\tCentral"));
    EXPECT_EQ(m_list.currentRow(), 6);
    EXPECT_TRUE(m_list.IsChanged());
}

// Half a character cannot be kept: the dialog says which field holds one and stays open.
TEST_F(ListCategoriesTest, AddingRefusesATextWithHalfACharacter)
{
    // The first case ends the name with a lone high surrogate, the second begins the file value
    // with a lone low one. Between them they cover both fields and both halves of a pair.
    const struct
    {
        QString name, fileValue;
        const char *message;
    } cases[] = {
        {QStringLiteral("Central") + QChar(0xD800), QStringLiteral("C"),
         "The category name holds a character that cannot be stored as typed."},
        {QStringLiteral("Central"), QChar(0xDC00) + QStringLiteral("C"),
         "The file value holds a character that cannot be stored as typed."},
    };
    for (const auto &c : cases) {
        CMessageBoxRecorder boxes;
        m_answer = [&](QDialog &dialog) {
            auto &dlg = dynamic_cast<CDlgCategoryValue &>(dialog);
            dlg.NameEdit()->setText(c.name);
            dlg.FileValueEdit()->setText(c.fileValue);
            dlg.accept();
            // A refused accept() leaves the result at Rejected, so AddCategory sees a cancelled
            // dialog.
            return dlg.result();
        };
        EXPECT_FALSE(m_list.AddCategory());
        EXPECT_EQ(boxes.Texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(m_list.count(), 6);
        EXPECT_FALSE(m_list.IsChanged());
    }
}

TEST_F(ListCategoriesTest, MergingRecordsInOrderAndRefusesTheSameCategory)
{
    CMessageBoxRecorder boxes;
    m_list.setCurrentRow(4); // East
    m_answer = [](QDialog &dialog) {
        auto &dlg = dynamic_cast<CDlgCategoryMerge &>(dialog);
        EXPECT_EQ(dlg.MergeCombo()->count(), 4); // categories proper only
        // The reserved ones may be targets; East, the one merged, is not offered.
        EXPECT_EQ(dlg.IntoCombo()->count(), 5);
        // East is the selected row, and the dialog opens with it as the category to merge.
        EXPECT_EQ(dlg.MergeCombo()->currentData().toInt(), 3);
        EXPECT_EQ(dlg.IntoCombo()->findData(3), -1);
        // A caller's values naming the same category on both sides are still refused.
        dlg.m_nMergeValue = 3;
        dlg.m_nIntoValue = 3;
        // Accepted is returned without calling accept(), so the two values reach MergeCategories
        // as they were set here and not as the boxes show them.
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(m_list.MergeCategories());
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("can't merge category East into itself.")});
    EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Exclamation);
    EXPECT_EQ(m_list.count(), 6);
    EXPECT_FALSE(m_list.IsChanged());

    Merge(3, 1);
    // West goes into Not Applicable: a reserved category can receive others though it is not
    // offered for merging.
    Merge(4, 0);
    EXPECT_EQ(m_list.Merges(), (std::vector<CCategoryMerge>{{3, 1}, {4, 0}}));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Missing"), QStringLiteral("Not Applicable"),
                                    QStringLiteral("North"), QStringLiteral("South")}));
    EXPECT_EQ(m_list.currentRow(), 0);
    EXPECT_TRUE(m_list.IsChanged());
    // Only the working copy: data, dictionary and groups wait for ApplyChanges.
    EXPECT_EQ(StoredValues().toStdString(), "1 2 3 -1 4 0");
    EXPECT_EQ(Dictionary().GetColumnDesc(kSchoolID).GetCategoryCount(), 6);
    EXPECT_TRUE(HasGroup(3));

    CCategoryArray reservedOnly;
    reservedOnly.AddMissingValues();
    m_list.Init(&m_doc, &reservedOnly, 1);
    m_list.RefreshList();
    m_list.clearSelection(); // the "Merge" value stays the preset 1, a category no more
    // The recorder still holds the earlier message, so the test compares counts to show that no
    // new one appeared.
    const auto shown = boxes.Requests().size();
    Merge(1, -1);
    EXPECT_EQ(boxes.Requests().size(), shown);
    EXPECT_TRUE(m_list.Merges().empty());
    EXPECT_EQ(m_list.count(), 2);
    EXPECT_FALSE(m_list.IsChanged());

    m_list.Init(&m_doc, &m_list.WorkingCategories(), 0); // not editable: no dialog at all
    const int dialogs = m_nDialogs;
    EXPECT_FALSE(m_list.MergeCategories());
    EXPECT_EQ(m_nDialogs, dialogs);
}

TEST_F(ListCategoriesTest, MovingRefusesTheReservedCategoriesAndTheEnds)
{
    struct Case
    {
        int row;
        BOOL up;
        BOOL result;
        bool message;
    };
    // The message appears when nothing is selected or when a move would change the place of a
    // reserved category. North in row 2 is refused for that reason, as it would push Not
    // Applicable down. A row already at its end stays there silently, even the reserved first one.
    const Case cases[] = {
        {-1, TRUE, FALSE, true}, // nothing selected
        {0, TRUE, FALSE, false}, // first up
        {1, FALSE, FALSE, true}, // Not Applicable down
        {2, TRUE, FALSE, true}, // North up, into Not Applicable
        {5, FALSE, FALSE, false}, // last down
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        CMessageBoxRecorder boxes;
        m_list.setCurrentRow(c.row);
        if (c.row < 0)
            m_list.clearSelection();
        EXPECT_EQ(m_list.MoveCategory(c.up), c.result);
        EXPECT_EQ(!boxes.Requests().empty(), c.message);
        if (c.message) {
            EXPECT_EQ(
                boxes.Texts().front(),
                QStringLiteral("Default Category Values ('Missing' and 'N/A') cannot be moved in the Category List."));
            EXPECT_EQ(boxes.Requests().front().icon, CMessageBox::Icon::Stop);
        }
    }
    EXPECT_FALSE(m_list.IsChanged());

    m_list.setCurrentRow(5);
    EXPECT_TRUE(m_list.MoveCategory(TRUE)); // West above East
    // The selection follows the moved category from row 5 to row 4, so it can be moved again
    // straight away.
    EXPECT_EQ(m_list.currentRow(), 4);
    EXPECT_EQ(m_list.item(4)->data(Qt::UserRole).toInt(), 4);
    EXPECT_TRUE(m_list.IsChanged());
}

TEST_F(ListCategoriesTest, SortingPutsTheReservedPairFirstAndNamesInOrder)
{
    m_list.SortAlphabetically();
    // By name alone East would come before Missing; the reserved pair is kept out of the sorting.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Missing"), QStringLiteral("Not Applicable"), QStringLiteral("East"),
                                    QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("West")}));
    EXPECT_EQ(m_list.currentRow(), 0);
    EXPECT_TRUE(m_list.IsChanged());
}

TEST_F(ListCategoriesTest, DoubleClickEditsOnlyAnEditableList)
{
    CMessageBoxRecorder boxes;
    m_list.clearSelection();
    // The return value is not a sign of success: the editable list without a selection gives
    // FALSE, the read-only list gives TRUE, and neither opens a dialog.
    EXPECT_FALSE(m_list.OnDblClick());
    m_list.Init(&m_doc, &m_list.WorkingCategories(), 0);
    m_list.setCurrentRow(2);
    EXPECT_TRUE(m_list.OnDblClick());
    EXPECT_EQ(boxes.Texts(),
              (QStringList{
                  QStringLiteral("Please select an item to edit."),
                  QStringLiteral("This Category List is not editable. Double-clicking on the list has no effect.")}));
    EXPECT_EQ(m_nDialogs, 0);
}

TEST_F(ListCategoriesTest, ApplyingWithoutAChangeDoesNothing)
{
    ProgressWatcher watcher;
    EXPECT_FALSE(m_list.ApplyChanges(&m_desc));
    EXPECT_EQ(watcher.m_nShown, 0);
    EXPECT_EQ(StoredValues().toStdString(), "1 2 3 -1 4 0");
    EXPECT_TRUE(m_pReports->m_recodes.empty());
}

TEST_F(ListCategoriesTest, ApplyingMergesAndTheNewOrderRecodesDataGroupsAndReports)
{
    Merge(3, 1); // East into North
    // The merge took East out, so West has moved up from row 5 to row 4.
    m_list.setCurrentRow(4); // West, after East went
    ASSERT_EQ(m_list.item(4)->data(Qt::UserRole).toInt(), 4);
    ASSERT_TRUE(m_list.MoveCategory(TRUE)); // West before South
    ProgressWatcher watcher;
    ASSERT_TRUE(m_list.ApplyChanges(&m_desc));
    EXPECT_EQ(watcher.m_nShown, 1);

    // East went into North; West is now 2 and South 3; the reserved codes stay.
    EXPECT_EQ(StoredValues().toStdString(), "1 3 1 -1 2 0");
    EXPECT_EQ(m_desc.GetCategoryName(2), QStringLiteral("West"));
    EXPECT_EQ(m_desc.GetCategoryName(3), QStringLiteral("South"));
    EXPECT_EQ(m_desc.FindCategory(4), -1);
    EXPECT_EQ(m_list.WorkingCategories(), m_desc.GetCategoryArray());
    // The recorded merges are dropped once applied, so applying again would not repeat them on the
    // renumbered values.
    EXPECT_TRUE(m_list.Merges().empty());
    // The merge comes first and carries the name of its target; the renumbering has empty labels.
    // It runs in two rounds, through -20 and -30, because old and new values overlap: changing 4
    // straight to 2 would mix West with the rows of South that still hold 2.
    const std::vector<RecodedReports::Recode> recodes{{kSchoolID, 3, 1, QStringLiteral("North")},
                                                      {kSchoolID, 4, -20, {}},
                                                      {kSchoolID, 2, -30, {}},
                                                      {kSchoolID, -20, 2, {}},
                                                      {kSchoolID, -30, 3, {}}};
    EXPECT_EQ(m_pReports->m_recodes, recodes);
    EXPECT_TRUE(HasGroup(1));
    EXPECT_TRUE(HasGroup(2));
    EXPECT_TRUE(HasGroup(3));
    // Three ordinary categories are left, so no group for the value 4 may remain.
    EXPECT_FALSE(HasGroup(4));
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.m_bRefreshList);
}

TEST_F(ListCategoriesTest, AFailureHalfWayChangesNothingAnywhere)
{
    Merge(3, 1);
    Merge(4, 2);
    // The second merge's rows are refused after the first merge has run.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON [AnnualBackground] WHEN NEW.[School ID] = 2 "
                        "AND OLD.[School ID] = 4 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Clears what the setup may have left, so that the flag checked below speaks for ApplyChanges
    // alone.
    m_doc.SetModifiedFlag(FALSE);
    // A copy is needed because ApplyChanges gets the address of m_desc and writes the new
    // categories into it when it succeeds.
    const CAnnualColumnDesc before = m_desc;
    EXPECT_FALSE(m_list.ApplyChanges(&m_desc));

    // S3 holds 3 again although the merge of 3 into 1 had already run, so the steps have to be
    // undone together.
    EXPECT_EQ(StoredValues().toStdString(), "1 2 3 -1 4 0");
    EXPECT_TRUE(m_desc == before);
    EXPECT_TRUE(Dictionary().GetColumnDesc(kSchoolID) == before);
    // The first merge must not be reported either: the reports hear of recodes only when the whole
    // change has gone through.
    EXPECT_TRUE(m_pReports->m_recodes.empty());
    EXPECT_TRUE(HasGroup(3));
    EXPECT_TRUE(HasGroup(4));
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_FALSE(m_doc.m_bRefreshList);
    EXPECT_EQ(m_list.Merges().size(), 2u); // kept for another try, or for Cancel to drop
}

TEST_F(ListCategoriesTest, LooksLikeAColumnedList)
{
    m_list.resize(260, 150);
    m_list.setCurrentRow(2);
    const QImage image = m_list.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The picture is saved when the variable names a folder; otherwise the test just checks that
    // the list can be drawn.
    const QString dir = qEnvironmentVariable("JOV_TEST_PNG_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(QStringLiteral("ListCategories.png")));
}
