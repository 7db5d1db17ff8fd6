/*
 * Builds the whole tree as plain nodes, in three steps: the "Goals" branch from the goal groups
 * passed in, one branch per usable variable with its visible groups, and the group at index 1. The
 * root nodes are then sorted by text. Nodes refer to the document's groups by pointer, so a built
 * tree must not be used after those groups are deleted.
 */
#include "app/groups/ui/GroupTreeModel.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"

#include <algorithm>

namespace {

CGroupTreeNode GroupNode(CFilter *group, int image = -1)
{
    CGroupTreeNode node;
    node.text = group->GetName();
    node.image = image;
    node.group = group;
    return node;
}

// A goal group whose goal can't be found is logged and still gets a node, but one without
// children.
CGroupTreeNode GoalNode(CJOVDoc &doc, CFilter *goalGroup)
{
    CGroupTreeNode node = GroupNode(goalGroup, 0);
    const auto *filter = dynamic_cast<const CGoalFilter *>(goalGroup);
    const CGoal *goal = filter ? doc.m_goals.FindGoalByID(filter->GetGoalID()) : nullptr;
    if (!goal) {
        CJOVApp::LogError(QStringLiteral("NULL GOAL"), QStringLiteral("DlgFilters"), __LINE__);
        return node;
    }
    CFilterCriteria criteria;
    // The type mask and the goal's own targets together narrow the search to this goal's target
    // groups.
    criteria.SetTypeMask(FT_GOALTARGET);
    goal->AddTargetsTo(&criteria);
    std::vector<CFilter *> targets;
    doc.m_filters.FindFiltersByName(targets, criteria);
    for (CFilter *target : targets)
        node.children.push_back(GroupNode(target, 0));
    return node;
}

} // namespace

std::vector<CGroupTreeNode> CGroupTreeModel::Build(CJOVDoc &doc, const std::vector<CFilter *> &goals,
                                                   bool selectionMode)
{
    std::vector<CGroupTreeNode> root;

    CGroupTreeNode goalsNode;
    goalsNode.text = QStringLiteral("Goals");
    goalsNode.image = kGoalsImage;
    for (CFilter *goal : goals)
        goalsNode.children.push_back(GoalNode(doc, goal));
    // Added even when there are no goals, so the branch is present but empty.
    root.push_back(std::move(goalsNode));

    const CDatabaseDesc &dictionary = doc.m_dictionary;
    CFilterCriteria visible;
    visible.SetVisible(TRUE);
    for (int column = 0; column < dictionary.GetStudentColumnCount(); ++column) {
        CColumnDesc desc;
        if (!dictionary.GetColumnDesc(column, desc))
            continue;
        const int type = desc.GetType();
        // As in the variable pickers, a variable without data offers nothing to group by.
        if ((type != CT_NUMBER && type != CT_CATEGORY && type != CT_DECIMAL) || !desc.IsUsed())
            continue;
        CGroupTreeNode variable;
        variable.text = desc.GetColName();
        variable.image = CDatabaseDesc::GetTypeImageIndex(type, CDatabaseDesc::IsAnnualColumn(column));
        // Outside selection mode a Category variable is a plain heading like the others.
        variable.categoryMarker = selectionMode && type == CT_CATEGORY;
        std::vector<CFilter *> groups;
        doc.m_filters.GetVariableFilters(groups, visible, column, TRUE);
        for (CFilter *group : groups)
            variable.children.push_back(GroupNode(group));
        root.push_back(std::move(variable));
    }

    if (CFilter *all = doc.m_filters.GetFilter(1)) {
        CGroupTreeNode node = GroupNode(all);
        // The blank goes into the node's text alone; the group keeps its name.
        node.text = QLatin1Char(' ') + node.text;
        root.push_back(std::move(node));
    }

    // QString's < compares character codes, so capitals precede small letters: "Zone" comes before
    // "age". Variables with equal texts keep their column order, and children are not sorted here.
    std::stable_sort(root.begin(), root.end(),
                     [](const CGroupTreeNode &a, const CGroupTreeNode &b) { return a.text < b.text; });
    return root;
}
