/*
 * Checks the dialog in which the user picks a variable, shown either as a tree or as a list. The
 * helpers read the column numbers stored under Qt::UserRole, so a test can compare columns instead
 * of texts. Options such as m_bExcludeYear, m_bCloseOnly and m_bShowYear are set between the
 * constructor and OnInitDialog, which acts on them. The tests then switch views, choose rows or
 * call the edit handler and look at m_nColumn, the buttons and the document.
 */
#include "VariableDialogsFixture.h"

#include "app/dataentry/ui/DlgVariableSelectNew.h"

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The variables a tree offers (its leaves), by column.
std::vector<int> Leaves(const QTreeWidget *tree)
{
    std::vector<int> columns;
    // QTreeWidgetItemIterator takes a non-const tree, hence the cast; the walk itself changes
    // nothing.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        // An item without children is taken as a variable; branches have no column to offer.
        if ((*it)->childCount() == 0)
            columns.push_back((*it)->data(0, Qt::UserRole).toInt());
    }
    return columns;
}

std::vector<int> Rows(const QListWidget *list)
{
    std::vector<int> columns;
    for (int i = 0; i < list->count(); ++i)
        columns.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return columns;
}

bool Has(const std::vector<int> &columns, int column)
{
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}

} // namespace

TEST_F(VariableDialogsTest, PickerOffersNoTeacherColumnsAndByDefaultNoYear)
{
    CPerennialColumnDesc teacher;
    ASSERT_TRUE(m_doc.m_dictionary.GetTeacherColumnDesc(144, teacher));
    // The teacher column is marked as used, so its absence from the picker cannot come from its
    // being unused.
    teacher.SetColUsed(TRUE);
    ASSERT_TRUE(m_doc.m_dictionary.SetTeacherColumnDesc(144, teacher));
    CDlgVariableSelectNew dialog(nullptr, &m_doc, TRUE, TRUE, 7, 63, 0);
    ASSERT_TRUE(dialog.OnInitDialog());
    std::vector<int> tree = Leaves(dialog.Tree());
    ASSERT_FALSE(tree.empty());
    EXPECT_FALSE(Has(tree, 23));
    for (int column : tree)
        EXPECT_LT(column, 144);
    dialog.ShowView(1);
    const std::vector<int> list = Rows(dialog.List());
    EXPECT_EQ(list.size(), tree.size());
    EXPECT_FALSE(Has(list, 23));
    for (int column : list)
        EXPECT_LT(column, 144);

    // Column 23 is the year: left out by default, offered once m_bExcludeYear is cleared before
    // OnInitDialog.
    CDlgVariableSelectNew withYear(nullptr, &m_doc, FALSE, TRUE, 3, 63, 0);
    withYear.m_bExcludeYear = FALSE;
    withYear.OnInitDialog();
    EXPECT_TRUE(Has(Leaves(withYear.Tree()), 23));
}

TEST_F(VariableDialogsTest, PickerWithoutUnusedVariablesOffersOnlyThoseHoldingData)
{
    CAnnualColumnDesc used;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, used));
    // A year in the description marks the variable as holding data. With the fourth constructor
    // argument FALSE, kScore is then the one variable offered.
    used.AddYear(2001);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, used));
    CDlgVariableSelectNew dialog(nullptr, &m_doc, FALSE, FALSE, 3, 63, 0);
    dialog.OnInitDialog();
    EXPECT_EQ(Leaves(dialog.Tree()), std::vector<int>{kScore});
}

TEST_F(VariableDialogsTest, ABranchEnablesNeitherOKNorEdit)
{
    CDlgVariableSelectNew dialog(nullptr, &m_doc, TRUE, TRUE, 3, 63, 0);
    ASSERT_TRUE(dialog.OnInitDialog());
    QTreeWidgetItem *root = dialog.Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_GT(root->childCount(), 0);
    // Both the root and the branch below it are tried; choosing either has to leave m_nColumn at
    // -1, the value for no variable.
    for (QTreeWidgetItem *branch : {root, root->child(0)}) {
        dialog.Tree()->setCurrentItem(branch);
        EXPECT_EQ(dialog.m_nColumn, -1);
        EXPECT_FALSE(dialog.OkButton()->isEnabled());
        EXPECT_FALSE(dialog.EditButton()->isEnabled());
    }
    ASSERT_TRUE(dialog.SelectColumn(kScore));
    EXPECT_EQ(dialog.m_nColumn, kScore);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(dialog.EditButton()->isEnabled());
}

