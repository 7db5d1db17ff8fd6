/*
 * Checks the single-value gauges (yes/no tab, thermometer, odometer and percent dial) in their
 * setters, geometry, drawing and storage. DrawAlone paints one control on a white canvas so that
 * single pixels can be compared, and SetterText turns a refused value into text. The database
 * tests save a control, change or add rows with plain SQL and load into a new object, so nothing
 * can survive in memory. They share the fixture YNDb, whichever gauge they are about. The last
 * test puts the gauges on one page and loads it with a broken row.
 */
#include "SqlRows.h"

#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrlOdometer.h"
#include "rctrllib/RCtrlPctBarGroup.h"
#include "rctrllib/RCtrlReport.h"
#include "rctrllib/RCtrlSpeedPct.h"
#include "rctrllib/RCtrlTherm.h"
#include "rctrllib/RCtrlYN.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/ReportsDb.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One control drawn alone on a white page of w by h pixels at 100 pixels per inch, so that
// a pixel is a hundredth of an inch.
QImage DrawAlone(CRCtrl &ctrl, int w, int h, const QString &pngName = QString())
{
    // At 100 pixels per inch the placement needs no conversion, so the expected pixels follow from
    // the logical units alone.
    Canvas canvas(w, h, 100);
    ctrl.Draw(&canvas.dc(), CRect(0, 0, w, h));
    QImage image = canvas.image();
    // With a name given, the picture is also written to rctrllib_pages under the current folder,
    // for looking at. The image returned is the same either way.
    if (!pngName.isEmpty()) {
        const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(pngName));
    }
    return image;
}

// Runs the call and gives the text of the CCustomException it throws, or a fixed text if it throws
// none, so one comparison checks both that the setter refused and what it said. Exceptions of
// other types pass through.
QString SetterText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CCustomException &e) {
        return e.GetErrorMessage();
    }
    return QStringLiteral("no exception");
}

TEST(Indicator, ColourCodesAndDefaults)
{
    CRCtrlYN yn;
    EXPECT_EQ(yn.GetColor(), CLR_RED);
    EXPECT_EQ(yn.GetValue(), 0u);
    EXPECT_EQ(yn.m_strName, QStringLiteral("YN"));
    yn.SetColor(3);
    EXPECT_EQ(yn.GetColor(), CLR_GREY);
    // The highest colour code is 3. A refused code must leave the colour as it was, which the next
    // check shows with the grey set before.
    EXPECT_EQ(SetterText([&] { yn.SetColor(4); }),
              QStringLiteral("CRCtrlYN::SetColor()\nValue must be CLR_RED, CLR_YELLOW, CLR_GREEN, or CLR_GREY."));
    EXPECT_EQ(yn.GetColor(), CLR_GREY);
    yn.SetValue(123456);
    EXPECT_EQ(yn.GetValue(), 123456u);
    yn.SetDefaultValues();
    EXPECT_EQ(yn.GetColor(), CLR_RED);
    EXPECT_EQ(yn.GetValue(), 0u);
}

// The design box is 180 by 30, or 6 to 1. A placement of 360 by 60 has the same proportions and
// keeps it; 180 by 60 is taller, so the height grows to 60; 720 by 60 is 12 to 1, so the width
// grows to 360. The origin stays at (0, 0), which puts the extra space below or to the right.
TEST(YN, LogicalSpaceKeepsTheDesignBoxAtTheTop)
{
    CRCtrlYN yn;
    DrawAlone(yn, 360, 60);
    EXPECT_EQ(yn.GetLogicalRect(), CRect(0, 0, 180, 30));
    DrawAlone(yn, 180, 60);
    EXPECT_EQ(yn.GetLogicalRect(), CRect(0, 0, 180, 60));
    DrawAlone(yn, 720, 60);
    EXPECT_EQ(yn.GetLogicalRect(), CRect(0, 0, 360, 30));
}

