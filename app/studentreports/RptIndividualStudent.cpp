// The individual student report: stored form, selection of the students, the confirmation
// and the run that writes one sheet per student and starts the print manager.

#include "app/studentreports/RptIndividualStudent.h"

#include "app/base/JOVApp.h"
#include "app/base/UserMessage.h"
#include "app/database/ColumnDesc.h"
#include "app/database/DBDesc.h"
#include "app/database/RecJoinStudent.h"
#include "app/database/WorkspaceTransaction.h"
#include "app/document/JOVDoc.h"
#include "app/groups/Filter.h"
#include "app/studentreports/StudentReportServices.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/TimeFormat.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/TextOrder.h"

#include <QDateTime>

#include <optional>

#include <pwd.h>
#include <unistd.h>

// Schema 256 is part of the archive format of this class; Serialize below writes the content in a
// fixed order that its loading half has to follow.
JOV_IMPLEMENT_SERIAL(CRptIndividualStudent, CReport, 256)

namespace {

const QString kSource = QStringLiteral("RptIndividualStudent");

// The login name of the process owner, as the batch's owner.
QString LoginName()
{
    // The account is looked up by the effective user id, so the batch belongs to the user whose
    // rights the process runs with. The USER variable is the fallback when that lookup gives no
    // name; if it is unset too, the owner is an empty string.
    if (const passwd *pEntry = getpwuid(geteuid()); pEntry && pEntry->pw_name)
        return QString::fromLocal8Bit(pEntry->pw_name);
    return qEnvironmentVariable("USER");
}

QString FieldText(CDaoRecordset *pCursor, const QString &field)
{
    // A null cursor gives an empty text, which StudentName then treats as a missing name.
    QString text;
    if (pCursor)
        pCursor->GetFieldText(field, &text);
    return text;
}

QString StudentID(CDaoRecordset *pCursor)
{
    // The ID is column 0 of the recordset, read through the same helper that fills the sheet's
    // first field, so the text AlignSecondCursor compares is the text that gets printed.
    QString id;
    if (pCursor)
        CDatabaseDesc::GetRecordsetString(0, &id, pCursor);
    return id;
}

QString ColumnName(CDatabaseDesc *pDictionary, int column)
{
    // Without a dictionary, or for a column it cannot describe, the title is empty and the sheet
    // is filled all the same.
    CColumnDesc desc;
    if (!pDictionary || !pDictionary->GetColumnDesc(column, desc))
        return {};
    return desc.GetColName();
}

} // namespace

CRptIndividualStudent::CRptIndividualStudent() : m_aSectionInfo(kSectionCount)
{
    // The vector gets its two elements here, and the code below indexes it with 0 and 1 unchecked,
    // so it must not shrink. Section 0 goes with the multi-bar chart and section 1 with the
    // floating bar chart, the pairing that FillSheetHeader and FillStudentSheet rely on.
    m_aSectionInfo[0].m_nSectionNumber = 0;
    m_aSectionInfo[0].m_nChartKind = 1;
    m_aSectionInfo[1].m_nSectionNumber = 1;
    m_aSectionInfo[1].m_nChartKind = 0;
    SetSingleYear(FALSE);
}

CRptIndividualStudent::~CRptIndividualStudent() = default;

// ---------------------------------------------------------------- the report interface

void CRptIndividualStudent::Serialize(CArchive &ar)
{
    CReport::Serialize(ar);
    if (ar.IsStoring()) {
        // The number of sections is stored ahead of them, so that loading knows how many to read
        // before it reaches the comparison setting.
        ar << static_cast<int>(m_aSectionInfo.size());
        for (ISRSectionInfo &section : m_aSectionInfo)
            section.Serialize(ar);
        ar << m_nComparison;
        return;
    }
    int count = 0;
    ar >> count;
    // A count of 3 would index past the two sections, so it is rejected before anything is read
    // into them. A count of 0 or 1 is accepted, and the sections not in the archive keep the
    // values they had before loading.
    if (count < 0 || count > kSectionCount)
        throw CArchiveException(CArchiveException::badIndex, ar.GetFileName());
    for (int i = 0; i < count; ++i)
        m_aSectionInfo[static_cast<size_t>(i)].Serialize(ar);
    ar >> m_nComparison;
}

