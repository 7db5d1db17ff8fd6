/*
 * Checks that the Edit Variable action of the main frame starts the pick action, and that the
 * document's EditVariable passes its column on to the specify action. Both actions are lambdas
 * that record their calls in place of real dialogs.
 */
#include "VariableDialogsFixture.h"

#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"

#include <QAction>

TEST_F(VariableDialogsTest, EditVariableOnTheMenuOpensThePickerInItsEditingForm)
{
    CMainFrame frame;
    CDocumentCommands commands(m_doc, frame);
    int picks = 0;
    std::vector<int> specified;
    commands.Prompts().SetVariableActions({[&picks] { ++picks; },
                                           [&specified](int column, CColumnDesc &, CVariableProperties &) {
                                               specified.push_back(column);
                                               // Even with false returned here, EditVariable
                                               // returns true below.
                                               return false;
                                           }});
    QAction *action = frame.Action(FrameCommands::EditVariable);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(picks, 1);
    // The picker's Edit reaches the properties dialog through the document.
    EXPECT_TRUE(m_doc.EditVariable(kScore));
    EXPECT_EQ(specified, std::vector<int>{kScore});
}
