/*
 * Loads whole student sheets from a database and checks them by their controls, by their values
 * and by the pixels they draw. One fixture saves a sheet built in code, the other works on the
 * shipped sheet. A job's values are written by plain SQL into the _DATA_ tables under an instance
 * identifier, and Load picks them up when given that identifier, so the rows must be there before
 * it runs. Pictures also go to the folder rctrllib_pages under the current directory, for looking
 * at; the checks use the images in memory.
 */
#include "Ink.h"
#include "ReportTree.h"
#include "SqlRows.h"

#include "SheetControls.h"

#include "platform/gdi/Canvas.h"
#include "rdatalib/ReportsDb.h"

#include <algorithm>
#include <map>

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A student sheet in small: one control of each kind under the base layout.
void BuildSheet(CRCtrlReport &report)
{
    report.m_strName = QStringLiteral("Student sheet");
    report.m_pBaseLayout->m_strTitle = QStringLiteral("Individual Student Report");
    // The order of adding becomes the order of the children, which the test checks after loading.
    for (const SheetControl &control : SheetControls()) {
        std::unique_ptr<CRCtrl> ctrl = control.make();
        report.m_pBaseLayout->AddChild(ctrl, control.rect);
    }
}

class Sheet : public ReportsDbTest
{
protected:
    // Serves queries and inserts alike; for an insert the returned text is dropped.
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    QString Id(const char *name)
    {
        // SheetControls sets no names, so this relies on the default ones, the class name without
        // CRCtrl: 5050Bar for CRCtrl5050Bar. The report must be saved first, or there is no row to
        // find.
        return Sql(QStringLiteral("SELECT [Control ID] FROM [Controls] WHERE [Name] = '%1'").arg(name));
    }
    // One job's values, as the external report writer leaves them.
    void WriteInstance(const QString &job)
    {
        // Quoted once here for use in each insert, so the job itself must not contain a single
        // quote.
        const QString j = QLatin1Char('\'') + job + QLatin1Char('\'');
        Sql("INSERT INTO [_DATA_Label] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (" + j + ", '" +
            Id("Label") + "', 'Student: Ann Example', 1)");
        Sql("INSERT INTO [_DATA_CompareList Contents] ([Instance ID], [CompareList ID], [Label], [PriVal], [CmpVal], "
            "[Sort]) VALUES (" +
            j + ", '" + Id("CompareList") + "', 'Reading', 212, 205, 0), (" + j + ", '" + Id("CompareList") +
            "', 'Math', 198, -2147483648, 1)");
        Sql("INSERT INTO [_DATA_FloatBar] ([Instance ID], [Control ID], [PriIndValue], [Use_PriIndValue]) VALUES (" +
            j + ", '" + Id("FloatBar") + "', 72, 1)");
        Sql("INSERT INTO [_DATA_5050Bar] ([Instance ID], [Control ID], [Split], [Use_Split]) VALUES (" + j + ", '" +
            Id("5050Bar") + "', 46, 1)");
        Sql("INSERT INTO [_DATA_TextField] ([Instance ID], [Control ID], [Text], [Use_Text]) VALUES (" + j + ", '" +
            Id("TextField") + "', '7', 1)");
        // There is no column list, so the values must follow the table's own column order.
        Sql("INSERT INTO [_DATA_HorzThermGroup Contents] VALUES (" + j + ", '" + Id("HorzThermGroup") +
            "', 2, 'Attendance', 96, 0), (" + j + ", '" + Id("HorzThermGroup") + "', 1, 'Homework', 70, 1), (" + j +
            ", '" + Id("HorzThermGroup") + "', 0, 'Reading logs', 35, 2)");
        // This title takes the place of Scale scores from the design.
        Sql("INSERT INTO [_DATA_MultiBar] ([Instance ID], [Control ID], [Title], [Use_Title]) VALUES (" + j + ", '" +
            Id("MultiBar") + "', 'Reading scale score', 1)");
        Sql("INSERT INTO [_DATA_MultiBar Contents] VALUES (" + j + ", '" + Id("MultiBar") +
            "', 'Ann', 212, 16777215, 0), (" + j + ", '" + Id("MultiBar") + "', 'Grade 4', 205, 0, 1), (" + j + ", '" +
            Id("MultiBar") + "', 'School', 231, 0, 2), (" + j + ", '" + Id("MultiBar") + "', 'District', 199, 0, 3)");
    }
};

