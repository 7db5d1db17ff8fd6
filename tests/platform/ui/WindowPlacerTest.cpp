/*
 * Checks that top-level windows end up whole on the primary screen, frame included, at no less
 * than the size they ask for where that fits. The cases drive the placer in three ways: Place
 * called before or after showing, an installed instance that acts when a window is first shown,
 * and Refit on a window already shown. Expected sizes and positions are derived from the available
 * screen area, so no screen resolution is assumed.
 */
#include "platform/ui/WindowPlacer.h"

#include "support/ScreenOfSize.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window whose layout asks for a given size.
class CSizedWindow : public QWidget
{
public:
    explicit CSizedWindow(QSize wanted) : m_wanted(wanted) {}
    // A plain QWidget without a layout has no valid size hint, so the override supplies the size
    // the placer has to honour.
    QSize sizeHint() const override { return m_wanted; }

private:
    QSize m_wanted;
};

} // namespace

TEST(WindowPlacer, EveryWindowEndsWholeOnTheScreenAtLeastAtTheSizeItAsksFor)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize screen = available.size();
    struct Case
    {
        const char *what;
        QSize wanted; // the size hint
        QSize made; // the size it was given before it was shown
        QPoint movedTo; // (-1, -1): never moved
        bool anchored;
        // The default is an invalid QSize of -1 by -1: isEmpty() skips setMinimumSize, and
        // expandedTo() below is unaffected by it.
        QSize minimum = {}; // set on the window before it is placed
    } cases[] = {
        {"made smaller than it asks", {520, 300}, {320, 130}, {-1, -1}, false},
        {"moved partly off the bottom right",
         {400, 300},
         {400, 300},
         {screen.width() - 100, screen.height() - 50},
         false},
        {"moved above and left of the screen", {400, 300}, {400, 300}, {-300, -200}, false},
        {"moved to the top, its title bar above the screen", {400, 300}, {400, 300}, {200, 10}, false},
        {"asks for more than the screen", {screen.width() + 400, screen.height() + 300}, {200, 200}, {-1, -1}, false},
        {"over a window in the corner", {600, 400}, {600, 400}, {-1, -1}, true},
        {"with a minimum taller than the screen",
         {400, 300},
         {400, 300},
         {-1, -1},
         false,
         {300, screen.height() + 100}},
        {"with a minimum wider than the screen", {400, 300}, {400, 300}, {-1, -1}, true, {screen.width() + 50, 200}},
    };
    QWidget anchor;
    anchor.resize(500, 400);
    // Only about 200 by 150 pixels of this 500 by 400 window are on the screen, so following its
    // position is not enough to keep another window whole.
    anchor.move(available.right() - 200, available.bottom() - 150);
    anchor.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CSizedWindow window(c.wanted);
        window.resize(c.made);
        if (!c.minimum.isEmpty())
            window.setMinimumSize(c.minimum);
        // Qt marks a widget as explicitly moved on any move() call, so the unmoved cases must skip
        // the call altogether.
        if (c.movedTo != QPoint(-1, -1))
            window.move(c.movedTo);
        CWindowPlacer::Place(window, c.anchored ? &anchor : nullptr);
        window.show();
        const QRect frame = ScreenOfSize::FrameOf(window);
        EXPECT_TRUE(available.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // size() leaves out the frame, so this difference is the room the title bar and borders
        // take.
        const QSize frameSize = frame.size() - window.size();
        // The largest of hint, given size and minimum wins, then the screen less the frame caps
        // it. Asking 520x300 but made 320x130 gives 520x300; a minimum 100 taller than the screen
        // has to give way, or the height could not shrink to fit.
        EXPECT_EQ(window.size(), c.wanted.expandedTo(c.made).expandedTo(c.minimum).boundedTo(screen - frameSize));
    }
}

// Where a window was put on purpose and fits, with its frame, it stays; a maximized one is left
// as it is.
TEST(WindowPlacer, AWindowThatFitsWhereItWasPutStaysThere)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    CSizedWindow window({400, 300});
    window.resize(400, 300);
    // For a top-level window move() and pos() refer to the frame's corner, so the frame extends
    // right and down from this point.
    const QPoint put = available.topLeft() + QPoint(20, 40);
    window.move(put);
    CWindowPlacer::Place(window, nullptr);
    window.show();
    EXPECT_EQ(window.pos(), put);
    EXPECT_EQ(window.size(), QSize(400, 300));

    CSizedWindow maximized({400, 300});
    maximized.showMaximized();
    // Taken after maximizing, so the comparison shows whether Place changed anything.
    const QRect shown = maximized.geometry();
    CWindowPlacer::Place(maximized, nullptr);
    EXPECT_TRUE(maximized.isMaximized());
    EXPECT_EQ(maximized.geometry(), shown);
}

TEST(WindowPlacer, InstalledItPlacesWindowsWhenTheyFirstShowAndLetsTheUserMoveThemLater)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Place is never called in this test: the object must exist before show() and, declared first,
    // it outlives the window.
    const CWindowPlacer placer;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QString(QLatin1Char('W')).repeated(60)));
    window.resize(50, 20);
    // Both size and position start wrong: 50x20 is far below what 60 wide letters need, and the
    // corner is 30 pixels from the right edge.
    window.move(available.right() - 30, available.bottom() - 10);
    window.show();
    EXPECT_TRUE(available.contains(ScreenOfSize::FrameOf(window)));
    EXPECT_GE(window.width(), window.sizeHint().width());

    // Where the user puts it afterwards is theirs.
    window.hide();
    // This show is the second one, so the placer must not treat the window as new and move it
    // again.
    window.move(available.topLeft() + QPoint(7, 9));
    window.show();
    EXPECT_EQ(window.frameGeometry().topLeft(), available.topLeft() + QPoint(7, 9));
}

// Once the platform reports the frame (a window manager's can be larger than the one counted),
// a window whose frame lies off the screen is brought back whole, smaller only where it must be.
TEST(WindowPlacer, AWindowWhoseKnownFrameLeavesTheScreenIsBroughtBack)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char *what;
        // This is the area inside the frame, so a title bar lies above it: a window set at the top
        // left of the available area has its frame off the screen.
        QRect geometry; // given after the window is shown
        QSize expected;
    } cases[] = {
        {"its bottom edge below the screen",
         QRect(available.topLeft() + QPoint(50, available.height() - 100), QSize(300, 200)), QSize(300, 200)},
        {"taller than the screen", QRect(available.topLeft(), QSize(300, available.height() + 40)),
         QSize(300, available.height())},
        {"where it fits", QRect(available.topLeft() + QPoint(60, 40), QSize(300, 200)), QSize(300, 200)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CSizedWindow window({100, 100});
        window.show();
        window.setGeometry(c.geometry);
        const QSize frame = window.frameGeometry().size() - window.size();
        // With no frame the cases would not test what Refit does about one, so the test stops
        // here.
        ASSERT_FALSE(frame.isNull()) << "the platform reports no frame";
        const QRect before = window.geometry();
        // Must be read before Refit, which may move the window and make the answer true for every
        // case.
        const bool fitted = available.contains(window.frameGeometry());
        CWindowPlacer::Refit(window);
        EXPECT_TRUE(available.contains(window.frameGeometry()));
        // The first case overhangs by 100 pixels and only has to move, keeping 300x200; the second
        // loses its extra 40 pixels and the frame's height as well.
        EXPECT_EQ(window.size(), c.expected.boundedTo(available.size() - frame));
        if (fitted) {
            EXPECT_EQ(window.geometry(), before);
        }
    }
}
