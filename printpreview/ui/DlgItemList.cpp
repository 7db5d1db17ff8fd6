/*
 * Shows an ordered list of labelled values and edits it through the callbacks of a CItemListSetup,
 * so the same dialog serves different controls. The list dialog keeps no items of its own: it
 * reads them with count and get, changes them with add, remove, move and set, and has Fill rebuild
 * the rows, which makes row i item i. CDlgListItem edits a copy of one item, and that copy goes
 * back to the setup after OK. Changes reach the callbacks at once, so Close has nothing left to
 * store.
 */
#include "printpreview/ui/DlgItemList.h"

#include "printpreview/ui/PropsFields.h"

#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QIcon Swatch(COLORREF colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // An outline reaches one pixel past its given size, so 13 covers pixels 0 to 13 of the
    // 14-pixel swatch.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

CDlgItemList::CDlgItemList(CItemListSetup setup, QWidget *parent, CDialogRunner runner)
    : QDialog(parent), m_setup(std::move(setup)), m_runner(std::move(runner)), m_list(new QListWidget(this))
{
    // The parameter has been moved from, so the body reads m_setup.
    setWindowTitle(m_setup.m_strCaption);
    m_list->setObjectName(QStringLiteral("items"));
    m_list->setMinimumWidth(260);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list);
    auto *column = new QVBoxLayout;
    layout->addLayout(column);
    QStyle *style = this->style();
    auto addButton = [&](const QString &text, const QIcon &icon, const char *name, void (CDlgItemList::*slot)()) {
        auto *button = new QPushButton(icon, text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        column->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("+"), {}, "add", &CDlgItemList::OnAdd)->setToolTip(QStringLiteral("Add"));
    m_remove = addButton(QStringLiteral("-"), {}, "remove", &CDlgItemList::OnRemove);
    m_up = addButton({}, style->standardIcon(QStyle::SP_ArrowUp), "up", &CDlgItemList::OnUp);
    m_down = addButton({}, style->standardIcon(QStyle::SP_ArrowDown), "down", &CDlgItemList::OnDown);
    m_properties =
        addButton({}, style->standardIcon(QStyle::SP_FileDialogInfoView), "properties", &CDlgItemList::OnProperties);
    // The button exists only if the caller supplied the callback, which is why OnNormalize can
    // call it without a check.
    if (m_setup.normalize)
        addButton(QStringLiteral("&Normalize"), {}, "normalize", &CDlgItemList::OnNormalize);
    column->addStretch();
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(close);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDlgItemList::UpdateButtons);
    Fill();
}

void CDlgItemList::Fill()
{
    // A rebuild loses the selection, so it is remembered by label and looked up again through
    // indexOf. With an empty label, no indexOf or a negative result, nothing is selected.
    QString selectedLabel;
    if (m_setup.m_bKeepSelection && Selected() >= 0)
        selectedLabel = m_setup.get(Selected()).m_strLabel;
    m_list->clear();
    const int n = m_setup.count();
    for (int i = 0; i < n; ++i) {
        const CListItem item = m_setup.get(i);
        // The format needs a marker for arg to fill: label "A", value 25 and format "%1 pcs" give
        // "A", a tab and "25 pcs". The label is joined on outside arg, so a percent sign in it
        // stays as typed.
        QString text = item.m_strLabel + QLatin1Char('\t') + m_setup.m_strValueFormat.arg(item.m_nValue);
        if (m_setup.m_bValue2)
            text += QLatin1Char('\t') + m_setup.m_strValueFormat.arg(item.m_nValue2);
        // Passing the list as parent already appends the row.
        auto *row = new QListWidgetItem(text, m_list);
        if (m_setup.swatch) {
            // An item for which swatch returns no colour is shown without an icon.
            if (const std::optional<COLORREF> colour = m_setup.swatch(i))
                row->setIcon(Swatch(*colour));
        }
    }
    m_list->setCurrentRow(-1);
    m_list->clearSelection();
    if (!selectedLabel.isEmpty() && m_setup.indexOf) {
        const int index = m_setup.indexOf(selectedLabel);
        if (index >= 0)
            m_list->setCurrentRow(index);
    }
    // The selection signal fires on a change only, so the buttons are also set here for a rebuild
    // that ends without a selection.
    UpdateButtons();
}

