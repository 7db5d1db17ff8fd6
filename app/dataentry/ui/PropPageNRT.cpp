/*
 * Moves two integers and a text between public members and three line edits, in the direction
 * given by the flag of DoDataExchange.
 */
#include "app/dataentry/ui/PropPageNRT.h"

#include <QFormLayout>
#include <QLineEdit>

CPropPageNRT::CPropPageNRT(QWidget *parent)
    : QWidget(parent), m_pValue1(new QLineEdit(this)), m_pValue2(new QLineEdit(this)), m_pText(new QLineEdit(this))
{
    auto *form = new QFormLayout(this);
    form->addRow(m_pValue1);
    form->addRow(m_pValue2);
    form->addRow(m_pText);
}

bool CPropPageNRT::DoDataExchange(bool save)
{
    if (!save) {
        m_pValue1->setText(QString::number(m_nValue1));
        m_pValue2->setText(QString::number(m_nValue2));
        m_pText->setText(m_strText);
        return true;
    }
    // Both numbers are parsed into locals before a member changes, so "12" beside "x" alters
    // nothing. An empty edit fails the conversion too.
    bool ok1 = false, ok2 = false;
    const int value1 = m_pValue1->text().trimmed().toInt(&ok1);
    const int value2 = m_pValue2->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return false;
    m_nValue1 = value1;
    m_nValue2 = value2;
    m_strText = m_pText->text();
    return true;
}
