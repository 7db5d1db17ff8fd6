/*
 * Builds the question from the goal's name, empty for a null goal, then updates the dialog.
 */
#include "app/document/ui/DlgDeleteGoal.h"

#include "app/groups/Goal.h"

void CDlgDeleteGoal::SetGoal(const CGoal *pGoal)
{
    m_pGoal = pGoal;
    m_strQuestion = QStringLiteral("Are you sure you want to delete the goal '%1'?")
                        .arg(pGoal ? pGoal->GetName() : QString())
                        .left(256);
    UpdateControls();
}