int CDlgItemList::Selected() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

// Remove, up, down and properties need a row to work on; adding and normalizing do not.
void CDlgItemList::UpdateButtons()
{
    const bool any = Selected() >= 0;
    for (QPushButton *button : {m_remove, m_up, m_down, m_properties})
        button->setEnabled(any);
}

void CDlgItemList::OnAdd()
{
    // The new item starts with the setup's colour and otherwise with the defaults of CListItem.
    CListItem item;
    item.m_crColor = m_setup.m_crNew;
    CDlgListItem dialog(m_setup, item, this);
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return;
    // add may refuse the item; the rows are then left as they are.
    if (!m_setup.add(dialog.m_item)) {
        CMessageBox::Show({m_setup.m_strRefusal, CMessageBox::Buttons::Ok, CMessageBox::Icon::Exclamation,
                           CMessageBox::Result::Ok, QStringLiteral("Cannot add")},
                          this);
        return;
    }
    Fill();
    // Relies on add appending at the end: after adding to three items the count is 4 and the new
    // row is 3.
    m_list->setCurrentRow(m_list->count() - 1);
    UpdateButtons();
}

void CDlgItemList::OnRemove()
{
    const int sel = Selected();
    if (sel < 0)
        return;
    m_setup.remove(sel);
    Fill();
}

void CDlgItemList::OnUp()
{
    const int sel = Selected();
    // Covers both no selection (-1) and the first row (0), which cannot go higher.
    if (sel <= 0)
        return;
    m_setup.move(sel, sel - 1);
    Fill();
    // Fill may have selected nothing or another row, so the selection is put back on the moved
    // item and repeated clicks keep moving it.
    m_list->setCurrentRow(sel - 1);
}

void CDlgItemList::OnDown()
{
    const int sel = Selected();
    // Of four rows the last is 3, and 3 >= 4 - 1 stops it there.
    if (sel < 0 || sel >= m_list->count() - 1)
        return;
    m_setup.move(sel, sel + 1);
    Fill();
    m_list->setCurrentRow(sel + 1);
}

void CDlgItemList::OnProperties()
{
    const int sel = Selected();
    if (sel < 0)
        return;
    // The dialog works on a copy, so Cancel needs no undoing.
    CDlgListItem dialog(m_setup, m_setup.get(sel), this);
    if (RunDialog(m_runner, dialog) != QDialog::Accepted)
        return;
    m_setup.set(sel, dialog.m_item);
    Fill();
}

void CDlgItemList::OnNormalize()
{
    m_setup.normalize();
    Fill();
}

