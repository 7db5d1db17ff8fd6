/*
 * Drives the student edit pages against a project database: a page gets its records and the
 * dictionary, its controls are read or changed, and the tables are queried with SQL to see what
 * was saved. The teachers page works slot by slot. OnSetActive fills the list, OnSelectionChanged
 * saves the teacher being left before showing the next one, and OnKillActive saves the one still
 * on the page. SetUp writes the rows that all expected texts, slot numbers and dates here rely on.
 */
#include "app/document/CommandsFixture.h"
#include "app/document/ui/UiTestSupport.h"

#include "app/dataentry/StudentRecordSources.h"
#include "app/dataentry/ui/PropPageGeneric.h"
#include "app/dataentry/ui/PropPageNRT.h"
#include "app/dataentry/ui/PropPageName.h"
#include "app/dataentry/ui/PropPageTeachers.h"
#include "app/dataentry/ui/SheetStudentEdit.h"

#include "platform/ui/MessageBox.h"
#include "tools/RawDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

class SpareRecordPagesTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        ASSERT_TRUE(m_doc.AddStudentRecords(QStringLiteral("17"), 2003, TRUE));
        Exec("UPDATE [StudentBackground] SET [First Name] = 'Ann'");
        // The slots cover three cases: 0 is no teacher, 501 gets a row in Teachers below, and 777
        // is referred to without having one. The list index is one less than the number in the
        // column name, so [Teacher ID 2] = 501 sits at index 1.
        Exec(
            "UPDATE [AnnualBackground] SET [Attendance] = 0, [Teacher ID 1] = 0, [Teacher ID 2] = 501, [Teacher ID 3] = 777, "
            "[Teacher ID 4] = 0, [Teacher ID 5] = 0, [Teacher ID 6] = 0, [Teacher ID 7] = 0");
        Exec("INSERT INTO [Teachers] ([Teacher ID], [Teacher Name], [Class ID]) VALUES (501, 'Ms Park', 3)");
    }
};

TEST_F(SpareRecordPagesTest, TeachersPageListsTheSlotsAndSavesTheTeacherLeft)
{
    // Declared before the sheet, which is handed a pointer to it, so that it is destroyed after
    // the sheet.
    CStudentRecordSources sources(m_doc.GetDatabase(), {"17"}, {2003}, 0);
    ASSERT_TRUE(sources.RequeryStudent());
    CSheetStudentEdit sheet;
    sheet.SetRecordSources(&sources);
    auto *page = new CPropPageTeachers(&sheet);
    page->Initialize(&sheet, &m_doc.m_dictionary);
    ASSERT_TRUE(page->OnSetActive());
    QStringList entries;
    for (int i = 0; i < page->TeacherList()->count(); ++i)
        entries << page->TeacherList()->itemText(i);
    // Only 501 can be shown by name; 777 has no Teachers row to take a name from, so its ID is
    // shown instead.
    EXPECT_EQ(entries, QStringList({"Empty", "Ms Park", "ID # 777", "Empty", "Empty", "Empty", "Empty"}));

    page->OnSelectionChanged(1);
    EXPECT_EQ(page->FieldEdit(92)->text(), "Ms Park");
    EXPECT_EQ(page->FieldEdit(93)->text(), "3");
    // Differs from the 3 stored by SetUp, so finding 12 in the table later proves that the edit
    // was written.
    page->FieldEdit(93)->setText("12");
    page->OnSelectionChanged(2); // leaving Ms Park saves her; 777 gets a row of its own
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT [Class ID] FROM [Teachers] WHERE [Teacher ID] = 501", "Class ID"), 12);
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT COUNT(*) AS N FROM [Teachers] WHERE [Teacher ID] = 777", "N"), 1);
    EXPECT_TRUE(sheet.m_bChanged);
    EXPECT_TRUE(page->OnKillActive());
    // Leaving the page also drops the chosen slot; -1 means that no teacher is on the page.
    EXPECT_EQ(page->m_nTeacherSlot, -1);
}

// The page with its date's day edit gone, as a page of another layout might have it.
class TeachersPageWithoutDay : public CPropPageTeachers
{
public:
    // Cleared after the base constructor has run, so the month and year entries are left as they
    // were.
    explicit TeachersPageWithoutDay(QWidget *parent) : CPropPageTeachers(parent) { m_aDateEdits[kDay] = nullptr; }
};

