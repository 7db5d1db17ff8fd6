// F1 opens the guide from every window of the program, at the page of that window where the
// guide has one: every dialog that a menu command opens, and the dialogs those open in turn.

#include "app/document/ui/UiTestSupport.h"
#include "app/program/OneStudentProject.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/HelpWindow.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "app/program/JOVProgram.h"
#include "app/tables/ui/DlgTable.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace FrameCommands;

namespace {

const QString kContents = QStringLiteral("JOVguide_1.htm");

// The program as it ships, its window shown, on a project with one student.
class HelpKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(
            UseScratchInstallation(m_dir.filePath(QStringLiteral("settings")), m_dir.filePath(QStringLiteral("base"))));
        CJOVApplication::StartOptions options = m_program.StartOptions(m_dir.path());
        options.minimumSplashMs = 0;
        options.openFirstProject = [this](CJOVApplication &app) {
            return AssembleOneStudentProject(m_program, app, QStringLiteral("Help"));
        };
        ASSERT_TRUE(m_program.Application().InitInstance(options));
    }

    void TearDown() override { Frame()->hide(); }

    CMainFrame *Frame() { return m_program.Application().GetMainFrame(); }

    // F1 in the dialog, as its focus widget takes the key: the page the guide shows, or empty
    // when none opened.
    QString PressF1(QDialog &dialog)
    {
        QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        QTest::keyClick(target, Qt::Key_F1);
        const CHelpWindow *help = dialog.findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
        if (!help)
            help = Frame()->HelpWindow();
        if (!help || !help->isVisible())
            return {};
        if (m_blocked.IsBlocked(help))
            return QStringLiteral("blocked by its dialog");
        return help->Browser()->source().fileName();
    }

    // A guide window that a modal dialog blocks: the user could not scroll it or follow a link.
    class CBlockedGuides : public QObject
    {
    public:
        CBlockedGuides() { qApp->installEventFilter(this); }
        ~CBlockedGuides() override { qApp->removeEventFilter(this); }
        bool IsBlocked(const CHelpWindow *help) const { return m_blocked.count(help) > 0; }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (const auto *help = qobject_cast<CHelpWindow *>(watched)) {
                if (event->type() == QEvent::WindowBlocked)
                    m_blocked.insert(help);
                else if (event->type() == QEvent::WindowUnblocked)
                    m_blocked.erase(help);
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        std::set<const CHelpWindow *> m_blocked;
    };

    // Every modal dialog the command opens is asked F1 and then closed; the page of each class.
    std::map<QString, QString> PagesShownBy(int id)
    {
        std::map<QString, QString> pages;
        std::set<QDialog *> asked;
        QTimer answerer;
        answerer.setInterval(5);
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || asked.count(dialog))
                return;
            asked.insert(dialog);
            const QPointer<QDialog> shown(dialog);
            pages[QString::fromLatin1(dialog->metaObject()->className())] = PressF1(*dialog);
            if (shown)
                shown->done(QDialog::Rejected);
        });
        answerer.start();
        CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
        Frame()->Action(id)->trigger();
        return pages;
    }

    QTemporaryDir m_dir;
    CJOVProgram m_program;
    CBlockedGuides m_blocked;
};

} // namespace

TEST_F(HelpKeyTest, EveryDialogOfTheMenusOpensTheGuideAtItsPage)
{
    // Commands that end or replace the session, or open no window of this program.
    const std::set<int> notTriggered = {Exit, FileNew, FileOpen, ClearIsrPrintJobs, HelpTopics};
    std::map<QString, QString> pages;
    for (const int mode : {DatabaseMode, GoalMode, ReportMode}) {
        Frame()->Action(mode == DatabaseMode ? ViewDatabase : mode == GoalMode ? ViewGoals : ViewReports)->trigger();
        for (const Menu &menu : LayoutOf(mode).menus)
            for (const auto *items : {&menu.items, &menu.submenu, &menu.secondSubmenu})
                for (const MenuItem &item : *items)
                    if (item.id != 0 && !notTriggered.count(item.id) && Frame()->Action(item.id)->isEnabled())
                        pages.merge(PagesShownBy(item.id));
    }
    // Those the guide tells of on a page of their own, and those it does not.
    const std::map<QString, QString> expected = {
        {QStringLiteral("CDlgTable"), QStringLiteral("JOVguide_table.htm")},
        {QStringLiteral("CDlgBarChart"), QStringLiteral("JOVguide_bar.htm")},
        {QStringLiteral("CDlgSortRecords"), QStringLiteral("JOVguide_records.htm")},
        {QStringLiteral("CDlgExportVariables"), QStringLiteral("JOVguide_export.htm")},
        {QStringLiteral("CDlgSaveProjectAs"), QStringLiteral("JOVguide_project.htm")},
        {QStringLiteral("CGoalSheet"), QStringLiteral("JOVguide_goals.htm")},
        {QStringLiteral("CDlgMinimumSampleSize"), QStringLiteral("JOVguide_numbers.htm")},
        {QStringLiteral("QPageSetupDialog"), QStringLiteral("JOVguide_print.htm")},
        {QStringLiteral("CAboutDlg"), kContents},
        {QStringLiteral("CSchoolProfileSheet"), kContents},
    };
    QStringList shown;
    for (const auto &[name, page] : pages)
        shown << name + QStringLiteral(": ") + page;
    for (const auto &[name, page] : expected) {
        ASSERT_TRUE(pages.count(name)) << name.toStdString() << " was not opened; these were:\n"
                                       << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(pages.at(name).toStdString(), page.toStdString()) << name.toStdString();
    }
    for (const auto &[name, page] : pages)
        EXPECT_FALSE(page.isEmpty()) << "F1 in " << name.toStdString() << " opened nothing";
    EXPECT_GE(pages.size(), 20u);
}

TEST_F(HelpKeyTest, TheTablesPickersOpenTheirOwnPageOrTheTablesOverTheTable)
{
    Frame()->Action(ViewReports)->trigger();
    QString tablePage;
    std::map<QString, QString> pickerPages;
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->property("asked").toBool())
            return;
        dialog->setProperty("asked", true);
        if (auto *table = qobject_cast<CDlgTable *>(dialog)) {
            tablePage = PressF1(*table);
            // Its groups dialog and its variable picker, opened from the Add buttons, over it:
            // from a call of its own, so that this timer answers them too.
            const QPointer<CDlgTable> shown(table);
            QTimer::singleShot(0, table, [shown] {
                shown->AddRowsButton()->click();
                if (shown)
                    shown->AddVariablesButton()->click();
                if (shown)
                    shown->reject();
            });
        } else {
            pickerPages[QString::fromLatin1(dialog->metaObject()->className())] = PressF1(*dialog);
            dialog->reject();
        }
    });
    answerer.start();
    CMessageBoxRecorder boxes(CMessageBox::Result::Cancel);
    Frame()->Action(NewTable)->trigger();
    EXPECT_EQ(tablePage.toStdString(), "JOVguide_table.htm");
    // The groups dialog has a page of its own; the variable picker is part of the Table's work.
    const std::map<QString, QString> expected = {
        {QStringLiteral("CDlgFilters"), QStringLiteral("JOVguide_groups.htm")},
        {QStringLiteral("CDlgVariableSelectNew"), QStringLiteral("JOVguide_table.htm")}};
    for (const auto &[name, page] : expected) {
        ASSERT_TRUE(pickerPages.count(name)) << name.toStdString() << " was not opened";
        EXPECT_EQ(pickerPages.at(name).toStdString(), page.toStdString()) << name.toStdString();
    }
}
