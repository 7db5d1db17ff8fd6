#include "app/database/CategoryChangeSet.h"

#include "app/base/JOVApp.h"
#include "app/database/CategoryChangeJournal.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/DictionaryOwner.h"
#include "app/database/WorkspaceTransaction.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"

#include <optional>

namespace {

const QString kSource = QStringLiteral("CategoryChangeSet");

void LogError(const QString &message, int line)
{
    CJOVApp::LogError(message, kSource, line);
}

void LogException(const CException &e, int line)
{
    CJOVApp::LogException(&e, kSource, line);
}

// Lends the renumbering the owner's database but keeps what it tells groups and reports
// until the whole change has committed.
class CDeferredRecodes : public CDictionaryOwner
{
public:
    explicit CDeferredRecodes(CDictionaryOwner &owner) : m_owner(owner) {}

    CDaoDatabase *GetDatabase() const override { return m_owner.GetDatabase(); }
    BOOL RecodeCategoryValue(int column, int oldValue, int newValue, BOOL updateDatabase, BOOL withLabel) override
    {
        // Database work cannot wait for the commit.
        if (updateDatabase)
            return m_owner.RecodeCategoryValue(column, oldValue, newValue, updateDatabase, withLabel);
        m_aRecodes.push_back({column, oldValue, newValue, withLabel});
        return TRUE;
    }
    void SetModifiedFlag(BOOL modified) override { m_modified = modified; }

    // The recodes for the record of the change (none of them shows a label).
    void AddTo(std::vector<CCategoryChangeJournal::Recode> &recodes) const
    {
        for (const Recode &r : m_aRecodes)
            recodes.push_back({r.oldValue, r.newValue, QString()});
    }

    void Replay() const
    {
        for (const Recode &r : m_aRecodes)
            m_owner.RecodeCategoryValue(r.column, r.oldValue, r.newValue, FALSE, r.withLabel);
        if (m_modified)
            m_owner.SetModifiedFlag(*m_modified);
    }

private:
    struct Recode
    {
        int column, oldValue, newValue;
        BOOL withLabel;
    };
    CDictionaryOwner &m_owner;
    std::vector<Recode> m_aRecodes;
    std::optional<BOOL> m_modified;
};

} // namespace

BOOL CCategoryChangeSet::Apply(CDictionaryOwner &owner, CColumnDesc &desc, const Progress &progress) const
{
    const auto tell = [&](const char *detail) {
        if (progress)
            progress(QString::fromLatin1(detail));
    };
    const int column = desc.GetColID();
    CDaoDatabase *pDatabase = owner.GetDatabase();
    if (!pDatabase || !pDatabase->IsOpen()) {
        LogError(QStringLiteral("No student database to change the categories of column %1.").arg(column), __LINE__);
        return FALSE;
    }
    const QString table = CDatabaseDesc::GetTableName(CDatabaseDesc::GetColumnTableMask(column), TRUE);
    const QString field = BracketName(desc.GetOriginalName());

    CColumnDesc changed(desc);
    changed.SetCategoryArray(m_categories);
    CDeferredRecodes deferred(owner);
    const CCategoryMerge *pCurrent = nullptr;
    try {
        CWorkspaceTransaction transaction(*pDatabase);
        tell("Making Merge Changes to Database.");
        for (const CCategoryMerge &merge : m_aMerges) {
            if (merge.mergeValue == merge.intoValue)
                continue;
            pCurrent = &merge;
            if (table.isEmpty() || desc.GetOriginalName().isEmpty())
                throw CDaoException(3078, QStringLiteral("Column %1 is in no student table.").arg(column));
            pDatabase->Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 = %4")
                                   .arg(table, field)
                                   .arg(merge.intoValue)
                                   .arg(merge.mergeValue),
                               dbFailOnError);
        }
        pCurrent = nullptr;
        tell("Making Sort Order Changes...");
        // Logged there; the transaction is rolled back on leaving this block.
        if (!changed.ChangeCategoryArray(&deferred))
            return FALSE;
        // The new list and what the groups are told go into the same transaction as the
        // values: the project files catch up with them when the project is next opened, if
        // no save writes them first.
        CCategoryChangeJournal::Change record{column, changed.GetCategoryArray(), {}};
        for (const CCategoryMerge &merge : m_aMerges) {
            if (merge.mergeValue != merge.intoValue)
                record.recodes.push_back({merge.mergeValue, merge.intoValue, desc.GetCategoryName(merge.intoValue)});
        }
        deferred.AddTo(record.recodes);
        CCategoryChangeJournal::Record(*pDatabase, record);
        transaction.Commit();
    } catch (const CException &e) {
        LogException(e, __LINE__);
        if (pCurrent)
            LogError(QStringLiteral("ERROR FSDCVD1:  Couldn't update database changing column [%1]'s DB Value from "
                                    "'%2' to '%3'.\nPlease report to Ozmark.\n")
                         .arg(desc.GetColName())
                         .arg(pCurrent->mergeValue)
                         .arg(pCurrent->intoValue),
                     __LINE__);
        return FALSE;
    }

    // Committed: groups and reports follow in the order the changes were made, the merges
    // with the name of the category they went into.
    for (const CCategoryMerge &merge : m_aMerges) {
        if (merge.mergeValue != merge.intoValue)
            owner.RecodeCategoryValue(column, merge.mergeValue, merge.intoValue, FALSE, TRUE);
    }
    deferred.Replay();
    desc.SetCategoryArray(changed.GetCategoryArray());
    owner.SetModifiedFlag(TRUE);
    tell("Saving the Changes");
    return TRUE;
}
