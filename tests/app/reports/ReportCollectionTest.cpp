// The report collection: folders, taking reports out, and the ".rpt" archive.

#include "ReportTestFixture.h"

#include "app/reports/ReportCollection.h"
#include "support/ArchiveBytes.h"

#include <QBuffer>
#include <QFile>

namespace {

std::unique_ptr<CReportTestKind> NewReport(const QString &name, const QString &folder = {}, int setting = 0)
{
    // The caller owns the result until it is moved into a collection or dropped.
    auto pReport = std::make_unique<CReportTestKind>();
    pReport->SetName(name);
    pReport->SetFolder(folder);
    pReport->m_nSetting = setting;
    return pReport;
}

QByteArray Store(CReportCollection &collection)
{
    // Serialize serves both directions and the archive decides which, so Store and Load make the
    // same call.
    return StoreBytes([&](CArchive &ar) { collection.Serialize(ar); });
}

void Load(CReportCollection &collection, const QByteArray &bytes)
{
    LoadBytes(bytes, [&](CArchive &ar) { collection.Serialize(ar); });
}

class ReportCollectionTest : public ReportProjectTest
{
protected:
    CReportTestKind *Add(const QString &name, const QString &folder = {}, int setting = 0)
    {
        auto pReport = NewReport(name, folder, setting);
        // The plain pointer is taken before the move empties the unique_ptr. It stays usable as
        // long as the collection holds the report.
        CReportTestKind *raw = pReport.get();
        EXPECT_TRUE(m_collection.AddReport(std::move(pReport)));
        return raw;
    }

    CReportCollection m_collection;
};

TEST_F(ReportCollectionTest, EmptyCollectionIsMarkerAndTwoZeroCounts)
{
    // The layout is marker, report count, reports, folder count, folders. With nothing to hold,
    // three integers remain.
    EXPECT_EQ(Store(m_collection), IntBytes({-2, 0, 0}));
}

TEST_F(ReportCollectionTest, ArchiveRoundTripKeepsReportsAndFolders)
{
    ASSERT_TRUE(m_collection.AddFolder(QStringLiteral("Spring")));
    ASSERT_TRUE(m_collection.AddFolder(QStringLiteral("Fall")));
    // The first report is in no named folder, so the round trip covers both kinds of place.
    Add(QStringLiteral("One"), QString(), 1)->m_strNarrative = QStringLiteral("n1");
    Add(QStringLiteral("Two"), QStringLiteral("Spring"), 2);
    Add(QStringLiteral("Three"), QStringLiteral("Fall"), 3);

    const QByteArray bytes = Store(m_collection);
    ASSERT_GE(bytes.size(), 8);
    EXPECT_EQ(bytes.left(8), IntBytes({-2, 3}));
    // The first report names its class; the later ones refer to it by index.
    EXPECT_TRUE(bytes.contains("CReportTestKind"));
    EXPECT_EQ(bytes.count("CReportTestKind"), 1);

    // Storing may have left -2 behind; clearing it shows that loading alone brings it back.
    SetReportFileMarker(0);
    CReportCollection loaded;
    Load(loaded, bytes);
    EXPECT_EQ(GetReportFileMarker(), -2);
    ASSERT_EQ(loaded.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto *pStored = static_cast<CReportTestKind *>(m_collection.GetAt(i));
        // The class is found by name in the archive, so it is checked, while the stored side was
        // built by Add and is known.
        auto *pLoaded = dynamic_cast<CReportTestKind *>(loaded.GetAt(i));
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->GetName(), pStored->GetName());
        EXPECT_EQ(pLoaded->GetFolder(), pStored->GetFolder());
        EXPECT_EQ(pLoaded->m_nSetting, pStored->m_nSetting);
        EXPECT_EQ(pLoaded->m_strNarrative, pStored->m_strNarrative);
        EXPECT_EQ(pLoaded->m_dtCreated, pStored->m_dtCreated);
    }
    EXPECT_EQ(loaded.GetFolderCount(), 2);
    EXPECT_EQ(loaded.GetFolderName(0), QStringLiteral("Spring"));
    EXPECT_EQ(loaded.GetFolderName(1), QStringLiteral("Fall"));
    // Storing what was loaded gives the same bytes.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST_F(ReportCollectionTest, ArchiveWithoutMarkerIsRefusedAsObsolete)
{
    Add(QStringLiteral("Held before"));
    QByteArray bytes = Store(m_collection);
    // Puts an ordinary count where the marker belongs and leaves the length as it was, so the
    // refusal is down to the value and not to missing bytes.
    bytes.replace(0, 4, IntBytes({3}));
    try {
        // Loads into the collection that already holds a report: a refused archive doesn't bring
        // the old content back, and the count ends at 0.
        Load(m_collection, bytes);
        FAIL() << "an archive without the marker was read";
    } catch (const CArchiveException &e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    EXPECT_EQ(m_collection.GetCount(), 0);
}

TEST_F(ReportCollectionTest, NullObjectIsLeftOutAndLogged)
{
    // The inner block ends the archive and the buffer before the bytes are loaded.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        auto pFirst = NewReport(QStringLiteral("First"));
        auto pThird = NewReport(QStringLiteral("Third"));
        // Written by hand because a collection has no way here to hold a null report. The count of
        // 3 includes the null, and the 0 after the objects is the folder count.
        ar << -2 << 3;
        ar.WriteObject(pFirst.get());
        ar.WriteObject(nullptr);
        ar.WriteObject(pThird.get());
        ar << 0;
        ar.Close();
    }
    Load(m_collection, bytes);
    ASSERT_EQ(m_collection.GetCount(), 2);
    // The reports close up, so the third one in the archive ends at index 1.
    EXPECT_EQ(m_collection.GetAt(1)->GetName(), QStringLiteral("Third"));
    // The log counts from one: index 1 is reported as 2 of 3.
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("Error Loading Report 2 of 3")));
}

