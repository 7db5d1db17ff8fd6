#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

// Paths pass between the database layer (QString) and std::filesystem in the file system's
// own encoding.
inline std::filesystem::path ToPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline QString FromPath(const std::filesystem::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}