TEST(YN, DrawsTheTabInItsColour)
{
    CRCtrlYN yn;
    yn.SetColor(CLR_GREEN);
    yn.SetValue(1);
    yn.m_strTitle = QStringLiteral("Met the attendance goal");
    const QImage image = DrawAlone(yn, 360, 60, QStringLiteral("yn.png"));
    // Units map two pixels each from (-2, -2): unit (3, 12) lies in the round end, left of the letter.
    EXPECT_EQ(image.pixel(10, 28) & 0xFFFFFF, 0x00B000u);
    // Pixel (10, 2) is unit (3, -1), just above the box, and must still be the white of the page.
    EXPECT_EQ(image.pixel(10, 2) & 0xFFFFFF, 0xFFFFFFu);
}

// The database fixture of every gauge in these tests, with a short way to run SQL and read rows
// back as text.
class YNDb : public ReportsDbTest
{
protected:
    QString Sql(const char *sql) { return SqlRows(m_db.Handle(), sql); }
};

TEST_F(YNDb, AnyNonZeroValueSavesAsYesAndLoadsBack)
{
    for (unsigned value : {0u, 1u, 7u}) {
        CRCtrlYN yn;
        yn.SetValue(value);
        yn.SetColor(CLR_YELLOW);
        yn.m_strTitle = QStringLiteral("Homework");
        ASSERT_EQ(yn.Save(&m_db, QString()), RC_OK);
        CRCtrlYN loaded;
        ASSERT_EQ(loaded.Load(&m_db, QString(), yn.m_strID, QString()), RC_OK);
        // Only zero or not zero is kept by the column, so a stored 7 need not come back as 7.
        EXPECT_EQ(loaded.GetValue() != 0, value != 0) << value;
        EXPECT_EQ(loaded.GetColor(), CLR_YELLOW);
        EXPECT_EQ(loaded.m_strTitle, QStringLiteral("Homework"));
    }
    // The three saves each write a row of their own, and two of the values are not zero.
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM [_CTRL_YN] WHERE [Value] <> 0"), QStringLiteral("2"));
}

TEST_F(YNDb, InstanceRowOverridesOnlyWhatItFlags)
{
    CRCtrlYN yn;
    yn.SetValue(1);
    yn.m_strTitle = QStringLiteral("Definition");
    ASSERT_EQ(yn.Save(&m_db, QString()), RC_OK);
    // Each column differs from the definition, but only Use_Value is set. The load must take the
    // value 0 and ignore the title and the colour code 2.
    const QString insert =
        QStringLiteral(
            "INSERT INTO [_DATA_YN] ([Instance ID], [Control ID], [Color], [Title], [Value], [Use_Color], [Use_Title], "
            "[Use_Value]) VALUES ('job', '%1', 2, 'Job', 0, 0, 0, 1)")
            .arg(yn.m_strID);
    Sql(insert.toUtf8().constData());
    CRCtrlYN loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), yn.m_strID, QStringLiteral("job")), RC_OK);
    EXPECT_EQ(loaded.GetValue(), 0u);
    EXPECT_EQ(loaded.m_strTitle, QStringLiteral("Definition"));
    EXPECT_EQ(loaded.GetColor(), CLR_RED);
}

TEST_F(YNDb, StoredColourOutsideTheSetFailsTheLoad)
{
    CRCtrlYN yn;
    ASSERT_EQ(yn.Save(&m_db, QString()), RC_OK);
    // The update goes past SetColor, which would refuse a 9, so the load itself has to check the
    // code. A negative result means failure.
    Sql("UPDATE [_CTRL_YN] SET [Color] = 9");
    CRCtrlYN loaded;
    EXPECT_LT(loaded.Load(&m_db, QString(), yn.m_strID, QString()), 0);
}

