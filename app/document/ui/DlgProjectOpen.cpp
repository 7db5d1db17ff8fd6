/*
 * Lists the projects under the base directory and ends with one of three results of its own
 * instead of Qt's accepted and rejected codes. OK takes the selected name and ends with 1, New
 * ends with 3, and Quit goes through the overridden reject, which ends with 2.
 */
#include "app/document/ui/DlgProjectOpen.h"

#include "app/document/ui/ProjectFolders.h"
#include "platform/ui/LabelFont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CDlgProjectOpen::CDlgProjectOpen(const QString &baseDirectory, const QString &presetName, QWidget *parent)
    : QDialog(parent), m_strProjectName(presetName), m_pList(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *label = new QLabel(QStringLiteral("Project Name"), this);
    ApplyLabelFont(label);

    const QStringList projects = CProjectFolders(baseDirectory).ListProjects();
    m_pList->addItems(projects);
    // A preset that is not listed gives index -1, which the maximum turns into 0, the first
    // project; a preset found at position 3 stays 3.
    if (!projects.isEmpty())
        m_pList->setCurrentIndex(std::max<qsizetype>(0, projects.indexOf(presetName)));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    QPushButton *newButton = buttons->addButton(QStringLiteral("New"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Quit"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgProjectOpen::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgProjectOpen::reject);
    // Bypasses accept, so m_strProjectName still holds the preset name.
    connect(newButton, &QPushButton::clicked, this, [this] { done(New); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
}

void CDlgProjectOpen::accept()
{
    m_strProjectName = m_pList->currentText();
    done(Open);
}
