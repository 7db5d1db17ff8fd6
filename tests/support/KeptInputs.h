#pragma once

// The inputs kept for a fuzz target of tests/fuzz (its seeds and the inputs that once found a
// fault), for the test binaries that run them through the same readers in the ordinary run.
// The binary names the fuzz folder in JOV_FUZZ_DIR.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#ifndef JOV_FUZZ_DIR
#error "a test binary that runs kept fuzz inputs defines JOV_FUZZ_DIR"
#endif

// The kept inputs of the target's kind ("import", "reportdb"), in name order.
inline QStringList KeptFuzzInputs(const char *kind)
{
    QStringList files;
    for (const char *folder : {"seeds", "regressions"}) {
        const QString path = QStringLiteral(JOV_FUZZ_DIR "/%1/%2").arg(QLatin1String(folder), QLatin1String(kind));
        QDirIterator it(path, QDir::Files);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

// Reads every kept input of the kind, each under a trace of its path; there must be some.
inline void ReadEachKeptInput(const char *kind, const std::function<void(const QByteArray &)> &read)
{
    const QStringList files = KeptFuzzInputs(kind);
    EXPECT_FALSE(files.isEmpty()) << "no kept " << kind << " inputs";
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        read(file.readAll());
    }
}
