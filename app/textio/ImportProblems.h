#pragma once

#include <QString>

#include <array>
#include <vector>

// Every problem the check of an import file found before anything was stored: each listed with
// its row (of the file, the header row counted as row 1), column, column name, item and reason,
// up to a cap in file order; beyond it they are only counted, by kind and in all, so that a file
// of many bad rows is answered quickly and its list stays readable. The same list tells the items
// of one column that the variable it is being paired with cannot take.
class CImportProblems
{
public:
    enum Kind {
        kNotNumber,
        kNotCategory,
        kTooLong,
        kNotDate,
        kItemCount,
        kNotYesNo,
        kNotStorable,
        kNoStudentID,
        kOther,
    };
    static constexpr int kKindCount = kOther + 1;
    static constexpr int kListedAtMost = 1000;

    struct Problem
    {
        Kind kind = kOther;
        int row = 0;
        int column = 0; // 1-based; 0 for a problem of the whole row
        QString columnName;
        QString item; // at most its first 60 characters
        QString reason;
    };

    explicit CImportProblems(int listedAtMost = kListedAtMost) : m_nListedAtMost(listedAtMost) {}

    // The list is of one column, found when it was paired with the variable: the summary says so.
    void SetPairing(const QString &columnName, const QString &variableName);

    // Whether the next problem is listed; past the cap a problem is only counted, and its texts
    // need not be made.
    bool IsListing() const { return static_cast<int>(m_aListed.size()) < m_nListedAtMost; }
    // Lists the problem while there is room (the item and the name cut to 60 characters, control
    // characters shown as marks); counts it always.
    void Add(Kind kind, int row, int column, const QString &columnName, const QString &item, const QString &reason);
    void Count(Kind kind);

    bool IsEmpty() const { return m_nTotal == 0; }
    int Total() const { return m_nTotal; }
    int CountOf(Kind kind) const { return m_anCounts[static_cast<size_t>(kind)]; }
    const std::vector<Problem> &Listed() const { return m_aListed; }
    bool IsCapped() const { return static_cast<int>(m_aListed.size()) < m_nTotal; }

    static QString KindCaption(Kind kind);
    // What the dialog says above the list.
    QString Summary() const;
    // The list as saved: the summary, then each kind with its count and its listed problems.
    QString ToText(const QString &importPath) const;
    // Beside the import file: "<name>_Problems.txt".
    static QString ListPath(const QString &importPath);
    // Writes ToText to ListPath; FALSE with the message.
    bool Save(const QString &importPath, QString &error) const;

private:
    int m_nListedAtMost;
    bool m_bPairing = false; // else the whole file's list
    QString m_strColumnName;
    QString m_strVariableName;
    int m_nTotal = 0;
    std::array<int, kKindCount> m_anCounts{};
    std::vector<Problem> m_aListed;
};