// The value never exceeds the maximum: SetValue cuts it on the way in, and SetMax cuts a value
// already stored. The cut is final, so raising the maximum to 200 does not bring the earlier value
// back.
TEST(Therm, ValueIsCutToTheMaximum)
{
    CRCtrlTherm therm;
    therm.SetValue(150);
    EXPECT_EQ(therm.GetValue(), 100u);
    therm.SetMax(50);
    EXPECT_EQ(therm.GetValue(), 50u);
    therm.SetMax(200);
    EXPECT_EQ(therm.GetValue(), 50u);
    EXPECT_EQ(SetterText([&] { therm.SetOrientation(1); }),
              QStringLiteral("CRCtrlTherm::SetOrientation()\nOrientation must be HORIZONTAL or VERTICAL."));
    EXPECT_EQ(therm.GetOrientation(), VERTICAL);
}

TEST(Therm, ValueBarGeometry)
{
    struct Case
    {
        unsigned orientation, max, value;
        CRect bar;
    };
    // An upright bar grows from y 260 up to y 40, which is 220 units: half is 110, so its top is
    // at 150. A lying bar grows from x 30 to x 240, which is 210 units: one third is 70, so it
    // ends at 100. A maximum of 0 gives a bar without height instead of a division by zero.
    const Case cases[] = {
        {VERTICAL, 100, 0, {0, 260, 20, 260}},    {VERTICAL, 100, 100, {0, 40, 20, 260}},
        {VERTICAL, 100, 50, {0, 150, 20, 260}},   {HORIZONTAL, 100, 50, {30, 0, 135, 20}},
        {HORIZONTAL, 100, 100, {30, 0, 240, 20}}, {HORIZONTAL, 3, 1, {30, 0, 100, 20}},
        {VERTICAL, 0, 0, {0, 260, 20, 260}},
    };
    for (const Case &c : cases) {
        CRCtrlTherm therm;
        therm.SetOrientation(c.orientation);
        therm.SetMax(c.max);
        therm.SetValue(c.value);
        EXPECT_EQ(therm.GetValueBar(), c.bar) << c.orientation << " " << c.max << " " << c.value;
    }
}

TEST(Therm, LogicalSpaceAndCentre)
{
    CRCtrlTherm therm;
    Canvas canvas(10, 20, 100);
    // A placement of 1 by 14 has exactly the proportions of the 20 by 280 design box, so the
    // logical space stays that size even on a single pixel column.
    therm.Draw(&canvas.dc(), CRect(0, 0, 1, 14));
    EXPECT_EQ(therm.GetLogicalRect(), CRect(0, 0, 20, 280));
    therm.SetOrientation(HORIZONTAL);
    DrawAlone(therm, 560, 40);
    EXPECT_EQ(therm.GetLogicalRect(), CRect(0, 0, 280, 20));
    // Two pixels a unit from (-2, -2): the logical centre (135, 10) lands at (274, 24).
    EXPECT_EQ(therm.GetCenterPoint(), CPoint(274, 24));
}

TEST(Therm, DrawsTheBarInsideTheTube)
{
    CRCtrlTherm upright;
    upright.SetColor(CLR_GREEN);
    upright.SetValue(50);
    upright.m_strTitle = QStringLiteral("Math");
    const QImage image = DrawAlone(upright, 60, 840, QStringLiteral("therm_vertical.png"));
    // Three pixels a unit from (-2, -2): unit (10, 200) is in the bar, (10, 100) above it.
    EXPECT_EQ(image.pixel(36, 606) & 0xFFFFFF, 0x00B000u);
    EXPECT_EQ(image.pixel(36, 306) & 0xFFFFFF, 0xFFFFFFu);
    // The bar's corners are rounded off by the tube.
    EXPECT_EQ(image.pixel(9, 778) & 0xFFFFFF, 0xFFFFFFu);

    CRCtrlTherm lying;
    lying.SetOrientation(HORIZONTAL);
    lying.SetColor(CLR_RED);
    lying.SetValue(75);
    lying.m_strTitle = QStringLiteral("Read");
    DrawAlone(lying, 840, 60, QStringLiteral("therm_horizontal.png"));
}

