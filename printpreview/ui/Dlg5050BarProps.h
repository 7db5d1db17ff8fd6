#pragma once

#include "printpreview/ui/DlgCtrlProps.h"

class QLabel;
class QSlider;

// The property dialog of split, colours and labels of a two-part bar.
class CDlg5050BarProps : public CDlgCtrlProps
{
    Q_OBJECT

public:
    explicit CDlg5050BarProps(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
    bool WriteFields() override;

private:
    QSlider *m_split;
    QLabel *m_left;
    QLabel *m_right;
    CColorButton *m_colour1;
    CColorButton *m_colour2;
    QLineEdit *m_editLabel1;
    QLineEdit *m_editLabel2;
    void ShowSplit();
};