TEST_F(Sheet, LoadsAJobsValuesAndDrawsEveryControlInItsPlace)
{
    {
        // The built report is destroyed at the end of this block, so what is checked further down
        // can only come from the database.
        CRCtrlReport report;
        BuildSheet(report);
        ASSERT_EQ(report.Save(&m_db), RC_OK);
    }
    // The query has no condition, so it relies on the saved report being the only one in the
    // table.
    const QString reportID = Sql("SELECT [Report ID] FROM [Reports]");
    // Has to come after the save, because the control identifiers are looked up in the stored
    // rows.
    WriteInstance(QStringLiteral("{JOB}"));

    CRCtrlReport loaded;
    ASSERT_EQ(loaded.Load(&m_db, reportID, QStringLiteral("{JOB}")), RC_OK);
    CRCtrlBaseLayout &base = *loaded.m_pBaseLayout;
    ASSERT_EQ(base.GetChildCount(), 9);
    QStringList kinds;
    for (int i = 1; i <= base.GetChildCount(); ++i) { // positions count from 1
        CRCtrl *child = nullptr;
        CRect rect;
        ASSERT_TRUE(base.GetChild(i, child));
        ASSERT_TRUE(base.GetChildRect(i, rect));
        kinds << child->GetRuntimeClass()->GetClassName();
        // Rounding from hundredths of an inch to pixels differs with the resolution, so a control
        // may keep to its place at one dpi and stray at the other. An empty rectangle means that
        // no ink lies outside.
        for (int dpi : {96, 300}) {
            const QRect ink = InkOutside(*child, rect, dpi);
            EXPECT_TRUE(ink.isEmpty()) << kinds.last().toStdString() << " at " << dpi << " dpi: " << InkText(ink);
        }
    }
    EXPECT_EQ(kinds.join(' '), "CRCtrlLabel CRCtrlCompareList CRCtrlFloatBar CRCtrl5050Bar CRCtrlHorzThermGroup "
                               "CRCtrlLegend CRCtrlLine CRCtrlTextField CRCtrlMultiBar");
    CRCtrl *child = nullptr;
    base.GetChild(QStringLiteral("HorzThermGroup"), child);
    // The design has two therms and three bars, the job three and four. Getting exactly the job's
    // numbers shows that its lists replace the designed ones.
    EXPECT_EQ(static_cast<CRCtrlHorzThermGroup *>(child)->GetThermCount(), 3);
    base.GetChild(QStringLiteral("MultiBar"), child);
    EXPECT_EQ(static_cast<CRCtrlMultiBar *>(child)->GetBarCount(), 4);
    EXPECT_EQ(child->m_strTitle, "Reading scale score");
    base.GetChild(QStringLiteral("FloatBar"), child);
    EXPECT_EQ(static_cast<CRCtrlFloatBar *>(child)->GetPriIndValue(), 72);

    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(DrawPage(loaded, 96).save(QDir(folder).filePath(QStringLiteral("sheet96.png"))));
    EXPECT_TRUE(DrawPage(loaded, 300).save(QDir(folder).filePath(QStringLiteral("sheet300.png"))));

    // The same sheet loaded again in a fresh report draws the same page.
    CRCtrlReport again;
    ASSERT_EQ(again.Load(&m_db, reportID, QStringLiteral("{JOB}")), RC_OK);
    // Compared pixel by pixel, so a drawing that depends on anything but the stored data and the
    // dpi fails here.
    EXPECT_EQ(DrawPage(again, 96), DrawPage(loaded, 96));
}

