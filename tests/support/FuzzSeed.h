#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// Keeps an archive a test wrote as a seed of the fuzz targets (tests/fuzz), when the
// environment names a folder for them in JOV_FUZZ_SEEDS: <folder>/<kind>/<name>.
inline void KeepFuzzSeed(const char *kind, const QString &name, const QByteArray &bytes)
{
    const QString root = qEnvironmentVariable("JOV_FUZZ_SEEDS");
    if (root.isEmpty())
        return;
    const QDir folder(QDir(root).filePath(QString::fromLatin1(kind)));
    QDir().mkpath(folder.path());
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
