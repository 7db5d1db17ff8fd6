/*
 * Ties the School Profile, Show Group and Show Year commands, the record sheet and the sort dialog
 * to one document. The constructor gives the frame and the prompts callbacks that hold this
 * object's address, and the destructor puts empty ones in their place, so the document, the frame
 * and the prompts must all outlive this object. The menu commands do nothing while no database is
 * open. An accepted dialog changes the document first, and the panes and views are refreshed after
 * that.
 */
#include "app/dataentry/ui/DataEntryCommands.h"

#include "app/dataentry/ui/DlgSortRecords.h"
#include "app/dataentry/ui/PropPageOptionsProfile.h"
#include "app/dataentry/ui/SchoolProfileSheet.h"
#include "app/dataentry/ui/SheetStudentEdit.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/ComboYears.h"
#include "app/document/ui/DialogCommandPrompts.h"
#include "app/document/ui/DlgShowDataYears.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/ui/DlgFilters.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageBox.h"

#include <QAction>

using namespace FrameCommands;

namespace {

// The ids whose handlers the destructor clears. They must match the handler table in the
// constructor: an id missing here would leave the frame calling into a destroyed object.
constexpr int kCommands[] = {SchoolProfile, ShowGroup, ShowYear};

} // namespace

CDataEntryCommands::CDataEntryCommands(CJOVDoc &doc, CMainFrame &frame, CDialogCommandPrompts &prompts)
    : m_doc(doc), m_frame(frame), m_prompts(prompts)
{
    m_prompts.SetRecordSheetAction(
        [this](const QStringList &ids, const std::vector<int> &years, int index, QStringList *pEdited) {
            return EditStudentRecords(ids, years, index, pEdited);
        });
    m_prompts.SetSortKeysAction([this](CSortKeys &keys) { return AskSortKeys(keys); });
    const std::pair<int, void (CDataEntryCommands::*)()> handlers[] = {
        {SchoolProfile, &CDataEntryCommands::OnSchoolProfile},
        {ShowGroup, &CDataEntryCommands::OnShowGroup},
        {ShowYear, &CDataEntryCommands::OnShowYear}};
    for (const auto &[id, handler] : handlers) {
        // The member pointer is copied into the lambda because the handler table is gone once the
        // constructor returns. The database is tested each time the command runs, not when the
        // handler is installed.
        m_frame.SetCommandHandler(id, [this, handler = handler] {
            if (m_doc.GetDatabase() && m_doc.GetDatabase()->IsOpen())
                (this->*handler)();
        });
    }
    // The groups dialog changes what the grid shows: it is offered with the grid only.
    m_frame.SetCommandEnabler(ShowGroup, [this] { return m_frame.GetViewMode() == DatabaseMode; });
    // From the grid the other views open once it has found a record.
    for (const int id : {ViewReports, ViewGoals}) {
        m_frame.SetCommandEnabler(id, [this] {
            return m_frame.GetViewMode() != DatabaseMode ||
                   (m_doc.m_rsJoin.IsOpen() && m_doc.m_rsJoin.GetRecordCount() != 0);
        });
    }
}

CDataEntryCommands::~CDataEntryCommands()
{
    // The same three ids that got an enabler in the constructor; those lambdas also hold this
    // object's address.
    for (const int id : {ShowGroup, ViewReports, ViewGoals})
        m_frame.SetCommandEnabler(id, {});
    for (const int id : kCommands)
        m_frame.SetCommandHandler(id, {});
    m_prompts.SetRecordSheetAction({});
    m_prompts.SetSortKeysAction({});
}

int CDataEntryCommands::Run(QDialog &dialog) const
{
    return RunDialog(m_runDialog, dialog);
}

bool CDataEntryCommands::EditStudentRecords(const QStringList &ids, const std::vector<int> &years, int index,
                                            QStringList *pEdited)
{
    return EditStudentRecord(m_doc, ids, years, index, &m_frame, m_runSheet, pEdited) != FALSE;
}

// The caller's keys are written only after OK, so a cancelled dialog leaves the present order
// alone.
bool CDataEntryCommands::AskSortKeys(CSortKeys &keys)
{
    CDlgSortRecords dialog(&m_frame);
    dialog.m_pDoc = &m_doc;
    // Fills the lists from m_pDoc, which therefore has to be set first.
    dialog.OnInitDialog();
    if (Run(dialog) != QDialog::Accepted)
        return false;
    keys = dialog.GetKeys();
    return true;
}

void CDataEntryCommands::OnSchoolProfile()
{
    CSchoolProfile &profile = m_doc.m_schoolProfile;
    profile.SetDictionary(&m_doc.m_dictionary);
    // Cleared before the sheet opens, so that a request left from an earlier run cannot start a
    // command.
    profile.m_nProjectAction = 0;
    CSchoolProfileSheet sheet(profile, TRUE, &m_frame);
    if (m_runDialog)
        sheet.Options()->m_runDialog = m_runDialog;
    if (!sheet.Run(m_runDialog))
        return;
    m_doc.SetModifiedFlag();
    // The request is read and reset before anything is triggered, so it is carried out once.
    // Action 1 gives FileNew and 2 gives FileOpen; any other value gives 0, and the handler ends
    // without a command.
    const int action = profile.m_nProjectAction;
    profile.m_nProjectAction = 0;
    const int command = action == 1 ? FileNew : action == 2 ? FileOpen : 0;
    if (QAction *run = command ? m_frame.Action(command) : nullptr)
        run->trigger();
}

void CDataEntryCommands::OnShowGroup()
{
    CDlgFilters dialog(&m_frame, CDlgFilters::kManageTemplate);
    dialog.m_pDoc = &m_doc;
    if (Run(dialog) != QDialog::Accepted)
        return;
    m_doc.m_bRefreshList = TRUE;
    m_prompts.UpdateGroupPane();
    m_prompts.UpdateAllViews();
}

void CDataEntryCommands::OnShowYear()
{
    // A failed SetFilter is reported as a database without records, and the year dialog does not
    // open.
    if (!m_doc.m_joinImage.SetFilter(&m_doc.m_dictionary, nullptr)) {
        CMessageBox::Show(QStringLiteral("There are currently no records in the database.  Please import data before "
                                         "accessing this function."),
                          CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, &m_frame);
        return;
    }
    CDlgShowDataYears dialog(&m_frame);
    dialog.m_pDoc = &m_doc;
    dialog.m_bAllYears = m_doc.m_preferences.m_bAllYears;
    dialog.m_nYear = m_doc.m_preferences.m_nYear;
    dialog.OnInitDialog();
    if (Run(dialog) != QDialog::Accepted)
        return;
    m_doc.m_bRefreshList = TRUE;
    m_doc.m_preferences.m_bAllYears = dialog.m_bAllYears;
    // With all years chosen the stored year stays as it was: if it was 2004, m_nYear remains 2004
    // and is handed to the dialog again at the next opening.
    if (!dialog.m_bAllYears)
        m_doc.m_preferences.m_nYear = dialog.YearCombo()->GetSelectedYear();
    m_prompts.UpdateYearPane();
    m_doc.SetModifiedFlag();
    m_prompts.UpdateAllViews();
}
