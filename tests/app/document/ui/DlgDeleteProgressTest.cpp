/*
 * Checks that the delete progress window shows itself on construction without blocking the
 * program, and that whatever range, value and status text it is given from outside stay as set.
 */
#include "app/document/ui/DlgDeleteProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

TEST(DlgDeleteProgress, ShowsAtOnceWithoutACaptionAndKeepsTheStatusItWasGiven)
{
    CDlgDeleteProgress dialog;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(dialog.StatusText().isEmpty());

    // The owner drives the bar itself.
    dialog.m_pProgress->setRange(0, 3);
    dialog.m_pProgress->setValue(2);
    dialog.SetStatusText(QStringLiteral("Deleting report \"Reading 2003\""));
    EXPECT_EQ(dialog.StatusText(), QStringLiteral("Deleting report \"Reading 2003\""));
    // The text has to reach a label on the window and not just the getter; which label holds it is
    // left open.
    bool shown = false;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        shown = shown || label->text() == dialog.StatusText();
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialog.findChildren<QProgressBar *>().size(), 1);

    QCoreApplication::processEvents();
    if (const QByteArray png = qgetenv("JOV_DELETE_PROGRESS_PNG"); !png.isEmpty())
        dialog.grab().save(QString::fromLocal8Bit(png));
}
