/*
 * Lets one generic list dialog edit the contents of several chart controls. Each function fills a
 * CItemListSetup with captions, limits and small lambdas that translate between CListItem and that
 * control's own indexed getters and setters, then passes it to Run. The lambdas hold the bare
 * control pointer, so the control must outlive the dialog. The primary indicator is a single item
 * and uses the item dialog directly, and optional hooks such as normalize and swatch are set just
 * where a control has a use for them.
 */
#include "printpreview/ui/ItemLists.h"

#include "printpreview/ui/DlgItemList.h"

#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlHorzThermGroup.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlPctBarGroup.h"
#include "rctrllib/RCtrlPieChart.h"

namespace {

// The setup is moved into a local dialog, so the lambdas in it are gone by the time this returns.
// Nothing is reported back, as edits reach the control through the lambdas.
void Run(CItemListSetup setup, QWidget *parent, const CDialogRunner &runner)
{
    CDlgItemList dialog(std::move(setup), parent, runner);
    RunDialog(runner, dialog);
}

} // namespace

// The one list here whose items have two numbers: m_nValue is the primary value and m_nValue2 the
// comparison value. The captions for them come from the control's own labels, as they stand when
// the dialog opens.
void RunCompareListContents(CRCtrlCompareList *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("CompareList Contents");
    setup.m_strItemCaption = QStringLiteral("Compare Item properties");
    setup.m_strRefusal = QStringLiteral("The bar could not be added.");
    setup.m_bValue2 = true;
    setup.m_strPriLabel = c->m_strPriValLabel;
    setup.m_strCmpLabel = c->m_strCmpValLabel;
    setup.m_nValueMin = setup.m_nValueMax = 0;
    setup.m_bKeepSelection = true;
    setup.count = [c] { return c->GetItemCount(); };
    // Getters fill the item through output arguments and their results are not tested, so a getter
    // that writes nothing leaves the value CListItem starts with.
    setup.get = [c](int i) {
        CListItem item;
        c->GetItemLabel(i, item.m_strLabel);
        c->GetItemPriVal(i, item.m_nValue);
        c->GetItemCmpVal(i, item.m_nValue2);
        return item;
    };
    // The control's numeric answer becomes a bool, with 0 meaning that the item was not added.
    setup.add = [c](const CListItem &item) {
        return c->AddItem(item.m_strLabel, item.m_nValue, item.m_nValue2, -1) != 0;
    };
    setup.set = [c](int i, const CListItem &item) {
        c->SetItemLabel(i, item.m_strLabel);
        c->SetItemPriVal(i, item.m_nValue);
        c->SetItemCmpVal(i, item.m_nValue2);
    };
    setup.move = [c](int from, int to) { c->MoveItem(from, to); };
    setup.remove = [c](int i) { c->RemoveItem(i); };
    // Gives the dialog a lookup by label. Only this list and the percentage bars supply one; the
    // other setups leave it unset.
    setup.indexOf = [c](const QString &label) { return c->GetItemIndex(label); };
    Run(std::move(setup), parent, runner);
}

// Edits labelled percentages from 0 to 100, with the range check switched on. There is no colour
// to edit, so neither a colour mode nor a swatch is set.
void RunPctBarGroupContents(CRCtrlPctBarGroup *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("PctBarGroup Contents");
    setup.m_strItemCaption = QStringLiteral("PctBar Properties");
    setup.m_strRefusal = QStringLiteral("The bar could not be added.");
    setup.m_nValueMin = 0;
    setup.m_nValueMax = 100;
    setup.m_bValueRangeChecked = true;
    // The first %1 is Qt's placeholder for the number and the last sign is literal, so 25 reads as
    // 25%.
    setup.m_strValueFormat = QStringLiteral("%1%");
    setup.m_bKeepSelection = true;
    setup.count = [c] { return c->GetCount(); };
    setup.get = [c](int i) {
        CListItem item;
        c->GetLabel(i, item.m_strLabel);
        c->GetValue(i, item.m_nValue);
        return item;
    };
    setup.add = [c](const CListItem &item) { return c->Add(item.m_strLabel, item.m_nValue, -1) != 0; };
    setup.set = [c](int i, const CListItem &item) {
        c->SetLabel(i, item.m_strLabel);
        c->SetValue(i, item.m_nValue);
    };
    setup.move = [c](int from, int to) { c->Move(from, to); };
    setup.remove = [c](int i) { c->Remove(i); };
    setup.indexOf = [c](const QString &label) { return c->GetIndex(label); };
    // Passes 100 as the total, in line with the upper limit of a single value.
    setup.normalize = [c] { c->NormalizeBarSizes(100); };
    Run(std::move(setup), parent, runner);
}

