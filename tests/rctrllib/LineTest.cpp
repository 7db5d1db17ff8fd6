/*
 * Checks the line control's slant, its drawn course and its storage. Drawing is probed at the
 * middle and near two corners of a square, and the database tests compare stored columns with the
 * loaded fields, including a load whose row does not exist.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ControlTypes.h"
#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrlLine.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <gtest/gtest.h>

namespace {

TEST(Line, SlantIsUpOrDown)
{
    CRCtrlLine line;
    EXPECT_EQ(line.m_strName, "Line");
    EXPECT_EQ(line.GetSlant(), SLANT_UP);
    line.SetSlant(SLANT_DOWN);
    // A value other than up or down throws and leaves the slant set before it.
    EXPECT_THROW(line.SetSlant(2), CCustomException);
    EXPECT_EQ(line.GetSlant(), SLANT_DOWN);
}

TEST(Line, RunsFromCornerToCorner)
{
    for (unsigned slant : {SLANT_UP, SLANT_DOWN}) {
        CRCtrlLine line;
        line.SetSlant(slant);
        Canvas canvas(120, 120, 100);
        line.Draw(&canvas.dc(), CRect(0, 0, 100, 100));
        const QImage &image = canvas.image();
        // Device y grows downwards, so a line slanting up starts at the bottom left and a line
        // slanting down at the top left. Both cross the centre.
        const bool up = slant == SLANT_UP;
        EXPECT_TRUE(Inked(image, 48, 48, 52, 52));
        EXPECT_EQ(Inked(image, 5, 5, 10, 10), !up) << slant;
        EXPECT_EQ(Inked(image, 5, 90, 10, 95), up) << slant;
    }
}

class LineDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
};

TEST_F(LineDb, StoredSlantColourAndThicknessRoundTrip)
{
    CRCtrlLine fresh;
    ASSERT_EQ(fresh.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [SlantUp], [Color], [Thickness] FROM [_CTRL_Line]"), "-1|0|2"); // a stored Yes is -1
    Sql("INSERT INTO [_CTRL_Line] VALUES ('{D}', 0, 255, 5)");
    CRCtrlLine line;
    // No instance row exists for this job, yet the load succeeds with the definition's values.
    ASSERT_EQ(line.Load(&m_db, QString(), "{D}", "{ANY JOB}"), RC_OK);
    EXPECT_EQ(line.GetSlant(), SLANT_DOWN);
    EXPECT_EQ(line.m_crColor, COLORREF(255));
    EXPECT_EQ(line.m_nThickness, 5);
    ASSERT_EQ(line.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [SlantUp], [Color], [Thickness] FROM [_CTRL_Line] WHERE [Control ID] = '{D}'"), "0|255|5");
    CRCtrlLine missing;
    // The 9 must give way to the default thickness 2, as a load resets the fields even when it
    // finds no row.
    missing.m_nThickness = 9;
    EXPECT_EQ(missing.Load(&m_db, QString(), "{NONE}", QString()), RC_ROW_MISSING);
    EXPECT_EQ(missing.m_nThickness, 2);
    EXPECT_EQ(GetControlClass(&m_db, 13), JOV_RUNTIME_CLASS(CRCtrlLine));
}

} // namespace
