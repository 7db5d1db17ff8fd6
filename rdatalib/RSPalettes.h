/*
 * Carries the ID and description of a palette but no colour, which has to be read through
 * CRSPaletteColors.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// A shared colour palette of the charts.
class JOVRDATALIB_EXPORT CRSPalettes : public CDaoRecordset
{
public:
    explicit CRSPalettes(CDaoDatabase *pDatabase = nullptr);
    ~CRSPalettes() override;

    QString m_strPaletteID;
    QString m_strDescription;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
