#include "app/reports/ui/DlgNarrative.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs the dialog; while it is up, types into the edit and ends it with the given button.
int RunAndType(CDlgNarrative &dialog, const QString &typed, bool ok)
{
    QTimer::singleShot(0, &dialog, [&dialog, typed, ok] {
        QPlainTextEdit *edit = dialog.NarrativeEdit();
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, typed);
        // Enter starts a new line and leaves the dialog open.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("end"));
        EXPECT_TRUE(dialog.isVisible());
        if (ok)
            dialog.accept();
        else
            dialog.reject();
    });
    return dialog.exec();
}

} // namespace

TEST(DlgNarrativeTest, OkHandsBackTheEditedTextAndEnterIsANewLine)
{
    CDlgNarrative dialog;
    dialog.m_strNarrative = QStringLiteral("Spring results.");
    EXPECT_EQ(RunAndType(dialog, QStringLiteral(" Up."), true), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strNarrative, QStringLiteral("Spring results. Up.\nend"));
}

TEST(DlgNarrativeTest, CancelKeepsTheText)
{
    CDlgNarrative dialog;
    dialog.m_strNarrative = QStringLiteral("Kept");
    EXPECT_EQ(RunAndType(dialog, QStringLiteral(" lost"), false), QDialog::Rejected);
    EXPECT_EQ(dialog.m_strNarrative, QStringLiteral("Kept"));
}