TEST_F(YNDb, ThermRoundTripWithInstanceOverrides)
{
    CRCtrlTherm therm;
    therm.SetOrientation(HORIZONTAL);
    therm.SetMax(40);
    therm.SetValue(30);
    therm.SetColor(CLR_YELLOW);
    therm.m_strTitle = QStringLiteral("Attendance");
    ASSERT_EQ(therm.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Color], [Horizontal] <> 0, [Max], [Title], [Value] FROM [_CTRL_Therm]"),
              QStringLiteral("1|1|40|Attendance|30"));
    // The job row flags only Horizontal and Max. A Horizontal of 0 turns the gauge upright, while
    // value, colour and title come from the definition.
    const QString insert =
        QStringLiteral(
            "INSERT INTO [_DATA_Therm] ([Instance ID], [Control ID], [Color], [Horizontal], [Max], [Title], [Value], "
            "[Use_Color], [Use_Horizontal], [Use_Max], [Use_Title], [Use_Value]) "
            "VALUES ('job', '%1', 2, 0, 20, 'Job', 0, 0, 1, 1, 0, 0)")
            .arg(therm.m_strID);
    Sql(insert.toUtf8().constData());
    CRCtrlTherm loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), therm.m_strID, QStringLiteral("job")), RC_OK);
    EXPECT_EQ(loaded.GetOrientation(), VERTICAL);
    EXPECT_EQ(loaded.GetMax(), 20u);
    // The definition's 30 has to be cut after the job's maximum of 20 is known; otherwise the
    // gauge would hold more than its maximum.
    EXPECT_EQ(loaded.GetValue(), 20u); // cut down by the job's maximum
    EXPECT_EQ(loaded.GetColor(), CLR_YELLOW);
    EXPECT_EQ(loaded.m_strTitle, QStringLiteral("Attendance"));
}

TEST(Odometer, WheelsShowTheLastDigitsWithLeadingZeros)
{
    // Joins the wheels from left to right; WheelDigit counts them from 1. With four wheels 12345
    // loses its leading 1, and 42 is filled up with zeros.
    auto wheels = [](unsigned value, unsigned count) {
        QString digits;
        for (unsigned i = 1; i <= count; ++i)
            digits += QString::number(CRCtrlOdometer::WheelDigit(value, count, i));
        return digits;
    };
    EXPECT_EQ(wheels(12345, 4), QStringLiteral("2345"));
    EXPECT_EQ(wheels(12345, 1), QStringLiteral("5"));
    EXPECT_EQ(wheels(42, 4), QStringLiteral("0042"));
    EXPECT_EQ(wheels(0, 3), QStringLiteral("000"));
    // The largest 32-bit value shows that the digits are worked out without overflow: its last
    // four are 7295.
    EXPECT_EQ(wheels(4294967295u, 4), QStringLiteral("7295"));
}

// The first two arguments are the label widths, the third is the number of wheels. Three wheels
// fewer take off 60, so a wheel is 20 wide. A label of 40 adds only 30, because an empty one
// already reserves 10.
TEST(Odometer, CapsuleWidthReservesRoomForEmptyLabels)
{
    EXPECT_EQ(CRCtrlOdometer::CapsuleWidth(0, 0, 4), 110);
    EXPECT_EQ(CRCtrlOdometer::CapsuleWidth(40, 0, 4), 140);
    EXPECT_EQ(CRCtrlOdometer::CapsuleWidth(0, 0, 1), 50);
}

