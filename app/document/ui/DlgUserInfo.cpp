/*
 * Shows a form with one line edit per user field and hands the texts back as a list. Labels, edits
 * and the string list are tied together by position alone, and Fields returns the texts in the
 * order in which the constructor took them.
 */
#include "app/document/ui/DlgUserInfo.h"

#include "platform/ui/LabelFont.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char *const kLabels[CDlgUserInfo::kFieldCount] = {"Address",     "Code", "Zip",      "Type",     "District",
                                                        "School Name", "ID#",  "Position", "Your Name"};

} // namespace

CDlgUserInfo::CDlgUserInfo(const QStringList &fields, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("JOV"));
    auto *heading = new QLabel(QStringLiteral("User Information"), this);
    ApplyLabelFont(heading);
    auto *form = new QFormLayout;
    for (int i = 0; i < kFieldCount; ++i) {
        // A list that is too short gives empty edits; entries past kFieldCount are not shown and
        // not returned.
        m_pEdits[i] = new QLineEdit(fields.value(i), this);
        // The limit also cuts text already in the edit, so a 60-character field comes back with
        // 50.
        m_pEdits[i]->setMaxLength(50);
        form->addRow(QString::fromLatin1(kLabels[i]), m_pEdits[i]);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgUserInfo::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgUserInfo::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_pEdits[0]->setFocus();
}

QStringList CDlgUserInfo::Fields() const
{
    QStringList fields;
    for (const QLineEdit *edit : m_pEdits)
        fields.append(edit->text());
    return fields;
}
