/*
 * Picks the view class for a frame mode and hands its ownership to the caller; a mode that is
 * neither goals nor reports gets the CJOVView.
 */
#include "app/reports/ui/ViewFactory.h"

#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVView.h"
#include "app/reports/ui/JOVReportView.h"
#include "app/groups/ui/JOVGoalView.h"

std::unique_ptr<CDocView> MakeJOVView(int mode, CJOVDoc *pDocument)
{
    switch (mode) {
    case FrameCommands::GoalMode: return std::make_unique<CJOVGoalView>(pDocument);
    case FrameCommands::ReportMode: return std::make_unique<CJOVReportView>(pDocument);
    default: return std::make_unique<CJOVView>(pDocument);
    }
}
