#pragma once

#include "app/reports/ReportEditor.h"

#include <functional>
#include <map>

// The settings dialogs of the report kinds, found by the kind's type code. The program
// registers one function per kind and lends this to the report collection.
class CReportDialogs : public CReportEditor
{
public:
    using EditFunction = std::function<BOOL(CReport &)>;

    void Register(int typeCode, EditFunction edit);
    BOOL HasDialog(int typeCode) const;

    BOOL EditReport(CReport &report) override;

private:
    std::map<int, EditFunction> m_dialogs;
};
