/*
 * Drives the import and export pages as a user would and checks the messages, the stored rows and
 * the written files. WizardTest replaces the way dialogs are run: a menu action opens a page, the
 * runner looks up the answer registered under the page's class name, and that answer works the
 * widgets and returns the result that decides where the wizard goes next. Answers must therefore
 * be registered before the action is triggered. Other tests leave the menu out and build a page,
 * or the matching logic alone, on a parser from OpenParser.
 */
#include "app/textio/ImportFixture.h"

#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/TypeImages.h"
#include "app/textio/ui/DlgImportColumnItems.h"
#include "app/textio/ui/DlgImportMatch.h"
#include "app/textio/ui/DlgImportProgress.h"
#include "app/textio/ui/DlgSummaryExtract.h"
#include "app/textio/ui/ExportDialogs.h"
#include "app/textio/ui/ImportDialogs.h"
#include "app/textio/ui/TextCommands.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

namespace {

// Saved for a look under the build folder, never in the source tree.
void SavePicture(QWidget &widget, const QString &name)
{
    widget.adjustSize();
    const QImage image = widget.grab().toImage();
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its other
    // checks.
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QStringLiteral("%1.png").arg(name))) << name.toStdString();
}

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Each row of a list of pairs, its columns joined by "|".
QStringList Texts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < list->columnCount(); ++c)
            columns << list->topLevelItem(i)->text(c);
        texts << columns.join(QLatin1Char('|'));
    }
    return texts;
}

// Whether a mark of the review shows the passing picture (else the failing one).
bool ShowsPass(const QIcon &icon)
{
    // Icons cannot be compared directly, so the shown one and the two candidates are drawn at the
    // same size and compared as images.
    const auto image = [](const QIcon &of) { return of.pixmap(16).toImage(); };
    const QImage shown = image(icon);
    const QImage pass = image(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    const QImage fail = image(QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton));
    // If the style drew both marks alike, the answer below would mean nothing.
    EXPECT_NE(pass, fail);
    // A picture that is neither mark would otherwise come back as false and pass for a failing
    // mark.
    EXPECT_TRUE(shown == pass || shown == fail);
    return shown == pass;
}

// The texts a page shows in its labels, in creation order.
QStringList ShownLabels(const QWidget &page)
{
    QStringList texts;
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        // A label counts as visible only while the page itself is shown, so this must be called
        // from within an answer, after the runner has shown the page.
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

// The project with a main window whose text commands run their dialogs through a script:
// each dialog class has its answer, and every message box is kept and answered OK or No.
class WizardTest : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_previousResponder = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            return request.buttons == CMessageBox::Buttons::YesNo ? CMessageBox::Result::No : CMessageBox::Result::Ok;
        });
        // The commands keep working on the frame, so the frame is made first and, in TearDown,
        // destroyed last.
        m_frame = std::make_unique<CMainFrame>(&m_doc);
        m_commands = std::make_unique<CTextCommands>(m_doc, *m_frame);
        m_commands->SetDialogRunner([this](QDialog &dialog) {
            // The meta object gives the class of the actual dialog, although the runner sees only
            // a QDialog.
            const QString name = QString::fromLatin1(dialog.metaObject()->className());
            m_dialogs << name;
            // The dialog is shown but no event loop is started, so the answer runs at once and can
            // grab pictures and test visibility.
            dialog.show();
            const auto answer = m_answers.find(name);
            // A page without an answer counts as accepted with its starting values. Its own
            // accept() is not called, so the checks made there do not run; a test that needs them
            // must register an answer that calls accept().
            const int result = answer != m_answers.end() ? answer->second(dialog) : int(QDialog::Accepted);
            dialog.hide();
            return result;
        });
    }

    void TearDown() override
    {
        m_commands.reset();
        m_frame.reset();
        // The responder captures this fixture. It is replaced only after the frame and commands
        // are gone, so a message box raised while they close would still be answered.
        CMessageBox::SetResponder(std::move(m_previousResponder));
        ImportTest::TearDown();
    }

    // Registers the answer for one dialog class under the same name the runner reads from the
    // dialog, which is what makes the downcast valid. A second answer for the same class replaces
    // the first, as the tests that loop over cases rely on.
    template <class Dialog> void Answer(std::function<int(Dialog &)> answer)
    {
        m_answers[QString::fromLatin1(Dialog::staticMetaObject.className())] = [answer](QDialog &dialog) {
            return answer(static_cast<Dialog &>(dialog));
        };
    }

    // The date question the matching page asks, refused, for a "Born" column of these items
    // (comma-separated) paired with Date of Birth.
    ScriptedMatchPrompts AskDateFormat(const char *items)
    {
        QByteArray text = "Student ID,Born\n";
        int row = 0;
        // Splitting keeps empty items, so "a,,b" gives three rows, the second with an empty date.
        for (const QByteArray &item : QByteArray(items).split(','))
            text += "S" + QByteArray::number(++row) + "," + item + "\n";
        CImportMatchState state;
        // Only Student ID and Date of Birth are offered as variables; file column 1 is "Born".
        const auto parser = OpenParser(WriteFile("dates.csv", text), 1, state, {0, kBirth});
        ScriptedMatchPrompts prompts;
        // The question is refused on purpose: Select then fails and pairs nothing, but the prompts
        // have kept what was asked, and that is what the callers look at.
        prompts.dateFormatOK = false;
        CImportMatch match(*parser, m_doc.m_dictionary, state, prompts);
        EXPECT_FALSE(match.Select(1, kBirth));
        return prompts;
    }

    // A parser on the file, scanned, with the matching page's starting state: every column
    // unpaired and the given variables (all student columns when none) to choose from.
    std::unique_ptr<TextParser> OpenParser(const QString &path, int header, CImportMatchState &state,
                                           std::vector<int> candidates = {})
    {
        auto parser = std::make_unique<TextParser>(path, m_doc.GetDatabase(), &m_doc.m_dictionary, QLatin1Char(','),
                                                   QLatin1Char('\n'), &m_doc);
        // EXPECT is used because ASSERT does not compile in a function that returns a value. A
        // file that fails to open is reported, and the steps below still run.
        EXPECT_TRUE(parser->OpenFile());
        EXPECT_TRUE(parser->ScanShape());
        parser->SetHeader(header);
        parser->InitColumns();
        // The column records are copied out only after the header setting and InitColumns have
        // been applied to the parser.
        state.columns = parser->GetColumns();
        // Unpaired columns are kept as positions from 0, so a file of three columns starts with 0,
        // 1 and 2.
        for (int i = 0; i < parser->GetColumnCount(); ++i)
            state.unpaired.push_back(i);
        if (candidates.empty()) {
            // The first teacher column is the exclusive end of the student columns.
            for (int column = 0; column < kFirstTeacherColumn; ++column)
                candidates.push_back(column);
        }
        state.candidates = candidates;
        return parser;
    }

    CMessageBox::Responder m_previousResponder;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CTextCommands> m_commands;
    // Answers by dialog class name; the runner looks here each time a dialog opens.
    std::map<QString, std::function<int(QDialog &)>> m_answers;
    // Class names of the dialogs in the order they were run, including those without an answer, so
    // a test can tell which route the wizard took.
    QStringList m_dialogs;
    QStringList m_boxes;
};

