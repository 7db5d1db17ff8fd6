// The record sheet opened from the student grid over 500 000 student-year rows (100 000
// students, 5 years), closed after one edit against closed unchanged: the close alone (from
// Close until the grid shows what the database holds) and the whole double click. Both sides
// open the same sheet on the same row of an opened project and save the project's files; only
// the edit differs. Before a time counts, the edited value must be in the database (read on a
// connection of its own) and in the grid, the grid must have been updated in place on the
// edited student's rows and still hold every row, and no message may have come.

#include "app/database/ColumnDesc.h"
#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/dataentry/ui/PropPageBlank.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/RecordListCtrl.h"
#include "BenchHarness.h"
#include "BenchProject.h"
#include "BenchStudents.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

using BenchStudents::kStudents;
using BenchStudents::kYears;
using Clock = std::chrono::steady_clock;
constexpr int kYearsAtSchool = 25; // a Number of the profile page
constexpr const char *kYearsAtSchoolField = "Years at Current School";
constexpr int kYearsAtSchoolEdit = 1134;
constexpr int kYearsAtSchoolMost = 40;
constexpr int kIterations = 3;

// The project, its students with rows in all four tables, as the record sheet needs them, and a
// value for the edited variable in every year (1 to 20), as a district's data would hold.
BenchProject::Installation &Installed()
{
    static BenchProject::Installation installation([](const QString &path) {
        BenchStudents::Insert(path);
        BenchStudents::Write(path, [](sqlite3 *db) {
            BenchStudents::Exec(db, "UPDATE [AnnualBackground] SET [Years at Current School] = "
                                    "CAST([Student ID] AS INTEGER) % 20 + 1");
            BenchStudents::Exec(
                db,
                "INSERT INTO [AnnualOutcome] ([Student ID], [Year]) SELECT [Student ID], [Year] FROM [AnnualBackground]");
            BenchStudents::Exec(db, "INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year]) "
                                    "SELECT [Student ID], [Year] FROM [AnnualBackground]");
        });
    });
    return installation;
}

// The program's main frame on the bench project, opened as the program opens it (so that the
// record sheet's close saves the project's files, as it does there), its grid filled to the end.
struct Program
{
    Program() : doc(Installed().Doc())
    {
        Installed().Open();
        if (!doc.IsProjectOpen())
            throw std::runtime_error("the bench project is not open");
        if (doc.m_dictionary.GetOriginalName(kYearsAtSchool) != QLatin1String(kYearsAtSchoolField))
            throw std::runtime_error("the edited variable is not where the bench expects it");
        // The variable holds data in every year, within bounds the user set: an edit is an
        // ordinary one, not the first value of a new variable (which stops to ask for bounds).
        CAnnualColumnDesc years;
        if (!doc.m_dictionary.GetAnnualColumnDesc(kYearsAtSchool, years))
            throw std::runtime_error("the edited variable has no description");
        for (int y = 0; y < kYears; ++y)
            years.AddYear(BenchStudents::kFirstYear + y);
        years.SetLowerBound(0);
        years.SetUpperBound(kYearsAtSchoolMost);
        doc.m_dictionary.SetAnnualColumnDesc(kYearsAtSchool, years);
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
        QObject::connect(Grid()->GetModel(), &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(Grid()->GetModel(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &from, const QModelIndex &to) {
                             for (int r = from.row(); r <= to.row(); ++r)
                                 changedRows.insert(r);
                         });
        // A box offscreen would wait for good: every one is answered and kept, and fails the run.
        previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            boxes << request.text;
            return CMessageBox::EscapeResult(request.buttons);
        });
    }
    ~Program()
    {
        CMessageBox::SetResponder(std::move(previousResponder));
        commands.reset();
        documentCommands.reset();
        frame.reset();
        doc.CloseProject();
    }
    CRecordListCtrl *Grid() const { return view->GetRecordList(); }
    // The grid's text of the edited column on the row.
    QString Shown(int row) const
    {
        const CColumnLayout &layout = doc.m_preferences.m_layoutGrid;
        for (int position = 0; position < layout.GetCount(); ++position) {
            if (layout.GetColumn(position) == kYearsAtSchool)
                return Grid()->GetModel()->GetText(row, position);
        }
        return QStringLiteral("<not shown>");
    }
    // The stored value of the edited column on the row, read on a connection of its own.
    QString Stored(int row) const
    {
        sqlite3 *db = BenchStudents::OpenReadOnly(Installed().DatabasePath());
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(
            db, "SELECT [Years at Current School] FROM [AnnualBackground] WHERE [Student ID] = ? AND [Year] = ?", -1,
            &stmt, nullptr);
        const QByteArray id = Grid()->GetModel()->GetStudentID(row).toUtf8();
        sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, Grid()->GetModel()->GetYear(row));
        const QString value = sqlite3_step(stmt) == SQLITE_ROW
                                  ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                                  : QStringLiteral("<no row>");
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    CJOVDoc &doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CDocumentCommands> documentCommands;
    std::unique_ptr<CDataEntryCommands> commands;
    CJOVView *view = nullptr;
    int resets = 0;
    std::set<int> changedRows;
    QStringList boxes;
    CMessageBox::Responder previousResponder;
};

