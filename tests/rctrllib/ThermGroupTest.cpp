/*
 * Exercises a group of thermometers held in ordered, named sub-groups: list editing, drawing, and
 * storage. Tests fill a group through Add, which hands back a plain pointer while the group owns
 * the thermometer. Names and Dump turn a group into text, so that one string comparison covers
 * order and contents, and Picture renders it for checks at chosen pixels. The database tests begin
 * with Build and Save, change rows by SQL where a case needs it, and load into another group.
 */
#include "Ink.h"
#include "SqlRows.h"

#include "rctrllib/ErrorLog.h"
#include "rctrllib/RCtrlThermGroup.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// An index of -1 appends. The returned pointer is good only while the group keeps the thermometer,
// so it must not be used after a removal or a reload.
CRCtrlTherm *Add(CRCtrlThermGroup &group, const QString &subGroup, const QString &name, int index = -1)
{
    auto therm = std::make_unique<CRCtrlTherm>();
    therm->m_strName = name;
    CRCtrlTherm *raw = therm.get();
    EXPECT_EQ(group.AddTherm(therm, subGroup, index), 1);
    return raw;
}

// "A: x y | B:" with the thermometers' names.
QString Names(const CRCtrlThermGroup &group)
{
    QStringList parts;
    // Sub-groups are reached by index but thermometers by the sub-group's name, so each index is
    // first turned into a name.
    for (int i = 0; i < group.GetSubGroupCount(); ++i) {
        QString name;
        group.GetSubGroup(i, name);
        QStringList therms;
        for (int j = 0; j < group.GetThermCount(name); ++j) {
            CRCtrlTherm *therm = nullptr;
            group.GetTherm(name, j, therm);
            therms << therm->m_strName;
        }
        // An empty sub-group gives "B:" without a trailing space, which the expected strings rely
        // on.
        parts << (name + QLatin1Char(':') + (therms.isEmpty() ? QString() : QLatin1Char(' ') + therms.join(' ')));
    }
    return parts.join(QStringLiteral(" | "));
}

