/*
 * Takes the whole way of a report through the frame's menu: a command opens the real settings
 * dialog, a queued answer fills its controls and presses a button, and the tests then check the
 * collection, the list, the windows and the document's modified flag. Answers go into m_answers
 * before the command that opens their dialog, and the classes of the dialogs that ran are read
 * back from m_dialogs. CWatchedCollection replaces the document's collection to show whether the
 * windows close before the reports go. The same queue answers the groups dialogs and the delete
 * confirmation.
 */
#include "ReportViewFixture.h"

#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DlgDeleteReport.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/groups/ui/DlgFilters.h"
#include "app/groups/ui/ListGroups.h"
#include "app/reports/options/BasicChartDialogs.h"
#include "app/reports/options/DlgBarChart.h"
#include "app/reports/options/DlgGauge.h"
#include "app/reports/options/DlgHistogram.h"
#include "app/reports/options/DlgPie.h"
#include "app/reports/options/DlgRptPercentileBar.h"
#include "app/reports/options/ReportDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

// One kind of report on its way through the menu. The typeCode picks the case in Fill, dialogClass
// is compared with the class of the first dialog that runs, and title is typed into the dialog and
// expected back as the report's name.
struct MenuKind
{
    const char *name;
    int command;
    int typeCode;
    const char *dialogClass;
    const char *title;
};

// Tests below pick rows by position (0 the bar chart, 2 the histogram, 3 the pie, 4 the gauge), so
// new kinds belong at the end.
const MenuKind kMenuKinds[] = {
    {"bar chart", FrameCommands::NewBar, RT_BARCHART, "CDlgBarChart", "Average math"},
    {"percentile bar chart", FrameCommands::NewPercentileBar, RT_PERCENTILEBARCHART, "CDlgRptPercentileBar",
     "Math spread"},
    {"histogram", FrameCommands::NewHistogram, RT_HISTOGRAM, "CDlgHistogram", "Math scores"},
    {"pie chart", FrameCommands::NewPie, RT_PIE, "CDlgPie", "Genders"},
    {"gauge", FrameCommands::NewGauge, RT_GAUGE, "CDlgGauge", "Share of girls"},
};

// Takes the report collection's place: remembers how many report windows were still open
// when the project emptied it.
class CWatchedCollection : public CReportArchivePart
{
public:
    CWatchedCollection(CJOVDoc *pDoc, std::function<int()> openWindows)
        : CReportArchivePart(pDoc), m_openWindows(std::move(openWindows))
    {}

    void RemoveAll() override
    {
        // The count is taken before the base class removes the reports; afterwards it could no
        // longer tell which went first. Without a function to ask, -1 is noted.
        m_windowsWhenEmptied.push_back(m_openWindows ? m_openWindows() : -1);
        CReportArchivePart::RemoveAll();
    }

    std::function<int()> m_openWindows;
    // Gets one entry for each call of RemoveAll, so its length also tells how often the collection
    // was emptied.
    std::vector<int> m_windowsWhenEmptied;
};

} // namespace

