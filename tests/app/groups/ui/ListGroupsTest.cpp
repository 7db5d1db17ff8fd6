/*
 * Tests the editable list of groups: adding through the groups dialog, removing, moving and
 * extracting. Each test fills a list from the groups A to E that SetUp puts in the document, and
 * queues a dialog answer with PickSeveral before a call to AddGroups that opens the dialog.
 * Results are checked on both sides, as row texts through Rows and as groups through GroupAt or
 * ExtractGroups, because the two must stay in step.
 */
#include "GroupsUiFixture.h"

#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ListGroups.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Reads only the displayed text, so it tells nothing about the groups behind the rows.
QStringList Rows(const CListGroups &list)
{
    QStringList names;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        names << list.topLevelItem(i)->text(0);
    return names;
}

} // namespace

class ListGroupsTest : public GroupsUiTest
{
protected:
    // The groups dialog answers with these custom groups selected.
    void PickSeveral(QStringList names)
    {
        // The names are captured by value because the answer runs later, inside AddGroups. It
        // calls OnInitDialog itself before searching the custom list, and a name not found exactly
        // once fails the test without stopping the other selections.
        Expect<CDlgFilters>([names](CDlgFilters &picker) {
            picker.OnInitDialog();
            EXPECT_TRUE(picker.m_bSelectionMode);
            for (const QString &name : names) {
                const auto found = picker.CustomList()->findItems(name, Qt::MatchExactly);
                EXPECT_EQ(found.size(), 1) << name.toStdString();
                if (!found.isEmpty())
                    found.first()->setSelected(true);
            }
            picker.accept();
            return picker.result();
        });
    }

    // A list over a copy of groups holding the named groups of the document, in that order.
    void Fill(CListGroups &list, unsigned int maximum, const QStringList &names)
    {
        // The new list already has a group at position 1. It is hidden so that only the named
        // groups show up as rows.
        CFilterList start;
        if (CFilter *all = start.GetFilter(1))
            all->Hide();
        for (const QString &name : names)
            m_doc.m_filters.GetFilter(m_doc.m_filters.FindByName(name))->CopyTo(&start, FALSE);
        // The starting list is local to this function, so the control must not depend on it after
        // the return. A maximum of 0 sets no limit: AGroupIsAddedOnce grows such a list to four
        // groups without a message.
        list.Init(&m_doc, &start, maximum);
        list.m_pAddButton = &m_add;
        list.m_pRemoveButton = &m_remove;
        list.InsertNameColumn(175);
    }

    void SetUp() override
    {
        GroupsUiTest::SetUp();
        // All five share one condition and differ only by name, so it is the name that tells them
        // apart in these tests.
        for (const char *name : {"A", "B", "C", "D", "E"})
            AddSimple(QString::fromLatin1(name), kGender, 0, 1);
    }

    // The list gets plain pointers to these buttons. As fixture members they outlive the list,
    // which is local to each test.
    QPushButton m_add;
    QPushButton m_remove;
};

TEST_F(ListGroupsTest, AddingStopsAtTheMaximumWithItsMessage)
{
    CListGroups list;
    Fill(list, 3, {QStringLiteral("A"), QStringLiteral("B")});
    // Two of three places are taken, so of the three picks only C fits, and D and E are dropped
    // with the message.
    PickSeveral({QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
    list.AddGroups();
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral(
                           "This Group List can only hold 3 Groups, so not all of your selections were accepted.")});
    EXPECT_FALSE(m_add.isEnabled());

    // Full: the groups dialog is not opened at all.
    m_boxes.clear();
    // No answer is queued here, so a dialog opened by this call would fail the test in the modal
    // runner.
    list.AddGroups();
    EXPECT_EQ(m_boxes,
              QStringList{QStringLiteral(
                  "You may only select 3 Groups for this list.  Please delete some before trying to add more.")});
}

