/*
 * Checks the label and legend controls in two ways: by drawing them onto an in-memory canvas and
 * looking for ink, and by storing them in a test database and loading them back. The drawing tests
 * look at where dark pixels fall instead of comparing whole pictures, which leaves room for small
 * differences between fonts. The database tests cover the merge of an instance into a definition,
 * repeated saves, and a stored colour that the legend refuses.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLegend.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

TEST(Label, DefaultsShowItsNameCentredAtTheTop)
{
    CRCtrlLabel label;
    EXPECT_EQ(label.m_strText, "Label");
    EXPECT_EQ(label.m_nAlign, TA_CENTER | TA_TOP);
    EXPECT_EQ(label.m_lf.lfHeight, 15);
    EXPECT_TRUE(label.m_lf.lfItalic);
    EXPECT_EQ(label.m_lf.lfFaceName, "Verdana");
}

// Where the ink of a label 200 by 50 at 100 dpi lies, in logical units.
QRect InkBox(CRCtrlLabel &label)
{
    // The canvas is 10 units larger than the label each way, so ink that spills past the right or
    // bottom edge is still seen. Subtracting 2 undoes the margin: pixel 2 is logical unit 0. A
    // label without dark pixels gives an empty box.
    Canvas canvas(210, 60, 100);
    label.Draw(&canvas.dc(), CRect(0, 0, 200, 50));
    const QImage &image = canvas.image();
    QRect box;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 210; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x - 2, y - 2, 1, 1);
    return box;
}

TEST(Label, AlignmentPlacesTheTextInsideItsRectangle)
{
    CRCtrlLabel label;
    label.m_strText = "Wide text";
    label.m_nAlign = TA_CENTER | TA_BASELINE;
    const QRect middle = InkBox(label);
    // Centred on x 98 with the baseline on y 23.
    EXPECT_NEAR(middle.center().x(), 98, 2);
    EXPECT_LE(middle.bottom(), 24);
    EXPECT_GE(middle.bottom(), 20);
    label.m_nAlign = TA_RIGHT | TA_BOTTOM;
    const QRect corner = InkBox(label);
    EXPECT_GE(corner.right(), 190);
    EXPECT_LE(corner.right(), 198);
    EXPECT_GE(corner.bottom(), 40);
    EXPECT_LE(corner.bottom(), 48);
}

TEST(Legend, ColourCodesAndTheSquare)
{
    CRCtrlLegend legend;
    EXPECT_EQ(legend.m_strName, "Legend");
    EXPECT_EQ(legend.GetColor(), CLR_RED);
    legend.SetColor(CLR_GREEN);
    // The refused code must leave the earlier green in place, which the next line checks.
    EXPECT_THROW(legend.SetColor(4), CCustomException);
    EXPECT_EQ(legend.GetColor(), CLR_GREEN);
    legend.m_strTitle = "On track";
    for (int dpi : {100, 300}) {
        Canvas canvas(6 * dpi, dpi / 2, dpi);
        // Drawing at 100 and 300 dpi shows that the square and caption scale with the resolution;
        // unit is the number of pixels to a hundredth of an inch, 1 and then 3.
        legend.Draw(&canvas.dc(), CRect(0, 0, 600, 20));
        // 0.15 inch of green from the window origin's two units in; the caption past 0.2 inch.
        const int unit = dpi / 100;
        EXPECT_EQ(canvas.image().pixel(10 * unit, 10 * unit) & 0xFFFFFF, 0x00B000u) << dpi;
        bool caption = false;
        // The search starts just past 0.2 inch plus the margin, 20 + 2 units, so at 300 dpi from
        // pixel 69, where the green square cannot be mistaken for text.
        for (int x = 23 * unit; x < 120 * unit && !caption; ++x)
            for (int y = 0; y < 17 * unit && !caption; ++y)
                caption = qGray(canvas.image().pixel(x, y)) < 128;
        EXPECT_TRUE(caption) << dpi;
    }
}

class LabelDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

TEST_F(LabelDb, InstanceReplacesEachPartOfTheAlignmentApart)
{
    Sql("INSERT INTO [_CTRL_Label] VALUES ('{L}', 'Arial', 700, 0, 1, 20, 7, 'Hello', 2)");
    // Horizontal 2 (right) is flagged and replaces the definition's centre. Vertical 0 and Courier
    // carry no flag, so bottom and Arial stay.
    Sql("INSERT INTO [_DATA_Label] ([Instance ID], [Control ID], [HAlign], [VAlign], [Text], [FontFace], "
        "[Use_HAlign], [Use_Text]) VALUES ('{I}', '{L}', 2, 0, 'Ann', 'Courier', 1, 1)");
    CRCtrlLabel definition;
    ASSERT_EQ(definition.Load(&m_db, QString(), "{L}", QString()), RC_OK);
    EXPECT_EQ(definition.m_nAlign, TA_CENTER | TA_BOTTOM);
    EXPECT_EQ(definition.m_lf.lfFaceName, "Arial");
    EXPECT_EQ(definition.m_lf.lfWeight, 700);
    EXPECT_TRUE(definition.m_lf.lfUnderline);
    CRCtrlLabel label;
    ASSERT_EQ(label.Load(&m_db, QString(), "{L}", "{I}"), RC_OK);
    EXPECT_EQ(label.m_nAlign, TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(label.m_strText, "Ann");
    EXPECT_EQ(label.m_lf.lfFaceName, "Arial");
}

TEST_F(LabelDb, SaveThenLoadGivesTheSameControls)
{
    CRCtrlLabel label;
    label.m_strText = "Student: Ann";
    label.m_nAlign = TA_LEFT | TA_BASELINE;
    label.m_lf.lfWeight = 700;
    ASSERT_EQ(label.Save(&m_db, QString()), RC_OK);
    // The second save must replace the first row, not add another: the count below stays 1.
    ASSERT_EQ(label.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT COUNT(*), [HAlign], [VAlign] FROM [_CTRL_Label]"), "1|0|1");
    CRCtrlLabel back;
    ASSERT_EQ(back.Load(&m_db, QString(), label.m_strID, QString()), RC_OK);
    EXPECT_EQ(back.m_strText, label.m_strText);
    EXPECT_EQ(back.m_nAlign, label.m_nAlign);
    // Equal ink boxes also cover the font fields that are not compared one by one.
    EXPECT_EQ(InkBox(back), InkBox(label));

    CRCtrlLegend legend;
    legend.SetColor(CLR_YELLOW);
    legend.m_strTitle = "Close";
    ASSERT_EQ(legend.Save(&m_db, QString()), RC_OK);
    CRCtrlLegend again;
    ASSERT_EQ(again.Load(&m_db, QString(), legend.m_strID, QString()), RC_OK);
    EXPECT_EQ(again.GetColor(), CLR_YELLOW);
    EXPECT_EQ(again.m_strTitle, "Close");
    EXPECT_EQ(GetControlClass(&m_db, 6), JOV_RUNTIME_CLASS(CRCtrlLabel));
    EXPECT_EQ(GetControlClass(&m_db, 2), JOV_RUNTIME_CLASS(CRCtrlLegend));
}

TEST_F(LabelDb, AStoredLegendColourOutsideTheCodesFailsItsLoad)
{
    // 9 is not a legend colour code. The load has to report failure and leave the default red.
    Sql("INSERT INTO [_CTRL_Legend] VALUES ('{G}', 9, 'Bad')");
    CRCtrlLegend legend;
    EXPECT_EQ(legend.Load(&m_db, QString(), "{G}", QString()), E_FAIL);
    EXPECT_EQ(legend.GetColor(), CLR_RED);
}

} // namespace