// The report view of a main frame as the program wires it: the real settings dialogs lent
// to the collection and the document's commands on the frame. The test answers the dialogs
// by setting their controls and pressing their buttons.
class ReportMenuRoadTest : public ReportViewTest
{
protected:
    void SetUp() override
    {
        ReportViewTest::SetUp();
        if (HasFatalFailure())
            return;
        // The dialogs are registered before the collection gets them as its editor.
        RegisterBasicChartDialogs(m_settingsDialogs);
        // The function reads m_pView when it is called and not now, and gives -1 if there is no
        // view by then.
        auto collection = std::make_unique<CWatchedCollection>(
            &m_doc, [this] { return m_pView ? int(m_pView->GetReportWindows().size()) : -1; });
        // Both raw pointers are taken before the collection moves into the document, which owns it
        // afterwards.
        m_pWatched = collection.get();
        m_pCollection = collection.get();
        m_pCollection->SetEditor(&m_settingsDialogs);
        m_doc.SetReportCollection(std::move(collection));

        // What the pickers and the variable lists offer.
        CPerennialColumnDesc gender;
        // The description is read into a local, changed and written back; without the last step
        // the dictionary would keep the old one.
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
        gender.SetColUsed(TRUE);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
        CAnnualColumnDesc score;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kScore, score));
        score.AddYear(kYear);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kScore, score));
        AddGenderGroup(m_doc.m_filters, 1, QStringLiteral("Male"));
        AddGenderGroup(m_doc.m_filters, 2, QStringLiteral("Female"));

        m_pCommands = std::make_unique<CDocumentCommands>(m_doc, *m_pFrame);
        // The prompts of the document commands run through the same runner as the settings
        // dialogs, so the tests can answer the delete confirmation from m_answers.
        m_pCommands->Prompts().SetDialogRunner([](QDialog &dialog) { return CModalRunner::Run(dialog); });
        m_pCommands->Prompts().SetReportTitle([](const CReport &report) { return report.GetTitle(); });
        // The view lends its selection to the prompts when it updates.
        m_pFrame->UpdateAllViews();
        // Drops what the setup itself left behind, so that each test sees only its own dialogs and
        // modifications.
        m_dialogs.clear();
        m_doc.SetModifiedFlag(FALSE);
    }

    void TearDown() override
    {
        // The commands were built on the document and the frame, so they go before the base class
        // takes those down. The reset does no harm when SetUp returned early and there are none.
        m_pCommands.reset();
        ReportViewTest::TearDown();
    }

    // The settings dialog as its kind; throws (caught by the answer) for another dialog.
    template <class T> static T &As(QDialog &dialog)
    {
        // A reference can't be null, so a dialog of another class is reported by an exception that
        // carries its class name.
        auto *pTyped = dynamic_cast<T *>(&dialog);
        if (!pTyped)
            throw std::runtime_error(dialog.metaObject()->className());
        return *pTyped;
    }

    static void Select(QComboBox *combo, int data)
    {
        // findData gives -1 for a missing item. The ASSERT leaves only this helper, so the caller
        // carries on with the combo as it was.
        const int index = combo->findData(data);
        ASSERT_GE(index, 0) << "no item for " << data;
        combo->setCurrentIndex(index);
    }

    static QListWidgetItem *Item(QListWidget *list, const QString &name)
    {
        const auto found = list->findItems(name, Qt::MatchExactly);
        // Recorded with EXPECT because the function returns a value. Callers must be ready for
        // null when no item has the name.
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.isEmpty() ? nullptr : found.first();
    }

    // The groups dialog answered by picking custom groups: several in its selection mode,
    // one otherwise.
    void PickGroups(const QStringList &names)
    {
        // Only queues the answer, so it has to be called before the handler that opens the groups
        // dialog. The names are captured by value because the answer runs after this function has
        // returned.
        m_answers.push_back([names](QDialog &dialog) {
            auto *pPicker = dynamic_cast<CDlgFilters *>(&dialog);
            if (!pPicker) {
                ADD_FAILURE() << "expected the groups dialog, not " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            CDlgFilters &picker = *pPicker;
            picker.show();
            for (const QString &name : names) {
                // A missing name has been reported by Item already, so the loop just goes on to
                // the next.
                QListWidgetItem *item = Item(picker.CustomList(), name);
                if (!item)
                    continue;
                // In selection mode the items are marked and taken together by accept; otherwise
                // the click handler takes the one item.
                if (picker.m_bSelectionMode)
                    item->setSelected(true);
                else
                    picker.OnCustomClicked(item);
            }
            picker.accept();
            return picker.result();
        });
    }

    // Sets the kind's dialog up as a user would for a report of the project's 2003 data.
    void Fill(int typeCode, QDialog &dialog, const QString &title)
    {
        // An ASSERT in here leaves only Fill. The answer then still presses its button on a partly
        // filled dialog, so one failure may bring others after it.
        switch (typeCode) {
        case RT_BARCHART: {
            auto &bar = As<CDlgBarChart>(dialog);
            const int question = bar.QuestionCombo()->findData(OT_MEAN);
            ASSERT_GE(question, 0);
            bar.QuestionCombo()->setCurrentIndex(question);
            // Called by hand so that the handler runs even if the combo already stood at the mean,
            // when setCurrentIndex changes nothing and sends no signal.
            bar.OnQuestionChanged(question);
            Select(bar.VariableCombo(), kScore);
            // Queued just before OnAddGroups, which opens the groups dialog and uses up this
            // answer.
            PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
            bar.OnAddGroups();
            ASSERT_TRUE(bar.Years()->SelectYear(kYear));
            bar.TitleEdit()->setText(title);
            break;
        }
        case RT_PERCENTILEBARCHART: {
            auto &spread = As<CDlgRptPercentileBar>(dialog);
            Select(spread.VariableCombo(), kScore);
            PickGroups({QStringLiteral("Male"), QStringLiteral("Female")});
            spread.OnAddGroups();
            spread.FourSections()->setChecked(true);
            ASSERT_TRUE(spread.Years()->SelectYear(kYear));
            spread.TitleEdit()->setText(title);
            break;
        }
        case RT_HISTOGRAM: {
            auto &hist = As<CDlgHistogram>(dialog);
            Select(hist.VariableCombo(), kScore);
            // The handler for the variable runs before the width is typed, so it can't replace the
            // 10 entered here.
            hist.OnVariableChanged();
            hist.WidthEdit()->setText(QStringLiteral("10"));
            ASSERT_TRUE(hist.Years()->SelectYear(kYear));
            hist.TitleEdit()->setText(title);
            break;
        }
        case RT_PIE: {
            auto &pie = As<CDlgPie>(dialog);
            Select(pie.VariableCombo(), kGender);
            ASSERT_TRUE(pie.Years()->SelectYear(kYear));
            pie.TitleEdit()->setText(title);
            break;
        }
        case RT_GAUGE: {
            auto &gauge = As<CDlgGauge>(dialog);
            // The gauge takes a single group. The answer is queued for the groups dialog that
            // OnSubGroupChanged opens on the next line.
            PickGroups({QStringLiteral("Female")});
            gauge.OnSubGroupChanged(1);
            gauge.RedlineEdit()->setText(QStringLiteral("50"));
            ASSERT_TRUE(gauge.Years()->SelectYear(kYear));
            gauge.TitleEdit()->setText(title);
            break;
        }
        default: FAIL() << "no dialog for " << typeCode;
        }
    }

    // The dialog's button of that text ("OK", "Cancel").
    static QPushButton *Button(QDialog &dialog, const QString &text)
    {
        // The ampersand that marks a shortcut key is removed before comparing, so "&OK" is found
        // as "OK". The text is a copy, and the button keeps its own.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text().remove(QLatin1Char('&')) == text)
                return button;
        return nullptr;
    }

    // Queues the answer for the settings dialog of a new report: opened, filled, then OK.
    void AnswerSettings(const MenuKind &kind)
    {
        // The kind is captured by value, since the answer runs later, from within the command.
        m_answers.push_back([this, kind](QDialog &dialog) {
            dialog.show();
            // The exception from As is caught here so that it doesn't travel through the dialog
            // and command code that called the answer.
            try {
                Fill(kind.typeCode, dialog, QString::fromLatin1(kind.title));
            } catch (const std::exception &e) {
                ADD_FAILURE() << "expected another dialog than " << e.what();
                return int(QDialog::Rejected);
            }
            QPushButton *ok = Button(dialog, QStringLiteral("OK"));
            EXPECT_NE(ok, nullptr);
            if (!ok)
                return int(QDialog::Rejected);
            // The button is pressed rather than accept called, so a disabled OK shows up: click
            // does nothing on it and the result stays Rejected.
            EXPECT_TRUE(ok->isEnabled()) << kind.name;
            ok->click();
            // A dialog that refuses its input says why in a message box, so those texts are added
            // to the failure.
            EXPECT_EQ(dialog.result(), int(QDialog::Accepted))
                << kind.name << ": " << BoxTexts().join(" | ").toStdString();
            return dialog.result();
        });
    }

    // A new report made through the menu and the real dialog; null when none was added.
    CReport *CreateThroughMenu(const MenuKind &kind)
    {
        // The count before the command is also the position of the report it adds: with one report
        // in the collection, the new one is at index 1.
        const int before = m_pCollection->GetCount();
        AnswerSettings(kind);
        Command(kind.command);
        // An answer left over means that an expected dialog never opened. It is then dropped, so
        // that it can't answer a dialog of a later command.
        EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " dialogs did not run";
        m_answers.clear();
        if (m_pCollection->GetCount() != before + 1)
            return nullptr;
        return m_pCollection->GetAt(before);
    }

    CReportDialogs m_settingsDialogs;
    // Points to the collection the document owns, the same object as m_pCollection but with its
    // notes within reach.
    CWatchedCollection *m_pWatched = nullptr;
    std::unique_ptr<CDocumentCommands> m_pCommands;
};