// A group already in the list is not added again; another group of the same condition but its
// own name is.
TEST_F(ListGroupsTest, AGroupIsAddedOnce)
{
    CListGroups list;
    Fill(list, 0, {QStringLiteral("A"), QStringLiteral("B")});
    PickSeveral({QStringLiteral("B"), QStringLiteral("C")});
    list.AddGroups();
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Already in this list, so not added again: B")});

    m_boxes.clear();
    // C came in with the first round and now counts as present just like A, so only D is new.
    PickSeveral({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")});
    list.AddGroups();
    EXPECT_EQ(Rows(list),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Already in this list, so not added again: A, C")});
    CFilterList extracted;
    list.ExtractGroups(&extracted);
    // The extra one is the group that a new CFilterList starts with; the hidden one from Fill must
    // not be added to it.
    EXPECT_EQ(extracted.GetFilterCount(), 1 + 4) << "All students and one copy of each group";
}

TEST_F(ListGroupsTest, RemovingNeedsASelectionAndRemovesEverySelectedGroup)
{
    CListGroups list;
    Fill(list, 8, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    EXPECT_FALSE(list.RemoveSelectedGroups());
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Please select a Group to remove.")});

    // Rows 1 and 3 are B and D. Once B is gone D stands at row 2, so the removal must not rely on
    // the old row numbers.
    list.topLevelItem(1)->setSelected(true);
    list.topLevelItem(3)->setSelected(true);
    EXPECT_TRUE(list.RemoveSelectedGroups());
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    CFilterList out;
    list.ExtractGroups(&out);
    // FindByName returns 0 when no group has the name, as positions start at 1.
    EXPECT_EQ(out.FindByName(QStringLiteral("B")), 0);
    EXPECT_EQ(out.FindByName(QStringLiteral("D")), 0);

    list.RemoveAllGroups();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_FALSE(m_remove.isEnabled());
}

TEST_F(ListGroupsTest, MovingKeepsRowsAndListInStep)
{
    CListGroups list;
    Fill(list, 8, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QStringList start = Rows(list);
    list.topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(list.MoveSelectedGroup(TRUE)); // the first cannot go up
    // Leaves row 2 as the only selected row for the next move.
    list.clearSelection();
    list.topLevelItem(2)->setSelected(true);
    EXPECT_FALSE(list.MoveSelectedGroup(FALSE)); // the last cannot go down
    EXPECT_EQ(Rows(list), start);

    EXPECT_TRUE(list.MoveSelectedGroup(TRUE));
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    // The selection moves along with the group, so a repeated move would act on C again.
    EXPECT_TRUE(list.topLevelItem(1)->isSelected());
    EXPECT_EQ(list.GroupAt(1)->GetName(), QStringLiteral("C"));
    // Rebuilt from the list, the rows stay in the moved order.
    list.FillList(-1);
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
}

TEST_F(ListGroupsTest, ExtractedPositionsFollowTheNames)
{
    CListGroups list;
    Fill(list, 8, {QStringLiteral("B"), QStringLiteral("A")});
    CFilterList out;
    std::vector<int> indexes;
    // The indexes come in name order, A then B, and each is a position in the extracted list,
    // which keeps the row order B, A. With the built-in group at 1, B is at 2 and A at 3, giving
    // 3, 2.
    list.ExtractGroups(&out, &indexes);
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(out.GetFilter(indexes[0])->GetName(), QStringLiteral("A"));
    EXPECT_EQ(out.GetFilter(indexes[1])->GetName(), QStringLiteral("B"));
    EXPECT_LT(indexes[1], indexes[0]) << "B stands before A in the list";
}

TEST_F(ListGroupsTest, RowsHoldCopiesThatOutliveTheProjectsGroup)
{
    CListGroups list;
    Fill(list, 8, {});
    PickSeveral({QStringLiteral("A")});
    list.AddGroups();
    ASSERT_EQ(Rows(list), QStringList{QStringLiteral("A")});
    CFilter *original = m_doc.m_filters.GetFilter(m_doc.m_filters.FindByName(QStringLiteral("A")));
    // Deletes the document's own A after it was picked. The rebuild below then works only if the
    // list holds its own copy.
    ASSERT_TRUE(original->Delete(FALSE, TRUE, TRUE));
    list.FillList(-1);
    ASSERT_NE(list.GroupAt(0), nullptr);
    EXPECT_EQ(list.GroupAt(0)->GetName(), QStringLiteral("A"));
    // A row past the end gives null.
    EXPECT_EQ(list.GroupAt(5), nullptr);
}