TEST_F(ReportCollectionTest, DamagedArchiveLeavesTheCollectionEmpty)
{
    Add(QStringLiteral("One"));
    Add(QStringLiteral("Two"));
    const QByteArray bytes = Store(m_collection);
    // The last four bytes are the folder count, so cutting six also damages the end of the second
    // report. The first could still be read in full, but it isn't kept either.
    EXPECT_THROW(Load(m_collection, bytes.left(bytes.size() - 6)), CArchiveException);
    EXPECT_EQ(m_collection.GetCount(), 0);
}

TEST_F(ReportCollectionTest, ReportsAreHeldOnce)
{
    CReportTestKind *pReport = Add(QStringLiteral("Once"));
    // This makes a second owner for a report the collection already has. The refusal has to let go
    // of the pointer without deleting it, or the collection would be left with a dead object.
    EXPECT_FALSE(m_collection.AddReport(std::unique_ptr<CReport>(pReport)));
    EXPECT_EQ(m_collection.GetCount(), 1);
    EXPECT_FALSE(m_collection.Contains(nullptr));
    // With one report, index 1 is just past the end and gives null.
    EXPECT_EQ(m_collection.RemoveAt(1), nullptr);
    std::unique_ptr<CReport> pTaken = m_collection.RemoveReport(pReport);
    EXPECT_EQ(pTaken.get(), pReport);
    EXPECT_EQ(m_collection.GetCount(), 0);
    // The object is still alive in pTaken, so this looks for a valid pointer that is no longer
    // held.
    EXPECT_EQ(m_collection.RemoveReport(pReport), nullptr);
}

TEST_F(ReportCollectionTest, FolderNamesAreUniqueAndTheRootIsAlwaysThere)
{
    EXPECT_TRUE(m_collection.AddFolder(QStringLiteral("A")));
    EXPECT_FALSE(m_collection.AddFolder(QStringLiteral("A")));
    // Names are compared with regard to case, so a and A are two folders.
    EXPECT_TRUE(m_collection.AddFolder(QStringLiteral("a")));
    EXPECT_TRUE(m_collection.AddFolder(QStringLiteral("B")));
    EXPECT_TRUE(m_collection.SetCurrentFolder(QString()));
    EXPECT_TRUE(m_collection.SetCurrentFolder(QStringLiteral("A")));
    // A refused change keeps the earlier choice, A.
    EXPECT_FALSE(m_collection.SetCurrentFolder(QStringLiteral("None")));
    EXPECT_EQ(m_collection.GetCurrentFolder(), QStringLiteral("A"));

    CReportTestKind *pInA = Add(QStringLiteral("r"), QStringLiteral("A"));
    const struct
    {
        const char *from;
        const char *to;
    } refused[] = {{"A", "B"}, {"A", ""}, {"", "C"}, {"None", "C"}};
    // Among the refusals, B is already taken and None doesn't exist. The checks after the loop
    // show that no attempt moved the folder or its report.
    for (const auto &c : refused) {
        EXPECT_FALSE(m_collection.RenameFolder(QString::fromLatin1(c.from), QString::fromLatin1(c.to)))
            << c.from << " -> " << c.to;
    }
    EXPECT_EQ(m_collection.FindFolder(QStringLiteral("A")), 0);
    EXPECT_EQ(pInA->GetFolder(), QStringLiteral("A"));

    EXPECT_TRUE(m_collection.RenameFolder(QStringLiteral("A"), QStringLiteral("C")));
    EXPECT_EQ(m_collection.GetFolderName(0), QStringLiteral("C"));
    EXPECT_EQ(pInA->GetFolder(), QStringLiteral("C"));
    // Renaming reaches the folder list and the reports inside, while the current folder keeps the
    // old name until it is set again.
    EXPECT_EQ(m_collection.GetCurrentFolder(), QStringLiteral("A"));
}

