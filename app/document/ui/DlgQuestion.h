#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// A confirmation: one question above OK and Cancel. The question is shown as it is when the
// dialog is shown.
class CDlgQuestion : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgQuestion(QWidget *parent = nullptr);

    QString m_strQuestion;

    QLabel *QuestionLabel() const { return m_pQuestion; }
    // The question into its static; done again when shown.
    void UpdateControls();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_pQuestion;
};
