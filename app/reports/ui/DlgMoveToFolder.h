#pragma once

#include <QDialog>

class CReport;
class CReportCollection;
class QComboBox;
class QLabel;

// Moves one report into a folder of the collection, or back to the root, itself on OK. The
// list offers the folders in collection order and "Root Folder" last, which starts selected.
class CDlgMoveToFolder : public QDialog
{
    Q_OBJECT
public:
    CDlgMoveToFolder(CReportCollection *pCollection, CReport *pReport, QWidget *parent = nullptr);

    QComboBox *FolderCombo() const { return m_pCombo; }

    void accept() override;

private:
    QLabel *m_pLabel;
    QComboBox *m_pCombo;
    CReportCollection *m_pCollection;
    CReport *m_pReport;
};
