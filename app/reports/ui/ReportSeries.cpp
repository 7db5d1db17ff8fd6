/*
 * Turns a report with a simple categorical group into a series, with at most one copy per chosen
 * category. CheckSeriesSource comes first: it either says in a message why the report cannot
 * serve, or hands over its group, column and category position. MakeSeriesCopies then duplicates
 * the report and sets each copy's group to another category; the caller owns the copies.
 */
#include "app/reports/ui/ReportSeries.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/reports/Report.h"

CSeriesSource CheckSeriesSource(CReport &report, CDatabaseDesc &dictionary)
{
    CSeriesSource source;
    CFilterList &groups = report.GetGlobalGroups();
    if (groups.GetFilterCount() < 1) {
        source.message = QStringLiteral("There is no Group (Global Filter) set on the '%1' report.\nPlease choose "
                                        "another report, or edit this one to give it a Group.")
                             .arg(report.GetName());
        return source;
    }
    // A list that holds filters may still have no current one, so the count above is not enough.
    CFilter *pCurrent = groups.GetCurrentFilter();
    if (!pCurrent) {
        source.message = QStringLiteral("There is no Group (Global Filter) set on the '%1' report.\nPlease choose "
                                        "another report, or edit this one to give it a group.")
                             .arg(report.GetName());
        return source;
    }
    auto *pGroup = dynamic_cast<CVariableFilter *>(pCurrent);
    // The cast pointer is used below, so a filter with the right type tag but another class must
    // stop here too.
    if (pCurrent->GetType() != FT_VARIABLE || !pGroup) {
        source.message = QStringLiteral("JOV can only extrapolate a report that has a Simple (1-variable) Group.");
        return source;
    }
    const int column = pGroup->GetColumn();
    CColumnDesc desc;
    if (!dictionary.GetColumnDesc(column, desc) || desc.GetType() != CT_CATEGORY) {
        source.message = QStringLiteral("This Report ('%1') has a Group ('%2') that is not Categorical; JOV can only "
                                        "Extrapolate Categorical variables.\nPlease choose another Group or a "
                                        "different report.")
                             .arg(report.GetName(), desc.GetColName());
        return source;
    }
    // This points to the report's own filter, not a copy; it must still exist when
    // MakeSeriesCopies reads its state.
    source.pGroup = pGroup;
    source.column = column;
    source.categoryPosition = desc.GetCategoryArray().FindDBValue(pGroup->GetCategoryValue());
    return source;
}

QString SeriesTextVersion()
{
    return QStringLiteral("Not Yet Computed.  Please re-compute the report.");
}

std::vector<std::unique_ptr<CReport>> MakeSeriesCopies(CReport &report, const CSeriesSource &source,
                                                       const CCategoryArray &chosen, CDatabaseDesc &dictionary)
{
    std::vector<std::unique_ptr<CReport>> copies;
    if (!source.IsValid())
        return copies;
    for (int i = 0; i < chosen.GetSize(); ++i) {
        CCategoryValue category;
        // A category that cannot be read, copied or set is skipped, so three chosen with one
        // failure give two copies, still in the chosen order.
        if (!chosen.GetAt(i, category))
            continue;
        std::unique_ptr<CReport> pCopy = report.Duplicate();
        if (!pCopy)
            continue;
        auto *pGroup = dynamic_cast<CVariableFilter *>(pCopy->GetGlobalGroups().GetCurrentFilter());
        // A copy that would still select the original's students is no member of the series.
        if (!pGroup ||
            !pGroup->SetCondition(source.column, source.pGroup->GetState(), &dictionary, category.GetDBValue()))
            continue;
        // A report "Scores" with the category "North" gives "Scores - North".
        pCopy->SetName(report.GetName() + QStringLiteral(" - ") + category.GetName());
        // The group has changed, so any text or result taken over from the original would describe
        // the wrong students.
        pCopy->m_strTextVersion = SeriesTextVersion();
        pCopy->SetComputed(FALSE);
        copies.push_back(std::move(pCopy));
    }
    return copies;
}
