// A ".rpt" file holding one computed report of every chart kind, and a chart saved as a bitmap.

#include "GaugeHistogramPieFixture.h"

#include "app/groups/Operator.h"
#include "app/groups/StatisticDisplay.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"

#include "support/FuzzSeed.h"

#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The rows of kKinds hold references to these two strings, so they have to be defined above that
// table and live as long as it does.
const QString kSpring = QStringLiteral("Spring");
const QString kFall = QStringLiteral("Fall");

// Twelve students of each kind in school 1 (enough for the minimum sample), three of kind 1
// in school 2, scores spread over 0 to 100 and one missing.
class ReportCollectionKindsTest : public ChartReportTest
{
protected:
    void SetUp() override
    {
        ChartReportTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int kind = 1; kind <= 3; ++kind)
            for (int i = 0; i < 12; ++i) {
                // The remainder keeps scores within 0 to 100 whatever the factors give: kind 1
                // starts at 7, and its twelfth student gets 106 % 101 = 5. The second score is
                // four times the first.
                const int score = (i * 9 + kind * 7) % 101;
                AddStudent(1, kind, score, score * 4);
            }
        for (int i = 0; i < 3; ++i)
            AddStudent(2, 1, 30 + i);
        // The fortieth student has no score. Counts by kind include this one, while the histogram
        // is left with 39 valid cases.
        AddStudent(1, 2, kMissing, kMissing);
        OpenCursor();
    }

    // The visible groups Alpha, Beta, Gamma on the kind column, with their positions.
    static std::vector<int> AddKindGroups(CFilterList &list)
    {
        // Positions are looked up after adding, not assumed to be 0 to 2, because a list can
        // already hold filters: MakePercentileBarChart uses filter 1 of a list it has just
        // created.
        std::vector<int> indexes;
        const char *names[] = {"Alpha", "Beta", "Gamma"};
        for (int kind = 1; kind <= 3; ++kind) {
            CFilter *pGroup = AddEqualsGroup(list, QString::fromLatin1(names[kind - 1]), kKind, kind);
            pGroup->SetVisible();
            indexes.push_back(list.IndexOf(pGroup));
        }
        return indexes;
    }

    // The report adopted, named, put in the folder and computed.
    template <class T>
    std::unique_ptr<T> Computed(std::unique_ptr<T> pReport, const QString &name, const QString &folder)
    {
        // The report is handed in and handed back, so ownership passes through here on its way to
        // the collection. Everything is set before Compute runs.
        Adopt(*pReport);
        pReport->SetName(name);
        pReport->SetFolder(folder);
        // The narrative is built from the name, so it differs between reports and a swap in the
        // file would be noticed.
        pReport->m_strNarrative = name + QStringLiteral(" narrative");
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a failure the caller still gets the report, with the collected messages in the
        // test output.
        EXPECT_TRUE(pReport->Compute()) << name.toStdString() << ": "
                                        << m_messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(pReport->IsComputed()) << name.toStdString();
        return pReport;
    }

    std::unique_ptr<CBarChart> MakeBarChart()
    {
        auto pChart = std::make_unique<CBarChart>();
        // The indexes are positions in this chart's own m_groupsOfInterest and would mean nothing
        // for another list.
        pChart->m_aGroupIndexes = AddKindGroups(pChart->m_groupsOfInterest);
        pChart->SetOperator(COperator::CreateOperator(OT_MEAN));
        pChart->SetVariable(kScore);
        pChart->m_nChartYear = kYear;
        return Computed(std::move(pChart), QStringLiteral("Bars"), kSpring);
    }

    std::unique_ptr<CPercentileBarChart> MakePercentileBarChart()
    {
        auto pChart = std::make_unique<CPercentileBarChart>();
        CFilterList groups;
        // Hides a filter that a new list comes with, before the three groups are added and made
        // visible.
        groups.GetFilter(1)->Hide();
        const std::vector<int> indexes = AddKindGroups(groups);
        pChart->SetGroups(groups, indexes);
        pChart->SetVariable(kScore);
        pChart->SetYear(kYear);
        // Five sections for each of three groups make up the 15 cumulative values that the round
        // trip test expects.
        pChart->SetSectionCount(5);
        return Computed(std::move(pChart), QStringLiteral("Sections"), kSpring);
    }

    std::unique_ptr<CGauge> MakeGauge()
    {
        auto pGauge = std::make_unique<CGauge>();
        // School 1 holds 37 students, 13 of them Beta, so neither group is empty and the ratio
        // comes out above zero.
        AddEqualsGroup(pGauge->m_globalGroups, QStringLiteral("School 1"), kSchool, 1);
        AddEqualsGroup(pGauge->m_groupsOfInterest, QStringLiteral("Beta"), kKind, 2);
        pGauge->m_nGaugeYear = kYear;
        // 0.25 has an exact binary form, so the loaded redline can be compared without a
        // tolerance.
        pGauge->m_fRedline = 0.25f;
        pGauge->m_strRedlineLabel = QStringLiteral("Goal");
        return Computed(std::move(pGauge), QStringLiteral("Share"), kFall);
    }

    std::unique_ptr<CHistogram> MakeHistogram()
    {
        auto pHistogram = std::make_unique<CHistogram>();
        // The column with the single missing score is chosen on purpose: the valid cases must then
        // be one fewer than the students.
        pHistogram->m_nColumn = kScore;
        pHistogram->m_nDataYear = kYear;
        pHistogram->m_nWidth = 10;
        pHistogram->m_bWidthChosen = TRUE;
        return Computed(std::move(pHistogram), QStringLiteral("Spread"), kFall);
    }

    std::unique_ptr<CPie> MakePie()
    {
        auto pPie = std::make_unique<CPie>();
        // The kinds 1 to 3 occur 15, 13 and 12 times, and the two reserved categories stay empty.
        pPie->SetVariable(kKind);
        pPie->m_nDataYear = kYear;
        return Computed(std::move(pPie), QStringLiteral("Kinds"), kFall);
    }

    // The five kinds in two folders.
    void FillCollection(CReportCollection &collection)
    {
        // An ASSERT that fails here ends this helper but not the test, so callers check
        // HasFatalFailure afterwards. The order of the reports is fixed: kKinds and the casts by
        // position in the round trip test depend on it.
        ASSERT_TRUE(collection.AddFolder(kSpring));
        ASSERT_TRUE(collection.AddFolder(kFall));
        ASSERT_TRUE(collection.AddReport(MakeBarChart()));
        ASSERT_TRUE(collection.AddReport(MakePercentileBarChart()));
        ASSERT_TRUE(collection.AddReport(MakeGauge()));
        ASSERT_TRUE(collection.AddReport(MakeHistogram()));
        ASSERT_TRUE(collection.AddReport(MakePie()));
    }

    QString FilePath() const { return m_dir.filePath(QStringLiteral("Test.rpt")); }

    static void Save(CReportCollection &collection, const QString &path)
    {
        CArchive ar(path, CArchive::store);
        collection.Serialize(ar);
        // Closed explicitly so that writing is finished before the caller reads the file back.
        ar.Close();
    }

    static void Open(CReportCollection &collection, const QString &path)
    {
        // An exception from Serialize is passed on to the caller, which the test of the obsolete
        // layout relies on; leaving the scope destroys the archive either way.
        CArchive ar(path, CArchive::load);
        collection.Serialize(ar);
    }

    static QByteArray ReadAll(const QString &path)
    {
        QFile file(path);
        // If the file can't be opened, the failure is recorded and an empty array comes back, so
        // callers have to check the size before they look at the content.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    static void WriteAll(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // The rewritten content can be shorter than the old file, by the four bytes of the marker
        // for instance, and no old tail may remain behind it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A computed bar chart saved as a bitmap of that size; the file's path.
    QString SaveBarChartBitmap(QSize size)
    {
        std::unique_ptr<CBarChart> pChart = MakeBarChart();
        const QString path = m_dir.filePath(QStringLiteral("Bars.bmp"));
        // The path is returned even when saving fails, so the tests that use it have to check the
        // image themselves.
        EXPECT_TRUE(pChart->SaveAsBitmap(size, path));
        return path;
    }
};

