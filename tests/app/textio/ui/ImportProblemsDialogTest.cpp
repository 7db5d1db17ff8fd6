// A district's file with a dozen bad items among 5 000 students: the import is refused whole,
// one dialog lists every problem with its row, column and item, grouped by kind, the list is
// saved beside the file as shown, and the project's files are byte for byte as before.

#include "app/document/LifecycleFixture.h"
#include "app/textio/ImportFixture.h"

#include "app/textio/ImportCommand.h"
#include "app/textio/ui/DialogImportPages.h"
#include "app/textio/ui/DlgImportProblems.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>
#include <tuple>

namespace {

// The pages answered from a script; the problems go through the program's own dialog.
class ScriptedDialogPages : public CDialogImportPages
{
public:
    using CDialogImportPages::CDialogImportPages;

    bool AskHeaderRow(TextParser &, int &header) override
    {
        header = 1;
        return true;
    }
    bool RunMatch(TextParser &parser, CImportMatchState &state) override
    {
        CImportMatch match(parser, *parser.GetDictionary(), state, prompts);
        match.SortCandidates();
        match.Automatch();
        pair(state);
        state.unpaired.clear();
        state.year = 2005;
        return match.CheckNext();
    }
    ReviewResult RunReview(TextParser &, CImportColumnArray &) override { return kReviewOK; }
    bool AskVariableNames(int &choice, bool &showNew) override
    {
        choice = kCurrentNames;
        showNew = false;
        return true;
    }
    std::unique_ptr<CImportProgress> MakeProgress() override { return nullptr; }

    ScriptedMatchPrompts prompts;
    std::function<void(CImportMatchState &)> pair;
};

// One listed problem as the test expects it: kind, row, column, column name, item.
using Seen = std::tuple<QString, int, int, QString, QString>;

class ImportProblemsDialogTest : public LifecycleTest
{
protected:
    static constexpr int kStudents = 5000;

    void SetUp() override
    {
        LifecycleTest::SetUp();
        OpenElm();
        m_folder = QDir(m_app.m_strBaseDirectory).filePath(QStringLiteral("Elm"));
    }

    std::map<QString, QByteArray> ProjectFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QFileInfo &entry : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden))
            files[entry.fileName()] = FileBytes(entry.filePath());
        return files;
    }

    QString m_folder;
};

