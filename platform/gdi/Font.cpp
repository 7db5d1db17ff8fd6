#include "platform/gdi/Font.h"

#include "platform/gdi/FaceFont.h"

#include "platform/gdi/DC.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

BOOL CFont::CreateFontIndirect(const LOGFONT *lf)
{
    if (!lf)
        return FALSE;
    m_lf = *lf;
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                       int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                       const QString &faceName)
{
    const LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
                     strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName};
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, const QString &faceName, CDC *dc)
{
    LOGFONT lf;
    lf.lfHeight = pointSize;
    lf.lfFaceName = faceName;
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT *lf, CDC *dc)
{
    if (!lf)
        return FALSE;
    LOGFONT converted = *lf;
    // Tenths of a point to device pixels, then the device distance to logical units; the
    // result is a character height, hence negative.
    const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    CPoint pt(0, int(std::lround(double(dpiY) * lf->lfHeight / 720.0)));
    CPoint origin(0, 0);
    if (dc) {
        dc->DPtoLP(&pt);
        dc->DPtoLP(&origin);
    }
    converted.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&converted);
}

int CFont::GetLogFont(LOGFONT *lf) const
{
    if (!lf || !HasHandle())
        return 0;
    *lf = m_lf;
    return int(sizeof(LOGFONT));
}

QString FontFamilyFor(const QString &face)
{
    const auto has = [&](const char *word) { return face.contains(QLatin1String(word), Qt::CaseInsensitive); };
    if (has("Mono") || has("Courier") || has("Consolas"))
        return QStringLiteral("DejaVu Sans Mono");
    if (has("Times") || has("Roman") || (has("Serif") && !has("Sans")))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

QFont FaceFont(const QString &face, int weight, bool italic)
{
    const bool bold = weight >= FW_SEMIBOLD;
    QFont font(FontFamilyFor(face));
    // The style name picks the face itself: asked only for a weight, slant or width, the font
    // matcher would take a light, oblique or condensed face wherever one is installed.
    font.setStyleName(bold ? QStringLiteral("Bold") : QStringLiteral("Book"));
    font.setWeight(QFont::Weight(std::clamp(weight == FW_DONTCARE ? FW_NORMAL : weight, 1, 1000)));
    font.setItalic(italic);
    font.setStretch(QFont::Unstretched);
    return font;
}

QFont RealizeFont(const LOGFONT &lf, double deviceHeight, double deviceWidth)
{
    QFont font = FaceFont(lf.lfFaceName, lf.lfWeight, lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    constexpr int probeSize = 200;
    font.setPixelSize(probeSize);
    const QFontMetricsF probe(font);

    double pixelSize = deviceHeight;
    if (lf.lfHeight > 0) {
        // A cell height: scale the em so that ascent plus descent come to it.
        const double cell = probe.ascent() + probe.descent();
        if (cell > 0)
            pixelSize = deviceHeight * probeSize / cell;
    } else if (lf.lfHeight == 0) {
        pixelSize = 13;
    }
    const int size = std::max(1, int(std::lround(pixelSize)));
    font.setPixelSize(size);

    if (deviceWidth > 0) {
        // An explicit average character width: stretch the glyphs to it.
        const double natural = probe.averageCharWidth() * size / probeSize;
        if (natural > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * deviceWidth / natural)), 1, 4000));
    }
    return font;
}
