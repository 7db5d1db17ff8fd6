#pragma once

#include <QDialog>

class CRadioGroup;

// "New Object": which kind of control to create, as an index of the type table.
class CDlgNewObject : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgNewObject(QWidget *parent = nullptr);

    void OnOK();

    int m_nType = 0;

private:
    CRadioGroup *m_types;
};
