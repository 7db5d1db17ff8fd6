/*
 * Ties eight menu commands of the frame to the document's handlers and lends the document its
 * dialog prompts. Construction sets the prompts' actions, lends them, then registers one callback
 * per command; the destructor takes back both. The document and frame are held by reference and
 * the project commands by raw pointer inside the callbacks, so they must stay valid while this
 * object lives.
 */
#include "app/document/ui/DocumentCommands.h"

#include "app/document/JOVDoc.h"
#include "app/document/ui/FrameCommands.h"
#include "app/document/ui/JOVApplication.h"
#include "app/document/ui/MainFrame.h"
#include "app/document/ui/ProjectCommands.h"
#include "platform/dao/DaoDatabase.h"

using namespace FrameCommands;

namespace {

// The destructor clears these ids, so they must match the table in the constructor: an id missing
// here would leave the frame a callback into a destroyed object.
constexpr int kCommandIds[] = {AddStudent, DeleteStudent, DeleteAllStudents, SortRecords,
                               AddGoal,    DeleteGoal,    DeleteChart,       EditVariable};

} // namespace

CDocumentCommands::CDocumentCommands(CJOVApplication &app, CProjectCommands &projectCommands)
    : CDocumentCommands(*app.GetDocument(), *app.GetMainFrame(), &projectCommands)
{}

CDocumentCommands::CDocumentCommands(CJOVDoc &doc, CMainFrame &frame, CProjectCommands *pProjectCommands)
    : m_doc(doc), m_frame(frame), m_prompts(&frame)
{
    m_prompts.SetViewActions({[this] { m_frame.UpdateAllViews(); },
                              [pProjectCommands] {
                                  if (pProjectCommands)
                                      pProjectCommands->UpdateYearPane();
                              },
                              [pProjectCommands] {
                                  if (pProjectCommands)
                                      pProjectCommands->UpdateGroupPane();
                              }});
    m_prompts.SetReportActions({[this] { return m_frame.GetViewMode() == ReportMode; }, {}, {}});
    m_doc.SetCommandPrompts(&m_prompts);
    const std::pair<int, void (CJOVDoc::*)()> handlers[] = {{AddStudent, &CJOVDoc::OnAddStudent},
                                                            {DeleteStudent, &CJOVDoc::OnDeleteStudent},
                                                            {DeleteAllStudents, &CJOVDoc::OnDeleteAllStudents},
                                                            {SortRecords, &CJOVDoc::OnSortRecords},
                                                            {AddGoal, &CJOVDoc::OnAddGoal},
                                                            {DeleteGoal, &CJOVDoc::OnDeleteGoal},
                                                            {DeleteChart, &CJOVDoc::OnDeleteChart},
                                                            {EditVariable, &CJOVDoc::OnEditVariable}};
    for (const auto &[id, handler] : handlers) {
        // The table is gone by the time a command runs, so the member pointer is copied into the
        // callback. The init-capture is needed because C++17 can't capture a structured binding by
        // name.
        m_frame.SetCommandHandler(id, [this, handler = handler] {
            // The commands work on the student database; without one they do nothing.
            if (m_doc.GetDatabase() && m_doc.GetDatabase()->IsOpen())
                (m_doc.*handler)();
        });
    }
}

CDocumentCommands::~CDocumentCommands()
{
    for (const int id : kCommandIds)
        m_frame.SetCommandHandler(id, {});
    // Other prompts may have been lent since; only our own are withdrawn, so the document isn't
    // left pointing at a destroyed member.
    if (m_doc.GetCommandPrompts() == &m_prompts)
        m_doc.SetCommandPrompts(nullptr);
}
