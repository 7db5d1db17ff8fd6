#pragma once

#include "rctrllib/RCtrl.h"
#include "rctrllib/RLegend.h"
#include "rctrllib/RScale.h"

#include <functional>
#include <memory>

class CDSChart;
class CRSChart;

// Common base of the chart controls: the group and variable shown, and the legend, palette
// and scale that the chart's rows name by identifier. It draws and lays out nothing itself.
class JOVRCTRLLIB_EXPORT CRChart : public CRCtrl
{
    JOV_DECLARE_DYNAMIC(CRChart)

public:
    ~CRChart() override;

    void ClearLegend() { m_pLegend.reset(); }
    void ClearPalette() { m_pPalette.reset(); }
    void ClearScale() { m_pScale.reset(); }
    // An empty identifier removes the resource; a failed load keeps what the object held.
    long LoadLegend(CDaoDatabase *pDatabase, QString legendID);
    long LoadPalette(CDaoDatabase *pDatabase, QString paletteID);
    long LoadScale(CDaoDatabase *pDatabase, QString scaleID);

    void SetDefaultValues() override;

    std::unique_ptr<CRLegend> m_pLegend;
    std::unique_ptr<CRPalette> m_pPalette;
    std::unique_ptr<CRScale> m_pScale;
    QString m_strGroupName;
    QString m_strVariableName;

protected:
    CRChart();

    // Whether a bar-to-space ratio lies within 0..1; false for NaN too.
    static bool IsRatio(float ratio) { return ratio >= 0.0f && ratio <= 1.0f; }

    // Stands on the definition row (and the instance row, when there is one) and takes the
    // chart's own values with their instance overrides. The definition record is left open
    // on its row for the chart kind, and closed when the row is missing and the defaults stand.
    long OpenTablesAndLoad(CRSChart &definition, CDSChart &instance, QString controlID, QString instanceID);
    // Saves the resources, then writes the chart's row with its own columns and the kind's
    // (set by fill). A resource that fails to save leaves its identifier column empty.
    long OpenTableAndSave(CRSChart &definition, const QString &source, const std::function<void()> &fill) const;

    // The save of a chart kind with list rows: refuses the chart when outside names a value
    // that does not fit its column (nothing is written then), else writes the chart's row and
    // its list rows.
    long SaveWithContents(CRSChart &definition, const QString &source, const QString &outside,
                          const std::function<void()> &fill) const;
    // The last step of a chart kind's load: its list rows; r is the load's status so far.
    long LoadWithContents(CDaoDatabase *pDatabase, const QString &source, const QString &table, QString controlID,
                          QString instanceID, long r);
    // The text for a list longer than its one-byte order can keep; empty when it fits.
    static QString TooManyRows(int count, const char *what);

    virtual long LoadContents(CDaoDatabase *pDatabase, QString controlID, QString instanceID);
    virtual long SaveContents(CDaoDatabase *pDatabase) const;
};