TEST_F(VariableDialogsTest, EditingFormHidesOKAndEditsThroughTheDocument)
{
    VariablePropertiesAnswers answers;
    m_doc.SetCommandPrompts(&answers);
    CDlgVariableSelectNew dialog(nullptr, &m_doc, TRUE, TRUE, 3, 63, 0);
    dialog.m_bCloseOnly = TRUE;
    ASSERT_TRUE(dialog.OnInitDialog());
    EXPECT_TRUE(dialog.OkButton()->isHidden());
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("&Close"));
    // Cleared first, so that finding it set afterwards shows that the edit did it.
    m_doc.m_bRefreshList = FALSE;
    ASSERT_TRUE(dialog.SelectColumn(kScore));
    answers.props.name = QStringLiteral("Spring Reading");
    dialog.OnEdit();
    EXPECT_EQ(answers.columns, std::vector<int>{kScore});
    EXPECT_TRUE(m_doc.m_bRefreshList);
    // The picker stays open, shows the new name and keeps the variable chosen.
    EXPECT_EQ(dialog.m_nColumn, kScore);
    ASSERT_NE(dialog.Tree()->currentItem(), nullptr);
    EXPECT_EQ(dialog.Tree()->currentItem()->text(0), QStringLiteral("Spring Reading"));
    // The document outlives the local answers object, so it gets the fixture's prompts back before
    // this test ends.
    m_doc.SetCommandPrompts(&m_prompts);
}

TEST_F(VariableDialogsTest, EachViewIsFilledOnceHoweverOftenItIsShown)
{
    CDlgVariableSelectNew dialog(nullptr, &m_doc, FALSE, TRUE, 3, 63, 0);
    dialog.OnInitDialog();
    // The tree is filled when the dialog opens and the list by the first ShowView(1); the later
    // switches reuse both. The loop ends on view 0, which is the tree.
    for (int view : {1, 0, 1, 0})
        dialog.ShowView(view);
    EXPECT_EQ(dialog.TreeFillCount(), 1);
    EXPECT_EQ(dialog.ListFillCount(), 1);
    EXPECT_TRUE(dialog.List()->isHidden());
    dialog.ShowView(1);
    EXPECT_TRUE(dialog.Tree()->isHidden());
    EXPECT_FALSE(dialog.List()->isHidden());
}

TEST_F(VariableDialogsTest, PickerPicture)
{
    CDlgVariableSelectNew dialog(nullptr, &m_doc, TRUE, TRUE, 3, 63, 0);
    dialog.OnInitDialog();
    dialog.SelectColumn(kScore);
    SavePicture(dialog, QStringLiteral("DlgVariableSelectNew_tree"));
}

// The year list of the picker (a table's variables with their years) starts where every other
// year picker does: at the year the document shows, or the latest when it shows all years.
TEST_F(VariableDialogsTest, PickerYearStartsAtTheDocumentsCurrentYear)
{
    struct Case
    {
        BOOL allYears;
        int shown;
        int start;
    };
    // The first case shows 2001 but starts at 2002, the latest year, because all years are on. The
    // other two rule out a fixed start: 2001 gives 2001 and 2002 gives 2002.
    for (const Case &c : {Case{TRUE, 2001, 2002}, Case{FALSE, 2001, 2001}, Case{FALSE, 2002, 2002}}) {
        SCOPED_TRACE(testing::Message() << "all years " << c.allYears << ", shown " << c.shown);
        m_doc.m_preferences.m_bAllYears = c.allYears;
        m_doc.m_preferences.m_nYear = c.shown;
        CDlgVariableSelectNew picker(nullptr, &m_doc, FALSE, FALSE, 3, 63, 0);
        picker.m_bShowYear = TRUE;
        picker.OnInitDialog();
        EXPECT_EQ(picker.GetSelectedYear(), c.start);
    }
}
