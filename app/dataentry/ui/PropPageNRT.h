#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

// Two whole numbers and a text exchanged with three edits.
class CPropPageNRT : public QWidget
{
    Q_OBJECT
public:
    explicit CPropPageNRT(QWidget *parent = nullptr);

    // Members into the edits, or (save) the edits into the members; FALSE when a number
    // edit does not hold a whole number (the members then stay as they were).
    bool DoDataExchange(bool save);

    int m_nValue1 = 0; // control 1005
    int m_nValue2 = 0; // control 1004
    QString m_strText; // control 1006

private:
    QLineEdit *m_pValue1;
    QLineEdit *m_pValue2;
    QLineEdit *m_pText;
};