// ---- what each kind stores of its own, compared field by field

void SameBarChart(const CBarChart &stored, const CBarChart &loaded)
{
    // Comparisons are exact in all of these functions, with no allowance for rounding. The stored
    // report is the reference, the loaded one is under test.
    EXPECT_EQ(loaded.GetQuestionType(), stored.GetQuestionType());
    EXPECT_EQ(loaded.m_nVariable, stored.m_nVariable);
    EXPECT_EQ(loaded.m_nChartYear, stored.m_nChartYear);
    EXPECT_EQ(loaded.m_fCutScore, stored.m_fCutScore);
    EXPECT_EQ(loaded.m_b3D, stored.m_b3D);
    // The record keeps single precision: the loaded value is the float's decimal.
    ASSERT_EQ(loaded.m_aValues.size(), stored.m_aValues.size());
    // Comparing the two doubles directly would fail for a mean such as 1/3, which has more digits
    // than a float holds, while 0.5 would pass. The stored side is therefore put through the same
    // narrowing first.
    for (size_t i = 0; i < stored.m_aValues.size(); ++i)
        EXPECT_EQ(loaded.m_aValues[i], CStatisticDisplay::FromSingle(static_cast<float>(stored.m_aValues[i]))) << i;
    EXPECT_EQ(loaded.m_aSufficient, stored.m_aSufficient);
    EXPECT_EQ(loaded.m_aLegacyGroupIndexes, stored.m_aLegacyGroupIndexes);
}