void BM_CloseRecordSheet(benchmark::State &state)
{
    Program program;
    // The whole double click (open, edit or not, close) on each side, and the close alone: from
    // the press of Close until the grid is up to date.
    BenchHarness::Comparison comparison("edited", {"unchanged"});
    double closeMs[2] = {0, 0};
    Clock::time_point closeStart;
    const int row = kStudents * kYears / 2;
    int value = 10;
    const auto fail = [&](const QString &what) {
        QString text = what;
        if (!program.boxes.isEmpty())
            text += QStringLiteral(" (message: ") + program.boxes.join(QStringLiteral(" | ")) + QLatin1Char(')');
        state.SkipWithError(text.toStdString().c_str());
    };
    if (program.Shown(row).isEmpty() || program.Shown(row) != program.Stored(row)) {
        fail(QStringLiteral("the grid does not show the stored value before the edit: grid %1, database %2")
                 .arg(program.Shown(row), program.Stored(row)));
        return;
    }
    // The edited student's rows: all of them are read again, the others stay as they are.
    std::set<int> studentRows;
    for (int r = 0; r < kStudents * kYears; ++r) {
        if (program.Grid()->GetModel()->GetStudentID(r) == program.Grid()->GetModel()->GetStudentID(row))
            studentRows.insert(r);
    }
    const auto close = [&](CSheetStudentEdit &sheet) {
        closeStart = Clock::now();
        sheet.accept();
        return sheet.result();
    };
    const auto doubleClick = [&](int side) {
        program.Grid()->OnRecordDoubleClick(row);
        closeMs[side] += std::chrono::duration<double, std::milli>(Clock::now() - closeStart).count();
    };
    for (auto _ : state) {
        ++value;
        program.commands->SetSheetRunner([&](CSheetStudentEdit &sheet) {
            sheet.GetPage(0)->SetControlText(kYearsAtSchoolEdit, QString::number(value));
            return close(sheet);
        });
        const int resets = program.resets;
        program.changedRows.clear();
        comparison.System([&] { doubleClick(0); });
        if (!program.boxes.isEmpty()) {
            fail(QStringLiteral("a message came while editing"));
            return;
        }
        if (program.resets != resets || program.changedRows != studentRows) {
            fail(QStringLiteral("the grid was not updated in place on the edited student's rows alone"));
            return;
        }
        if (program.Shown(row) != QString::number(value) || program.Stored(row) != QString::number(value) ||
            program.Grid()->GetModel()->rowCount() != kStudents * kYears) {
            fail(QStringLiteral("the edit is not in the grid and the database: grid %1, database %2")
                     .arg(program.Shown(row), program.Stored(row)));
            return;
        }
        program.commands->SetSheetRunner(close);
        comparison.Alternative([&] { doubleClick(1); });
        if (!program.boxes.isEmpty() || program.resets != resets || program.Shown(row) != QString::number(value)) {
            fail(QStringLiteral("closing unchanged changed the grid"));
            return;
        }
    }
    comparison.Report(state);
    const double n = double(state.iterations());
    state.counters["close_edited_ms"] = closeMs[0] / n;
    state.counters["close_unchanged_ms"] = closeMs[1] / n;
    state.counters["close_ratio"] = closeMs[1] > 0 ? closeMs[0] / closeMs[1] : 0;
}
BENCHMARK(BM_CloseRecordSheet)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

} // namespace

JOV_BENCHMARK_MAIN(QApplication)
