#pragma once

#include "platform/gdi/GdiObject.h"

#include <QFont>
#include <QString>

class CDC;

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int DEFAULT_QUALITY = 0;
inline constexpr int PROOF_QUALITY = 2;

// A font description. Heights and widths are logical units of the device context the font is
// used in: a negative height is the character (em) height, a positive one the cell height
// (ascent plus descent), 0 a default. A width of 0 lets the font keep its own proportions.
// Angles are tenths of a degree, counter-clockwise.
struct LOGFONT
{
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = FW_DONTCARE;
    int lfItalic = 0;
    int lfUnderline = 0;
    int lfStrikeOut = 0;
    int lfCharSet = 0;
    int lfOutPrecision = 0;
    int lfClipPrecision = 0;
    int lfQuality = DEFAULT_QUALITY;
    int lfPitchAndFamily = 0;
    QString lfFaceName;

    friend bool operator==(const LOGFONT &, const LOGFONT &) = default;
};

class CFont : public CGdiObject
{
public:
    CFont() = default;

    BOOL CreateFontIndirect(const LOGFONT *lf);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                    int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                    const QString &faceName);
    // Height in tenths of a point, turned into logical units of dc (the screen when null).
    BOOL CreatePointFont(int pointSize, const QString &faceName, CDC *dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT *lf, CDC *dc = nullptr);

    int GetLogFont(LOGFONT *lf) const;
    const LOGFONT &LogFont() const { return m_lf; }

protected:
    void Reset() override { m_lf = {}; }

private:
    LOGFONT m_lf;
};

// The Qt font for lf at the given sizes in device pixels (cell or character height as lf's
// sign says; width 0 for the font's own proportions), in the face FaceFont (FaceFont.h) maps
// lf's face, weight and slant to.
QFont RealizeFont(const LOGFONT &lf, double deviceHeight, double deviceWidth);
