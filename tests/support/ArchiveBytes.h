#pragma once

#include "platform/base/Archive.h"

#include <QBuffer>
#include <QByteArray>

#include <functional>
#include <initializer_list>

// Archive blocks in memory for the tests: what a store writes, a load over given bytes, and
// 32-bit little-endian integers as a stored block holds them.
inline QByteArray StoreBytes(const std::function<void(CArchive &)> &write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    write(ar);
    ar.Close();
    return buffer.data();
}

inline void LoadBytes(const QByteArray &bytes, const std::function<void(CArchive &)> &read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    read(ar);
}

inline QByteArray IntBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        for (int i = 0; i < 4; ++i)
            bytes.append(static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
    return bytes;
}
