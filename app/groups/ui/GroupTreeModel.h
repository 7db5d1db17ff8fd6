#pragma once

#include <QString>

#include <vector>

class CFilter;
class CJOVDoc;

// One item of the system groups tree: its text, its type image (-1: none), the group it
// stands for (null for "Goals" and the variable items) and whether it is a Category variable
// that marks its groups in the pick-several use.
struct CGroupTreeNode
{
    QString text;
    int image = -1;
    CFilter *group = nullptr;
    bool categoryMarker = false;
    std::vector<CGroupTreeNode> children;
};

// Works out the system groups tree from the document without any widget: "Goals" with the
// visible goal groups and their goal-target groups, every Number, Category and Decimal
// variable that holds data with its visible variable groups, and All students. Root items are sorted by
// text; All students has a leading blank, so it comes first.
class CGroupTreeModel
{
public:
    static constexpr int kGoalsImage = 16;

    static std::vector<CGroupTreeNode> Build(CJOVDoc &doc, const std::vector<CFilter *> &goals, bool selectionMode);
};