TEST(Odometer, DigitCountIsOneToFour)
{
    CRCtrlOdometer odometer;
    EXPECT_EQ(odometer.GetDigitCount(), 4u);
    EXPECT_EQ(odometer.m_strName, QStringLiteral("Odometer"));
    // 0 and 5 are the nearest values outside the range on either side.
    for (unsigned bad : {0u, 5u})
        EXPECT_EQ(SetterText([&] { odometer.SetDigitCount(bad); }),
                  QStringLiteral("CRCtrlOdometer::SetDigitCount()\nValue must be between 1 and 4."));
    odometer.SetDigitCount(1);
    EXPECT_EQ(odometer.GetDigitCount(), 1u);
}

TEST(Odometer, DrawsCentredCapsule)
{
    CRCtrlOdometer odometer;
    odometer.SetColor(CLR_YELLOW);
    odometer.SetValue(42);
    odometer.m_strTitle = QStringLiteral("Days absent");
    // 135 by 45 units at two pixels each; empty labels make the capsule 110 wide, so it
    // starts at unit 12 (origin 55 - 67) and spans pixels 24 to 244.
    const QImage image = DrawAlone(odometer, 270, 90, QStringLiteral("odometer.png"));
    EXPECT_EQ(odometer.GetLogicalRect(), CRect(0, 0, 135, 45));
    EXPECT_EQ(image.pixel(10, 24) & 0xFFFFFF, 0xFFFFFFu);
    // The units named here count from the capsule's left edge at pixel 24: (94 - 24) / 2 = 35 and
    // (60 - 24) / 2 = 18.
    EXPECT_EQ(image.pixel(94, 24) & 0xFFFFFF, 0xE0E000u); // unit 35, between the first two wheels
    EXPECT_EQ(image.pixel(60, 24) & 0xFFFFFF, 0u); // unit 18, in the first wheel
    odometer.m_strPreLabel = QStringLiteral("Total");
    odometer.m_strPostLabel = QStringLiteral("days");
    DrawAlone(odometer, 270, 90, QStringLiteral("odometer_labels.png"));
}

TEST_F(YNDb, OdometerRoundTripAndBadDigitCount)
{
    CRCtrlOdometer odometer;
    odometer.SetDigitCount(3);
    odometer.SetValue(987);
    odometer.SetColor(CLR_GREEN);
    odometer.m_strPreLabel = QStringLiteral("Pre");
    odometer.m_strPostLabel = QStringLiteral("Post");
    odometer.m_strTitle = QStringLiteral("Books");
    ASSERT_EQ(odometer.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Color], [DigitCount], [PreLabel], [PostLabel], [Title], [Value] FROM [_CTRL_Odometer]"),
              QStringLiteral("2|3|Pre|Post|Books|987"));
    CRCtrlOdometer loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), odometer.m_strID, QString()), RC_OK);
    EXPECT_EQ(loaded.GetDigitCount(), 3u);
    EXPECT_EQ(loaded.GetValue(), 987u);
    EXPECT_EQ(loaded.m_strPreLabel, QStringLiteral("Pre"));
    EXPECT_EQ(loaded.m_strPostLabel, QStringLiteral("Post"));
    // SetDigitCount would refuse a 5, so the bad count is written straight into the table. The
    // load must fail instead of giving an odometer with a wheel too many.
    Sql("UPDATE [_CTRL_Odometer] SET [DigitCount] = 5");
    CRCtrlOdometer refused;
    EXPECT_LT(refused.Load(&m_db, QString(), odometer.m_strID, QString()), 0);
}