// Edits pieces that have a label, a size from 0 to 100 and a freely chosen colour. Unlike the
// percentage bars, it sets no label lookup, and does not ask to keep the selection or for the
// checked value range.
void RunPieChartContents(CRCtrlPieChart *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("PieChart contents");
    setup.m_strItemCaption = QStringLiteral("Pie Piece properties");
    setup.m_strRefusal = QStringLiteral("The piece could not be added.");
    setup.m_nValueMin = 0;
    setup.m_nValueMax = 100;
    setup.m_colour = CItemListSetup::Colour::Button;
    setup.m_strValueFormat = QStringLiteral("%1%");
    setup.count = [c] { return c->GetPieceCount(); };
    setup.get = [c](int i) {
        CListItem item;
        c->GetPieceLabel(i, item.m_strLabel);
        c->GetPieceSize(i, item.m_nValue);
        c->GetPieceColor(i, item.m_crColor);
        return item;
    };
    setup.add = [c](const CListItem &item) {
        return c->AddPiece(item.m_strLabel, item.m_nValue, item.m_crColor, -1) != 0;
    };
    setup.set = [c](int i, const CListItem &item) {
        c->SetPieceLabel(i, item.m_strLabel);
        c->SetPieceSize(i, item.m_nValue);
        c->SetPieceColor(i, item.m_crColor);
    };
    setup.move = [c](int from, int to) { c->MovePiece(from, to); };
    setup.remove = [c](int i) { c->RemovePiece(i); };
    setup.normalize = [c] { c->NormalizePieces(100); };
    // The return type is spelled out so that a plain colour converts to the optional the hook
    // gives back. The colour starts at 0, so a getter that writes nothing yields black.
    setup.swatch = [c](int i) -> std::optional<COLORREF> {
        COLORREF colour = 0;
        c->GetPieceColor(i, colour);
        return colour;
    };
    Run(std::move(setup), parent, runner);
}

// The scheme and its two colours come from the caller instead of the control, so the list can show
// choices that the control does not hold yet. BICOLOR selects the scheme mode for colours, and
// every other scheme a colour button.
void RunMultiBarContents(CRCtrlMultiBar *c, unsigned scheme, COLORREF primary, COLORREF comparison, QWidget *parent,
                         const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("MultiBar contents");
    setup.m_strItemCaption = QStringLiteral("Bar properties");
    setup.m_strRefusal = QStringLiteral("The Bar could not be added.");
    const bool bicolour = scheme == BICOLOR;
    setup.m_colour = bicolour ? CItemListSetup::Colour::Scheme : CItemListSetup::Colour::Button;
    setup.m_crPrimary = primary;
    setup.m_crComparison = comparison;
    // Under BICOLOR this number is the mark that the swatch below turns into the primary colour;
    // under other schemes it is plain white.
    setup.m_crNew = 0xFFFFFF;
    setup.count = [c] { return c->GetBarCount(); };
    setup.get = [c](int i) {
        CListItem item;
        c->GetBarLabel(i, item.m_strLabel);
        c->GetBarValue(i, item.m_nValue);
        c->GetBarColor(i, item.m_crColor);
        return item;
    };
    setup.add = [c](const CListItem &item) {
        return c->AddBar(item.m_strLabel, item.m_nValue, item.m_crColor, -1) != 0;
    };
    setup.set = [c](int i, const CListItem &item) {
        c->SetBarLabel(i, item.m_strLabel);
        c->SetBarValue(i, item.m_nValue);
        c->SetBarColor(i, item.m_crColor);
    };
    setup.move = [c](int from, int to) { c->MoveBar(from, to); };
    setup.remove = [c](int i) { c->RemoveBar(i); };
    // The scheme and colours are captured by value, so the swatch keeps those passed in at the
    // start. With BICOLOR a stored 0 gives the comparison colour, 0xFFFFFF the primary one, and
    // any other number itself.
    setup.swatch = [c, bicolour, primary, comparison](int i) -> std::optional<COLORREF> {
        COLORREF colour = 0;
        c->GetBarColor(i, colour);
        // Bi-colour bars show in the colours being chosen, not their stored marks.
        if (bicolour)
            return colour == 0 ? comparison : colour == 0xFFFFFF ? primary : colour;
        return colour;
    };
    Run(std::move(setup), parent, runner);
}

// Edits the sections of a float bar, each with a label, a colour and a size from 0 to 1000. Its
// normalize hook passes no total, unlike those of the pie chart and the percentage bars.
void RunFloatBarSections(CRCtrlFloatBar *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("FloatBar Sections");
    setup.m_strItemCaption = QStringLiteral("Section properties");
    setup.m_strRefusal = QStringLiteral("The section could not be added.");
    setup.m_nValueMin = 0;
    setup.m_nValueMax = 1000;
    setup.m_colour = CItemListSetup::Colour::Button;
    setup.count = [c] { return c->GetSectionCount(); };
    setup.get = [c](int i) {
        CListItem item;
        c->GetSectionLabel(i, item.m_strLabel);
        c->GetSectionSize(i, item.m_nValue);
        c->GetSectionColor(i, item.m_crColor);
        return item;
    };
    setup.add = [c](const CListItem &item) {
        return c->AddSection(item.m_strLabel, item.m_nValue, item.m_crColor, -1) != 0;
    };
    setup.set = [c](int i, const CListItem &item) {
        c->SetSectionLabel(i, item.m_strLabel);
        c->SetSectionSize(i, item.m_nValue);
        c->SetSectionColor(i, item.m_crColor);
    };
    setup.move = [c](int from, int to) { c->MoveSection(from, to); };
    setup.remove = [c](int i) { c->RemoveSection(i); };
    setup.normalize = [c] { c->NormalizeSections(); };
    setup.swatch = [c](int i) -> std::optional<COLORREF> {
        COLORREF colour = 0;
        c->GetSectionColor(i, colour);
        return colour;
    };
    Run(std::move(setup), parent, runner);
}

