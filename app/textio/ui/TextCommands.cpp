/*
 * Connects four text commands of the main window to the dialogs and workers that carry them out.
 * The constructor installs handlers that first look for an open database, and the destructor takes
 * them off again. Import asks for a file and two separators and then hands over to RunImport,
 * while export walks through its dialogs as a small state machine and configures a CTextExport
 * only once a path is chosen. Dialogs opened by the class go through Run, so a replaced runner can
 * answer them.
 */
#include "app/textio/ui/TextCommands.h"

#include "app/database/DBDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/MainFrame.h"
#include "app/groups/Filter.h"
#include "app/textio/ImportCommand.h"
#include "app/textio/TextExport.h"
#include "app/textio/TextParser.h"
#include "app/textio/ui/DialogImportPages.h"
#include "app/textio/ui/DlgSummaryExtract.h"
#include "app/textio/ui/ExportDialogs.h"
#include "app/textio/ui/ImportDialogs.h"
#include "platform/dao/DaoDatabase.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QRandomGenerator>

using namespace FrameCommands;

namespace {

// The destructor clears the handlers of these ids; one registered in the constructor but left out
// here would keep a lambda with a dangling this.
constexpr int kCommands[] = {Import, Export, ImportExport, SummaryExtract};
const QString kFileFilter = QStringLiteral("Comma File (*.csv);;Text File (*.txt)");

} // namespace

CTextCommands::CTextCommands(CJOVDoc &doc, CMainFrame &frame) : m_doc(doc), m_frame(frame)
{
    // The database is tested when the command arrives, not when the handler is set. OnImport,
    // OnExport and OnImportExport don't repeat the test, so a direct caller has to ensure it.
    const auto whenOpen = [this](void (CTextCommands::*handler)()) {
        return [this, handler] {
            if (m_doc.GetDatabase() && m_doc.GetDatabase()->IsOpen())
                (this->*handler)();
        };
    };
    m_frame.SetCommandHandler(Import, whenOpen(&CTextCommands::OnImport));
    m_frame.SetCommandHandler(Export, whenOpen(&CTextCommands::OnExport));
    m_frame.SetCommandHandler(ImportExport, whenOpen(&CTextCommands::OnImportExport));
    m_frame.SetCommandHandler(SummaryExtract, [this] {
        if (m_doc.GetDatabase() && m_doc.GetDatabase()->IsOpen())
            m_doc.OnSummaryExtract();
    });
}

// The handlers capture this, so they must go before the object does. The frame has to outlive this
// object for that.
CTextCommands::~CTextCommands()
{
    for (const int id : kCommands)
        m_frame.SetCommandHandler(id, {});
}

void CTextCommands::OnImport()
{
    const QString path =
        m_openFile ? m_openFile()
                   : QFileDialog::getOpenFileName(&m_frame, QStringLiteral("Import"), QDir::currentPath(), kFileFilter);
    if (path.isEmpty())
        return;
    CDlgImportSeparators separators(&m_frame);
    separators.m_nItems = TextParser::ProposedItemSeparator(path);
    separators.m_nStudents = 5;
    // Equal separators could not tell items from students, so the same dialog comes back with its
    // last choices until the two differ or the user cancels. If the proposal is 5, both start at 5
    // and OK alone does not get past it.
    do {
        if (Run(separators) != QDialog::Accepted)
            return;
    } while (separators.m_nItems == separators.m_nStudents);
    CDialogImportPages pages(m_doc, &m_frame);
    pages.SetDialogRunner(m_runner);
    RunImport(m_doc, path, separators.m_nItems, separators.m_nStudents, pages);
}