TEST(SpeedPct, SettersRefuseOutOfRange)
{
    CRCtrlSpeedPct speed;
    EXPECT_EQ(speed.GetAvg(), 50u);
    EXPECT_EQ(speed.GetAvgSpan(), 4u);
    EXPECT_TRUE(speed.m_bShowRG);
    EXPECT_EQ(speed.m_strName, QStringLiteral("SpeedPct"));
    EXPECT_EQ(SetterText([&] { speed.SetAvg(101); }),
              QStringLiteral("CRCtrlSpeedPct::SetAvg()\nValue must be between 0 and 100."));
    EXPECT_EQ(SetterText([&] { speed.SetValue(101); }),
              QStringLiteral("CRCtrlSpeedPct::SetValue()\nValue must be between 0 and 100."));
    // The span may be neither 0 nor above 50. Both limits themselves are accepted in the calls
    // after this loop, and setting the span leaves the average alone.
    for (unsigned bad : {0u, 51u})
        EXPECT_EQ(SetterText([&] { speed.SetAvgSpan(bad); }),
                  QStringLiteral("CRCtrlSpeedPct::SetAvgSpan()\nValue must be between 1 and 50."));
    speed.SetAvgSpan(1);
    speed.SetAvgSpan(50);
    EXPECT_EQ(speed.GetAvgSpan(), 50u);
    EXPECT_EQ(speed.GetAvg(), 50u);
    EXPECT_EQ(speed.GetValue(), 0u);
    // The dial has no status colour.
    CRCtrlIndicator &indicator = speed;
    // Through the base class SetColor accepts even 77 without an exception, and GetColor still
    // gives 0. Code that handles gauges in general can therefore call both on a dial.
    indicator.SetColor(77);
    EXPECT_EQ(indicator.GetColor(), 0u);
}

TEST(SpeedPct, ZoneAndNeedleAngles)
{
    const double pi = std::acos(-1.0);
    struct Case
    {
        unsigned avg, span;
        double low, high;
    };
    // The scale is a half circle from pi at 0 percent to 0 at 100, so a percentage p lies at pi *
    // (1 - p / 100). The span is centred on the average: 0 with a span of 4 would run from -2 to
    // 2, and its lower end is cut to 0, which gives pi and 0.98 * pi.
    const Case cases[] = {
        {50, 50, 0.75 * pi, 0.25 * pi}, // yellow from 25 to 75
        {0, 4, pi, 0.98 * pi}, // cut at the left end
        {100, 4, 0.02 * pi, 0.0}, // cut at the right end
    };
    for (const Case &c : cases) {
        double low = 0, high = 0;
        CRCtrlSpeedPct::YellowAngles(c.avg, c.span, low, high);
        EXPECT_NEAR(low, c.low, 1e-12) << c.avg;
        EXPECT_NEAR(high, c.high, 1e-12) << c.avg;
    }
    const CPoint pivot(100, 70);
    // A point straight above the pivot has no horizontal distance, so a plain slope would divide
    // by zero. Since y grows downwards, a smaller y means up. The other points cover the four
    // quarters, and the result runs counterclockwise from 0 to 2 * pi without turning negative.
    EXPECT_DOUBLE_EQ(CRCtrlSpeedPct::NeedleAngle(pivot, {100, 1}), pi / 2);
    EXPECT_DOUBLE_EQ(CRCtrlSpeedPct::NeedleAngle(pivot, {110, 60}), pi / 4);
    EXPECT_DOUBLE_EQ(CRCtrlSpeedPct::NeedleAngle(pivot, {90, 60}), 3 * pi / 4);
    EXPECT_DOUBLE_EQ(CRCtrlSpeedPct::NeedleAngle(pivot, {90, 80}), 5 * pi / 4);
    EXPECT_DOUBLE_EQ(CRCtrlSpeedPct::NeedleAngle(pivot, {110, 80}), 7 * pi / 4);
}

