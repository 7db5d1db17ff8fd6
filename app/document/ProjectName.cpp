#include "app/document/ProjectName.h"

#include "platform/base/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Both path separators, and the characters some file systems refuse in a folder name: a
// project's folder keeps a name that every machine can hold.
const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

} // namespace

QString CProjectName::ForbiddenCharactersMessage()
{
    QString message;
    for (const QChar c : kForbidden)
        message += c + QLatin1Char(' ');
    return message + QStringLiteral("are not allowed in the Project Name");
}

QString CProjectName::NotAFolderNameMessage()
{
    return QStringLiteral("The Project Name must be a plain folder name: it may not begin with \".\" "
                          "or contain \"..\" or control characters.");
}

QString CProjectName::TooLongMessage()
{
    return QStringLiteral("The Project Name is too long: it may have at most %1 characters "
                          "(fewer with accented letters).")
        .arg(kMaxNameBytes);
}

QString CProjectName::Check(const QString &name)
{
    if (name.isEmpty())
        return EmptyMessage();
    if (name.toUtf8().size() > kMaxNameBytes)
        return TooLongMessage();
    for (const QChar c : name) {
        if (kForbidden.contains(c))
            return ForbiddenCharactersMessage();
        if (c.category() == QChar::Other_Control)
            return NotAFolderNameMessage();
    }
    if (name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral("..")))
        return NotAFolderNameMessage();
    // Half of a character would name the folder "?" instead of the typed name.
    return CheckStorableText(name, QStringLiteral("Project Name"));
}

QString CProjectName::CheckNew(const QString &baseDirectory, const QString &name)
{
    if (QString problem = Check(name); !problem.isEmpty())
        return problem;
    const QDir base(baseDirectory);
    // Belt and braces: the folder must be a direct child of the base directory.
    if (QFileInfo(base.filePath(name)).absoluteDir() != QDir(base.absolutePath()))
        return NotAFolderNameMessage();
    if (QFileInfo::exists(base.filePath(name)))
        return InUseMessage(base.filePath(name));
    return {};
}

QString CProjectName::InUseMessage(const QString &path)
{
    const QFileInfo existing(path);
    return InUseMessage() + QLatin1Char('\n') +
           (existing.isDir() ? QStringLiteral("A folder %1 is already there.")
                             : QStringLiteral("A file %1 is already there."))
               .arg(QDir::toNativeSeparators(existing.absoluteFilePath()));
}
