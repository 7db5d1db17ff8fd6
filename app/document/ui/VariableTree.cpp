/*
 * Builds the variable tree as plain nodes first and only then turns them into widget items. Build
 * creates both headings with a full set of type groups, files each accepted column under the group
 * its type selects, and prunes last, because the filing addresses groups by fixed position.
 * FillVariableTree replaces the widget's content with that result, recursing through AddItems
 * below the headings.
 */
#include "app/document/ui/VariableTree.h"

#include "app/database/DBDesc.h"
#include "app/document/ui/TypeImages.h"

#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace {

constexpr int kPercentileRankSubType = 105;
constexpr int kGroupCount = 5;
// The groups under each heading, in their order; GetTypeGroupIndex gives a type's slot.
constexpr std::array<int, kGroupCount> kGroupTypes = {CT_CATEGORY, CT_NUMBER, CT_DECIMAL, CT_TEXT, CT_DATE};

// The groups exist before any variable is filed, so a slot number is a valid index into children.
// They start closed, the heading open.
CVariableTreeNode Heading(const QString &text, BOOL annual)
{
    CVariableTreeNode heading;
    heading.text = text;
    heading.expanded = true;
    for (const int type : kGroupTypes) {
        CVariableTreeNode group;
        group.text = CDatabaseDesc::GetTypeDisplayName(type);
        group.image = CDatabaseDesc::GetTypeImageIndex(type, annual);
        heading.children.push_back(std::move(group));
    }
    return heading;
}

// Alphabetical place among the siblings, after those of an equal name.
void InsertSorted(CVariableTreeNode &group, CVariableTreeNode item)
{
    // upper_bound needs the children already in this order, which holds while they enter only
    // through here. With alpha and Beta present, ALPHA lands between them.
    auto &children = group.children;
    const auto place = std::upper_bound(children.begin(), children.end(), item,
                                        [](const CVariableTreeNode &a, const CVariableTreeNode &b) {
                                            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
                                        });
    children.insert(place, std::move(item));
}

// Moves the remaining groups up, so slot numbers no longer fit afterwards; call it only once all
// items are filed.
void RemoveEmptyGroups(CVariableTreeNode &heading)
{
    auto &groups = heading.children;
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [](const CVariableTreeNode &g) { return g.children.empty(); }),
        groups.end());
}

void AddItems(QTreeWidgetItem *parent, const CVariableTreeNode &node)
{
    // Giving the parent here puts the item into the tree widget at once, which setExpanded below
    // needs to take effect.
    auto *item = new QTreeWidgetItem(parent); // owned by its parent
    item->setText(0, node.text);
    if (node.image >= 0)
        item->setIcon(0, CTypeImages::Icon(node.image));
    item->setData(0, Qt::UserRole, node.column);
    for (const CVariableTreeNode &child : node.children)
        AddItems(item, child);
    item->setExpanded(node.expanded);
}

} // namespace

std::vector<CVariableTreeNode> CVariableTree::Build(BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                                    BOOL prune, BOOL excludeYear, BOOL includePercentileRank) const
{
    CVariableTreeNode background = Heading(QStringLiteral("   --- Background ---"), FALSE);
    CVariableTreeNode annual = Heading(QStringLiteral("       --- Annual ---"), TRUE);

    for (int column = 0; column < kFirstTeacherColumn; ++column) {
        const bool isAnnual = CDatabaseDesc::IsAnnualColumn(column);
        // The same bits as in CVariablePicker: 2 for annual, 1 for perennial columns.
        if (!(tables & (isAnnual ? 2u : 1u)))
            continue;
        if (column == kColumnYear && excludeYear)
            continue;
        CColumnDesc desc;
        if (!m_dictionary.GetColumnDesc(column, desc))
            continue;
        // The year counts as used whatever its description says, but it still has to pass the type
        // mask.
        const bool used = column == kColumnYear || desc.IsUsed();
        if ((!includeUnused && !used) || !CDatabaseDesc::TypeMatchesMask(desc.GetType(), typeMask))
            continue;
        CVariableTreeNode item;
        item.text = desc.GetColName();
        item.column = column;
        if (includeUnused && used)
            item.image = CDatabaseDesc::GetTypeImageIndex(desc.GetType(), isAnnual);
        else if (isAnnual && !includePercentileRank && desc.GetSubTypeID() == kPercentileRankSubType)
            continue;
        // The clamp keeps the index inside the five groups: -1 would go to slot 0, Category, and 7
        // to slot 4, Date.
        const int slot = std::clamp(CDatabaseDesc::GetTypeGroupIndex(desc.GetType()), 0, kGroupCount - 1);
        InsertSorted((isAnnual ? annual : background).children[static_cast<size_t>(slot)], std::move(item));
    }

    std::vector<CVariableTreeNode> roots;
    // Unpruned, both headings come back with all their groups, even a heading that tables
    // excludes.
    if (!prune) {
        roots.push_back(std::move(background));
        roots.push_back(std::move(annual));
        return roots;
    }
    RemoveEmptyGroups(background);
    RemoveEmptyGroups(annual);
    // Noted before the move, and needed below to know that the annual heading is the front root.
    const bool backgroundDeleted = background.children.empty();
    if (!backgroundDeleted)
        roots.push_back(std::move(background));
    if (!annual.children.empty())
        roots.push_back(std::move(annual));
    // A narrow choice opens every group that is left.
    if (!includeUnused && typeMask != 63) {
        for (CVariableTreeNode &root : roots)
            for (CVariableTreeNode &group : root.children)
                group.expanded = true;
    }
    // With the background heading gone, the first annual group is opened whatever the type mask.
    if (backgroundDeleted && !roots.empty() && !roots.front().children.empty()) {
        CVariableTreeNode &first = roots.front().children.front();
        if (!first.children.empty())
            first.expanded = true;
    }
    return roots;
}

void CVariableTree::FillVariableTree(QTreeWidget *tree, BOOL includeUnused, unsigned int tables, unsigned int typeMask,
                                     BOOL prune, BOOL excludeYear, BOOL includePercentileRank) const
{
    if (!tree)
        return;
    // clear deletes the old items, so pointers to them kept elsewhere become invalid.
    tree->clear();
    tree->setIconSize(QSize(CTypeImages::kWidth, CTypeImages::kHeight));
    for (const CVariableTreeNode &root :
         Build(includeUnused, tables, typeMask, prune, excludeYear, includePercentileRank)) {
        // Headings hang on the tree itself, while AddItems takes an item as parent, so they are
        // made here.
        auto *item = new QTreeWidgetItem(tree); // owned by the tree
        item->setText(0, root.text);
        item->setData(0, Qt::UserRole, root.column);
        for (const CVariableTreeNode &child : root.children)
            AddItems(item, child);
        item->setExpanded(root.expanded);
    }
}