std::unique_ptr<CReport> CRptIndividualStudent::Duplicate()
{
    // CopyTo is given the base part; the sections and the comparison setting are copied by hand,
    // so a new setting of this class needs a line here as well as in Serialize. The cursors are
    // left out because they belong to a single run, and two reports cannot own the same one.
    auto pCopy = std::make_unique<CRptIndividualStudent>();
    CopyTo(pCopy.get());
    for (int i = 0; i < kSectionCount; ++i)
        pCopy->m_aSectionInfo[static_cast<size_t>(i)] = m_aSectionInfo[static_cast<size_t>(i)];
    pCopy->m_nComparison = m_nComparison;
    return pCopy;
}

BOOL CRptIndividualStudent::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    // Filter 1 is hidden in both group collections, and only after the base class has accepted the
    // document. A collection without that filter is left as it is.
    if (CFilter *pAll = m_globalGroups.GetFilter(1))
        pAll->Hide();
    if (CFilter *pAll = m_groupsOfInterest.GetFilter(1))
        pAll->Hide();
    return TRUE;
}

BOOL CRptIndividualStudent::Draw(CDC *, CRect)
{
    // The sheets are printed by the print manager; the window that opens after a run closes.
    SetComputed(FALSE);
    return FALSE;
}

BOOL CRptIndividualStudent::UsesVariable(int column)
{
    for (const ISRSectionInfo &section : m_aSectionInfo) {
        if (section.UsesColumn(column))
            return TRUE;
    }
    return FALSE;
}

QString CRptIndividualStudent::GetYearText() const
{
    // Two sections on 2003 give "2003"; sections on 2002 and 2003 give "2002; 2003", in section
    // order and not sorted.
    const unsigned int y1 = m_aSectionInfo[0].m_nSectionYear;
    const unsigned int y2 = m_aSectionInfo[1].m_nSectionYear;
    if (y1 == y2)
        return QString::number(y1);
    return QStringLiteral("%1; %2").arg(y1).arg(y2);
}

// ---------------------------------------------------------------- selection

QString CRptIndividualStudent::GetGroupWhere()
{
    // Without a current group the text is empty, so the callers put it in their condition list in
    // either case and leave the joining to JoinConditions.
    CFilter *pGroup = m_globalGroups.GetCurrentFilter();
    return pGroup ? pGroup->GetWhereClause(GetDictionary()) : QString();
}

QString CRptIndividualStudent::BuildInYearClause(unsigned int year)
{
    return QStringLiteral("[Student ID] IN (SELECT [Student ID] FROM [AnnualBackground] WHERE ([Year] = %1))")
        .arg(year);
}

QString CRptIndividualStudent::BuildCountSQL()
{
    // One row cannot have two values of [Year], so for different years the condition cannot be
    // "[Year] = 2002 AND [Year] = 2003", which matches nothing. Each year becomes a subquery on
    // the student instead, and a student counts when both subqueries contain the ID. DISTINCT
    // keeps a student with rows in several years from being listed more than once.
    const unsigned int y1 = m_aSectionInfo[0].m_nSectionYear;
    const unsigned int y2 = m_aSectionInfo[1].m_nSectionYear;
    // Each piece in parentheses, so that a group's OR does not swallow the year.
    QStringList conditions{GetGroupWhere()};
    if (y1 == y2)
        conditions << QStringLiteral("[Year] = %1").arg(y1);
    else
        conditions << BuildInYearClause(y1) << BuildInYearClause(y2);
    return QStringLiteral("SELECT DISTINCT [Student ID] from [StudentJoinQuery] WHERE ") + JoinConditions(conditions);
}

