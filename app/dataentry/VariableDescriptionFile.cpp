/*
 * Reads and writes one settings entry per column, opening the file anew on each call so that no
 * text is held here.
 */
#include "app/dataentry/VariableDescriptionFile.h"

#include <QSettings>

QString CVariableDescriptionFile::Key(int column)
{
    return QStringLiteral("Variables/Column%1").arg(column);
}

QString CVariableDescriptionFile::Read(int column) const
{
    if (m_strPath.isEmpty())
        return DefaultText();
    const QSettings file(m_strPath, QSettings::IniFormat);
    return file.value(Key(column), DefaultText()).toString().left(kMaxLength);
}

bool CVariableDescriptionFile::Write(int column, const QString &text) const
{
    if (m_strPath.isEmpty())
        return false;
    QSettings file(m_strPath, QSettings::IniFormat);
    file.setValue(Key(column), text);
    // Forces the write now, so that status reports its real outcome.
    file.sync();
    return file.status() == QSettings::NoError;
}
