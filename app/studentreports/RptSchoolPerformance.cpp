/*
 * Manages a report that shows no data itself but makes other reports that answer one of eight
 * questions about a school. Edit runs the set-up dialog, lets the user choose the variables of the
 * question, has the child reports built and, if wanted, opens the editor of each. The choices of
 * variables and changed question texts are kept in the configuration database; m_mapVariables
 * holds those of the current question, so it has to be loaded before variables are resolved. The
 * children are held by weak pointers and are therefore kept alive by other owners, not by this
 * report.
 */
#include "app/studentreports/RptSchoolPerformance.h"

#include "app/base/JOVApp.h"
#include "app/database/DBArchive.h"
#include "app/database/DBDesc.h"
#include "app/document/CommandPrompts.h"
#include "app/document/JOVDoc.h"
#include "app/reports/ReportCollection.h"
#include "app/studentreports/SchoolPerformanceDialogs.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Font.h"
#include "platform/dao/DaoRecordset.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

JOV_IMPLEMENT_SERIAL(CRptSchoolPerformance, CReport, VERSIONABLE_SCHEMA | 1)

namespace {

const QString kSource = QStringLiteral("RptSchoolPerformance");
const QString kQuestionsTable = QStringLiteral("WUZQuestions");
const QString kVariablesTable = QStringLiteral("WUZVariables");

// GetOrigVarType hands one of these two masks to the variables dialog for each code it knows.
constexpr int kCategoryMask = 4;
constexpr int kNumericMask = 34;

// Entry 0 belongs to question 1. The texts are used when the configuration database supplies none,
// and they are read as Latin-1, so other characters cannot be put here as they are.
const char *const kDefaultQuestions[CRptSchoolPerformance::kQuestionCount] = {
    "What does our school population look like?",
    "What does our school performance look like?",
    "How are students at different grade levels performing in reading and math?",
    "How are students at different grade levels performing in science and social studies?",
    "How are students at different grade levels performing in writing?",
    "How did males and females perform on state standards?",
    "How did different racial groups perform?",
    "How did free and reduced meals program students perform?",
};

// The rows follow the order of kDefaultQuestions. A code is also the column used as long as the
// user has chosen no other, and its position in the row is its position in the variables dialog.
const std::vector<int> kQuestionCodes[CRptSchoolPerformance::kQuestionCount] = {
    {26, 5, 7, 27, 11}, {89, 88, 92, 98, 7}, {26, 89, 88, 91, 90}, {26, 93, 94, 95, 96},
    {26, 97, 99},       {5, 26, 89, 88, 98}, {7, 26, 89, 88, 98},  {11, 26, 89, 88, 98},
};

void CloseQuietly(CDaoRecordset &rs)
{
    // Closing comes last in its callers, when their result is already settled, so a failure is
    // logged and does not change that result.
    try {
        if (rs.IsOpen())
            rs.Close();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
    }
}

// A failed write leaves no edit pending; a failure of the cancel itself changes nothing more.
void CancelQuietly(CDaoRecordset &rs)
{
    try {
        if (rs.GetEditMode() != 0)
            rs.CancelUpdate();
    } catch (const CException &) {
    }
}

} // namespace