QString CRptIndividualStudent::BuildCursorFilter(int section)
{
    // The index 1 - section picks the other section: 0 gives 1 and 1 gives 0. With years 2002 and
    // 2003, cursor 0 reads the 2002 rows of students who also have a 2003 row, and cursor 1 the
    // reverse. Both cursors thus cover students with data in both years, the same selection that
    // BuildCountSQL describes.
    const unsigned int own = m_aSectionInfo[static_cast<size_t>(section)].m_nSectionYear;
    const unsigned int other = m_aSectionInfo[static_cast<size_t>(1 - section)].m_nSectionYear;
    QStringList conditions{GetGroupWhere(), QStringLiteral("[Year] = %1").arg(own)};
    if (own != other)
        conditions << BuildInYearClause(other);
    return JoinConditions(conditions);
}

// ---------------------------------------------------------------- one student's sheet

QString CRptIndividualStudent::StudentName(const QString &lastName, const QString &firstName)
{
    if (lastName.isEmpty() && firstName.isEmpty())
        return QStringLiteral("<No Student Name>");
    // At least one of the two is empty here, so joining them yields the other one alone, without a
    // stray comma.
    if (lastName.isEmpty() || firstName.isEmpty())
        return lastName + firstName;
    return lastName + QStringLiteral(", ") + firstName;
}

QString CRptIndividualStudent::StudentStepCaption(int n, CDaoRecordset *pCursor) const
{
    // The ID and the names go in through one arg call with three values, which replaces its places
    // in a single pass. With chained calls, a name containing "%5" would be taken for a place
    // still to be filled.
    return QStringLiteral("(%1/%2) %3: %4, %5")
        .arg(n)
        .arg(m_nStudentCount)
        .arg(StudentID(pCursor), FieldText(pCursor, QStringLiteral("Last Name")),
             FieldText(pCursor, QStringLiteral("First Name")));
}

void CRptIndividualStudent::FillSheetHeader(CStudentSheet *pSheet)
{
    CDatabaseDesc *pDictionary = GetDictionary();
    QStringList userInfo;
    if (m_pDoc)
        m_pDoc->m_schoolProfile.GetUserInfo(userInfo);
    // QStringList::value returns an empty string for an index past the end, so a missing document
    // or a short profile leads to the placeholder and not to an invalid access.
    const QString school = userInfo.value(5);
    pSheet->m_Label2 = school.isEmpty() ? QStringLiteral("<No School Name>") : school;
    pSheet->m_Label3 = FormatTime(QDateTime::currentDateTime(), QStringLiteral("%B %d, %Y"));

    // Field and column are matched by position: TextField1 takes the title of column 0, TextField2
    // that of column 5, and so on. FillStudentSheet has the same columns without the leading 0 for
    // the values, so both tables must change together or a value ends up under the wrong title.
    CSheetTextField *fields[] = {&pSheet->m_TextField1, &pSheet->m_TextField2, &pSheet->m_TextField3,
                                 &pSheet->m_TextField4, &pSheet->m_TextField5, &pSheet->m_TextField6};
    const int columns[] = {0, 5, 26, 1, 7, 6};
    for (int i = 0; i < 6; ++i)
        fields[i]->title = ColumnName(pDictionary, columns[i]);

    // Zero selects the "Sch. Mid." label and any other value "Sch. Avg."; both sections share the
    // choice.
    const QString compareLabel = m_nComparison != 0 ? QStringLiteral("Sch. Avg.") : QStringLiteral("Sch. Mid.");
    struct SectionObjects
    {
        QString *title, *year;
        CSheetTextField *heading;
        CSheetCompareList *list;
        QString *chartText;
    };
    // The rows are in section order, so the loop below can treat both sections alike. The chart
    // texts differ in type of chart: the first row points into the multi-bar, the second into the
    // floating bar.
    const SectionObjects objects[] = {{&pSheet->m_Label4, &pSheet->m_Label5, &pSheet->m_TextField7,
                                       &pSheet->m_CompareList1, &pSheet->m_MultiBar.text},
                                      {&pSheet->m_Label6, &pSheet->m_Label7, &pSheet->m_TextField8,
                                       &pSheet->m_CompareList2, &pSheet->m_FloatingBar.text}};
    for (int i = 0; i < kSectionCount; ++i) {
        const ISRSectionInfo &section = m_aSectionInfo[static_cast<size_t>(i)];
        const SectionObjects &to = objects[i];
        *to.title = section.m_strSectionTitle;
        *to.year = QString::number(section.m_nSectionYear);
        to.heading->title = section.m_strHeading;
        to.list->priLabel = QStringLiteral("Score");
        to.list->cmpLabel = compareLabel;
        *to.chartText = ColumnName(pDictionary, section.m_nChartColumn);
    }
}

