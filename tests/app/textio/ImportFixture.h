#pragma once

#include "app/document/CommandsFixture.h"
#include "tools/RawDatabase.h"

#include "app/textio/ImportMatch.h"
#include "app/textio/ImportPages.h"
#include "app/textio/ImportProblems.h"
#include "app/textio/TextParser.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

inline QString FixturePath(const char *name)
{
    return QDir(QStringLiteral(JOV_TEXTIO_DATA)).filePath(QLatin1String(name));
}

// Each listed problem as "row column name <item> reason [kind]", joined by "|".
inline std::string ListedProblems(const CImportProblems &problems)
{
    QStringList texts;
    for (const CImportProblems::Problem &p : problems.Listed())
        texts << QStringLiteral("%1 %2 %3 <%4> %5 [%6]")
                     .arg(p.row)
                     .arg(p.column)
                     .arg(p.columnName, p.item, p.reason, CImportProblems::KindCaption(p.kind));
    return texts.join(QLatin1Char('|')).toStdString();
}

// The smallest and largest value of a column over every year's rows, missing codes left out,
// read with plain SQL: the range the load leaves in the dictionary.
inline std::pair<long long, long long> StoredExtremes(const RawDatabase &raw, const char *table, const char *field)
{
    const QString where = QStringLiteral(" FROM [%1] WHERE [%2] > -2000000000 AND [%2] < 2000000000")
                              .arg(QLatin1String(table), QLatin1String(field));
    return {raw.Scalar(QStringLiteral("SELECT MIN([%1])").arg(QLatin1String(field)) + where),
            raw.Scalar(QStringLiteral("SELECT MAX([%1])").arg(QLatin1String(field)) + where)};
}

// Answers the matching page's questions from scripts and keeps what it was told.
class ScriptedMatchPrompts : public CImportMatchPrompts
{
public:
    void Inform(const QString &text) override { told << text; }
    void Stop(const QString &text) override { told << text; }
    bool AskYesNo(const QString &question) override
    {
        told << question;
        return yes;
    }
    void ShowProblems(const CImportProblems &list, const QString &) override { problems.push_back(list); }
    bool AskDateFormat(const QString &column, const QStringList &unreadDates, int &index) override
    {
        dateQuestions.push_back({column, index});
        dateUnread.push_back(unreadDates);
        index = dateFormatIndex;
        return dateFormatOK;
    }
    bool EditProperties(int, CColumnDesc &desc) override { return edit && edit(desc); }
    bool EditDefinition(int, CColumnDesc &desc, CCategoryArray &) override { return edit && edit(desc); }

    bool yes = false;
    int dateFormatIndex = 1; // "mm/dd/yyyy"
    bool dateFormatOK = true;
    // Each Date Format question: the file's column and the entry proposed.
    std::vector<std::pair<QString, int>> dateQuestions;
    // The dates each question showed as read by no format (none when one reads them).
    std::vector<QStringList> dateUnread;
    std::function<bool(CColumnDesc &)> edit;
    QStringList told;
    // The lists of a column's items shown before the messages, in turn.
    std::vector<CImportProblems> problems;
};

// The wizard answered as a user would: Yes or No to the header, then the match page's
// actions, the review's answers in turn, and the variable names.
class ScriptedImportPages : public CImportPages
{
public:
    void ShowError(const QString &text) override { errors << text; }
    void ShowProblems(const CImportProblems &list, const QString &) override
    {
        problems = list;
        ++problemsShown;
    }
    bool AskHeaderRow(TextParser &, int &answer) override
    {
        // A new wizard.
        matchRuns = 0;
        pairsSeen.clear();
        answer = header;
        return !cancelHeader;
    }
    bool RunMatch(TextParser &parser, CImportMatchState &state) override
    {
        ++matchRuns;
        CImportMatch match(parser, *parser.GetDictionary(), state, matchPrompts);
        match.SortCandidates();
        if (matchRuns == 1 && pairInMatch)
            pairInMatch(match);
        pairsSeen.push_back(match.PairTexts());
        state.year = year;
        return !cancelMatch && match.CheckNext();
    }
    ReviewResult RunReview(TextParser &parser, CImportColumnArray &columns) override
    {
        reviewChecks.clear();
        for (size_t i = 0; i < columns.size(); ++i)
            reviewChecks << bool(parser.CheckColumn(static_cast<int>(i), columns[i]));
        if (reviews.empty())
            return kReviewOK;
        const ReviewResult result = reviews.front();
        reviews.pop_front();
        return result;
    }
    bool AskVariableNames(int &choice, bool &showNew) override
    {
        choice = names;
        showNew = showNewVariables;
        return true;
    }
    std::unique_ptr<CImportProgress> MakeProgress() override;

