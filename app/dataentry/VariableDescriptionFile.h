#pragma once

#include <QString>

// The free descriptions of the variables, kept outside the database in the project's
// settings file: section "Variables", key "Column" + the column number. A variable without
// an entry reads as "No Description Added".
class CVariableDescriptionFile
{
public:
    static QString DefaultText() { return QStringLiteral("No Description Added"); }
    // The longest description read back: the platform's profile reader gave at most this many.
    static constexpr int kMaxLength = 2047;

    explicit CVariableDescriptionFile(QString path) : m_strPath(std::move(path)) {}

    QString Read(int column) const;
    // FALSE when there is no file path or the file cannot be written.
    bool Write(int column, const QString &text) const;

private:
    static QString Key(int column);

    QString m_strPath;
};
