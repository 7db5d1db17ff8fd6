/*
 * Keeps bitmaps as 32-bit images and turns images into packed DIB bytes and bitmap files.
 * CreateCompatibleBitmap and Attach check their input first and call MarkCreated after the image
 * is in place, so a refused call leaves the bitmap as it was. PackedDibFromImage builds bytes that
 * WriteDibFile can put behind a file header, and both go through the little-endian helpers Put and
 * Get.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/DC.h"

#include <QSaveFile>
#include <QtEndian>
#include <cmath>

BOOL CBitmap::CreateCompatibleBitmap(CDC *dc, int width, int height)
{
    if (width <= 0 || height <= 0)
        return FALSE;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    image.fill(Qt::black);
    const int dpiX = dc ? dc->GetDeviceCaps(LOGPIXELSX) : 96;
    const int dpiY = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Qt counts dots per metre and an inch is 0.0254 m: 96 dpi gives 3779.5, rounded to 3780.
    image.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    m_image = std::move(image);
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::Attach(const QImage &image)
{
    if (image.isNull())
        return FALSE;
    m_image = image.convertToFormat(QImage::Format_RGB32);
    MarkCreated();
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP *info) const
{
    if (!info || m_image.isNull())
        return 0;
    *info = BITMAP{0, m_image.width(), m_image.height(), int(m_image.bytesPerLine()), 1, m_image.depth()};
    return int(sizeof(BITMAP));
}

namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kFileHeaderSize = 14;

template <typename T> void Put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

template <typename T> T Get(const QByteArray &in, int offset)
{
    return qFromLittleEndian<T>(in.constData() + offset);
}

} // namespace

QByteArray PackedDibFromImage(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // DIB rows must fill a multiple of four bytes; at four bytes a pixel they do so without
    // padding.
    const quint32 rowBytes = quint32(width) * 4;

    QByteArray dib;
    dib.reserve(kInfoHeaderSize + int(rowBytes) * height);
    Put<quint32>(dib, kInfoHeaderSize);
    Put<qint32>(dib, width);
    Put<qint32>(dib, height); // positive: rows from the bottom up
    Put<quint16>(dib, 1); // planes
    Put<quint16>(dib, 32); // bits per pixel
    Put<quint32>(dib, 0); // uncompressed
    Put<quint32>(dib, rowBytes * quint32(height));
    Put<qint32>(dib, 0);
    Put<qint32>(dib, 0);
    Put<quint32>(dib, 0);
    Put<quint32>(dib, 0);
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const char pixel[4] = {char(qBlue(line[x])), char(qGreen(line[x])), char(qRed(line[x])), 0};
            dib.append(pixel, 4);
        }
    }
    return dib;
}

BOOL WriteDibFile(const QString &path, const QByteArray &packedDib)
{
    if (packedDib.size() < kInfoHeaderSize)
        return FALSE;
    const quint32 headerSize = Get<quint32>(packedDib, 0);
    const quint16 bitCount = Get<quint16>(packedDib, 14);
    quint32 colours = Get<quint32>(packedDib, 32);
    // A zero count means a full table at 8 bits or fewer: 4 bits give 16 entries, which move the
    // pixel offset by 64 bytes. For a DIB from PackedDibFromImage the offset is 14 + 40 + 0 = 54.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;

    QByteArray fileHeader;
    fileHeader.append("BM", 2);
    Put<quint32>(fileHeader, quint32(packedDib.size()) + kFileHeaderSize);
    Put<quint16>(fileHeader, 0);
    Put<quint16>(fileHeader, 0);
    Put<quint32>(fileHeader, kFileHeaderSize + headerSize + colours * 4);

    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FALSE;
    if (file.write(fileHeader) != fileHeader.size() || file.write(packedDib) != packedDib.size()) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}