    int header = 1;
    bool cancelHeader = false;
    bool cancelMatch = false;
    int year = 2005;
    std::function<void(CImportMatch &)> pairInMatch = [](CImportMatch &match) {
        match.Automatch();
        match.IgnoreRest();
    };
    std::deque<ReviewResult> reviews;
    int names = kCurrentNames;
    bool showNewVariables = false;
    // Cancel once this many rows are done (-1: never), or checked before the load.
    int cancelAtRow = -1;
    int cancelCheckAtRow = -1;
    std::vector<int> progressSeen;
    std::function<void(int)> onRow;

    ScriptedMatchPrompts matchPrompts;
    QStringList errors;
    // The last list of problems shown, and how many times one was.
    CImportProblems problems;
    int problemsShown = 0;
    int matchRuns = 0;
    std::vector<QList<QStringList>> pairsSeen;
    QList<bool> reviewChecks;
};

class ScriptedProgress : public CImportProgress
{
public:
    explicit ScriptedProgress(ScriptedImportPages &pages) : m_pages(pages) {}
    bool SetRowsDone(int done, int) override
    {
        if (m_pages.onRow)
            m_pages.onRow(done);
        m_pages.progressSeen.push_back(done);
        return m_pages.cancelAtRow < 0 || done < m_pages.cancelAtRow;
    }
    bool SetRowsChecked(int done, int) override
    {
        return m_pages.cancelCheckAtRow < 0 || done < m_pages.cancelCheckAtRow;
    }

private:
    ScriptedImportPages &m_pages;
};

inline std::unique_ptr<CImportProgress> ScriptedImportPages::MakeProgress()
{
    return std::make_unique<ScriptedProgress>(*this);
}

// A project database of the document's, with the default dictionary, to import into.
class ImportTest : public CommandsTest
{
protected:
    static constexpr int kGender = 5;
    static constexpr int kBirth = 6;
    static constexpr int kCity = 14;
    static constexpr int kAttendance = 30;
    static constexpr int kDecimal = 49;

    BOOL Import(const QString &path, int item = 1, int student = 5)
    {
        TextParser parser(path, m_doc.GetDatabase(), &m_doc.m_dictionary, TextParser::SeparatorAt(item),
                          TextParser::SeparatorAt(student), &m_doc);
        parser.SetFilterList(&m_doc.m_filters);
        parser.SetPages(&m_pages);
        const BOOL result = parser.Import();
        m_nYear = parser.GetYear();
        return result;
    }

    // A file written in the scratch folder.
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    RawDatabase Raw() const { return RawDatabase(m_app.m_strDatabaseName); }

    // A district's first year, 2021: Days Attended, Reading Score, Math Score and Rate named as
    // the file names them, so that Automatch pairs them, and loaded; their ranges become
    // 147 - 180, 150 - 190, 200 - 250 and 1.5 - 2.25.
    static constexpr int kReading = 88;
    static constexpr int kMath = 89;
    void ImportFirstYear()
    {
        const std::pair<int, const char *> names[] = {
            {kAttendance, "Days Attended"}, {kReading, "Reading Score"}, {kMath, "Math Score"}, {kDecimal, "Rate"}};
        for (const auto &[column, name] : names) {
            CAnnualColumnDesc desc;
            ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
            desc.SetColName(QString::fromLatin1(name));
            m_doc.m_dictionary.SetAnnualColumnDesc(column, desc);
        }
        m_pages.year = 2021;
        ASSERT_TRUE(Import(
            ScoresFile("first.csv", {"S1,Avery,147,150,200,1.5", "S2,Blake,180,190,250,2.25", "S3,Casey,165,170,,2"})))
            << m_pages.errors.join(QLatin1Char('\n')).toStdString();
    }
    // The next year's file of those columns, a row each.
    QString ScoresFile(const char *name, const std::vector<const char *> &rows)
    {
        QByteArray text = "Student ID,Last Name,Days Attended,Reading Score,Math Score,Rate\n";
        for (const char *row : rows)
            text += QByteArray(row) + "\n";
        return WriteFile(QString::fromLatin1(name), text);
    }

    ScriptedImportPages m_pages;
    int m_nYear = 0;
};
