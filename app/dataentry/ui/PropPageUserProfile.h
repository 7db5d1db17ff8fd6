#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;

// "User Info": the nine user-information fields of the school profile, in clear, in the
// profile's field order (Address, Code, Zip, Type, District, School Name, ID#, Position, Your
// Name).
class CPropPageUserProfile : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFieldCount = 9;
    explicit CPropPageUserProfile(QWidget *parent = nullptr);

    void SetFields(const QStringList &fields);
    QStringList Fields() const;
    QLineEdit *FieldEdit(int index) const { return m_pEdits[index]; }

private:
    QLineEdit *m_pEdits[kFieldCount];
};
