// The report base: titles and texts, group names, copying, and the stored common record.

#include "ReportTestFixture.h"

#include "app/reports/ReportCollection.h"

#include <QBuffer>

namespace {

// Writes with store, then reads back what was written with load.
template <class Store, class Load> void RoundTrip(Store store, Load load)
{
    QByteArray bytes;
    {
        // The writing buffer lives in its own block, so it is finished before a second buffer
        // reads the same bytes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        store(ar);
        // The archive is closed while its buffer still exists, so data it holds back is written
        // out before the bytes are read.
        ar.Close();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    load(ar);
    // Left-over bytes mean that load read fewer fields than store wrote. In a file with several
    // records, everything after that point would be read out of step.
    EXPECT_TRUE(buffer.atEnd()) << "bytes left over";
}

// The list keeps the new group and the caller only borrows the pointer. The tests here use the
// groups for their names and positions and never run them against data.
CSimpleFilter *AddGroup(CFilterList &list, const QString &name, int value)
{
    CSimpleFilter *pGroup = list.NewSimpleFilter();
    pGroup->SetName(name);
    pGroup->SetColumn(89);
    pGroup->SetOperator(2);
    pGroup->SetValue(value);
    return pGroup;
}

// A report with every stored field away from its default.
void FillEveryField(CReportTestKind &report)
{
    report.SetName(QStringLiteral("Math scores"));
    report.SetCaption(QStringLiteral("Caption text"));
    report.m_dtLastComputed = COleDateTime(2004, 5, 6, 7, 8, 9);
    report.m_dtCreated = COleDateTime(2003, 1, 2, 3, 4, 5);
    report.SetYear(2003);
    report.SetSingleYear(TRUE);
    report.SetComputed(TRUE);
    report.SetDataAvailable(FALSE);
    report.m_bLongitudinal = TRUE;
    report.m_bShowPercent = TRUE;
    report.m_bComputeFailed = TRUE;
    report.m_strNarrative = QStringLiteral("A narrative\r\nof two lines");
    report.m_strTextVersion = QStringLiteral("Text version");
    report.SetFolder(QStringLiteral("Folder A"));
    report.m_bPrintDescriptions = TRUE;
    AddGroup(report.m_globalGroups, QStringLiteral("Global"), 40);
    // New groups start at index 2, because index 1 already holds the all-students group. The
    // current group is therefore "Global" and not the default.
    report.m_globalGroups.SetCurrentFilter(report.m_globalGroups.GetFilter(2));
    AddGroup(report.m_groupsOfInterest, QStringLiteral("B group"), 50);
    AddGroup(report.m_groupsOfInterest, QStringLiteral("A group"), 60);
    // "B group" was added first and sits at 2, "A group" at 3, so the order by name is 3, 2. An
    // index order that differs from the order of adding shows that the stored list is read back
    // and not rebuilt by counting.
    report.m_aGroupIndexes = {3, 2};
    report.m_nSetting = 77;
}

// Starts at 1, as index 0 holds no group to compare. An empty slot becomes "-", so a gap changes
// the list instead of silently closing up.
QStringList GroupNames(CFilterList &list)
{
    QStringList names;
    for (int i = 1; i < list.GetSize(); ++i)
        names << (list.GetFilter(i) ? list.GetFilter(i)->GetName() : QStringLiteral("-"));
    return names;
}

// Groups are compared by name and order only, not by their conditions. A new stored field needs a
// line here and in FillEveryField, otherwise its loss in a round trip goes unnoticed.
void ExpectSameRecord(CReportTestKind &a, CReportTestKind &b)
{
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetCaption(), b.GetCaption());
    EXPECT_EQ(a.m_dtLastComputed, b.m_dtLastComputed);
    EXPECT_EQ(a.m_dtCreated, b.m_dtCreated);
    EXPECT_EQ(a.GetYear(), b.GetYear());
    EXPECT_EQ(a.IsSingleYear(), b.IsSingleYear());
    EXPECT_EQ(a.IsComputed(), b.IsComputed());
    EXPECT_EQ(a.IsDataAvailable(), b.IsDataAvailable());
    EXPECT_EQ(a.m_bLongitudinal, b.m_bLongitudinal);
    EXPECT_EQ(a.m_bShowPercent, b.m_bShowPercent);
    EXPECT_EQ(a.m_bComputeFailed, b.m_bComputeFailed);
    EXPECT_EQ(a.m_strNarrative, b.m_strNarrative);
    EXPECT_EQ(a.m_strTextVersion, b.m_strTextVersion);
    EXPECT_EQ(a.GetFolder(), b.GetFolder());
    EXPECT_EQ(a.m_strReserved, b.m_strReserved);
    EXPECT_EQ(a.m_bPrintDescriptions, b.m_bPrintDescriptions);
    EXPECT_EQ(GroupNames(a.m_globalGroups), GroupNames(b.m_globalGroups));
    EXPECT_EQ(a.m_globalGroups.GetCurrentIndex(), b.m_globalGroups.GetCurrentIndex());
    EXPECT_EQ(GroupNames(a.m_groupsOfInterest), GroupNames(b.m_groupsOfInterest));
    EXPECT_EQ(a.m_aGroupIndexes, b.m_aGroupIndexes);
    EXPECT_EQ(a.m_nSetting, b.m_nSetting);
}

// The file marker is set anew before each test, since what is read from a record depends on it,
// such as the reserved number in a version 4 record.
class ReportRecordTest : public ReportProjectTest
{
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        // Records are read as they are inside a ".rpt" archive.
        SetReportFileMarker(CReportCollection::kFileMarker);
    }
};

