#pragma once

#include "rctrllib/ChartItems.h"
#include "rctrllib/RChart.h"

#include <vector>

struct CLineGraphPoint
{
    QString m_strLabel = QStringLiteral("Label");
    QString m_strSubLabel = QStringLiteral("SubLabel");
    std::vector<int> m_aValues; // entry l: line l's value here
};

// The lines of a line graph, held in memory only: points along the horizontal axis, each
// with one value per line.
class JOVRCTRLLIB_EXPORT CRChartLineGraph : public CRChart
{
    JOV_DECLARE_DYNCREATE(CRChartLineGraph)

public:
    CRChartLineGraph();
    ~CRChartLineGraph() override;

    int GetLineCount() const { return m_nLineCount; }
    int SetLineCount(int count);
    int GetPointCount() const { return int(m_aPoints.size()); }
    int SetPointCount(int count);
    int GetPointLabel(int point, QString &label) const;
    int GetPointSubLabel(int point, QString &label) const;
    int SetPointLabel(int point, const QString &label);
    int SetPointSubLabel(int point, const QString &label);
    int GetLineValue(int line, int point, int &value) const;
    int SetLineValue(int line, int point, int value);
    // The line's value at every point, in point order.
    int GetLine(int line, std::vector<int> &values) const;
    // Refused unless the array has exactly one entry per point.
    int SetLine(int line, std::vector<int> values);

protected:
    void ResizeLineValueArrays();

private:
    bool IsBadLine(int line) const { return line < 0 || line >= m_nLineCount; }
    bool IsBadPoint(int point) const { return chart_items::IsBad(m_aPoints, point); }

    int m_nLineCount = 1;
    std::vector<CLineGraphPoint> m_aPoints;
};
