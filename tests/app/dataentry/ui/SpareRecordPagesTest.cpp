#include "app/document/CommandsFixture.h"
#include "app/document/ui/UiTestSupport.h"

#include "app/dataentry/StudentRecordSources.h"
#include "app/dataentry/ui/PropPageGeneric.h"
#include "app/dataentry/ui/PropPageNRT.h"
#include "app/dataentry/ui/PropPageName.h"
#include "app/dataentry/ui/PropPageTeachers.h"
#include "app/dataentry/ui/SheetStudentEdit.h"

#include <QComboBox>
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
        Exec("UPDATE [AnnualBackground] SET [Attendance] = 0, [Teacher ID 1] = 0, [Teacher ID 2] = 501, [Teacher ID 3] = 777, "
             "[Teacher ID 4] = 0, [Teacher ID 5] = 0, [Teacher ID 6] = 0, [Teacher ID 7] = 0");
        Exec("INSERT INTO [Teachers] ([Teacher ID], [Teacher Name], [Class ID]) VALUES (501, 'Ms Park', 3)");
    }
};

TEST_F(SpareRecordPagesTest, TeachersPageListsTheSlotsAndSavesTheTeacherLeft)
{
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
    EXPECT_EQ(entries, QStringList({"Empty", "Ms Park", "ID # 777", "Empty", "Empty", "Empty", "Empty"}));

    page->OnSelectionChanged(1);
    EXPECT_EQ(page->FieldEdit(92)->text(), "Ms Park");
    EXPECT_EQ(page->FieldEdit(93)->text(), "3");
    page->FieldEdit(93)->setText("12");
    page->OnSelectionChanged(2); // leaving Ms Park saves her; 777 gets a row of its own
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT [Class ID] FROM [Teachers] WHERE [Teacher ID] = 501", "Class ID"), 12);
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT COUNT(*) AS N FROM [Teachers] WHERE [Teacher ID] = 777", "N"), 1);
    EXPECT_TRUE(sheet.m_bChanged);
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(page->m_nTeacherSlot, -1);
}

TEST_F(SpareRecordPagesTest, GenericNameAndNumberPagesExchangeTheirValues)
{
    CStudentRecordSources sources(m_doc.GetDatabase(), {"17"}, {2003}, 0);
    ASSERT_TRUE(sources.RequeryStudent());
    CPropPageGeneric generic;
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
    EXPECT_EQ(m_doc.ExecuteScalar("SELECT COUNT(*) AS N FROM [StudentBackground] WHERE [First Name] = 'Anna'", "N"), 1);

    CPropPageName name;
    name.m_strStudentID = "17";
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