// The route is separators, header row, matching, review, Back to matching, review again and
// variable names, with the date format question asked along the way. Mistakes are made on purpose
// on the matching page, and the messages they cause are checked after the import has ended.
TEST_F(WizardTest, ImportRunsThroughEveryPageAsAUserWould)
{
    m_commands->m_openFile = [] { return FixturePath("spreadsheet.csv"); };
    Answer<CDlgImportSeparators>([](CDlgImportSeparators &page) {
        EXPECT_EQ(page.ItemsBox()->currentText(), QStringLiteral(","));
        EXPECT_EQ(page.StudentsBox()->currentText(), QStringLiteral("<return>"));
        EXPECT_EQ(page.ItemsBox()->count(), 7);
        SavePicture(page, QStringLiteral("import_separators"));
        page.accept();
        return page.result();
    });
    Answer<CDlgImportHeaderRow>([](CDlgImportHeaderRow &page) {
        EXPECT_TRUE(page.YesButton()->isChecked());
        EXPECT_EQ(Texts(page.RowItems()).first(), QStringLiteral("Student ID"));
        SavePicture(page, QStringLiteral("import_header"));
        page.accept();
        return page.result();
    });
    // The counters and lists are captured by reference. That holds because the answers run only
    // inside trigger() below, while these locals are alive.
    int matchShown = 0;
    QStringList firstPairs;
    Answer<CDlgImportMatch>([&](CDlgImportMatch &page) {
        ++matchShown;
        if (matchShown == 2) {
            // Back from the review: the earlier pairs are shown again.
            EXPECT_EQ(Texts(page.PairList()), firstPairs);
            EXPECT_TRUE(page.NextButton()->isEnabled());
            page.accept();
            return page.result();
        }
        EXPECT_TRUE(page.AutomatchButton()->isVisibleTo(&page));
        EXPECT_FALSE(page.NextButton()->isEnabled());
        EXPECT_EQ(page.VariableList()->item(0)->text(), QStringLiteral("Student ID"));
        EXPECT_EQ(page.VariableList()->item(page.VariableList()->count() - 1)->text(), QStringLiteral("Ignore Item"));
        EXPECT_TRUE(page.VariableList()->findItems(QStringLiteral("Year"), Qt::MatchExactly).isEmpty());
        // Pair the city by hand, first without a variable chosen.
        page.SelectColumn(5);
        EXPECT_EQ(Texts(page.ItemList()).first(), QStringLiteral("Home City"));
        // No variable is chosen yet, so this pairs nothing and brings the "selection is invalid"
        // message checked at the end.
        page.OnSelect();
        page.SelectVariable(14);
        EXPECT_TRUE(page.SelectButton()->isEnabled());
        page.OnSelect();
        // Next is refused while Student ID is not paired.
        page.accept();
        // A QDialog's result stays 0 until it is closed, so 0 here means that accept() refused and
        // the page is still open.
        EXPECT_EQ(page.result(), 0);
        page.AutomatchButton()->click();
        // Automatch leaves no column unpaired in this file, so the names of its remaining columns
        // were all recognised and the date question was answered.
        EXPECT_EQ(page.Match().State().unpaired.size(), 0u)
            << Texts(page.ColumnList()).join(QLatin1Char('|')).toStdString();
        page.IgnoreRestButton()->click();
        EXPECT_TRUE(page.NextButton()->isEnabled());
        // Deselect puts the column back, and Select pairs it again.
        page.PairList()->setCurrentItem(page.PairList()->topLevelItem(0));
        // The city was paired first and so stands on the top row; taking it off leaves a column
        // open, which is why Next goes dark again until columns 5 and 14 are paired once more.
        EXPECT_TRUE(page.DeselectButton()->isEnabled());
        page.OnDeselect();
        EXPECT_FALSE(page.NextButton()->isEnabled());
        page.SelectColumn(5);
        page.SelectVariable(14);
        page.OnSelect();
        // 1969 and 2100 lie one step outside either end of 1970 to 2099. Each is refused with the
        // same message, which is why it is counted twice at the end.
        page.YearEdit()->setText(QStringLiteral("1969"));
        page.accept();
        page.YearEdit()->setText(QStringLiteral("2100"));
        page.accept();
        EXPECT_EQ(page.result(), 0);
        page.YearEdit()->setText(QStringLiteral("2005"));
        SavePicture(page, QStringLiteral("import_match"));
        // Kept for the second visit, which must show the same pairs in the same order after Back.
        firstPairs = Texts(page.PairList());
        page.accept();
        EXPECT_EQ(page.result(), QDialog::Accepted);
        return page.result();
    });
    Answer<CDlgDateFormat>([](CDlgDateFormat &page) {
        EXPECT_EQ(page.Formats()->currentText(), QStringLiteral("mm/dd/yyyy"));
        EXPECT_TRUE(page.ColumnLabel()->isVisibleTo(&page));
        EXPECT_FALSE(page.NoticeLabel()->isVisibleTo(&page));
        EXPECT_TRUE(page.ColumnLabel()->text().contains(QStringLiteral("\"Date of Birth\"")))
            << page.ColumnLabel()->text().toStdString();
        // Entry 1 is mm/dd/yyyy, the format already proposed, so the question is answered with the
        // proposal itself.
        page.Formats()->setCurrentIndex(1);
        SavePicture(page, QStringLiteral("import_date_format"));
        page.accept();
        return page.result();
    });
    int reviewShown = 0;
    Answer<CDlgImportColumnItems>([&](CDlgImportColumnItems &page) {
        ++reviewShown;
        EXPECT_EQ(page.PairList()->topLevelItemCount(), 8);
        page.PairList()->setCurrentItem(page.PairList()->topLevelItem(6));
        // One item for each of the four rows that the database is later expected to hold.
        EXPECT_EQ(page.ItemList()->topLevelItemCount(), 4);
        EXPECT_TRUE(page.EditButton()->isEnabled());
        SavePicture(page, QStringLiteral("import_review"));
        if (reviewShown == 1) {
            // The first visit goes back, so the wizard opens the matching page again. Without the
            // counter the two pages would send each other round for ever.
            page.BackButton()->click();
            return page.result();
        }
        page.accept();
        return page.result();
    });
    Answer<CDlgImportVariableNames>([](CDlgImportVariableNames &page) {
        EXPECT_TRUE(page.FileNames()->isChecked());
        page.CurrentNames()->setChecked(true);
        SavePicture(page, QStringLiteral("import_names"));
        page.accept();
        return page.result();
    });
    // The runner never waits for a user, so the whole wizard has finished when trigger() returns
    // and the checks below see its final state.
    m_frame->Action(FrameCommands::Import)->trigger();
    EXPECT_TRUE(m_boxes.contains(QStringLiteral("Your selection is invalid. Please try again.")))
        << m_boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_boxes.contains(QStringLiteral("Student ID is required to be selected for Import")));
    EXPECT_EQ(m_boxes.count(QStringLiteral("Please enter a year\nbetween 1970 and 2099.")), 2);
    EXPECT_EQ(matchShown, 2);
    EXPECT_EQ(reviewShown, 2);
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [AnnualBackground] WHERE [Year] = 2005")), 4);
    EXPECT_EQ(Raw().Texts(QStringLiteral("SELECT [Home City] FROM [StudentBackground] ORDER BY 1")).first(),
              QStringLiteral("Montréal"));
    // The year typed on the matching page also becomes the project's current year.
    EXPECT_EQ(m_doc.m_preferences.m_nYear, 2005);
}