// The shipped student sheet with one job's scale on both section charts, as the external report
// writer leaves it: the multi bar of section 1 and the floating bar of section 2.
class ShippedSheet : public ReportsDbTest
{
protected:
    // The tests load the sheet by its fixed identifier, so the shipped reports have to stay in the
    // database.
    bool KeepShippedReports() const override { return true; }
    QString Sql(const QString &sql) { return SqlRows(m_db.Handle(), sql.toUtf8().constData()); }
    // The limits count in units of the last decimal: a max of 400 with 2 decimals means 4.00, with
    // 1 decimal 40.0.
    void WriteScales(const QString &job, int min, int max, int decimals)
    {
        for (const char *table : {"_DATA_MultiBar", "_DATA_FloatBar"}) {
            // Wrapped in QByteArray to compare the text; == on two char pointers would compare
            // addresses.
            const char *control = QByteArray(table) == "_DATA_MultiBar" ? kMultiBar : kFloatBar;
            // The first arg call fills %1 to %3 together, and the later ones take the lowest
            // number left, so min, max and decimals must follow in this order.
            Sql(QStringLiteral("INSERT INTO [%1] ([Instance ID], [Control ID], [Min], [Max], [Use_Min], [Use_Max], "
                               "[Decimals]) VALUES ('%2', '%3', %4, %5, 1, 1, %6)")
                    .arg(QString::fromLatin1(table), job, QString::fromLatin1(control))
                    .arg(min)
                    .arg(max)
                    .arg(decimals));
        }
        // One bar whose value is the scale's maximum.
        Sql(QStringLiteral("INSERT INTO [_DATA_MultiBar Contents] VALUES ('%1', '%2', 'Ann', %3, 16777215, 0)")
                .arg(job, QString::fromLatin1(kMultiBar))
                .arg(max));
    }
    // These identifiers must match the rows of the shipped database: the sheet itself and its two
    // section charts.
    static constexpr const char *kSheet = "{38E1D477-4968-408B-892F-21ECE43C5BF1}";
    static constexpr const char *kMultiBar = "{229CB33A-30EF-4EEB-9FE1-3A59D6631D11}";
    static constexpr const char *kFloatBar = "{655EB2F0-1A9D-41BC-B80A-800D245A4958}";
};

// A Decimal's scale holds hundredths (or tenths); the sheet's interval of 10 is meant for
// whole numbers. Its ticks fall on round values, about as many as a Number's scale of the same
// height gets: not a tick every 0.10, which crowds a 0.00-4.00 scale and blackens a 0.00-100.00 one.
TEST_F(ShippedSheet, ADecimalsScaleTicksAsOftenAsANumbersAtRoundValues)
{
    struct Case
    {
        const char *name;
        int min, max, decimals;
        int between; // ticks between the two end ticks
        int ticked; // a round value that has its tick
    };
    // The limits divided by the expected step give the count: 0 to 400 by 50 makes 8 steps and so
    // 7 ticks between the ends, and 100 to 400 by 20 makes 15 steps and so 14. The value in the
    // last column has to be a multiple of the step counted from the minimum.
    const Case cases[] = {
        {"number-0-100", 0, 100, 0, 9, 50}, // every 10, as designed
        {"decimal-0-4", 0, 400, 2, 7, 200}, // every 0.50
        {"decimal-0-100", 0, 10000, 2, 9, 5000}, // every 10.00
        {"tenths-0-4", 0, 40, 1, 7, 20}, // every 0.5
        {"decimal-1-4", 100, 400, 2, 14, 300}, // every 0.20
    };
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes under an instance of its own, so the rows of earlier cases in the same
        // database do not mix in.
        const QString job = QStringLiteral("{%1}").arg(c.name);
        WriteScales(job, c.min, c.max, c.decimals);
        CRCtrlReport report;
        ASSERT_EQ(report.Load(&m_db, QString::fromLatin1(kSheet), job), RC_OK);
        EXPECT_TRUE(DrawPage(report, 96).save(QDir(folder).filePath(QStringLiteral("sheet-%1.png").arg(c.name))));
        // Filled anew for each case, since the pointers belong to a report that ends with this
        // pass.
        std::map<QString, CRCtrl *> controls;
        CollectControls(report.m_pBaseLayout, controls);
        for (const char *chart : {"Section1Chart", "Section2Chart"}) {
            SCOPED_TRACE(chart);
            // Looking up an unknown name in the map yields null, which the next check catches.
            CRCtrl *control = controls[QString::fromLatin1(chart)];
            ASSERT_NE(control, nullptr) << "the shipped sheet has its section charts";
            // Its placement on the sheet, 430 by 220 hundredths, drawn at 100 dpi.
            Canvas canvas(434, 224, 100);
            // At 100 dpi a hundredth of an inch is one pixel, and the canvas has 4 pixels to spare
            // each way.
            control->Draw(&canvas.dc(), CRect(0, 0, 430, 220));
            const QImage image = canvas.image();
            image.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(chart, c.name)));
            const std::vector<int> rows = TickMarkRows(image);
            // Without two separate rows there are no end ticks to measure from. The loop goes on,
            // so the other charts are still checked.
            if (rows.size() < 2) {
                ADD_FAILURE() << "the scale is one run of ink";
                continue;
            }
            // The two end ticks are not counted.
            EXPECT_EQ(static_cast<int>(rows.size()) - 2, c.between);
            // Scale rows run from the bottom end tick (the minimum) up to the top one.
            const int top = rows.front();
            const int bottom = rows.back();
            // Finds the row by proportion. With the bottom at 180 and the top at 20, the value 200
            // on a scale of 0 to 400 gives 180 - 200 * 160 / 400 = 100. The division cuts off
            // fractions, so the search below allows one row either way.
            const int y = bottom - (c.ticked - c.min) * (bottom - top) / (c.max - c.min);
            EXPECT_NE(std::find_if(rows.begin(), rows.end(), [y](int row) { return std::abs(row - y) <= 1; }),
                      rows.end())
                << "no tick at " << c.ticked << " (row " << y << ")";
        }
    }
}

