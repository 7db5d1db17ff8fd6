// Every window the program opens, on the screens of common laptops: whole on the screen's free
// area with the window manager's frame, with each of its buttons on it (or in a part of the window
// that scrolls). The program runs in a process of its own for each screen size, as the offscreen
// screen is fixed at start.

#include "app/program/QuickTourFixture.h"

#include "app/document/ui/JOVView.h"
#include "app/document/ui/RecordListCtrl.h"
#include "app/reports/ui/ReportListCtl.h"
#include "app/studentreports/ui/DlgRptSchoolEval.h"
#include "support/ScreenOfSize.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>

#include <set>

using namespace FrameCommands;

namespace {

// Notes every top-level window the program shows, once it is placed and laid out (or as it is
// hidden, when it goes before that), with what of it the screen does not show.
class CWindowWatcher : public QObject
{
public:
    CWindowWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~CWindowWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    CWindowWatcher(const CWindowWatcher &) = delete;
    CWindowWatcher &operator=(const CWindowWatcher &) = delete;

    const QStringList &Misfits() const { return m_misfits; }
    const std::set<QString> &Seen() const { return m_seen; }
    struct Shown
    {
        QSize size;
        QSize asked; // its size hint, as shown
    };
    // How a window of that class was shown, by the class of the window it belongs to.
    std::map<QString, Shown> ShownAs(const QString &className) const
    {
        const auto found = m_shown.find(className);
        return found == m_shown.end() ? std::map<QString, Shown>{} : found->second;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
            return false;
        if (event->type() == QEvent::Show) {
            m_pending.insert(window);
            QPointer<QWidget> shown(window);
            QMetaObject::invokeMethod(
                this,
                [this, shown] {
                    if (shown && m_pending.erase(shown.data()))
                        Check(*shown);
                },
                Qt::QueuedConnection);
        } else if (m_pending.erase(window)) {
            Check(*window);
        }
        return false;
    }

private:
    static bool Scrolls(const QWidget *widget, const QWidget &window)
    {
        for (const QWidget *up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(up))
                return true;
        return false;
    }

    static QString Describe(const QRect &rect)
    {
        return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
    }

    void Note(const QString &misfit)
    {
        if (!m_misfits.contains(misfit))
            m_misfits << misfit;
    }

    void Check(QWidget &window)
    {
        const QString className = QString::fromLatin1(window.metaObject()->className());
        const QString name = className + QStringLiteral(" \"") + window.windowTitle() + QLatin1Char('"');
        m_seen.insert(className);
        const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        m_shown[className][owner ? QString::fromLatin1(owner->metaObject()->className()) : QString()] = {
            window.size(), window.sizeHint()};
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = ScreenOfSize::FrameOf(window);
        if (!available.contains(frame))
            Note(name + QStringLiteral(": its frame is ") + Describe(frame) + QStringLiteral(" on a free area of ") +
                 Describe(available));
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(&window) || Scrolls(button, window))
                continue;
            const QRect inWindow(button->mapTo(&window, QPoint()), button->size());
            const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
            if (!window.rect().contains(inWindow) || !available.contains(onScreen))
                Note(name + QStringLiteral(": button \"") + button->text() + QStringLiteral("\" is ") +
                     Describe(onScreen) + QStringLiteral(" on a free area of ") + Describe(available));
        }
    }

    std::set<QWidget *> m_pending;
    std::set<QString> m_seen;
    std::map<QString, std::map<QString, Shown>> m_shown;
    QStringList m_misfits;
};

