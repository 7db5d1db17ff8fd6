/*
 * Builds a comma-separated report on a group of students and writes it to a file. OnSummaryExtract
 * asks for the group and the choices, Write opens the file, and BuildText puts the text together:
 * a heading, one block per variable, then the student rows that ReadStudents collects. The year
 * range and the order of the variables fixed in the constructor set the layout of headings and
 * values alike, so the loops over them must keep the same order everywhere.
 */
#include "app/document/SummaryExtract.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnSchema.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/StatisticDisplay.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoRecordset.h"
#include "platform/dao/SqlText.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kSource = QStringLiteral("JOVDoc");
const QString kEnd = QStringLiteral("\r\n");

// Two decimals for every number in the report, so scores and percentages look alike.
QString Fixed2(double value)
{
    return CStatisticDisplay::Format(value, 2);
}

// Stored values from here on are the missing codes, never data.
constexpr double kMissingFrom = 1000000000.0;

} // namespace

QString CsvCell(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too. The text Smith, "Al" becomes "Smith, ""Al""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The document and the group are only referred to, not copied, so both must outlive the extract.
// With a single year both bounds are equal and every loop over the years runs once.
CSummaryExtract::CSummaryExtract(CJOVDoc &doc, const CFilter *pGroup, const CSummaryExtractChoice &choice)
    : m_doc(doc), m_pGroup(pGroup), m_columns(choice.columns),
      m_nFirstYear(choice.multipleYears ? choice.firstYear : choice.year),
      m_nLastYear(choice.multipleYears ? choice.lastYear : choice.year), m_bMultipleYears(choice.multipleYears),
      m_bAverage(choice.average), m_strPath(choice.path)
{}

QString CSummaryExtract::GroupName() const
{
    return m_pGroup ? m_pGroup->GetName() : QStringLiteral("All Students");
}

// The condition is empty for a null group, which leaves the queries limited by year and category
// only.
QString CSummaryExtract::GroupWhere() const
{
    return m_pGroup ? m_pGroup->GetWhereClause(&m_doc.m_dictionary) : QString();
}

void CSummaryExtract::Progress(int percent) const
{
    // Without a callback the report is built just the same, so BuildText can be used without a
    // progress window.
    if (m_progress)
        m_progress(percent);
}

// Writes a heading row with one cell per year, then the group's row with "result (count)" in each,
// for example "3.50 (27)". An empty line ends the block.
void CSummaryExtract::WriteNumericBlock(QString &out, int column, const CColumnDesc &desc)
{
    out += QStringLiteral("Overall Scores:");
    for (int y = m_nFirstYear; y <= m_nLastYear; ++y)
        out += QLatin1Char(',') + CsvCell(QStringLiteral("%1 %2").arg(desc.GetColName()).arg(y));
    out += kEnd + CsvCell(GroupName());
    for (int y = m_nFirstYear; y <= m_nLastYear; ++y) {
        double value = m_bAverage ? m_doc.GetAverageForFilter(nullptr, column, m_pGroup, y, TRUE)
                                  : m_doc.GetMedianForFilter(nullptr, column, m_pGroup, y, TRUE);
        const int count = m_doc.GetCountForFilter(nullptr, column, m_pGroup, y, TRUE);
        // Only the average or median is converted from its stored form to the shown one; the count
        // is written as it is.
        value = CStatisticDisplay::ToShown(value, desc);
        out += QLatin1Char(',') + QStringLiteral("%1 (%2)").arg(Fixed2(value)).arg(count);
    }
    out += kEnd + kEnd;
}

void CSummaryExtract::WriteCategoryBlock(QString &out, int column, const CColumnDesc &desc)
{
    // The extra comma leaves the second column without a heading. It holds the category names in
    // the rows below, so the year columns start at the third.
    out += QStringLiteral("Overall Scores:,");
    for (int y = m_nFirstYear; y <= m_nLastYear; ++y)
        out += QLatin1Char(',') + CsvCell(QStringLiteral("%1 %2").arg(desc.GetColName()).arg(y));
    out += kEnd + CsvCell(GroupName());
    // The group's total for each year is fetched once here and then serves as the divisor for
    // every category.
    std::map<int, int> totals;
    for (int y = m_nFirstYear; y <= m_nLastYear; ++y)
        totals[y] = m_doc.GetCountForFilter(nullptr, column, m_pGroup, y, TRUE);
    const QString where = GroupWhere();
    const QString field = BracketName(desc.GetOriginalName());
    const int categories = desc.GetCategoryCount();
    if (categories <= 2) {
        // No category beyond the reserved two: end the group's line, then the empty line.
        out += kEnd + kEnd;
        return;
    }
    // Positions 0 and 1 are the reserved categories, so the rows start at 2.
    for (int i = 2; i < categories; ++i) {
        // The first row goes on from the group's name; each further one begins with an empty cell.
        out += QLatin1Char(',') + CsvCell(desc.GetCategoryNameAt(i));
        for (int y = m_nFirstYear; y <= m_nLastYear; ++y) {
            // The rows are matched by the category's database value, not by its position i in the
            // list.
            const QString condition =
                JoinConditions({where, QStringLiteral("[Year] = %1").arg(y),
                                QStringLiteral("%1 = %2").arg(field).arg(desc.GetCategoryDBValue(i))});
            // A negative result is raised to 0, so it cannot show up as a negative count or share.
            const int k =
                std::max(0, m_doc.ExecuteScalar(
                                QStringLiteral("SELECT COUNT(*) AS N FROM [StudentJoinQuery] WHERE %1").arg(condition),
                                QStringLiteral("N")));
            // With 12 of 48 students the cell reads "25.00% (12)". The test for a zero total keeps
            // the division from being made without students.
            const double share = (k != 0 && totals[y] != 0) ? static_cast<double>(k) / totals[y] * 100.0 : 0.0;
            out += QLatin1Char(',') + QStringLiteral("%1% (%2)").arg(Fixed2(share)).arg(k);
        }
        out += kEnd;
    }
    out += kEnd;
}

// Runs one query for all variables and years, with a result row per student and year, and folds
// the rows of each student into one Student.
bool CSummaryExtract::ReadStudents(std::vector<Student> &students)
{
    const int n = static_cast<int>(m_columns.size());
    const int years = m_nLastYear - m_nFirstYear + 1;
    QString sql = QStringLiteral("SELECT [Year] as theYear, [Last Name] AS theLastName, [First Name] as theFirstName, "
                                 "[Student ID] as theStudentID");
    std::vector<CColumnDesc> descs;
    for (int j = 0; j < n; ++j) {
        descs.push_back(m_doc.m_dictionary.GetColumnDesc(m_columns[j]));
        // The variables get the names Score1, Score2 and so on, so the loop below can read them by
        // position whatever their columns are called.
        sql += QStringLiteral(", %1 as Score%2").arg(BracketName(descs.back().GetOriginalName())).arg(j + 1);
    }
    // The sort by student is essential: rows are compared only with the last student added, so
    // unsorted rows would split one student over several entries.
    sql += QStringLiteral(" FROM [StudentJoinQuery] WHERE %1 ORDER BY [Student ID] , [Year] ASC")
               .arg(JoinConditions(
                   {QStringLiteral("[Year] >= %1 AND [Year] <= %2").arg(m_nFirstYear).arg(m_nLastYear), GroupWhere()}));
    std::unique_ptr<CDaoRecordset> rs = m_doc.OpenSQLRecordset(sql);
    // No recordset means no students; BuildText then writes a notice in place of the rows.
    if (!rs)
        return false;
    try {
        const long total = rs->GetRecordCount();
        long consumed = 0;
        while (!rs->IsEOF()) {
            // The division is by the rows still to come. With 100 rows it gives 25 at first, 62
            // with two rows left and 99 at the last one. The test keeps the divisor above zero if
            // more rows arrive than were counted.
            if (total > consumed)
                Progress(static_cast<int>(74 / (total - consumed) + 25));
            const QString id = rs->GetFieldValue(QStringLiteral("theStudentID")).ToString();
            // A new ID starts a new student. The name is taken from this first row, the student's
            // earliest year in the range.
            if (students.empty() || students.back().id != id) {
                Student student;
                student.id = id;
                student.name = QStringLiteral("%1 %2").arg(rs->GetFieldValue(QStringLiteral("theFirstName")).ToString(),
                                                           rs->GetFieldValue(QStringLiteral("theLastName")).ToString());
                // Every place starts without a value, so a year in which the student has no row
                // still gets its empty cells.
                student.values.assign(static_cast<size_t>(years * n), std::nullopt);
                students.push_back(std::move(student));
            }
            const int offset = rs->GetFieldValue(QStringLiteral("theYear")).ToLong() - m_nFirstYear;
            // Guards the index below, since a year outside the range would point outside the
            // values.
            if (offset >= 0 && offset < years) {
                for (int j = 0; j < n; ++j) {
                    const COleVariant v = rs->GetFieldValue(QStringLiteral("Score%1").arg(j + 1));
                    if (v.IsEmptyOrNull())
                        continue;
                    const int stored = v.ToLong();
                    // Stays empty for a missing code, so the cell is left blank. A category keeps
                    // its stored number, which BuildText turns into a name.
                    std::optional<double> value;
                    if (descs[j].GetType() == CT_CATEGORY)
                        value = stored;
                    else if (stored < kMissingFrom)
                        value = CStatisticDisplay::ToShown(stored, descs[j]);
                    // With two variables and a range from 2001, the second variable of 2003 lands
                    // at 2 * 2 + 1 = 5.
                    students.back().values[static_cast<size_t>(offset * n + j)] = value;
                }
            }
            rs->MoveNext();
            ++consumed;
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
    return true;
}

// The order of the calls matters, as each part is added to the end of the same text.
QString CSummaryExtract::BuildText(bool *pStudentsFound)
{
    QString out;
    out += QStringLiteral("Main Filter:,") + CsvCell(GroupName()) + kEnd;
    if (m_bMultipleYears)
        out += QStringLiteral("Years:,%1,to,%2").arg(m_nFirstYear).arg(m_nLastYear) + kEnd + kEnd;
    else
        out += QStringLiteral("Year:,%1").arg(m_nFirstYear) + kEnd + kEnd;

    const int n = static_cast<int>(m_columns.size());
    for (int i = 0; i < n; ++i) {
        const int column = m_columns[i];
        const CColumnDesc desc = m_doc.m_dictionary.GetColumnDesc(column);
        const bool category = desc.GetType() == CT_CATEGORY;
        out += QStringLiteral("Variable Type:,") +
               (category ? QStringLiteral("Categorical") : QStringLiteral("Numerical")) + kEnd;
        out += QStringLiteral("Variable:,") + CsvCell(desc.GetColName()) + kEnd;
        out += QStringLiteral("Operator:,") +
               (category     ? QStringLiteral("None")
                : m_bAverage ? QStringLiteral("Average")
                             : QStringLiteral("Middle Score")) +
               kEnd;
        if (category)
            WriteCategoryBlock(out, column, desc);
        else
            WriteNumericBlock(out, column, desc);
        // The variable blocks take the first quarter of the progress: four variables give 6, 12,
        // 18 and 25. The cast to double matters, as whole-number division would give 0 until the
        // last one.
        Progress(static_cast<int>(static_cast<double>(i + 1) / n * 25));
    }

    std::vector<CColumnDesc> descs;
    for (int column : m_columns)
        descs.push_back(m_doc.m_dictionary.GetColumnDesc(column));
    // No line end follows this heading row. Each student row begins with one instead, which is why
    // the file ends without it.
    out += QStringLiteral("Individual Student Scores:,") + kEnd + QStringLiteral("Name:");
    // Years outside, variables inside: the same order as in Student::values, so each value falls
    // under its heading.
    for (int y = m_nFirstYear; y <= m_nLastYear; ++y) {
        for (const CColumnDesc &desc : descs)
            out += QLatin1Char(',') + CsvCell(QStringLiteral("%1 %2").arg(desc.GetColName()).arg(y));
    }

    std::vector<Student> students;
    const bool found = ReadStudents(students);
    if (pStudentsFound)
        *pStudentsFound = found;
    if (!found) {
        out += kEnd + QStringLiteral("No students to write information about.");
        return out;
    }
    for (const Student &student : students) {
        out += kEnd + CsvCell(student.name);
        for (size_t k = 0; k < student.values.size(); ++k) {
            // The comma is written before the value is looked at, so a missing value leaves an
            // empty cell and the later ones stay in their columns.
            out += QLatin1Char(',');
            const std::optional<double> &value = student.values[k];
            if (!value)
                continue;
            // The remainder gives the variable: with two variables, place 5 belongs to the second.
            // Without variables there are no values, so the loop never divides by zero.
            const CColumnDesc &desc = descs[k % descs.size()];
            out += desc.GetType() == CT_CATEGORY ? CsvCell(desc.GetCategoryName(static_cast<int>(*value)))
                                                 : Fixed2(*value);
        }
    }
    return out;
}

CSummaryExtract::Result CSummaryExtract::Write()
{
    // The file is opened before the queries run, so a path that cannot be written is reported at
    // once. An existing file is emptied at this point.
    QFile file(m_strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return kFileError;
    Progress(0);
    bool found = false;
    const QString text = BuildText(&found);
    file.write(text.toUtf8());
    file.close();
    Progress(100);
    // The file is written in both cases; without students it holds the variable blocks and the
    // notice.
    return found ? kWritten : kNoStudents;
}

void CJOVDoc::OnSummaryExtract()
{
    if (!m_pCommandPrompts)
        return;
    // Declared before the extract because it is the source of the filter the extract points to,
    // and so must live longer.
    CFilterList groups;
    CSummaryExtractChoice choice;
    // When the prompt returns false, nothing has been opened or written yet.
    if (!m_pCommandPrompts->AskSummaryExtract(groups, choice))
        return;
    CSummaryExtract extract(*this, groups.GetCurrentFilter(), choice);
    CCommandPrompts *prompts = m_pCommandPrompts;
    extract.SetProgress([prompts](int percent) { prompts->SetProgress(percent); });
    // The progress window closes however the extract ends.
    const auto closeProgress = qScopeGuard([prompts] { prompts->EndProgress(); });
    switch (extract.Write()) {
    case CSummaryExtract::kFileError:
        ShowUserMessage(QStringLiteral("There was an error writing to the file."), kSource, __LINE__);
        break;
    case CSummaryExtract::kWritten:
        ShowUserMessage(QStringLiteral("Summary Extract Completed!"), kSource, __LINE__);
        break;
    // No message is shown here; the notice in the file tells that there were no students.
    case CSummaryExtract::kNoStudents: break;
    }
}
