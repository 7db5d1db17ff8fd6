#pragma once

#include "xrpt/EROCompareList.h"
#include "xrpt/EROFloatingBar.h"
#include "xrpt/EROLabel.h"
#include "xrpt/EROMultiBar.h"
#include "xrpt/EROTextField.h"

// The report definition of the individual student sheet in the shipped report database.
inline constexpr const char kIndividualStudentReportID[] = "{38E1D477-4968-408B-892F-21ECE43C5BF1}";

// One student's sheet of the individual student report: a print job of the fixed report
// definition, with one object for each control that takes the student's values.
class JOVXRPT_EXPORT CERIndividualStudent : public CExternalReport
{
public:
    CERIndividualStudent();
    explicit CERIndividualStudent(const QString &batchID);

    // Writes the job row and every object's rows in one transaction: 1 when the sheet is
    // whole, else 0 and nothing of it stays.
    int Print() override;
    using CExternalReport::Print;

    CEROLabel m_Label1;
    CEROLabel m_Label2;
    CEROLabel m_Label3;
    CEROTextField m_TextField1;
    CEROTextField m_TextField2;
    CEROTextField m_TextField3;
    CEROTextField m_TextField4;
    CEROTextField m_TextField5;
    CEROTextField m_TextField6;
    CEROLabel m_Label4;
    CEROLabel m_Label5;
    CEROTextField m_TextField7;
    CEROCompareList m_CompareList1;
    CEROMultiBar m_MultiBar;
    CEROLabel m_Label6;
    CEROLabel m_Label7;
    CEROTextField m_TextField8;
    CEROCompareList m_CompareList2;
    CEROFloatingBar m_FloatingBar;

    // The objects in writing order, with the control each fills.
    struct Slot
    {
        CExternalReportObject *object;
        const char *controlID;
    };
    std::vector<Slot> Objects();

protected:
    void SetControlIDs();
};
