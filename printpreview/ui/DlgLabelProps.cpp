/*
 * Edits a text label: its string, its font and its GDI alignment flags. OnInitDialog copies the
 * control's values into the fields and m_lf, and WriteFields copies them back, so both need
 * m_pCtrl to point at a CRCtrlLabel. The two flag tables turn alignment bits into button indexes
 * and back.
 */
#include "printpreview/ui/DlgLabelProps.h"

#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlLabel.h"

#include <QLineEdit>

namespace {

// Alignment flags of the radio buttons, in their order.
constexpr unsigned kHorizontal[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
// The masks split a combined value: 30 gives 6 (TA_CENTER, index 1) and 24 (TA_BASELINE, index 1).
constexpr unsigned kHorizontalMask = 6;
constexpr unsigned kVertical[] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
constexpr unsigned kVerticalMask = 24;

// Gives -1 for a value that is not in the table, such as 4 left by the horizontal mask.
int IndexOf(const unsigned (&values)[3], unsigned value)
{
    for (int i = 0; i < 3; ++i)
        if (values[i] == value)
            return i;
    return -1;
}

} // namespace

CDlgLabelProps::CDlgLabelProps(QWidget *parent) : CDlgCtrlProps(QStringLiteral("Label Properties"), parent)
{
    HideTitle();
    m_editText = AddEdit(QStringLiteral("&Text:"), QStringLiteral("text"));
    // The font dialog works on m_lf, so the label keeps its own font until WriteFields.
    AddButton(QStringLiteral("&Font..."), QStringLiteral("font"), [this] { ChooseFont(m_lf, this); });
    m_horizontal = AddRadios(QString(), {QStringLiteral("&Left"), QStringLiteral("&Center"), QStringLiteral("R&ight")},
                             QStringLiteral("horizontal"));
    m_vertical = AddRadios(QString(), {QStringLiteral("&Top"), QStringLiteral("B&aseline"), QStringLiteral("B&ottom")},
                           QStringLiteral("vertical"));
}

void CDlgLabelProps::OnInitDialog()
{
    auto *label = static_cast<CRCtrlLabel *>(m_pCtrl);
    m_editText->setText(label->m_strText);
    m_lf = label->m_lf;
    m_horizontal->SetIndex(IndexOf(kHorizontal, label->m_nAlign & kHorizontalMask));
    m_vertical->SetIndex(IndexOf(kVertical, label->m_nAlign & kVerticalMask));
}

bool CDlgLabelProps::WriteFields()
{
    auto *label = static_cast<CRCtrlLabel *>(m_pCtrl);
    label->m_strText = m_editText->text();
    // Without a horizontal choice the flags stay as they were.
    const int h = m_horizontal->Index();
    if (h >= 0) {
        label->m_nAlign = kHorizontal[h];
        // TA_TOP is 0, so index 0 has nothing to add, and no choice (-1) gives the same flags.
        const int v = m_vertical->Index();
        if (v > 0)
            label->m_nAlign += kVertical[v];
    }
    label->m_lf = m_lf;
    return true;
}
