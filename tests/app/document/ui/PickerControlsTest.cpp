/*
 * Checks the controls that let a user pick years and variables: the year combo, two variable
 * combos, the list item and the variable list. The PickerTest fixture supplies the document, and
 * it answers a control's request for a variable from m_answer while logging the request in
 * m_requests, so no dialog is needed. A typical test attaches the document, fills the control,
 * acts on it and then compares the items with the logged requests. ListVariablesTest adds the two
 * buttons the list enables or disables and a recorder for its messages.
 */
#include "PickerFixture.h"
#include "UiTestSupport.h"

#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/ListVariables.h"
#include "app/document/ui/VariableListItem.h"

#include <QPushButton>

namespace {

// Reads the number stored behind each item, in list order. An item without a number would come out
// as 0, because QVariant::toInt returns 0 when it cannot convert.
std::vector<int> ItemData(const QComboBox &combo)
{
    std::vector<int> data;
    for (int i = 0; i < combo.count(); ++i)
        data.push_back(combo.itemData(i).toInt());
    return data;
}

} // namespace

TEST_F(PickerTest, YearComboListsTheYearsOfTheData)
{
    CComboYears combo;
    combo.SetDocument(&m_doc);
    combo.LoadYears();
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("All Years"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("2001"));
    EXPECT_EQ(combo.itemText(3), QStringLiteral("2003"));
    EXPECT_EQ(combo.currentIndex(), 0);
    // -1 stands for "All Years"; a combo with no items reports 0 instead, as
    // YearComboWithoutDocumentLogsAndStaysEmpty checks.
    EXPECT_EQ(combo.GetSelectedYear(), -1);

    struct Case
    {
        int year;
        BOOL result;
        int index;
    };
    // The rows build on each other. Year 0 picks the latest year, 2003 at index 3; 2002 then moves
    // to index 2; 1999 is refused and must leave index 2 in place.
    const Case cases[] = {{0, TRUE, 3}, {2002, TRUE, 2}, {1999, FALSE, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(combo.SelectYear(c.year), c.result);
        EXPECT_EQ(combo.currentIndex(), c.index);
    }
    // The refill goes by the year last asked for, not by the item shown: 2002 was showing, yet the
    // combo falls back to index 0.
    combo.FillItems(); // the refused 1999 is not in the list either
    EXPECT_EQ(combo.currentIndex(), 0);
}

// Without "All Years" a year picker starts at the document's current year: the year it shows,
// or the latest when it shows all years (or when the shown year has no data); year 0 asks
// for the same.
TEST_F(PickerTest, YearPickerStartsAtTheDocumentsCurrentYear)
{
    struct Case
    {
        BOOL allYears;
        int shown;
        int start;
    };
    const Case cases[] = {{TRUE, 2002, 2003}, {FALSE, 2002, 2002}, {FALSE, 2001, 2001}, {FALSE, 1999, 2003}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "all years " << c.allYears << ", shown " << c.shown);
        m_doc.m_preferences.m_bAllYears = c.allYears;
        m_doc.m_preferences.m_nYear = c.shown;
        CComboYears combo;
        // Set before LoadYears, which builds the items and decides whether "All Years" is among
        // them.
        combo.m_bAllYears = FALSE;
        combo.SetDocument(&m_doc);
        combo.LoadYears();
        EXPECT_EQ(combo.GetSelectedYear(), c.start);
        // Moves to a year other than the start, so that SelectYear(0) has to travel back: a start
        // of 2001 goes to 2003, the others go to 2001.
        EXPECT_TRUE(combo.SelectYear(c.start == 2001 ? 2003 : 2001));
        EXPECT_TRUE(combo.SelectYear(0));
        EXPECT_EQ(combo.GetSelectedYear(), c.start);
    }
}

TEST_F(PickerTest, YearComboSelectsAPendingYearOnceItArrives)
{
    CComboYears combo;
    combo.m_bAllYears = FALSE;
    // The combo is still empty, so the call reports failure but must remember 2003 for LoadYears
    // to select.
    EXPECT_FALSE(combo.SelectYear(2003));
    combo.SetDocument(&m_doc);
    combo.LoadYears();
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.GetSelectedYear(), 2003);
}

TEST_F(PickerTest, YearComboWithoutDocumentLogsAndStaysEmpty)
{
    CComboYears combo;
    combo.LoadYears();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.GetSelectedYear(), 0);
}

