/*
 * Exchanges four public strings with four labelled edits, with no check beyond a length limit on
 * the names.
 */
#include "app/dataentry/ui/PropPageName.h"

#include <QFormLayout>
#include <QLineEdit>

CPropPageName::CPropPageName(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Name and ID"));
    auto *form = new QFormLayout(this);
    const char *const labels[4] = {"Student ID #", "First Name", "Middle Name", "Last Name"};
    for (int i = 0; i < 4; ++i) {
        m_pEdits[i] = new QLineEdit(this);
        // Only the three name edits are limited; the ID at index 0 keeps the widget's default
        // length.
        if (i > 0)
            m_pEdits[i]->setMaxLength(50);
        form->addRow(QString::fromLatin1(labels[i]), m_pEdits[i]);
    }
}

void CPropPageName::DoDataExchange(bool save)
{
    // The order must match the labels in the constructor, since only the index pairs them.
    QString *const members[4] = {&m_strStudentID, &m_strFirstName, &m_strMiddleName, &m_strLastName};
    for (int i = 0; i < 4; ++i) {
        if (save)
            *members[i] = m_pEdits[i]->text();
        else
            m_pEdits[i]->setText(*members[i]);
    }
}
