/*
 * Edits a list of categories on a working copy and writes the outcome to the database in one go.
 * Each edit changes m_workingCategories, sets m_bChanged and calls FillList, which rebuilds the
 * rows; merges are also noted in m_aMerges. Rows are tied to categories by the stored value in
 * Qt::UserRole, not by their place or the number displayed. Init has to come first; ApplyChanges
 * passes the working copy and the merges to CCategoryChangeSet and then takes over the categories
 * of the column description.
 */
#include "app/document/ui/ListCategories.h"

#include "app/base/JOVApp.h"
#include "app/database/ColumnDesc.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgCategoryMerge.h"
#include "app/document/ui/DlgCategoryValue.h"
#include "app/document/ui/DlgProgress.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <array>
#include <map>
#include <utility>

namespace {

const QString kSource = QStringLiteral("ListCategories");

int ExecDialog(QDialog &dialog)
{
    return dialog.exec();
}

// The rows' tab-separated fields at fixed stops, under the owner's heading.
class CTabStopDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the row without its text, so that background and selection look as in
    // other lists, then draws the fields on top.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStringList fields = opt.text.split(QLatin1Char('\t'));
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        static constexpr std::array<int, 3> kStops = {0, 60, 150};
        painter->save();
        painter->setPen(opt.palette.color(
            QPalette::Normal, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        for (int i = 0; i < fields.size(); ++i) {
            // Fields 0, 1 and 2 start 0, 60 and 150 pixels into the text area. Further ones follow
            // 90 pixels apart, so field 3 starts at 150 + 90 * (3 - 2) = 240.
            const int left = text.left() + (i < int(kStops.size()) ? kStops[i] : kStops.back() + 90 * (i - 2));
            // A field with a stop after it ends 4 pixels before that stop: field 1 has 150 - 4 -
            // 60 = 86 pixels, and longer text is cut with an ellipsis. The others may run to the
            // right edge.
            const int right = i + 1 < int(kStops.size()) ? text.left() + kStops[i + 1] - 4 : text.right();
            painter->drawText(QRect(left, text.top(), right - left, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              opt.fontMetrics.elidedText(fields[i], Qt::ElideRight, right - left));
        }
        painter->restore();
    }
};

// The hourglass for as long as the operation runs.
class CWaitCursor
{
public:
    // Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it
    // on every way out of the scope, and copying is forbidden because a copy would restore once
    // more.
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};

} // namespace

CListCategories::CListCategories(QWidget *parent) : QListWidget(parent), m_runner(ExecDialog)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new CTabStopDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { OnDblClick(); });
}

// An empty runner falls back to exec, so m_runner can be called without a test.
void CListCategories::SetDialogRunner(DialogRunner runner)
{
    m_runner = runner ? std::move(runner) : DialogRunner(ExecDialog);
}

// Only takes in the data; the rows are built by a later FillList or RefreshList. The edits leave
// the given copy alone, so an owner can compare it with the working one.
void CListCategories::Init(CJOVDoc *pDoc, const CCategoryArray *pCategories, int editable)
{
    m_pDoc = pDoc;
    if (pCategories) {
        m_workingCategories = *pCategories;
        m_givenCategories = *pCategories;
    } else {
        CJOVApp::LogError(QStringLiteral("No CategoryArray given to the Category List control."), kSource, __LINE__);
    }
    m_bEditable = editable;
    m_bChanged = 0;
    // Merges belong to the list they were made on.
    m_aMerges.clear();
}

// Rebuilds the rows from the working copy, passing index on as the wanted selection. When
// FillListBox reports no usable selection, no row is current.
void CListCategories::FillList(int index)
{
    CChoiceList rows;
    m_workingCategories.FillListBox(rows, FALSE, index);
    // The numbers ApplyChanges will store, so that what the user sees is what OK keeps.
    std::map<int, int> applied;
    if (m_bNumberedAsApplied && m_bChanged) {
        std::vector<int> oldValues, newValues;
        m_workingCategories.GetRenumbering(oldValues, newValues);
        for (size_t i = 0; i < oldValues.size(); ++i)
            applied[oldValues[i]] = newValues[i];
    }
    clear();
    for (int i = 0; i < rows.GetCount(); ++i) {
        QString text = rows.m_aTexts[i];
        // Only the text before the first tab is replaced: with 7 renumbered to 3, a row reading 7,
        // A, Alpha becomes 3, A, Alpha. The item data below keeps 7, because the edits look
        // categories up by the value they have in the working copy.
        if (const auto found = applied.find(rows.m_aData[i]); found != applied.end())
            text = QString::number(found->second) + text.mid(text.indexOf(QLatin1Char('\t')));
        auto *item = new QListWidgetItem(text, this); // owned by the list
        item->setData(Qt::UserRole, rows.m_aData[i]);
    }
    if (rows.m_nSelected >= 0 && rows.m_nSelected < count())
        setCurrentRow(rows.m_nSelected);
    else
        setCurrentRow(-1);
}

