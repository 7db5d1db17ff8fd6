/*
 * Checks the variable tree in its two forms: the plain nodes that Build returns and the items that
 * FillVariableTree puts into a QTreeWidget. The tree has three levels: a heading for background or
 * annual columns, a group for each data type, and the variables; headings and groups carry column
 * -1. The tests on plain nodes go through a short Build helper, search the result recursively by
 * column and vary the flags for unused columns, pruning, Year and percentile ranks.
 */
#include "PickerFixture.h"

#include "app/document/ui/VariableTree.h"

#include <QDir>
#include <QTreeWidget>

namespace {

// Searches depth first and returns a pointer into the given nodes, valid only as long as they
// live. That is why a result taken from a temporary Build is compared within the same statement.
// Looking for -1 would stop at the first heading.
const CVariableTreeNode *FindColumn(const std::vector<CVariableTreeNode> &nodes, int column)
{
    for (const CVariableTreeNode &node : nodes) {
        if (node.column == column)
            return &node;
        if (const CVariableTreeNode *found = FindColumn(node.children, column))
            return found;
    }
    return nullptr;
}

void CollectColumns(const std::vector<CVariableTreeNode> &nodes, std::vector<int> &columns)
{
    for (const CVariableTreeNode &node : nodes) {
        if (node.column >= 0)
            columns.push_back(node.column);
        CollectColumns(node.children, columns);
    }
}

QStringList Texts(const std::vector<CVariableTreeNode> &nodes)
{
    QStringList texts;
    for (const CVariableTreeNode &node : nodes)
        texts << node.text;
    return texts;
}

} // namespace

class VariableTreeTest : public PickerTest
{
protected:
    // The defaults list Year and percentile ranks. Mind the opposite sense of the two flags: TRUE
    // drops the year but keeps percentile ranks.
    std::vector<CVariableTreeNode> Build(BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL prune,
                                         BOOL excludeYear = FALSE, BOOL includePercentileRank = TRUE)
    {
        return CVariableTree(Dictionary())
            .Build(includeUnused, tables, typeMask, prune, excludeYear, includePercentileRank);
    }
};

// Without pruning the five groups stand under both headings even when empty, so the fixed
// positions used below hold: 0 is Category, 3 is Text and 4 is Date.
TEST_F(VariableTreeTest, TwoHeadingsWithFiveGroupsAndTheUsedVariables)
{
    const auto roots = Build(FALSE, 3, 63, FALSE);
    ASSERT_EQ(Texts(roots),
              (QStringList{QStringLiteral("   --- Background ---"), QStringLiteral("       --- Annual ---")}));
    const QStringList groups{QStringLiteral("Category"), QStringLiteral("Number (Integer)"),
                             QStringLiteral("Number (Decimal)"), QStringLiteral("Text"), QStringLiteral("Date")};
    // The counter serves twice: as the index of the heading and as the annual flag that picks the
    // image.
    for (int annual = 0; annual < 2; ++annual) {
        const CVariableTreeNode &root = roots[static_cast<size_t>(annual)];
        EXPECT_TRUE(root.expanded);
        EXPECT_EQ(root.column, -1);
        EXPECT_EQ(Texts(root.children), groups);
        EXPECT_EQ(root.children[0].image, CDatabaseDesc::GetTypeImageIndex(CT_CATEGORY, annual));
        EXPECT_EQ(root.children[4].image, CDatabaseDesc::GetTypeImageIndex(CT_DATE, annual));
    }
    ASSERT_EQ(roots[0].children[0].children.size(), 1u);
    EXPECT_EQ(roots[0].children[0].children[0].column, kGender);
    EXPECT_EQ(roots[0].children[3].children[0].column, kFirstName);
    EXPECT_EQ(roots[1].children[0].children[0].column, kSchoolID);

    std::vector<int> columns;
    CollectColumns(roots, columns);
    std::sort(columns.begin(), columns.end());
    // Year counts as used; the used teacher column is never listed. Without unused columns
    // nothing carries an image.
    EXPECT_EQ(columns, (std::vector<int>{kFirstName, kGender, kColumnYear, kSchoolID, kNrtMath}));
    for (const int column : columns)
        EXPECT_EQ(FindColumn(roots, column)->image, -1) << column;
    EXPECT_EQ(FindColumn(Build(FALSE, 7, 63, FALSE), kTeacher), nullptr);
    EXPECT_EQ(FindColumn(Build(FALSE, 3, 63, FALSE, TRUE), kColumnYear), nullptr);
}

