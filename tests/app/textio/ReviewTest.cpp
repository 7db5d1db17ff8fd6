#include "ImportFixture.h"

#include "app/database/DBDesc.h"

// The review of a second year marks a column failing exactly when the load refuses one of its
// items: values outside the range the first year set load (and widen it), while a Student ID
// that cannot be typed, a name longer than a stored text and a row without Student ID fail their
// column and the whole file. The load's result, read with plain SQL, agrees with the marks.
TEST_F(ImportTest, TheReviewOfASecondYearMarksWhatTheLoadRefuses)
{
    ASSERT_NO_FATAL_FAILURE(ImportFirstYear());
    const QByteArray longName(51, 'x');
    const std::string longRow = "S4,Drew" + longName.toStdString() + ",160,,230,2";
    struct Case
    {
        const char *what;
        std::vector<const char *> rows;
        // Student ID, Last Name, Days Attended, Reading Score, Math Score, Rate
        QList<bool> marks;
    };
    const Case cases[] = {
        {"a Student ID that cannot be typed",
         {"S1,Avery,143,152,210,1.25", "S2,Blake,178,195,240,2.75", "S\0014,Drew,160,,230,2"},
         {false, true, true, true, true, true}},
        {"a name longer than a stored text",
         {"S1,Avery,143,152,210,1.25", "S2,Blake,178,195,240,2.75", longRow.c_str()},
         {true, false, true, true, true, true}},
        {"a row without Student ID",
         {"S1,Avery,143,152,210,1.25", "S2,Blake,178,195,240,2.75", ",Drew,160,,230,2"},
         {false, true, true, true, true, true}},
        // Last, as the only one that loads.
        {"values outside the first year's ranges",
         {"S1,Avery,143,152,210,1.25", "S2,Blake,178,195,240,2.75", "S4,Drew,160,,230,2"},
         {true, true, true, true, true, true}},
    };
    m_pages.year = 2022;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool loads = !c.marks.contains(false);
        EXPECT_EQ(bool(Import(ScoresFile("second.csv", c.rows))), loads)
            << m_pages.errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m_pages.reviewChecks, c.marks);
        EXPECT_EQ(Raw().Scalar(QStringLiteral("SELECT COUNT(*) FROM [AnnualBackground] WHERE [Year] = 2022")),
                  loads ? 3 : 0);
    }
    // Every row of the file, and the ranges widened to take them.
    const RawDatabase raw = Raw();
    EXPECT_EQ(raw.Texts(QStringLiteral("SELECT [Student ID] || ' ' || [Attendance] FROM [AnnualBackground] "
                                       "WHERE [Year] = 2022 ORDER BY 1")),
              (QStringList{"S1 143", "S2 178", "S4 160"}));
    const struct
    {
        int column;
        const char *table;
        const char *field;
        const char *range;
    } ranges[] = {{kAttendance, "AnnualBackground", "Attendance", "143 - 180"},
                  {kReading, "AnnualOutcome", "NRT Language Arts", "150 - 195"},
                  {kMath, "AnnualOutcome", "NRT Math", "200 - 250"},
                  {kDecimal, "AnnualOptionalBackground", "Optional Background 19", "125 - 275"}};
    for (const auto &r : ranges) {
        SCOPED_TRACE(r.field);
        const auto [lowest, highest] = StoredExtremes(raw, r.table, r.field);
        EXPECT_EQ(QStringLiteral("%1 - %2").arg(lowest).arg(highest), QLatin1String(r.range));
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(r.column, desc));
        EXPECT_EQ(QStringLiteral("%1 - %2").arg(desc.GetOwnLowerBound()).arg(desc.GetOwnUpperBound()),
                  QLatin1String(r.range));
    }
}
