/*
 * Gathers three pages in a tabbed dialog and carries a school profile through them. The
 * constructor copies the profile into the pages, Run shows the dialog, and Store copies the pages
 * back once it was accepted. The sheet keeps a reference to the profile and hands its action field
 * to the options page, so the profile must outlive the sheet.
 */
#include "app/dataentry/ui/SchoolProfileSheet.h"

#include "app/dataentry/ui/PropPageAdditionalInfoProfile.h"
#include "app/dataentry/ui/PropPageOptionsProfile.h"
#include "app/dataentry/ui/PropPageUserProfile.h"
#include "app/document/SchoolProfile.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

CSchoolProfileSheet::CSchoolProfileSheet(CSchoolProfile &profile, BOOL fill, QWidget *parent)
    : QDialog(parent), m_profile(profile), m_pTabs(new QTabWidget(this)), m_pOptions(new CPropPageOptionsProfile(this)),
      m_pUser(new CPropPageUserProfile(this)), m_pAdditional(new CPropPageAdditionalInfoProfile(this))
{
    setObjectName(QStringLiteral("CSchoolProfileSheet"));
    m_pTabs->addTab(m_pOptions, QStringLiteral("Options"));
    m_pTabs->addTab(m_pUser, QStringLiteral("User Info"));
    m_pTabs->addTab(m_pAdditional, QStringLiteral("Additional Info"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    layout->addWidget(buttons);

    m_pOptions->m_pSheet = this;
    m_pOptions->m_pProjectAction = &profile.m_nProjectAction;
    m_pOptions->m_pDBDesc = profile.GetDictionary();
    m_pAdditional->m_pOptions = m_pOptions;
    // Without fill, a default profile supplies just the six optional labels; the user and
    // additional fields start blank.
    CSchoolProfile defaults;
    const CSchoolProfile &source = fill ? profile : defaults;
    QStringList user, additional;
    source.GetUserInfo(user);
    // The additional fields end just before the first optional label, which belongs to the options
    // page.
    for (int i = CSchoolProfile::kDistrictFigures; i < CSchoolProfile::kOptionalLabels; ++i)
        additional.append(fill ? source.GetField(i) : QString());
    if (!fill)
        user = QStringList(CSchoolProfile::kUserInfoCount, QString());
    for (int i = 0; i < 6; ++i)
        m_pOptions->m_strLabels[static_cast<size_t>(i)] = source.GetField(CSchoolProfile::kOptionalLabels + i);
    m_pUser->SetFields(user);
    m_pAdditional->SetFields(additional);
    m_pAdditional->OnSetActive();
    // The labels can be renamed on the options page while the sheet is open, so the additional
    // page is activated again whenever its tab is chosen.
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_pTabs->widget(index) == m_pAdditional)
            m_pAdditional->OnSetActive();
    });
}

CSchoolProfileSheet::~CSchoolProfileSheet() = default;

BOOL CSchoolProfileSheet::Run(const Runner &run)
{
    const int result = run ? run(*this) : exec();
    // Either sign of acceptance is enough: a runner that accepts the dialog but returns another
    // number still leads to Store.
    if (result != QDialog::Accepted && this->result() != QDialog::Accepted)
        return FALSE;
    Store();
    return TRUE;
}

void CSchoolProfileSheet::Store()
{
    m_profile.SetUserInfo(m_pUser->Fields());
    const QStringList additional = m_pAdditional->Fields();
    // Uses the same offsets as the constructor, so field i returns to the position it was read
    // from.
    for (int i = 0; i < additional.size(); ++i)
        m_profile.SetField(CSchoolProfile::kDistrictFigures + i, additional[i]);
    for (int i = 0; i < 6; ++i)
        m_profile.SetField(CSchoolProfile::kOptionalLabels + i, m_pOptions->m_strLabels[static_cast<size_t>(i)]);
}
