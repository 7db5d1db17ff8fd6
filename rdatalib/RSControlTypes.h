/*
 * Declares a lookup record that pairs a control type number with its name and class name.
 */
#pragma once

#include "platform/dao/DaoRecordset.h"
#include "rdatalib/RDataLib.h"

// The numbering of the control types.
class JOVRDATALIB_EXPORT CRSControlTypes : public CDaoRecordset
{
public:
    explicit CRSControlTypes(CDaoDatabase *pDatabase = nullptr);
    ~CRSControlTypes() override;

    // A byte, the same width as the type column of CRSControls.
    unsigned char m_byControlType = 0;
    QString m_strName;
    QString m_strClassName;

    QString GetDefaultDBName() override;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange *pFX) override;
};
