/*
 * Asks for a new name for the open project, whose current name is shown above the edit, and
 * accepts it only when the check finds no problem. The check depends on the base directory, so it
 * is made on a CProjectFolders built for that directory each time OK is pressed.
 */
#include "app/document/ui/DlgSaveProjectAs.h"

#include "app/document/ui/ProjectFolders.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgSaveProjectAs::CDlgSaveProjectAs(const QString &baseDirectory, const QString &currentName, QWidget *parent)
    : QDialog(parent), m_strCurrentName(currentName), m_strBaseDirectory(baseDirectory),
      m_pCurrent(new QLabel(currentName, this)), m_pEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Save As"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSaveProjectAs::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSaveProjectAs::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Project Name"), this));
    layout->addWidget(m_pCurrent);
    layout->addWidget(new QLabel(QStringLiteral("Save Project As:"), this));
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
}

void CDlgSaveProjectAs::accept()
{
    const QString name = m_pEdit->text();
    if (const QString problem = CProjectFolders(m_strBaseDirectory).CheckSaveAsName(name); !problem.isEmpty()) {
        CMessageBox::Show(problem, CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
        return;
    }
    // Stored as typed and only on success; after a refusal or Cancel it keeps its former value.
    m_strNewName = name;
    QDialog::accept();
}
