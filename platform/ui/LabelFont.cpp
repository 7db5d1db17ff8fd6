/*
 * Takes family and weight from FaceFont, then sets the pixel size.
 */
#include "platform/ui/LabelFont.h"

#include "platform/gdi/FaceFont.h"

QFont LabelFont()
{
    QFont font = FaceFont(QStringLiteral("Verdana"), FW_SEMIBOLD);
    font.setPixelSize(16);
    return font;
}
