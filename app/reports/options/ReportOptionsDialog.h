#pragma once

#include <QDialog>

#include <initializer_list>

class QBoxLayout;
class QLayout;
class QPushButton;

// What the chart settings dialogs share: OK and Cancel wired to accept and reject, the
// set-up run once as it is first shown, and the layout with the button row under the body.
class CReportOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CReportOptionsDialog(QWidget *parent = nullptr);
    ~CReportOptionsDialog() override;

    // Loads the controls; an override calls this first, so showing the dialog later does
    // not load them again.
    virtual void OnInitDialog();

    QPushButton *OkButton() const { return m_pOk; }
    QPushButton *CancelButton() const { return m_pCancel; }

    void setVisible(bool visible) override;

protected:
    // The body above a row of the left widgets, a stretch, OK and Cancel.
    void LayOutWithButtons(QLayout *body, std::initializer_list<QWidget *> left = {});
    // OK and Cancel at the end of a row of the dialog's own.
    void AddButtons(QBoxLayout &row);

    QPushButton *const m_pOk;
    QPushButton *const m_pCancel;

private:
    bool m_bInitialised = false;
};