void SamePercentileBarChart(const CPercentileBarChart &stored, const CPercentileBarChart &loaded)
{
    EXPECT_EQ(loaded.m_nChartYear, stored.m_nChartYear);
    EXPECT_EQ(loaded.m_nVariable, stored.m_nVariable);
    EXPECT_EQ(loaded.m_nGroupCount, stored.m_nGroupCount);
    // Compared with the number given in MakePercentileBarChart and not with the stored report, so
    // a section count lost before saving is caught too.
    EXPECT_EQ(loaded.m_nSectionCount, 5);
    EXPECT_EQ(loaded.m_aIntBounds, stored.m_aIntBounds);
    EXPECT_EQ(loaded.m_aDecimalBounds, stored.m_aDecimalBounds);
    EXPECT_EQ(loaded.m_aCumulative, stored.m_aCumulative);
    EXPECT_EQ(loaded.m_aRangeLabels, stored.m_aRangeLabels);
    EXPECT_EQ(loaded.m_aGroupNames, stored.m_aGroupNames);
    // The group and filter lists are compared by size alone; what identifies the groups is covered
    // by the names above.
    EXPECT_EQ(loaded.m_chartGroups.GetSize(), stored.m_chartGroups.GetSize());
    EXPECT_EQ(loaded.m_sectionFilters.GetSize(), stored.m_sectionFilters.GetSize());
}

void SameGauge(const CGauge &stored, const CGauge &loaded)
{
    // Since NaN doesn't equal itself, a ratio that is not a number fails here even if the file
    // kept it faithfully.
    EXPECT_EQ(loaded.m_fRatio, stored.m_fRatio);
    EXPECT_EQ(loaded.m_fRedline, stored.m_fRedline);
    EXPECT_EQ(loaded.m_strRedlineLabel, stored.m_strRedlineLabel);
    EXPECT_EQ(loaded.m_strGaugeCaption, stored.m_strGaugeCaption);
    EXPECT_EQ(loaded.m_nGroupIndexA, stored.m_nGroupIndexA);
    EXPECT_EQ(loaded.m_nGroupIndexB, stored.m_nGroupIndexB);
    EXPECT_EQ(loaded.m_bUseLabel, stored.m_bUseLabel);
    EXPECT_EQ(loaded.m_nGaugeYear, stored.m_nGaugeYear);
    EXPECT_EQ(loaded.m_strQuestion, stored.m_strQuestion);
}

void SameHistogram(const CHistogram &stored, const CHistogram &loaded)
{
    EXPECT_EQ(loaded.m_nColumn, stored.m_nColumn);
    EXPECT_EQ(loaded.m_nDataYear, stored.m_nDataYear);
    EXPECT_EQ(loaded.m_nWidth, stored.m_nWidth);
    EXPECT_EQ(loaded.m_nIntervals, stored.m_nIntervals);
    // The origin, limits, mean and deviation are results of Compute, read from the file with no
    // new calculation in between, so they must match to the last bit.
    EXPECT_EQ(loaded.m_fOrigin, stored.m_fOrigin);
    EXPECT_EQ(loaded.m_fMin, stored.m_fMin);
    EXPECT_EQ(loaded.m_fMax, stored.m_fMax);
    EXPECT_EQ(loaded.m_fMean, stored.m_fMean);
    EXPECT_EQ(loaded.m_fStdDev, stored.m_fStdDev);
    EXPECT_EQ(loaded.m_nValidCases, stored.m_nValidCases);
    EXPECT_EQ(loaded.m_nOutOfRange, stored.m_nOutOfRange);
    EXPECT_EQ(loaded.m_nMaxFrequency, stored.m_nMaxFrequency);
    EXPECT_EQ(loaded.m_strValidCases, stored.m_strValidCases);
    EXPECT_EQ(loaded.m_bShowMeanSD, stored.m_bShowMeanSD);
    EXPECT_EQ(loaded.m_bShowNormalCurve, stored.m_bShowNormalCurve);
    EXPECT_EQ(loaded.m_aFrequencies, stored.m_aFrequencies);
}