// Everything a load restores, thermometer by thermometer.
QString Dump(const CRCtrlThermGroup &group)
{
    // The four strings fill %1 to %4 in one call. Each later arg fills the lowest marker left, so
    // the order of these calls decides which value lands where.
    QStringList lines{QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(group.m_strTitle, group.m_strAvgDesc, group.m_strTitleDesc, group.m_strValueDesc)
                          .arg(group.m_bShowAvg)
                          .arg(group.m_bShowDesc)
                          .arg(group.GetOrientation())};
    for (int i = 0; i < group.GetSubGroupCount(); ++i) {
        QString name;
        group.GetSubGroup(i, name);
        lines << QStringLiteral("[%1] %2").arg(name).arg(group.GetThermCount(name));
        for (int j = 0; j < group.GetThermCount(name); ++j) {
            CRCtrlTherm *t = nullptr;
            group.GetTherm(name, j, t);
            // The thermometer's name is left out, so tests that care about it compare Names as
            // well. The value stands before the maximum: 40 of 50 reads 40/50.
            lines << QStringLiteral("  %1 %2 %3/%4 c%5")
                         .arg(t->m_strID, t->m_strTitle)
                         .arg(t->GetValue())
                         .arg(t->GetMax())
                         .arg(t->GetColor());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

TEST(ThermGroup, DefaultsAndOrientation)
{
    CRCtrlThermGroup group;
    EXPECT_EQ(group.m_strName, QStringLiteral("ThermGroup"));
    EXPECT_TRUE(group.m_strTitle.isEmpty());
    EXPECT_TRUE(group.m_bShowAvg);
    EXPECT_TRUE(group.m_bShowDesc);
    EXPECT_EQ(group.GetOrientation(), HORIZONTAL);
    try {
        // 1 is neither of the two constants, so it must be refused and the old orientation kept.
        group.SetOrientation(1);
        ADD_FAILURE() << "no exception";
    } catch (const CCustomException &e) {
        EXPECT_EQ(e.GetErrorMessage(),
                  QStringLiteral("CRCtrlThermGroup::SetOrientation()\nOrientation must be HORIZONTAL or VERTICAL."));
    }
    EXPECT_EQ(group.GetOrientation(), HORIZONTAL);
    // 32768 is VERTICAL as a plain number; the setter takes the value itself, not a yes or no.
    group.SetOrientation(32768);
    EXPECT_EQ(group.GetOrientation(), VERTICAL);
}

TEST(ThermGroup, SuggestedNamesSkipThoseTaken)
{
    struct Case
    {
        QStringList taken;
        QString expected;
    };
    // With Therm1 to Therm99 all taken the search gives up and returns the bare prefix, as the
    // last case expects.
    QStringList all;
    for (int n = 1; n <= 99; ++n)
        all << QStringLiteral("Therm%1").arg(n);
    // The lowest free number wins, so a lone Therm2 still yields Therm1. Case counts: therm1 does
    // not occupy Therm1.
    const Case cases[] = {
        {{}, "Therm1"}, {{"Therm1", "Therm2"}, "Therm3"}, {{"Therm2"}, "Therm1"}, {{"therm1"}, "Therm1"},
        {all, "Therm"},
    };
    for (const Case &c : cases) {
        CRCtrlThermGroup group;
        // Names go to A and B in turn, so the search has to look through the whole group: with
        // Therm1 in A and Therm2 in B, the answer is Therm3.
        for (int i = 0; i < c.taken.size(); ++i)
            Add(group, i % 2 ? QStringLiteral("B") : QStringLiteral("A"), c.taken[i]);
        EXPECT_EQ(group.SuggestName(QStringLiteral("Therm")), c.expected) << c.taken.join(',').toStdString();
    }
}

TEST(ThermGroup, AThermometerOfTheGroupFollowsItsOrientationAndNames)
{
    CRCtrlThermGroup group;
    CRCtrlTherm *first = Add(group, QStringLiteral("A"), QStringLiteral("Therm1"));
    CRCtrlTherm *second = Add(group, QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_EQ(first->GetThermGroup(), &group);
    EXPECT_EQ(first->GetOrientation(), HORIZONTAL); // its own member says VERTICAL
    group.SetOrientation(VERTICAL);
    // The thermometer's own setting has no effect while a group holds it; the getter answers with
    // the group's orientation.
    first->SetOrientation(HORIZONTAL);
    EXPECT_EQ(first->GetOrientation(), VERTICAL);
    // Resetting also renames: x becomes the first free name, and Therm1 is already taken by the
    // other thermometer.
    second->SetDefaultValues();
    EXPECT_EQ(second->m_strName, QStringLiteral("Therm2"));
}

TEST(ThermGroup, SubGroupAndThermometerListOperations)
{
    CRCtrlThermGroup group;
    // These calls return 1 when done and 0 when refused, as for a name already in use, an unknown
    // name or an index out of range.
    EXPECT_EQ(group.AddSubGroup(QStringLiteral("A"), -1), 1);
    EXPECT_EQ(group.AddSubGroup(QStringLiteral("A"), 0), 0);
    EXPECT_EQ(group.AddSubGroup(QStringLiteral("C"), 5), 1); // beyond the count: appended
    // Inserting at 1 pushes C back to index 2.
    EXPECT_EQ(group.AddSubGroup(QStringLiteral("B"), 1), 1);
    Add(group, QStringLiteral("A"), QStringLiteral("a1"));
    Add(group, QStringLiteral("A"), QStringLiteral("a2"));
    Add(group, QStringLiteral("A"), QStringLiteral("a0"), 0);
    Add(group, QStringLiteral("New"), QStringLiteral("n1")); // an unknown sub-group is made at the end
    EXPECT_EQ(Names(group), QStringLiteral("A: a0 a1 a2 | B: | C: | New: n1"));

    // A position past the end means the last place, so 5 puts a0 behind a2.
    EXPECT_EQ(group.SetThermIndex(QStringLiteral("A"), QStringLiteral("a0"), 5), 1);
    EXPECT_EQ(Names(group), QStringLiteral("A: a1 a2 a0 | B: | C: | New: n1"));
    // A negative position moves an item to the front, unlike in the adding calls, where -1
    // appends.
    EXPECT_EQ(group.SetThermIndex(QStringLiteral("A"), QStringLiteral("a0"), -3), 1);
    EXPECT_EQ(group.SetThermIndex(QStringLiteral("New"), QStringLiteral("n1"), 3), 1);
    EXPECT_EQ(group.SetThermIndex(QStringLiteral("A"), QStringLiteral("zz"), 0), 0);
    EXPECT_EQ(group.SetSubGroupIndex(QStringLiteral("Q"), 0), 0);
    EXPECT_EQ(group.SetSubGroupIndex(QStringLiteral("New"), -1), 1);
    EXPECT_EQ(Names(group), QStringLiteral("New: n1 | A: a0 a1 a2 | B: | C:"));

    // Renaming to its own name succeeds, but taking the name of another sub-group is refused,
    // since names identify sub-groups.
    EXPECT_EQ(group.RenameSubGroup(QStringLiteral("A"), QStringLiteral("A")), 1);
    EXPECT_EQ(group.RenameSubGroup(QStringLiteral("A"), QStringLiteral("B")), 0);
    // The order is now New, A, B, C, so index 3 is C, and 4 is one past the end.
    EXPECT_EQ(group.RenameSubGroup(3, QStringLiteral("D")), 1);
    EXPECT_EQ(group.RenameSubGroup(4, QStringLiteral("E")), 0);

    QString where;
    // The search covers all sub-groups; it returns the position within the one found and writes
    // that sub-group's name to where.
    EXPECT_EQ(group.FindTherm(QStringLiteral("a2"), where), 2);
    EXPECT_EQ(where, QStringLiteral("A"));
    // a2 exists, but not in B, and this lookup stays within the named sub-group.
    EXPECT_EQ(group.GetThermIndex(QStringLiteral("B"), QStringLiteral("a2")), -1);
    EXPECT_EQ(group.RemoveTherm(QStringLiteral("A"), QStringLiteral("a1")), 1);
    // With a1 gone, A holds a0 and a2 at 0 and 1, so index 2 no longer exists.
    EXPECT_EQ(group.RemoveTherm(QStringLiteral("A"), 2), 0);
    EXPECT_EQ(group.RemoveSubGroup(QStringLiteral("A")), 1);
    // An unknown sub-group counts as -1, not as an error, so a loop up to the count simply does
    // not run.
    EXPECT_EQ(group.GetThermCount(QStringLiteral("A")), -1);
    EXPECT_EQ(group.RemoveSubGroup(7), 0);
    EXPECT_EQ(Names(group), QStringLiteral("New: n1 | B: | D:"));
}

// Pictures at 100 dpi into a placement as large as the design box: one unit to the pixel.
QImage Picture(CRCtrlThermGroup &group, int w, int h, const QString &png)
{
    // Four spare pixels to the right and below keep the group's far edges inside the canvas.
    Canvas canvas(w + 4, h + 4, 100);
    group.Draw(&canvas.dc(), CRect(0, 0, w, h));
    QImage image = canvas.image();
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    // The folder has to exist first, because saving an image does not create it. The files are for
    // looking at; the checks use the returned image.
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(png));
    return image;
}

// One unnamed sub-group of two full thermometers: its extent is 25 units.
void FillTwo(CRCtrlThermGroup &group)
{
    for (unsigned colour : {CLR_GREEN, CLR_RED}) {
        // The colour's number goes into the name, which keeps the two names apart.
        CRCtrlTherm *therm = Add(group, QString(), QStringLiteral("T%1").arg(colour));
        // The maximum is left at its default of 100, so a value of 100 fills the tube.
        therm->SetValue(100);
        therm->SetColor(colour);
    }
}

TEST(ThermGroup, VerticalColumnsAndTheAverageAcross)
{
    CRCtrlThermGroup group;
    group.SetOrientation(VERTICAL);
    FillTwo(group);
    // 25 + 30, 30 after the last, 80 for the descriptions: 165 by 200.
    const QImage image = Picture(group, 165, 200, QStringLiteral("thermgroup_vertical.png"));
    EXPECT_EQ(group.GetLogicalRect(), CRect(0, 0, 165, 200));
    // The columns stand from x 110 and 125, each 12 wide; the tubes are half their units.
    EXPECT_EQ(LogicalColour(image, 116, 140), 0x00B000u);
    // The samples sit mid-column: 110 + 6 is 116, and 125 + 6 is 131.
    EXPECT_EQ(LogicalColour(image, 131, 140), 0xE00000u);
    EXPECT_EQ(LogicalColour(image, 116, 40), 0xFFFFFFu); // above the tube
    // The average runs at the tubes' centre (unit 150 of 280: y 106) from x 80 to the edge.
    EXPECT_TRUE(Inked(image, 85, 105, 100, 108));
    // The same columns further down stay white, so the ink found above is a narrow line and not a
    // filled area.
    EXPECT_FALSE(Inked(image, 85, 110, 100, 160));
    // Drawing the same group again without the average must clear that spot, which proves the ink
    // there was the average's.
    group.m_bShowAvg = FALSE;
    EXPECT_FALSE(Inked(Picture(group, 165, 200, QStringLiteral("thermgroup_noavg.png")), 85, 105, 100, 108));
}

TEST(ThermGroup, HorizontalBarsAndTheAverageDown)
{
    CRCtrlThermGroup group;
    // The orientation is not set, since a new group is already horizontal.
    FillTwo(group);
    // 200 wide; 25 + 30, 30 and 15 for the descriptions: 100 high.
    const QImage image = Picture(group, 200, 100, QStringLiteral("thermgroup_horizontal.png"));
    EXPECT_EQ(group.GetLogicalRect(), CRect(0, 0, 200, 100));
    // The bars lie at y 45 and 60, 12 high, from x 30 to 170.
    EXPECT_EQ(LogicalColour(image, 80, 51), 0x00B000u);
    // Mid-bar again: 45 + 6 and 60 + 6. Row 76 lies past the second bar, which ends at 72.
    EXPECT_EQ(LogicalColour(image, 80, 66), 0xE00000u);
    EXPECT_EQ(LogicalColour(image, 80, 76), 0xFFFFFFu);
    // The average runs down at the tubes' centre (unit 135 of 280: x 98) from y 15.
    EXPECT_TRUE(Inked(image, 96, 20, 101, 40));
    // The first sample is above the bars and this one below them, so the line has to run across
    // the whole sub-group.
    EXPECT_TRUE(Inked(image, 96, 80, 101, 98));
}

TEST(ThermGroup, WithoutThermometersNoAverageIsDrawn)
{
    CRCtrlThermGroup group;
    // The sub-group is there but empty, so there are no values to average. The height of 75 is 30
    // + 30 + 15, with nothing added for thermometers.
    group.AddSubGroup(QString(), -1);
    const QImage image = Picture(group, 200, 75, QStringLiteral("thermgroup_empty.png"));
    // The check starts at row 20 to stay below the 15 units kept for the descriptions.
    EXPECT_FALSE(Inked(image, 0, 20, 200, 75));
}

class ThermGroupDb : public ReportsDbTest
{
protected:
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }

    // A titled vertical group: A holds two thermometers of their own settings, B none.
    void Build(CRCtrlThermGroup &group)
    {
        group.m_strTitle = QStringLiteral("Scores");
        group.m_strAvgDesc = QStringLiteral("avg");
        group.m_strTitleDesc = QStringLiteral("title");
        group.m_strValueDesc = QStringLiteral("value");
        // This and the vertical orientation differ from the defaults, so a load that skipped them
        // would show up in Dump.
        group.m_bShowDesc = FALSE;
        group.SetOrientation(VERTICAL);
        CRCtrlTherm *math = Add(group, QStringLiteral("A"), QStringLiteral("Therm1"));
        math->m_strTitle = QStringLiteral("Math");
        math->SetMax(50);
        math->SetValue(40);
        math->SetColor(CLR_GREEN);
        CRCtrlTherm *art = Add(group, QStringLiteral("A"), QStringLiteral("Therm2"));
        art->m_strTitle = QStringLiteral("Art");
        // Art keeps the default maximum, which its saved row shows as 100.
        art->SetValue(12);
        art->SetColor(CLR_YELLOW);
        // The empty sub-group is there to show that one without thermometers survives saving.
        group.AddSubGroup(QStringLiteral("B"), -1);
    }
};

TEST_F(ThermGroupDb, SubGroupsAndThermometersLoadBackTheSame)
{
    CRCtrlThermGroup group;
    Build(group);
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    // Saving twice must replace the contents rows, not add to them: three rows are expected, not
    // six.
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    CRCtrlTherm *math = nullptr;
    CRCtrlTherm *art = nullptr;
    group.GetTherm(QStringLiteral("A"), 0, math);
    group.GetTherm(QStringLiteral("A"), 1, art);
    // Both sort columns count from 0. B has no thermometer, so it gets one row with an empty Therm
    // ID; without that row its name would be lost.
    EXPECT_EQ(Sql(QStringLiteral(
                  "SELECT [SubGroup], [SubGroup Sort], [Therm ID], [Therm Sort] FROM [_CTRL_ThermGroup Contents] "
                  "ORDER BY [SubGroup Sort], [Therm Sort]")),
              QStringLiteral("A|0|%1|0\nA|0|%2|1\nB|1||0").arg(math->m_strID, art->m_strID));
    // Each thermometer keeps its settings in its own row; held by a vertical group it stands upright.
    EXPECT_EQ(Sql(QStringLiteral(
                  "SELECT [Title], [Max], [Value], [Color], [Horizontal] FROM [_CTRL_Therm] ORDER BY [Title]")),
              QStringLiteral("Art|100|12|1|0\nMath|50|40|2|0"));

    CRCtrlThermGroup loaded;
    ASSERT_EQ(loaded.Load(&m_db, QString(), group.m_strID, QString()), RC_OK);
    // Plain std::string values let a failed comparison print as readable text.
    EXPECT_EQ(Dump(loaded).toStdString(), Dump(group).toStdString());
    EXPECT_EQ(Names(loaded), QStringLiteral("A: Therm1 Therm2 | B:"));
    ASSERT_EQ(loaded.Load(&m_db, QString(), group.m_strID, QString()), RC_OK); // reloading discards the old ones
    EXPECT_EQ(Dump(loaded).toStdString(), Dump(group).toStdString());
}

TEST_F(ThermGroupDb, InstanceContentsReplaceTheDefinitions)
{
    CRCtrlThermGroup group;
    Build(group);
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    CRCtrlTherm *art = nullptr;
    group.GetTherm(QStringLiteral("A"), 1, art);

    // No instance rows exist for job yet, so the group falls back to the contents of its
    // definition.
    CRCtrlThermGroup noRows;
    ASSERT_EQ(noRows.Load(&m_db, QString(), group.m_strID, QStringLiteral("job")), RC_OK);
    EXPECT_EQ(Names(noRows), QStringLiteral("A: Therm1 Therm2 | B:"));

    // Later is inserted first but has sort 1, so the loaded order must come from the sort column.
    // The two rows replace the definition's list as a whole: Math and B are gone from the result.
    Sql(QStringLiteral(
            "INSERT INTO [_DATA_ThermGroup Contents] ([Instance ID], [ThermGroup ID], [SubGroup], [SubGroup Sort], "
            "[Therm ID], [Therm Sort]) VALUES ('job', '%1', 'Later', 1, '', 0), ('job', '%1', 'Now', 0, '%2', 0)")
            .arg(group.m_strID, art->m_strID));
    // The thermometer has an instance row too, under the same instance ID. Only its value is
    // flagged, so the title stays Art while the value turns from 12 to 77.
    Sql(QStringLiteral(
            "INSERT INTO [_DATA_Therm] ([Instance ID], [Control ID], [Value], [Use_Value]) VALUES ('job', '%1', 77, 1)")
            .arg(art->m_strID));
    // Horizontal and Title are flagged and override the definition; AvgDesc has flag 0, so avg
    // remains.
    Sql(QStringLiteral(
            "INSERT INTO [_DATA_ThermGroup] ([Instance ID], [Control ID], [Horizontal], [Use_Horizontal], "
            "[Title], [Use_Title], [AvgDesc], [Use_AvgDesc]) VALUES ('job', '%1', 1, 1, 'Job', 1, 'ignored', 0)")
            .arg(group.m_strID));
    CRCtrlThermGroup job;
    job.Load(&m_db, QString(), group.m_strID, QStringLiteral("job"));
    // Art was Therm2 when saved but is Therm1 here: loading names thermometers afresh with the
    // first free number. Code that has to recognise one across a load should go by its ID.
    EXPECT_EQ(Names(job), QStringLiteral("Now: Therm1 | Later:"));
    CRCtrlTherm *now = nullptr;
    ASSERT_EQ(job.GetTherm(QStringLiteral("Now"), 0, now), 1);
    EXPECT_EQ(now->m_strTitle, QStringLiteral("Art"));
    EXPECT_EQ(now->GetValue(), 77u);
    EXPECT_EQ(job.GetOrientation(), HORIZONTAL);
    EXPECT_EQ(job.m_strTitle, QStringLiteral("Job"));
    EXPECT_EQ(job.m_strAvgDesc, QStringLiteral("avg"));
}

TEST_F(ThermGroupDb, AThermometerThatFailsToLoadIsLeftOut)
{
    CRCtrlThermGroup group;
    Build(group);
    ASSERT_EQ(group.Save(&m_db, QString()), RC_OK);
    CRCtrlTherm *math = nullptr;
    group.GetTherm(QStringLiteral("A"), 0, math);
    // The thermometer does not accept 9 as a colour, so loading Math fails while its entry in the
    // group's contents stays intact.
    Sql(QStringLiteral("UPDATE [_CTRL_Therm] SET [Color] = 9 WHERE [Control ID] = '%1'").arg(math->m_strID));
    CRCtrlThermGroup loaded;
    // A negative result does not mean an empty group: what could be loaded is kept, and a caller
    // can get both an error and usable contents.
    EXPECT_LT(loaded.Load(&m_db, QString(), group.m_strID, QString()), 0);
    // Art moves up to position 0 and takes the name Therm1, which Math would have had. B is still
    // read after the failure.
    EXPECT_EQ(Names(loaded), QStringLiteral("A: Therm1 | B:"));
    CRCtrlTherm *art = nullptr;
    loaded.GetTherm(QStringLiteral("A"), 0, art);
    EXPECT_EQ(art->m_strTitle, QStringLiteral("Art"));
}

} // namespace
