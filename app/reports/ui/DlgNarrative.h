#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// "Narrative": shows and edits the free text of a report. The caller sets m_strNarrative,
// runs the dialog and, after OK, takes the text back.
class CDlgNarrative : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgNarrative(QWidget *parent = nullptr);

    QString m_strNarrative;

    QPlainTextEdit *NarrativeEdit() const { return m_pEditNarrative; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_pEditNarrative;
};