TEST_F(ReportRecordTest, Version5RecordKeepsEveryField)
{
    CReportTestKind stored;
    FillEveryField(stored);
    // The child report number is set and checked apart from the shared helpers, because records
    // before version 5 do not carry it.
    stored.m_nChildReport = 1;
    CReportTestKind loaded;
    RoundTrip([&](CArchive &ar) { stored.Serialize(ar); }, [&](CArchive &ar) { loaded.Serialize(ar); });
    ExpectSameRecord(stored, loaded);
    // Two versions are stored: 5 belongs to the common record and 3 to the data of the report
    // class.
    EXPECT_EQ(loaded.m_nStoredVersion, 5);
    EXPECT_EQ(loaded.m_nClassDataVersion, 3);
    EXPECT_EQ(loaded.m_nChildReport, 1);
}

TEST_F(ReportRecordTest, Version4RecordLoadsAsNoChildReport)
{
    CReportTestKind loaded;
    // The value starts at 1, so the 0 expected at the end proves that loading resets it and does
    // not merely leave it alone.
    loaded.m_nChildReport = 1;
    // The bytes are written by hand in the order of the old layout. They hold the common record
    // only, so the loading side calls CReport::Serialize by name and skips the data of the test
    // kind.
    RoundTrip(
        [](CArchive &ar) {
            // The record version comes first, then the class data version. The dates are day
            // counts whose fraction is the time of day, so .5 is noon and .25 is six in the
            // morning.
            ar << 4 << 3 << QStringLiteral("Older report") << QStringLiteral("Caption") << COleDateTime(38000.5)
               << COleDateTime(37000.25);
            ar << 2002 << 1 << 1 << 1 << 0 << 1 << 0 /* reserved, read inside a ".rpt" */ << 0;
            ar << QStringLiteral("narrative") << QStringLiteral("text") << 0 << QStringLiteral("F")
               << QStringLiteral("reserved") << 1;
            CFilterList global, ofInterest;
            global.Serialize(ar);
            ofInterest.Serialize(ar);
            // The list of group indexes is stored as its length followed by the values, here one
            // index of 1.
            ar.WriteCount(1);
            ar << 1;
        },
        [&](CArchive &ar) { loaded.CReport::Serialize(ar); });
    EXPECT_EQ(loaded.m_nStoredVersion, 4);
    EXPECT_EQ(loaded.m_nClassDataVersion, 3);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Older report"));
    EXPECT_EQ(loaded.GetYear(), 2002);
    EXPECT_TRUE(loaded.m_bPrintDescriptions);
    EXPECT_EQ(loaded.m_aGroupIndexes, std::vector<int>{1});
    EXPECT_EQ(loaded.m_nChildReport, 0);
}

TEST_F(ReportRecordTest, Version2RecordLoadsWithoutTheLaterFields)
{
    CReportTestKind loaded;
    // Both fields get values that must not survive. The old record has neither of them, so loading
    // has to put them back to their defaults.
    loaded.m_strReserved = QStringLiteral("stale");
    loaded.m_bPrintDescriptions = TRUE;
    RoundTrip(
        [](CArchive &ar) {
            // Version 2 has no class data version: the name follows the record version directly.
            ar << 2 << QStringLiteral("Old report") << QStringLiteral("Caption") << COleDateTime(38000.5)
               << COleDateTime(37000.25);
            ar << 2001 << 1 << 1 << 1 << 0 << 1 /* show percent */ << 0 << 0;
            // The texts end with the folder. The reserved text and the flag for printing
            // descriptions, which a version 4 record has at this point, are absent.
            ar << QStringLiteral("narrative") << QStringLiteral("text") << 0 << QStringLiteral("F");
            CFilterList global, ofInterest;
            global.Serialize(ar);
            ofInterest.Serialize(ar);
            ar.WriteCount(0);
        },
        [&](CArchive &ar) { loaded.CReport::Serialize(ar); });
    EXPECT_EQ(loaded.m_nStoredVersion, 2);
    EXPECT_EQ(loaded.GetName(), QStringLiteral("Old report"));
    EXPECT_EQ(loaded.GetYear(), 2001);
    EXPECT_EQ(loaded.GetFolder(), QStringLiteral("F"));
    EXPECT_FALSE(loaded.m_bPrintDescriptions);
    // The record holds a 1 for this field, but in a version 2 record it is not taken over.
    EXPECT_FALSE(loaded.m_bShowPercent);
    EXPECT_TRUE(loaded.m_strReserved.isEmpty());
}

