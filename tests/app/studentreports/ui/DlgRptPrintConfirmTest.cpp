/*
 * Checks the print confirmation dialog as built, the result and choice left by the different ways
 * out, and the answer AskPrintConfirm hands to the report. The ways out are tried in a real exec
 * loop that a timer ends. The last test instead installs a modal runner that shows the dialog,
 * clicks a button and returns the result without exec; since the runner is shared state, the
 * previous one is put back after each pass.
 */
#include "app/studentreports/ui/DlgRptPrintConfirm.h"
#include "app/studentreports/ui/StudentReportDialogs.h"

#include "app/groups/ui/ModalRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the dialog and ends it with the given action while it is up.
template <class Action> int RunAnd(CDlgRptPrintConfirm &dialog, Action action)
{
    // A zero timer fires only once exec has started its event loop, so the action meets a running
    // dialog; a call before exec would come too early.
    QTimer::singleShot(0, &dialog, [&dialog, action] { action(dialog); });
    return dialog.exec();
}

} // namespace

TEST(DlgRptPrintConfirmTest, ButtonsAndTexts)
{
    CDlgRptPrintConfirm dialog;
    EXPECT_EQ(dialog.PrintButton()->text(), QStringLiteral("&Print"));
    EXPECT_EQ(dialog.SaveButton()->text(), QStringLiteral("&Save"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(dialog.PrintButton()->isDefault());
    EXPECT_EQ(dialog.m_nChoice, CDlgRptPrintConfirm::kCancel);
    EXPECT_TRUE(dialog.m_strCountText.isEmpty());
    dialog.m_strCountText = QStringLiteral("The report will print 30 Individual Student Report Sheets.");
    dialog.show();
    EXPECT_EQ(dialog.CountLabel()->text(), dialog.m_strCountText);
    dialog.grab().save(QStringLiteral(JOV_BIN_DIR "/../../print-confirm.png"));
}

TEST(DlgRptPrintConfirmTest, EachWayOutGivesItsChoice)
{
    struct Case
    {
        const char *what;
        std::function<void(CDlgRptPrintConfirm &)> action;
        int result, choice;
    };
    const Case cases[] = {
        {"Print", [](CDlgRptPrintConfirm &d) { d.PrintButton()->click(); }, QDialog::Accepted,
         CDlgRptPrintConfirm::kPrint},
        {"Save", [](CDlgRptPrintConfirm &d) { d.SaveButton()->click(); }, QDialog::Accepted,
         CDlgRptPrintConfirm::kSave},
        {"Cancel", [](CDlgRptPrintConfirm &d) { d.CancelButton()->click(); }, QDialog::Rejected,
         CDlgRptPrintConfirm::kCancel},
        {"close box", [](CDlgRptPrintConfirm &d) { d.close(); }, QDialog::Rejected, CDlgRptPrintConfirm::kCancel},
    };
    for (const Case &c : cases) {
        CDlgRptPrintConfirm dialog;
        // The dialog is built with kCancel, so without this the two cancel cases would pass even
        // if nothing wrote the choice.
        dialog.m_nChoice = 7;
        EXPECT_EQ(RunAnd(dialog, c.action), c.result) << c.what;
        EXPECT_EQ(dialog.m_nChoice, c.choice) << c.what;
    }
}

TEST(DlgRptPrintConfirmTest, TheAnswerAsTheReportReadsIt)
{
    for (const auto &[button, expected] : {std::pair{0, ISRPrintChoice::Print}, std::pair{1, ISRPrintChoice::Save},
                                           std::pair{2, ISRPrintChoice::Cancel}}) {
        QString shown;
        // The init capture makes a plain copy, because before C++20 a lambda cannot capture a
        // structured binding directly.
        const CModalRunner::Runner previous = CModalRunner::Install([&shown, button = button](QDialog &dialog) {
            auto &confirm = dynamic_cast<CDlgRptPrintConfirm &>(dialog);
            confirm.show();
            // Read before the click, which ends the dialog; the dialog itself is out of the test's
            // reach after AskPrintConfirm returns.
            shown = confirm.CountLabel()->text();
            QPushButton *buttons[] = {confirm.PrintButton(), confirm.SaveButton(), confirm.CancelButton()};
            buttons[button]->click();
            return confirm.result();
        });
        EXPECT_EQ(AskPrintConfirm(QStringLiteral("The report will print 3 Individual Student Report Sheets.")),
                  expected);
        EXPECT_EQ(shown, QStringLiteral("The report will print 3 Individual Student Report Sheets."));
        CModalRunner::Install(previous);
    }
}
