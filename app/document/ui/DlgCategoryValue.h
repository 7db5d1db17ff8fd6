#pragma once

#include "platform/base/Types.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QSpinBox;

// One category: its name, the value stored in the database and its text in imported files.
// The caller presets the fields and flags, calls UpdateControls, and reads the fields back
// after OK.
class CDlgCategoryValue : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxTextLength = 64;
    static constexpr int kMinValue = -2000000000;
    static constexpr int kMaxValue = 2000000000;

    explicit CDlgCategoryValue(QWidget *parent = nullptr);

    QString m_strName;
    int m_nValue = 0;
    QString m_strFileValue;
    BOOL m_bFileValueEditable = TRUE;
    BOOL m_bValueEditable = TRUE;

    // Fields to controls, with the edits enabled by the flags.
    void UpdateControls();
    // OK: controls to fields, then closes.
    void accept() override;

    QLineEdit *NameEdit() const { return m_pName; }
    QSpinBox *ValueEdit() const { return m_pValue; }
    QLineEdit *FileValueEdit() const { return m_pFileValue; }

private:
    QLabel *m_pNameLabel;
    QLabel *m_pValueLabel;
    QLabel *m_pFileValueLabel;
    QLineEdit *m_pName;
    QSpinBox *m_pValue;
    QLineEdit *m_pFileValue;
};
