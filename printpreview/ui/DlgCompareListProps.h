#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

// The property dialog of column labels of a compare list, and its items.
class CDlgCompareListProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlgCompareListProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    QLineEdit *m_editPriLabel;
    QLineEdit *m_editCmpLabel;
};
