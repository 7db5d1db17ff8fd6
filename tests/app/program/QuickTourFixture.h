#pragma once

#include "app/document/ui/UiTestSupport.h"
#include "app/program/ControlAnswers.h"
#include "app/program/ModalAnswers.h"
#include "app/program/ProjectCreationAnswers.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/document/ui/MainFrame.h"
#include "app/program/JOVProgram.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/options/DlgBarChart.h"
#include "app/reports/ui/JOVReportView.h"
#include "app/reports/ui/ReportWnd.h"
#include "app/charts/ui/DlgLineGraph.h"
#include "app/dataentry/ui/DlgVariableSelectNew.h"
#include "app/document/ui/HelpWindow.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/GroupTreeCtrl.h"
#include "app/groups/ui/ListGroups.h"
#include "app/tables/ui/DlgTable.h"
#include "app/textio/ui/DlgImportMatch.h"
#include "app/textio/ui/ImportDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <vector>

// The quick tour's set-up, shared by the tour and by the drawing of the user guide's other
// pictures: a fresh installation, the sample district imported through the program's own
// dialogs, and reports made through their settings dialogs.
namespace QuickTour {

inline QString Join(const QStringList &texts)
{
    return texts.join(QStringLiteral("\n  "));
}

inline int Colours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

inline QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The rows of a sample file, each item under its column's name (the sample's items hold no
// commas).
inline std::vector<std::map<QString, QString>> ReadSample(const QString &path)
{
    std::vector<std::map<QString, QString>> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList header = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
    while (!file.atEnd()) {
        const QStringList items = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
        std::map<QString, QString> row;
        for (int i = 0; i < header.size() && i < items.size(); ++i)
            row[header[i]] = items[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// The average of a column of a sample file, read straight from the file, over the rows whose
// item under `where` is `is` (every row when `where` is empty); two decimals, rounded.
inline QString AverageOf(const QString &path, const QString &column, const QString &where = {}, const QString &is = {})
{
    double sum = 0;
    int count = 0;
    for (const auto &row : ReadSample(path)) {
        const auto item = row.find(column);
        if (item == row.end() || item->second.isEmpty())
            continue;
        if (!where.isEmpty() && (row.count(where) == 0 || row.at(where) != is))
            continue;
        sum += item->second.toDouble();
        ++count;
    }
    return count ? QString::number(sum / count, 'f', 2) : QString();
}

// The item of the first row whose column `key` holds `value`.
inline QString ItemOf(const QString &path, const QString &key, const QString &value, const QString &column)
{
    for (const auto &row : ReadSample(path))
        if (row.count(key) && row.at(key) == value)
            return row.count(column) ? row.at(column) : QString();
    return {};
}

// An item of the groups tree by its path ("Gender/F"); the top items' names as shown, trimmed.
inline QTreeWidgetItem *FindTreeItem(QTreeWidget *tree, const QString &path)
{
    QTreeWidgetItem *found = nullptr;
    for (const QString &name : path.split(QLatin1Char('/'))) {
        const int count = found ? found->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *item = found ? found->child(i) : tree->topLevelItem(i);
            if (item->text(0).trimmed() == name)
                next = item;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

// Saved for a look under the build folder, and as the user guide's picture.
inline void SavePictures(QWidget &widget, const QString &name)
{
    const QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral("quick_tour_%1.png").arg(name)));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(JOV_HELP_PICTURES)));
    EXPECT_TRUE(image.save(QStringLiteral(JOV_HELP_PICTURES "/%1.png").arg(name)));
}

inline int Row(const QListWidget *list, const QString &text)
{
    const QStringList texts = Texts(list);
    return int(texts.indexOf(text));
}

// Drops the warnings of the offscreen platform, on which the pictures are drawn, that it cannot
// pass a window's size limits or its raising on: they say nothing about the program, and the
// build that draws the guide's pictures would print them by the hundred. Every other message
// goes on as before.
class COffscreenWarningFilter
{
public:
    COffscreenWarningFilter() : m_previous(qInstallMessageHandler(&Filter))
    {
        if (m_previous != &Filter)
            s_previous = m_previous;
    }
    ~COffscreenWarningFilter() { qInstallMessageHandler(m_previous); }
    COffscreenWarningFilter(const COffscreenWarningFilter &) = delete;
    COffscreenWarningFilter &operator=(const COffscreenWarningFilter &) = delete;

private:
    static void Filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && (message == QLatin1String("This plugin does not support propagateSizeHints()") ||
                                     message == QLatin1String("This plugin does not support raise()")))
            return;
        s_previous(type, context, message);
    }

