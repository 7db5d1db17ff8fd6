#pragma once

#include "platform/gdi/Font.h"

#include <QFont>
#include <QString>

// The family a face is drawn in, whatever the machine has installed: "DejaVu Serif" for
// "Times New Roman" and other serif faces, "DejaVu Sans Mono" for fixed-pitch ones, and
// "DejaVu Sans" for "Verdana", "Arial", "MS Sans Serif" and every other face.
QString FontFamilyFor(const QString &face);

// A Qt font of face's family in its regular or bold face only (weights from 600 are bold):
// italics are slanted and stretched widths scaled by the renderer, never taken from other
// faces a machine may have, so that text measures and draws the same everywhere.
QFont FaceFont(const QString &face, int weight = FW_NORMAL, bool italic = false);
