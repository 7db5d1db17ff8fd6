/*
 * Holds the range, ticks and display flags of one scale, which CRSScaleTicks and CRSScaleLabels
 * refer to by ID.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// A shared value scale of the charts.
class JOVRDATALIB_EXPORT CRSScales : public CDaoRecordset
{
public:
    explicit CRSScales(CDaoDatabase *pDatabase = nullptr);
    ~CRSScales() override;

    QString m_strScaleID;
    QString m_strDescription;
    // Both limits start at 0, so the range is empty until a row is read or the caller sets them.
    short m_nMin = 0;
    short m_nMax = 0;
    short m_nTickInterval = 0;
    short m_nSubTicks = 0;
    BOOL m_bIrregularTicks = FALSE;
    BOOL m_bShowLines = FALSE;
    BOOL m_bShowValues = FALSE;
    BOOL m_b3D = FALSE;
    BOOL m_b3DShowFloor = FALSE;
    QString m_strUnits;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