int CListCategories::SelectedRow() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

// A row outside the list gives VALUE_NONE, so MoveCategory may ask before it has ruled out a
// missing selection.
int CListCategories::RowValue(int rowIndex) const
{
    const QListWidgetItem *entry = item(rowIndex);
    return entry ? entry->data(Qt::UserRole).toInt() : VALUE_NONE;
}

// TRUE also covers a cancelled dialog, an unchanged name and a missing selection. FALSE means that
// the row's value could not be found in the working copy.
BOOL CListCategories::EditCategory(int index)
{
    if (index < 0 || index >= count())
        index = SelectedRow();
    if (index < 0) {
        CMessageBox::Show(QStringLiteral("Please select a Category to edit."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::None, this);
        return TRUE;
    }
    // The row number is not used as an array position; the stored value leads from one to the
    // other.
    const int position = m_workingCategories.FindDBValue(RowValue(index));
    CCategoryValue category;
    if (position < 0 || !m_workingCategories.GetAt(position, category))
        return FALSE;

    CDlgCategoryValue dialog(this);
    dialog.m_strName = category.GetName();
    dialog.m_nValue = category.GetDBValue();
    dialog.m_strFileValue = category.GetStringValue();
    dialog.m_bValueEditable = FALSE;
    dialog.m_bFileValueEditable = FALSE;
    dialog.UpdateControls();
    if (m_runner(dialog) == QDialog::Accepted && dialog.m_strName != category.GetName()) {
        // Only the name may change here: stored and file values stay what they were.
        m_workingCategories.SetAt(position, category.GetDBValue(), category.GetStringValue(), dialog.m_strName);
        m_bChanged = 1;
        FillList(index);
    }
    return TRUE;
}

BOOL CListCategories::AddCategory()
{
    CDlgCategoryValue dialog(this);
    // Offers the value above the highest one: with 7 as the largest stored value the dialog starts
    // at 8. The value can be edited there, which is why a clash is still possible afterwards.
    dialog.m_nValue = m_workingCategories.GetMaxDBValue() + 1;
    dialog.m_bValueEditable = TRUE;
    dialog.m_bFileValueEditable = TRUE;
    dialog.UpdateControls();
    if (m_runner(dialog) != QDialog::Accepted)
        return FALSE;
    // A second category with the stored value or the name of another would make lookups
    // take whichever comes first.
    int clash = m_workingCategories.FindConflict(dialog.m_nValue, dialog.m_strName, -1);
    if (clash < 0)
        clash = m_workingCategories.FindDBValue(dialog.m_nValue);
    CCategoryValue clashing;
    if (clash >= 0 && m_workingCategories.GetAt(clash, clashing)) {
        CMessageBox::Show(
            CategoryClashText(CCategoryValue(dialog.m_nValue, dialog.m_strFileValue, dialog.m_strName), clashing),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    m_workingCategories.Add(dialog.m_nValue, dialog.m_strFileValue, dialog.m_strName);
    m_bChanged = 1;
    FillList(m_workingCategories.GetSize() - 1);
    return TRUE;
}

// The result does not tell whether a merge took place; callers can learn that from Merges().
BOOL CListCategories::MergeCategories()
{
    if (!m_bEditable)
        return FALSE;
    const int selected = SelectedRow();
    CDlgCategoryMerge dialog(this);
    dialog.m_pCategories = &m_workingCategories;
    // Proposes the selected category as the one to merge away, or stored value 1 when nothing is
    // selected.
    dialog.m_nMergeValue = selected >= 0 ? RowValue(selected) : 1;
    dialog.UpdateControls();
    if (m_runner(dialog) != QDialog::Accepted)
        return FALSE;
    if (dialog.m_nMergeValue == dialog.m_nIntoValue) {
        QString name;
        m_workingCategories.GetNameByDBValue(dialog.m_nMergeValue, name);
        CMessageBox::Show(QStringLiteral("can't merge category %1 into itself.").arg(name), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::Exclamation, this);
        return FALSE;
    }
    // Only a category proper of the list can be merged away (an empty "Merge" list leaves
    // the preset value, which may name no category at all).
    const int position = m_workingCategories.FindDBValue(dialog.m_nMergeValue);
    if (position < 0 || dialog.m_nMergeValue < 1)
        return FALSE;
    // Merging 3 into 2 notes {3, 2} and takes 3 out of the working copy; nothing is written before
    // ApplyChanges. The notes keep the order in which the merges were made.
    m_aMerges.push_back({dialog.m_nMergeValue, dialog.m_nIntoValue});
    m_workingCategories.RemoveAt(position);
    m_bChanged = 1;
    FillList(0);
    return FALSE;
}

BOOL CListCategories::MoveCategory(BOOL up)
{
    const int from = SelectedRow();
    const int to = up ? from - 1 : from + 1;
    // The first row cannot go up nor the last one down, which is refused without a message. With
    // nothing selected this test is passed over, so the message below appears.
    if (from >= 0 && (to < 0 || to >= count()))
        return FALSE;
    const int value = RowValue(from);
    const int neighbour = RowValue(to);
    // Both sides are tested, so a category with a positive value cannot trade places with a
    // default one, whose value is zero or less.
    if (from < 0 || value <= 0 || neighbour <= 0) {
        CMessageBox::Show(
            QStringLiteral("Default Category Values ('Missing' and 'N/A') cannot be moved in the Category List."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::Stop, this);
        return FALSE;
    }
    m_workingCategories.SwapValues(value, neighbour);
    m_bChanged = 1;
    // Selects the row moved to, so repeated calls can carry a category further.
    FillList(to);
    return TRUE;
}

// Marks the list as changed even if it was in order already, so ApplyChanges will write it.
void CListCategories::SortAlphabetically()
{
    m_workingCategories.Sort(1, -1);
    m_bChanged = 1;
    FillList(0);
}

// The editable flag is tested before the selection, so a fixed list gives its explanation whether
// or not a row is selected.
BOOL CListCategories::OnDblClick()
{
    if (!m_bEditable) {
        CMessageBox::Show(
            QStringLiteral("This Category List is not editable. Double-clicking on the list has no effect."),
            CMessageBox::Buttons::Ok, CMessageBox::Icon::None, this);
        return TRUE;
    }
    const int selected = SelectedRow();
    if (selected < 0)
        CMessageBox::Show(QStringLiteral("Please select an item to edit."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::None, this);
    else
        EditCategory(selected);
    return FALSE;
}

BOOL CListCategories::ApplyChanges(CColumnDesc *pDesc)
{
    // An untouched list is no error and leaves no log entry, unlike a missing column or document.
    if (!m_bChanged)
        return FALSE;
    if (!pDesc || !m_pDoc) {
        CJOVApp::LogError(QStringLiteral("Unable to apply the category changes without a column and a document."),
                          kSource, __LINE__);
        return FALSE;
    }
    const CWaitCursor wait;
    CDlgProgress progress(nullptr);
    progress.SetStepCount(1, QStringLiteral("Making Category Changes"));
    progress.BeginStep(4, QStringLiteral("Category Changes"));
    const CCategoryChangeSet changes(m_workingCategories, m_aMerges);
    // On failure the working copy and the merges stay as they are, so the caller can try again or
    // drop them.
    if (!changes.Apply(*m_pDoc, *pDesc, [&progress](const QString &detail) { progress.Advance(detail, 1); }))
        return FALSE;
    // Has to be tested before the merges are cleared. The flag makes CJOVView::OnUpdate rebuild
    // its columns and rows; a change without merges does not ask for that here.
    if (!m_aMerges.empty())
        m_pDoc->m_bRefreshList = TRUE;
    // Written: what the list holds now is what the database holds.
    m_aMerges.clear();
    m_workingCategories = pDesc->GetCategoryArray();
    m_givenCategories = m_workingCategories;
    return TRUE;
}
