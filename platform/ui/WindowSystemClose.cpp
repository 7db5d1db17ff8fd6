#include "platform/ui/WindowSystemClose.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace {

// The X11 DestroyNotify event as the xcb platform hands it to native filters.
constexpr std::uint8_t kDestroyNotify = 17;

struct DestroyNotifyEvent
{
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};

void CloseGoneWindow(QWidget *window)
{
    if (window->close())
        return;
    // Kept: the native window is gone, the next show makes a new one.
    if (QWindow *handle = window->windowHandle())
        handle->destroy();
    window->hide();
    window->show();
}

} // namespace

CWindowSystemClose::CWindowSystemClose(QWidget *window) : m_pWindow(window)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installNativeEventFilter(this);
}

CWindowSystemClose::~CWindowSystemClose()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool CWindowSystemClose::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message || !m_pWindow)
        return false;
    const auto *event = static_cast<const DestroyNotifyEvent *>(message);
    if ((event->responseType & 0x7f) != kDestroyNotify || event->window == 0 ||
        event->window != m_pWindow->internalWinId() || !m_pWindow->isVisible())
        return false;
    // Closed after the event is handled: the close may ask a question and wait for its answer.
    QMetaObject::invokeMethod(
        m_pWindow.data(),
        [window = m_pWindow] {
            if (window && window->isVisible())
                CloseGoneWindow(window);
        },
        Qt::QueuedConnection);
    return false;
}
