/*
 * Collects the problems of an import check and turns them into a dialog summary and a
 * tab-separated text. Add and Count keep the totals, while the listed records stop at the cap, so
 * the two can differ and the output says when they do. Texts are cut and stripped of control
 * characters on the way in, so ToText can join them with tabs and line ends unescaped. Save writes
 * that text to the path ListPath derives from the import file.
 */
#include "app/textio/ImportProblems.h"

#include "platform/base/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Control characters (tabs and line breaks too) shown as a replacement mark, so that a quoted
// text keeps to its cell and its line.
QString Printable(QString text)
{
    // Tabs and line breaks are in this category too; left in, they would split a cell or a row of
    // the tab-separated list.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return text;
}

QString Plural(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

void CImportProblems::Add(Kind kind, int row, int column, const QString &columnName, const QString &item,
                          const QString &reason)
{
    // The room is tested before the texts are prepared, so a problem past the cap costs only the
    // two increments in Count.
    if (IsListing())
        m_aListed.push_back({kind, row, column, Printable(MessageExcerpt(columnName)), Printable(MessageExcerpt(item)),
                             Printable(reason)});
    Count(kind);
}

void CImportProblems::Count(Kind kind)
{
    ++m_nTotal;
    // The kind is the index, and the array's size comes from kOther, so kOther has to stay the
    // last kind.
    ++m_anCounts[static_cast<size_t>(kind)];
}

QString CImportProblems::KindCaption(Kind kind)
{
    switch (kind) {
    case kNotNumber: return QStringLiteral("Not a number");
    case kNotCategory: return QStringLiteral("Not a category of the variable");
    case kTooLong: return QStringLiteral("Longer than 50 characters");
    case kNotDate: return QStringLiteral("Not a date of the chosen format");
    case kItemCount: return QStringLiteral("Wrong number of items in the row");
    case kNotYesNo: return QStringLiteral("Not a Yes/No value (0 or 1)");
    case kNotStorable: return QStringLiteral("Characters that cannot be stored");
    case kNoStudentID: return QStringLiteral("No Student ID");
    case kOther: break;
    }
    return QStringLiteral("Other problems");
}

void CImportProblems::SetPairing(const QString &columnName, const QString &variableName)
{
    m_bPairing = true;
    m_strColumnName = Printable(MessageExcerpt(columnName));
    m_strVariableName = Printable(MessageExcerpt(variableName));
}

QString CImportProblems::Summary() const
{
    // With a cap of 1000 and 1200 problems this adds "The first 1000 are listed."; with 1000 or
    // fewer it stays empty.
    const QString listed = IsCapped() ? QStringLiteral(" The first %1 are listed.").arg(m_aListed.size()) : QString();
    // The three texts go in with one arg call, so a column name that itself contains "%2" is not
    // filled in by a later replacement.
    if (m_bPairing)
        return QStringLiteral("Column %1 has %2 that the variable %3 cannot take.")
                   .arg(m_strColumnName, Plural(m_nTotal, "item", "items"), m_strVariableName) +
               listed;
    return QStringLiteral("The file has %1, so nothing was imported.").arg(Plural(m_nTotal, "problem", "problems")) +
           listed + QStringLiteral(" Correct the file and import it again.");
}

QString CImportProblems::ToText(const QString &importPath) const
{
    QString text = QStringLiteral("Import of %1").arg(QDir::toNativeSeparators(importPath)) + kLineEnd;
    text += Summary() + kLineEnd;
    text += QStringLiteral("Rows are counted from the top of the file, the header row included.") + kLineEnd;
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        if (CountOf(kind) == 0)
            continue;
        // The cap is shared by all kinds in file order, so a late kind may have few or no listed
        // rows; 5 counted with 3 listed reads "5 (3 listed)".
        int listed = 0;
        for (const Problem &problem : m_aListed)
            listed += problem.kind == kind ? 1 : 0;
        text += kLineEnd + KindCaption(kind) + QStringLiteral(": %1").arg(CountOf(kind));
        if (listed < CountOf(kind))
            text += QStringLiteral(" (%1 listed)").arg(listed);
        text += kLineEnd + QStringLiteral("Row\tColumn\tColumn name\tItem\tProblem") + kLineEnd;
        for (const Problem &problem : m_aListed) {
            if (problem.kind != kind)
                continue;
            // A problem of the whole row has column 0; its cell is left empty but its tab stays,
            // so the later cells keep their places.
            const QString column = problem.column > 0 ? QString::number(problem.column) : QString();
            text += QString::number(problem.row) + QLatin1Char('\t') + column + QLatin1Char('\t') + problem.columnName +
                    QLatin1Char('\t') + problem.item + QLatin1Char('\t') + problem.reason + kLineEnd;
        }
    }
    return text;
}

QString CImportProblems::ListPath(const QString &importPath)
{
    const QFileInfo info(importPath);
    const QString name = info.fileName();
    // Only the last dot counts: "a.b.csv" gives "a.b_Problems.txt". A name whose only dot is its
    // first character is kept whole, as the stem would be empty.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return info.dir().filePath((dot <= 0 ? name : name.left(dot)) + QStringLiteral("_Problems.txt"));
}

bool CImportProblems::Save(const QString &importPath, QString &error) const
{
    const QString path = ListPath(importPath);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier list as it
    // was; commit also reports errors of the write before it.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ToText(importPath).toUtf8());
        if (file.commit())
            return true;
    }
    error = QStringLiteral("The list could not be saved as %1.").arg(QDir::toNativeSeparators(path));
    return false;
}