// Whatever border the designer gives the sheet's three framed parts, each of their children lies
// inside the area the border leaves: the layout less the border on both sides, with one hundredth
// given back on the left. The children that reach toward the right border show their right edge
// on the page: their last ink is there, and the layout's own colour lies between it and the border.
TEST_F(ShippedSheet, EveryChildsRightEdgeShowsInsideItsLayoutsBorder)
{
    struct Border
    {
        unsigned code;
        int width; // hundredths of an inch
    };
    // The widths are written out here rather than asked of the layout, so they must be kept in
    // step with what the library uses for each code.
    const Border borders[] = {{BW_THIN, 2}, {BW_MEDIUM, 6}, {BW_THICK, 12}};
    const char *const layouts[] = {"Header", "Section1", "Section2"};
    const QString folder = QDir::current().filePath(QStringLiteral("rctrllib_pages"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const unsigned corner : {CS_SQUARE, CS_ROUNDED}) {
        for (const Border &border : borders) {
            // Loaded anew for each pair of corner and border, so a change made for one pair does
            // not carry over. No rows are written for this job, so the sheet appears as designed.
            CRCtrlReport report;
            ASSERT_EQ(report.Load(&m_db, QString::fromLatin1(kSheet), QStringLiteral("{no job}")), RC_OK);
            std::map<QString, CRCtrl *> controls;
            CollectControls(report.m_pBaseLayout, controls);
            for (const char *name : layouts) {
                // The cast turns both a missing name and a control of another class into null.
                auto *layout = dynamic_cast<CRCtrlLayout *>(controls[QString::fromLatin1(name)]);
                ASSERT_NE(layout, nullptr) << name;
                layout->SetBorderWidth(border.code);
                layout->SetCornerStyle(corner);
            }
            for (const int dpi : {96, 300}) {
                SCOPED_TRACE(
                    QStringLiteral("corner %1, border %2, %3 dpi").arg(corner).arg(border.code).arg(dpi).toStdString());
                const QImage page = DrawPage(report, dpi);
                if (corner == CS_ROUNDED && border.code == BW_THICK)
                    page.save(QDir(folder).filePath(QStringLiteral("sheet-thick-%1.png").arg(dpi)));
                for (const char *name : layouts) {
                    auto *layout = static_cast<CRCtrlLayout *>(controls[QString::fromLatin1(name)]);
                    CRect frame;
                    ASSERT_TRUE(report.m_pBaseLayout->GetChildRect(layout, frame));
                    const CRect client = layout->GetClientRect();
                    // A frame 700 wide with a thick border leaves 700 - 24 + 1 = 677.
                    const int room = frame.Width() - 2 * border.width + 1;
                    CRect onPage = frame;
                    // The frame is measured inside the base layout's client area; adding that
                    // area's corner gives its place on the page.
                    onPage.OffsetRect(report.m_pBaseLayout->GetClientRect().left,
                                      report.m_pBaseLayout->GetClientRect().top);
                    const CRect outer = PageToDeviceRect(onPage, dpi, dpi);
                    // The colour is taken apart and packed again because COLORREF and QRgb keep
                    // red and blue in opposite places. qRgb also sets full alpha, so the page's
                    // pixels must be opaque to match.
                    const QRgb background = qRgb(GetRValue(layout->GetBkColor()), GetGValue(layout->GetBkColor()),
                                                 GetBValue(layout->GetBkColor()));
                    for (int i = 1; i <= layout->GetChildCount(); ++i) {
                        CRCtrl *child = nullptr;
                        CRect rect;
                        ASSERT_TRUE(layout->GetChild(i, child));
                        ASSERT_TRUE(layout->GetChildRect(i, rect));
                        SCOPED_TRACE(child->m_strName.toStdString());
                        // Child rectangles start from the client area's corner, so their right and
                        // bottom edges compare directly with its width and height. The first limit
                        // is worked out from the border alone and so does not depend on
                        // GetClientRect.
                        EXPECT_LE(rect.right, room);
                        EXPECT_LE(rect.right, client.Width());
                        EXPECT_LE(rect.bottom, client.Height());
                        // A child that ends more than 30 hundredths short of the room is not
                        // measured in pixels: with a room of 677, one ending at 640 stops here.
                        if (rect.right < room - 30)
                            continue;
                        // The child alone, where the page puts it: its rightmost ink.
                        Canvas alone(page.width(), page.height(), dpi);
                        // This canvas has the size of the page and the child sits at its page
                        // position, so a pixel found here has the same coordinates in the page
                        // image.
                        CRect placed = rect;
                        placed.OffsetRect(client.left, client.top);
                        child->Draw(&alone.dc(), placed);
                        const QImage own = alone.image();
                        int right = -1;
                        std::vector<int> rows;
                        // Goes column by column from the right and stops after the first one with
                        // ink. The inner loop runs to the end of that column, so every inked row
                        // in it is collected. The mask leaves alpha out, and pure white counts as
                        // blank.
                        for (int x = outer.right - 1; x >= outer.left && right < 0; --x)
                            for (int y = outer.top; y < outer.bottom; ++y)
                                if ((own.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                                    right = x;
                                    rows.push_back(y);
                                }
                        if (right < 0)
                            continue; // nothing drawn: an empty label
                        // The middle one of the inked rows is the sample; of 41 rows it is the one
                        // at index 20.
                        const int y = rows[rows.size() / 2];
                        // If the page shows plain background here, the child's edge was cut off or
                        // painted over.
                        EXPECT_NE(page.pixel(right, y), background) << "its last ink at " << right << "," << y;
                        // Right of it, the layout's colour, then the border.
                        int x = right + 1;
                        // Set once a pixel has exactly the layout's colour; a light but blended
                        // pixel does not count as a gap.
                        bool gap = false;
                        // Walks right over light pixels and stops at the first dark one, taken to
                        // be the border. This needs a background of grey 128 or lighter and a
                        // border darker than that. Reaching outer.right means no dark pixel was
                        // met.
                        for (; x < outer.right && qGray(page.pixel(x, y)) >= 128; ++x)
                            gap = gap || page.pixel(x, y) == background;
                        EXPECT_TRUE(gap) << "its right edge at " << right << "," << y << " runs into the border";
                        EXPECT_LT(x, outer.right) << "no border right of it";
                    }
                }
            }
        }
    }
}

} // namespace