TEST(SpeedPct, DrawsZonesAndFits)
{
    CRCtrlSpeedPct speed;
    speed.SetValue(72);
    speed.SetAvg(60);
    // An average of 60 with a span of 10 makes the yellow zone run from 55 to 65, with red below
    // it and green above.
    speed.SetAvgSpan(10);
    speed.m_strTitle = QStringLiteral("Passing rate");
    // Two pixels a unit from (-2, -2).
    const QImage image = DrawAlone(speed, 440, 220, QStringLiteral("speedpct.png"));
    EXPECT_EQ(speed.GetLogicalRect(), CRect(0, 0, 220, 110));
    // Reads the colour at a logical unit: two pixels a unit, shifted by the origin at (-2, -2).
    auto at = [&](int x, int y) { return image.pixel((x + 2) * 2, (y + 2) * 2) & 0xFFFFFF; };
    EXPECT_EQ(at(31, 60), 0xE00000u); // the ring left of the dial: red, below the average
    EXPECT_EQ(at(169, 60), 0x00B000u); // right: green
    EXPECT_EQ(at(97, 5), 0xE00000u); // near 50 at the top, still below 55
    EXPECT_EQ(at(5, 90), 0u); // the title band
    DrawAlone(speed, 660, 220);
    // 660 by 220 is 3 to 1, so the width of the logical space grows to 110 * 3 = 330.
    EXPECT_EQ(speed.GetLogicalRect(), CRect(0, 0, 330, 110));

    speed.m_bShowRG = FALSE;
    speed.SetValue(100);
    const QImage plain = DrawAlone(speed, 440, 220, QStringLiteral("speedpct_plain.png"));
    // This is the place on the ring that was red in the first picture; with m_bShowRG off it has
    // no zone colour.
    EXPECT_EQ(plain.pixel(66, 124) & 0xFFFFFF, 0xFFFFFFu); // unit (31, 60) white now
}

TEST_F(YNDb, SpeedPctRoundTripAndRefusedValue)
{
    CRCtrlSpeedPct speed;
    speed.SetAvg(30);
    speed.SetAvgSpan(20);
    speed.SetValue(88);
    speed.m_bShowRG = FALSE;
    speed.m_strTitle = QStringLiteral("Reading");
    ASSERT_EQ(speed.Save(&m_db, QString()), RC_OK);
    EXPECT_EQ(Sql("SELECT [Avg], [AvgSpan], [ShowRG] <> 0, [Title], [Value] FROM [_CTRL_SpeedPct]"),
              QStringLiteral("30|20|0|Reading|88"));
    // Only title and value are flagged. The row also holds another average, span and ShowRG, which
    // must not reach the loaded dial.
    const QString insert =
        QStringLiteral(
            "INSERT INTO [_DATA_SpeedPct] ([Instance ID], [Control ID], [Avg], [AvgSpan], [ShowRG], [Title], [Value], "
            "[Use_Avg], [Use_AvgSpan], [Use_ShowRG], [Use_Title], [Use_Value]) "
            "VALUES ('job', '%1', 90, 9, 1, '', 12, 0, 0, 0, 1, 1)")
            .arg(speed.m_strID);
    Sql(insert.toUtf8().constData());
    CRCtrlSpeedPct loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), speed.m_strID, QStringLiteral("job")), RC_OK);
    EXPECT_EQ(loaded.GetValue(), 12u);
    EXPECT_EQ(loaded.m_strTitle, QString());
    EXPECT_EQ(loaded.GetAvg(), 30u);
    EXPECT_FALSE(loaded.m_bShowRG);
    // The broken value is in the definition, and the load that follows names no instance, so
    // nothing could replace the 101 before it is checked.
    Sql("UPDATE [_CTRL_SpeedPct] SET [Value] = 101");
    CRCtrlSpeedPct refused;
    EXPECT_LT(refused.Load(&m_db, QString(), speed.m_strID, QString()), 0);
}