    QtMessageHandler m_previous;
    static inline QtMessageHandler s_previous = nullptr;
};

// The README's quick tour, step by step, on a fresh installation: the program as it ships,
// every dialog answered through its controls as the tour tells.
} // namespace QuickTour

using namespace QuickTour;

class CQuickTourFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(
            UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), m_dir.filePath(QStringLiteral("base"))));
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            return request.buttons == CMessageBox::Buttons::YesNo ? CMessageBox::Result::Yes : CMessageBox::Result::Ok;
        });
    }

    void TearDown() override
    {
        m_program.reset();
        CMessageBox::SetResponder(std::move(m_previousResponder));
    }

    CMainFrame *Frame() const { return m_program->Application().GetMainFrame(); }

    // Step 1: `python3 scripts/make_sample.py sample`, run in the temporary folder, with the
    // options given (fewer students or years).
    QString MakeSample(const QStringList &options = {})
    {
        QProcess python;
        python.setWorkingDirectory(m_dir.path());
        python.start(QStringLiteral("python3"),
                     QStringList{QStringLiteral(JOV_SOURCE_DIR "/scripts/make_sample.py"), QStringLiteral("sample")} +
                         options);
        EXPECT_TRUE(python.waitForFinished(120000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return m_dir.filePath(QStringLiteral("sample"));
    }

    // Step 2: the first start asks for a project; New creates one.
    void StartNewProject()
    {
        m_answers.Set("CDlgCurrentData", [](QDialog &dialog) { dialog.accept(); });
        m_answers.Set("CDlgProjectOpen", [](QDialog &dialog) {
            for (QPushButton *button : dialog.findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("New"))
                    button->click();
        });
        m_answers.Set("CDlgUserInfo", [](QDialog &dialog) { AnswerProjectCreation(dialog, {}); });
        m_answers.Set("CDlgProjectName",
                      [](QDialog &dialog) { AnswerProjectCreation(dialog, QStringLiteral("Sample")); });
        m_answers.Set("CDlgPasswordNew", [](QDialog &dialog) { AnswerProjectCreation(dialog, {}); });
        m_program = std::make_unique<CJOVProgram>();
        CJOVApplication::StartOptions options = m_program->StartOptions(m_dir.path());
        options.minimumSplashMs = 0;
        ASSERT_TRUE(m_program->Application().InitInstance(options)) << Join(m_answers.Unanswered()).toStdString();
        ASSERT_TRUE(m_program->Application().GetDocument()->IsProjectOpen());
    }

    // Step 3: every year through File > Import..., without a message.
    void ImportYears(const QString &sample, int first, int last)
    {
        for (int year = first; year <= last; ++year) {
            AnswerImport(QStringLiteral("%1/district_%2.csv").arg(sample).arg(year), year, year == first);
            Frame()->Action(FrameCommands::Import)->trigger();
            ASSERT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
        }
        EXPECT_TRUE(m_boxes.isEmpty()) << Story();
    }

    // The first year's import pairs the scores and the grade by hand; later years find them.
    void AnswerImport(const QString &file, int year, bool first)
    {
        m_answers.Set("CDlgImportExport", [](QDialog &dialog) {
            static_cast<CDlgImportExport &>(dialog).ImportButton()->setChecked(true);
            dialog.accept();
        });
        m_answers.Set("QFileDialog", [file](QDialog &dialog) {
            // The file's path typed into the name field, then Open.
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            const auto buttons = dialog.findChildren<QPushButton *>();
            const auto open = std::find_if(buttons.begin(), buttons.end(), [](const QPushButton *button) {
                return button->text().remove(QLatin1Char('&')) == QStringLiteral("Open");
            });
            ASSERT_NE(open, buttons.end());
            (*open)->click();
        });
        m_answers.Set("CDlgImportSeparators", [](QDialog &dialog) {
            auto &page = static_cast<CDlgImportSeparators &>(dialog);
            // A comma between items and New Line between rows.
            EXPECT_EQ(page.ItemsBox()->currentText(), QStringLiteral(","));
            EXPECT_EQ(page.StudentsBox()->currentText(), QStringLiteral("<return>"));
            page.accept();
        });
        m_answers.Set("CDlgImportHeaderRow", [](QDialog &dialog) {
            auto &page = static_cast<CDlgImportHeaderRow &>(dialog);
            EXPECT_TRUE(page.YesButton()->isChecked());
            page.accept();
        });
        m_answers.Set("CDlgImportMatch", [year, first](QDialog &dialog) {
            auto &page = static_cast<CDlgImportMatch &>(dialog);
            page.AutomatchButton()->click();
            if (first) {
                // The scores have no variable of their name yet: each is paired by hand with
                // an optional outcome, which takes the file's name; the grade goes with the
                // program's grade variable.
                for (const auto &[column, variable] :
                     {std::pair{"Reading Score", "Opt Score 01"}, std::pair{"Math Score", "Opt Score 02"},
                      std::pair{"Grade", "Current Grade"}}) {
                    const int c = Row(page.ColumnList(), QString::fromLatin1(column));
                    const int v = Row(page.VariableList(), QString::fromLatin1(variable));
                    EXPECT_GE(c, 0) << column;
                    EXPECT_GE(v, 0) << variable << " among "
                                    << Texts(page.VariableList()).join(QStringLiteral(", ")).toStdString();
                    page.ColumnList()->setCurrentRow(c);
                    page.VariableList()->setCurrentRow(v);
                    page.SelectButton()->click();
                }
                SavePictures(page, QStringLiteral("import_match"));
            }
            for (const char *column : {"Reading Score", "Math Score", "Grade"})
                EXPECT_EQ(Row(page.ColumnList(), QString::fromLatin1(column)), -1) << column << " unpaired in " << year;
            page.IgnoreRestButton()->click();
            page.YearEdit()->setText(QString::number(year));
            page.NextButton()->click();
        });
        m_answers.Set("CDlgDateFormat", [](QDialog &dialog) {
            auto &page = static_cast<CDlgDateFormat &>(dialog);
            Choose(page.Formats(), QStringLiteral("mm/dd/yyyy"));
            page.accept();
        });
        m_answers.Set("CDlgImportColumnItems", [](QDialog &dialog) { dialog.accept(); });
        m_answers.Set("CDlgImportVariableNames", [](QDialog &dialog) { dialog.accept(); });
        m_answers.Set("CDlgImportProgress", {});
        m_answers.Set("CDlgImportWait", {});
    }

    std::string Story() const
    {
        return ("unanswered:\n  " + Join(m_answers.Unanswered()) + "\nshown:\n  " + Join(m_answers.Shown()) +
                "\nboxes:\n  " + Join(m_boxes))
            .toStdString();
    }

    // The variable picker of an Add button: the variable clicked, then OK.
    void AnswerPicker(const QString &name)
    {
        m_answers.Set("CDlgVariableSelectNew", [name](QDialog &dialog) {
            auto &picker = static_cast<CDlgVariableSelectNew &>(dialog);
            EXPECT_TRUE(PickVariable(picker, name)) << name.toStdString();
            picker.OkButton()->click();
        });
    }

    // The groups dialog of a report's Add button: its variable opened and the groups clicked in
    // its tree, the first alone and the others with Ctrl held, then OK.
    void PickGroups(const QStringList &paths)
    {
        m_answers.Set("CDlgFilters", [paths](QDialog &dialog) {
            auto &groups = static_cast<CDlgFilters &>(dialog);
            CGroupTreeCtrl *tree = groups.Tree();
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            for (const QString &path : paths) {
                QTreeWidgetItem *item = FindTreeItem(tree, path);
                ASSERT_NE(item, nullptr) << path.toStdString();
                if (item->parent())
                    item->parent()->setExpanded(true);
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
                modifiers = Qt::ControlModifier;
            }
            groups.accept();
        });
    }

    // The tour's bar chart, filled in but not yet accepted: the average Reading Score of girls
    // and boys.
    void FillReadingBarChart(CDlgBarChart &bar)
    {
        Choose(bar.QuestionCombo(), QStringLiteral("What is the average?"));
        Choose(bar.VariableCombo(), QStringLiteral("Reading Score"));
        PickGroups({QStringLiteral("Gender/F"), QStringLiteral("Gender/M")});
        bar.AddButton()->click();
        bar.TitleEdit()->setText(QStringLiteral("Reading"));
    }

    // The tour's table, filled in but not yet accepted: the average Math Score of all students.
    void FillMathTable(CDlgTable &table)
    {
        Choose(table.QuestionCombo(), QStringLiteral("What is the average?"));
        PickGroups({QStringLiteral("All students")});
        table.AddRowsButton()->click();
        table.AddVariablesButton()->click();
        table.TitleEdit()->setText(QStringLiteral("Math"));
    }

    // The command's report joins the list, computed, and its window draws it.
    void MakeReport(int command, const QString &picture, const QStringList &figures)
    {
        CReportCollection *reports = m_program->Application().GetDocument()->GetReportCollection<CReportCollection>();
        ASSERT_NE(reports, nullptr);
        const int before = reports->GetCount();
        Frame()->Action(command)->trigger();
        ASSERT_TRUE(m_answers.Unanswered().isEmpty()) << Story();
        ASSERT_EQ(reports->GetCount(), before + 1) << Story();
        CReport *report = reports->GetAt(before);
        EXPECT_TRUE(report->IsComputed());
        // The text version shows the figures with two decimals, rounded.
        for (const QString &figure : figures)
            EXPECT_TRUE(report->m_strTextVersion.contains(figure)) << figure.toStdString() << " not in\n"
                                                                   << report->m_strTextVersion.toStdString();
        auto *view = dynamic_cast<CJOVReportView *>(Frame()->GetActiveView());
        ASSERT_NE(view, nullptr);
        CReportWnd *window = view->GetActiveReportWnd();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetReport(), report);
        window->showNormal();
        window->resize(720, 480);
        const QImage shown = window->widget()->grab().toImage();
        EXPECT_GT(Colours(shown), 3) << picture.toStdString();
        SavePictures(*window->widget(), picture);
    }

    QString SampleFile(int year) const { return m_dir.filePath(QStringLiteral("sample/district_%1.csv").arg(year)); }

    QString Average(int year, const char *column, const QString &gender = {}) const
    {
        const QString average = gender.isEmpty() ? AverageOf(SampleFile(year), QString::fromLatin1(column))
                                                 : AverageOf(SampleFile(year), QString::fromLatin1(column),
                                                             QStringLiteral("Gender"), gender);
        EXPECT_FALSE(average.isEmpty()) << year << column;
        return average;
    }

    // The grid lists every record of the year once it has had its idle time, with the file's
    // grade under the grade variable (which took the file's name "Grade").
    void ExpectFullGrid(int year)
    {
        auto *view = dynamic_cast<CJOVView *>(Frame()->GetView(FrameCommands::DatabaseMode));
        ASSERT_NE(view, nullptr);
        CRecordListCtrl *grid = view->GetRecordList();
        const QDeadlineTimer deadline(60000);
        while (!grid->GetLoader()->IsDone() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        ASSERT_TRUE(grid->GetLoader()->IsDone());
        const int rows = grid->GetModel()->rowCount();
        EXPECT_EQ(rows, int(ReadSample(SampleFile(year)).size()));
        EXPECT_EQ(QString::number(rows), Frame()->GetPaneText(3));
        int grade = -1;
        for (int c = 0; c < grid->GetModel()->columnCount(); ++c)
            if (grid->GetModel()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Grade"))
                grade = c;
        ASSERT_GE(grade, 0) << "no column \"Grade\" in the grid";
        for (const int row : {0, rows / 2, rows - 1}) {
            const QString id = grid->GetModel()->GetStudentID(row);
            EXPECT_EQ(grid->GetModel()->GetText(row, grade),
                      ItemOf(SampleFile(year), QStringLiteral("Student ID"), id, QStringLiteral("Grade")))
                << id.toStdString();
        }
    }

    COffscreenWarningFilter m_offscreenWarnings;
    QTemporaryDir m_dir;
    std::unique_ptr<CJOVProgram> m_program;
    CMessageBox::Responder m_previousResponder;
    CModalAnswers m_answers;
    QStringList m_boxes;
};
