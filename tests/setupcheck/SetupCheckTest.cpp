/*
 * Runs DisplayError with its real message box and checks the box, the returned code and the exact
 * wording. The call blocks while the box is open, so a timer started beforehand reads and closes
 * it from inside the box's event loop. That needs a running QApplication.
 */
#include "setupcheck/SetupCheck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <optional>

namespace {

struct ShownBox
{
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Calls DisplayError and closes its box as a user would, remembering what it showed.
std::optional<ShownBox> RunAndClose(unsigned long handle, unsigned int &result)
{
    std::optional<ShownBox> shown;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Ticks that come before the box is up find no active message box and do nothing; the next
        // one tries again 20 ms later.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = ShownBox{box->windowTitle(), box->text(), box->standardButtons()};
            box->accept();
        }
    });
    closer.start();
    result = DisplayError(handle);
    // Still empty if DisplayError returned without showing a box.
    return shown;
}

} // namespace

TEST(SetupCheck, AnyHandleShowsTheWholeMessageUntilClosedAndFails)
{
    for (const unsigned long handle : {0UL, 1UL, 0xFFFFFFFFUL}) {
        // Starts at 0 so that the expected code can only come from the call.
        unsigned int result = 0;
        const std::optional<ShownBox> box = RunAndClose(handle, result);
        EXPECT_EQ(result, 1627u);
        // Stops the test here, as reading an empty optional below would be undefined.
        ASSERT_TRUE(box.has_value()) << "no box was shown";
        EXPECT_EQ(box->title, QStringLiteral("MDAC 2.7"));
        EXPECT_EQ(box->text, SetupCheckMessage());
        EXPECT_EQ(box->buttons, QMessageBox::Ok);
    }
}

TEST(SetupCheck, TheMessageHasItsLinesAndTrailingBlanks)
{
    const QStringList lines = SetupCheckMessage().split(QLatin1Char('\n'));
    // The length counts the 8 line breaks and the trailing blanks too, so a trimmed line fails
    // here.
    EXPECT_EQ(SetupCheckMessage().size(), 440);
    // The checks below index up to lines[8], so a different count must end the test first.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("MDAC 2.7 cannot be installed on this machine. MDAC 2.7 requires any one of "
                                       "the following configurations:"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[3], QStringLiteral("Microsoft Windows 98 Second Edition "));
    EXPECT_EQ(lines[4], QStringLiteral("Microsoft Windows Millennium "));
    EXPECT_EQ(lines[5], QStringLiteral("Microsoft NT\u00AE 4 SP5 (or greater) and IE 4.01 SP2 or later "));
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Setup will exit now.")));
}