TEST_F(ImportProblemsDialogTest, OneDialogListsEveryProblemAndTheProjectStaysAsItWas)
{
    // Where each bad item goes (the student's index from 0; the file row is one more for the
    // header) and what the list must say of it. Columns: 1 Student ID, 2 Last Name, 3 Gender,
    // 4 Date of Birth, 5 Attendance, 6 Home City.
    struct Bad
    {
        int student;
        int column;
        QByteArray item;
        const char *kind;
        QString shown;
    };
    const QByteArray longName(55, 'L');
    const QByteArray longCity = "Saint " + QByteArray(64, 'C');
    const std::vector<Bad> bad = {
        {17, 5, "12x", "Not a number", QStringLiteral("12x")},
        {2500, 5, "N/A", "Not a number", QStringLiteral("N/A")},
        {4999, 5, "3.5", "Not a number", QStringLiteral("3.5")},
        {101, 3, "X", "Not a category of the variable", QStringLiteral("X")},
        {3333, 3, "Q", "Not a category of the variable", QStringLiteral("Q")},
        {250, 2, longName, "Longer than 50 characters", QString::fromLatin1(longName)},
        {4100, 2, longName + "x", "Longer than 50 characters", QString::fromLatin1(longName + "x")},
        {1200, 6, longCity, "Longer than 50 characters", QString::fromLatin1(longCity.left(60)) + QStringLiteral("...")},
        {640, 4, "13/01/1995", "Not a date of the chosen format", QStringLiteral("13/01/1995")},
        {2222, 4, "1995-03-14", "Not a date of the chosen format", QStringLiteral("1995-03-14")},
        // An unquoted comma in a name, and a row cut short; the list shows the row's start.
        {800, 2, "Smith, Jo", "Wrong number of items in the row", QString()},
        {3900, 6, "", "Wrong number of items in the row", QString()},
    };
    const QStringList names = {QStringLiteral("Student ID"), QStringLiteral("Last Name"), QStringLiteral("Gender"),
                               QStringLiteral("Date of Birth"), QStringLiteral("Attendance"), QStringLiteral("Home City")};
    std::set<Seen> expected;
    QByteArray text = names.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (int i = 0; i < kStudents; ++i) {
        QList<QByteArray> items = {"ID" + QByteArray::number(i), "Name" + QByteArray::number(i), i % 2 ? "F" : "M",
                                   "0" + QByteArray::number(1 + i % 9) + "/1" + QByteArray::number(i % 9) + "/1995",
                                   QByteArray::number(i % 200), "City" + QByteArray::number(i % 50)};
        for (const Bad &b : bad) {
            if (b.student != i)
                continue;
            items[b.column - 1] = b.item;
            const bool wholeRow = QLatin1String(b.kind) == QLatin1String("Wrong number of items in the row");
            if (wholeRow && b.item.isEmpty())
                items.removeLast();
            QString shown = b.shown;
            if (wholeRow)
                shown = QString::fromLatin1(items.join(',')).remove(QLatin1Char(' '));
            expected.insert({QString::fromLatin1(b.kind), i + 2, wholeRow ? 0 : b.column,
                             wholeRow ? QString() : names[b.column - 1], shown});
        }
        text += items.join(',') + "\r\n";
    }
    ASSERT_EQ(expected.size(), 12u);
    const QString path = m_dir.filePath(QStringLiteral("students.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    const auto before = ProjectFiles();
    ASSERT_TRUE(before.count(QStringLiteral("Elm.mdb")) && before.count(QStringLiteral("Config.MDB")));
    ScriptedDialogPages pages(m_doc, nullptr);
    pages.pair = [this](CImportMatchState &state) {
        // As the review's Edit Variable may leave them, past the pairing checks that refuse these
        // columns: Date of Birth read as mm/dd/yyyy, Attendance a Number, Gender with F and M only.
        CImportColumn &birth = state.columns[3];
        m_doc.m_dictionary.GetPerennialColumnDesc(6, birth.m_perennialDesc);
        birth.m_nColumn = 6;
        birth.m_nType = CT_DATE;
        birth.m_nDateFormat = 1;
        CImportColumn &attendance = state.columns[4];
        attendance.m_nColumn = 30;
        attendance.m_nType = CT_NUMBER;
        attendance.m_bAnnual = 1;
        CCategoryArray kept;
        for (const CCategoryValue &category : state.columns[2].m_newCategories.Values()) {
            if (category.GetStringValue() == QLatin1String("F") || category.GetStringValue() == QLatin1String("M"))
                kept.Add(category.GetDBValue(), category.GetStringValue(), category.GetName());
        }
        state.columns[2].m_newCategories = kept;
    };
    std::set<Seen> shown;
    std::set<Seen> saved;
    QStringList groups;
    QString note;
    int dialogs = 0;
    pages.SetDialogRunner([&](QDialog &dialog) {
        ++dialogs;
        auto *problems = qobject_cast<CDlgImportProblems *>(&dialog);
        if (!problems)
            return int(QDialog::Rejected);
        dialog.show();
        QTreeWidget *list = problems->List();
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            const QTreeWidgetItem *group = list->topLevelItem(g);
            groups << group->text(0);
            const QString kind = group->text(0).section(QStringLiteral(" ("), 0, 0);
            for (int c = 0; c < group->childCount(); ++c) {
                const QTreeWidgetItem *row = group->child(c);
                shown.insert({kind, row->text(0).toInt(), row->text(1).toInt(), row->text(2), row->text(3)});
            }
        }
        const QImage picture = dialog.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral("import_problems.png")));
        QTest::mouseClick(problems->SaveButton(), Qt::LeftButton);
        note = problems->SavedNote()->text();
        dialog.accept();
        return dialog.result();
    });
    EXPECT_FALSE(RunImport(m_doc, path, 1, 5, pages));
    EXPECT_EQ(dialogs, 1);

    EXPECT_EQ(shown, expected);
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Not a number (3)"), QStringLiteral("Not a category of the variable (2)"),
                                   QStringLiteral("Longer than 50 characters (3)"),
                                   QStringLiteral("Not a date of the chosen format (2)"),
                                   QStringLiteral("Wrong number of items in the row (2)")}));

    // The saved list beside the file: the same problems under the same kinds and counts.
    const QString listPath = m_dir.filePath(QStringLiteral("students_Problems.txt"));
    EXPECT_EQ(note, QStringLiteral("The list was saved as %1.").arg(listPath));
    const QStringList lines = QString::fromUtf8(FileBytes(listPath)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], QStringLiteral("The file has 12 problems, so nothing was imported. Correct the file and import it "
                                       "again."));
    QString kind;
    QStringList counts;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5 && fields[0] != QLatin1String("Row")) {
            saved.insert({kind, fields[0].toInt(), fields[1].toInt(), fields[2], fields[3]});
        } else if (line.contains(QStringLiteral(": ")) && !line.contains(QLatin1Char('\t'))
                   && !line.startsWith(QStringLiteral("Import of"))) {
            kind = line.section(QStringLiteral(": "), 0, 0);
            counts << line;
        }
    }
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(counts, (QStringList{QStringLiteral("Not a number: 3"), QStringLiteral("Not a category of the variable: 2"),
                                   QStringLiteral("Longer than 50 characters: 3"),
                                   QStringLiteral("Not a date of the chosen format: 2"),
                                   QStringLiteral("Wrong number of items in the row: 2")}));

    // Nothing of the project changed: its databases and every other file, byte for byte.
    const auto after = ProjectFiles();
    EXPECT_TRUE(after == before);
    for (const auto &[name, bytes] : before) {
        const auto other = after.find(name);
        EXPECT_TRUE(other != after.end() && other->second == bytes) << name.toStdString();
    }
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_doc.ExecuteScalar(QStringLiteral("SELECT COUNT(*) AS N FROM [StudentBackground]"), QStringLiteral("N")), 0);
}

TEST_F(ImportProblemsDialogTest, AListThatCannotBeSavedIsTold)
{
    CImportProblems problems;
    problems.Add(CImportProblems::kNotNumber, 2, 3, QStringLiteral("Attendance"), QStringLiteral("12x"),
                 QStringLiteral("couldn't convert string 12x to integer."));
    QStringList boxes;
    const CMessageBox::Responder previous = CMessageBox::SetResponder([&boxes](const CMessageBox::Request &request) {
        boxes << request.text;
        return CMessageBox::Result::Ok;
    });
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/students.csv"));
    CDlgImportProblems dialog(problems, path);
    dialog.show();
    QTest::mouseClick(dialog.SaveButton(), Qt::LeftButton);
    CMessageBox::SetResponder(previous);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("The list could not be saved as %1.")
                                     .arg(m_dir.filePath(QStringLiteral("no/such/folder/students_Problems.txt")))});
    EXPECT_TRUE(dialog.SavedNote()->text().isEmpty());
}

} // namespace