void SamePie(const CPie &stored, const CPie &loaded)
{
    EXPECT_EQ(loaded.m_nColumn, stored.m_nColumn);
    EXPECT_EQ(loaded.m_nDataYear, stored.m_nDataYear);
    EXPECT_EQ(loaded.m_bIgnoreBlank, stored.m_bIgnoreBlank);
    EXPECT_EQ(loaded.m_bNoData, stored.m_bNoData);
    EXPECT_EQ(loaded.m_bShowCounts, stored.m_bShowCounts);
    EXPECT_EQ(loaded.m_aPercents, stored.m_aPercents);
    // The order is stored separately from the shares, so equal shares alone would not prove that
    // the slices come back in the same sequence.
    EXPECT_EQ(loaded.m_aOrder, stored.m_aOrder);
    EXPECT_EQ(loaded.m_aCounts, stored.m_aCounts);
}

// Gives the five typed comparison functions one common signature, so that a table can hold them as
// plain function pointers. The comparison is a template argument, which leaves nothing to carry at
// run time.
template <class T, void (*Same)(const T &, const T &)> void CompareAs(const CReport &stored, const CReport &loaded)
{
    // The loaded type depends on what the file said, so it is checked; a wrong class ends the
    // comparison here before the pointer is used. The stored report's type is known from its row
    // in the table, and a static cast is enough.
    const T *pLoaded = dynamic_cast<const T *>(&loaded);
    ASSERT_NE(pLoaded, nullptr);
    Same(static_cast<const T &>(stored), *pLoaded);
}

struct KindCase
{
    const char *className;
    int typeCode;
    // A reference, not a copy: the string it names has to outlive the row.
    const QString &folder;
    void (*same)(const CReport &, const CReport &);
};

// In the order FillCollection adds them.
const KindCase kKinds[] = {
    {"CBarChart", RT_BARCHART, kSpring, CompareAs<CBarChart, SameBarChart>},
    {"CPercentileBarChart", RT_PERCENTILEBARCHART, kSpring, CompareAs<CPercentileBarChart, SamePercentileBarChart>},
    {"CGauge", RT_GAUGE, kFall, CompareAs<CGauge, SameGauge>},
    {"CHistogram", RT_HISTOGRAM, kFall, CompareAs<CHistogram, SameHistogram>},
    {"CPie", RT_PIE, kFall, CompareAs<CPie, SamePie>},
};