// The review of a district's second year, whose scores run outside the ranges the first year
// set: no column is marked failing, the page says which ranges the import widens and to what, and
// OK loads every row and leaves those ranges, as plain SQL reads them back.
TEST_F(WizardTest, TheReviewOfASecondYearSaysWhichRangesTheImportWidens)
{
    // A fatal failure inside a helper leaves only the helper; this wrapper stops the test as well,
    // instead of going on without a first year.
    ASSERT_NO_FATAL_FAILURE(ImportFirstYear());
    // Measured against the first year, attendance goes below 147 (143), reading goes above 190
    // (195), and the rate leaves 1.5 to 2.25 at both ends (1.25 and 2.75). The math scores 210,
    // 240 and 230 stay within 200 to 250. S4 has no reading score, which must pass as well.
    const QString path =
        ScoresFile("second.csv", {"S1,Avery,143,152,210,1.25", "S2,Blake,178,195,240,2.75", "S4,Drew,160,,230,2"});
    m_commands->m_openFile = [path] { return path; };
    Answer<CDlgImportMatch>([](CDlgImportMatch &page) {
        page.AutomatchButton()->click();
        EXPECT_TRUE(page.Match().State().unpaired.empty());
        page.YearEdit()->setText(QStringLiteral("2022"));
        page.accept();
        return page.result();
    });
    QList<bool> marks;
    QStringList shown;
    QStringList readingItems;
    Answer<CDlgImportColumnItems>([&](CDlgImportColumnItems &page) {
        for (int i = 0; i < page.PairList()->topLevelItemCount(); ++i)
            marks << ShowsPass(page.PairList()->topLevelItem(i)->icon(0));
        // The labels are collected before a pair is picked, so the line about the widened ranges
        // must be there as soon as the page opens.
        shown = ShownLabels(page);
        // Reading Score: 195 lies above the first year's 190.
        page.PairList()->setCurrentItem(page.PairList()->topLevelItem(3));
        for (int i = 0; i < page.ItemList()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = page.ItemList()->topLevelItem(i);
            // Gives "195 pass outside 150 - 190: widens the range" for an item with a remark. The
            // empty item leaves only blanks round its mark, which are trimmed down to "pass".
            readingItems << QStringLiteral("%1 %2 %3")
                                .arg(item->text(0), ShowsPass(item->icon(0)) ? "pass" : "fail", item->text(1))
                                .trimmed();
        }
        // The note speaks of the selected pair, so it is read only after Reading Score has been
        // picked.
        shown << page.Note()->text();
        SavePicture(page, QStringLiteral("import_review_second_year"));
        page.accept();
        return page.result();
    });
    m_frame->Action(FrameCommands::Import)->trigger();

    // Being outside the range is no failure: each of the six pairs carries the passing mark.
    EXPECT_EQ(marks, QList<bool>(6, true));
    EXPECT_EQ(readingItems, (QStringList{"152 pass", "195 pass outside 150 - 190: widens the range", "pass"}));
    const RawDatabase raw = Raw();
    EXPECT_EQ(raw.Scalar(QStringLiteral("SELECT COUNT(*) FROM [AnnualBackground] WHERE [Year] = 2022")), 3);
    // The ranges the page said are those the load left, as plain SQL finds them.
    const auto range = [&raw](const char *table, const char *field, int scale) {
        const auto [lowest, highest] = StoredExtremes(raw, table, field);
        return QStringLiteral("%1 - %2").arg(double(lowest) / scale).arg(double(highest) / scale);
    };
    const QString widening =
        QStringLiteral("Values outside a variable's range load, and the import widens the range to take them: "
                       "Days Attended 147 - 180 becomes %1; Reading Score 150 - 190 becomes %2; Rate 1.5 - 2.25 "
                       "becomes %3.")
            .arg(range("AnnualBackground", "Attendance", 1), range("AnnualOutcome", "NRT Language Arts", 1),
                 range("AnnualOptionalBackground", "Optional Background 19", 100));
    EXPECT_TRUE(shown.contains(widening)) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1 value(s) lie outside the range 150 - 190 of Reading Score. They load, "
                                              "and the import widens the range to 150 - 195. To change the "
                                              "variable's bounds or type, press \"Edit Variable\".")))
        << shown.join(QLatin1Char('\n')).toStdString();
    // Math Score stayed within its range: nothing is said of it.
    EXPECT_EQ(range("AnnualOutcome", "NRT Math", 1), QStringLiteral("200 - 250"));
    EXPECT_FALSE(shown.join(QLatin1Char(' ')).contains(QStringLiteral("Math Score")));
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('\n')).toStdString();
}

