/*
 * Asks for the name of a new project and lets OK through only when the folder-name check finds no
 * problem. The check returns the message to show, so an empty string means that the name passes.
 * Cancel goes straight to reject.
 */
#include "app/document/ui/DlgProjectName.h"

#include "app/document/ui/ProjectFolders.h"
#include "platform/ui/LabelFont.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CDlgProjectName::CDlgProjectName(QWidget *parent) : QDialog(parent), m_pEdit(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *label = new QLabel(QStringLiteral("Project Name"), this);
    ApplyLabelFont(m_pEdit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgProjectName::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgProjectName::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
}

void CDlgProjectName::accept()
{
    const QString name = m_pEdit->text();
    if (const QString problem = CProjectFolders::CheckName(name); !problem.isEmpty()) {
        CMessageBox::Show(problem, CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, this);
        return;
    }
    // Written only after the check has passed, exactly as typed, so a refused name or Cancel
    // leaves the field as it was.
    m_strProjectName = name;
    QDialog::accept();
}
