#pragma once

#include "platform/base/Types.h"

#include <QString>

#include <vector>

class CDatabaseDesc;
class QTreeWidget;

// One item of the variable tree: a heading ("--- Background ---", "--- Annual ---"), a type
// group under it, or a variable (column >= 0) under its group.
struct CVariableTreeNode
{
    QString text;
    int image = -1; // type image, -1: none
    int column = -1;
    bool expanded = false;
    std::vector<CVariableTreeNode> children;
};

// The variable tree of the pickers: perennial and annual columns under two headings, each
// with the five type groups Category, Number (Integer), Number (Decimal), Text and Date, the
// variables sorted by name inside their group. Teacher columns are never listed. Variables
// carry their column number as item data (Qt::UserRole); headings and groups carry -1.
//
// Used columns show their type image only when unused ones are listed too. With prune the
// empty groups and headings go, and what is left is opened up for a narrow choice.
class CVariableTree
{
public:
    explicit CVariableTree(const CDatabaseDesc &dictionary) : m_dictionary(dictionary) {}

    std::vector<CVariableTreeNode> Build(BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL prune,
                                         BOOL excludeYear, BOOL includePercentileRank) const;
    // Empties the tree and fills it with what Build gives, images and expansion included.
    void FillVariableTree(QTreeWidget *tree, BOOL includeUnused, unsigned int tables, unsigned int typeMask, BOOL prune,
                          BOOL excludeYear, BOOL includePercentileRank) const;

private:
    const CDatabaseDesc &m_dictionary;
};