TEST_F(ReportCollectionTest, RemovingAFolderHandsItsReportsBack)
{
    m_collection.AddFolder(QStringLiteral("F"));
    // The folder's reports sit at positions 0, 2 and 3. The two neighbours at the end matter: a
    // loop that steps forward after removing one would skip the next.
    Add(QStringLiteral("1"), QStringLiteral("F"));
    Add(QStringLiteral("keep"));
    Add(QStringLiteral("2"), QStringLiteral("F"));
    Add(QStringLiteral("3"), QStringLiteral("F"));
    // Removed reports are moved into this vector, which then owns them. The attempt with the
    // unknown folder G must add nothing, or the size would not be 3.
    std::vector<std::unique_ptr<CReport>> removed;
    EXPECT_FALSE(m_collection.RemoveFolder(QStringLiteral("G"), &removed));
    EXPECT_TRUE(m_collection.RemoveFolder(QStringLiteral("F"), &removed));
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(m_collection.GetCount(), 1);
    EXPECT_EQ(m_collection.GetAt(0)->GetName(), QStringLiteral("keep"));
    EXPECT_EQ(m_collection.FindFolder(QStringLiteral("F")), -1);
}

class SubtypeBoundReport : public CReportTestKind
{
public:
    // Refuses column 7 alone, so one report can play both the dependent and the independent part.
    BOOL CanChangeSubtype(int column, int) override { return column == 7 ? FALSE : TRUE; }
};

TEST_F(ReportCollectionTest, SubtypeChangeListsTheReportsItWouldDelete)
{
    // Takes the base type, so both kinds of report go through the same path and keep their own
    // override.
    auto add = [this](std::unique_ptr<CReportTestKind> pReport, const QString &name) {
        pReport->SetName(name);
        m_collection.AddReport(std::move(pReport));
    };
    add(std::make_unique<SubtypeBoundReport>(), QStringLiteral("Bound 1"));
    add(std::make_unique<CReportTestKind>(), QStringLiteral("Free"));
    add(std::make_unique<SubtypeBoundReport>(), QStringLiteral("Bound 2"));
    QString asked;
    BOOL answer = FALSE;
    // Both variables are captured by reference, so changing the answer later takes effect without
    // setting a new callback.
    m_collection.SetConfirmation([&](const QString &text) {
        asked = text;
        return answer;
    });

    // Declining leaves all three reports in place. Free is not named in the question, because it
    // has no objection to the change.
    EXPECT_FALSE(m_collection.CheckSubtypeChange(7, 1));
    EXPECT_EQ(asked, QStringLiteral("Changing the Variable Subtype will delete these Reports that depend on it:\n\n"
                                    "Bound 1\nBound 2\n"));
    EXPECT_EQ(m_collection.GetCount(), 3);

    answer = TRUE;
    std::vector<std::unique_ptr<CReport>> removed;
    // Once confirmed, the two dependent reports move to the caller's vector and no longer belong
    // to the collection.
    EXPECT_TRUE(m_collection.CheckSubtypeChange(7, 1, &removed));
    EXPECT_EQ(removed.size(), 2u);
    ASSERT_EQ(m_collection.GetCount(), 1);
    EXPECT_EQ(m_collection.GetAt(0)->GetName(), QStringLiteral("Free"));

    // Cleared so that an empty text afterwards proves the question was not asked. Free is the only
    // report left and accepts the change.
    asked.clear();
    EXPECT_TRUE(m_collection.CheckSubtypeChange(8, 1));
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ReportCollectionTest, ComboListsTitles)
{
    Add(QStringLiteral("A"));
    Add(QStringLiteral("B"));
    CChoiceList combo;
    m_collection.FillComboBox(combo);
    EXPECT_EQ(combo.m_aTexts, (QList<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    // Nothing was selected by hand, so the first entry counts as selected after filling; -1 stands
    // for no selection and gives null.
    EXPECT_EQ(m_collection.GetSelectedReport(combo), m_collection.GetAt(0));
    combo.m_nSelected = -1;
    EXPECT_EQ(m_collection.GetSelectedReport(combo), nullptr);
}

} // namespace