TEST_F(PickerTest, VariableComboShowsThePickedColumn)
{
    CComboVariables combo;
    combo.Init(&m_doc, -1);
    combo.FillItems();
    // The first item carries the column, -1 while none is picked. The second carries -2 and is the
    // entry that asks for a variable.
    EXPECT_EQ(ItemData(combo), (std::vector<int>{-1, -2}));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Select Variable"));
    EXPECT_FALSE(combo.HasSelection());

    int notified = 0;
    QObject::connect(&combo, &CComboVariables::VariableChanged, [&notified] { ++notified; });
    m_answer = CVariableAnswer{kNrtMath, 0};
    combo.setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends the signal itself.
    emit combo.activated(1);
    EXPECT_EQ(combo.GetSelectedColumn(), kNrtMath);
    EXPECT_EQ(combo.itemText(0), Dictionary().GetColName(kNrtMath));
    EXPECT_TRUE(combo.HasSelection());
    EXPECT_EQ(notified, 1);

    m_answer.reset(); // Cancel keeps the shown column
    combo.setCurrentIndex(1);
    emit combo.activated(1);
    // Choosing the second entry moved the index to 1; after a cancel the combo must return to item
    // 0, which still shows the earlier column.
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.GetSelectedColumn(), kNrtMath);
    ASSERT_EQ(m_requests.size(), 2u);
    // The second request carries the column already chosen, so the picker can start from it.
    EXPECT_EQ(m_requests[1].column, kNrtMath);
    EXPECT_EQ(m_requests[1].tables, 3u);
}

TEST_F(PickerTest, AllVariablesComboCarriesColumnNumbers)
{
    CComboVariablesAll combo;
    // The mask must be set before the items are filled. With 4, the gender and school columns pass
    // and kNrtMath does not, which is why selecting it fails below.
    combo.m_nTypeMask = 4;
    combo.Init(&m_doc, -1);
    combo.FillItems();
    std::vector<int> data = ItemData(combo);
    // Sorted because the test is about which columns are listed, not their order.
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<int>{kGender, kSchoolID}));
    EXPECT_TRUE(combo.SelectColumn(kSchoolID));
    EXPECT_EQ(combo.GetSelectedColumn(), kSchoolID);
    EXPECT_FALSE(combo.SelectColumn(kNrtMath));
    EXPECT_TRUE(m_requests.empty());
}

TEST(VariableListItem, YearsOutsideTheRangeAreNoYear)
{
    struct Case
    {
        int year;
        BOOL hasYear;
        int stored;
    };
    for (const Case &c : {Case{1969, FALSE, 0}, Case{1970, TRUE, 1970}, Case{2099, TRUE, 2099}, Case{2100, FALSE, 0}}) {
        SCOPED_TRACE(c.year);
        // Starts with a valid year so that a refused one must wipe it: 2100 leaves 0 behind, not
        // 2001. The accepted range is 1970 to 2099, both included.
        CVariableListItem item(5, 2001);
        item.SetYear(c.year);
        EXPECT_EQ(item.HasYear(), c.hasYear);
        EXPECT_EQ(item.GetYear(), c.stored);
    }
    CVariableListItem item;
    item.SetValue(7);
    EXPECT_TRUE(item.HasValue());
    // A value of 0 counts as having no value, so a real zero cannot be told apart from an unset
    // one.
    item.SetValue(0);
    EXPECT_FALSE(item.HasValue());
}

class ListVariablesTest : public PickerTest
{
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        // The list keeps plain pointers to the buttons. It is declared after them and so destroyed
        // first, which keeps the pointers valid for its whole life.
        m_list.m_pAddButton = &m_add;
        m_list.m_pRemoveButton = &m_remove;
    }

    CMessageBoxRecorder m_boxes;
    QPushButton m_add;
    QPushButton m_remove;
    CListVariables m_list;
};

TEST_F(ListVariablesTest, FullListRefusesThePickerAndDisablesAdd)
{
    const std::vector<int> columns = {kGender, kNrtMath};
    // The third argument is the limit on variables, 2 here, and two columns fill it. The tests
    // that pass 0 hold or add variables without meeting a limit.
    m_list.Init(&m_doc, &columns, 2, 3, 63);
    m_list.InsertNameColumn(200);
    EXPECT_FALSE(m_add.isEnabled());
    EXPECT_TRUE(m_remove.isEnabled());
    // The limit is checked before a variable is asked for, so the user sees the message and no
    // request is logged.
    EXPECT_FALSE(m_list.AddVariables());
    EXPECT_TRUE(m_requests.empty());
    EXPECT_EQ(m_boxes.Texts(),
              QStringList(QStringLiteral(
                  "You may only select 2 Variables for this list.  Please delete some before trying to add more.")));
    EXPECT_EQ(m_list.topLevelItem(1)->data(0, Qt::UserRole).toInt(), kNrtMath);
}