// A variable with a bound on one side only: the page says that side alone, never the
// no-bound code.
TEST_F(WizardTest, TheReviewLeavesOutTheSideOfARangeWithoutABound)
{
    ASSERT_NO_FATAL_FAILURE(ImportFirstYear());
    // Removes one bound of an annual variable: the lower one when the flag is true, otherwise the
    // upper. The description is a copy, so it has to be written back to the dictionary to take
    // effect.
    const auto unbound = [this](int column, bool lower) {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(column, desc));
        if (lower)
            desc.SetLowerBound(kNoLowerBound);
        else
            desc.SetUpperBound(kNoUpperBound);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(column, desc));
    };
    ASSERT_NO_FATAL_FAILURE(unbound(kReading, true));
    ASSERT_NO_FATAL_FAILURE(unbound(kDecimal, false));
    // Reading has lost its lower bound, so 120 needs no widening and only 195 above 190 does. Rate
    // has lost its upper bound, so 9.5 is fine and only 1.25 below 1.5 counts.
    const QString path =
        ScoresFile("second.csv", {"S1,Avery,160,120,210,1.25", "S2,Blake,178,195,240,9.5", "S4,Drew,160,,230,2"});
    m_commands->m_openFile = [path] { return path; };
    Answer<CDlgImportMatch>([](CDlgImportMatch &page) {
        page.AutomatchButton()->click();
        page.YearEdit()->setText(QStringLiteral("2022"));
        page.accept();
        return page.result();
    });
    QStringList shown;
    Answer<CDlgImportColumnItems>([&](CDlgImportColumnItems &page) {
        page.PairList()->setCurrentItem(page.PairList()->topLevelItem(5));
        // Rate is selected first, so that its note is among the collected labels along with the
        // line for the whole import.
        shown = ShownLabels(page);
        // Only the page's words matter here, so the review is cancelled instead of loading the
        // file.
        page.reject();
        return page.result();
    });
    m_frame->Action(FrameCommands::Import)->trigger();
    const QString all = shown.join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("Values outside a variable's range load, and the import widens the range "
                                              "to take them: Reading Score up to 190 becomes up to 195; Rate from "
                                              "1.5 becomes from 1.25.")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("1 value(s) lie outside the range from 1.5 of Rate.")))
        << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("000000"))) << all.toStdString();
}

// The separators page starts at the item separator the file's first line uses, of the seven it
// lists; a separator inside quotes does not count.
TEST_F(WizardTest, TheSeparatorsPageProposesTheSeparatorOfTheFirstLine)
{
    // In the third case the commas stand inside quotes, so the semicolon wins. In the fourth "|"
    // is proposed although a semicolon also occurs. The last line has no separator at all and
    // falls back to the comma.
    const struct
    {
        const char *firstLine;
        const char *proposed;
    } cases[] = {
        {"Student ID;Last Name;Gender", ";"},
        {"Student ID,Last Name", ","},
        {"\"Smith, Ann\";\"Ng, Bo\";x", ";"},
        {"a|b|c;d", "|"},
        {"a\tb\tc", "<tab>"},
        {"a:b:c", ":"},
        {"a\\b\\c", "\\"},
        {"Student ID", ","},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.firstLine);
        const QString path = WriteFile("first.csv", QByteArray(c.firstLine) + "\r\nS1,x\r\n");
        m_commands->m_openFile = [path] { return path; };
        QString items, students;
        // Each pass replaces the answer of the pass before, whose captured strings no longer exist
        // by the time this one is triggered.
        Answer<CDlgImportSeparators>([&](CDlgImportSeparators &page) {
            items = page.ItemsBox()->currentText();
            students = page.StudentsBox()->currentText();
            // The proposals have been read, so the page is cancelled and nothing is imported.
            page.reject();
            return page.result();
        });
        m_frame->Action(FrameCommands::Import)->trigger();
        EXPECT_EQ(items, QString::fromLatin1(c.proposed));
        EXPECT_EQ(students, QStringLiteral("<return>"));
    }
}

// The Date Format question names the file's column and starts at the first format that reads
// the column's first items.
TEST_F(WizardTest, TheDateFormatQuestionNamesTheColumnAndProposesAFormatThatReadsIt)
{
    // The proposed entry counts from 0. Entry 0 has two meanings, either that mm/dd/yy fits or
    // that no format does, so the entry alone cannot tell the user that a column is unreadable;
    // the next test covers the list that does.
    const struct
    {
        const char *items;
        int proposed; // entry of the dialog's list
    } cases[] = {
        {"03/15/2001,11/02/2000", 1}, // mm/dd/yyyy
        {"03/15/01,11/02/00", 0}, // mm/dd/yy
        {"031501,110200", 2}, // mmddyy
        {"03152001,11022000", 3}, // mmddyyyy
        {"03-15-01,,11-02-00", 4}, // mm-dd-yy; an empty item tells nothing
        {"03-15-2001,11-02-2000", 5}, // mm-dd-yyyy
        {"2001-03-15,2000-11-02", 0}, // none reads them: the first entry
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items);
        const ScriptedMatchPrompts prompts = AskDateFormat(c.items);
        ASSERT_EQ(prompts.dateQuestions.size(), 1u);
        // A question is kept as the column's name with the entry proposed for it.
        EXPECT_EQ(prompts.dateQuestions[0].first, QStringLiteral("Born"));
        EXPECT_EQ(prompts.dateQuestions[0].second, c.proposed);
    }
}

