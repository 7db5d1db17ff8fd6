#pragma once

#include "platform/base/Types.h"

#include <QString>

class CDatabaseDesc;
class CJoinImage;

// The order the user chose with Sort Records, kept in the project's settings file so that the
// grid comes back in that order when the project is opened again. Only field names of the
// dictionary are taken back from the file.
class CGridSortOrder
{
public:
    QString m_strFields[3];
    BOOL m_bDescending[3] = {FALSE, FALSE, FALSE};

    // "<folder>/<project>.ini".
    static QString SettingsPath(const QString &projectFolder, const QString &projectName);
    void Save(const QString &settingsPath) const;
    // Fields the dictionary does not know are dropped, with the keys after them.
    void Load(const QString &settingsPath, const CDatabaseDesc &dictionary);
    BOOL IsEmpty() const { return m_strFields[0].isEmpty(); }
    // Sorts the cursor by the order; FALSE when empty or refused.
    BOOL Apply(CJoinImage &cursor) const;
};