TEST_F(ReportCollectionKindsTest, EveryKindRoundTripsThroughARptFile)
{
    CReportCollection collection;
    collection.SetDocument(&m_doc);
    FillCollection(collection);
    ASSERT_FALSE(HasFatalFailure());
    // Has to hold before anything below runs, because reports are cast by position and the table
    // is indexed with the same numbers.
    ASSERT_EQ(collection.GetCount(), int(std::size(kKinds)));
    // Real results, not zeros, go through the file.
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('|')).toStdString();
    // One flag per group: each has at least twelve students with a score, even Beta, whose
    // thirteenth has none.
    EXPECT_EQ(static_cast<CBarChart *>(collection.GetAt(0))->m_aSufficient, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(static_cast<CPercentileBarChart *>(collection.GetAt(1))->m_aCumulative.size(), 15u);
    EXPECT_GT(static_cast<CGauge *>(collection.GetAt(2))->m_fRatio, 0.0f);
    // Three kinds of twelve plus three students in school 2 make 39; the fortieth has no score.
    EXPECT_EQ(static_cast<CHistogram *>(collection.GetAt(3))->m_nValidCases, 39);
    EXPECT_FALSE(static_cast<CPie *>(collection.GetAt(4))->m_bNoData);

    const QString path = FilePath();
    Save(collection, path);
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 8);
    KeepFuzzSeed("rpt", QStringLiteral("every-kind.rpt"), bytes);
    // The marker is -2 as a 32-bit integer, lowest byte first.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("FEFFFFFF"));

    // The marker is state outside any collection and may still hold the value from saving. Setting
    // it to 0 makes the check after Open prove that loading sets it.
    SetReportFileMarker(0);
    CReportCollection loaded;
    loaded.SetDocument(&m_doc);
    Open(loaded, path);
    EXPECT_EQ(GetReportFileMarker(), CReportCollection::kFileMarker);
    // A shorter or longer collection would put the loop below out of step with the stored reports
    // and the table, so the test stops here.
    ASSERT_EQ(loaded.GetCount(), collection.GetCount());
    EXPECT_EQ(loaded.GetFolderCount(), 2);
    EXPECT_EQ(loaded.GetFolderName(0), kSpring);
    EXPECT_EQ(loaded.GetFolderName(1), kFall);

    for (int i = 0; i < loaded.GetCount(); ++i) {
        const KindCase &c = kKinds[i];
        SCOPED_TRACE(c.className);
        CReport *pStored = collection.GetAt(i);
        CReport *pLoaded = loaded.GetAt(i);
        ASSERT_NE(pLoaded, nullptr);
        // The class name decides which object the archive creates, while the type code is the
        // report's own answer, so both are checked.
        EXPECT_EQ(pLoaded->GetRuntimeClass()->GetClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(pLoaded->GetTypeCode(), c.typeCode);
        EXPECT_EQ(pLoaded->GetTypeCode(), pStored->GetTypeCode());
        EXPECT_EQ(pLoaded->GetFolder(), c.folder);
        EXPECT_EQ(pLoaded->GetName(), pStored->GetName());
        EXPECT_EQ(pLoaded->m_strNarrative, pStored->m_strNarrative);
        EXPECT_EQ(pLoaded->IsComputed(), pStored->IsComputed());
        // The creation time has to come from the file; a report that kept the time of its own
        // construction would differ.
        EXPECT_EQ(pLoaded->m_dtCreated, pStored->m_dtCreated);
        // The document was given to the collection before Open, and the reports must have it after
        // loading.
        EXPECT_EQ(pLoaded->GetDocument(), &m_doc);
        // A failed ASSERT inside the comparison ends that call only, so the remaining kinds are
        // still checked.
        c.same(*pStored, *pLoaded);
    }

    // What was read stores as the same bytes.
    const QString again = m_dir.filePath(QStringLiteral("Again.rpt"));
    // Covers fields that no comparison above names, as any difference in what was read changes the
    // second file.
    Save(loaded, again);
    EXPECT_EQ(ReadAll(again), bytes);
}

TEST_F(ReportCollectionKindsTest, AFileWithoutTheMarkerIsRefusedAsObsolete)
{
    CReportCollection collection;
    collection.SetDocument(&m_doc);
    FillCollection(collection);
    ASSERT_FALSE(HasFatalFailure());
    const QString path = FilePath();
    Save(collection, path);

    // The older layout began with the report count.
    QByteArray bytes = ReadAll(path);
    // Without its first four bytes the file starts with the count, 5, where -2 is expected.
    bytes.remove(0, 4);
    WriteAll(path, bytes);

    CReportCollection loaded;
    loaded.SetDocument(&m_doc);
    try {
        Open(loaded, path);
        // Reached only if Open returns normally. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "a file without the marker was read";
    } catch (const CArchiveException &e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    // Refusal must leave nothing half read in the collection.
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST_F(ReportCollectionKindsTest, SavedBitmapOfADrawnChartOpensWithItsSize)
{
    const QSize size(640, 400);
    const QString path = SaveBarChartBitmap(size);
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    // The size is asked for before the image is decoded and compared again afterwards, so a header
    // that disagrees with the pixels is noticed.
    EXPECT_EQ(reader.size(), size);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), size);
    // Something was drawn: the chart is not a blank page.
    EXPECT_FALSE(Inked(image, CRect(0, 0, size.width(), size.height())).IsRectEmpty());
}

TEST_F(ReportCollectionKindsTest, SavedBitmapIsAcceptedByImageMagick)
{
    const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
    // A machine without the tool skips the test, since its absence says nothing about the bitmap.
    if (identify.isEmpty())
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    const QSize size(640, 400);
    const QString path = SaveBarChartBitmap(size);
    QProcess process;
    process.start(identify, {path});
    // Allows 30 seconds. The ASSERT is needed because output and exit code mean nothing while the
    // process is still running.
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Checked apart from the exit code, which isn't valid after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("BMP"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("640x400"))) << out.toStdString();
}

} // namespace