// The setup decides which of the second value, colour button, code radios and scheme radios are
// created. OnOK tests their pointers to know which ones to read.
CDlgListItem::CDlgListItem(const CItemListSetup &setup, const CListItem &item, QWidget *parent)
    : QDialog(parent), m_item(item), m_setup(setup), m_editLabel(new QLineEdit(item.m_strLabel, this)),
      m_editValue(new CNumberEdit(true, setup.m_nValueMin, setup.m_nValueMax, this))
{
    setWindowTitle(setup.m_strItemCaption);
    auto *form = new QFormLayout(this);
    m_editLabel->setObjectName(QStringLiteral("label"));
    m_editValue->setObjectName(QStringLiteral("value"));
    m_editValue->SetValue(item.m_nValue);
    form->addRow(QStringLiteral("&Label:"), m_editLabel);
    // The first value stays in m_editValue in both layouts; with two values its label changes to
    // the primary one.
    if (setup.m_bValue2) {
        m_editValue2 = new CNumberEdit(true, 0, 0, this);
        m_editValue2->setObjectName(QStringLiteral("value2"));
        m_editValue2->SetValue(item.m_nValue2);
        form->addRow(setup.m_strPriLabel, m_editValue);
        form->addRow(setup.m_strCmpLabel, m_editValue2);
    } else {
        form->addRow(QStringLiteral("&Value:"), m_editValue);
    }
    const bool scheme = setup.m_colour == CItemListSetup::Colour::Scheme;
    if (setup.m_colour == CItemListSetup::Colour::Button) {
        m_colour = new CColorButton(this);
        m_colour->setObjectName(QStringLiteral("colour"));
        m_colour->SetColor(item.m_crColor);
        form->addRow(QStringLiteral("Color:"), m_colour);
    } else if (setup.m_colour == CItemListSetup::Colour::Codes || scheme) {
        // Colour codes 0..3, or the two bars of a bi-colour scheme.
        auto *row = new QWidget(this);
        auto *radios = new QHBoxLayout(row);
        radios->setContentsMargins(0, 0, 0, 0);
        CRadioGroup *group = new CRadioGroup(this);
        const QStringList captions = scheme ? QStringList{QStringLiteral("Primary"), QStringLiteral("Compare")}
                                            : QStringList{QString(), QString(), QString(), QString()};
        for (int i = 0; i < captions.size(); ++i) {
            auto *radio = new QRadioButton(captions[i], row);
            radio->setObjectName(QStringLiteral("colour%1").arg(i));
            if (scheme) {
                QPalette palette = radio->palette();
                palette.setColor(QPalette::Window, ToQColor(i == 0 ? setup.m_crPrimary : setup.m_crComparison));
                radio->setPalette(palette);
                // A radio button does not normally fill its background, so the palette colour
                // would not show without this.
                radio->setAutoFillBackground(true);
            } else {
                radio->setMinimumWidth(36);
                PaintStatusRadio(radio, unsigned(i));
            }
            radios->addWidget(radio);
            group->Add(radio);
        }
        form->addRow(QStringLiteral("Color:"), row);
        if (scheme) {
            m_scheme = group;
            // A scheme item stores its choice as one of two marker values: 0xFFFFFF selects
            // Primary, 0 selects Compare, and another value selects neither. OnOK maps the choice
            // back the same way.
            m_scheme->SetIndex(item.m_crColor == 0xFFFFFF ? 0 : item.m_crColor == 0 ? 1 : -1);
        } else {
            m_codes = group;
            // Here m_crColor holds the number of the radio, not a colour.
            m_codes->SetIndex(int(item.m_crColor));
        }
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgListItem::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool CDlgListItem::OnOK()
{
    // The limits are enforced when the setup asks for it; otherwise they just serve the number
    // field built in the constructor.
    const auto value = m_setup.m_bValueRangeChecked ? ExchangeInt(m_editValue, m_setup.m_nValueMin, m_setup.m_nValueMax)
                                                    : ExchangeInt(m_editValue);
    if (!value)
        return false;
    // Both numbers are read before m_item is touched, so a refused second value does not leave the
    // item half changed.
    if (m_editValue2) {
        const auto value2 = ExchangeInt(m_editValue2);
        if (!value2)
            return false;
        m_item.m_nValue2 = *value2;
    }
    m_item.m_strLabel = m_editLabel->text();
    m_item.m_nValue = *value;
    if (m_colour)
        m_item.m_crColor = m_colour->GetColor();
    // A negative index means that no radio is chosen; the item then keeps the code it came with.
    if (m_codes && m_codes->Index() >= 0)
        m_item.m_crColor = COLORREF(m_codes->Index());
    // A bi-colour bar keeps its colour when neither is chosen.
    if (m_scheme && m_scheme->Index() >= 0)
        m_item.m_crColor = m_scheme->Index() == 0 ? 0xFFFFFF : 0;
    accept();
    return true;
}