// Where no format of the list reads all of a column's first dates, the question goes with a few
// of them, those no format reads first; where one does (a two-digit format takes four-digit
// years too), it goes with none.
TEST_F(WizardTest, TheDateFormatQuestionShowsFirstDatesThatNoFormatReads)
{
    // In the day-first case 13, 25 and 31 cannot be months, so those dates are listed, while 04/05
    // and 01/02 are passed over because they do read. The list stops at three although later dates
    // fail too. In the fourth case 15/03/2001, which no format reads, comes first; the remaining
    // places go in file order to 03/15/2001 and 04/01/2002, and 05/01/2002 no longer fits.
    const struct
    {
        const char *items;
        const char *unread; // joined by "|"
    } cases[] = {
        // Day first: only the days up to the 12th read as months.
        {"13/04/2009,25/12/2010,04/05/2009,31/01/2008,01/02/2008,28/02/2009,17/09/2010,30/06/2009,22/11/2008,"
         "19/03/2010,29/08/2009",
         "13/04/2009|25/12/2010|31/01/2008"},
        {"2001-03-15,2000-11-02", "2001-03-15|2000-11-02"},
        // Each read by some format, never all by one.
        {"03/15/2001,11-02-2000", "03/15/2001|11-02-2000"},
        {"03/15/2001,15/03/2001,,04/01/2002,05/01/2002", "15/03/2001|03/15/2001|04/01/2002"},
        {"03/15/2001,11/02/00", ""},
        {"03/15/2001,11/02/2000", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.items);
        const ScriptedMatchPrompts prompts = AskDateFormat(c.items);
        // The question is recorded with a list even when every date can be read; the list is then
        // empty.
        ASSERT_EQ(prompts.dateUnread.size(), 1u);
        EXPECT_EQ(prompts.dateUnread[0].join(QLatin1Char('|')).toStdString(), c.unread);
    }
}

// A column written dd/mm/yyyy: the question keeps its words and says beside them that no format
// reads the column, with three of its dates, so the user converts the column before importing.
TEST_F(WizardTest, TheDateFormatQuestionSaysWhenNoFormatReadsTheColumn)
{
    QByteArray text = "Student ID,Date of Birth\n";
    const char *born[] = {"13/04/2009", "04/05/2009", "25/12/2010", "31/01/2008", "01/02/2008", "28/02/2009"};
    // Twelve rows repeat the six dates twice. The first three that no format reads are 13/04,
    // 25/12 and 31/01, the ones the notice must quote.
    for (int i = 0; i < 12; ++i)
        text += "S" + QByteArray::number(i) + "," + born[i % 6] + "\n";
    const QString path = WriteFile("day first.csv", text);
    m_commands->m_openFile = [path] { return path; };
    Answer<CDlgImportSeparators>([](CDlgImportSeparators &page) {
        page.accept();
        return page.result();
    });
    Answer<CDlgImportHeaderRow>([](CDlgImportHeaderRow &page) {
        page.accept();
        return page.result();
    });
    QStringList unpaired;
    Answer<CDlgImportMatch>([&](CDlgImportMatch &page) {
        // The click runs the date question to its end before it returns, so the column list read
        // next already shows the outcome of the refusal.
        page.AutomatchButton()->click();
        unpaired = Texts(page.ColumnList());
        page.reject();
        return page.result();
    });
    QString question, notice;
    bool noticeShown = false;
    Answer<CDlgDateFormat>([&](CDlgDateFormat &page) {
        question = page.ColumnLabel()->text();
        notice = page.NoticeLabel()->text();
        // Asks whether the label would show along with its page, so the result does not depend on
        // the page being on screen.
        noticeShown = page.NoticeLabel()->isVisibleTo(&page);
        SavePicture(page, QStringLiteral("import_date_format_unread"));
        page.reject();
        return page.result();
    });
    m_frame->Action(FrameCommands::Import)->trigger();
    EXPECT_EQ(question, QStringLiteral("The dates of the column \"Date of Birth\" are written as:"));
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(notice, QStringLiteral("None of these formats reads the first dates of this column (\"13/04/2009\", "
                                     "\"25/12/2010\", \"31/01/2008\"). Convert the column to one of them in the "
                                     "file before importing it."));
    // Refusing the question leaves just this column unpaired; Student ID was still matched.
    EXPECT_EQ(unpaired, QStringList{QStringLiteral("Date of Birth")});
    EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [StudentBackground]")), 0);
}

