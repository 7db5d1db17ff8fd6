#include "app/document/ui/HelpKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

CHelpKey::CHelpKey(Handler handler) : m_handler(std::move(handler))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

CHelpKey::~CHelpKey()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool CHelpKey::eventFilter(QObject *watched, QEvent *event)
{
    // A key the focus widget leaves goes on to its parents, each time through this filter:
    // taken at the first, it opens one page.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !m_handler)
        return QObject::eventFilter(watched, event);
    m_handler(static_cast<QWidget *>(watched)->window());
    return true;
}
