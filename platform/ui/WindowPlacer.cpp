#include "platform/ui/WindowPlacer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

const char *const kPlaced = "jovPlaced";

bool IsPlacedKind(const QWidget &widget)
{
    if (!widget.isWindow())
        return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

QMargins OwnMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool IsFrameless(const QWidget &window)
{
    return window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// A window manager's frame is not known before the window is mapped, and some platforms
// report none (or a thin border) where a real one will be drawn: a window is placed with room
// for at least a title bar and borders of this size.
QMargins AtLeastAFrame(const QWidget &window, const QMargins &known)
{
    if (IsFrameless(window))
        return known;
    constexpr int kBorder = 4;
    constexpr int kTitleBar = 30;
    return {std::max(known.left(), kBorder), std::max(known.top(), kTitleBar), std::max(known.right(), kBorder),
            std::max(known.bottom(), kBorder)};
}

// The frame the window manager adds. Before it is known (a window not yet mapped), that of a
// window already shown is the best guess.
QMargins FrameMargins(const QWidget &window, const QWidget *anchor)
{
    QMargins known = OwnMargins(window);
    if (known.isNull() && !IsFrameless(window)) {
        if (anchor && anchor->isVisible() && !OwnMargins(*anchor).isNull()) {
            known = OwnMargins(*anchor);
        } else {
            for (const QWidget *shown : QApplication::topLevelWidgets()) {
                if (shown != &window && shown->isVisible() && IsPlacedKind(*shown) && !IsFrameless(*shown) &&
                    !OwnMargins(*shown).isNull()) {
                    known = OwnMargins(*shown);
                    break;
                }
            }
        }
    }
    return AtLeastAFrame(window, known);
}

bool FillsTheScreen(const QWidget &window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame moved onto the free area: right and bottom first, so that a window larger than the
// screen keeps its title bar on it.
QRect MovedOnto(QRect frame, const QRect &available)
{
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

QScreen *ScreenOf(const QWidget &window, const QWidget *anchor)
{
    if (anchor && anchor->screen())
        return anchor->screen();
    if (window.screen())
        return window.screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

CWindowPlacer::CWindowPlacer(MainWindow mainWindow) : m_mainWindow(std::move(mainWindow))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CWindowPlacer::~CWindowPlacer()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void CWindowPlacer::Place(QWidget &window, const QWidget *anchor)
{
    const QScreen *screen = ScreenOf(window, anchor);
    if (!screen || FillsTheScreen(window))
        return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(window, anchor);
    const QSize room = available.size().shrunkBy(margins).expandedTo(QSize(1, 1));

    // What the layout asks for now, within the window's own limits and the screen. A minimum
    // larger than the screen gives way: the window stays whole on it, and what does not fit
    // scrolls (its own scroll areas) instead of lying off the screen.
    if (window.layout())
        window.layout()->activate();
    if (window.minimumWidth() > room.width() || window.minimumHeight() > room.height())
        window.setMinimumSize(window.minimumSize().boundedTo(room));
    QSize size = window.size().expandedTo(window.sizeHint()).expandedTo(window.minimumSizeHint());
    size = size.expandedTo(window.minimumSize()).boundedTo(window.maximumSize()).boundedTo(room);
    if (size != window.size())
        window.resize(size);

    // A window moved on purpose stays where it was put, as long as it fits there.
    const QRect placed = QRect(window.geometry().topLeft(), size).marginsAdded(margins);
    QRect frame = placed;
    if (!window.testAttribute(Qt::WA_Moved)) {
        if (anchor && anchor->isVisible())
            frame.moveCenter(anchor->geometry().marginsAdded(AtLeastAFrame(*anchor, OwnMargins(*anchor))).center());
        else
            frame.moveCenter(available.center());
    }
    frame = MovedOnto(frame, available);
    if (frame == placed && window.testAttribute(Qt::WA_Moved))
        return;
    // move() would place the frame the platform knows of (none before the window is mapped):
    // the inside goes where the frame counted here leaves it.
    window.setGeometry(frame.marginsRemoved(margins));
}

void CWindowPlacer::Refit(QWidget &window)
{
    const QScreen *screen = window.screen();
    const QMargins known = OwnMargins(window);
    if (!screen || known.isNull() || FillsTheScreen(window))
        return;
    const QRect available = screen->availableGeometry();
    if (available.contains(window.frameGeometry()))
        return;
    const QSize room = available.size().shrunkBy(known).expandedTo(QSize(1, 1));
    if (window.width() > room.width() || window.height() > room.height()) {
        if (window.minimumWidth() > room.width() || window.minimumHeight() > room.height())
            window.setMinimumSize(window.minimumSize().boundedTo(room));
        window.resize(window.size().boundedTo(room));
    }
    const QRect frame = MovedOnto(window.geometry().marginsAdded(known), available);
    // The frame is known now: move() places it.
    window.move(frame.topLeft());
}

bool CWindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_unsettled.empty() && watched->isWidgetType()) {
        // A window may be painted before the window manager has framed it: it is looked at
        // again at its next paints, for a while.
        constexpr int kPaintsToWait = 20;
        for (Unsettled &unsettled : m_unsettled) {
            if (unsettled.window != watched)
                continue;
            auto *window = static_cast<QWidget *>(watched);
            if (!OwnMargins(*window).isNull() || ++unsettled.paints >= kPaintsToWait) {
                unsettled.window = nullptr;
                Refit(*window);
            }
        }
        m_unsettled.erase(std::remove_if(m_unsettled.begin(), m_unsettled.end(),
                                         [](const Unsettled &unsettled) { return !unsettled.window; }),
                          m_unsettled.end());
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *window = static_cast<QWidget *>(watched);
    if (!IsPlacedKind(*window) || window->property(kPlaced).toBool())
        return QObject::eventFilter(watched, event);
    window->setProperty(kPlaced, true);

    QWidget *main = m_mainWindow ? m_mainWindow() : nullptr;
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!anchor && main && main != window && main->isVisible()) {
        anchor = main;
        // An owner-less dialog stays in front of the main window, as an owned one does.
        if (qobject_cast<QDialog *>(window) && window->windowHandle() && main->windowHandle())
            window->windowHandle()->setTransientParent(main->windowHandle());
    }
    Place(*window, anchor);
    if (OwnMargins(*window).isNull() && !IsFrameless(*window))
        m_unsettled.push_back({window, 0});
    return QObject::eventFilter(watched, event);
}