// The matching page lists each pair in two columns, each as wide as its longest name, so a name
// is shown whole and the variables line up however long the file's names are.
TEST_F(WizardTest, ThePairsOfTheMatchingPageShowWholeNamesInColumns)
{
    std::vector<int> texts; // two Text variables, which take any item
    // Starts at 1 because column 0 is Student ID, which the test pairs separately.
    for (int column = 1; column < kFirstTeacherColumn && texts.size() < 2; ++column)
        if (m_doc.m_dictionary.GetColumnType(column) == CT_TEXT)
            texts.push_back(column);
    ASSERT_EQ(texts.size(), 2u);
    CImportMatchState state;
    const auto parser = OpenParser(WriteFile("long.csv", "Student ID,Opt Decimal21,Reading Score of the Spring Test\n"
                                                         "S1,1.5,300\n"),
                                   1, state, {0, texts[0], texts[1]});
    ScriptedMatchPrompts prompts;
    CDlgImportMatch page(*parser, state, prompts);
    page.resize(900, 500);
    // This page is built directly and not through the runner, so the test has to show it before
    // its columns can be measured.
    page.show();
    // Student ID is column 0 of the file but is paired last, so the expected rows prove that the
    // list follows the order of pairing and not that of the file.
    for (const auto &[fileColumn, variable] : {std::pair{1, texts[0]}, {2, texts[1]}, {0, 0}}) {
        page.SelectColumn(fileColumn);
        page.SelectVariable(variable);
        page.OnSelect();
    }
    QTreeWidget *pairs = page.PairList();
    ASSERT_EQ(pairs->columnCount(), 2);
    const QStringList expected = {
        QStringLiteral("Opt Decimal21|") + m_doc.m_dictionary.GetColumnDesc(texts[0]).GetColName(),
        QStringLiteral("Reading Score of the Spring Test|") + m_doc.m_dictionary.GetColumnDesc(texts[1]).GetColName(),
        QStringLiteral("Student ID|Student ID")};
    EXPECT_EQ(Texts(pairs), expected);
    // Measured in the list's own font, since the widths compared below depend on it.
    const QFontMetrics metrics(pairs->font());
    for (int row = 0; row < pairs->topLevelItemCount(); ++row)
        for (int column = 0; column < 2; ++column) {
            const QString text = pairs->topLevelItem(row)->text(column);
            EXPECT_GE(pairs->header()->sectionSize(column), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    // The second column starts after the longest name of the first, on every row alike.
    EXPECT_GE(pairs->header()->sectionPosition(1),
              metrics.horizontalAdvance(QStringLiteral("Reading Score of the Spring Test")));
    // Saving the picture resizes the page to its preferred size, so it comes after the widths have
    // been checked.
    SavePicture(page, QStringLiteral("import_match_long_names"));
}

TEST_F(WizardTest, WithoutHeaderColumnsAreNumberedAndAutomatchHidden)
{
    CImportMatchState state;
    // Header 0 says that the file has no row of names. Names are then made from positions counted
    // from 0, and there is nothing to match by name.
    const auto parser = OpenParser(FixturePath("noheader.csv"), 0, state);
    ScriptedMatchPrompts prompts;
    CDlgImportMatch page(*parser, state, prompts);
    page.show();
    EXPECT_FALSE(page.AutomatchButton()->isVisible());
    EXPECT_EQ(page.ColumnList()->item(0)->text(), QStringLiteral("Column #0"));
    EXPECT_EQ(page.LegendList()->item(0)->text(), QStringLiteral("   --- Background ---"));
}

TEST_F(WizardTest, ACategoryValueTheVariableLacksIsNumberedAfterItsLargest)
{
    CPerennialColumnDesc gender;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kGender, gender));
    // Besides the missing values the variable keeps one category, F stored as 4. The file also
    // holds M, which is unknown to it, so M must become 4 + 1 = 5.
    CCategoryArray categories;
    categories.AddMissingValues();
    categories.Add(4, QStringLiteral("F"), QStringLiteral("Female"));
    gender.SetCategoryArray(categories);
    // Stored before the matching starts, since that works from the dictionary's description.
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kGender, gender));
    CImportMatchState state;
    const auto parser = OpenParser(FixturePath("python.csv"), 1, state, {0, kGender});
    ScriptedMatchPrompts prompts;
    CImportMatch match(*parser, m_doc.m_dictionary, state, prompts);
    ASSERT_TRUE(match.Select(3, kGender));
    // The new category is kept with the file's column, where the test finds it after the pairing.
    const CCategoryArray &found = state.columns[3].m_newCategories;
    ASSERT_EQ(found.GetSize(), 1);
    EXPECT_EQ(found.GetStringValue(0), QStringLiteral("M"));
    EXPECT_EQ(found.GetDBValue(0), 5);
}

TEST_F(WizardTest, ANumberColumnWithDecimalsIsRefusedForAUsedVariable)
{
    CAnnualColumnDesc attendance;
    ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kAttendance, attendance));
    // A year makes the variable count as used, and a used variable's type may not be changed
    // during an import.
    attendance.AddYear(2001);
    ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kAttendance, attendance));
    CImportMatchState state;
    const auto parser =
        OpenParser(WriteFile("dec.csv", "Student ID,Attendance\nS1,3.5\n"), 1, state, {0, kAttendance, 39});
    ScriptedMatchPrompts prompts;
    CImportMatch match(*parser, m_doc.m_dictionary, state, prompts);
    EXPECT_FALSE(match.Select(1, kAttendance));
    EXPECT_EQ(prompts.told.last(), QStringLiteral("string <3.5> is not a valid number.\nIf you would like to edit the "
                                                  "variable's type for this project, you must do it prior to import."));
    // Not yet used: the user turns it into a Decimal variable and the pairing succeeds.
    prompts.yes = true;
    // Stands in for the user editing the variable: it changes the type and reports whether that
    // worked. Together with the Yes set above, it lets the second Select go through.
    prompts.edit = [](CColumnDesc &desc) { return desc.SetType(CT_DECIMAL); };
    EXPECT_TRUE(match.Select(1, 39));
    EXPECT_EQ(prompts.told.last(),
              QStringLiteral("string <3.5> is not a valid number.\nDo you want to edit the variable's "
                             "description to change to a categorical or decimal type?"));
    EXPECT_EQ(m_doc.m_dictionary.GetColumnType(39), CT_DECIMAL);
    // The new type must reach both the dictionary and the column's own record, or the two would
    // disagree about how to read 3.5.
    EXPECT_EQ(state.columns[1].m_nType, CT_DECIMAL);
}

TEST_F(WizardTest, ChooserStartsImportOrExport)
{
    Answer<CDlgImportExport>([](CDlgImportExport &page) {
        EXPECT_TRUE(page.ImportButton()->isChecked());
        SavePicture(page, QStringLiteral("import_export_chooser"));
        // Radio buttons in one group exclude each other, so checking Export also clears the Import
        // that was set at the start.
        page.ExportButton()->setChecked(true);
        page.accept();
        return page.result();
    });
    Answer<CDlgExportVariables>([](CDlgExportVariables &page) {
        SavePicture(page, QStringLiteral("export_variables"));
        // Cancelled at once, as the test only needs to know which page the chooser opened.
        return int(QDialog::Rejected);
    });
    m_frame->Action(FrameCommands::ImportExport)->trigger();
    // The order of the dialogs proves the route: the chooser led to the export's first page and no
    // import page was opened.
    EXPECT_EQ(m_dialogs, (QStringList{QStringLiteral("CDlgImportExport"), QStringLiteral("CDlgExportVariables")}));
}

