/*
 * Holds the sample controls that the sheet test and the round trip test share. Each entry ties a
 * class name to a function that makes the control and to its placement. A call of that function
 * builds a new control and hands it to the caller, so the tests do not share objects. The values
 * set here are the design; a job's values in the database can take their place when a report is
 * loaded.
 */
#pragma once

#include "rctrllib/RCtrl5050Bar.h"
#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlHorzThermGroup.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLegend.h"
#include "rctrllib/RCtrlLine.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlTextField.h"

#include <functional>
#include <memory>
#include <vector>

// One control of each kind of a student sheet, set up away from its defaults, with its place
// on the sheet in hundredths of an inch.
struct SheetControl
{
    // Has to match the runtime class name exactly: the round trip creates the control from it
    // through CRuntimeClass::FromName.
    const char *className;
    std::function<std::unique_ptr<CRCtrl>()> make;
    // Left, top, right and bottom: CRect(30, 60, 400, 90) is 370 wide and 30 high. No two
    // placements in the list overlap.
    CRect rect;
};

// Built on the first call and kept until the program ends, so references to entries stay valid.
// The order counts: the sheet test expects nine children in this order, so a new entry needs a
// change there too.
inline const std::vector<SheetControl> &SheetControls()
{
    static const std::vector<SheetControl> controls{
        {"CRCtrlLabel",
         [] {
             auto label = std::make_unique<CRCtrlLabel>();
             label->m_strText = QStringLiteral("Student: (name)");
             label->m_nAlign = TA_LEFT | TA_TOP;
             return std::unique_ptr<CRCtrl>(std::move(label));
         },
         CRect(30, 60, 400, 90)},
        {"CRCtrlCompareList",
         [] {
             auto list = std::make_unique<CRCtrlCompareList>();
             list->AddItem(QStringLiteral("Reading"), 0, 0);
             list->AddItem(QStringLiteral("Math"), 0, 0);
             return std::unique_ptr<CRCtrl>(std::move(list));
         },
         CRect(30, 100, 330, 200)},
        {"CRCtrlFloatBar",
         [] {
             auto bar = std::make_unique<CRCtrlFloatBar>();
             bar->m_strTitle = QStringLiteral("Reading");
             bar->m_bShowPriInd = TRUE;
             bar->SetPriIndLabel(QStringLiteral("You"));
             // The three section sizes, 40, 30 and 30, add up to 100.
             bar->AddSection(QStringLiteral("Below"), 40, RGB(224, 96, 96));
             bar->AddSection(QStringLiteral("Basic"), 30, RGB(240, 220, 96));
             bar->AddSection(QStringLiteral("Proficient"), 30, RGB(96, 192, 96));
             bar->AddCmpInd(QStringLiteral("School"), 60);
             bar->AddCmpInd(QStringLiteral("State"), 55);
             return std::unique_ptr<CRCtrl>(std::move(bar));
         },
         CRect(360, 100, 700, 400)},
        {"CRCtrl5050Bar",
         [] {
             auto split = std::make_unique<CRCtrl5050Bar>();
             split->m_strLabel1 = QStringLiteral("Girls");
             split->m_strLabel2 = QStringLiteral("Boys");
             split->m_strTitle = QStringLiteral("Class");
             return std::unique_ptr<CRCtrl>(std::move(split));
         },
         CRect(30, 220, 330, 320)},
        {"CRCtrlHorzThermGroup",
         [] {
             // The sheet test writes three rows for this group and expects three therms after
             // loading, so these two are replaced, not added to.
             auto therms = std::make_unique<CRCtrlHorzThermGroup>();
             therms->m_strTitle = QStringLiteral("Goals");
             therms->AddTherm(QStringLiteral("Attendance"), 0, CLR_GREY);
             therms->AddTherm(QStringLiteral("Homework"), 0, CLR_GREY);
             return std::unique_ptr<CRCtrl>(std::move(therms));
         },
         CRect(30, 420, 700, 560)},
        {"CRCtrlLegend",
         [] {
             auto legend = std::make_unique<CRCtrlLegend>();
             legend->SetColor(CLR_GREEN);
             legend->m_strTitle = QStringLiteral("Met the goal");
             return std::unique_ptr<CRCtrl>(std::move(legend));
         },
         CRect(30, 580, 330, 600)},
        {"CRCtrlLine",
         [] {
             auto line = std::make_unique<CRCtrlLine>();
             line->SetSlant(SLANT_DOWN);
             line->m_crColor = RGB(0, 0, 160);
             return std::unique_ptr<CRCtrl>(std::move(line));
         },
         CRect(400, 580, 700, 600)},
        {"CRCtrlTextField",
         [] {
             auto field = std::make_unique<CRCtrlTextField>();
             field->m_strTitle = QStringLiteral("Grade");
             return std::unique_ptr<CRCtrl>(std::move(field));
         },
         CRect(430, 60, 700, 85)},
        {"CRCtrlMultiBar",
         [] {
             // Placed out to x = 950, which fits the 1000 of a landscape page but not the 750 of a
             // portrait one.
             auto bars = std::make_unique<CRCtrlMultiBar>();
             bars->m_strTitle = QStringLiteral("Scale scores");
             bars->m_strScaleTitle = QStringLiteral("scale score");
             bars->SetMax(300);
             bars->SetMin(100);
             // From 100 to 300 by 25 makes eight steps.
             bars->m_nTickInterval = 25;
             bars->SetColorScheme(BICOLOR, RGB(89, 137, 20), RGB(210, 237, 160));
             // The three values equal the scale's minimum of 100; the sheet test's job brings
             // others.
             bars->AddBar(QStringLiteral("Student"), 100, RGB(255, 255, 255));
             bars->AddBar(QStringLiteral("Class"), 100, 0);
             bars->AddBar(QStringLiteral("School"), 100, 0);
             return std::unique_ptr<CRCtrl>(std::move(bars));
         },
         CRect(715, 100, 950, 560)},
    };
    return controls;
}
