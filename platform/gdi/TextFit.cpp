#include "platform/gdi/TextFit.h"

#include "platform/gdi/DC.h"

#include <algorithm>
#include <cstdlib>

int LegibleFontHeight(CDC *pDC)
{
    constexpr int kLegiblePoints = 7;
    if (!pDC)
        return 0;
    CSize size(0, (pDC->GetDeviceCaps(LOGPIXELSY) * kLegiblePoints + 36) / 72);
    pDC->DPtoLP(&size);
    return std::abs(size.cy);
}

namespace {

// Where the text's ink begins and ends along its line, relative to where it starts. The
// renderer slants an italic by shearing it about its baseline by 0.2126 of the height: its
// last letter's top may reach that share of the ascent past the letter's advance, its first
// letter's descender that share of the descent before it; blanks at either end take those.
void InkSpan(CDC *pDC, const QString &text, int *first, int *last)
{
    *first = 0;
    *last = text.isEmpty() ? 0 : pDC->GetTextExtent(text).cx;
    const CFont *font = pDC->GetCurrentFont();
    if (text.trimmed().isEmpty() || !font || !font->LogFont().lfItalic)
        return;
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    constexpr int kShear = 2126; // ten-thousandths
    qsizetype end = text.size();
    while (text.at(end - 1).isSpace())
        --end;
    qsizetype start = 0;
    while (text.at(start).isSpace())
        ++start;
    const int lead = start > 0 ? pDC->GetTextExtent(text.left(start)).cx : 0;
    const int inked = end < text.size() ? pDC->GetTextExtent(text.left(end)).cx : *last;
    *first = std::min(0, lead - (tm.tmDescent * kShear + 9999) / 10000);
    *last = std::max(*last, inked + (tm.tmAscent * kShear + 9999) / 10000);
}

} // namespace

int TextInkWidth(CDC *pDC, const QString &text)
{
    int first = 0;
    int last = 0;
    InkSpan(pDC, text, &first, &last);
    return last - first;
}

QString ElideText(CDC *pDC, const QString &text, int width)
{
    if (!pDC || TextInkWidth(pDC, text) <= width)
        return text;
    // The longest start of the text that fits with the dots: a start is never narrower than a
    // shorter one, so the cut is found by halving, each step measuring one candidate.
    const QString dots = QStringLiteral("...");
    const auto cut = [&](qsizetype n) { return text.left(n).trimmed() + dots; };
    qsizetype fits = 0; // the longest start known to fit (0: none)
    qsizetype tooLong = text.size(); // the shortest start known not to
    while (tooLong - fits > 1) {
        const qsizetype n = fits + (tooLong - fits) / 2;
        if (TextInkWidth(pDC, cut(n)) <= width)
            fits = n;
        else
            tooLong = n;
    }
    if (fits > 0)
        return cut(fits);
    return TextInkWidth(pDC, dots) <= width ? dots : QString();
}

namespace {

// lf scaled so that its character height comes to height, its width (if any) alike.
LOGFONT Scaled(const LOGFONT &lf, int ownHeight, int height)
{
    LOGFONT scaled = lf;
    const int sign = lf.lfHeight < 0 ? -1 : 1;
    const int base = lf.lfHeight == 0 ? ownHeight : std::abs(lf.lfHeight);
    scaled.lfHeight = sign * std::max(1, base * height / std::max(1, ownHeight));
    if (lf.lfWidth != 0)
        scaled.lfWidth = std::max(1, lf.lfWidth * height / std::max(1, ownHeight));
    return scaled;
}

} // namespace

FittedText FitText(CDC *pDC, const QString &text, int room, int floorHeight)
{
    FittedText fit;
    if (pDC && pDC->GetCurrentFont())
        fit.font = pDC->GetCurrentFont()->LogFont();
    fit.text = text;
    if (!pDC || text.isEmpty())
        return fit;
    room = std::max(0, room);
    int width = TextInkWidth(pDC, text);
    if (width <= room)
        return fit;

    CFont font;
    CDCStateGuard saved(pDC);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int own = std::max(1, tm.tmHeight - tm.tmInternalLeading);
    const int floor = std::clamp(floorHeight < 0 ? LegibleFontHeight(pDC) : floorHeight, 1, own);
    const LOGFONT base = fit.font;
    int height = own;
    while (height > floor) {
        // Widths grow about in proportion to the size: aim there, then step down until it fits.
        const int aim = int(static_cast<long long>(height) * room / std::max(1, width));
        height = std::max(floor, std::min(height - 1, aim));
        fit.font = Scaled(base, own, height);
        font.DeleteObject();
        font.CreateFontIndirect(&fit.font);
        pDC->SelectObject(&font);
        width = TextInkWidth(pDC, text);
        if (width <= room)
            return fit;
    }
    // At the floor (the font selected now): cut.
    fit.text = ElideText(pDC, text, room);
    return fit;
}

BOOL FitTextOut(CDC *pDC, int left, int right, int y, const QString &text, int floorHeight)
{
    if (!pDC)
        return FALSE;
    const FittedText fit = FitText(pDC, text, right - left, floorHeight);
    CFont font;
    CDCStateGuard saved(pDC);
    font.CreateFontIndirect(&fit.font);
    pDC->SelectObject(&font);
    int first = 0;
    int last = 0;
    InkSpan(pDC, fit.text, &first, &last);
    const unsigned align = pDC->GetTextAlign();
    int x = left - first;
    switch (align & TA_CENTER) {
    case TA_CENTER: x = (left + right - (first + last)) / 2; break;
    case TA_RIGHT: x = right - last; break;
    default: break;
    }
    // Drawn from its start whatever the alignment: the start was placed from the ink.
    pDC->SetTextAlign((align & ~TA_CENTER) | TA_LEFT);
    return pDC->TextOut(x, y, fit.text);
}