class LaptopScreenTest : public CQuickTourFixture
{
protected:
    // Every command of every view triggered once, with the commands that end or replace the
    // session left out. Each dialog a command opens has the buttons that open further windows
    // pressed ("...", New, Edit, Add), and those windows are closed again as they open.
    void TriggerEveryCommand()
    {
        const std::set<int> notTriggered = {Exit, FileNew, FileOpen, SaveAs, ClearIsrPrintJobs};
        CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
        m_answers.Clear();
        m_answers.SetFallback([this](QDialog &dialog) {
            OpenWhatItOpens(dialog);
            dialog.reject();
        });
        // The picker's Edit asks for a variable first.
        m_answers.Set("CDlgVariableSelectNew", [this](QDialog &dialog) {
            PickVariable(static_cast<CDlgVariableSelectNew &>(dialog), QStringLiteral("Reading Score"));
            OpenWhatItOpens(dialog);
            dialog.reject();
        });
        // The school performance report's set-up goes on to its variables.
        m_answers.Set("CDlgRptSchoolEval", [](QDialog &dialog) {
            static_cast<CDlgRptSchoolEval &>(dialog).QuestionButton(3)->click();
            dialog.accept();
        });
        for (const int view : {ViewDatabase, ViewGoals, ViewReports}) {
            Frame()->Action(view)->trigger();
            // The report commands act on a report of the list.
            if (view == ViewReports)
                ChooseReport(QStringLiteral("Reading"));
            std::vector<int> ids;
            for (const Menu &menu : LayoutOf(Frame()->GetViewMode()).menus)
                for (const auto *items : {&menu.items, &menu.submenu, &menu.secondSubmenu})
                    for (const MenuItem &item : *items)
                        ids.push_back(item.id);
            for (const std::vector<int> *bar : {&MainToolBar(), &NewChartToolBar(), &NewReportToolBar()})
                ids.insert(ids.end(), bar->begin(), bar->end());
            std::set<int> done;
            for (const int id : ids) {
                QAction *action = Frame()->Action(id);
                if (id == 0 || notTriggered.count(id) || !done.insert(id).second || !action || !action->isEnabled())
                    continue;
                action->trigger();
                Frame()->Action(view)->trigger();
            }
        }
        // The report list's own commands on a report.
        Frame()->Action(ViewReports)->trigger();
        ChooseReport(QStringLiteral("Reading"));
        if (auto *reports = dynamic_cast<CJOVReportView *>(Frame()->GetView(ReportMode)))
            for (const int command :
                 {CReportListCtl::TextVersion, CReportListCtl::Narrative, CReportListCtl::MoveToFolder,
                  CReportListCtl::MakeSeries, CReportListCtl::DeleteChart})
                reports->GetReportList()->OnCommand(command);
        // A student's record sheet, from the grid.
        Frame()->Action(ViewDatabase)->trigger();
        if (auto *database = dynamic_cast<CJOVView *>(Frame()->GetView(DatabaseMode)))
            database->GetRecordList()->OnRecordDoubleClick(0);
    }

private:
    void ChooseReport(const QString &name)
    {
        auto *reports = dynamic_cast<CJOVReportView *>(Frame()->GetView(ReportMode));
        ASSERT_NE(reports, nullptr);
        CReportListCtl *list = reports->GetReportList();
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == name)
                list->ChooseRow(row);
        ASSERT_NE(list->GetSelectedReport(), nullptr) << name.toStdString() << " is not listed";
    }

    static bool OpensAWindow(const QAbstractButton &button)
    {
        const QString text = button.text().remove(QLatin1Char('&')).trimmed();
        return text.endsWith(QStringLiteral("...")) || text == QStringLiteral("New") ||
               text == QStringLiteral("Edit") || text == QStringLiteral("Add");
    }

    // Only the dialogs a command opens: the windows their buttons open are closed at once.
    void OpenWhatItOpens(QDialog &dialog)
    {
        if (m_bOpening)
            return;
        m_bOpening = true;
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (dialog.isVisible() && button->isVisibleTo(&dialog) && button->isEnabled() && OpensAWindow(*button))
                button->click();
        }
        m_bOpening = false;
    }

    bool m_bOpening = false;
};

} // namespace

