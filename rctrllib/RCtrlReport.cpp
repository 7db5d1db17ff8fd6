/*
 * Loads, saves and prints a report: one row in [Reports] plus a tree of controls that hangs from a
 * base layout. Load reads the row first, because it names the base layout whose tree is loaded
 * next. Save settles a clash of names with the user before it opens a transaction, then removes
 * replaced reports, writes the row and saves the tree. Print centres a fixed page on the paper and
 * leaves the drawing to the base layout.
 */
#include "rctrllib/RCtrlReport.h"

#include "rctrllib/Messages.h"
#include "rctrllib/SaveTransaction.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageBox.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSReports.h"

JOV_IMPLEMENT_DYNAMIC(CRCtrlReport, CObject)

namespace {
const QString kSource = QStringLiteral("RCtrlReport");

// Opens [Reports] standing on the report's row (if any); a table that cannot be opened is
// logged with the message given.
bool OpenAtReport(CRSReports &row, CDaoDatabase *pDatabase, const QString &reportID, unsigned openMessage)
{
    try {
        row.Open();
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), kSource, __LINE__,
                 FormatResString(openMessage, row.GetDefaultSQL(), reportID, GetExceptionText(e)));
        return false;
    }
    row.m_strFilter = QStringLiteral("[Report ID] = ") + QuoteSqlText(reportID);
    // The filter was set on an open recordset, so it only takes effect with this new query.
    row.Requery();
    return true;
}

// Takes a stored report out of the database: its [Reports] row, the [Controls] rows of its
// page and its controls' definition rows in every "_CTRL_" table, which key a control's own
// row by [Control ID] and its lists ("_CTRL_<type> <list>") by [<type> ID]. A control that
// another report's page names too keeps its definition. Throws the database's exception.
void DeleteStoredReport(CDaoDatabase *pDatabase, const QString &reportID)
{
    const QString id = QuoteSqlText(reportID);
    // Selects the controls that belong to this report alone. The IS NOT NULL test matters: in SQL,
    // NOT IN is never true against a list holding a NULL, so one such row would leave nothing
    // selected.
    const QString owned =
        QStringLiteral("(SELECT [Control ID] FROM [Controls] WHERE [Report ID] = %1 AND [Control ID] NOT IN "
                       "(SELECT [Control ID] FROM [Controls] WHERE [Report ID] <> %1 AND [Control ID] IS NOT NULL))")
            .arg(id);
    const QString prefix = QStringLiteral("_CTRL_");
    for (const QString &table : pDatabase->GetTableDefNames()) {
        if (!table.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The type is the text between the prefix and the first space. "_CTRL_PctBarGroup
        // Contents" gives PctBarGroup and the key "PctBarGroup ID", while "_CTRL_PctBarGroup" has
        // no space and is keyed by "Control ID".
        const QString type = table.mid(prefix.size()).section(QLatin1Char(' '), 0, 0);
        const QString key =
            table.contains(QLatin1Char(' ')) ? type + QStringLiteral(" ID") : QStringLiteral("Control ID");
        pDatabase->Execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 IN %3").arg(BracketName(table), BracketName(key), owned),
            dbFailOnError);
    }
    // The [Controls] rows have to outlast the loop, since the subquery above finds the report's
    // controls through them.
    pDatabase->Execute(QStringLiteral("DELETE FROM [Controls] WHERE [Report ID] = ") + id, dbFailOnError);
    pDatabase->Execute(QStringLiteral("DELETE FROM [Reports] WHERE [Report ID] = ") + id, dbFailOnError);
}

} // namespace

// A new report gets a fresh GUID, so its first Save finds no row of its own and adds one. The
// unique_ptr owns the base layout; m_pBaseLayout only points to it.
CRCtrlReport::CRCtrlReport() : m_strReportID(NewGuidText()), m_baseLayout(std::make_unique<CRCtrlBaseLayout>(this))
{
    m_pBaseLayout = m_baseLayout.get();
}

CRCtrlReport::~CRCtrlReport() = default;

// The report's own fields are overwritten before the tree is loaded, so after RC_CHILD_LOAD_FAILED
// they already hold the new report's values.
long CRCtrlReport::Load(CDaoDatabase *pDatabase, QString reportID, QString instanceID)
{
    const QString log = ErrorLogPath(pDatabase);
    QString baseLayoutID;
    try {
        CRSReports row(pDatabase);
        if (!OpenAtReport(row, pDatabase, reportID, IDS_OPEN_REPORT_LOAD))
            return RC_OPEN_FAILED;
        if (row.IsEOF()) {
            LogError(log, kSource, __LINE__, FormatResString(IDS_NOT_FOUND, row.GetDefaultSQL(), reportID));
            row.Close();
            return RC_NOT_FOUND;
        }
        m_strReportID = row.m_strReportID;
        m_strDescription = row.m_strDescription;
        m_bLandscape = row.m_bLandscape ? TRUE : FALSE;
        m_strName = row.m_strName;
        // Kept in a local because the recordset is closed before the tree is loaded.
        baseLayoutID = row.m_strBaseLayoutID;
        row.Close();
    } catch (const CException &e) {
        LogError(log, kSource, __LINE__,
                 FormatResString(IDS_OPEN_REPORT_LOAD, QStringLiteral("[Reports]"), reportID, GetExceptionText(e)));
        return RC_OPEN_FAILED;
    }
    // The template turns whatever the tree throws into a status.
    return m_pBaseLayout->Load(pDatabase, m_strReportID, baseLayoutID, instanceID) < 0 ? RC_CHILD_LOAD_FAILED : RC_OK;
}

