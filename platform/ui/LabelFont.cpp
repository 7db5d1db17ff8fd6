#include "platform/ui/LabelFont.h"

#include <QStringList>

QFont LabelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold); // 600
    return font;
}
