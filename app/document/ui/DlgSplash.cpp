/*
 * Paints the start-up picture, a diagonal gradient with a title and a subtitle, in one of two
 * window sizes. Text sizes and positions are fractions of the window's height, so both variants
 * share the drawing code.
 */
#include "app/document/ui/DlgSplash.h"

#include <QPainter>

CDlgSplash::CDlgSplash(bool large)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_bLarge(large)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The two pictures' sizes, at about two pixels to a dialog unit.
    resize(large ? QSize(683, 473) : QSize(533, 369));
}

void CDlgSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(30, 60, 110));
    gradient.setColorAt(1, QColor(90, 140, 200));
    painter.fillRect(rect(), gradient);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(height() / 6);
    font.setBold(true);
    painter.setFont(font);
    // Cutting a fifth off the bottom moves the centred text up by about a tenth of the height: at
    // 473 that is 94 off and 47 up. The subtitle is moved down in the same way.
    painter.drawText(rect().adjusted(0, 0, 0, -height() / 5), Qt::AlignCenter, QStringLiteral("Orvane"));
    font.setPixelSize(height() / 16);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(rect().adjusted(0, height() / 5, 0, 0), Qt::AlignCenter,
                     QStringLiteral("JOV - school data manager"));
}
