#pragma once

#include "printman/PrintManager.h"

#include <QDialog>

class CColumnFitter;
class QAction;
class QLabel;
class QMenu;
class QTreeWidget;

// The questions of the print loop, asked with the system's message boxes.
class CPrintManUiPrompts : public CPrintManPrompts
{
public:
    void SetParent(QWidget *parent) { m_pParent = parent; }

    static QString ChoosePrinterCaption() { return QStringLiteral("JOV Print Manager - Choose a Printer"); }

    void PreviewLaunchFailed() override;
    BOOL AskPrintRest() override;
    QString ChoosePrinter(const QStringList &printers, const QString &defaultPrinter) override;

private:
    QWidget *m_pParent = nullptr;
};

// The main window "JOV Print Manager": the batches above, the reports of the selected batch
// below, the Manager, Batch and Report menus (the last two also on a right click).
class CPrintManDlg : public QDialog
{
    Q_OBJECT

public:
    // selectDatabase runs "Select working database..." and tells whether the database changed.
    CPrintManDlg(CPrintManager &manager, std::function<bool()> selectDatabase, QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("JOV Print Manager"); }

    QTreeWidget *BatchList() const { return m_listBatches; }
    QTreeWidget *ReportList() const { return m_listReports; }
    QAction *CommandAction(CPrintManager::Command command) const;
    QLabel *OutputLabel() const { return m_outputLabel; }

    // Brings the window to the front.
    void Activate();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void ShowBatches();
    void ShowReports();
    void ShowReportRow(int row);
    void UpdateCommands();
    void ShowPrintError();
    void ShowWriteRefused(const QString &database, long batchStatus);
    void ShowCommandRefused(CPrintManager::Command command, const QString &database, const QString &refusal,
                            bool partly);
    void ShowCommandTargetGone(CPrintManager::Command command, const QString &database);
    // The command as its menu names it: "Batch > Abort".
    QString CommandName(CPrintManager::Command command) const;
    void ShowOutputFolder(const QString &folder);
    void ShowAbout();

    CPrintManager *m_pManager;
    std::function<bool()> m_selectDatabase;
    QTreeWidget *m_listBatches = nullptr;
    QTreeWidget *m_listReports = nullptr;
    CColumnFitter *m_batchColumns = nullptr;
    CColumnFitter *m_reportColumns = nullptr;
    // The batches the list shows, in order: other ones mean the list was filled.
    std::vector<QString> m_shownBatches;
    QLabel *m_outputLabel = nullptr;
    QMenu *m_batchMenu = nullptr;
    QMenu *m_reportMenu = nullptr;
    std::vector<std::pair<CPrintManager::Command, QAction *>> m_actions;
    BOOL m_bErrorBoxOpen = FALSE;
    BOOL m_bRefusalBoxOpen = FALSE;
};
