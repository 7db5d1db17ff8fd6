#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// Asks, before an individual student report writes its print batch, whether to print the
// sheets now, only keep the report, or go back. The caller sets m_strCountText and runs the
// dialog: Accepted with m_nChoice 0 is Print, Accepted with 1 is Save, anything else Cancel.
class CDlgRptPrintConfirm : public QDialog
{
    Q_OBJECT
public:
    enum Choice { kPrint = 0, kSave = 1, kCancel = -1 };

    explicit CDlgRptPrintConfirm(QWidget *parent = nullptr);

    int m_nChoice = kCancel;
    QString m_strCountText;

    QPushButton *PrintButton() const { return m_pPrint; }
    QPushButton *SaveButton() const { return m_pSave; }
    QPushButton *CancelButton() const { return m_pCancel; }
    QLabel *CountLabel() const { return m_pCount; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void End(int choice);

    QLabel *m_pCount;
    QPushButton *m_pPrint;
    QPushButton *m_pSave;
    QPushButton *m_pCancel;
};
