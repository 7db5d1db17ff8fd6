#pragma once

#include <QStringList>
#include <QWidget>

class CPropPageOptionsProfile;
class QLabel;
class QLineEdit;

// "Additional Info" of the school profile: the six optional school values under their
// labels (taken from the Options page each time the page is shown) and the school and
// district figures.
class CPropPageAdditionalInfoProfile : public QWidget
{
    Q_OBJECT
public:
    explicit CPropPageAdditionalInfoProfile(QWidget *parent = nullptr);

    // Profile fields 9-26 (district figures, school figures, optional values) in clear.
    void SetFields(const QStringList &fields);
    QStringList Fields() const;
    // Copies the labels from the Options page.
    void OnSetActive();

    QLineEdit *FieldEdit(int index) const { return m_pEdits[index]; }
    QLabel *OptionalLabel(int index) const { return m_pLabels[index]; }

    CPropPageOptionsProfile *m_pOptions = nullptr;

private:
    static constexpr int kFieldCount = 18;
    QLineEdit *m_pEdits[kFieldCount];
    QLabel *m_pLabels[6];
};
