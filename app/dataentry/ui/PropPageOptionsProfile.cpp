/*
 * Offers four buttons whose handlers either end the owning sheet or open a dialog on top of it.
 * Open and Create leave a number in the profile's action field and accept the sheet, while the
 * other two run their dialogs through a replaceable function. The owner sets the sheet, action and
 * dictionary pointers after construction.
 */
#include "app/dataentry/ui/PropPageOptionsProfile.h"

#include "app/document/ui/DlgChangePassword.h"
#include "app/document/ui/DlgRenameLabel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The IDs, the texts and the buttons share one index: 1280 is at index 2, so Button(1280) returns
// the button for variable names.
constexpr int kIds[4] = {1281, 1282, 1280, 1283};
const char *const kTexts[4] = {"Open a Project", "Create a New Project", "Edit Additional Info Variable Names",
                               "Change Password"};

} // namespace

CPropPageOptionsProfile::CPropPageOptionsProfile(QWidget *parent)
    : QWidget(parent), m_runDialog([](QDialog &dialog) { return dialog.exec(); })
{
    setObjectName(QStringLiteral("Options"));
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        m_pButtons[i] = new QPushButton(QString::fromLatin1(kTexts[i]), this);
        m_pButtons[i]->setMinimumWidth(280);
        layout->addWidget(m_pButtons[i], 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    connect(m_pButtons[0], &QPushButton::clicked, this, &CPropPageOptionsProfile::OnOpenProject);
    connect(m_pButtons[1], &QPushButton::clicked, this, &CPropPageOptionsProfile::OnCreateProject);
    connect(m_pButtons[2], &QPushButton::clicked, this, &CPropPageOptionsProfile::OnEditLabels);
    connect(m_pButtons[3], &QPushButton::clicked, this, &CPropPageOptionsProfile::OnChangePassword);
}

QPushButton *CPropPageOptionsProfile::Button(int id) const
{
    for (int i = 0; i < 4; ++i) {
        if (kIds[i] == id)
            return m_pButtons[i];
    }
    return nullptr;
}

void CPropPageOptionsProfile::OnOpenProject()
{
    // The request is stored before accept, so it is already in place when the sheet closes. Here 2
    // means open, and OnCreateProject stores 1.
    if (m_pProjectAction)
        *m_pProjectAction = 2;
    if (m_pSheet)
        m_pSheet->accept();
}

void CPropPageOptionsProfile::OnCreateProject()
{
    if (m_pProjectAction)
        *m_pProjectAction = 1;
    if (m_pSheet)
        m_pSheet->accept();
}

void CPropPageOptionsProfile::OnEditLabels()
{
    CDlgRenameLabel dialog(this);
    // The dialog edits copies, so leaving it without accepting keeps the page's labels as they
    // were.
    for (size_t i = 0; i < m_strLabels.size(); ++i)
        dialog.m_strLabels[i] = m_strLabels[i];
    dialog.UpdateControls();
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    for (size_t i = 0; i < m_strLabels.size(); ++i)
        m_strLabels[i] = dialog.m_strLabels[i];
}

void CPropPageOptionsProfile::OnChangePassword()
{
    CDlgChangePassword dialog(this);
    dialog.m_pDictionary = m_pDBDesc;
    m_runDialog(dialog);
}
