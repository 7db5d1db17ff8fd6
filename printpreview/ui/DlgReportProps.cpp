/*
 * Edits name, description and page orientation of a report. The constructor fills the fields from
 * the report and OnOK writes them back, so Cancel leaves the report as it was. The dialog keeps
 * only a pointer, so the report must outlive it.
 */
#include "printpreview/ui/DlgReportProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlReport.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

// The report is read already in the initializer list, so it must not be null.
CDlgReportProps::CDlgReportProps(CRCtrlReport *report, QWidget *parent)
    : QDialog(parent), m_pReport(report), m_editName(new QLineEdit(report->m_strName, this)),
      m_editDescription(new QPlainTextEdit(report->m_strDescription, this)), m_orientation(new CRadioGroup(this))
{
    setWindowTitle(QStringLiteral("Report Properties"));
    m_editName->setObjectName(QStringLiteral("name"));
    m_editDescription->setObjectName(QStringLiteral("description"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Name:"), m_editName);
    form->addRow(QStringLiteral("&Description:"), m_editDescription);
    auto *row = new QWidget(this);
    auto *radios = new QHBoxLayout(row);
    radios->setContentsMargins(0, 0, 0, 0);
    for (const char *caption : {"&Portrait", "&Landscape"}) {
        auto *radio = new QRadioButton(QString::fromLatin1(caption), row);
        // The object name comes from the caption without its mnemonic mark: "&Portrait" becomes
        // "portrait".
        radio->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char('&')).toLower());
        radios->addWidget(radio);
        m_orientation->Add(radio);
    }
    form->addRow(row);
    // Portrait is added first and has index 0, landscape index 1; OnOK relies on the same order.
    m_orientation->SetIndex(report->m_bLandscape ? 1 : 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgReportProps::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CDlgReportProps::OnOK()
{
    m_pReport->m_strName = m_editName->text();
    m_pReport->m_strDescription = m_editDescription->toPlainText();
    // Anything but the landscape button, even no choice, is stored as portrait.
    m_pReport->m_bLandscape = m_orientation->Index() == 1 ? TRUE : FALSE;
    accept();
}
