#include "app/dataentry/VariableDescriptionFile.h"

#include <QSettings>

namespace {

// The platform's profile reader gave at most this many characters.
constexpr int kReadLimit = 2047;

} // namespace

QString CVariableDescriptionFile::Key(int column)
{
    return QStringLiteral("Variables/Column%1").arg(column);
}

QString CVariableDescriptionFile::Read(int column) const
{
    if (m_strPath.isEmpty())
        return DefaultText();
    const QSettings file(m_strPath, QSettings::IniFormat);
    return file.value(Key(column), DefaultText()).toString().left(kReadLimit);
}

bool CVariableDescriptionFile::Write(int column, const QString &text) const
{
    if (m_strPath.isEmpty())
        return false;
    QSettings file(m_strPath, QSettings::IniFormat);
    file.setValue(Key(column), text);
    file.sync();
    return file.status() == QSettings::NoError;
}
