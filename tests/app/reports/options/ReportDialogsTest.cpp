/*
 * Checks that a report is edited by the function registered for its type and that a type without
 * one counts as cancelled.
 */
#include "app/reports/options/ReportDialogs.h"

#include "app/reports/BarChart.h"
#include "app/reports/Pie.h"

#include <gtest/gtest.h>

TEST(ReportDialogsTest, EditGoesToTheDialogOfTheKindOnly)
{
    CReportDialogs dialogs;
    int barEdits = 0;
    dialogs.Register(RT_BARCHART, [&barEdits](CReport &) {
        ++barEdits;
        return TRUE;
    });
    CBarChart bar;
    CPie pie;
    EXPECT_TRUE(dialogs.EditReport(bar));
    EXPECT_FALSE(dialogs.EditReport(pie)); // no dialog registered: cancelled
    EXPECT_EQ(barEdits, 1);
    // Registering an empty function removes the dialog.
    dialogs.Register(RT_BARCHART, {});
    EXPECT_FALSE(dialogs.HasDialog(RT_BARCHART));
}
