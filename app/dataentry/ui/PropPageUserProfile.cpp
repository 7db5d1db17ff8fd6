/*
 * Shows nine text fields in a display order that differs from their order in the profile. The row
 * table links the two orders, while SetFields and Fields work purely by field index.
 */
#include "app/dataentry/ui/PropPageUserProfile.h"

#include "platform/ui/LabelFont.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Shown in this order; each entry names its profile field.
struct Row
{
    const char *label;
    int field;
};
// The numbers are indexes into m_pEdits. Each of 0 to 8 must occur exactly once, or an edit
// pointer would stay unset. The first row, "Your Name", creates m_pEdits[8].
constexpr Row kRows[CPropPageUserProfile::kFieldCount] = {{"Your Name", 8},   {"Position", 7}, {"ID#", 6},
                                                          {"School Name", 5}, {"Type", 3},     {"District", 4},
                                                          {"Code", 1},        {"Address", 0},  {"Zip", 2}};

} // namespace

CPropPageUserProfile::CPropPageUserProfile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("User Info"));
    auto *form = new QFormLayout(this);
    for (const Row &row : kRows) {
        auto *label = new QLabel(QString::fromLatin1(row.label), this);
        ApplyLabelFont(label);
        m_pEdits[row.field] = new QLineEdit(this);
        m_pEdits[row.field]->setMaxLength(50);
        m_pEdits[row.field]->setMinimumWidth(260);
        form->addRow(label, m_pEdits[row.field]);
    }
}

void CPropPageUserProfile::SetFields(const QStringList &fields)
{
    // A short list is accepted: value returns an empty string past its end, so five fields clear
    // edits 5 to 8.
    for (int i = 0; i < kFieldCount; ++i)
        m_pEdits[i]->setText(fields.value(i));
}

QStringList CPropPageUserProfile::Fields() const
{
    QStringList fields;
    for (const QLineEdit *edit : m_pEdits)
        fields.append(edit->text());
    return fields;
}
