// The record sheet opened from the student grid over 500 000 student-year rows (100 000
// students, 5 years), closed after one edit against closed unchanged: the time from the double
// click until the grid shows what the database holds. Both sides open the same sheet on the
// same row and save the project's files; only the edit differs. Before a time counts, the
// edited value must be in the database and in the grid, and the grid must still hold every row.

#include "app/base/JOVApp.h"
#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/PropPageBlank.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/RecordListCtrl.h"
#include "BenchHarness.h"
#include "BenchStudents.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

using BenchStudents::kStudents;
using BenchStudents::kYears;
constexpr int kYearsAtSchool = 25; // a Number of the profile page
constexpr int kYearsAtSchoolEdit = 1134;
constexpr int kIterations = 3;

// The students with rows in all four tables, as the record sheet needs them.
const BenchStudents::Database &Dataset()
{
    static const BenchStudents::Database dataset([](const QString &path) {
        BenchStudents::Insert(path);
        BenchStudents::Write(path, [](sqlite3 *db) {
            BenchStudents::Exec(db, "INSERT INTO [AnnualOutcome] ([Student ID], [Year]) SELECT [Student ID], [Year] FROM [AnnualBackground]");
            BenchStudents::Exec(db, "INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year]) "
                                    "SELECT [Student ID], [Year] FROM [AnnualBackground]");
        });
    });
    return dataset;
}

// The program's main frame on the bench data, its grid filled to the end.
struct Program
{
    Program()
    {
        app.m_strBaseDirectory = QDir(Dataset().Folder()).filePath(QStringLiteral("base"));
        app.m_strShortProject = QStringLiteral("Bench");
        app.m_strCurrentProject = QDir(app.m_strBaseDirectory).filePath(app.m_strShortProject);
        app.m_strBinPath = QStringLiteral(JOV_BIN_DIR);
        QDir().mkpath(app.m_strCurrentProject);
        app.m_strDatabaseName = Dataset().Path();
        if (!doc.OpenProjectDatabase(Dataset().Path()))
            throw std::runtime_error("cannot open the bench project");
        doc.m_dictionary.Initialize(QString(), nullptr, &doc);
        doc.m_preferences.m_bAllYears = TRUE;
        doc.m_preferences.m_layoutGrid.InsertColumn(kYearsAtSchool, 0);
        frame = std::make_unique<CMainFrame>(&doc);
        documentCommands = std::make_unique<CDocumentCommands>(doc, *frame);
        commands = std::make_unique<CDataEntryCommands>(doc, *frame, documentCommands->Prompts());
        frame->UpdateAllViews();
        view = qobject_cast<CJOVView *>(frame->GetView(1));
        while (view->LoadNextRecord()) {
        }
        if (Grid()->GetModel()->rowCount() != kStudents * kYears)
            throw std::runtime_error("the grid is not whole");
    }
    ~Program()
    {
        commands.reset();
        documentCommands.reset();
        frame.reset();
        doc.m_joinImage.Close();
        doc.CloseDatabases();
    }
    CRecordListCtrl *Grid() const { return view->GetRecordList(); }
    // The grid's text of the edited column on the row.
    QString Shown(int row) const { return Grid()->GetModel()->GetText(row, 0); }
    QString Stored(int row)
    {
        const QString sql = QStringLiteral("SELECT [%1] AS V FROM [AnnualBackground] WHERE [Student ID] = '%2' AND [Year] = %3")
                                .arg(doc.m_dictionary.GetOriginalName(kYearsAtSchool), Grid()->GetModel()->GetStudentID(row))
                                .arg(Grid()->GetModel()->GetYear(row));
        return QString::number(doc.ExecuteScalar(sql, QStringLiteral("V")));
    }

    CJOVApp app;
    CJOVDoc doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CDocumentCommands> documentCommands;
    std::unique_ptr<CDataEntryCommands> commands;
    CJOVView *view = nullptr;
};

void BM_CloseRecordSheet(benchmark::State &state)
{
    Program program;
    BenchHarness::Comparison comparison("edited", {"unchanged"});
    const int row = kStudents * kYears / 2;
    int value = 10;
    for (auto _ : state) {
        ++value;
        program.commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            sheet.GetPage(0)->SetControlText(kYearsAtSchoolEdit, QString::number(value));
            sheet.accept();
            return sheet.result();
        });
        comparison.System([&] { program.Grid()->OnRecordDoubleClick(row); });
        if (program.Shown(row) != QString::number(value) || program.Stored(row) != QString::number(value)
            || program.Grid()->GetModel()->rowCount() != kStudents * kYears) {
            state.SkipWithError("the edit is not in the grid and the database");
            return;
        }
        program.commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            sheet.accept();
            return sheet.result();
        });
        comparison.Alternative([&] { program.Grid()->OnRecordDoubleClick(row); });
        if (program.Shown(row) != QString::number(value)) {
            state.SkipWithError("closing unchanged changed the grid");
            return;
        }
    }
    comparison.Report(state);
}
BENCHMARK(BM_CloseRecordSheet)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

} // namespace

JOV_BENCHMARK_MAIN(QApplication)
