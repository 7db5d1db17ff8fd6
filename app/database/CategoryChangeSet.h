#pragma once

#include "app/database/CategoryValue.h"
#include "platform/base/Types.h"

#include <QString>

#include <functional>
#include <vector>

class CColumnDesc;
class CDictionaryOwner;

// One merge the user made: every stored mergeValue becomes intoValue.
struct CCategoryMerge
{
    int mergeValue = 0;
    int intoValue = 0;
    bool operator==(const CCategoryMerge &) const = default;
};

// The edits of one Category column's list, ready to be written: the list in its new order
// and the merges in the order they were made. Apply rewrites the stored values and renumbers
// the categories in one transaction of the student database; groups and reports are told,
// and the column description takes the new list, only once that transaction has committed,
// so that a failure anywhere leaves database, description, groups and reports as they were.
class CCategoryChangeSet
{
public:
    // Told before each stage with the stage's text.
    using Progress = std::function<void(const QString &detail)>;

    CCategoryChangeSet(CCategoryArray categories, std::vector<CCategoryMerge> merges)
        : m_categories(std::move(categories)), m_aMerges(std::move(merges))
    {}

    // FALSE (logged) when nothing could be written; desc is then unchanged.
    BOOL Apply(CDictionaryOwner &owner, CColumnDesc &desc, const Progress &progress = {}) const;

    const CCategoryArray &Categories() const { return m_categories; }
    const std::vector<CCategoryMerge> &Merges() const { return m_aMerges; }

private:
    CCategoryArray m_categories;
    std::vector<CCategoryMerge> m_aMerges;
};