void CTextCommands::OnExport()
{
    // The dialogs live outside the loop, so going back and forth keeps what was entered, and the
    // exporter can read them afterwards.
    CFilterList groups;
    CDlgExportVariables variables(m_doc, groups, &m_frame);
    CDlgExportCategories categories(&m_frame);
    CDlgImportSeparators separators(&m_frame, false, true);
    separators.m_nItems = 1;
    separators.m_nStudents = 5;
    const CDatabaseDesc &dictionary = m_doc.m_dictionary;
    enum Step { kVariables, kCategories, kSeparators, kSave, kDone } step = kVariables;
    bool categoriesShown = false;
    QString path;
    int filter = 0;
    while (step != kDone) {
        switch (step) {
        case kVariables:
            if (Run(variables) != QDialog::Accepted)
                return;
            step = kCategories;
            break;
        case kCategories: {
            std::vector<int> categorical;
            for (const int column : variables.m_aSelected) {
                const CColumnDesc desc = dictionary.GetColumnDesc(column);
                if (desc.GetType() == CT_CATEGORY && desc.IsUsed())
                    categorical.push_back(column);
            }
            // Worked out anew on every pass, since the user may have gone back and changed the
            // variables. The Back button of the separators page relies on it to skip a page that
            // was not shown.
            categoriesShown = !categorical.empty();
            if (!categoriesShown) {
                step = kSeparators;
                break;
            }
            // An example: a random chosen Category variable, one of its first ten categories.
            const CColumnDesc desc = dictionary.GetColumnDesc(
                categorical[QRandomGenerator::global()->bounded(static_cast<quint32>(categorical.size()))]);
            // With 25 categories the index is drawn from 0 to 9, with 3 from 0 to 2. With none,
            // the example fields keep their earlier values.
            const int count = std::min(desc.GetCategoryCount(), 10);
            if (count > 0) {
                const int index = static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(count)));
                categories.m_strName = desc.GetCategoryNameAt(index);
                categories.m_strStoredValue = QString::number(desc.GetCategoryDBValue(index));
                desc.GetCategoryStringValueAt(categories.m_strFileValue, index);
            }
            categories.ShowExample();
            const int result = Run(categories);
            // Any result but Back or OK counts as Cancel. It must return below, because leaving
            // the loop through kDone would start the export.
            step = result == CDlgExportCategories::kBack ? kVariables
                   : result == QDialog::Accepted         ? kSeparators
                                                         : kDone;
            if (step == kDone)
                return;
            break;
        }
        case kSeparators: {
            const int result = Run(separators);
            if (result == CDlgImportSeparators::kBack) {
                step = categoriesShown ? kCategories : kVariables;
                break;
            }
            if (result != QDialog::Accepted)
                return;
            // With equal separators the step stays kSeparators, so the page is shown again.
            if (separators.m_nItems != separators.m_nStudents)
                step = kSave;
            break;
        }
        case kSave: {
            path = m_saveFile ? m_saveFile(filter) : QString();
            if (!m_saveFile) {
                QString chosenFilter;
                path = QFileDialog::getSaveFileName(&m_frame, QStringLiteral("Export"), QDir::currentPath(),
                                                    kFileFilter, &chosenFilter);
                // The index follows from the filter's text: "Text File (*.txt)" gives 1, anything
                // else 0. A replaced save dialog sets the index itself through the reference.
                filter = chosenFilter.startsWith(QStringLiteral("Text")) ? 1 : 0;
            }
            // Cancel in the save dialog leads back to the separators rather than ending the
            // export.
            step = path.isEmpty() ? kSeparators : kDone;
            break;
        }
        case kDone: break;
        }
    }
    CTextExport exporter;
    exporter.SetDocument(&m_doc);
    exporter.SetColumns(variables.m_aSelected);
    exporter.SetGroup(groups.GetCurrentFilter());
    // The year picked in the dialog counts only when the preferences cover all years; otherwise
    // the preferences' own year is exported.
    exporter.SetYear(m_doc.m_preferences.m_bAllYears ? variables.m_nYear : m_doc.m_preferences.m_nYear);
    exporter.SetHeader(variables.m_bHeader);
    exporter.SetCodeBook(variables.m_bCodeBook);
    exporter.SetCategoryMode(categories.m_nMode);
    exporter.SetSeparators(TextParser::SeparatorAt(separators.m_nItems),
                           TextParser::SeparatorAt(separators.m_nStudents));
    // The path is derived once from the chosen name and filter, so the closing message names the
    // same file the exporter was given.
    const QString dataPath = CTextExport::DataFilePath(path, filter);
    exporter.SetPath(dataPath);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const BOOL written = exporter.Write();
    // Restored before either message box opens, so the wait cursor does not stay over it.
    QGuiApplication::restoreOverrideCursor();
    if (!written)
        CMessageBox::Show(exporter.GetErrorText(), CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, &m_frame);
    else
        CMessageBox::Show(
            variables.m_bCodeBook
                ? QStringLiteral("The students were exported to %1, and the code book to %2.")
                      .arg(QDir::toNativeSeparators(dataPath), QDir::toNativeSeparators(exporter.GetCodeBookPath()))
                : QStringLiteral("The students were exported to %1.").arg(QDir::toNativeSeparators(dataPath)),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, &m_frame);
    m_frame.UpdateAllViews();
}

void CTextCommands::OnImportExport()
{
    CDlgImportExport chooser(&m_frame);
    if (Run(chooser) != QDialog::Accepted)
        return;
    // 0 is import, and every other value goes to export.
    if (chooser.m_nChoice == 0)
        OnImport();
    else
        OnExport();
}

// Runs the dialog with exec directly, not through a dialog runner. On Cancel, choice is left
// untouched.
bool AskSummaryExtract(CJOVDoc &doc, CFilterList &groups, CSummaryExtractChoice &choice, QWidget *parent)
{
    CDlgSummaryExtract dialog(doc, groups, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice = dialog.Choice();
    return true;
}
