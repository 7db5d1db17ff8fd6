#pragma once

#include "platform/gdi/GdiObject.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class CDC;

struct BITMAP
{
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    int bmPlanes = 1;
    int bmBitsPixel = 0;
};

// A bitmap held as a 32-bit image. A memory device context draws into it while it is selected.
class CBitmap : public CGdiObject
{
public:
    CBitmap() = default;

    // A bitmap of that size with the resolution of dc (the screen's when null), black.
    BOOL CreateCompatibleBitmap(CDC *dc, int width, int height);
    BOOL Attach(const QImage &image);
    int GetBitmap(BITMAP *info) const;

    QImage &Image() { return m_image; }
    const QImage &Image() const { return m_image; }

protected:
    void Reset() override { m_image = QImage(); }

private:
    QImage m_image;
};

// A packed device-independent bitmap of the image: a 40-byte information header, no colour
// table and 32-bit rows from the bottom up. Empty for a null image.
QByteArray PackedDibFromImage(const QImage &image);

// Writes a bitmap file: the 14-byte file header ("BM", size, pixel offset) and the packed DIB.
// An existing file is replaced. FALSE for an empty DIB or when the file cannot be written.
BOOL WriteDibFile(const QString &path, const QByteArray &packedDib);
