/*
 * Feeds raw bytes to the Serialize code of filter lists, goal lists, report collections and
 * project settings, then uses most of what was read so that bad values surface in later calls. The
 * readers go through Load, which turns a CException into a quiet end of the input. Groups and
 * goals are also written again and compared byte for byte, with an abort on a difference. Reports
 * are drawn as read and, where computing succeeds, drawn again with figures from one
 * ReportProject, which is built at first use and shared by later inputs of the process.
 */
#include "ArchiveReaders.h"

#include "app/database/ColumnDesc.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/document/DocumentOperatorHost.h"
#include "app/document/JOVDoc.h"
#include "app/document/Preferences.h"
#include "app/document/SchoolProfile.h"
#include "app/groups/FilterList.h"
#include "app/groups/Goal.h"
#include "app/charts/LineGraph.h"
#include "app/charts/RptFloatingBar.h"
#include "app/charts/RptSliceBar.h"
#include "app/charts/ScatterPlot.h"
#include "app/reports/BarChart.h"
#include "app/reports/Gauge.h"
#include "app/reports/Histogram.h"
#include "app/reports/PercentileBarChart.h"
#include "app/reports/Pie.h"
#include "app/reports/ReportCollection.h"
#include "app/studentreports/RptIndividualStudent.h"
#include "app/studentreports/RptSchoolPerformance.h"
#include "app/tables/CrossTab.h"
#include "app/tables/FrequencyTable.h"
#include "app/tables/QuestionsTable.h"
#include "app/tables/RealCrossTab.h"
#include "app/tables/SurrealCrosstab.h"
#include "app/tables/Table.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/gdi/DC.h"
#include "tests/support/ArchiveBytes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <tuple>

namespace {

// Reads through body; false when the input was refused.
bool Load(const QByteArray &bytes, const std::function<void(CArchive &)> &body)
{
    // Only a CException counts as a refusal; any other exception passes through. After false, the
    // objects body was filling may be half read, so callers do not go on to use them.
    try {
        LoadBytes(bytes, body);
        return true;
    } catch (const CException &) {
        return false;
    }
}

QByteArray Store(const std::function<void(CArchive &)> &body)
{
    // Nothing is caught here, so an exception raised while writing is not mistaken for a refused
    // input.
    return StoreBytes(body);
}

// A small project the reports compute on: a copy of the template student database with the
// gender as a category (1 Alpha, 2 Beta, 3 Gamma), two schools, a score (0-100) and a decimal
// score (0.00-4.00), and 36 students in 2003 and a few in 2004.
class ReportProject
{
public:
    static ReportProject &Get()
    {
        // Built on the first call and kept until the process exits, so the copying and the inserts
        // are paid for once and not for each input.
        static ReportProject project;
        return project;
    }
    CJOVDoc &Doc() { return m_doc; }
    CDocumentOperatorHost &Host() { return m_host; }

private:
    static constexpr int kKind = 5; // "Gender"
    static constexpr int kScore = 89; // "NRT Math"
    static constexpr int kDecimal = 114; // "Optional Decimal Score 1"

