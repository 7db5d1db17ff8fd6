#pragma once

#include "xrpt/ExternalReport.h"

// The instance row of a label control: its text, when one was set.
class JOVXRPT_EXPORT CEROLabel : public CExternalReportObject
{
public:
    CEROLabel() = default;
    CEROLabel(const QString &instanceID, const QString &controlID, const QString &text);

protected:
    std::unique_ptr<CDaoRecordset> OpenTable(CDaoDatabase *pDatabase) override;
    int WriteRecord(CDaoRecordset *rs) override;
};