TEST_F(ListVariablesTest, YearsFromTheTriplesButNeverTheirValues)
{
    // The list keeps 2002 but treats 1970 as no year, although CVariableListItem itself accepts
    // 1970. The values 55 and 3 are dropped and read back as 0.
    const std::vector<CListVariables::Triple> triples = {{kNrtMath, 2002, 55}, {kSchoolID, 1970, 3}};
    m_list.InitWithYears(&m_doc, &triples, 0, 3, 63);
    m_list.InsertNameColumn(200);
    EXPECT_EQ(m_list.topLevelItem(0)->text(0), Dictionary().GetColName(kNrtMath) + QStringLiteral(" - 2002"));
    EXPECT_EQ(m_list.topLevelItem(1)->text(0), Dictionary().GetColName(kSchoolID));
    std::vector<CListVariables::Triple> items;
    m_list.GetVariableItems(items);
    EXPECT_EQ(items, (std::vector<CListVariables::Triple>{{kNrtMath, 2002, 0}, {kSchoolID, 0, 0}}));
}

TEST_F(ListVariablesTest, AddTakesThePickedColumnWithItsYear)
{
    m_list.m_bWithYears = TRUE;
    m_list.Init(&m_doc, nullptr, 0, 3, 63);
    m_list.InsertNameColumn(200);
    m_answer = CVariableAnswer{kSchoolID, 2003};
    EXPECT_TRUE(m_list.AddVariables());
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_TRUE(m_requests[0].showYear);
    // With a fixed year the picker is not asked to show years, and 2001 replaces the 2003 that the
    // answer still holds. The same column may therefore appear twice with different years.
    m_list.m_bFixedYear = TRUE;
    m_list.m_iFixedYear = 2001;
    EXPECT_TRUE(m_list.AddVariables());
    EXPECT_FALSE(m_requests[1].showYear);
    std::vector<CListVariables::Triple> items;
    m_list.GetVariableItems(items);
    EXPECT_EQ(items, (std::vector<CListVariables::Triple>{{kSchoolID, 2003, 0}, {kSchoolID, 2001, 0}}));
    m_answer.reset();
    // The result is TRUE even after a cancel, so callers cannot use it to tell whether a variable
    // was added.
    EXPECT_TRUE(m_list.AddVariables()); // Cancel adds nothing
    EXPECT_EQ(m_list.topLevelItemCount(), 2);
}

TEST_F(ListVariablesTest, MovingAndRemovingNeedASelection)
{
    const std::vector<int> columns = {kFirstName, kGender, kNrtMath};
    m_list.Init(&m_doc, &columns, 0, 3, 63);
    m_list.InsertNameColumn(200);
    EXPECT_FALSE(m_list.MoveSelectedVariable(TRUE));
    EXPECT_FALSE(m_list.RemoveSelectedVariable());
    EXPECT_EQ(m_boxes.Texts(), QStringList({QStringLiteral("Please select a Variable to move."),
                                            QStringLiteral("Please select a Variable to Remove.")}));

    // TRUE moves up: kGender goes from position 1 to 0 and kFirstName slides down to 1.
    m_list.topLevelItem(1)->setSelected(true);
    EXPECT_TRUE(m_list.MoveSelectedVariable(TRUE));
    std::vector<int> order;
    m_list.GetColumns(order);
    EXPECT_EQ(order, (std::vector<int>{kGender, kFirstName, kNrtMath}));
    EXPECT_TRUE(m_list.selectedItems().isEmpty()); // position 0 is never selected by a refill

    m_list.topLevelItem(2)->setSelected(true);
    EXPECT_FALSE(m_list.MoveSelectedVariable(FALSE)); // the last one cannot go down
    // kNrtMath moves from position 2 to 1 and stays selected there, so the removal that follows
    // deletes it without a new selection.
    EXPECT_TRUE(m_list.MoveSelectedVariable(TRUE));
    EXPECT_TRUE(m_list.topLevelItem(1)->isSelected());
    EXPECT_TRUE(m_list.RemoveSelectedVariable());
    // The vector still holds three columns from the earlier call; GetColumns must replace them,
    // not append.
    m_list.GetColumns(order);
    EXPECT_EQ(order, (std::vector<int>{kGender, kFirstName}));
    m_list.RemoveAll();
    EXPECT_FALSE(m_remove.isEnabled());
}
