#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One piece of a pie chart control in one instance; any rows replace the definition's whole list.
// Rows of one control are those of its [PieChart ID] and [Instance ID], read in the order [Sort].
class JOVRDATALIB_EXPORT CDSPieChartPieces : public CDaoRecordset
{
public:
    explicit CDSPieChartPieces(CDaoDatabase *pDatabase = nullptr);
    ~CDSPieChartPieces() override;

    QString m_strInstanceID;
    QString m_strPieChartID;
    long m_lColor = 0;
    QString m_strLabel;
    unsigned char m_bySize = 0;
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
