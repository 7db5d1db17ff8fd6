/*
 * Follows one goal from the wizard through saving, closing and reopening the project. The fixture
 * replaces the modal runner, so a sheet opened by a document command is handed to m_answer, which
 * fills in the pages and returns the dialog result. The goals' serialized bytes and a text for
 * each goal group are taken before the project closes and compared after it is reopened.
 */
#include "app/document/LifecycleFixture.h"

#include "app/database/DBDesc.h"
#include "app/document/ui/ComboVariables.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/groups/Goal.h"
#include "app/groups/ui/GoalSheet.h"
#include "app/groups/ui/GoalWizard.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/groups/ui/PropPageGoalNew1.h"
#include "app/groups/ui/PropPageGoalNewTarget.h"
#include "platform/base/Archive.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int kNrtMath = 89;

// The archive is closed before the buffer is read, so that nothing it still holds back is left out
// of the comparison.
QByteArray Stored(CGoalList &goals)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    goals.Serialize(ar);
    ar.Close();
    return buffer.data();
}

// Writes name, index and condition of each group, so a group that is lost, renumbered or changed
// by the reload shows up as a difference.
QStringList GoalGroups(CJOVDoc &doc)
{
    CFilterCriteria criteria;
    criteria.SetTypeMask(FT_GOAL | FT_GOALTARGET);
    std::vector<CFilter *> groups;
    doc.m_filters.FindFiltersByName(groups, criteria);
    QStringList texts;
    for (CFilter *group : groups)
        texts << QStringLiteral("%1|%2|%3")
                     .arg(group->GetName())
                     .arg(group->GetIndex())
                     .arg(group->GetWhereClause(&doc.m_dictionary));
    return texts;
}

} // namespace

class GoalLifecycleTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Install hands back the runner it replaces, which TearDown puts back. A dialog other than
        // the goal sheet fails the test and is rejected, so the command can still return.
        m_previousRunner = CModalRunner::Install([this](QDialog &dialog) {
            auto *sheet = dynamic_cast<CGoalSheet *>(&dialog);
            if (!sheet) {
                ADD_FAILURE() << "unexpected dialog " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            ++m_nSheets;
            return m_answer(*sheet);
        });
        m_previousResponder =
            CMessageBox::SetResponder([](const CMessageBox::Request &) { return CMessageBox::Result::Ok; });
        m_prompts.SetNewGoalAction([this](CGoal &goal) { return AskNewGoal(m_doc, goal); });
    }

    void TearDown() override
    {
        // m_prompts belongs to this class and is destroyed before the base class's document, so
        // the document must let go of it first. The runner's lambda captures this and has to be
        // removed for the same reason.
        m_doc.SetCommandPrompts(nullptr);
        CModalRunner::Install(std::move(m_previousRunner));
        CMessageBox::SetResponder(std::move(m_previousResponder));
        LifecycleTest::TearDown();
    }

    CDialogCommandPrompts m_prompts;
    // Must be set before a command opens a sheet; calling an empty std::function throws.
    std::function<int(CGoalSheet &)> m_answer;
    int m_nSheets = 0;
    CModalRunner::Runner m_previousRunner;
    CMessageBox::Responder m_previousResponder;
};

TEST_F(GoalLifecycleTest, AGoalMadeInTheWizardIsSavedAtOnceAndReopensEqual)
{
    OpenElm();
    CAnnualColumnDesc math;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kNrtMath, math));
    // The year puts the variable in use, so that the target page offers it.
    math.AddYear(2002);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kNrtMath, math));
    m_doc.SetCommandPrompts(&m_prompts);

    m_answer = [](CGoalSheet &sheet) {
        auto &goalPage = *dynamic_cast<CPropPageGoalNew1 *>(sheet.GetPage(0));
        goalPage.NameEdit()->setText(QStringLiteral("Numeracy"));
        goalPage.AreaCombo()->setCurrentIndex(5);
        goalPage.TargetRadio(1)->click();
        sheet.Next();
        // One pass per target page, and the Next that ends the second pass leads to the summary,
        // where Finish is valid.
        for (int value : {50, 70}) {
            auto &page = *dynamic_cast<CPropPageGoalNewTarget *>(sheet.GetActivePage());
            CComboVariablesAll *variables = page.VariableCombo();
            const int index = variables->findData(kNrtMath);
            EXPECT_GE(index, 0);
            variables->setCurrentIndex(index);
            // Setting the index from code does not emit activated, so the signal is sent by hand
            // to run the page's handler.
            emit variables->activated(index);
            page.ValueEdit()->setText(QString::number(value));
            page.OnValueChanged();
            sheet.Next();
        }
        sheet.Finish();
        return sheet.result();
    };
    m_doc.SetModifiedFlag(FALSE);
    m_doc.OnAddGoal();
    ASSERT_EQ(m_nSheets, 1);
    ASSERT_EQ(m_doc.m_goals.GetCount(), 1);
    // Saved at once.
    EXPECT_FALSE(m_doc.IsModified());
    const QByteArray goals = Stored(m_doc.m_goals);
    const QStringList groups = GoalGroups(m_doc);
    // Two target groups and the goal group that joins them.
    ASSERT_EQ(groups.size(), 3);

    m_doc.CloseProject();
    // Closing empties the goals, so what is compared below has come from the saved project.
    EXPECT_EQ(m_doc.m_goals.GetCount(), 0);
    ASSERT_TRUE(Reopen("Elm", kPassword));
    EXPECT_EQ(Stored(m_doc.m_goals), goals);
    EXPECT_EQ(GoalGroups(m_doc), groups);
    const CGoal &goal = *m_doc.m_goals.GetGoal(0);
    EXPECT_EQ(goal.GetName(), QStringLiteral("Numeracy"));
    EXPECT_EQ(goal.GetAreaText(), QStringLiteral("Technology and Innovation"));
    ASSERT_EQ(goal.GetTargetCount(), 2);
    EXPECT_EQ(goal.GetTarget(1).GetValue(), 70);
}
