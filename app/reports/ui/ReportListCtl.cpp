/*
 * Lists the folders and reports of the project's current folder as rows, and turns clicks, double
 * clicks and menu choices into actions on the chosen one. LoadReports rebuilds the rows from the
 * collection, folder rows first, and row indexes below m_nFolderRows are folders. Choosing a row
 * or opening its menu sets m_pSelectedReport or m_strSelectedFolder, which the command handlers
 * read, so a choice must come before a command. Column widths live in m_anWidths and pass to and
 * from the document's preferences through SaveColumnWidths and InsertColumns. m_bFilling is raised
 * while the code itself changes rows or widths, so that the signal handlers do not take that for
 * the user's doing.
 */
#include "app/reports/ui/ReportListCtl.h"

#include "app/base/JOVApp.h"
#include "app/document/JOVDoc.h"
#include "app/document/ui/DlgDeleteReport.h"
#include "app/groups/ui/ModalRunner.h"
#include "app/reports/ReportCollection.h"
#include "app/reports/ui/DlgMoveToFolder.h"
#include "app/reports/ui/DlgNarrative.h"
#include "app/reports/ui/DlgRenameFolder.h"
#include "app/reports/ui/DlgTextVersion.h"
#include "app/reports/ui/JOVReportView.h"
#include "platform/base/Exception.h"
#include "platform/base/TextCollation.h"
#include "platform/ui/MessageBox.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

const QString kSource = QStringLiteral("ReportListCtl");
const QString kRootFolder = QStringLiteral("Root Folder");
// The item data under this role holds the report's address as an integer. Folder rows are given
// none.
constexpr int kReportRole = Qt::UserRole;
constexpr int kImageCount = 20;

// A 20-pixel image for each kind of row, in place of artwork.
QIcon MakeRowImage(int image)
{
    // LoadReports passes a report's type code straight in as the image number, so the order of
    // these tags must follow the type codes.
    static const char *const tags[kImageCount] = {"Bar", "Pct", "Flt", "Slc", "His", "Lin", "Sct", "Pie", "Gau", "Crs",
                                                  "Tbl", "Adv", "Qst", "Frq", "Stu", "Sch", "",    "",    "",    ""};
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (image == CReportListCtl::kClosedFolder || image == CReportListCtl::kOpenFolder) {
        painter.setPen(QColor(150, 110, 20));
        painter.setBrush(image == CReportListCtl::kOpenFolder ? QColor(255, 230, 150) : QColor(240, 200, 90));
        painter.drawRect(2, 6, 16, 11);
        painter.drawRect(2, 4, 7, 2);
    } else if (image == CReportListCtl::kFolderUp) {
        // A folder with an arrow pointing up out of it: back to the folder above.
        painter.setPen(QColor(150, 110, 20));
        painter.setBrush(QColor(240, 200, 90));
        painter.drawRect(2, 7, 16, 11);
        painter.drawRect(2, 5, 7, 2);
        painter.setPen(QPen(QColor(30, 60, 130), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(10, 16), QPointF(10, 2));
        painter.drawLine(QPointF(10, 2), QPointF(6, 6));
        painter.drawLine(QPointF(10, 2), QPointF(14, 6));
    } else if (image < CReportListCtl::kClosedFolder) {
        painter.setPen(QColor(40, 70, 120));
        painter.setBrush(QColor(220, 230, 245));
        // The half-pixel offset lets the one-pixel antialiased outline fall on whole pixels
        // instead of blurring over two.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3, 3);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(7);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QString::fromLatin1(tags[image]));
    }
    return QIcon(pixmap);
}

// Runs a getter for one cell. A CException is logged and gives an empty text, so a report that
// cannot describe itself leaves a blank cell and the filling of the list goes on.
QString SafeText(const std::function<QString()> &text)
{
    try {
        return text();
    } catch (const CException &e) {
        CJOVApp::LogException(&e, kSource, __LINE__);
        return {};
    }
}

} // namespace

CReportFolderPath::CReportFolderPath(QWidget *parent)
    : QWidget(parent), m_pIcon(new QLabel(this)), m_pText(new QLabel(this))
{
    setObjectName(QStringLiteral("ReportFolderPath"));
    // Folder names are free text. As plain text, a name that looks like markup is shown as typed
    // instead of being rendered.
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addWidget(m_pIcon);
    layout->addWidget(m_pText, 1);
    // An empty folder name stands for the root, so the label reads "Root Folder" before a list has
    // reported its folder.
    SetFolder(QString(), QIcon());
}

