#include "app/document/ui/ProjectFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

bool IsProjectFolder(const QDir &base, const QString &name)
{
    const QDir folder(base.filePath(name));
    return QFileInfo::exists(folder.filePath(name + QStringLiteral(".ddf")))
        && QFileInfo::exists(folder.filePath(name + QStringLiteral(".mdb")));
}

} // namespace

QStringList CProjectFolders::ListProjects() const
{
    QStringList projects;
    if (m_strBaseDirectory.trimmed().isEmpty())
        return projects;
    const QDir base(m_strBaseDirectory);
    const QStringList folders = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &name : folders) {
        if (name == QStringLiteral("Bin") || name.startsWith(QLatin1Char('.')))
            continue;
        if (IsProjectFolder(base, name))
            projects.append(name);
    }
    return projects;
}

QString CProjectFolders::ProjectFolder(const QString &name) const
{
    return QDir(m_strBaseDirectory).filePath(name);
}

QString CProjectFolders::ForbiddenCharactersMessage()
{
    QString message;
    for (const QChar c : kForbidden)
        message += c + QLatin1Char(' ');
    return message + QStringLiteral("are not allowed in the Project Name");
}

QString CProjectFolders::NotAFolderNameMessage()
{
    return QStringLiteral("The Project Name must be a plain folder name: it may not begin with \".\" "
                          "or contain \"..\" or control characters.");
}

QString CProjectFolders::CheckName(const QString &name)
{
    for (const QChar c : name) {
        if (kForbidden.contains(c))
            return ForbiddenCharactersMessage();
    }
    // A name that is not one plain folder name would put the project beside or above the base
    // directory, or hide it from the project list.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return NotAFolderNameMessage();
    }
    if (name.startsWith(QLatin1Char('.')) || name.contains(QStringLiteral("..")))
        return NotAFolderNameMessage();
    return {};
}

QString CProjectFolders::CheckSaveAsName(const QString &name) const
{
    if (const QString problem = CheckName(name); !problem.isEmpty())
        return problem;
    // An empty name is the base directory itself, which exists: refused as a name in use.
    if (QFileInfo::exists(ProjectFolder(name)))
        return NameInUseMessage();
    return {};
}