// Run by LaptopScreen.EveryWindowFitsTheScreen on a screen of each size.
TEST_F(LaptopScreenTest, ChildOnOneScreen)
{
    const QSize screen = ScreenOfSize::Asked();
    if (screen.isEmpty())
        GTEST_SKIP() << "started by LaptopScreen.EveryWindowFitsTheScreen";
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), screen);
    const CWindowWatcher watcher;

    const QString sample = MakeSample({QStringLiteral("--students"), QStringLiteral("60"), QStringLiteral("--years"),
                                       QStringLiteral("2023"), QStringLiteral("2024")});
    ASSERT_NO_FATAL_FAILURE(StartNewProject());
    ASSERT_NO_FATAL_FAILURE(ImportYears(sample, 2023, 2024));

    // The groups dialog and the variable picker, from the reports that open them.
    Frame()->Action(ViewReports)->trigger();
    m_answers.Set("CDlgBarChart", [this](QDialog &dialog) {
        auto &bar = static_cast<CDlgBarChart &>(dialog);
        FillReadingBarChart(bar);
        bar.accept();
    });
    Frame()->Action(NewBar)->trigger();
    AnswerPicker(QStringLiteral("Math Score"));
    m_answers.Set("CDlgTable", [this](QDialog &dialog) {
        auto &table = static_cast<CDlgTable &>(dialog);
        FillMathTable(table);
        table.accept();
    });
    Frame()->Action(NewTable)->trigger();
    AnswerPicker(QStringLiteral("Reading Score"));
    m_answers.Set("CDlgLineGraph", [](QDialog &dialog) {
        auto &line = static_cast<CDlgLineGraph &>(dialog);
        Choose(line.QuestionCombo(), QStringLiteral("What is the average?"));
        line.AddVariableButton()->click();
        EXPECT_TRUE(line.StartYears()->SelectYear(2023));
        EXPECT_TRUE(line.EndYears()->SelectYear(2024));
        line.TitleEdit()->setText(QStringLiteral("Reading by year"));
        line.accept();
    });
    Frame()->Action(NewLineGraph)->trigger();
    EXPECT_TRUE(m_answers.Unanswered().isEmpty()) << Story();

    // Then every other window a command opens, closed again as it opens.
    TriggerEveryCommand();

    for (const char *expected :
         {"CMainFrame", "CDlgImportMatch", "CDlgFilters", "CDlgVariableSelectNew", "CDlgLineGraph", "CPSRptIStudent",
          "CDlgRptSchoolEval", "CDlgRptSchoolVariables", "CFieldPropertiesDlg", "CSheetStudentEdit", "CDlgNewGroup",
          "CDlgTextVersion", "CDlgNarrative", "CDlgMoveToFolder"})
        EXPECT_TRUE(watcher.Seen().count(QString::fromLatin1(expected))) << expected << " never shown";
    EXPECT_TRUE(watcher.Misfits().isEmpty()) << Join(watcher.Misfits()).toStdString();

    // The groups dialog and the picker open no taller than their content asks for, which the
    // screen has room for; the line graph's picker is the Table's, without its year.
    for (const char *className : {"CDlgFilters", "CDlgVariableSelectNew"}) {
        for (const auto &[owner, shown] : watcher.ShownAs(QString::fromLatin1(className)))
            EXPECT_LE(shown.size.height(), shown.asked.height())
                << className << " of " << owner.toStdString() << ": " << shown.size.width() << "x"
                << shown.size.height() << ", asks " << shown.asked.width() << "x" << shown.asked.height();
    }
    const auto pickers = watcher.ShownAs(QStringLiteral("CDlgVariableSelectNew"));
    ASSERT_TRUE(pickers.count(QStringLiteral("CDlgTable")) && pickers.count(QStringLiteral("CDlgLineGraph")));
    const QSize line = pickers.at(QStringLiteral("CDlgLineGraph")).size;
    const QSize table = pickers.at(QStringLiteral("CDlgTable")).size;
    EXPECT_EQ(line.width(), table.width());
    EXPECT_LE(line.height(), table.height());
}

TEST(LaptopScreen, EveryWindowFitsTheScreen)
{
    for (const char *size : {"1366x768", "1280x720"})
        ScreenOfSize::RunOnScreen(size, "LaptopScreenTest.ChildOnOneScreen");
}