void CReportFolderPath::SetFolder(const QString &folder, const QIcon &icon)
{
    m_pIcon->setPixmap(icon.pixmap(20, 20));
    m_pText->setText(CReportListCtl::FolderPathText(folder));
}

QString CReportFolderPath::Text() const
{
    return m_pText->text();
}

QString CReportListCtl::FolderPathText(const QString &folder)
{
    return folder.isEmpty() ? kRootFolder : kRootFolder + QStringLiteral(" \u203A ") + folder;
}

CReportListCtl::CReportListCtl(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ReportList"));
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setIconSize(QSize(20, 20));
    setContextMenuPolicy(Qt::DefaultContextMenu);
    for (int i = 0; i < kImageCount; ++i)
        m_images.push_back(MakeRowImage(i));
    InsertColumns();

    // LoadReports selects the remembered report again while m_bFilling is set, and that must not
    // count as a new choice. An emptied selection is ignored too, so the last choice stays in
    // force.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_bFilling)
            return;
        const QList<QTreeWidgetItem *> items = selectedItems();
        if (!items.isEmpty())
            ChooseRow(indexOfTopLevelItem(items.front()));
    });
    // Showing refills the list, which deletes the clicked item: the row is handled after the
    // click has been delivered.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        // The row number is taken now because the item may be gone when the queued call runs.
        // OnDoubleClick checks the number against the rows that exist by then.
        const int row = indexOfTopLevelItem(item);
        QMetaObject::invokeMethod(
            this, [this, row] { OnDoubleClick(row); }, Qt::QueuedConnection);
    });
    // The header lays its sections out on its own (when shown, when the list is resized):
    // only a divider the user drags or double-clicks changes the project.
    header()->viewport()->installEventFilter(this);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // The stretch of the last column follows the list's width and is nobody's choice.
        if (column < 0 || column >= kColumnCount || IsStretched(column))
            return;
        // The new width is recorded whoever caused it. A resize by hand goes on to mark the column
        // as the user's, which keeps FitColumns from widening it and makes InsertColumns bring the
        // same width back.
        m_anWidths[static_cast<size_t>(column)] = width;
        if (m_bFilling || !m_bResizingByHand)
            return;
        m_abUserWidth[static_cast<size_t>(column)] = true;
        if (!m_pDoc)
            return;
        // Tells the next SaveColumnWidths that there is something to write into the layout.
        m_bChanged = TRUE;
        m_pDoc->SetModifiedFlag(TRUE);
    });
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // One sort order serves all columns, so a click on a different heading flips the direction
        // as well.
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        SortReports(column, m_sortOrder);
    });
}

// Tells a resize by hand from one the header makes itself, by noting whether the left button is
// down on the header. The event is not consumed: it goes on to the base class, and the header
// still handles the drag.
bool CReportListCtl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == header()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_bResizingByHand = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease:
            // The release ends a drag; a double click resizes while its own event is handled.
            m_bResizingByHand = false;
            break;
        default: break;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

CReportListCtl::~CReportListCtl()
{
    // The layout keeps a plain pointer back to its list, which would dangle after this. It is
    // cleared just when it still names this list, since another one may have taken its place.
    if (m_pDoc && m_pDoc->m_preferences.m_layoutReportList.m_pListCtrl == this)
        m_pDoc->m_preferences.m_layoutReportList.m_pListCtrl = nullptr;
}

// Moves the layout's back pointer from the old document to the new one; null detaches the list.
// Rows and columns are not refreshed here: that takes LoadReports and InsertColumns. Setting the
// same document again keeps the widths the user chose.
void CReportListCtl::SetDocument(CJOVDoc *pDoc)
{
    if (m_pDoc && m_pDoc != pDoc && m_pDoc->m_preferences.m_layoutReportList.m_pListCtrl == this)
        m_pDoc->m_preferences.m_layoutReportList.m_pListCtrl = nullptr;
    // Another project's list starts from that project's layout.
    if (m_pDoc != pDoc)
        m_abUserWidth.fill(false);
    m_pDoc = pDoc;
    if (m_pDoc)
        m_pDoc->m_preferences.m_layoutReportList.m_pListCtrl = this;
}

