// Drawing services of the report base: titles, number texts, text measures, and the drawn
// report on the clipboard or in a bitmap file.

#include "app/reports/Report.h"

#include "app/groups/StatisticDisplay.h"
#include "platform/base/Numeric.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/TextFit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Draws report titles scaled to a band, measures texts, and renders the whole report for the
// clipboard or a bitmap file. The DrawTitle without a text composes one and passes it to the
// other, which asks GetTitleFontSize for a one-line size and turns to BreakTitle and ElideText
// when that size is unreadable or too wide. CopyToClipboard and SaveAsBitmap both take their
// picture from RenderImage, which runs Draw on a memory DC, so both export the same drawing for
// the same size. Methods that select a font into the caller's DC put the previous one back.
BOOL CReport::DrawTitle(CRect rect, CDC *pDC, const QString &title)
{
    // An empty title has no character width to size a font by: nothing to draw.
    if (!pDC || title.isEmpty())
        return TRUE;
    CFont *pOldFont = pDC->GetCurrentFont();
    const unsigned oldAlign = pDC->GetTextAlign();

    CRect titleRect = rect;
    const int band = rect.Height() / 5;
    titleRect.DeflateRect(0, band, 0, band);

    const CSize fontSize = GetTitleFontSize(rect, static_cast<int>(title.size()));
    CFont font;
    font.CreateFont(fontSize.cy, fontSize.cx, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    pDC->SelectObject(&font);

    TEXTMETRIC metrics;
    pDC->GetTextMetrics(&metrics);
    // The band's height caps the readable size, so a low band does not demand a font taller than
    // itself.
    const int legible = std::min(GetLegibleFontHeight(pDC), rect.Height());
    CFont smaller;
    // One line when the rule gives a readable font that holds the title; a very long title
    // gets no size from the rule at all (the font's default would overflow the band).
    if (fontSize.cy > 0 && metrics.tmHeight - metrics.tmInternalLeading >= legible &&
        pDC->GetTextExtent(title).cx <= rect.Width()) {
        pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
        // With TA_BOTTOM, y is the lower edge of the text cell, placed half the internal leading
        // above the band's bottom.
        pDC->TextOut(titleRect.CenterPoint().x, rect.bottom - metrics.tmInternalLeading / 2, title);
    } else {
        // A title too long for one line at a readable size: the readable size on as many
        // lines as the band holds, the rest cut with an ellipsis.
        int height = legible;
        // A negative height sizes the characters without their internal leading, so the cell can
        // come out higher than asked. The second pass corrects for that: height 20 in a band of 20
        // with a cell of 24 becomes 20 * 20 / 24 = 16.
        for (int attempt = 0; attempt < 2; ++attempt) {
            smaller.DeleteObject();
            smaller.CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
            pDC->SelectObject(&smaller);
            pDC->GetTextMetrics(&metrics);
            if (metrics.tmHeight <= rect.Height() || height <= 1)
                break;
            height = std::max(1, height * rect.Height() / metrics.tmHeight);
        }
        const int lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
        // At least one line is drawn, even when a single cell is higher than the band.
        const int room = std::max(1, rect.Height() / lineHeight);
        const QStringList lines = BreakTitle(title, pDC, rect.Width(), room);
        // Centres the block of lines: two lines of 20 in a band of 60 start 10 below its top.
        int y = rect.top + (rect.Height() - lineHeight * static_cast<int>(lines.size())) / 2;
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        for (const QString &line : lines) {
            pDC->TextOut(rect.CenterPoint().x, y, ElideText(pDC, line, rect.Width()));
            y += lineHeight;
        }
    }

    pDC->SetTextAlign(oldAlign);
    // Both fonts made here die on return, so the DC must let go of them first.
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    return TRUE;
}

int CReport::GetLegibleFontHeight(CDC *pDC)
{
    return LegibleFontHeight(pDC);
}

void CReport::KeepLegendLegible(CDC *pDC, int room, int &width, int &height)
{
    // A cell is taken as a quarter higher than its characters: a legible height of 12 asks for a
    // cell of 15.
    const int legibleCell = GetLegibleFontHeight(pDC) * 5 / 4;
    if (height < legibleCell) {
        // The height grows as far as the room allows and does not shrink: 8 with a legible cell of
        // 15 becomes 12 in a room of 12, and stays 8 in a room of 5. Width 0 is the value with
        // which CreateFont chooses a width to match the height.
        height = std::min(legibleCell, std::max(room, height));
        width = 0;
    }
}

QStringList CReport::BreakTitle(const QString &title, CDC *pDC, int width, int maxLines)
{
    QStringList lines;
    QString line;
    for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the line still gets a line of its own; DrawTitle elides it when
        // drawing.
        if (!line.isEmpty() && pDC->GetTextExtent(candidate).cx > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    // Added unconditionally, so the result has at least one line, though an empty one for a title
    // of blanks.
    lines << line;
    const qsizetype kept = std::max(1, maxLines);
    if (lines.size() > kept) {
        lines[kept - 1] = lines.mid(kept - 1).join(QLatin1Char(' '));
        lines.resize(kept);
    }
    return lines;
}

QString CReport::ElideText(CDC *pDC, const QString &text, int width)
{
    return ::ElideText(pDC, text, width);
}

CSize CReport::GetTitleFontSize(const CRect &rect, int titleLength)
{
    if (titleLength <= 0)
        return {};
    const int titleHeight = rect.Height() - 2 * (rect.Height() / 5);
    const int charWidth = ClampToInt(static_cast<double>(rect.Width()) / titleLength / 1.3);
    // Characters are taken as 2.25 times as high as wide: width 10 gives height 22. If the band
    // leaves 18, the result is {0, 18}, and the font picks its own width. A character width of 0
    // gives height 0, which sends DrawTitle to its multi-line branch.
    const int height = charWidth * 225 / 100;
    if (height > titleHeight)
        return {0, titleHeight};
    return {charWidth, height};
}

BOOL CReport::DrawTitle(CRect rect, CDC *pDC)
{
    QString title = GetTitle();
    if (!m_bSingleYear)
        title = QStringLiteral("%1, %2").arg(title).arg(m_nYear);
    return DrawTitle(rect, pDC, title);
}

QString CReport::FormatFloat(float value, int decimals)
{
    return CStatisticDisplay::FormatSingle(value, decimals);
}

int CReport::GetLongestTextLength(const QStringList &texts)
{
    qsizetype longest = 0;
    for (const QString &text : texts)
        longest = std::max(longest, text.size());
    return static_cast<int>(longest);
}

CSize CReport::GetMaxTextExtent(const QStringList &texts, CFont *pFont, CDC *pDC)
{
    CSize largest;
    if (!pDC)
        return largest;
    // Without a font the texts are measured in the one the DC already has, and nothing needs
    // restoring.
    CFont *pOldFont = pFont ? pDC->SelectObject(pFont) : nullptr;
    for (const QString &text : texts) {
        const CSize size = pDC->GetTextExtent(text);
        // Width and height are kept apart, so they may come from different texts.
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    return largest;
}

QImage CReport::RenderImage(QSize size)
{
    if (size.isEmpty())
        return {};
    CDC memoryDC;
    memoryDC.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&memoryDC, size.width(), size.height()))
        return {};
    memoryDC.SelectObject(&bitmap);
    const CRect client(0, 0, size.width(), size.height());
    // White paper for Draw, as a new bitmap has no defined content to rely on.
    memoryDC.FillSolidRect(client, RGB(255, 255, 255));
    Draw(&memoryDC, client);
    // The bitmap leaves the DC before its image is read and before either object is destroyed.
    memoryDC.SelectObject(static_cast<CBitmap *>(nullptr));
    return bitmap.Image();
}

void CReport::CopyToClipboard(QSize clientSize)
{
    // The clipboard needs a GUI application object; under a plain QCoreApplication, or none, the
    // copy is quietly skipped.
    QClipboard *pClipboard =
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!pClipboard)
        return;
    // Picture and text go together, so a paste takes whichever the target understands.
    auto pData = std::make_unique<QMimeData>();
    const QImage image = RenderImage(clientSize);
    // An empty client size yields no picture; the text is then offered alone.
    if (!image.isNull())
        pData->setImageData(image);
    pData->setText(m_strTextVersion);
    // The clipboard takes ownership of the data, hence the release.
    pClipboard->setMimeData(pData.release());
}

BOOL CReport::SaveAsBitmap(QSize clientSize, const QString &path)
{
    const QImage image = RenderImage(clientSize);
    if (image.isNull())
        return FALSE;
    const QByteArray dib = PackedDibFromImage(image);
    if (dib.isEmpty())
        return FALSE;
    // The file write decides the answer: a bitmap that never reached the disk is no success.
    return WriteDibFile(path, dib);
}
