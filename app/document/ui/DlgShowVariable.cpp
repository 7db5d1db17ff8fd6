#include "app/document/ui/DlgShowVariable.h"

#include <QLabel>

CDlgShowVariable::CDlgShowVariable(QWidget *parent) : CDlgSwapVariable(parent)
{
    setWindowTitle(QStringLiteral("Show a Variable"));
    // This one keeps the dialog font for its label.
    m_pLabel->setFont(font());
}
