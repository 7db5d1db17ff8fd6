/*
 * Holds one colour at a time, so a palette of eight colours takes eight rows with the same palette
 * ID.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// One colour of a palette.
class JOVRDATALIB_EXPORT CRSPaletteColors : public CDaoRecordset
{
public:
    explicit CRSPaletteColors(CDaoDatabase *pDatabase = nullptr);
    ~CRSPaletteColors() override;

    QString m_strPaletteID;
    long m_lColor = 0;
    // Position as a byte, 0 to 255.
    unsigned char m_bySort = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
