#pragma once

#include "app/reports/Report.h"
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
    // The edit function of one kind; a report of another class under that code is refused.
    template <class Kind> void RegisterKind(int typeCode, BOOL (*edit)(Kind &))
    {
        Register(typeCode, [edit](CReport &report) -> BOOL {
            auto *pKind = dynamic_cast<Kind *>(&report);
            return pKind ? edit(*pKind) : FALSE;
        });
    }
    BOOL HasDialog(int typeCode) const;

    BOOL EditReport(CReport &report) override;

private:
    std::map<int, EditFunction> m_dialogs;
};