TEST_F(WizardTest, ProgressWindowStopsTheLoadOnCancel)
{
    CDlgImportProgress progress;
    // The return value tells the caller whether to carry on, so true means the load continues.
    EXPECT_TRUE(progress.SetRowsDone(10, 100));
    EXPECT_EQ(progress.Bar()->value(), 10);
    EXPECT_EQ(progress.Caption()->text(), QStringLiteral("Loading student 10 of 100"));
    SavePicture(progress, QStringLiteral("import_progress"));
    progress.reject();
    // Cancelling does not interrupt anything by itself; the loader learns of it from the next
    // progress report, which returns false.
    EXPECT_FALSE(progress.SetRowsDone(11, 100));
}

} // namespace

namespace {

TEST_F(WizardTest, ExportRunsThroughItsPagesAndWritesTheFiles)
{
    // The comma in the name forces the exported item into quotes, as the expected file shows.
    AddStudent(QStringLiteral("E1"), QStringLiteral("Ames, Jo"), {2005});
    CPerennialColumnDesc lastName;
    ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(4, lastName));
    // Last Name is marked as used, and it is the variable that Select All is expected to add.
    lastName.SetUsed();
    ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(4, lastName));
    // With a single current year the page shows 2005 and does not let it be edited.
    m_doc.m_preferences.m_bAllYears = FALSE;
    m_doc.m_preferences.m_nYear = 2005;
    ASSERT_TRUE(m_doc.m_joinImage.Open(m_doc.GetDatabase()));
    int variablesShown = 0;
    Answer<CDlgExportVariables>([&](CDlgExportVariables &page) {
        ++variablesShown;
        EXPECT_FALSE(page.YearEdit()->isEnabled());
        EXPECT_EQ(page.YearEdit()->text(), QStringLiteral("2005"));
        if (variablesShown == 1) {
            // Student ID and Year are chosen from the start but are not enough on their own: Next
            // opens only once a further variable is selected.
            EXPECT_EQ(Texts(page.SelectedList()), (QStringList{QStringLiteral("Student ID"), QStringLiteral("Year")}));
            EXPECT_FALSE(page.NextButton()->isEnabled());
            page.SelectAllButton()->click();
            EXPECT_TRUE(page.NextButton()->isEnabled());
        } else {
            // Back keeps the choice.
            EXPECT_EQ(Texts(page.SelectedList()).last(), QStringLiteral("Last Name"));
        }
        page.accept();
        return page.result();
    });
    int separatorsShown = 0;
    Answer<CDlgImportSeparators>([&](CDlgImportSeparators &page) {
        ++separatorsShown;
        // One separator fewer than the seven offered on import, although both use the same page
        // class.
        EXPECT_EQ(page.ItemsBox()->count(), 6);
        SavePicture(page, QStringLiteral("export_separators"));
        // The first visit answers Back and the second accepts, so both this page and the variables
        // page are seen twice.
        if (separatorsShown == 1)
            return int(CDlgImportSeparators::kBack);
        page.accept();
        return page.result();
    });
    m_commands->m_saveFile = [this](int &filter) {
        // The filter is passed back through the reference. The name has no extension, and with
        // filter 1 the file is expected as "export.txt" and its code book as
        // "export_CodeBook.txt".
        filter = 1;
        return m_dir.filePath(QStringLiteral("export"));
    };
    m_frame->Action(FrameCommands::Export)->trigger();
    // No Category variable: the category page is skipped, and Back goes to the variables.
    EXPECT_FALSE(m_dialogs.contains(QStringLiteral("CDlgExportCategories")));
    EXPECT_EQ(variablesShown, 2);
    EXPECT_EQ(separatorsShown, 2);
    const QString data = QString::fromUtf8(FileBytes(m_dir.filePath(QStringLiteral("export.txt"))));
    // Lines end in CR LF, and the one item that contains the separator is the only one quoted.
    EXPECT_EQ(data, QStringLiteral("Student ID,Year,Last Name\r\nE1,2005,\"Ames, Jo\"\r\n"));
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("export_CodeBook.txt"))));
    // The one word at the end says where both files went.
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("The students were exported to %1, and the code book to %2.")
                                       .arg(m_dir.filePath(QStringLiteral("export.txt")),
                                            m_dir.filePath(QStringLiteral("export_CodeBook.txt")))});
}

