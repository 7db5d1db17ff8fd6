#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

// Keeps the program's top-level windows whole on their screen. Installed on the application,
// it places every window (main window, dialog, tool window) the first time it is shown: at
// least the size its layout asks for, never larger than the screen's free area with the window
// manager's frame (a minimum size larger than that is lowered to it, so a window's content must
// scroll where it cannot shrink), over the window it belongs to, and moved so that its frame
// lies on the screen. The frame counts at least a title bar of 30 pixels and borders of 4, as
// it is not known before the window is mapped. A window made without an owner is placed over
// the main window and kept in front of it. A maximized or full-screen window is left alone.
class CWindowPlacer : public QObject
{
    Q_OBJECT
public:
    // The main window, asked each time; may give null.
    using MainWindow = std::function<QWidget *()>;

    explicit CWindowPlacer(MainWindow mainWindow = {});
    ~CWindowPlacer() override;
    CWindowPlacer(const CWindowPlacer &) = delete;
    CWindowPlacer &operator=(const CWindowPlacer &) = delete;

    // Places one window as described above, over the anchor when there is one (else in the
    // middle of the screen), or where it was put when it was moved on purpose and fits there.
    static void Place(QWidget &window, const QWidget *anchor);
    // Once the platform reports the window's frame (a window manager's may be larger than the
    // one counted), moves a window whose frame lies off the screen back onto it, smaller where
    // it must be. Nothing happens while the frame is unknown or the window fills the screen.
    static void Refit(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow m_mainWindow;
    // Windows placed before their frame was known, refitted once a paint finds it known.
    struct Unsettled
    {
        QPointer<QWidget> window;
        int paints = 0;
    };
    std::vector<Unsettled> m_unsettled;
};