class ReportMenuKindTest : public ReportMenuRoadTest, public ::testing::WithParamInterface<MenuKind>
{};

// New Chart, the kind's own dialog answered with OK, computed into the current folder and
// drawn by its window.
TEST_P(ReportMenuKindTest, NewChartThroughItsSettingsDialog)
{
    const MenuKind &kind = GetParam();
    ASSERT_TRUE(m_pCollection->AddFolder(QStringLiteral("Spring")));
    ASSERT_TRUE(m_pCollection->SetCurrentFolder(QStringLiteral("Spring")));
    m_pView->OnUpdate();
    // Cleared after the folder is added, so that the modified flag checked below speaks of the new
    // report and not of the folder.
    m_doc.SetModifiedFlag(FALSE);

    CReport *pReport = CreateThroughMenu(kind);
    ASSERT_NE(pReport, nullptr) << kind.name << ": " << BoxTexts().join(" | ").toStdString() << " "
                                << m_messages.join(" | ").toStdString();
    ASSERT_FALSE(m_dialogs.isEmpty());
    // The settings dialog comes first in the list; the groups dialogs it opens are noted after it.
    EXPECT_EQ(m_dialogs.front(), QString::fromLatin1(kind.dialogClass));
    EXPECT_EQ(pReport->GetTypeCode(), kind.typeCode);
    EXPECT_EQ(pReport->GetName(), QString::fromLatin1(kind.title));
    EXPECT_EQ(pReport->GetYear(), kYear);
    EXPECT_EQ(pReport->GetFolder(), QStringLiteral("Spring"));
    EXPECT_TRUE(pReport->IsComputed());
    EXPECT_FALSE(pReport->m_bComputeFailed);
    EXPECT_TRUE(pReport->m_bShown);
    EXPECT_TRUE(pReport->m_bWindowOpen);
    EXPECT_NE(pReport->m_dtCreated.m_dt, 0.0);
    EXPECT_FALSE(pReport->m_strTextVersion.isEmpty());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pView->GetCurrentReport(), pReport);
    EXPECT_NE(RowOf(QString::fromLatin1(kind.title)), -1) << RowTexts().join(", ").toStdString();
    EXPECT_TRUE(BoxTexts().isEmpty()) << BoxTexts().join(" | ").toStdString();

    const std::vector<CReportWnd *> windows = m_pView->GetReportWindows();
    // Checked with ASSERT because front on an empty vector is undefined.
    ASSERT_EQ(windows.size(), 1u);
    CReportWnd *pWnd = windows.front();
    EXPECT_EQ(pWnd, m_pView->GetActiveReportWnd());
    EXPECT_EQ(pWnd->GetReport(), pReport);
    EXPECT_EQ(pWnd->windowTitle(), pReport->GetTitle());
    // The window gets a fixed size before it is drawn, so that the picture doesn't depend on how
    // the area arranged it.
    pWnd->showNormal();
    pWnd->resize(640, 420);
    const QImage shown = pWnd->widget()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(HasInk(shown, CRect(0, 0, shown.width(), shown.height())));
    // More than one colour: a chart, not a line of text on white.
    QSet<QRgb> colours;
    // Every third pixel in both directions is enough to find the colours and reads about a ninth
    // of the picture.
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3)
            colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << kind.name;
    SavePicture(shown, QStringLiteral("menu_road_%1.png").arg(kind.typeCode));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportMenuKindTest, ::testing::ValuesIn(kMenuKinds),
                         [](const ::testing::TestParamInfo<MenuKind> &info) {
                             // A test's name may hold only letters, digits and underscores, so
                             // "pie chart" becomes "pie_chart".
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST_F(ReportMenuRoadTest, CancelInTheSettingsDialogLeavesTheCollectionAsItWas)
{
    // One report is made first, so the test can also see that cancelling leaves an existing
    // report, its row and its window alone.
    CReport *pKept = CreateThroughMenu(kMenuKinds[0]);
    ASSERT_NE(pKept, nullptr);
    m_doc.SetModifiedFlag(FALSE);
    const QStringList rows = RowTexts();

    for (const MenuKind &kind : kMenuKinds) {
        // Emptied for each kind, so that the first entry is this kind's dialog. value(0) gives an
        // empty string when none ran, which fails the check instead of reading past the end.
        m_dialogs.clear();
        // Filled in, then Cancel.
        m_answers.push_back([this, kind](QDialog &dialog) {
            dialog.show();
            // The controls are filled before Cancel, so there are real settings that must not
            // reach the collection or mark the document as modified.
            Fill(kind.typeCode, dialog, QStringLiteral("Dropped"));
            QPushButton *cancel = Button(dialog, QStringLiteral("Cancel"));
            EXPECT_NE(cancel, nullptr) << kind.name;
            if (cancel)
                cancel->click();
            return dialog.result();
        });
        Command(kind.command);
        EXPECT_EQ(m_dialogs.value(0), QString::fromLatin1(kind.dialogClass));
        EXPECT_EQ(m_pCollection->GetCount(), 1) << kind.name;
        EXPECT_EQ(m_pCollection->GetAt(0), pKept);
        EXPECT_EQ(RowTexts(), rows) << kind.name;
        EXPECT_EQ(m_pView->GetReportWindows().size(), 1u) << kind.name;
        EXPECT_FALSE(m_doc.IsModified()) << kind.name;
        // Answers a kind did not use must not be left for the dialogs of the next one.
        m_answers.clear();
    }
}

TEST_F(ReportMenuRoadTest, DeleteChartTakesTheShownReportAndItsWindow)
{
    // The pie is made first and the bar chart second, so the deletion starts with the report whose
    // window is not the active one.
    CReport *pFirst = CreateThroughMenu(kMenuKinds[3]);
    CReport *pSecond = CreateThroughMenu(kMenuKinds[0]);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(m_pView->GetReportWindows().size(), 2u);
    // Copied now, because the report is gone by the time the question is compared with it.
    const QString firstTitle = pFirst->GetTitle();
    m_doc.SetModifiedFlag(FALSE);

    // The confirmation answered No keeps everything.
    Choose(QString::fromLatin1(kMenuKinds[3].title));
    m_dialogs.clear();
    m_answers.push_back([](QDialog &dialog) {
        dialog.show();
        Button(dialog, QStringLiteral("Cancel"))->click();
        return dialog.result();
    });
    Command(FrameCommands::DeleteChart);
    EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("CDlgDeleteReport")});
    EXPECT_EQ(m_pCollection->GetCount(), 2);
    EXPECT_EQ(m_pView->GetReportWindows().size(), 2u);
    EXPECT_FALSE(m_doc.IsModified());

    // Confirmed: the pie goes, with its window; the bar chart keeps its own.
    Choose(QString::fromLatin1(kMenuKinds[3].title));
    m_dialogs.clear();
    // Filled by the answer through a reference. That works because the dialog runs inside the
    // Command call below, while this variable still exists.
    QString asked;
    m_answers.push_back([&asked](QDialog &dialog) {
        dialog.show();
        auto *pQuestion = dynamic_cast<CDlgDeleteReport *>(&dialog);
        if (!pQuestion)
            return int(QDialog::Rejected);
        // The label is read before the button is pressed, while the question is still on screen.
        asked = pQuestion->QuestionLabel()->text();
        Button(dialog, QStringLiteral("OK"))->click();
        return dialog.result();
    });
    Command(FrameCommands::DeleteChart);
    EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("CDlgDeleteReport")});
    EXPECT_EQ(asked, QStringLiteral("Are you sure you want to delete the report '%1'?").arg(firstTitle));
    ASSERT_EQ(m_pCollection->GetCount(), 1);
    EXPECT_EQ(m_pCollection->GetAt(0), pSecond);
    EXPECT_EQ(RowOf(QString::fromLatin1(kMenuKinds[3].title)), -1);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(List().GetSelectedReport(), nullptr);
    // After the deletion pFirst serves only as an address to compare and must not be followed.
    EXPECT_NE(m_pView->GetCurrentReport(), pFirst);
    for (CReportWnd *pWnd : m_pView->GetReportWindows()) {
        EXPECT_FALSE(pWnd->Shows(pFirst)) << "a window still shows the deleted report";
        // Every window left paints without touching the freed report.
        EXPECT_FALSE(pWnd->widget()->grab().isNull());
    }
    const std::vector<CReportWnd *> windows = m_pView->GetReportWindows();
    const bool barStillShown = std::any_of(windows.begin(), windows.end(),
                                           [pSecond](CReportWnd *pWnd) { return pWnd->GetReport() == pSecond; });
    EXPECT_TRUE(barStillShown) << "the other report's window must stay";
    // A window may stay open without a report, so null is allowed next to the bar chart.
    for (CReportWnd *pWnd : windows)
        EXPECT_TRUE(pWnd->GetReport() == pSecond || pWnd->GetReport() == nullptr);

    // The report of the active window: nothing is left that shows it or can copy it.
    ASSERT_NE(m_pView->GetActiveReportWnd(), nullptr);
    // Makes sure that this second deletion is the other case, in which the report belongs to the
    // active window.
    ASSERT_EQ(m_pView->GetActiveReportWnd()->GetReport(), pSecond);
    Choose(QString::fromLatin1(kMenuKinds[0].title));
    m_answers.push_back([](QDialog &dialog) {
        dialog.show();
        Button(dialog, QStringLiteral("OK"))->click();
        return dialog.result();
    });
    m_doc.SetModifiedFlag(FALSE);
    Command(FrameCommands::DeleteChart);
    EXPECT_EQ(m_pCollection->GetCount(), 0);
    // The flag was cleared just before the command, so it is the deletion that set it again.
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_pView->GetCurrentReport(), nullptr);
    EXPECT_FALSE(m_pFrame->Action(FrameCommands::Copy)->isEnabled()) << "nothing left to copy";
    for (CReportWnd *pWnd : m_pView->GetReportWindows()) {
        EXPECT_EQ(pWnd->GetReport(), nullptr);
        EXPECT_FALSE(pWnd->widget()->grab().isNull());
    }
    EXPECT_TRUE(RowTexts().isEmpty()) << RowTexts().join(", ").toStdString();

    // Without a selection the command only tells so.
    m_messages.clear();
    m_dialogs.clear();
    Command(FrameCommands::DeleteChart);
    EXPECT_TRUE(m_dialogs.isEmpty());
    // No confirmation is opened in this case; the notice goes out as a message and not as a
    // dialog.
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("No report has been selected. Please select a report first.")});
}