// A page with one of each gauge and a percent-bar group: saved, one stored value broken, loaded and drawn.
TEST_F(YNDb, PageOfGaugesLoadsAroundABrokenControl)
{
    CRCtrlReport report;
    CRCtrlBaseLayout &base = *report.m_pBaseLayout;
    base.m_strTitle = QStringLiteral("Gauges");
    // Hands a control to the page and returns a plain pointer to it. The pointer is read before
    // AddChild, which gets the owning pointer itself and can empty it. What is returned may be
    // used only as long as the page owns the control.
    auto add = [&](std::unique_ptr<CRCtrl> ctrl, const CRect &rect) {
        CRCtrl *raw = ctrl.get();
        base.AddChild(ctrl, rect);
        return raw;
    };
    auto yn = std::make_unique<CRCtrlYN>();
    yn->SetColor(CLR_GREEN);
    yn->SetValue(1);
    yn->m_strTitle = QStringLiteral("On track");
    // The ID is copied now because it is needed later to find the one row to break.
    const QString ynID = add(std::move(yn), CRect(40, 60, 400, 120))->m_strID;
    auto therm = std::make_unique<CRCtrlTherm>();
    therm->SetValue(64);
    therm->SetColor(CLR_YELLOW);
    therm->m_strTitle = QStringLiteral("Math");
    add(std::move(therm), CRect(440, 60, 500, 480));
    auto lying = std::make_unique<CRCtrlTherm>();
    lying->m_strName = QStringLiteral("Therm2"); // a container refuses a repeated name
    lying->SetOrientation(HORIZONTAL);
    lying->SetValue(30);
    lying->m_strTitle = QStringLiteral("Art");
    add(std::move(lying), CRect(40, 140, 460, 170));
    auto speed = std::make_unique<CRCtrlSpeedPct>();
    speed->SetValue(81);
    speed->m_strTitle = QStringLiteral("Passing");
    add(std::move(speed), CRect(40, 200, 400, 380));
    auto odometer = std::make_unique<CRCtrlOdometer>();
    odometer->SetValue(1234);
    odometer->m_strTitle = QStringLiteral("Pages read");
    add(std::move(odometer), CRect(40, 400, 400, 520));
    auto bars = std::make_unique<CRCtrlPctBarGroup>();
    bars->m_crBar = RGB(40, 90, 200);
    bars->Add(QStringLiteral("Boys"), 48, -1);
    bars->Add(QStringLiteral("Girls"), 52, -1);
    add(std::move(bars), CRect(40, 540, 400, 620));
    ASSERT_EQ(base.GetChildCount(), 6);
    ASSERT_EQ(report.Save(&m_db), RC_OK);

    // Colour code 4 is just above the valid range and makes this one control fail to load. The
    // other five rows stay as saved.
    Sql(QStringLiteral("UPDATE [_CTRL_YN] SET [Color] = 4 WHERE [Control ID] = '%1'").arg(ynID).toUtf8().constData());
    CRCtrlReport loaded;
    loaded.Load(&m_db, report.m_strReportID, QString());
    // The broken control keeps its place, so the children still number six and come back in the
    // order they were added. GetChild counts from 1.
    ASSERT_EQ(loaded.m_pBaseLayout->GetChildCount(), 6);
    QStringList classes;
    for (int i = 1; i <= 6; ++i) {
        CRCtrl *child = nullptr;
        loaded.m_pBaseLayout->GetChild(i, child);
        classes << child->GetRuntimeClass()->GetClassName();
    }
    EXPECT_EQ(classes, QStringList({"CRCtrlYN", "CRCtrlTherm", "CRCtrlTherm", "CRCtrlSpeedPct", "CRCtrlOdometer",
                                    "CRCtrlPctBarGroup"}));
    CRCtrl *child = nullptr;
    loaded.m_pBaseLayout->GetChild(5, child);
    // The cast relies on the class list checked above, where the fifth child is the odometer. Its
    // value shows that controls behind the broken one are still read.
    EXPECT_EQ(static_cast<CRCtrlOdometer *>(child)->GetValue(), 1234u);

    Canvas canvas(754, 1004, 96);
    // Drawing the whole page also covers the control that failed to load: it must not stop the
    // others from being painted.
    loaded.m_pBaseLayout->Draw(&canvas.dc(), CRect(0, 0, 750, 1000));
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    QDir().mkpath(folder);
    EXPECT_TRUE(canvas.image().save(QDir(folder).filePath(QStringLiteral("gauges.png"))));
}

} // namespace