    ReportProject()
    {
        const QString path = m_dir.filePath(QStringLiteral("Fuzz.mdb"));
        QFile::copy(QStringLiteral(JOV_BIN_DIR "/JOV.mdb"), path);
        // A copied file takes over the template's permissions, which may be read-only, so write
        // access is granted before the database is opened.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        m_doc.m_pDatabase = std::make_unique<CDaoDatabase>();
        // The steps build on one another: open, adjust the dictionary, insert rows, open the join.
        // An exception skips the rest, and Get still hands out the project as far as it came.
        try {
            CDaoDatabase &db = *m_doc.m_pDatabase;
            db.Open(path);
            m_doc.m_dictionary.Initialize(QString(), nullptr, nullptr);
            CPerennialColumnDesc kind;
            // The description is fetched into a local, changed and put back; a column the
            // dictionary does not know is passed over.
            if (m_doc.m_dictionary.GetPerennialColumnDesc(kKind, kind)) {
                CCategoryArray categories;
                categories.AddMissingValues();
                categories.Add(1, QStringLiteral("1"), QStringLiteral("Alpha"));
                categories.Add(2, QStringLiteral("2"), QStringLiteral("Beta"));
                categories.Add(3, QStringLiteral("3"), QStringLiteral("Gamma"));
                kind.SetCategoryArray(categories);
                m_doc.m_dictionary.SetPerennialColumnDesc(kKind, kind);
            }
            // Bounds are in stored units. The decimal score is kept in hundredths, so its upper
            // bound of 400 stands for 4.00.
            for (const auto &[column, type, upper] :
                 {std::tuple{kScore, CT_NUMBER, 100}, std::tuple{kDecimal, CT_DECIMAL, 400}}) {
                CAnnualColumnDesc desc;
                if (m_doc.m_dictionary.GetAnnualColumnDesc(column, desc)) {
                    desc.SetType(type);
                    desc.SetSubTypeID(0);
                    desc.SetLowerBound(0);
                    desc.SetUpperBound(upper);
                    m_doc.m_dictionary.SetAnnualColumnDesc(column, desc);
                }
            }
            for (int i = 0; i < 40; ++i) {
                // The quotes are part of the string because it is pasted into the SQL as a text
                // literal: i = 7 gives 'F7'.
                const QString id = QStringLiteral("'F%1'").arg(i);
                const int year = i < 36 ? 2003 : 2004;
                // The remainder keeps scores within 0 to 100, and four times that within 0 to 400,
                // matching the bounds set above. For i = 35: 315 + 14 = 329, 329 % 101 = 26,
                // stored as 26 and 104.
                const int score = (i * 9 + i % 3 * 7) % 101;
                db.Execute(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID], [Gender]) VALUES (%1, %2)")
                               .arg(id)
                               .arg(i % 3 + 1),
                           dbFailOnError);
                db.Execute(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) "
                                          "VALUES (%1, %2, %3)")
                               .arg(id)
                               .arg(year)
                               .arg(i % 4 == 0 ? 2 : 1),
                           dbFailOnError);
                db.Execute(
                    QStringLiteral("INSERT INTO [AnnualOutcome] ([Student ID], [Year], [NRT Math], [Optional Decimal "
                                   "Score 1]) VALUES (%1, %2, %3, %4)")
                        .arg(id)
                        .arg(year)
                        .arg(score)
                        .arg(score * 4),
                    dbFailOnError);
            }
            // Comes after the inserts, so the join is opened over tables that already hold the
            // students.
            m_host.SetAllYears(TRUE);
            m_host.GetJoinImage()->Open(m_doc.GetDatabase());
        } catch (const CException &) {
            // Without the project the reports are still read and drawn; computing fails.
        }
    }
    ~ReportProject()
    {
        // The join image reads from the document's database, so it is closed first.
        m_host.GetJoinImage()->Close();
        m_doc.CloseDatabases();
    }

    // Member order matters: the host is built from the address of m_doc, so it must follow it, and
    // the folder comes first so that it is removed last, after the document that has a file in it.
    QTemporaryDir m_dir;
    CJOVDoc m_doc;
    CDocumentOperatorHost m_host{&m_doc};
};

} // namespace

void ReadGroupsArchive(const QByteArray &bytes)
{
    CFilterList list;
    if (!Load(bytes, [&](CArchive &ar) { list.Serialize(ar); }))
        return;
    // Starts at 1, so entry 0 is not exercised by itself, though it is still part of the copy and
    // the comparison below. GetFilter may give null, hence the test.
    for (int i = 1; i < list.GetSize(); ++i) {
        if (const CFilter *pGroup = list.GetFilter(i)) {
            (void)pGroup->GetWhereClause(nullptr);
            (void)pGroup->GetTableMask();
            (void)pGroup->DumpText();
            // A new list for each group, so adding one group never depends on those added before
            // it.
            CFilterList other;
            other.AddFilter(pGroup);
        }
    }
    CFilterList copy;
    copy.Copy(list);
    // A copy holds what the list holds.
    if (Store([&](CArchive &ar) { list.Serialize(ar); }) != Store([&](CArchive &ar) { copy.Serialize(ar); }))
        std::abort();
}

