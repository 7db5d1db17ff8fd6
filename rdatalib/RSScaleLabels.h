/*
 * Holds one text with its colour, font and place; a scale may have several such rows under one ID.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// A text written along a scale.
class JOVRDATALIB_EXPORT CRSScaleLabels : public CDaoRecordset
{
public:
    explicit CRSScaleLabels(CDaoDatabase *pDatabase = nullptr);
    ~CRSScaleLabels() override;

    QString m_strScaleID;
    QString m_strLabel;
    long m_lColor = 0;
    QString m_strFontID;
    // A signed 16-bit value, like the scale limits in CRSScales.
    short m_nLocation = 0;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
