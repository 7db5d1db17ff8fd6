#include "platform/gdi/Font.h"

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

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       int italic, int underline, int strikeOut, int charSet, int outPrecision,
                       int clipPrecision, int quality, int pitchAndFamily, const QString &faceName)
{
    const LOGFONT lf{height,     width,        escapement,    orientation, weight,
                     italic,     underline,    strikeOut,     charSet,     outPrecision,
                     clipPrecision, quality,   pitchAndFamily, faceName};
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

namespace {

QString FallbackFamily(const QString &face)
{
    const bool serif = face.contains(QLatin1String("Times"), Qt::CaseInsensitive)
        || (face.contains(QLatin1String("Serif"), Qt::CaseInsensitive)
            && !face.contains(QLatin1String("Sans"), Qt::CaseInsensitive));
    return serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
}

QFont BaseFont(const LOGFONT &lf)
{
    QFont font;
    QStringList families;
    if (!lf.lfFaceName.isEmpty())
        families << lf.lfFaceName;
    families << FallbackFamily(lf.lfFaceName);
    font.setFamilies(families);
    font.setWeight(QFont::Weight(std::clamp(lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

QFont RealizeFont(const LOGFONT &lf, double deviceHeight, double deviceWidth)
{
    QFont font = BaseFont(lf);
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