CReportCollection *CReportListCtl::Collection() const
{
    return m_pDoc ? m_pDoc->GetReportCollection<CReportCollection>() : nullptr;
}

// Decides how folder rows are read: in the root they are real folders, elsewhere the single one is
// the way back up. A list without a collection counts as the root.
bool CReportListCtl::IsRootListing() const
{
    const CReportCollection *pCollection = Collection();
    return !pCollection || pCollection->GetCurrentFolder().isEmpty();
}

QIcon CReportListCtl::RowImage(int image) const
{
    // LoadReports rules out negative type codes but not large ones; the upper check here turns
    // those into a row without a picture.
    return image >= 0 && image < kImageCount ? m_images[static_cast<size_t>(image)] : QIcon();
}

// The width in use comes first. A position outside the columns now in the list is answered from
// the document's layout, or with 0 when there is no document.
int CReportListCtl::GetColumnWidth(int position) const
{
    if (position >= 0 && position < std::min(kColumnCount, columnCount()))
        return m_anWidths[static_cast<size_t>(position)];
    return m_pDoc ? m_pDoc->m_preferences.m_layoutReportList.GetColumnWidth(position) : 0;
}

BOOL CReportListCtl::SaveColumnWidths()
{
    // m_bChanged covers more than widths: showing, editing, recomputing and deleting a chart raise
    // it as well. The next refill after one of these therefore also marks the project modified and
    // stores the widths.
    if (!m_bChanged)
        return FALSE;
    if (m_pDoc) {
        m_pDoc->SetModifiedFlag(TRUE);
        for (int i = 0; i < kColumnCount && i < columnCount(); ++i)
            m_pDoc->m_preferences.m_layoutReportList.SetColumnWidth(i, GetColumnWidth(i));
    }
    m_bChanged = FALSE;
    return TRUE;
}

void CReportListCtl::InsertColumns()
{
    // Pending widths are written first, because the loop below reads the layout back and would
    // otherwise replace them with older values.
    SaveColumnWidths();
    m_bFilling = true;
    setColumnCount(kColumnCount);
    setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Year"), QStringLiteral("Type"),
                     QStringLiteral("Date Created"), QStringLiteral("Groups of Interest")});
    // A width set by hand wins, then the project's stored width, then the default. A stored 0, or
    // no document, thus ends as CColumnLayout::kDefaultWidth.
    for (int i = 0; i < kColumnCount; ++i) {
        if (m_abUserWidth[static_cast<size_t>(i)]) {
            SetOwnWidth(i, m_anWidths[static_cast<size_t>(i)]);
            continue;
        }
        const int width = m_pDoc ? m_pDoc->m_preferences.m_layoutReportList.GetColumnWidth(i) : 0;
        SetOwnWidth(i, width > 0 ? width : CColumnLayout::kDefaultWidth);
    }
    // The way back up must read whole, whatever width the layout started with.
    if (!m_abUserWidth[0])
        SetOwnWidth(0, std::max(m_anWidths[0], RootRowWidth()));
    m_bFilling = false;
}

bool CReportListCtl::IsStretched(int column) const
{
    return column == columnCount() - 1 && header()->stretchLastSection();
}

// Sets a width on the program's behalf. The value is stored directly because the resize handler
// skips a stretched column. The former m_bFilling is restored rather than cleared, so that a call
// from inside InsertColumns does not end its filling early.
void CReportListCtl::SetOwnWidth(int column, int width)
{
    const bool filling = m_bFilling;
    m_bFilling = true;
    m_anWidths[static_cast<size_t>(column)] = width;
    header()->resizeSection(column, width);
    m_bFilling = filling;
}

int CReportListCtl::RootRowWidth() const
{
    return CellWidth(kRootFolder, RowImage(kFolderUp));
}

int CReportListCtl::CellWidth(const QString &text, const QIcon &icon) const
{
    // Measured as the item delegate measures a cell: picture, text and the style's margins.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    if (!icon.isNull()) {
        // Without this flag the style leaves the picture out of the size, and the text of a row
        // with an icon would be cut short.
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = icon;
        option.decorationSize = iconSize().isValid() ? iconSize() : QSize(20, 20);
    }
    const int indent = rootIsDecorated() ? indentation() : 0;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + indent;
}

