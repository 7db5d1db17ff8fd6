#pragma once

#include <QDialog>
#include <QString>

class QComboBox;

// The project chooser: open one of the projects under the base directory, create a new one
// or quit. Ends with 1 (open the chosen project), 3 ("New") or 2 ("Quit", close box, Escape).
class CDlgProjectOpen : public QDialog
{
    Q_OBJECT
public:
    enum Result { Open = 1, Quit = 2, New = 3 };

    CDlgProjectOpen(const QString &baseDirectory, const QString &presetName, QWidget *parent = nullptr);

    // The chosen project after Open; the preset name before.
    QString m_strProjectName;

    QComboBox *ProjectList() const { return m_pList; }

    void accept() override;
    void reject() override { done(Quit); }

private:
    QComboBox *m_pList;
};