TEST_F(VariableTreeTest, UsedColumnsAreMarkedOnlyAmongUnusedOnes)
{
    const auto roots = Build(TRUE, 7, 63, FALSE, TRUE);
    EXPECT_EQ(FindColumn(roots, kGender)->image, CDatabaseDesc::GetTypeImageIndex(CT_CATEGORY, FALSE));
    EXPECT_EQ(FindColumn(roots, kSchoolID)->image, CDatabaseDesc::GetTypeImageIndex(CT_CATEGORY, TRUE));
    EXPECT_EQ(FindColumn(roots, kNrtMath)->image, CDatabaseDesc::GetTypeImageIndex(CT_NUMBER, TRUE));
    // Column 3 is in the dictionary but not in use: it has to be listed, with no image.
    const CVariableTreeNode *unused = FindColumn(roots, 3);
    ASSERT_NE(unused, nullptr);
    EXPECT_EQ(unused->image, -1);
    std::vector<int> columns;
    CollectColumns(roots, columns);
    EXPECT_TRUE(std::none_of(columns.begin(), columns.end(),
                             [](int c) { return c >= kFirstTeacherColumn || c == kColumnYear; }));
}

TEST_F(VariableTreeTest, PercentileRankColumnsOnlyWithTheirImage)
{
    ChangeAnnual(kNrtMath, [](CAnnualColumnDesc &desc) { desc.SetSubTypeID(105); });
    struct Case
    {
        BOOL includeUnused;
        BOOL includePercentileRank;
        bool listed;
    };
    // The percentile flag matters only while unused columns are left out: the third row refuses
    // percentile ranks and still lists kNrtMath because unused columns are included.
    const Case cases[] = {{FALSE, FALSE, false}, {FALSE, TRUE, true}, {TRUE, FALSE, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.includeUnused * 2 + c.includePercentileRank);
        const auto roots = Build(c.includeUnused, 3, 63, FALSE, FALSE, c.includePercentileRank);
        EXPECT_EQ(FindColumn(roots, kNrtMath) != nullptr, c.listed);
    }
}

TEST_F(VariableTreeTest, PruningToAnnualCategoriesKeepsOneOpenGroup)
{
    // With gender out of use no background category remains, so pruning removes the whole
    // Background heading and leaves one group. The description is a copy; the change takes effect
    // through SetPerennialColumnDesc.
    CPerennialColumnDesc gender;
    ASSERT_TRUE(Dictionary().GetPerennialColumnDesc(kGender, gender));
    gender.SetColUsed(FALSE);
    ASSERT_TRUE(Dictionary().SetPerennialColumnDesc(kGender, gender));

    const auto roots = Build(FALSE, 3, 4, TRUE);
    ASSERT_EQ(Texts(roots), QStringList{QStringLiteral("       --- Annual ---")});
    ASSERT_EQ(Texts(roots[0].children), QStringList{QStringLiteral("Category")});
    EXPECT_TRUE(roots[0].children[0].expanded);
    EXPECT_EQ(roots[0].children[0].children[0].column, kSchoolID);

    // All types: the empty groups go, those left stay closed.
    const auto all = Build(FALSE, 3, 63, TRUE);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(Texts(all[0].children), QStringList{QStringLiteral("Text")});
    // Text is the sole group under its heading yet stays closed, so being alone under a heading is
    // not enough to open a group.
    EXPECT_FALSE(all[0].children[0].expanded);
    EXPECT_EQ(Texts(all[1].children), (QStringList{QStringLiteral("Category"), QStringLiteral("Number (Integer)")}));
    EXPECT_TRUE(Build(FALSE, 3, 8, TRUE).empty()); // no date in use
}

TEST_F(VariableTreeTest, FillsATreeWidgetWithImagesAndColumnData)
{
    UseAnnual(25);
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    CVariableTree(Dictionary()).FillVariableTree(&tree, TRUE, 3, 4 | 2, TRUE, TRUE, TRUE);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem *annual = tree.topLevelItem(1);
    EXPECT_TRUE(annual->isExpanded());
    QTreeWidgetItem *categories = annual->child(0);
    EXPECT_EQ(categories->text(0), QStringLiteral("Category"));
    EXPECT_FALSE(categories->icon(0).isNull());
    // Items carry their column number under Qt::UserRole, and -1 marks an item that is no
    // variable.
    EXPECT_EQ(categories->data(0, Qt::UserRole).toInt(), -1);
    bool found = false;
    for (int i = 0; i < categories->childCount(); ++i) {
        QTreeWidgetItem *item = categories->child(i);
        if (item->data(0, Qt::UserRole).toInt() == kSchoolID) {
            found = true;
            EXPECT_FALSE(item->icon(0).isNull());
        }
        if (i > 0) { // sorted by name
            EXPECT_LE(categories->child(i - 1)->text(0).compare(item->text(0), Qt::CaseInsensitive), 0);
        }
    }
    // Without this check the icon test above could be skipped unnoticed.
    EXPECT_TRUE(found);

    // From here on the tree is drawn: grab renders it without the window being shown, and the
    // picture is saved only when JOV_TEST_PNG_DIR is set.
    categories->setExpanded(true);
    tree.resize(260, 320);
    const QImage image = tree.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString dir = qEnvironmentVariable("JOV_TEST_PNG_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(QStringLiteral("VariableTree.png")));
}
