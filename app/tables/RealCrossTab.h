#pragma once

#include "app/groups/FilterList.h"
#include "app/groups/OperatorCount.h"
#include "app/reports/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

// The older crosstab that projects of earlier versions still hold: for every pair of a row
// group and a column group, how many students fall in both and what share of all students
// that is. No command makes one; the report archive creates it by class name. It computes
// with a count operator, which is rebuilt from the groups at each computation.
class CRealCrossTab : public CReport
{
    JOV_DECLARE_SERIAL(CRealCrossTab)
public:
    static constexpr int kMaxTitleLength = 256;
    static constexpr int kMaxYear = 3000;

    CRealCrossTab();
    ~CRealCrossTab() override;

    void Serialize(CArchive &ar) override;
    BOOL Attach(CJOVDoc *pDoc) override;
    BOOL Draw(CDC *pDC, CRect rect) override;
    BOOL Compute() override;
    QString GetGroupsOfInterest() override { return QStringLiteral("All students"); }
    QString GetTypeName() const override { return QStringLiteral("Crosstab"); }

    int GetRowCount() const { return static_cast<int>(m_aRowIndexes.size()); }
    int GetColumnCount() const { return static_cast<int>(m_aColumnIndexes.size()); }
    CCount &GetCountOperator() { return m_count; }

    QStringList m_astrCells;
    CFilterList m_columnGroups;
    std::vector<int> m_aColumnIndexes;
    CFilterList m_rowGroups;
    std::vector<int> m_aRowIndexes;
    // The year counted (0: any), the crosstab's own beside the report's.
    int m_nYear = 0;

private:
    CCount m_count;
};
