/*
 * Turns a small image into a packed DIB, writes it as a .bmp file and checks the header bytes and
 * the pixels Qt reads back. Writes that cannot succeed must return false.
 */
#include "Canvas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

quint32 U32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

TEST(BitmapFile, WritesTheFileHeaderAndThePackedDib)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(2, 1, qRgb(0, 0, 255));
    const QByteArray dib = PackedDibFromImage(image);
    // A 40-byte header, then two rows of three 4-byte pixels: 64 bytes. Rows of 4-byte pixels need
    // no padding.
    ASSERT_EQ(dib.size(), 40 + 3 * 2 * 4);
    EXPECT_EQ(U32(dib, 0), 40u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.bmp"));
    ASSERT_TRUE(WriteDibFile(path, dib));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(bytes, 2), quint32(bytes.size()));
    // The pixels start after 14 bytes of file header and 40 of DIB header.
    EXPECT_EQ(U32(bytes, 10), 54u);
    EXPECT_EQ(bytes.mid(14), dib);

    const QImage back(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), image.size());
    // The mask drops the alpha byte, leaving red, green and blue.
    EXPECT_EQ(back.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(back.pixel(2, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(back.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(BitmapFile, ReportsAFailedWrite)
{
    QTemporaryDir dir;
    const QByteArray dib = PackedDibFromImage(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(WriteDibFile(dir.filePath(QStringLiteral("missing/folder/x.bmp")), dib));
    // An empty DIB must be refused without leaving a file behind.
    EXPECT_FALSE(WriteDibFile(dir.filePath(QStringLiteral("empty.bmp")), QByteArray()));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.bmp"))));
}

} // namespace
