#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// Definition of one piece of a pie chart control.
// Rows of one control are those of its [PieChart ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CRSPieChartPieces : public CDaoRecordset
{
public:
    explicit CRSPieChartPieces(CDaoDatabase *pDatabase = nullptr);
    ~CRSPieChartPieces() override;

    QString m_strPieChartID;
    QString m_strLabel;
    unsigned char m_bySize = 0;
    unsigned char m_bySort = 0;
    long m_lColor = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
