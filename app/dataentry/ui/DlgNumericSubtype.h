#pragma once

#include "platform/base/Types.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

// One numeric subtype: its name, minimum, maximum and type ("Numeric" 2 or "Decimal" 6).
// The type can be chosen only for a new subtype. The caller presets the values, calls
// UpdateControls and reads them back after OK.
class CDlgNumericSubtype : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgNumericSubtype(QWidget *parent = nullptr);

    QString m_strName;
    int m_nMin = 0;
    int m_nMax = 0;
    QString m_strType;
    int m_nType = 0;
    BOOL m_bNew = FALSE;

    void UpdateControls();
    void accept() override;

    QLineEdit *NameEdit() const { return m_pName; }
    QSpinBox *MinEdit() const { return m_pMin; }
    QSpinBox *MaxEdit() const { return m_pMax; }
    QComboBox *TypeList() const { return m_pType; }

    // "Numeric" 2, "Decimal" 6, anything else 0.
    static int TypeFromText(const QString &text);

private:
    QLineEdit *m_pName;
    QSpinBox *m_pMin;
    QSpinBox *m_pMax;
    QComboBox *m_pType;
};