void ReadGoalsArchive(const QByteArray &bytes)
{
    CGoalList goals;
    if (!Load(bytes, [&](CArchive &ar) { goals.Serialize(ar); }))
        return;
    for (int g = 0; g < goals.GetCount(); ++g) {
        CGoal *pGoal = goals.GetGoal(g);
        // The groups inside a goal are walked like those of a plain filter list, from index 1 and
        // with a null test.
        for (int i = 1; i < pGoal->m_groups.GetSize(); ++i)
            if (const CFilter *pGroup = pGoal->m_groups.GetFilter(i))
                (void)pGroup->GetWhereClause(nullptr);
        // The copy is destroyed at the end of each turn while the original is still written out
        // below, so state wrongly shared between the two has a chance to show.
        CGoal copy(*pGoal);
        (void)copy.GetID();
    }
    // What a read writes reads back to the same bytes.
    const QByteArray first = Store([&](CArchive &ar) { goals.Serialize(ar); });
    // The program's own output must be readable, so a refusal here is a failure and not a bad
    // input.
    CGoalList reread;
    if (!Load(first, [&](CArchive &ar) { reread.Serialize(ar); }))
        std::abort();
    // The comparison is with first and not with the input, since an accepted input need not be
    // laid out exactly as the program would write it.
    if (Store([&](CArchive &ar) { reread.Serialize(ar); }) != first)
        std::abort();
}

int ReadReportsArchive(const QByteArray &bytes)
{
    // Static libraries keep a kind's registration only when something names the kind.
    static const bool linked = [] {
        // Constructing one object of each kind is enough to name it; the static initializer makes
        // this happen once, before the first Serialize needs the registrations.
        CBarChart bars;
        CGauge gauge;
        CHistogram histogram;
        CPercentileBarChart percentiles;
        CPie pie;
        CLineGraph lines;
        CScatterPlot scatter;
        CRptFloatingBar floatingBar;
        CRptSliceBar sliceBar;
        CTable table;
        CCrossTab crossTab;
        CRealCrossTab realCrossTab;
        CFrequencyTable frequencies;
        CQuestionsTable questions;
        CSurrealCrosstab surreal;
        CRptIndividualStudent student;
        CRptSchoolPerformance school;
        return true;
    }();
    (void)linked;
    CReportCollection reports;
    if (!Load(bytes, [&](CArchive &ar) { reports.Serialize(ar); }))
        return 0;
    int computed = 0;
    QImage image(320, 240, QImage::Format_RGB32);
    for (int i = 0; i < reports.GetCount(); ++i) {
        CReport *pReport = reports.GetAt(i);
        // Held until the end of the turn, so the duplicate stays alive while the original is
        // described, drawn and computed.
        std::unique_ptr<CReport> pCopy = pReport->Duplicate();
        pReport->BuildTextVersion();
        // The report list's date and the printed header block.
        (void)pReport->GetDateText();
        pReport->FillHeaderInfo();
        image.fill(Qt::white);
        {
            // The inner block ends this device context before the image is filled and painted a
            // second time.
            CDC dc(image);
            pReport->Draw(&dc, CRect(0, 0, 320, 240));
        }
        // Then computed on the small project and drawn again with what it computed.
        ReportProject &project = ReportProject::Get();
        pReport->SetHost(&project.Host());
        // Compute runs only if Attach succeeded. A report that fails either step is not counted
        // and keeps just its first drawing.
        if (pReport->Attach(&project.Doc()) && pReport->Compute()) {
            ++computed;
            pReport->BuildTextVersion();
            pReport->FillHeaderInfo();
            image.fill(Qt::white);
            CDC dc(image);
            pReport->Draw(&dc, CRect(0, 0, 320, 240));
        }
        // Done whether or not computing worked, so no report still points at the shared host when
        // the collection is written and destroyed.
        pReport->SetHost(nullptr);
    }
    (void)Store([&](CArchive &ar) { reports.Serialize(ar); });
    return computed;
}

void ReadProjectArchive(const QByteArray &bytes, CDaoDatabase &database)
{
    CDatabaseDesc dictionary;
    dictionary.SetDatabase(&database);
    CSchoolProfile profile;
    CPreferences preferences;
    // The three parts lie one after another in the same archive, so the reading order is fixed,
    // and a refusal in one leaves the later ones unread. The result of Load is ignored because
    // nothing is used afterwards.
    Load(bytes, [&](CArchive &ar) {
        dictionary.Serialize(ar);
        CDBArchive dbArchive;
        // The profile reads through both archives; this one must have its database and be set to
        // loading before DBSerialize is called.
        dbArchive.SetDatabase(&database);
        dbArchive.SetStoring(FALSE);
        profile.DBSerialize(ar, dbArchive);
        preferences.Serialize(ar);
    });
}