// Works on the same control as RunFloatBarSections but on a separate collection with its own
// indexes. These items are a label and a number only, so no colour mode, swatch or normalize hook
// is set.
void RunCmpIndicators(CRCtrlFloatBar *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("Comparison Indicators");
    setup.m_strItemCaption = QStringLiteral("Indicator properties");
    setup.m_strRefusal = QStringLiteral("The CmpInd could not be added.");
    setup.count = [c] { return c->GetCmpIndCount(); };
    setup.get = [c](int i) {
        CListItem item;
        c->GetCmpIndLabel(i, item.m_strLabel);
        c->GetCmpIndValue(i, item.m_nValue);
        return item;
    };
    setup.add = [c](const CListItem &item) { return c->AddCmpInd(item.m_strLabel, item.m_nValue, -1) != 0; };
    setup.set = [c](int i, const CListItem &item) {
        c->SetCmpIndLabel(i, item.m_strLabel);
        c->SetCmpIndValue(i, item.m_nValue);
    };
    setup.move = [c](int from, int to) { c->MoveCmpInd(from, to); };
    setup.remove = [c](int i) { c->RemoveCmpInd(i); };
    Run(std::move(setup), parent, runner);
}

// There is just one primary indicator, so the item dialog opens without a list. The setup supplies
// its caption, and the dialog edits a copy that is written back only when accepted; Cancel leaves
// the control untouched.
void RunPrimaryIndicator(CRCtrlFloatBar *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strItemCaption = QStringLiteral("Indicator properties");
    CListItem item;
    item.m_strLabel = c->GetPriIndLabel();
    item.m_nValue = c->GetPriIndValue();
    CDlgListItem dialog(setup, item, parent);
    if (RunDialog(runner, dialog) != QDialog::Accepted)
        return;
    c->SetPriIndLabel(dialog.m_item.m_strLabel);
    c->SetPriIndValue(dialog.m_item.m_nValue);
}

// Here m_crColor carries a colour code instead of an RGB value. The getter widens the code into
// that field, and the add and set lambdas cast it back to unsigned, so it must not be drawn
// without going through swatch.
void RunHorzThermGroupContents(CRCtrlHorzThermGroup *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSetup setup;
    setup.m_strCaption = QStringLiteral("Horiz. ThermGroup contents");
    setup.m_strItemCaption = QStringLiteral("Therm properties");
    setup.m_strRefusal = QStringLiteral("The Therm could not be added.");
    setup.m_colour = CItemListSetup::Colour::Codes;
    setup.count = [c] { return c->GetThermCount(); };
    setup.get = [c](int i) {
        CListItem item;
        c->GetThermLabel(i, item.m_strLabel);
        c->GetThermValue(i, item.m_nValue);
        unsigned code = 0;
        c->GetThermColor(i, code);
        item.m_crColor = code;
        return item;
    };
    setup.add = [c](const CListItem &item) {
        return c->AddTherm(item.m_strLabel, item.m_nValue, unsigned(item.m_crColor), -1) != 0;
    };
    setup.set = [c](int i, const CListItem &item) {
        c->SetThermLabel(i, item.m_strLabel);
        c->SetThermValue(i, item.m_nValue);
        c->SetThermColor(i, unsigned(item.m_crColor));
    };
    setup.move = [c](int from, int to) { c->MoveTherm(from, to); };
    setup.remove = [c](int i) { c->RemoveTherm(i); };
    setup.swatch = [c](int i) -> std::optional<COLORREF> {
        // The position in the table is the code: 0 is red, 1 yellow, 2 green and 3 grey.
        static constexpr COLORREF colours[] = {CRCtrl::m_crRed, CRCtrl::m_crYellow, CRCtrl::m_crGreen,
                                               CRCtrl::m_crGrey};
        unsigned code = 0;
        // Keeps the index within the four entries. A failed lookup, or a code of 4 or more, gives
        // no swatch colour at all, while code 2 gives green.
        if (!c->GetThermColor(i, code) || code > 3)
            return std::nullopt;
        return colours[code];
    };
    Run(std::move(setup), parent, runner);
}