// Takes the larger of the heading and the widest cell, so an empty list still gives the heading
// its room. It measures all rows, so its cost grows with the list.
int CReportListCtl::ContentWidth(int column) const
{
    QStyleOptionHeader heading;
    heading.initFrom(header());
    heading.text = headerItem()->text(column);
    heading.fontMetrics = header()->fontMetrics();
    int needed = style()->sizeFromContents(QStyle::CT_HeaderSection, &heading, QSize(), header()).width();
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = topLevelItem(row);
        needed = std::max(needed, CellWidth(item->text(column), item->icon(column)));
    }
    return needed;
}

// Widens columns towards their content while the list has room. Columns the user sized are left
// alone, and the others, the stretched last one aside, are never made narrower.
void CReportListCtl::FitColumns()
{
    const int count = std::min(kColumnCount, columnCount());
    // The stretched last column's own width is what it shows: the stretch gives it whatever
    // room is left, and a stretch a project was saved with takes none from the others.
    const int last = count - 1;
    if (last >= 0 && IsStretched(last) && !m_abUserWidth[static_cast<size_t>(last)])
        SetOwnWidth(last, std::max(ContentWidth(last), CColumnLayout::kDefaultWidth));
    // What is left after all recorded widths. With a viewport of 600 and five columns of 100, free
    // is 100.
    int free = viewport()->width();
    for (int i = 0; i < count; ++i)
        free -= m_anWidths[static_cast<size_t>(i)];
    // Name is served first, then Type, Year, Date Created and Groups of Interest. With 100 free, a
    // Name needing 170 instead of 100 takes 70; a Type needing 150 instead of 100 then gets the
    // last 30, and the rest stay as they are.
    for (const int column : {0, 2, 1, 3, 4}) {
        const size_t c = static_cast<size_t>(column);
        if (column >= count || m_abUserWidth[c] || IsStretched(column) || free <= 0)
            continue;
        const int grow = std::min(ContentWidth(column) - m_anWidths[c], free);
        if (grow <= 0)
            continue;
        SetOwnWidth(column, m_anWidths[c] + grow);
        free -= grow;
    }
}

void CReportListCtl::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    FitColumns();
}

void CReportListCtl::SetReportColumns(QTreeWidgetItem *item, CReport *pReport)
{
    // The cells are guarded one by one, so a getter that fails blanks its own cell and the other
    // three are still filled.
    item->setText(1, SafeText([pReport] { return pReport->GetYearText(); }));
    item->setText(2, SafeText([pReport] { return pReport->GetTypeName(); }));
    item->setText(3, SafeText([pReport] { return pReport->GetDateText(); }));
    item->setText(4, SafeText([pReport] { return pReport->GetGroupsOfInterest(); }));
}

