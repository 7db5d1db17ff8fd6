/*
 * Checks how a scale works out its ticks, then how legends, palettes, scales and fonts are saved
 * to the fixture's database and loaded back. An object is saved, a fresh one is loaded by the same
 * identifier, and the two are compared. Plain SQL on the same connection changes or counts rows
 * without going through the objects. Several refused saves are followed by a look at the stored
 * rows, which must be unchanged.
 */
#include "rctrllib/RLegend.h"
#include "rctrllib/RScale.h"

#include "SqlRows.h"

#include "rdatalib/ReportsDb.h"

#include <QFileInfo>
#include <QDir>

namespace {

QString Rows(sqlite3 *db, const char *sql)
{
    // Puts a comma between rows; columns are kept apart by a bar, as in the expected 0|Only.
    return SqlRows(db, sql, QLatin1Char(','));
}

TEST(Scale, TickValues)
{
    struct Case
    {
        int min, max, interval;
        std::vector<int> ticks;
    };
    // A positive interval steps up from the minimum, and the maximum closes the list even off the
    // step: by 30 it ends 90, 100. Zero leaves just the two ends. A negative one asks for that
    // many ticks between the ends, cut to whole numbers: -2 gives 100 / 3 = 33 and 200 / 3 = 66.
    const Case cases[] = {
        {0, 100, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {0, 100, 30, {0, 30, 60, 90, 100}},
        {0, 100, 0, {0, 100}},
        {0, 100, -1, {0, 50, 100}},
        {0, 100, -4, {0, 20, 40, 60, 80, 100}},
        {0, 100, -2, {0, 33, 66, 100}},
        {50, 50, 10, {50}},
    };
    for (const Case &c : cases) {
        CRScale scale;
        scale.m_nMin = c.min;
        scale.m_nMax = c.max;
        scale.m_nTickInterval = c.interval;
        // The 7 is a leftover that GetTickArray must clear away.
        std::vector<int> ticks{7};
        scale.GetTickArray(ticks);
        EXPECT_EQ(ticks, c.ticks) << c.min << ".." << c.max << " by " << c.interval;
    }
    CRScale huge;
    // Asks for 30000 ticks between the ends; the list must stay within the limit and still end at
    // the default maximum of 100.
    huge.m_nTickInterval = -30000;
    std::vector<int> ticks;
    huge.GetTickArray(ticks);
    EXPECT_LE(ticks.size(), std::size_t(CRScale::kMaxTicks) + 1);
    EXPECT_EQ(ticks.back(), 100);
}

class Resources : public ReportsDbTest
{};

// The saved positions 0, 1 and 2 become 5, 4 and 3, so High, saved last, must load first.
TEST_F(Resources, LegendListFollowsSortAndShrinks)
{
    CRLegend legend;
    legend.m_strDescription = QStringLiteral("Levels");
    legend.m_strTitle = QStringLiteral("Level");
    legend.m_aItems = {QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")};
    ASSERT_EQ(legend.Save(&m_db), RC_OK);
    // Stored out of order: the load follows [Sort].
    sqlite3_exec(m_db.Handle(), "UPDATE [Legend Items] SET [Sort] = 5 - [Sort]", nullptr, nullptr, nullptr);
    CRLegend loaded;
    ASSERT_EQ(loaded.Load(&m_db, legend.m_strLegendID), RC_OK);
    EXPECT_EQ(loaded.m_aItems, QStringList({QStringLiteral("High"), QStringLiteral("Mid"), QStringLiteral("Low")}));
    EXPECT_EQ(loaded.m_strTitle, QStringLiteral("Level"));

    // Saving again under the same identifier replaces the whole list, so the three stored rows
    // must shrink to one.
    legend.m_aItems = {QStringLiteral("Only")};
    ASSERT_EQ(legend.Save(&m_db), RC_OK);
    EXPECT_EQ(Rows(m_db.Handle(), "SELECT [Sort], [Text] FROM [Legend Items]"), QStringLiteral("0|Only"));

    CRLegend twin;
    twin.m_strDescription = QStringLiteral("levels"); // descriptions compare without case, as stored
    EXPECT_EQ(twin.Save(&m_db), E_FAIL);
    EXPECT_EQ(Rows(m_db.Handle(), "SELECT COUNT(*) FROM [Legends]"), QStringLiteral("1"));
    CRLegend missing;
    EXPECT_EQ(missing.Load(&m_db, QStringLiteral("{nothing}")), RC_NOT_FOUND);
}

TEST_F(Resources, PaletteKeepsItsColoursAndRefusesTooLongLists)
{
    // Passing 1 gives the fixed default identifier; passing 0 makes a new one each time, so two
    // such palettes differ.
    EXPECT_EQ(CRPalette(1).m_strPaletteID, CRPalette::DefaultPaletteID());
    EXPECT_NE(CRPalette(0).m_strPaletteID, CRPalette(0).m_strPaletteID);
    CRPalette palette;
    palette.m_aColors = {0x0000FF, 0x00FF00, 0xFF0000};
    ASSERT_EQ(palette.Save(&m_db), RC_OK);
    CRPalette loaded;
    ASSERT_EQ(loaded.Load(&m_db, palette.m_strPaletteID), RC_OK);
    EXPECT_EQ(loaded.m_aColors, palette.m_aColors);
    palette.m_aColors.assign(257, 0);
    EXPECT_EQ(palette.Save(&m_db), E_FAIL);
    EXPECT_EQ(Rows(m_db.Handle(), "SELECT COUNT(*) FROM [Palette Colors]"), QStringLiteral("3"));
}

TEST_F(Resources, ScaleWithIrregularTicksAndALabelFont)
{
    CRFont font;
    font.m_strDescription = QStringLiteral("Label font");
    // A LOGFONT face name has room for 32 characters with its terminator, so the 40 written here
    // come back as 31.
    font.m_lf.lfFaceName = QString(40, QLatin1Char('F'));
    font.m_lf.lfWeight = FW_BOLD;
    ASSERT_EQ(font.Save(&m_db), RC_OK);

    CRScale scale;
    scale.m_nMin = -10;
    scale.m_nMax = 250;
    scale.m_bIrregularTicks = TRUE;
    // The values are not in ascending order, and the load must keep the order as saved.
    scale.m_aTicks = {-10, 40, 5, 250};
    scale.m_strUnits = QStringLiteral("points");
    ASSERT_EQ(scale.Save(&m_db), RC_OK);
    const QString insert =
        QStringLiteral("INSERT INTO [Scale Labels] ([Scale ID], [Label], [Color], [Font ID], [Location]) "
                       "VALUES ('%1', 'Goal', 255, '%2', 40)")
            .arg(scale.m_strScaleID, font.m_strFontID);
    sqlite3_exec(m_db.Handle(), insert.toUtf8().constData(), nullptr, nullptr, nullptr);

    CRScale loaded;
    ASSERT_EQ(loaded.Load(&m_db, scale.m_strScaleID), RC_OK);
    EXPECT_EQ(loaded.m_aTicks, scale.m_aTicks);
    EXPECT_EQ(loaded.m_nMin, -10);
    EXPECT_EQ(loaded.m_strUnits, QStringLiteral("points"));
    ASSERT_EQ(loaded.m_aLabels.GetSize(), 1);
    EXPECT_EQ(loaded.m_aLabels.GetAt(0)->m_nLocation, 40);
    EXPECT_EQ(loaded.m_aLabels.GetAt(0)->m_font.m_lf.lfFaceName, QString(31, QLatin1Char('F')));
    EXPECT_EQ(loaded.m_aLabels.GetAt(0)->m_font.m_lf.lfWeight, FW_BOLD);

    // The object still holds its four ticks, but with the flag off the save must remove the stored
    // ones.
    loaded.m_bIrregularTicks = FALSE;
    ASSERT_EQ(loaded.Save(&m_db), RC_OK);
    EXPECT_EQ(Rows(m_db.Handle(), "SELECT COUNT(*) FROM [Scale Ticks]"), QStringLiteral("0"));

    loaded.m_nMax = 40000;
    EXPECT_EQ(loaded.Save(&m_db), E_FAIL);
    EXPECT_EQ(Rows(m_db.Handle(), "SELECT [Max] FROM [Scales]"), QStringLiteral("250"));

    CRFont same;
    same.m_strDescription = QStringLiteral("Label font");
    EXPECT_EQ(same.Save(&m_db), E_FAIL);
    CRFont fresh;
    EXPECT_EQ(fresh.m_lf.lfHeight, 10);
    EXPECT_EQ(fresh.m_lf.lfFaceName, QStringLiteral("Verdana"));
    EXPECT_FALSE(fresh.m_bPointFont);
}

} // namespace