// A value on the review says what the load does with it: a value the load refuses is marked
// with the load's reason, one outside the variable's bounds loads and widens them; the note
// says so, and how to change that.
TEST_F(WizardTest, ReviewSaysWhyAValueIsMarked)
{
    const QString path = WriteFile(QStringLiteral("scores.csv"), "Student ID,Math,Rate\nS1,350,1.5\nS2,412,2.25\n"
                                                                 "S3,abc,7.125\nS4,,9\n");
    CImportMatchState state;
    std::unique_ptr<TextParser> parser = OpenParser(path, 1, state);
    // The pairing is written by hand into a copy of the column records, which leaves out the
    // matching page and gives exact control over type and bounds.
    CImportColumnArray columns = state.columns;
    ASSERT_EQ(columns.size(), 3u);
    columns[0].m_nColumn = kColumnStudentID;
    columns[0].m_strVarName = QStringLiteral("Student ID");
    // Fills in the fields of a column record that this test needs for a paired numeric variable,
    // bounds included.
    const auto pair = [](CImportColumn &record, int column, int type, const char *name, float low, float high) {
        record.m_nColumn = column;
        record.m_nType = type;
        record.m_strVarName = QString::fromLatin1(name);
        record.m_fLowerBound = low;
        record.m_fUpperBound = high;
    };
    pair(columns[1], 89, CT_NUMBER, "Math Score", 300, 400);
    pair(columns[2], kDecimal, CT_DECIMAL, "Rate", 0, 2.5f);
    ScriptedMatchPrompts prompts;
    CDlgImportColumnItems page(*parser, columns, prompts);

    struct Case
    {
        int pair;
        QStringList why; // per item, empty when it passes
        QString note;
    };
    // For Math Score 300 to 400, 350 passes, 412 loads and moves the upper end to 412, abc is
    // refused and the empty item passes. For Rate 0 to 2.5, 1.5 and 2.25 pass, 7.125 is refused
    // for its third decimal, and 9 loads and moves the upper end to 9. Student ID has no marks and
    // so no note.
    const Case cases[] = {
        {1,
         {QString(), QStringLiteral("outside 300 - 400: widens the range"),
          QStringLiteral("couldn't convert string abc to integer."), QString()},
         QStringLiteral("1 value(s) lie outside the range 300 - 400 of Math Score. They load, and the import widens "
                        "the range to 300 - 412. 1 marked value(s) cannot be stored in Math Score, so the import will "
                        "refuse the file. To change the variable's bounds or type, press \"Edit Variable\".")},
        {2,
         {QString(), QString(), QStringLiteral("the decimal number 7.125 has more than 2 decimal places."),
          QStringLiteral("outside 0 - 2.5: widens the range")},
         QStringLiteral("1 value(s) lie outside the range 0 - 2.5 of Rate. They load, and the import widens the range "
                        "to 0 - 9. 1 marked value(s) cannot be stored in Rate, so the import will refuse the file. To "
                        "change the variable's bounds or type, press \"Edit Variable\".")},
        {0, {QString(), QString(), QString(), QString()}, QString()},
    };
    // Checked before a pair is selected, because this line covers the whole import and not one
    // variable.
    EXPECT_EQ(page.Widening()->text(),
              QStringLiteral("Values outside a variable's range load, and the import widens the range to take them: "
                             "Math Score 300 - 400 becomes 300 - 412; Rate 0 - 2.5 becomes 0 - 9."));
    // The note's visibility is tested in the loop, and that can be true only once the page is
    // shown.
    page.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pair);
        page.PairList()->setCurrentItem(page.PairList()->topLevelItem(c.pair));
        QStringList why;
        for (int i = 0; i < page.ItemList()->topLevelItemCount(); ++i)
            why << page.ItemList()->topLevelItem(i)->text(1);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(page.Note()->isVisible(), !c.note.isEmpty());
        if (!c.note.isEmpty()) {
            EXPECT_EQ(page.Note()->text(), c.note);
        }
    }
    // The last case left Student ID selected, which has no marks, so Math Score is picked again
    // for the picture.
    page.PairList()->setCurrentItem(page.PairList()->topLevelItem(1));
    EXPECT_TRUE(page.grab().save(QStringLiteral("import_review_marks.png")));
}

// The export page shows each variable with the picture of its type, the same pictures as the
// import page's legend: Category, Text, Number, Decimal and Date, background then annual.
TEST_F(WizardTest, ExportPageShowsEachVariablesTypePicture)
{
    CDatabaseDesc &dictionary = m_doc.m_dictionary;
    // The background variables after Student ID are all marked as used, and the annual ones below
    // get a year, so that the page has variables of many types to list.
    for (int column = 1; column < dictionary.GetPerennialCount(); ++column) {
        CPerennialColumnDesc desc;
        ASSERT_TRUE(dictionary.GetPerennialColumnDesc(column, desc));
        desc.SetUsed();
        ASSERT_TRUE(dictionary.SetPerennialColumnDesc(column, desc));
    }
    for (const int column : {88, 89, 110, 144 - 1}) {
        CAnnualColumnDesc desc;
        ASSERT_TRUE(dictionary.GetAnnualColumnDesc(column, desc));
        desc.AddYear(2005);
        ASSERT_TRUE(dictionary.SetAnnualColumnDesc(column, desc));
    }
    // The order matters: a type's place in this array is its offset within a group of pictures.
    const int legendOrder[] = {CT_CATEGORY, CT_TEXT, CT_NUMBER, CT_DECIMAL, CT_DATE};
    CFilterList groups;
    CDlgExportVariables page(m_doc, groups);
    QStringList types;
    for (int row = 0; row < page.AvailableList()->count(); ++row) {
        // The page keeps the dictionary column of each available row at the same index as the row
        // in the list.
        const int column = page.m_aAvailable[static_cast<size_t>(row)];
        const int type = dictionary.GetColumnType(column);
        const auto place = std::find(std::begin(legendOrder), std::end(legendOrder), type);
        if (place == std::end(legendOrder))
            continue; // Yes/No has no picture of its own
        types << QString::number(type);
        // Background pictures start at 6 and annual ones at 11. A background Text variable, at
        // place 1, gives 6 + 1 = 7, and an annual Decimal one, at place 3, gives 11 + 3 = 14.
        const int image = (column < dictionary.GetPerennialCount() ? 6 : 11) + int(place - std::begin(legendOrder));
        const QListWidgetItem *item = page.AvailableList()->item(row);
        // The expected picture is converted to the format of the shown one, as images in different
        // formats can compare unequal even when they look the same.
        EXPECT_EQ(item->icon().pixmap(CTypeImages::kWidth, CTypeImages::kHeight).toImage(),
                  CTypeImages::Image(image).convertToFormat(
                      item->icon().pixmap(CTypeImages::kWidth, CTypeImages::kHeight).toImage().format()))
            << item->text().toStdString() << " of type " << type;
    }
    // Guards the loop above, which would pass without checking anything if the list were empty or
    // held only types without a picture.
    types.removeDuplicates();
    EXPECT_GE(types.size(), 4) << "the rows cover most of the types";
    page.resize(560, 520);
    EXPECT_TRUE(page.grab().save(QStringLiteral("export_type_icons.png")));
}

TEST_F(WizardTest, AFailedExportIsTold)
{
    Answer<CDlgExportVariables>([](CDlgExportVariables &page) {
        page.IgnoreRestButton()->click();
        page.accept();
        return page.result();
    });
    // The folder does not exist, so the output file cannot be created there.
    m_commands->m_saveFile = [this](int &) { return m_dir.filePath(QStringLiteral("no/such/folder/out.csv")); };
    m_frame->Action(FrameCommands::Export)->trigger();
    // Stops here if the count is wrong, since the next line reads the first message. Exactly one
    // also means that no success message followed the failure.
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].contains(QStringLiteral("could not be created"))) << m_boxes[0].toStdString();
}

} // namespace