CRptSchoolPerformance::CRptSchoolPerformance()
{
    // The default name carries today's date in the short format of the user's locale; Edit
    // replaces it with the title from the set-up.
    SetName(
        QStringLiteral("School Performance %1").arg(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
}

CRptSchoolPerformance::~CRptSchoolPerformance() = default;

// Only the class and schema go into the archive: a reopened project brings the report back
// as new, and its former children as ordinary reports.
void CRptSchoolPerformance::Serialize(CArchive &) {}

BOOL CRptSchoolPerformance::Attach(CJOVDoc *pDoc)
{
    if (!CReport::Attach(pDoc))
        return FALSE;
    if (CFilter *pAll = m_groupsOfInterest.GetFilter(1))
        pAll->Hide();
    // The single-year mode follows the project's preference at the time of attaching; a later
    // change of the preference does not reach this report by itself.
    SetSingleYear(pDoc && !pDoc->m_preferences.m_bAllYears ? TRUE : FALSE);
    return TRUE;
}

BOOL CRptSchoolPerformance::Draw(CDC *pDC, CRect rect)
{
    // Its reports draw in windows of their own: this one says where they are. A page has
    // nothing to print.
    if (!pDC || pDC->IsPrinting())
        return FALSE;
    CDCStateGuard saved(pDC);
    pDC->FillSolidRect(rect, RGB(255, 255, 255));
    CFont font;
    font.CreatePointFont(110, QStringLiteral("Verdana"), pDC);
    pDC->SelectObject(&font);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    const QString text = NothingToDrawText();
    // The margins are a tenth of the window on each side: a window of 1000 by 500 leaves a box of
    // 800 by 400.
    CRect box = rect;
    box.DeflateRect(rect.Width() / 10, rect.Height() / 10);
    CRect needed = box;
    // The first DrawText only measures the wrapped text, into a copy so that the box keeps its
    // size. A text 100 high in a box of 400 moves the top down by 150. A text higher than the box
    // gives a negative difference, which max turns into 0, so it starts at the top of the box.
    pDC->DrawText(text, &needed, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    box.top += std::max(0, (box.Height() - needed.Height()) / 2);
    pDC->DrawText(text, &box, DT_CENTER | DT_WORDBREAK);
    return TRUE;
}

QString CRptSchoolPerformance::NothingToDrawText() const
{
    // A project opened again keeps the reports it made, without their tie to it.
    const int made = static_cast<int>(GetChildReports().size());
    const QString where = GetFolder().isEmpty() ? QStringLiteral("in the report list")
                                                : QStringLiteral("in the report list's folder \"%1\"").arg(GetFolder());
    const QString reports = made > 0 ? QStringLiteral("it made %1 reports, listed %2").arg(made).arg(where)
                                     : QStringLiteral("the reports it made are listed %1").arg(where);
    return QStringLiteral("This School Performance Report draws no chart of its own: %1. Double-click one of them "
                          "there to see it.")
        .arg(reports);
}

BOOL CRptSchoolPerformance::Compute()
{
    // There is no data, yet the report counts as computed.
    SetDataAvailable(FALSE);
    // Nothing to compute: its window draws its text at once instead of asking again.
    SetComputed(TRUE);
    return TRUE;
}

int CRptSchoolPerformance::GetProgressStepCount() const
{
    return static_cast<int>(GetChildReports().size());
}

std::vector<CReport *> CRptSchoolPerformance::GetChildReports() const
{
    // Returns plain pointers to the children that still exist. The lock is held only while the
    // list is made, so the pointers are for immediate use and must not be kept, since the owner of
    // a child may remove it later.
    std::vector<CReport *> children;
    for (const std::weak_ptr<CReport> &child : m_aChildReports) {
        if (const std::shared_ptr<CReport> pChild = child.lock())
            children.push_back(pChild.get());
    }
    return children;
}

CReportCollection *CRptSchoolPerformance::GetCollection() const
{
    return m_pDoc ? m_pDoc->GetReportCollection<CReportCollection>() : nullptr;
}

void CRptSchoolPerformance::UpdateViews()
{
    // Without a document or its command prompts there is no view to update, and the call does
    // nothing.
    if (CCommandPrompts *pPrompts = m_pDoc ? m_pDoc->GetCommandPrompts() : nullptr)
        pPrompts->UpdateAllViews();
}

// ---------------------------------------------------------------- set-up

BOOL CRptSchoolPerformance::Edit()
{
    // The dialog works on a copy of the settings, so leaving it without accepting changes nothing
    // in the report.
    const CSchoolPerformanceDialogs &dialogs = SchoolPerformanceDialogs();
    if (!m_pDoc || !dialogs.runSetup)
        return FALSE;
    SchoolEvalSetup setup;
    setup.strTitle = GetName();
    setup.strCaption = GetCaption();
    setup.nQuestion = m_nQuestion;
    setup.nYear = m_nYear;
    // Year 0 means that none has been chosen yet. The dialog then starts with the latest year of a
    // project that shows all years, otherwise with the year from the preferences.
    if (setup.nYear == 0)
        setup.nYear = m_pDoc->m_preferences.m_bAllYears ? m_pDoc->GetMaxYear() : m_pDoc->m_preferences.m_nYear;
    if (!dialogs.runSetup(*m_pDoc, setup))
        return FALSE;

    SetName(setup.strTitle);
    SetCaption(setup.strCaption);
    m_nQuestion = setup.nQuestion;
    m_nYear = setup.nYear;
    SetYear(setup.nYear);

    // Children are made while the list has no entry; a later Edit goes on to their charts without
    // making a second set. If building fails, the editors are not offered.
    BOOL result = m_aChildReports.empty() ? BuildChildReports() : TRUE;
    if (setup.bEditCharts && result)
        result = EditChildReports();
    // The views are updated after a failure too, because name, caption and year have already been
    // taken over.
    UpdateViews();
    return result;
}

BOOL CRptSchoolPerformance::BuildChildReports()
{
    // The choice of variables comes first, and if it is cancelled no report is built. A question
    // outside 1 to 8 ends in the default branch with FALSE.
    if (!SelectQuestionVariables())
        return FALSE;
    switch (m_nQuestion) {
    case 1: return BuildQuestion1();
    case 2: return BuildQuestion2();
    case 3: return BuildQuestion3();
    case 4: return BuildQuestion4();
    case 5: return BuildQuestion5();
    case 6: return BuildQuestion6();
    case 7: return BuildQuestion7();
    case 8: return BuildQuestion8();
    default: return FALSE;
    }
}

BOOL CRptSchoolPerformance::SelectQuestionVariables()
{
    // The order matters: loading replaces the map with the stored choices of the current question,
    // and GetQuestionVariables then resolves the codes through that map to preset the dialog.
    LoadVariableMap();
    QStringList names;
    std::vector<int> codes;
    std::vector<int> columns;
    std::vector<int> masks;
    GetQuestionVariables(names, codes, columns, masks);

    SchoolVariablesChoice choice;
    choice.strQuestion = GetQuestionText(m_nQuestion);
    choice.astrNames = names;
    choice.anColumns = QList<int>(columns.begin(), columns.end());
    choice.anTypeMasks = QList<int>(masks.begin(), masks.end());
    const QString openedWith = choice.strQuestion;

    const CSchoolPerformanceDialogs &dialogs = SchoolPerformanceDialogs();
    if (!m_pDoc || !dialogs.runVariables || !dialogs.runVariables(*m_pDoc, choice))
        return FALSE;

    // Row for row, the chosen column belongs to the code with the same index; the loop ends with
    // the shorter list. Only a change from the preset is entered. If code 89 is preset to column
    // 89 and the user picks 93, the map gets 93 for it. Going back later is a change from 93 to
    // 89, so 89 is entered and replaces the stored choice.
    for (size_t row = 0; row < codes.size() && row < static_cast<size_t>(choice.anChosen.size()); ++row) {
        const int chosen = choice.anChosen.at(static_cast<qsizetype>(row));
        if (chosen != columns[row])
            m_mapVariables[MakeVariableKey(m_nQuestion, codes[row])] = chosen;
    }
    SaveVariableMap();
    // The text is written only when the user changed it, so an untouched default does not get
    // stored as if it were the user's own.
    if (choice.strQuestion != openedWith)
        SetQuestionText(m_nQuestion, choice.strQuestion);
    return TRUE;
}

BOOL CRptSchoolPerformance::EditChildReports()
{
    // The views are updated before the first editor opens, so new children are already listed
    // while the user edits them.
    UpdateViews();
    const CReportCollection *pCollection = GetCollection();
    BOOL result = TRUE;
    for (const std::weak_ptr<CReport> &child : m_aChildReports) {
        // The first editor that is cancelled or fails ends the round, and the remaining children
        // are not offered.
        if (!result)
            break;
        // The shared pointer is held through Edit, so the child lives on even if it is removed
        // from the collection meanwhile.
        const std::shared_ptr<CReport> pChild = child.lock();
        // A child taken out of the collection is no longer this report's to offer.
        if (!pChild || (pCollection && !pCollection->Contains(pChild.get())))
            continue;
        try {
            result = pChild->Edit();
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
            result = FALSE;
        }
    }
    return result;
}

// ---------------------------------------------------------------- questions and variables

QString CRptSchoolPerformance::GetVariableCodeName(int code)
{
    switch (code) {
    case 5: return QStringLiteral("Gender");
    case 7: return QStringLiteral("Ethnicity");
    case 11: return QStringLiteral("Lunch Program");
    case 26: return QStringLiteral("Current Grade");
    case 27: return QStringLiteral("Language");
    case 88: return QStringLiteral("NRT Language Arts");
    case 89: return QStringLiteral("NRT Math");
    case 90: return QStringLiteral("PBA Language Arts");
    case 91: return QStringLiteral("PBA Math");
    default: break;
    }
    // The optional scores are numbered from their first code, so the code after
    // SPV_OPTIONAL_SCORE_1 is called "Optional Score 2". This needs the eight codes to follow each
    // other without a gap. An unknown code gives an empty name.
    if (code >= SPV_OPTIONAL_SCORE_1 && code <= SPV_OPTIONAL_SCORE_8)
        return QStringLiteral("Optional Score %1").arg(code - SPV_OPTIONAL_SCORE_1 + 1);
    return {};
}

int CRptSchoolPerformance::GetOrigVarType(int code)
{
    switch (code) {
    case 5:
    case 7:
    case 11:
    case 26:
    case 27: return kCategoryMask;
    default: break;
    }
    // The test relies on the score codes forming one range from the first to the last constant; a
    // code added outside it would be logged and get the mask 0.
    if (code >= SPV_NRT_LANGUAGE_ARTS && code <= SPV_OPTIONAL_SCORE_8)
        return kNumericMask;
    CJOVApp::LogError(QStringLiteral("A Variable not defined as being used in the WUZ was passed to GetOrigVarType()"),
                      kSource, __LINE__);
    return 0;
}

QString CRptSchoolPerformance::GetDefaultQuestionText(int question)
{
    // Questions count from 1 and the table from 0, so question 8 reads entry 7. Values such as 0,
    // for no question chosen, give an empty text.
    if (question < 1 || question > kQuestionCount)
        return {};
    return QString::fromLatin1(kDefaultQuestions[question - 1]);
}

std::vector<int> CRptSchoolPerformance::GetQuestionCodes(int question)
{
    if (question < 1 || question > kQuestionCount)
        return {};
    return kQuestionCodes[question - 1];
}

void CRptSchoolPerformance::GetQuestionVariables(QStringList &names, std::vector<int> &codes, std::vector<int> &columns,
                                                 std::vector<int> &typeMasks)
{
    // Fills four lists in which the same index stands for the same variable.
    // SelectQuestionVariables depends on this when it matches the dialog's answer to the codes.
    // They are emptied first, so without a valid question the caller gets empty lists and not old
    // content.
    names.clear();
    codes.clear();
    columns.clear();
    typeMasks.clear();
    if (m_nQuestion < 1 || m_nQuestion > kQuestionCount) {
        CJOVApp::LogError(QStringLiteral("No Question selected when GetQuestionVariables(...) called."), kSource,
                          __LINE__);
        return;
    }
    for (const int code : GetQuestionCodes(m_nQuestion)) {
        codes.push_back(code);
        columns.push_back(ResolveVariable(code));
        names << GetVariableCodeName(code);
        typeMasks.push_back(GetOrigVarType(code));
    }
}

int CRptSchoolPerformance::ResolveVariable(int code) const
{
    // The key combines question and code, so the same code can stand for different columns in
    // different questions. Without an entry the code itself is the column.
    const auto found = m_mapVariables.find(MakeVariableKey(m_nQuestion, code));
    return found == m_mapVariables.end() ? code : found->second;
}

QString CRptSchoolPerformance::GetVariableName(int column) const
{
    return m_pDoc ? m_pDoc->m_dictionary.GetColName(column) : QString();
}

QString CRptSchoolPerformance::GetQuestionText(int question) const
{
    // The stored text goes first. The default steps in when there is no configuration database, no
    // row, an empty text or an error while reading, so an error is logged but the user still sees
    // a question.
    QString text;
    if (CDaoDatabase *pConfig = m_pDoc ? m_pDoc->GetConfigDatabase() : nullptr) {
        CDaoRecordset rs(pConfig);
        try {
            rs.Open(dbOpenSnapshot,
                    QStringLiteral("SELECT * from [WUZQuestions] WHERE [QuestionID] = %1 ORDER BY [QuestionID]")
                        .arg(question),
                    dbReadOnly);
            if (!rs.IsEOF())
                text = VariantToString(rs.GetFieldValue(QStringLiteral("QuestionText")));
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
        }
        CloseQuietly(rs);
    }
    return text.isEmpty() ? GetDefaultQuestionText(question) : text;
}

void CRptSchoolPerformance::SetQuestionText(int question, const QString &text)
{
    // Seek works on a table opened with an index and not on a snapshot, so the table is fetched in
    // a different way from the query in GetQuestionText.
    std::unique_ptr<CDaoRecordset> rs = CDBArchive::GetTable(m_pDoc ? m_pDoc->GetConfigDatabase() : nullptr,
                                                             kQuestionsTable, FALSE, QStringLiteral("ID"));
    if (!rs) {
        CJOVApp::LogError(QStringLiteral("Unable to find the table WUZQuestions in the Config.mdb!"), kSource,
                          __LINE__);
        return;
    }
    try {
        const COleVariant key(static_cast<short>(question));
        // A question that already has a row is edited, otherwise a row is added and its number
        // set. One of the two calls has to come before SetFieldValue, and nothing is stored until
        // Update.
        if (rs->Seek(QStringLiteral("="), &key)) {
            rs->Edit();
        } else {
            rs->AddNew();
            rs->SetFieldValue(QStringLiteral("QuestionID"), key);
        }
        rs->SetFieldValue(QStringLiteral("QuestionText"), COleVariant(text));
        rs->Update();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        CancelQuietly(*rs);
    }
    CloseQuietly(*rs);
}

void CRptSchoolPerformance::LoadVariableMap()
{
    // Cleared before anything can fail, so that without a database or table the map is empty and
    // the codes stand for themselves, instead of keeping the choices of an earlier question.
    m_mapVariables.clear();
    CDaoDatabase *pConfig = m_pDoc ? m_pDoc->GetConfigDatabase() : nullptr;
    if (!pConfig)
        return;
    CDaoRecordset rs(pConfig);
    try {
        rs.Open(
            dbOpenSnapshot,
            QStringLiteral("SELECT * from [WUZVariables] WHERE [WUZ Question] = %1 ORDER BY [Sort]").arg(m_nQuestion),
            dbReadOnly);
    } catch (const CException &e) {
        // A configuration database without the table keeps no choices.
        CJOVApp::LogException(&e, kSource, __LINE__);
        CloseQuietly(rs);
        return;
    }
    while (!rs.IsEOF()) {
        try {
            long code = 0;
            long column = 0;
            // A row counts only if both numbers can be read; an incomplete one is passed over and
            // its code keeps its default column.
            if (rs.GetFieldInteger(QStringLiteral("OriginalVariable"), &code) &&
                rs.GetFieldInteger(QStringLiteral("NewVariable"), &column))
                m_mapVariables[MakeVariableKey(m_nQuestion, static_cast<short>(code))] = static_cast<short>(column);
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
        }
        // Moving on has its own try, so a row that cannot be read is skipped and the loop
        // continues. If the move itself fails the loop must stop, or it would read the same row
        // without end.
        try {
            rs.MoveNext();
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
            break;
        }
    }
    CloseQuietly(rs);
}

void CRptSchoolPerformance::SaveVariableMap()
{
    CDaoDatabase *pConfig = m_pDoc ? m_pDoc->GetConfigDatabase() : nullptr;
    if (!pConfig)
        return;
    std::unique_ptr<CDaoRecordset> rs = CDBArchive::GetTable(pConfig, kVariablesTable, FALSE, QStringLiteral("ID"));
    if (!rs)
        return;
    // Each entry is written under its own try, so one failure does not hold up the others. The map
    // key is the row's ID, so a repeated choice updates its row instead of adding another.
    for (const auto &[key, column] : m_mapVariables) {
        try {
            const COleVariant seekKey(static_cast<long>(key));
            if (rs->Seek(QStringLiteral("="), &seekKey)) {
                rs->Edit();
            } else {
                rs->AddNew();
                rs->SetFieldValue(QStringLiteral("ID"), seekKey);
            }
            // Question and code are taken back out of the key and stored in columns of their own,
            // because LoadVariableMap selects by question and rebuilds the key from the code.
            rs->SetFieldValue(QStringLiteral("WUZ Question"), COleVariant(static_cast<short>(GetKeyQuestion(key))));
            rs->SetFieldValue(QStringLiteral("OriginalVariable"), COleVariant(static_cast<short>(GetKeyCode(key))));
            rs->SetFieldValue(QStringLiteral("NewVariable"), COleVariant(static_cast<short>(column)));
            rs->Update();
        } catch (const CException &e) {
            CJOVApp::LogException(&e, kSource, __LINE__);
            // The edit that failed is cancelled before the next entry, which uses the same
            // recordset for its Seek and Edit.
            CancelQuietly(*rs);
        }
    }
    CloseQuietly(*rs);
}
