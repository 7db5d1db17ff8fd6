/*
 * Saves the three sort keys to an INI file, reads them back checked against the dictionary, and
 * applies them to a cursor. An empty first field means no order at all, so Load keeps no key after
 * a rejected one.
 */
#include "app/document/GridSortOrder.h"

#include "app/database/DBDesc.h"
#include "app/database/JoinImage.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("Sort Records");

// Only the student columns are searched, and the match is case-sensitive.
bool IsFieldName(const CDatabaseDesc &dictionary, const QString &name)
{
    for (int column = 0; column < dictionary.GetStudentColumnCount(); ++column) {
        if (dictionary.GetOriginalName(column) == name)
            return true;
    }
    return false;
}

} // namespace

QString CGridSortOrder::SettingsPath(const QString &projectFolder, const QString &projectName)
{
    return QDir(projectFolder).filePath(projectName + QStringLiteral(".ini"));
}

void CGridSortOrder::Save(const QString &settingsPath) const
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (int key = 0; key < 3; ++key) {
        // The file numbers the keys from 1: key 0 is stored as Field1 and Descending1.
        settings.setValue(QStringLiteral("Field%1").arg(key + 1), m_strFields[key]);
        settings.setValue(QStringLiteral("Descending%1").arg(key + 1), m_bDescending[key] ? 1 : 0);
    }
}

void CGridSortOrder::Load(const QString &settingsPath, const CDatabaseDesc &dictionary)
{
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    bool keep = true;
    for (int key = 0; key < 3; ++key) {
        const QString field = settings.value(QStringLiteral("Field%1").arg(key + 1)).toString();
        // Once false, keep stays false. If Field1 is known, Field2 unknown and Field3 known, only
        // Field1 survives. A missing file gives empty values and so an empty order.
        keep = keep && !field.isEmpty() && IsFieldName(dictionary, field);
        m_strFields[key] = keep ? field : QString();
        m_bDescending[key] = keep && settings.value(QStringLiteral("Descending%1").arg(key + 1)).toInt() != 0;
    }
}

BOOL CGridSortOrder::Apply(CJoinImage &cursor) const
{
    if (IsEmpty())
        return FALSE;
    // Unused keys are passed on as empty names.
    return cursor.SetSortOrder(m_strFields[0], m_bDescending[0], m_strFields[1], m_bDescending[1], m_strFields[2],
                               m_bDescending[2]);
}
