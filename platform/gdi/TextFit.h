#pragma once

#include "platform/gdi/Font.h"

#include <QString>

class CDC;

// The smallest character height, in the context's logical units, that reads well on that
// device (7 points): text fitted to its room shrinks no further and is cut instead.
int LegibleFontHeight(CDC *pDC);

// The room a text's ink takes along its line in the context's current font, logical units.
int TextInkWidth(CDC *pDC, const QString &text);

// The text in the context's current font cut at its end with "..." so that its ink fits
// width; the whole text when it fits, nothing when not even the dots do.
QString ElideText(CDC *pDC, const QString &text, int width);

// A text and the font to draw it in so that it fits its room.
struct FittedText
{
    LOGFONT font;
    QString text;
};

// The one rule for a text wider than its room, in charts, tables and report controls alike:
// the context's current font made smaller, down to a floor, and at the floor the text cut at
// its end with "...". The floor is a character height in logical units: by default the
// legible height, and never above the font's own height (a font already smaller is only
// cut). A text that fits keeps the current font as it is. The context is left as it was.
FittedText FitText(CDC *pDC, const QString &text, int room, int floorHeight = -1);

// Draws text fitted by FitText on one line between left and right at y: from left, to right
// or centred between them as the context's horizontal text alignment says, its ink inside
// the span (an italic's slanted end included); the vertical alignment is the context's. The
// context's font and alignment are left as they were.
BOOL FitTextOut(CDC *pDC, int left, int right, int y, const QString &text, int floorHeight = -1);