void CRptIndividualStudent::FillStudentSheet(CStudentSheet &sheet, CDaoRecordset *pFirst, CDaoRecordset *pSecond)
{
    // Fills one sheet from top to bottom. The header is filled anew for each student because
    // RunBatch hands in a fresh sheet each time. The six Advance calls here, or rather one for the
    // header and four for the charts, plus the two in RunBatch make up the 7 items announced
    // there.
    CDatabaseDesc *pDictionary = GetDictionary();
    FillSheetHeader(&sheet);
    Advance(QStringLiteral("Header Info"));
    sheet.m_Label1 =
        StudentName(FieldText(pFirst, QStringLiteral("Last Name")), FieldText(pFirst, QStringLiteral("First Name")));

    QString id;
    CDatabaseDesc::GetRecordsetString(0, &id, pFirst);
    sheet.m_TextField1.SetText(id);
    CSheetTextField *fields[] = {&sheet.m_TextField2, &sheet.m_TextField3, &sheet.m_TextField4, &sheet.m_TextField5,
                                 &sheet.m_TextField6};
    const int columns[] = {5, 26, 1, 7, 6};
    for (int i = 0; i < 5; ++i) {
        QString text;
        // A field that cannot be read is printed empty, and whatever the failed call may have left
        // in the text is dropped.
        if (pDictionary && !pDictionary->GetFieldText(columns[i], text, pFirst))
            text.clear();
        fields[i]->SetText(text);
    }

    ISRSectionInfo &first = m_aSectionInfo[0];
    ISRSectionInfo &second = m_aSectionInfo[1];
    Advance(QStringLiteral("Section 1 - Comparison Chart"));
    first.FillCompareList(pDictionary, &sheet, &sheet.m_CompareList1, pFirst);
    Advance(QStringLiteral("Section 1 - Bar Chart"));
    first.FillMultiBar(pDictionary, &sheet, &sheet.m_MultiBar, pFirst);
    Advance(QStringLiteral("Section 2 - Comparison Chart"));
    // Section 2 reads the second cursor, which is the first one again when both sections share a
    // year and null when the student has no row there.
    second.FillCompareList(pDictionary, &sheet, &sheet.m_CompareList2, pSecond);
    Advance(QStringLiteral("Section 2 - Floating Bar Chart"));
    second.FillFloatingBar(pDictionary, &sheet, &sheet.m_FloatingBar, pSecond);
}

// ---------------------------------------------------------------- the run

void CRptIndividualStudent::Advance(const QString &text)
{
    // A run without a progress display is allowed; the steps are then simply not reported.
    if (CReportProgress *pProgress = GetProgress())
        pProgress->Advance(text, 1);
}

void CRptIndividualStudent::BeginStep(int items, const QString &caption)
{
    if (CReportProgress *pProgress = GetProgress())
        pProgress->BeginStep(items, caption);
}

void CRptIndividualStudent::FreeCursors()
{
    // Both cursors are handled the same way, and a null one is skipped, so the function can be
    // called after a half-finished OpenCursors and again later.
    for (std::unique_ptr<CRecJoinStudent> *pCursor : {&m_pStudents1, &m_pStudents2}) {
        if (!*pCursor)
            continue;
        // An exception from Close is logged and goes no further, so the pointer is still reset and
        // the other cursor still gets its turn.
        try {
            if ((*pCursor)->IsOpen())
                (*pCursor)->Close();
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
        }
        pCursor->reset();
    }
}

