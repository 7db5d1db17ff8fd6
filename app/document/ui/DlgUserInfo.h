#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;

// The nine user-information fields of the school profile, asked when a project is created
// and when the project password is reset.
class CDlgUserInfo : public QDialog
{
    Q_OBJECT
public:
    // The fields to show first, in the profile's order; missing ones start empty.
    explicit CDlgUserInfo(const QStringList &fields, QWidget *parent = nullptr);

    static constexpr int kFieldCount = 9;

    QStringList Fields() const;
    QLineEdit *FieldEdit(int index) const { return m_pEdits[index]; }

private:
    QLineEdit *m_pEdits[kFieldCount];
};
