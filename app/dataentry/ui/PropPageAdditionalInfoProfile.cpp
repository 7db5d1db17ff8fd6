/*
 * Shows eighteen text fields of a profile as a grid of school and district figures plus six
 * optional school values. SetFields and Fields exchange the texts by position, so the order of
 * m_pEdits is the order of the caller's list. OnSetActive takes the optional rows' captions from
 * the options page.
 */
#include "app/dataentry/ui/PropPageAdditionalInfoProfile.h"

#include "app/dataentry/ui/PropPageOptionsProfile.h"

#include "platform/ui/LabelFont.h"
#include "platform/gdi/FaceFont.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Rows of figures: label, school field, district field (fields counted from 9).
struct Row
{
    const char *label;
    // Both numbers are zero-based positions in m_pEdits, not grid columns.
    int school;
    int district;
};
// Positions 0 to 5 are district fields and 6 to 11 school fields, each used once. "Prop Crimes"
// shows edit 9 under school and edit 3 under district.
constexpr Row kRows[6] = {{"Avg Class Size", 6, 0}, {"Stud/Teach Ratio", 11, 5}, {"Per Pupil Exp", 7, 1},
                          {"Prop Crimes", 9, 3},    {"Phys Crimes", 8, 2},       {"Stud/Comp Ratio", 10, 4}};

QFont Font(int pixels, QFont::Weight weight)
{
    QFont font = FaceFont(QStringLiteral("Verdana"), weight);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

CPropPageAdditionalInfoProfile::CPropPageAdditionalInfoProfile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Additional Info"));
    // The reference to the pointer stores each new edit in the array itself.
    for (QLineEdit *&edit : m_pEdits) {
        edit = new QLineEdit(this);
        edit->setMaxLength(50);
    }
    auto *grid = new QGridLayout(this);
    auto *school = new QLabel(QStringLiteral("School Information"), this);
    auto *district = new QLabel(QStringLiteral("District Averages"), this);
    ApplyLabelFont(school, district);
    grid->addWidget(school, 0, 1);
    grid->addWidget(district, 0, 2);
    int row = 1;
    for (const Row &r : kRows) {
        auto *label = new QLabel(QString::fromLatin1(r.label), this);
        label->setFont(Font(13, QFont::Normal));
        grid->addWidget(label, row, 0);
        grid->addWidget(m_pEdits[r.school], row, 1);
        grid->addWidget(m_pEdits[r.district], row, 2);
        ++row;
    }
    // Six figure rows leave row at 7, so these fill grid rows 7 to 12 with edits 12 to 17.
    for (int i = 0; i < 6; ++i) {
        m_pLabels[i] = new QLabel(QStringLiteral("Opt Sch Var %1").arg(i + 1), this);
        m_pLabels[i]->setFont(Font(13, QFont::Normal));
        grid->addWidget(m_pLabels[i], row + i, 0);
        grid->addWidget(m_pEdits[12 + i], row + i, 1);
    }
    grid->setRowStretch(row + 6, 1);
}

void CPropPageAdditionalInfoProfile::SetFields(const QStringList &fields)
{
    // QStringList::value gives an empty string past the end, so a short list clears the remaining
    // edits.
    for (int i = 0; i < kFieldCount; ++i)
        m_pEdits[i]->setText(fields.value(i));
}

QStringList CPropPageAdditionalInfoProfile::Fields() const
{
    QStringList fields;
    for (const QLineEdit *edit : m_pEdits)
        fields.append(edit->text());
    return fields;
}

void CPropPageAdditionalInfoProfile::OnSetActive()
{
    // Without an options page the numbered captions from the constructor stay.
    if (!m_pOptions)
        return;
    for (int i = 0; i < 6; ++i)
        m_pLabels[i]->setText(m_pOptions->m_strLabels[static_cast<size_t>(i)]);
}