TEST_F(ReportRecordTest, TitlesAndTexts)
{
    CReportTestKind report;
    report.SetName(QStringLiteral("Scores"));
    // Without a single year the year text is "Multi" and the title is the bare name. The year is
    // added to the title once a single year is chosen.
    EXPECT_EQ(report.GetYearText(), QStringLiteral("Multi"));
    EXPECT_EQ(report.GetTitle(), QStringLiteral("Scores"));
    report.SetYear(2003);
    report.SetSingleYear(TRUE);
    EXPECT_EQ(report.GetTitle(), QStringLiteral("Scores, 2003"));
    EXPECT_EQ(report.GetYearText(), QStringLiteral("2003"));
    report.m_dtCreated = COleDateTime(2003, 9, 4, 10, 0, 0);
    // The date is written as month, day and year, with leading zeros.
    EXPECT_EQ(report.GetDateText(), QStringLiteral("09/04/2003"));

    // The base class can be used on its own and answers with placeholders in place of a kind's
    // texts.
    CReport base;
    EXPECT_EQ(base.GetTypeCode(), -1);
    EXPECT_EQ(base.GetTypeName(), QStringLiteral("No Type"));
    EXPECT_EQ(base.m_strTextVersion, QStringLiteral("Not Yet Computed"));
    base.BuildTextVersion();
    EXPECT_EQ(base.m_strTextVersion,
              QStringLiteral("This report does not contain a text implementation of the values."));
    // The base class has no kind to copy and returns null, so callers of Duplicate have to test
    // the result.
    EXPECT_EQ(base.Duplicate(), nullptr);
}

TEST_F(ReportRecordTest, GroupsOfInterestText)
{
    CReportTestKind report;
    // Only the all-students group: the first visible global group by name, else "All students".
    EXPECT_EQ(report.GetGroupsOfInterest(), QStringLiteral("All students"));
    AddGroup(report.m_globalGroups, QStringLiteral("Zeta"), 1);
    AddGroup(report.m_globalGroups, QStringLiteral("Alpha"), 2);
    // The first group by name is taken, not the first one added: "Zeta" was added before "Alpha".
    EXPECT_EQ(report.GetGroupsOfInterest(), QStringLiteral("Alpha"));
    AddGroup(report.m_groupsOfInterest, QStringLiteral("Girls"), 1);
    AddGroup(report.m_groupsOfInterest, QStringLiteral("Boys"), 2);
    // As soon as the report has groups of interest of its own, they replace the global one in the
    // text, sorted by name and joined with semicolons.
    EXPECT_EQ(report.GetGroupsOfInterest(), QStringLiteral("Boys; Girls"));
}

TEST_F(ReportRecordTest, DuplicateIsAFreshCopy)
{
    CReportTestKind original;
    FillEveryField(original);
    // The creation date lies far in the past, so the later date expected of the copy shows that it
    // gets its own and does not inherit this one.
    original.m_dtCreated = COleDateTime(2000, 1, 1, 0, 0, 0);
    std::unique_ptr<CReport> pCopy = original.Duplicate();
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetName(), QStringLiteral("Copy of Math scores"));
    // The original counts as computed but the copy does not, so the copy has to be computed before
    // its results are used.
    EXPECT_FALSE(pCopy->IsComputed());
    EXPECT_EQ(pCopy->GetFolder(), original.GetFolder());
    EXPECT_EQ(pCopy->GetYear(), 2003);
    EXPECT_TRUE(pCopy->IsSingleYear());
    EXPECT_GT(pCopy->m_dtCreated.m_dt, original.m_dtCreated.m_dt);
    EXPECT_EQ(GroupNames(pCopy->m_groupsOfInterest), GroupNames(original.m_groupsOfInterest));
    // The cast holds because the copy is of the same kind as the original. The value of 77 shows
    // that the kind's own data is copied along with the common fields.
    EXPECT_EQ(static_cast<CReportTestKind &>(*pCopy).m_nSetting, 77);
}

TEST_F(ReportRecordTest, HeaderInfoNamesTheMainGroup)
{
    CReportTestKind report;
    // With no group chosen, the header names the all-students group at index 1.
    report.FillHeaderInfo();
    EXPECT_EQ(report.m_headerInfo.m_strMainGroup, report.m_globalGroups.GetFilter(1)->GetName());
    EXPECT_FALSE(report.m_headerInfo.m_strCreatedOn.isEmpty());
    // A chosen group without a name falls back to "All Students" with a capital S, unlike the "All
    // students" that GetGroupsOfInterest gives.
    report.m_globalGroups.SetCurrentFilter(AddGroup(report.m_globalGroups, QString(), 1));
    report.FillHeaderInfo();
    EXPECT_EQ(report.m_headerInfo.m_strMainGroup, QStringLiteral("All Students"));
    // FillHeaderInfo has to be called again after the current group changes, because the header
    // keeps the texts from the last call.
    report.m_globalGroups.SetCurrentFilter(AddGroup(report.m_globalGroups, QStringLiteral("Grade 3"), 1));
    report.FillHeaderInfo();
    EXPECT_EQ(report.m_headerInfo.m_strMainGroup, QStringLiteral("Grade 3"));
}

} // namespace
