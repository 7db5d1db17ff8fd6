#pragma once

#include "platform/gdi/Geometry.h"

#include <QDialog>

class QLineEdit;

// A child's place in its container: left, top, width and height in hundredths of an inch.
class CDlgChildPosition : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgChildPosition(const CRect &rect, QWidget *parent = nullptr);

    bool OnOK();

    CRect m_rect;

private:
    QLineEdit *m_editLeft;
    QLineEdit *m_editTop;
    QLineEdit *m_editWidth;
    QLineEdit *m_editHeight;
};
