#pragma once

#include <QDialog>
#include <QString>

class CImportProblems;
class QLabel;
class QPushButton;
class QTreeWidget;

// The problems that refused an import file, all at once: grouped by kind with a count per kind,
// each with its row, column, column name, item and reason. "&Save List" writes the same list
// as a text file beside the import file.
class CDlgImportProblems : public QDialog
{
    Q_OBJECT
public:
    CDlgImportProblems(const CImportProblems &problems, const QString &importPath, QWidget *parent = nullptr);

    void OnSave();
    QLabel *Summary() const { return m_pSummary; }
    QTreeWidget *List() const { return m_pList; }
    QPushButton *SaveButton() const { return m_pSave; }
    // Where the list was saved, once it was.
    QLabel *SavedNote() const { return m_pSaved; }

private:
    void Fill();

    const CImportProblems &m_problems;
    QString m_strImportPath;
    QLabel *m_pSummary;
    QTreeWidget *m_pList;
    QPushButton *m_pSave;
    QLabel *m_pSaved;
};