TEST_F(ReportMenuRoadTest, ClosingTheProjectClosesEveryReportWindowFirst)
{
    // Takes the bar chart, the histogram and the gauge, so three windows are open when the project
    // closes.
    for (const int k : {0, 2, 4})
        ASSERT_NE(CreateThroughMenu(kMenuKinds[k]), nullptr) << kMenuKinds[k].name;
    ASSERT_EQ(m_pView->GetReportWindows().size(), 3u);

    m_doc.CloseProject();
    // One entry of 0 means that the collection was emptied once, with no window open any more. Had
    // the reports gone first, the entry would be 3, and -1 would mean there was no view to ask.
    EXPECT_EQ(m_pWatched->m_windowsWhenEmptied, std::vector<int>{0}) << "the windows close before the reports go";
    EXPECT_EQ(m_pCollection->GetCount(), 0);
    EXPECT_TRUE(m_pView->GetReportWindows().empty());
    EXPECT_EQ(m_pView->GetActiveReportWnd(), nullptr);
    EXPECT_EQ(m_pView->GetCurrentReport(), nullptr);
    EXPECT_TRUE(m_pView->MdiArea()->subWindowList().isEmpty());
    // The view is updated once more after the close, to show that it copes with the empty
    // collection and lists nothing.
    m_pFrame->UpdateAllViews();
    EXPECT_TRUE(RowTexts().isEmpty()) << RowTexts().join(", ").toStdString();
}