// Adds a stored date for teacher 501 and records the text of each message box, answering OK, so
// that a refused save neither waits for a user nor goes unnoticed.
class TeachersPageTest : public SpareRecordPagesTest
{
protected:
    void SetUp() override
    {
        SpareRecordPagesTest::SetUp();
        Exec("UPDATE [Teachers] SET [Optional Teacher Date 1] = 36965 WHERE [Teacher ID] = 501"); // 3/15/2001
        // The responder is shared by all message boxes and captures this fixture, so the previous
        // one is kept and put back in TearDown; otherwise later boxes would call into a destroyed
        // object.
        m_previous = CMessageBox::SetResponder([this](const CMessageBox::Request &request) {
            m_boxes << request.text;
            return CMessageBox::Result::Ok;
        });
        // Can only be made here, once the base SetUp has prepared the document whose database it
        // uses.
        m_sources =
            std::make_unique<CStudentRecordSources>(m_doc.GetDatabase(), QStringList{"17"}, std::vector<int>{2003}, 0);
        ASSERT_TRUE(m_sources->RequeryStudent());
        m_sheet.SetRecordSources(m_sources.get());
    }
    void TearDown() override
    {
        CMessageBox::SetResponder(std::move(m_previous));
        SpareRecordPagesTest::TearDown();
    }

    QStringList DateTexts(const CPropPageTeachers &page) const
    {
        return {page.DateEdit(CPropPageTeachers::kMonth)->text(), page.DateEdit(CPropPageTeachers::kDay)->text(),
                page.DateEdit(CPropPageTeachers::kYear)->text()};
    }
    void TypeDate(CPropPageTeachers &page, const char *month, const char *day, const char *year)
    {
        page.DateEdit(CPropPageTeachers::kMonth)->setText(QString::fromLatin1(month));
        page.DateEdit(CPropPageTeachers::kDay)->setText(QString::fromLatin1(day));
        page.DateEdit(CPropPageTeachers::kYear)->setText(QString::fromLatin1(year));
    }
    double StoredDate(int teacher)
    {
        const RawDatabase raw(m_app.m_strDatabaseName);
        return raw
            .Texts(QStringLiteral("SELECT quote([Optional Teacher Date 1]) FROM [Teachers] WHERE [Teacher ID] = %1")
                       .arg(teacher))
            .value(0, QStringLiteral("-1"))
            .toDouble();
    }

    std::unique_ptr<CStudentRecordSources> m_sources;
    // Declared after m_sources and therefore destroyed before it, so the sheet does not outlive
    // the records it was given.
    CSheetStudentEdit m_sheet;
    QStringList m_boxes;
    CMessageBox::Responder m_previous;
};

TEST_F(TeachersPageTest, ShowsTheTeacherIdAndTheThreePartDateAndSavesTheDate)
{
    auto *page = new CPropPageTeachers(&m_sheet);
    page->Initialize(&m_sheet, &m_doc.m_dictionary);
    ASSERT_TRUE(page->OnSetActive());
    page->OnSelectionChanged(1);
    EXPECT_EQ(page->FieldEdit(91)->text(), "501");
    EXPECT_TRUE(page->FieldEdit(91)->isReadOnly());
    EXPECT_EQ(DateTexts(*page), QStringList({"3", "15", "2001"}));

    page->resize(420, 560);
    page->show();
    const QString picture = QDir(m_dir.path()).filePath(QStringLiteral("teachers.png"));
    const QImage shown = page->grab().toImage();
    EXPECT_TRUE(shown.save(picture));
    EXPECT_FALSE(shown.isNull());

    // A refused date keeps the teacher on the page and tells why.
    TypeDate(*page, "13", "1", "2002");
    // Month 13 makes the save fail, so the move to slot 2 is given up: the slot stays 1 and the
    // stored day stays 36965.
    page->OnSelectionChanged(2);
    EXPECT_EQ(page->m_nTeacherSlot, 1);
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].contains("Opt Teach Date")) << m_boxes[0].toStdString();
    EXPECT_DOUBLE_EQ(StoredDate(501), 36965.0);

    TypeDate(*page, "4", "1", "2002");
    page->OnSelectionChanged(2); // leaving saves the date; 777 gets an empty row
    EXPECT_EQ(page->m_nTeacherSlot, 2);
    // 382 days after 36965: 365 from 3/15/2001 to 3/15/2002 and 17 more to 4/1/2002.
    EXPECT_DOUBLE_EQ(StoredDate(501), 37347.0); // 4/1/2002
    EXPECT_EQ(page->FieldEdit(91)->text(), "777");
    EXPECT_EQ(DateTexts(*page), QStringList({"", "", ""}));
    EXPECT_DOUBLE_EQ(StoredDate(777), 0.0);

    // Back to the first teacher, whose date is cleared: no date, stored as day 0.
    page->OnSelectionChanged(1);
    EXPECT_EQ(DateTexts(*page), QStringList({"4", "1", "2002"}));
    TypeDate(*page, "", "", "");
    // Saves without a change of selection, so this covers the second way a teacher's edits reach
    // the table.
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_DOUBLE_EQ(StoredDate(501), 0.0);
    EXPECT_TRUE(m_sheet.m_bChanged);
    // Still the one box from month 13: neither the valid date nor the empty one was refused.
    EXPECT_EQ(m_boxes.size(), 1);
}

