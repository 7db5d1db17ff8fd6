#pragma once

#include "app/document/Preferences.h"
#include "platform/base/Types.h"

#include <QIcon>
#include <QTreeWidget>

#include <array>
#include <memory>
#include <vector>

class CJOVDoc;
class CReport;
class CReportCollection;
class QMenu;

class CJOVReportView;
class QLabel;

// The path line above the report list: where the list is, with the open folder's picture.
class CReportFolderPath : public QWidget
{
    Q_OBJECT
public:
    explicit CReportFolderPath(QWidget *parent = nullptr);
    void SetFolder(const QString &folder, const QIcon &icon);
    QString Text() const;

private:
    QLabel *m_pIcon;
    QLabel *m_pText;
};

// The report view's list: the folders and the reports of the current folder of the project's
// report collection, with a context menu for each kind of row. In the root the folder names
// come first; inside a folder one "Root Folder" row, the way back up (the open folder itself is
// named by the path line above the list, never as a row that would look like a subfolder). The
// list keeps the row last chosen (a report or a folder name) and reads its five column widths
// into the document's report-list layout.
class CReportListCtl : public QTreeWidget, public CColumnWidthSource
{
    Q_OBJECT
public:
    static constexpr int kColumnCount = 5;

    // Commands of the two context menus.
    enum Command : int {
        DeleteChart = 32843,
        ShowChart = 32844,
        EditChart = 32845,
        RecomputeChart = 32846,
        DuplicateChart = 32850,
        MakeSeries = 32855,
        Narrative = 32877,
        TextVersion = 32878,
        RenameFolder = 32879,
        DeleteFolder = 32880,
        MoveToFolder = 32881,
        OpenFolder = 32883,
    };
    // Row images: 0 to 13 the report kinds, then these.
    enum Image : int { kStudent = 14, kSchool = 15, kClosedFolder = 16, kOpenFolder = 17, kFolderUp = 18, kEmpty = 19 };

    explicit CReportListCtl(QWidget *parent = nullptr);
    ~CReportListCtl() override;

    void SetDocument(CJOVDoc *pDoc);
    void SetView(CJOVReportView *pView) { m_pView = pView; }
    void InsertColumns();
    void LoadReports();
    BOOL SaveColumnWidths();

    CReport *GetSelectedReport() const { return m_pSelectedReport; }
    void ClearSelectedReport() { m_pSelectedReport = nullptr; }
    QString GetSelectedFolder() const { return m_strSelectedFolder; }
    int GetFolderRowCount() const { return m_nFolderRows; }

    int GetColumnWidth(int position) const override;

    // Chooses a row as a click would; -1 chooses nothing.
    void ChooseRow(int row);
    // The double click on a row.
    void OnDoubleClick(int row);
    // The menu a right click on the row shows (it also chooses the row); null for none.
    std::unique_ptr<QMenu> MakeContextMenu(int row);
    void OnCommand(int command);
    // Sorts the report rows by a column; the folder rows stay on top.
    void SortReports(int column, Qt::SortOrder order);

    // The report of a report row, or null.
    CReport *ReportAt(int row) const;
    QIcon RowImage(int image) const;
    // The place the list shows: "Root Folder", or "Root Folder" and the open folder.
    static QString FolderPathText(const QString &folder);

signals:
    // After every refill, with the collection's current folder (empty: the root).
    void FolderListed(const QString &folder);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CReportCollection *Collection() const;
    bool IsRootListing() const;
    void OnShowChart();
    void OnEditChart();
    void OnRecomputeChart();
    void OnDeleteChart();
    void OnDuplicateChart();
    void OnTextVersion();
    void OnNarrative();
    void OnMoveToFolder();
    void OnOpenFolder();
    void OnRenameFolder();
    void OnDeleteFolder();
    void SetReportColumns(QTreeWidgetItem *item, CReport *pReport);
    // The Name column's width at which the "Root Folder" row reads whole.
    int RootRowWidth() const;
    // The width a cell's text and picture take.
    int CellWidth(const QString &text, const QIcon &icon) const;
    // The width at which a column's heading and every row of it read whole.
    int ContentWidth(int column) const;
    bool IsStretched(int column) const;
    // Gives a column its own width; the list's own resizes are no change of the project.
    void SetOwnWidth(int column, int width);
    // Widens the columns the user has not sized, never narrows them, so that what they show
    // reads whole as far as the list has room: the names first, then the kinds, then the rest.
    // A width the user set stays as it is.
    void FitColumns();

    int m_nFolderRows = 0;
    QString m_strSelectedFolder;
    CJOVDoc *m_pDoc = nullptr;
    BOOL m_bChanged = FALSE;
    CJOVReportView *m_pView = nullptr;
    std::vector<QIcon> m_images;
    CReport *m_pSelectedReport = nullptr;
    bool m_bFilling = false;
    // The left button is down on the header: resizes now are the user's.
    bool m_bResizingByHand = false;
    // Each column's own width: the layout's, a fitted one or the user's. The stretched last
    // column keeps its own here, whatever room the stretch gives it on the screen.
    std::array<int, kColumnCount> m_anWidths{};
    // The columns the user sized on this project's list: fitting leaves them alone.
    std::array<bool, kColumnCount> m_abUserWidth{};
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