BOOL CRptIndividualStudent::OpenCursors()
{
    // With one shared year a single cursor serves both sections and m_pStudents2 stays null, which
    // RunBatch uses as the sign for that case. Failure is reported by the exception from Open and
    // not by the return value; Compute catches it and frees a cursor that was already stored.
    const bool sameYear = m_aSectionInfo[0].m_nSectionYear == m_aSectionInfo[1].m_nSectionYear;
    for (int section = 0; section < (sameYear ? 1 : 2); ++section) {
        auto pCursor = std::make_unique<CRecJoinStudent>(m_pDoc->GetDatabase());
        pCursor->m_strFilter = BuildCursorFilter(section);
        // Both cursors get the same order, so in the usual case one step forward on each leads to
        // the same next student.
        pCursor->m_strSort = TextOrderTerm(QStringLiteral("[Student ID]"));
        pCursor->Open();
        (section == 0 ? m_pStudents1 : m_pStudents2) = std::move(pCursor);
    }
    return TRUE;
}

bool CRptIndividualStudent::AlignSecondCursor(const QString &studentID)
{
    // The current row is tried first, which costs a single comparison while the cursors run in
    // step. Otherwise the rows are searched from the start, so the result does not depend on where
    // an earlier search stopped. After a miss the cursor stands at its end, and the next call
    // finds its student by searching again.
    CRecJoinStudent *pSecond = m_pStudents2.get();
    if (!pSecond->IsEOF() && StudentID(pSecond) == studentID)
        return true;
    // Compared in code: a Student ID never becomes part of a filter.
    if (pSecond->IsEOF() && pSecond->IsBOF())
        return false;
    pSecond->MoveFirst();
    for (; !pSecond->IsEOF(); pSecond->MoveNext()) {
        if (StudentID(pSecond) == studentID)
            return true;
    }
    return false;
}

