#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>

class QWidget;

// A top-level window whose native window the window system destroys itself (another client
// destroying it, not the window manager's close request) gets no close event: the program
// would go on with no window. While this lives, such a window is closed as its close box
// closes it; a close it refuses puts the window back on the screen.
class CWindowSystemClose : public QAbstractNativeEventFilter
{
public:
    explicit CWindowSystemClose(QWidget *window);
    ~CWindowSystemClose() override;
    CWindowSystemClose(const CWindowSystemClose &) = delete;
    CWindowSystemClose &operator=(const CWindowSystemClose &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> m_pWindow;
};