// Rebuilds the list for the collection's current folder, keeping the chosen report chosen if it is
// still in the project. All existing items are deleted, so no item pointer may be held across a
// call. Rows come back in the collection's order, whatever sorting was applied before.
void CReportListCtl::LoadReports()
{
    SaveColumnWidths();
    m_bFilling = true;
    clear();
    CReportCollection *pCollection = Collection();
    if (!pCollection) {
        m_nFolderRows = 0;
        m_pSelectedReport = nullptr;
        m_bFilling = false;
        // Listeners are told even when there is no collection; the empty name makes them show the
        // root.
        emit FolderListed(QString());
        return;
    }
    // A report that left the project since the last refill is no longer chosen.
    if (!pCollection->Contains(m_pSelectedReport))
        m_pSelectedReport = nullptr;

    const QString current = pCollection->GetCurrentFolder();
    if (current.isEmpty()) {
        m_nFolderRows = pCollection->GetFolderCount();
        for (int i = 0; i < m_nFolderRows; ++i) {
            auto *item = new QTreeWidgetItem(this, {pCollection->GetFolderName(i)});
            item->setIcon(0, RowImage(kClosedFolder));
        }
    } else {
        // Inside a folder the only folder row is the one leading up. It counts in m_nFolderRows,
        // so the reports start at row 1.
        m_nFolderRows = 1;
        auto *up = new QTreeWidgetItem(this, {kRootFolder});
        up->setIcon(0, RowImage(kFolderUp));
        up->setToolTip(0, QStringLiteral("Back to the Root Folder"));
    }
    for (int i = 0; i < pCollection->GetCount(); ++i) {
        CReport *pReport = pCollection->GetAt(i);
        // School performance reports are left out of the list in whichever folder they lie.
        if (!pReport || pReport->GetFolder() != current || pReport->GetTypeCode() == RT_SCHOOLPERFORMANCE)
            continue;
        auto *item = new QTreeWidgetItem(this, {pReport->GetName()});
        // The whole name, for a list too narrow to show it.
        item->setToolTip(0, pReport->GetName());
        // The row does not own the report. Once a report is destroyed its row holds a stale
        // address, so the list must be refilled before that row is used again.
        item->setData(0, kReportRole, QVariant::fromValue(reinterpret_cast<quintptr>(pReport)));
        if (pReport->GetTypeCode() >= 0)
            item->setIcon(0, RowImage(pReport->GetTypeCode()));
        SetReportColumns(item, pReport);
        if (pReport == m_pSelectedReport)
            item->setSelected(true);
    }
    // Lowered before the signal goes out, so that listeners find the list in its normal state.
    // FitColumns needs no cover, since SetOwnWidth raises the flag itself.
    m_bFilling = false;
    FitColumns();
    emit FolderListed(current);
}

// Gives null for folder rows, negative rows and rows past the end. With three folder rows, row 2
// gives null and row 3 the first report.
CReport *CReportListCtl::ReportAt(int row) const
{
    if (row < m_nFolderRows)
        return nullptr;
    const QTreeWidgetItem *item = topLevelItem(row);
    return item ? reinterpret_cast<CReport *>(item->data(0, kReportRole).value<quintptr>()) : nullptr;
}

// Keeps the two choices exclusive: a folder row drops the chosen report and a report row empties
// the chosen folder. A row out of range changes neither.
void CReportListCtl::ChooseRow(int row)
{
    if (row < 0 || row >= topLevelItemCount())
        return;
    if (row < m_nFolderRows) {
        m_strSelectedFolder = IsRootListing() ? topLevelItem(row)->text(0) : kRootFolder;
        m_pSelectedReport = nullptr;
        return;
    }
    m_pSelectedReport = ReportAt(row);
    m_strSelectedFolder.clear();
}

void CReportListCtl::OnDoubleClick(int row)
{
    CReportCollection *pCollection = Collection();
    if (row < 0 || row >= topLevelItemCount() || !pCollection)
        return;
    if (row < m_nFolderRows) {
        // The collection knows the root by an empty name, not by the label of the row that leads
        // there.
        pCollection->SetCurrentFolder(IsRootListing() ? topLevelItem(row)->text(0) : QString());
        LoadReports();
        return;
    }
    CReport *pReport = ReportAt(row);
    if (!pReport)
        return;
    setCurrentItem(topLevelItem(row));
    // Set here as well as through the selection signal, which does not come when the row was
    // already selected.
    m_pSelectedReport = pReport;
    m_strSelectedFolder.clear();
    // This stands before PrepareToShow, so a report that gets no window is not prepared for one.
    if (m_pView && !m_pView->ExplainIfNothingToShow(*pReport))
        return;
    pReport->PrepareToShow(m_pDoc && m_pDoc->m_preferences.m_bRecomputeReports);
    if (m_pView) {
        m_pView->SetCurrentReport(pReport);
        m_pView->ShowReportWindow(pReport);
    }
}

