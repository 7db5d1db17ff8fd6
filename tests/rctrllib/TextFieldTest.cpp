/*
 * Covers a field made of a title block and a text block: how it is painted, how it joins a
 * neighbour in a report layout, and how it is stored. The drawing checks read single pixels or
 * scan a row of an off-screen canvas. The database test saves a field, loads it with and without
 * an instance, and compares values and pictures.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlTextField.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

TEST(TextField, TitleBlockBlackFieldBlockGrey)
{
    CRCtrlTextField field;
    EXPECT_EQ(field.m_strTitle, "TextField");
    EXPECT_EQ(field.m_strText, "Text");
    Canvas canvas(410, 40, 100);
    field.Draw(&canvas.dc(), CRect(0, 0, 400, 30));
    const QImage &image = canvas.image();
    EXPECT_EQ(LogicalColour(image, 100, 3), 0x000000u); // the title block, 135 wide
    EXPECT_EQ(LogicalColour(image, 300, 3), 0xC0C0C0u); // the field block
    EXPECT_EQ(LogicalColour(image, 1, 1), 0xFFFFFFu); // outside the round left end
}

TEST(TextField, AFieldMeetingAnotherReachesIntoItsRoundEnd)
{
    CRCtrlReport report;
    auto add = [&](const QString &text, const CRect &rect) {
        auto field = std::make_unique<CRCtrlTextField>();
        field->m_strText = text;
        field->m_strName = text; // names are unique within a container
        // Taken before the move, which leaves field empty; the test needs it later to read the
        // state of a field the layout holds.
        CRCtrlTextField *raw = field.get();
        std::unique_ptr<CRCtrl> ctrl = std::move(field);
        EXPECT_TRUE(report.m_pBaseLayout->AddChild(ctrl, rect));
        return raw;
    };
    // The first field ends at x 300, where the second begins, on the same rows. Only the field
    // whose right end touches a neighbour counts as joined.
    CRCtrlTextField *left = add("left", CRect(20, 60, 300, 90));
    CRCtrlTextField *right = add("right", CRect(300, 60, 580, 90));
    Canvas canvas(800, 300, 100);
    report.m_pBaseLayout->Draw(&canvas.dc(), CRect(0, 0, 750, 250));
    EXPECT_TRUE(left->m_bJoined);
    EXPECT_FALSE(right->m_bJoined);
    // No white between the two: the left field's grey reaches into the right one's round end.
    const QImage &image = canvas.image();
    // Near the top, where two plain round ends would leave a wedge of white between them.
    const int y = right->GetDeviceRect().top + 5;
    int white = 0;
    // The scan starts and stops 30 pixels inside the outer edges, so the round ends at the far
    // left and right add no white. The mask drops the alpha byte of the pixel.
    for (int x = left->GetDeviceRect().left + 30; x < right->GetDeviceRect().right - 30; ++x)
        white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_LE(white, 2); // the two curves meet to within the rounding of device pixels
}

class TextFieldDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

TEST_F(TextFieldDb, InstanceGroupsAndRoundTrip)
{
    CRCtrlTextField field;
    field.m_strTitle = "Grade";
    field.m_strText = "(grade)";
    field.m_lfField.lfWeight = 700;
    field.m_crField = RGB(200, 220, 255);
    ASSERT_EQ(field.Save(&m_db, QString()), RC_OK);
    ASSERT_EQ(field.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT COUNT(*), [Title], [FieldWeight], [TitleFace] FROM [_CTRL_TextField]"),
              "1|Grade|700|Verdana");
    // Only Use_Text is set, so the text becomes 7 while 'Courier' and 'Other' are ignored.
    Sql("INSERT INTO [_DATA_TextField] ([Instance ID], [Control ID], [Text], [Use_Text], [FieldFace], [Title]) "
        "VALUES ('{I}', '" +
        field.m_strID + "', '7', 1, 'Courier', 'Other')");
    CRCtrlTextField back;
    ASSERT_EQ(back.Load(&m_db, QString(), field.m_strID, "{I}"), RC_OK);
    EXPECT_EQ(back.m_strText, "7");
    EXPECT_EQ(back.m_strTitle, "Grade");
    EXPECT_EQ(back.m_lfField.lfFaceName, "Verdana");
    EXPECT_EQ(back.m_lfField.lfWeight, 700);
    EXPECT_EQ(back.m_crField, RGB(200, 220, 255));
    // Loaded without an instance, this one must look like the saved field; back would differ,
    // since its text is now 7.
    CRCtrlTextField plain;
    ASSERT_EQ(plain.Load(&m_db, QString(), field.m_strID, QString()), RC_OK);
    Canvas a(410, 40, 100), b(410, 40, 100);
    field.Draw(&a.dc(), CRect(0, 0, 400, 30));
    plain.Draw(&b.dc(), CRect(0, 0, 400, 30));
    EXPECT_EQ(a.image(), b.image());
    EXPECT_EQ(GetControlClass(&m_db, 14), JOV_RUNTIME_CLASS(CRCtrlTextField));
}

} // namespace
