/*
 * Lists the names of the reports in a recordset and moves that recordset to the one the user
 * picks. The constructor walks the records once and keeps each one's position with its list item;
 * OnOK, reached by the button or a double click, goes back to the stored position. The caller then
 * reads the chosen report from the same recordset.
 */
#include "printpreview/ui/DlgSelectReport.h"

#include "platform/ui/MessageBox.h"
#include "rdatalib/RSReports.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CDlgSelectReport::CDlgSelectReport(CRSReports *reports, QWidget *parent)
    : QDialog(parent), m_pReports(reports), m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Select a report to open"));
    m_list->setObjectName(QStringLiteral("reports"));
    m_list->setSortingEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectReport::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CDlgSelectReport::OnOK);

    // End and beginning both true mean an empty recordset, which has no first record to move to.
    if (!m_pReports->IsEOF() || !m_pReports->IsBOF()) {
        m_pReports->MoveFirst();
        for (; !m_pReports->IsEOF(); m_pReports->MoveNext()) {
            auto *item = new QListWidgetItem(m_pReports->m_strName);
            // The list is sorted by name, so a row number says nothing about the record; the
            // position has to travel with the item.
            item->setData(Qt::UserRole, qlonglong(m_pReports->GetAbsolutePosition()));
            m_list->addItem(item);
        }
        // The loop stops past the last record, so the recordset is put back on a real one.
        if (m_list->count() > 0)
            m_pReports->MoveFirst();
    }
    // Starts with no current row, so the user has to choose.
    m_list->setCurrentRow(-1);
}

bool CDlgSelectReport::OnOK()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        CMessageBox::Show({QStringLiteral("You must select a report from the list to continue."),
                           CMessageBox::Buttons::Ok, CMessageBox::Icon::Information, CMessageBox::Result::Ok,
                           QStringLiteral("Select a report")},
                          this);
        return false;
    }
    m_pReports->SetAbsolutePosition(long(selected.front()->data(Qt::UserRole).toLongLong()));
    accept();
    return true;
}
