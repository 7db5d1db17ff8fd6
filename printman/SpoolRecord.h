#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the print loop handed to a printer, kept in a file beside the reports database, so that
// a start after the program was cut off can tell what became of a job it left "Printing": not
// handed over yet (it is printed again), perhaps handed over (that cannot be known: it is an
// error, never printed twice), or handed over as the printer's job n (followed in the
// printer's queue as usual).
class CSpoolRecord
{
public:
    enum class Stage { None, Handing, Handed };
    struct Entry
    {
        Stage stage = Stage::None;
        int spoolJob = 0;
    };

    // The record of the reports database at that path: "<database>.spool".
    static QString FileFor(const QString &databasePath);

    // Reads the record of the file; a missing or unreadable file holds nothing.
    void Open(const QString &file);

    // Each change is on disk when it returns TRUE; FALSE when the file cannot be written.
    bool MarkHanding(const QString &jobID);
    bool MarkHanded(const QString &jobID, int spoolJob);
    bool Forget(const QString &jobID);

    Entry Find(const QString &jobID) const { return m_entries.value(jobID); }
    QStringList Jobs() const { return m_entries.keys(); }

private:
    bool Write();

    QString m_strFile;
    QHash<QString, Entry> m_entries;
};
