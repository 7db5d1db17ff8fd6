/*
 * Edits the frame, title and background of a layout control and opens the dialog for its children.
 * OnInitDialog loads the fields from the control and WriteFields stores them back; the button
 * indexes are used directly as the control's own values, so the order of the captions matters. The
 * background colour has no input field of its own: it waits in m_crBkColor, and the swatch only
 * displays it.
 */
#include "printpreview/ui/DlgLayoutProps.h"

#include "printpreview/ui/DlgChildren.h"
#include "printpreview/ui/PropsFields.h"
#include "rctrllib/RCtrlLayout.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

CDlgLayoutProps::CDlgLayoutProps(QWidget *parent)
    : CDlgCtrlProps(QStringLiteral("Layout Properties"), parent), m_swatch(new QLabel(this))
{
    m_swatch->setObjectName(QStringLiteral("bkSwatch"));
    m_swatch->setFixedSize(40, 20);
    // Without this the label would not paint the palette colour that ShowBkColor sets.
    m_swatch->setAutoFillBackground(true);
    AddRow(QStringLiteral("BkColor:"), m_swatch);
    AddButton(QStringLiteral("&Pick Color..."), QStringLiteral("pickColor"), [this] {
        // A cancelled colour dialog returns an invalid QColor, and then the earlier colour stays.
        const QColor chosen = QColorDialog::getColor(ToQColor(m_crBkColor), this);
        if (chosen.isValid()) {
            m_crBkColor = FromQColor(chosen);
            ShowBkColor();
        }
    });
    m_border =
        AddRadios(QStringLiteral("Border Width:"),
                  {QStringLiteral("None"), QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")},
                  QStringLiteral("border"));
    m_corner = AddRadios(QStringLiteral("Corner Style:"), {QStringLiteral("Square"), QStringLiteral("Rounded")},
                         QStringLiteral("corner"));

    // Positions 0..8 on a 3 by 3 grid: top centre, clockwise from top right, then the centre.
    m_titlePos = new CRadioGroup(this);
    auto *grid = new QWidget(this);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // Each pair is row, column. Position 3 is {2, 2}, the bottom right corner, and position 7 is
    // {0, 0}, the top left one.
    static constexpr int cells[9][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {1, 1}};
    for (int i = 0; i < 9; ++i) {
        auto *radio = new QRadioButton(grid);
        radio->setObjectName(QStringLiteral("titlePos%1").arg(i));
        // The order of adding gives the group index, so button i must be added as the i-th to
        // stand for position i.
        m_titlePos->Add(radio);
        gridLayout->addWidget(radio, cells[i][0], cells[i][1]);
    }
    AddRow(QStringLiteral("Title Position:"), grid);
    connect(m_titlePos, &CRadioGroup::clicked, this, &CDlgLayoutProps::UpdateVertical);
    m_vertical = AddCheck(QStringLiteral("Vertical"), QStringLiteral("vertical"));
    m_titleSize = AddRadios(QStringLiteral("Title Size:"),
                            {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")},
                            QStringLiteral("titleSize"));
    AddButton(QStringLiteral("&Children..."), QStringLiteral("children"), [this] { OnChildren(); });
}

void CDlgLayoutProps::OnInitDialog()
{
    auto *layout = static_cast<CRCtrlLayout *>(m_pCtrl);
    m_crBkColor = layout->m_crBkColor;
    m_border->SetIndex(int(layout->GetBorderWidth()));
    m_corner->SetIndex(int(layout->GetCornerStyle()));
    unsigned orientation = 0;
    // The call returns the position and fills in the orientation through the pointer.
    m_titlePos->SetIndex(int(layout->GetTitlePos(&orientation)));
    m_vertical->setChecked(orientation == TITLE_VERTICAL);
    m_titleSize->SetIndex(int(layout->GetTitleSize()));
    ShowBkColor();
    // The click signal serves later changes; this call makes the check box fit the position just
    // loaded.
    UpdateVertical();
}

void CDlgLayoutProps::ShowBkColor()
{
    QPalette palette = m_swatch->palette();
    // QPalette::Window is the role that an auto-filled widget paints as its background.
    palette.setColor(QPalette::Window, ToQColor(m_crBkColor));
    m_swatch->setPalette(palette);
}

void CDlgLayoutProps::UpdateVertical()
{
    // A vertical title fits the corners only.
    const int pos = m_titlePos->Index();
    // The cells run clockwise from the top centre, so the odd positions 1, 3, 5 and 7 are the
    // corners.
    m_vertical->setEnabled(pos == 1 || pos == 3 || pos == 5 || pos == 7);
}

bool CDlgLayoutProps::WriteFields()
{
    auto *layout = static_cast<CRCtrlLayout *>(m_pCtrl);
    layout->SetBorderWidth(unsigned(m_border->Index()));
    layout->SetCornerStyle(unsigned(m_corner->Index()));
    layout->SetTitlePos(unsigned(m_titlePos->Index()), m_vertical->isChecked() ? TITLE_VERTICAL : TITLE_HORIZONTAL);
    layout->SetTitleSize(unsigned(m_titleSize->Index()));
    layout->m_crBkColor = m_crBkColor;
    return true;
}

// The children dialog gets the control itself, not a copy, and shares this dialog's runner.
void CDlgLayoutProps::OnChildren()
{
    CDlgChildren children(static_cast<CRCtrlLayout *>(m_pCtrl), this, m_runner);
    Run(children);
}