// Builds the menu for a row and makes that row the choice first, so that the command picked later
// acts on it. The caller owns the menu. Null means there is nothing to offer: no row there, or a
// row without a report.
std::unique_ptr<QMenu> CReportListCtl::MakeContextMenu(int row)
{
    if (row < 0 || row >= topLevelItemCount()) {
        m_pSelectedReport = nullptr;
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(this);
    auto add = [&menu](const QString &text, int command) {
        QAction *action = menu->addAction(text);
        action->setData(command);
        return action;
    };
    // A title is a disabled action without command data, which sets it apart from the entries made
    // by add.
    auto title = [&menu](const QString &text) {
        QAction *action = menu->addAction(text);
        action->setEnabled(false);
        menu->addSeparator();
    };
    if (row < m_nFolderRows) {
        const bool root = IsRootListing();
        m_pSelectedReport = nullptr;
        if (root) {
            m_strSelectedFolder = topLevelItem(row)->text(0);
            title(m_strSelectedFolder);
        } else {
            m_strSelectedFolder = kRootFolder;
        }
        add(QStringLiteral("Open Folder"), OpenFolder);
        // Inside a folder the row is the way up to the root, which can be opened but neither
        // renamed nor deleted.
        if (root) {
            add(QStringLiteral("Rename Folder..."), RenameFolder);
            add(QStringLiteral("Delete Folder..."), DeleteFolder);
        }
        return menu;
    }
    CReport *pReport = ReportAt(row);
    if (!pReport)
        return nullptr;
    m_strSelectedFolder.clear();
    m_pSelectedReport = pReport;
    setCurrentItem(topLevelItem(row));
    title(pReport->GetTitle());
    const std::pair<const char *, int> items[] = {{"Add/Show &Narrative", Narrative},   {"&Show Chart", ShowChart},
                                                  {"Show &Text Version", TextVersion},  {"&Edit Chart", EditChart},
                                                  {"&Recompute Chart", RecomputeChart}, {"&Delete Chart", DeleteChart},
                                                  {"Du&plicate Chart", DuplicateChart}, {"&Make Series", MakeSeries}};
    // For an individual student report, Edit Chart and Delete Chart stay enabled; the other
    // entries, Move To Folder included, are shown greyed.
    const bool student = pReport->GetTypeCode() == RT_INDIVIDUALSTUDENT;
    for (const auto &[text, command] : items) {
        QAction *action = add(QString::fromLatin1(text), command);
        if (student && command != EditChart && command != DeleteChart)
            action->setEnabled(false);
    }
    menu->addSeparator();
    add(QStringLiteral("Move To &Folder..."), MoveToFolder)->setEnabled(!student);
    return menu;
}

void CReportListCtl::contextMenuEvent(QContextMenuEvent *event)
{
    // A mouse's menu comes through the viewport, in its coordinates; the menu key's comes to
    // the list itself and is about the row the keyboard is on.
    QTreeWidgetItem *item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    // Without an item the row is -1, for which MakeContextMenu forgets the chosen report and gives
    // no menu.
    std::unique_ptr<QMenu> menu = MakeContextMenu(item ? indexOfTopLevelItem(item) : -1);
    if (!menu)
        return;
    // The menu key has no pointer position to go by, so the menu opens at the middle of the
    // current row.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : viewport()->mapToGlobal(visualItemRect(item).center());
    if (QAction *chosen = menu->exec(at); chosen && chosen->data().isValid())
        OnCommand(chosen->data().toInt());
}

void CReportListCtl::OnCommand(int command)
{
    switch (command) {
    case ShowChart: OnShowChart(); break;
    case EditChart: OnEditChart(); break;
    case RecomputeChart: OnRecomputeChart(); break;
    case DeleteChart: OnDeleteChart(); break;
    case DuplicateChart: OnDuplicateChart(); break;
    // The view carries out this command, so the check for a chosen report, which the list's own
    // chart handlers make themselves, is made here.
    case MakeSeries:
        if (m_pSelectedReport && m_pView)
            m_pView->OnMakeSeries();
        break;
    case TextVersion: OnTextVersion(); break;
    case Narrative: OnNarrative(); break;
    case MoveToFolder: OnMoveToFolder(); break;
    case OpenFolder: OnOpenFolder(); break;
    case RenameFolder: OnRenameFolder(); break;
    case DeleteFolder: OnDeleteFolder(); break;
    default: break;
    }
}

void CReportListCtl::OnShowChart()
{
    CReport *pReport = m_pSelectedReport;
    if (!pReport || !m_pView)
        return;
    // A report not yet shown is marked shown, open and not computed; one shown before is marked
    // computed. The mark is settled before the view is asked for the window.
    if (!pReport->m_bShown) {
        m_bChanged = TRUE;
        pReport->m_bShown = TRUE;
        pReport->m_bWindowOpen = TRUE;
        pReport->SetComputed(FALSE);
    } else {
        pReport->SetComputed(TRUE);
    }
    m_pView->SetCurrentReport(pReport);
    m_pView->ShowReportWindow(pReport);
}

void CReportListCtl::OnEditChart()
{
    CReport *pReport = m_pSelectedReport;
    if (!pReport || !m_pView || !m_pDoc)
        return;
    // The report's flag is the reverse of the preference: all years on means single year off.
    pReport->SetSingleYear(m_pDoc->m_preferences.m_bAllYears ? FALSE : TRUE);
    // Settings and computing alternate until one round succeeds or the user gives up. A failed
    // computation sets m_bComputeFailed and reopens the settings on the same report.
    for (;;) {
        if (!pReport->Edit()) {
            // Giving up after a failure leaves settings without matching results, so the report is
            // marked neither computed nor shown. Giving up without a failure leaves its state as
            // it was.
            if (pReport->m_bComputeFailed) {
                pReport->SetComputed(FALSE);
                pReport->m_bShown = FALSE;
            }
            break;
        }
        if (!m_pView->ComputeReport(*pReport)) {
            m_bChanged = TRUE;
            pReport->m_bComputeFailed = TRUE;
            continue;
        }
        m_bChanged = TRUE;
        m_pView->SetCurrentReport(pReport);
        pReport->m_bComputeFailed = FALSE;
        pReport->BuildTextVersion();
        // The report is marked shown and its date renewed when a window did open; the computed
        // results and the text version are kept either way.
        if (m_pView->ShowReportWindow(pReport)) {
            pReport->m_bShown = TRUE;
            pReport->m_bWindowOpen = TRUE;
            pReport->StampDate();
        }
        break;
    }
    m_pView->UpdateAllViews();
}

void CReportListCtl::OnRecomputeChart()
{
    CReport *pReport = m_pSelectedReport;
    if (!pReport || !m_pView)
        return;
    // An open report is refused before any flag changes, so its window goes on showing a
    // consistent state.
    if (pReport->m_bWindowOpen) {
        CMessageBox::Show(QStringLiteral("The Report is open, close it before recomputing."), CMessageBox::Buttons::Ok,
                          CMessageBox::Icon::None, this);
        return;
    }
    m_bChanged = TRUE;
    pReport->m_bShown = TRUE;
    pReport->m_bWindowOpen = TRUE;
    pReport->SetComputed(FALSE);
    m_pView->SetCurrentReport(pReport);
    m_pView->ShowReportWindow(pReport);
}

void CReportListCtl::OnDeleteChart()
{
    CReport *pReport = m_pSelectedReport;
    if (!pReport || !m_pView)
        return;
    CDlgDeleteReport dialog(this);
    dialog.SetReportTitle(pReport->GetTitle());
    // A result of 0 and the dialog's own cancel flag both count as a no.
    if (CModalRunner::Run(dialog) == 0 || dialog.m_bCancelled)
        return;
    m_bChanged = TRUE;
    m_pView->DeleteReport(pReport);
    // DeleteReport destroys the report, so the pointer is dropped before the views update and
    // refill from it.
    m_pSelectedReport = nullptr;
    m_pView->UpdateAllViews();
}

void CReportListCtl::OnDuplicateChart()
{
    CReport *pReport = m_pSelectedReport;
    CReportCollection *pCollection = Collection();
    if (!pReport || !m_pView || !pCollection || !m_pDoc)
        return;
    std::unique_ptr<CReport> pCopy = pReport->Duplicate();
    if (!pCopy)
        return;
    // The text version is carried over here, before the copy is computed for the year now set in
    // the preferences.
    pCopy->m_strTextVersion = pReport->m_strTextVersion;
    if (pCopy->GetDocument() != m_pDoc)
        pCopy->Attach(m_pDoc);
    pCopy->SetYear(m_pDoc->m_preferences.m_nYear);
    pCopy->SetSingleYear(m_pDoc->m_preferences.m_bAllYears ? FALSE : TRUE);
    pCopy->StampDate();
    // On failure the copy is still owned here and is destroyed on return; the collection and the
    // project stay untouched.
    if (!m_pView->ComputeReport(*pCopy))
        return;
    // Taken before the move, because pCopy is empty once the collection owns the report.
    CReport *pShown = pCopy.get();
    pCollection->AddReport(std::move(pCopy));
    m_pDoc->SetModifiedFlag(TRUE);
    m_pView->ShowReportWindow(pShown);
    pShown->m_bShown = TRUE;
    pShown->m_bWindowOpen = TRUE;
    m_pView->UpdateAllViews();
}

void CReportListCtl::OnNarrative()
{
    if (!m_pSelectedReport)
        return;
    CDlgNarrative dialog(this);
    dialog.m_strNarrative = m_pSelectedReport->m_strNarrative;
    // Accepting an unchanged text does not mark the project modified.
    if (CModalRunner::Run(dialog) != QDialog::Accepted || dialog.m_strNarrative == m_pSelectedReport->m_strNarrative)
        return;
    m_pSelectedReport->m_strNarrative = dialog.m_strNarrative;
    // The narrative is kept in the ".rpt" archive: the change must reach the next save.
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
}

void CReportListCtl::OnTextVersion()
{
    if (!m_pSelectedReport)
        return;
    CDlgTextVersion dialog(this);
    dialog.m_strText = m_pSelectedReport->m_strTextVersion;
    // Called after the text has been handed over, so that the dialog is set up with it. Nothing is
    // read back afterwards.
    dialog.OnInitDialog();
    CModalRunner::Run(dialog);
}

void CReportListCtl::OnMoveToFolder()
{
    CReportCollection *pCollection = Collection();
    if (!m_pSelectedReport || !pCollection)
        return;
    CDlgMoveToFolder dialog(pCollection, m_pSelectedReport, this);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    // A move is a change of the project, saved with it.
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    // The report may now lie outside the folder on show, so the rows are built again.
    LoadReports();
}

void CReportListCtl::OnOpenFolder()
{
    CReportCollection *pCollection = Collection();
    if (!pCollection || m_strSelectedFolder.isEmpty())
        return;
    // Translates the row's label into the empty name by which the collection knows the root.
    pCollection->SetCurrentFolder(m_strSelectedFolder == kRootFolder ? QString() : m_strSelectedFolder);
    LoadReports();
}

void CReportListCtl::OnRenameFolder()
{
    CReportCollection *pCollection = Collection();
    if (!pCollection || m_strSelectedFolder.isEmpty() || m_strSelectedFolder == kRootFolder)
        return;
    CDlgRenameFolder dialog(pCollection, m_strSelectedFolder, this);
    if (CModalRunner::Run(dialog) != QDialog::Accepted)
        return;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    // The choice follows the folder to its new name; the old one would no longer match a folder in
    // a later command.
    m_strSelectedFolder = dialog.m_strName;
    LoadReports();
}

void CReportListCtl::OnDeleteFolder()
{
    if (m_strSelectedFolder.isEmpty() || m_strSelectedFolder == kRootFolder || !m_pView)
        return;
    // The view asks for confirmation. If the folder stays, so does the choice, and a further
    // command can still use it.
    if (m_pView->DeleteFolder(m_strSelectedFolder))
        m_strSelectedFolder.clear();
    LoadReports();
}

// Orders the report rows by the text of one column and leaves the folder rows at the top. The
// order lasts until the next LoadReports.
void CReportListCtl::SortReports(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumnCount)
        return;
    // Taking out the selected row changes the selection, which must not be read as a choice by the
    // user.
    m_bFilling = true;
    std::vector<QTreeWidgetItem *> reports;
    // With two folder rows, row 2 is taken again and again until two rows remain. The taken items
    // belong to this function until they are added back, and they keep their icons and report
    // addresses.
    while (topLevelItemCount() > m_nFolderRows)
        reports.push_back(takeTopLevelItem(m_nFolderRows));
    // In the order the program sorts every text, whatever the process's locale.
    const CTextCollation collation;
    // Rows with equal text keep their former order. Descending turns the comparison round instead
    // of reversing the result, so this holds in both directions.
    std::stable_sort(reports.begin(), reports.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        const int c = collation.Compare(a->text(column), b->text(column));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    for (QTreeWidgetItem *item : reports)
        addTopLevelItem(item);
    m_bFilling = false;
}