BOOL CRptIndividualStudent::Compute()
{
    // Runs in the order count, cursors, confirmation, writer, batch. A query that fails therefore
    // ends the run before the user is asked, and the writer is not created for a run the user
    // gives up. The paths that return after the cursors may have been opened free them first.
    SetSingleYear(FALSE);
    if (!m_pDoc || !m_pDoc->GetDatabase())
        return FALSE;
    try {
        // The count goes into the question to the user, the step captions and
        // GetProgressStepCount, so it has to be set before BeginCompute.
        m_nStudentCount = m_pDoc->ExecuteScalar(BuildCountSQL(), QString());
        OpenCursors();
        const CStudentReportServices &services = StudentReportServices();
        const QString countText =
            QStringLiteral("The report will print %1 Individual Student Report Sheets.").arg(m_nStudentCount);
        // Without an installed confirmation the choice is Cancel, so nothing is printed unasked.
        const ISRPrintChoice choice = services.confirm ? services.confirm(countText) : ISRPrintChoice::Cancel;
        if (choice != ISRPrintChoice::Print) {
            FreeCursors();
            // Save returns TRUE although no sheet was written: the settings are accepted, but the
            // report is not marked as computed. Cancel returns FALSE.
            return choice == ISRPrintChoice::Save ? TRUE : FALSE;
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        FreeCursors();
        return FALSE;
    }

    const CStudentReportServices &services = StudentReportServices();
    std::unique_ptr<CStudentSheetWriter> pWriter = services.makeWriter ? services.makeWriter() : nullptr;
    if (!pWriter) {
        CJOVApp::LogError(QStringLiteral("No report writer to print the sheets with."), kSource, __LINE__);
        ShowUserMessage(QStringLiteral("The sheets cannot be printed: no report writer is installed."), kSource,
                        __LINE__);
        FreeCursors();
        return FALSE;
    }
    // RunBatch reports its outcome by value, so EndCompute and FreeCursors run after a failed
    // batch as well, before the result is looked at.
    BeginCompute();
    const BOOL done = RunBatch(*pWriter);
    EndCompute();
    FreeCursors();
    if (!done)
        return FALSE;
    m_bShown = TRUE;
    SetComputed(TRUE);
    return TRUE;
}

BOOL CRptIndividualStudent::RunBatch(CStudentSheetWriter &writer)
{
    ISRSectionInfo &first = m_aSectionInfo[0];
    ISRSectionInfo &second = m_aSectionInfo[1];
    BeginStep(5, QStringLiteral("Basic Report Setup"));
    Advance(QStringLiteral("Comparison List..."));
    // These values depend on the document and not on a student, so they are computed once before
    // the loop and reused for each sheet.
    first.ComputeSchoolValues(m_pDoc);
    Advance(QStringLiteral("Bar Chart..."));
    first.ComputeGroupValues(m_pDoc);
    Advance(QStringLiteral("Comparison List Section 2..."));
    second.ComputeSchoolValues(m_pDoc);
    Advance(QStringLiteral("Floating Bar..."));
    second.ComputeGroupValues(m_pDoc);

    CRecJoinStudent *pFirst = m_pStudents1.get();
    // An empty selection ends the run before a transaction or a batch is begun.
    if (!pFirst || pFirst->IsEOF()) {
        ShowUserMessage(QStringLiteral("There was no data to compute. Please re-select variables or groups with data."),
                        kSource, __LINE__);
        return FALSE;
    }
    CDaoDatabase *pReports = m_pDoc->GetReportsDatabase();
    // The run's rows are written as one: the print manager sees a batch with all its sheets
    // or nothing of it.
    std::optional<CWorkspaceTransaction> transaction;
    try {
        // Without a reports database there is no transaction, and the writer gets a null pointer.
        // With one, the returns below leave the function before Commit has been reached.
        if (pReports)
            transaction.emplace(*pReports);
        writer.BeginBatch();
        for (int n = 1; !pFirst->IsEOF(); ++n) {
            const QString id = StudentID(pFirst);
            // With a shared year section 2 reads the first cursor too. Otherwise the second cursor
            // is brought to this student, or null is passed so that another student's scores
            // cannot get onto the sheet.
            CDaoRecordset *pSecond = pFirst;
            if (m_pStudents2)
                pSecond = AlignSecondCursor(id) ? m_pStudents2.get() : nullptr;
            BeginStep(7, StudentStepCaption(n, pFirst));
            Advance(QStringLiteral("Setup the report Basics"));
            CStudentSheet sheet;
            FillStudentSheet(sheet, pFirst, pSecond);
            Advance(QStringLiteral("Making Print Record"));
            // A batch of the print manager must hold every sheet it lists: a sheet that
            // cannot be written ends the run before the batch row exists.
            if (!writer.PrintSheet(sheet, pReports)) {
                ShowUserMessage(QStringLiteral("The sheet of student %1 could not be written. No sheets were "
                                               "queued for printing.")
                                    .arg(id),
                                kSource, __LINE__);
                return FALSE;
            }
            // The second cursor moves only if it supplied this sheet. For IDs A, B, C on both
            // sides, both stand on B after sheet A and the next alignment matches at once. With a
            // shared year it is null and stays out of it.
            pFirst->MoveNext();
            if (pSecond == m_pStudents2.get() && m_pStudents2 && !m_pStudents2->IsEOF())
                m_pStudents2->MoveNext();
        }
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ShowUserMessage(QStringLiteral("The sheets could not be written. No sheets were queued for printing."), kSource,
                        __LINE__);
        return FALSE;
    }
    try {
        // The batch row comes after the last sheet, and Commit after the batch row. Commit stands
        // inside the try because it can fail like a write, and must then be reported the same way.
        if (!writer.PrintBatch(LoginName(), pReports)) {
            ShowUserMessage(QStringLiteral("The print batch could not be written. No sheets were queued for printing."),
                            kSource, __LINE__);
            return FALSE;
        }
        if (transaction)
            transaction->Commit();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        ShowUserMessage(QStringLiteral("The print batch could not be written. No sheets were queued for printing."),
                        kSource, __LINE__);
        return FALSE;
    }
    // The print manager is started after the commit, since as a separate program it could not
    // count on seeing rows of an open transaction.
    CPrintManagerStart::Start(pReports ? pReports->GetName() : QString(),
                              CJOVApp::Current() ? CJOVApp::Current()->m_strBaseDirectory : QString(),
                              StudentReportServices().startProgram);
    return TRUE;
}