TEST_F(TeachersPageTest, ADateWithoutItsDayEditIsReported)
{
    auto *page = new TeachersPageWithoutDay(&m_sheet);
    page->Initialize(&m_sheet, &m_doc.m_dictionary);
    ASSERT_TRUE(page->OnSetActive()); // no teacher chosen yet
    // Set directly, without OnSelectionChanged, so that the next OnSetActive is the call that has
    // to show a teacher's date and finds the day edit gone.
    page->m_nTeacherSlot = 1;
    EXPECT_FALSE(page->OnSetActive());
    EXPECT_EQ(
        m_boxes,
        QStringList({"ERROR PPTOSA11:  No edit control for day of Opt Teach Date\nPlease report to developer\n8-?"}));
}

TEST_F(SpareRecordPagesTest, GenericNameAndNumberPagesExchangeTheirValues)
{
    CStudentRecordSources sources(m_doc.GetDatabase(), {"17"}, {2003}, 0);
    ASSERT_TRUE(sources.RequeryStudent());
    CPropPageGeneric generic;
    // Three columns fill the first three positions and -1 leaves a position unused, which is why
    // Label(3) is empty. The values come from two tables: position 0 is the first name in
    // StudentBackground, position 1 the attendance in AnnualBackground.
    generic.Configure(&sources, &m_doc.m_dictionary, QStringLiteral("Extra"), {2, 30, 5, -1, -1, -1, -1, -1});
    EXPECT_EQ(generic.Label(1)->text(), m_doc.m_dictionary.GetColName(30));
    EXPECT_TRUE(generic.Label(3)->text().isEmpty());
    ASSERT_TRUE(generic.OnSetActive());
    EXPECT_EQ(generic.ValueEdit(0)->text(), "Ann");
    EXPECT_EQ(generic.ValueEdit(1)->text(), "0");
    EXPECT_EQ(generic.ValueList(2)->currentText(), "Missing");
    generic.ValueEdit(1)->setText("95");
    generic.ValueEdit(0)->setText("Anna");
    EXPECT_TRUE(generic.SaveInfo());
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT [Attendance] FROM [AnnualBackground]", "Attendance"), 95);
    // The name is checked by counting matching rows, since ExecuteScalar is compared with numbers
    // here.
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT COUNT(*) AS N FROM [StudentBackground] WHERE [First Name] = 'Anna'", "N"), 1);

    CPropPageName name;
    name.m_strStudentID = "17";
    // The order matters: false puts the member into the control and true reads it back, so the
    // value survives only if both directions work.
    name.DoDataExchange(false);
    name.DoDataExchange(true);
    EXPECT_EQ(name.m_strStudentID, "17");

    CPropPageNRT nrt;
    nrt.m_nValue1 = 4;
    nrt.DoDataExchange(false);
    EXPECT_TRUE(nrt.DoDataExchange(true));
    EXPECT_EQ(nrt.m_nValue1, 4);
}

} // namespace