// Returns the tree's status on success, or a negative value on failure, including when the user
// declines to overwrite.
long CRCtrlReport::Save(CDaoDatabase *pDatabase)
{
    const QString log = ErrorLogPath(pDatabase);
    try {
        CRSReports row(pDatabase);
        if (!OpenAtReport(row, pDatabase, m_strReportID, IDS_OPEN_REPORT_SAVE))
            return RC_OPEN_FAILED;
        QStringList overwritten;
        // Only a report not yet stored under its own ID can clash by name; saving a stored one
        // again asks nothing.
        if (row.IsEOF()) {
            row.m_strFilter = QStringLiteral("[Name] = ") + QuoteSqlText(m_strName);
            row.Requery();
            if (!row.IsEOF()) {
                CMessageBox::Request ask;
                ask.text = QStringLiteral("There is already a report with that name in the database.  "
                                          "Would you like to overwrite it?");
                ask.caption = QStringLiteral("Overwrite report?");
                ask.buttons = CMessageBox::Buttons::YesNo;
                ask.icon = CMessageBox::Icon::Exclamation;
                ask.defaultButton = CMessageBox::Result::Yes;
                if (CMessageBox::Show(ask) != CMessageBox::Result::Yes) {
                    row.Close();
                    return E_FAIL;
                }
                // More than one stored report may carry the name, so all their IDs are collected
                // here, and the deleting waits until the recordset is closed.
                for (; !row.IsEOF(); row.MoveNext())
                    overwritten << row.m_strReportID;
            }
        }
        row.Close();

        // Opened only after the question has been answered, so that no transaction is pending
        // while the message box waits.
        CSaveTransaction transaction(pDatabase);
        // Yes replaces the stored report of that name: its page goes, and this one is stored
        // in its place, so that one report of the name remains.
        for (const QString &other : overwritten)
            DeleteStoredReport(pDatabase, other);
        const long r = WriteReportRow(pDatabase);
        if (r < 0)
            return r;
        // The returns above and below leave before Commit, so the deletions, the row and the tree
        // are committed together or not at all.
        const long tree = m_pBaseLayout->Save(pDatabase, m_strReportID);
        if (tree < 0)
            return tree;
        transaction.Commit();
        return tree;
    } catch (const CException &e) {
        LogError(log, kSource, __LINE__, FormatResString(IDS_SAVE_REPORT, m_strReportID, GetExceptionText(e)));
        return E_FAIL;
    }
}

// Edits the report's row if there is one and adds it otherwise; the ID is written only to a new
// row. Database errors are logged here and come back as a status, so Save just passes them on.
long CRCtrlReport::WriteReportRow(CDaoDatabase *pDatabase)
{
    CRSReports row(pDatabase);
    try {
        if (!OpenAtReport(row, pDatabase, m_strReportID, IDS_OPEN_REPORT_SAVE))
            return RC_OPEN_FAILED;
        if (row.IsEOF()) {
            row.AddNew();
            row.m_strReportID = m_strReportID;
        } else {
            row.Edit();
        }
        // This links the row to its tree: Load hands the same ID back to the base layout.
        row.m_strBaseLayoutID = m_pBaseLayout->m_strID;
        row.m_strDescription = m_strDescription;
        row.m_bLandscape = m_bLandscape ? TRUE : FALSE;
        row.m_strName = m_strName;
        row.Update();
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), kSource, __LINE__,
                 FormatResString(IDS_SAVE_REPORT, m_strReportID, GetExceptionText(e)));
        row.Close();
        return E_FAIL;
    }
    row.Close();
    return RC_OK;
}

// Centres a page of 750 by 1000 units, or 1000 by 750 in landscape, on an area of w by h. For 850
// by 1100 in portrait the result is (50, 50, 800, 1050). On a smaller area the page keeps its size
// and extends past the edges equally, so coordinates can be negative.
CRect CRCtrlReport::PageRect(int w, int h) const
{
    const int pw = m_bLandscape ? 1000 : 750;
    const int ph = m_bLandscape ? 750 : 1000;
    return {(w - pw) / 2, (h - ph) / 2, (w + pw) / 2, (h + ph) / 2};
}

QPageLayout CRCtrlReport::PageLayoutOn(const QPageSize &paper) const
{
    return QPageLayout(paper, m_bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void CRCtrlReport::Print(CDC *pDC)
{
    // The device reports millimetres; the factor turns them into hundredths of an inch, the unit
    // PageRect works in. A width of 210 mm becomes 826 after truncation.
    const int w = int(pDC->GetDeviceCaps(HORZSIZE) * 100 * 0.03937007874015748);
    const int h = int(pDC->GetDeviceCaps(VERTSIZE) * 100 * 0.03937007874015748);
    m_pBaseLayout->Draw(pDC, PageRect(w, h));
}
