/*
 * Builds a report by driving the preview application's real dialogs from a script, then checks
 * that saving and loading give back the same control tree. Each answer is a function queued in
 * m_steps before the call that opens its dialog, and the application reaches them through
 * m_runner. A running step may queue further steps for dialogs opened from within it, so the
 * nesting of the closures follows the nesting of the dialogs. Trees are compared as lists of text
 * lines taken before and after the round trip.
 */
#include "PreviewFixture.h"

#include "rctrllib/ReportTree.h"

#include "printpreview/ui/DlgChildPosition.h"
#include "printpreview/ui/DlgChildren.h"
#include "printpreview/ui/DlgCtrlProps.h"
#include "printpreview/ui/DlgNewObject.h"
#include "printpreview/ui/DlgSelectReport.h"
#include "printpreview/ui/JOVPrintPreviewDoc.h"
#include "printpreview/ui/MainFrame.h"

#include "rctrllib/RCtrlLabel.h"
#include "rctrllib/RCtrlLine.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Looks a widget up by its Qt object name and type, so renaming one in a dialog shows up here. A
// missing widget is recorded as a failure with its name.
template <typename T> T *Find(QWidget &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Check(QWidget &dialog, const char *radio)
{
    Find<QRadioButton>(dialog, radio)->setChecked(true);
}

void Type(QWidget &dialog, const char *edit, const QString &text)
{
    Find<QLineEdit>(dialog, edit)->setText(text);
}

// Answers "New Object" with a type and "Child Position" with a rectangle.
void ScriptAdd(std::deque<std::function<int(QDialog &)>> &steps, int type, const CRect &rect)
{
    // Both steps capture by value because they run after this function has returned. They are
    // queued in the order in which adding a child opens its dialogs.
    steps.push_back([type](QDialog &dialog) {
        // The cast to a reference throws std::bad_cast if another dialog is open, so a step that
        // has got out of order cannot quietly answer the wrong one.
        auto &newObject = dynamic_cast<CDlgNewObject &>(dialog);
        // Type 2 selects the radio button named "type2".
        Check(newObject, QStringLiteral("type%1").arg(type).toLatin1().constData());
        newObject.OnOK();
        return newObject.result();
    });
    steps.push_back([rect](QDialog &dialog) {
        auto &position = dynamic_cast<CDlgChildPosition &>(dialog);
        Type(position, "left", QString::number(rect.left));
        Type(position, "top", QString::number(rect.top));
        // The dialog takes a size, not the far corner: CRect(10, 20, 310, 170) is typed as left
        // 10, top 20, width 300, height 150.
        Type(position, "width", QString::number(rect.Width()));
        Type(position, "height", QString::number(rect.Height()));
        position.OnOK();
        return position.result();
    });
}

// Makes the row current, since the Remove and Properties handlers are called without a row. The
// ASSERT leaves only this helper; the calling step carries on.
void Select(CDlgChildren &children, int row)
{
    QTreeWidgetItem *item = children.List()->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    children.List()->setCurrentItem(item);
}

// A row that does not exist gives a null string, so the caller's comparison fails instead of
// dereferencing null.
QString Row(CDlgChildren &children, int row)
{
    QTreeWidgetItem *item = children.List()->topLevelItem(row);
    return item ? item->text(0) + '|' + item->text(1) + '|' + item->text(2) : QString();
}

// The first line holds the report's own name, description and orientation, and DumpTree appends
// the controls below it. The report ID is not in that line, so the reopening test compares it
// separately.
QStringList Tree(const CRCtrlReport &report)
{
    QStringList lines;
    lines << report.m_strName + '|' + report.m_strDescription + '|' + QString::number(report.m_bLandscape);
    DumpTree(*report.m_pBaseLayout, CRect(), 0, lines);
    return lines;
}

class DesignTest : public PreviewTest
{
protected:
    // Designs a page through the property dialogs: a titled base layout with a label and a
    // layout holding a line; a second label is added and removed again.
    void Design(CJOVPrintPreviewApp &app)
    {
        m_steps.push_back([this](QDialog &dialog) {
            auto &base = dynamic_cast<CDlgCtrlProps &>(dialog);
            EXPECT_EQ(base.windowTitle(), QStringLiteral("Layout Properties"));
            Type(base, "title", QStringLiteral("Student Report"));
            Check(base, "border3");
            Check(base, "corner1");
            // Queued just before the click, because the click opens the children dialog and its
            // step has to finish before this one goes on to OnOK.
            ScriptChildren();
            Find<QPushButton>(base, "children")->click();
            base.OnOK();
            return base.result();
        });
        app.OnProperties();
    }

    // Queues one step that does all the work of the children dialog. New children are named by
    // type and number, so the third one added is Layout1, not Layout3.
    void ScriptChildren()
    {
        m_steps.push_back([this](QDialog &dialog) {
            auto &children = dynamic_cast<CDlgChildren &>(dialog);
            ScriptAdd(m_steps, 2, CRect(10, 20, 310, 170));
            children.OnAdd();
            EXPECT_EQ(Row(children, 0), QStringLiteral("Label1|Label|(10, 20)  (300 X 150)"));
            ScriptAdd(m_steps, 2, CRect(10, 200, 310, 260));
            children.OnAdd();
            EXPECT_EQ(Row(children, 1), QStringLiteral("Label2|Label|(10, 200)  (300 X 60)"));
            ScriptAdd(m_steps, 4, CRect(400, 20, 900, 500));
            children.OnAdd();
            EXPECT_EQ(Row(children, 2), QStringLiteral("Layout1|Layout|(400, 20)  (500 X 480)"));

            // Remove asks nothing.
            Select(children, 1);
            // With Label2 gone the layout moves up from row 2 to row 1, which is the row selected
            // for it further down.
            children.OnRemove();
            EXPECT_EQ(children.List()->topLevelItemCount(), 2);

            // The label's own dialog.
            m_steps.push_back([](QDialog &d) {
                auto &label = dynamic_cast<CDlgCtrlProps &>(d);
                EXPECT_EQ(label.windowTitle(), QStringLiteral("Label Properties"));
                Type(label, "text", QStringLiteral("Reading"));
                // Together with the next choice this must come out as TA_RIGHT | TA_BOTTOM in the
                // label's m_nAlign.
                Check(label, "horizontal2");
                Check(label, "vertical2");
                label.OnOK();
                return label.result();
            });
            Select(children, 0);
            children.OnProperties();

            // The nested layout gets a line through its own children dialog.
            m_steps.push_back([this](QDialog &d) {
                auto &layout = dynamic_cast<CDlgCtrlProps &>(d);
                // The new name replaces Layout1 in the list, and the removal test later looks for
                // it in the Controls table.
                Type(layout, "name", QStringLiteral("Scores"));
                Type(layout, "title", QStringLiteral("Scores"));
                Check(layout, "titlePos3");
                Find<QCheckBox>(layout, "vertical")->setChecked(true);
                // Third level of nesting: this step answers the dialog opened by the click below,
                // and itself queues the two answers that OnAdd needs.
                m_steps.push_back([this](QDialog &c) {
                    auto &nested = dynamic_cast<CDlgChildren &>(c);
                    ScriptAdd(m_steps, 12, CRect(20, 20, 220, 120));
                    nested.OnAdd();
                    return int(QDialog::Accepted);
                });
                Find<QPushButton>(layout, "children")->click();
                layout.OnOK();
                return layout.result();
            });
            Select(children, 1);
            children.OnProperties();
            EXPECT_EQ(Row(children, 1), QStringLiteral("Scores|Layout|(400, 20)  (500 X 480)"));
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(DesignTest, DesignedReportSavedAndReopenedIsTheSameTree)
{
    CJOVPrintPreviewApp app;
    app.m_runner = Script();
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    app.OnFileNew();
    Design(app);
    m_steps.push_back([](QDialog &dialog) {
        Type(dialog, "name", QStringLiteral("Designed"));
        Check(dialog, "portrait");
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    app.OnReportProperties();
    // A step left over would mean that an expected dialog never opened, and it would then answer a
    // later, unrelated one.
    ASSERT_TRUE(m_steps.empty());

    CRCtrlReport &report = *app.Doc()->Report();
    // The tree and the ID are copied out before OnFileNew changes the document; the later checks
    // fetch the report from the document again instead of using this reference.
    const QStringList designed = Tree(report);
    const QString reportID = report.m_strReportID;
    ASSERT_EQ(report.m_pBaseLayout->GetChildCount(), 2);
    CRCtrl *label = nullptr;
    ASSERT_TRUE(report.m_pBaseLayout->GetChild(QStringLiteral("Label1"), label));
    EXPECT_EQ(static_cast<CRCtrlLabel *>(label)->m_strText, QStringLiteral("Reading"));
    EXPECT_EQ(static_cast<CRCtrlLabel *>(label)->m_nAlign, TA_RIGHT | TA_BOTTOM);

    app.OnFileSave();
    // Starting a new report first makes the comparison below depend on what was stored, not on the
    // tree still in memory.
    app.OnFileNew();
    m_steps.push_back([](QDialog &dialog) {
        auto &select = dynamic_cast<CDlgSelectReport &>(dialog);
        QListWidget *list = Find<QListWidget>(select, "reports");
        const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Designed"), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // EXPECT does not end the step, so an empty result has to be turned away before front() is
        // called on it.
        if (found.isEmpty())
            return int(QDialog::Rejected);
        list->setCurrentItem(found.front());
        select.OnOK();
        return select.result();
    });
    app.OnFileOpen();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join('\n').toStdString();
    EXPECT_EQ(app.Doc()->Report()->m_strReportID, reportID);
    EXPECT_EQ(Tree(*app.Doc()->Report()), designed);
    ASSERT_TRUE(app.Doc()->Report()->m_pBaseLayout->GetChild(QStringLiteral("Label1"), label));
    EXPECT_EQ(static_cast<CRCtrlLabel *>(label)->m_strText, QStringLiteral("Reading"));
    // Label2 was removed before the only save, so it must not come back with the stored report.
    EXPECT_FALSE(app.Doc()->Report()->m_pBaseLayout->GetChild(QStringLiteral("Label2"), label));
}

// Here the layout and its line are already stored when they are removed, so the second save has to
// delete their rows as well as leave them out.
TEST_F(DesignTest, ChildRemovedAfterASaveStaysRemoved)
{
    CJOVPrintPreviewApp app;
    app.m_runner = Script();
    ASSERT_TRUE(app.InitInstance({"/d", m_path, "/j", "{JOB-1}"}));
    app.OnFileNew();
    Design(app);
    app.OnFileSave();

    // Take the layout with its line out again and save.
    m_steps.push_back([this](QDialog &dialog) {
        m_steps.push_back([](QDialog &c) {
            auto &children = dynamic_cast<CDlgChildren &>(c);
            // Row 0 is Label1 and row 1 the Scores layout, as Design left them.
            Select(children, 1);
            children.OnRemove();
            return int(QDialog::Accepted);
        });
        Find<QPushButton>(dialog, "children")->click();
        // The properties dialog is cancelled, yet the single child expected below requires the
        // removal made in the children dialog to stand.
        return int(QDialog::Rejected);
    });
    app.OnProperties();
    app.OnFileSave();
    const QString reportID = app.Doc()->Report()->m_strReportID;
    const QStringList saved = Tree(*app.Doc()->Report());

    app.OnFileNew();
    // Loading by ID goes past the selection dialog, so no step is queued for it.
    app.Doc()->LoadReport(&app.m_database, reportID, QString());
    EXPECT_EQ(Tree(*app.Doc()->Report()), saved);
    EXPECT_EQ(app.Doc()->Report()->m_pBaseLayout->GetChildCount(), 1);
    sqlite3_stmt *statement = nullptr;
    // Neither the layout nor the line beneath it has a row left to bring it back.
    sqlite3_prepare_v2(m_db.Handle(), "SELECT COUNT(*) FROM [Controls] WHERE [Name] IN ('Scores', 'Line1')", -1,
                       &statement, nullptr);
    // COUNT(*) gives one row even when nothing matches. A failed prepare leaves the statement
    // null, and the step then fails this check.
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 0);
    sqlite3_finalize(statement);
}

} // namespace
