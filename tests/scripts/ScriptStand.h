#pragma once

// A stand-in machine for the project's scripts: a copy of scripts/ in a folder of the test's own
// (the scripts find the project as the folder above theirs) and commands of the test's own,
// written as small shell scripts, to put first on PATH.
#include <QDir>
#include <QFile>
#include <QString>

namespace ScriptStand {

// Copies every script of scripts/ into <root>/scripts.
inline bool CopyScripts(const QDir &root)
{
    if (!root.mkpath(QStringLiteral("scripts")))
        return false;
    const QDir scripts(QStringLiteral(JOV_SOURCE_DIR "/scripts"));
    for (const QString &name : scripts.entryList({QStringLiteral("*.sh")}, QDir::Files))
        if (!QFile::copy(scripts.filePath(name), root.filePath(QStringLiteral("scripts/") + name)))
            return false;
    return true;
}

// Writes the executable shell script <path> that runs body.
inline bool WriteStub(const QString &path, const QString &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(("#!/bin/sh\n" + body + "\n").toUtf8()) < 0)
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace ScriptStand
