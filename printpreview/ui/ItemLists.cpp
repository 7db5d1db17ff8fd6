#include "printpreview/ui/ItemLists.h"

#include "printpreview/ui/DlgItemList.h"

#include "rctrllib/RCtrlCompareList.h"
#include "rctrllib/RCtrlFloatBar.h"
#include "rctrllib/RCtrlHorzThermGroup.h"
#include "rctrllib/RCtrlMultiBar.h"
#include "rctrllib/RCtrlPctBarGroup.h"
#include "rctrllib/RCtrlPieChart.h"

namespace {

void Run(CItemListSpec spec, QWidget *parent, const CDialogRunner &runner)
{
    CDlgItemList dialog(std::move(spec), parent, runner);
    RunDialog(runner, dialog);
}

} // namespace

void RunCompareListContents(CRCtrlCompareList *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("CompareList Contents");
    spec.m_strItemCaption = QStringLiteral("Compare Item properties");
    spec.m_strRefusal = QStringLiteral("The bar could not be added.");
    spec.m_bValue2 = true;
    spec.m_strPriLabel = c->m_strPriValLabel;
    spec.m_strCmpLabel = c->m_strCmpValLabel;
    spec.m_nValueMin = spec.m_nValueMax = 0;
    spec.m_bKeepSelection = true;
    spec.count = [c] { return c->GetItemCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetItemLabel(i, item.m_strLabel);
        c->GetItemPriVal(i, item.m_nValue);
        c->GetItemCmpVal(i, item.m_nValue2);
        return item;
    };
    spec.add = [c](const CListItem &item) { return c->AddItem(item.m_strLabel, item.m_nValue, item.m_nValue2, -1) != 0; };
    spec.set = [c](int i, const CListItem &item) {
        c->SetItemLabel(i, item.m_strLabel);
        c->SetItemPriVal(i, item.m_nValue);
        c->SetItemCmpVal(i, item.m_nValue2);
    };
    spec.move = [c](int from, int to) { c->MoveItem(from, to); };
    spec.remove = [c](int i) { c->RemoveItem(i); };
    spec.indexOf = [c](const QString &label) { return c->GetItemIndex(label); };
    Run(std::move(spec), parent, runner);
}

void RunPctBarGroupContents(CRCtrlPctBarGroup *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("PctBarGroup Contents");
    spec.m_strItemCaption = QStringLiteral("PctBar Properties");
    spec.m_strRefusal = QStringLiteral("The bar could not be added.");
    spec.m_nValueMin = 0;
    spec.m_nValueMax = 100;
    spec.m_bValueRangeChecked = true;
    spec.m_strValueFormat = QStringLiteral("%1%");
    spec.m_bKeepSelection = true;
    spec.count = [c] { return c->GetCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetLabel(i, item.m_strLabel);
        c->GetValue(i, item.m_nValue);
        return item;
    };
    spec.add = [c](const CListItem &item) { return c->Add(item.m_strLabel, item.m_nValue, -1) != 0; };
    spec.set = [c](int i, const CListItem &item) {
        c->SetLabel(i, item.m_strLabel);
        c->SetValue(i, item.m_nValue);
    };
    spec.move = [c](int from, int to) { c->Move(from, to); };
    spec.remove = [c](int i) { c->Remove(i); };
    spec.indexOf = [c](const QString &label) { return c->GetIndex(label); };
    spec.normalize = [c] { c->NormalizeBarSizes(100); };
    Run(std::move(spec), parent, runner);
}

void RunPieChartContents(CRCtrlPieChart *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("PieChart contents");
    spec.m_strItemCaption = QStringLiteral("Pie Piece properties");
    spec.m_strRefusal = QStringLiteral("The piece could not be added.");
    spec.m_nValueMin = 0;
    spec.m_nValueMax = 100;
    spec.m_colour = CItemListSpec::Colour::Button;
    spec.m_strValueFormat = QStringLiteral("%1%");
    spec.count = [c] { return c->GetPieceCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetPieceLabel(i, item.m_strLabel);
        c->GetPieceSize(i, item.m_nValue);
        c->GetPieceColor(i, item.m_crColor);
        return item;
    };
    spec.add = [c](const CListItem &item) { return c->AddPiece(item.m_strLabel, item.m_nValue, item.m_crColor, -1) != 0; };
    spec.set = [c](int i, const CListItem &item) {
        c->SetPieceLabel(i, item.m_strLabel);
        c->SetPieceSize(i, item.m_nValue);
        c->SetPieceColor(i, item.m_crColor);
    };
    spec.move = [c](int from, int to) { c->MovePiece(from, to); };
    spec.remove = [c](int i) { c->RemovePiece(i); };
    spec.normalize = [c] { c->NormalizePieces(100); };
    spec.swatch = [c](int i) -> std::optional<COLORREF> {
        COLORREF colour = 0;
        c->GetPieceColor(i, colour);
        return colour;
    };
    Run(std::move(spec), parent, runner);
}

void RunMultiBarContents(CRCtrlMultiBar *c, unsigned scheme, COLORREF primary, COLORREF comparison, QWidget *parent,
                         const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("MultiBar contents");
    spec.m_strItemCaption = QStringLiteral("Bar properties");
    spec.m_strRefusal = QStringLiteral("The Bar could not be added.");
    const bool bicolour = scheme == BICOLOR;
    spec.m_colour = bicolour ? CItemListSpec::Colour::Scheme : CItemListSpec::Colour::Button;
    spec.m_crPrimary = primary;
    spec.m_crComparison = comparison;
    spec.m_crNew = 0xFFFFFF;
    spec.count = [c] { return c->GetBarCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetBarLabel(i, item.m_strLabel);
        c->GetBarValue(i, item.m_nValue);
        c->GetBarColor(i, item.m_crColor);
        return item;
    };
    spec.add = [c](const CListItem &item) { return c->AddBar(item.m_strLabel, item.m_nValue, item.m_crColor, -1) != 0; };
    spec.set = [c](int i, const CListItem &item) {
        c->SetBarLabel(i, item.m_strLabel);
        c->SetBarValue(i, item.m_nValue);
        c->SetBarColor(i, item.m_crColor);
    };
    spec.move = [c](int from, int to) { c->MoveBar(from, to); };
    spec.remove = [c](int i) { c->RemoveBar(i); };
    spec.swatch = [c, bicolour, primary, comparison](int i) -> std::optional<COLORREF> {
        COLORREF colour = 0;
        c->GetBarColor(i, colour);
        // Bi-colour bars show in the colours being chosen, not their stored marks.
        if (bicolour)
            return colour == 0 ? comparison : colour == 0xFFFFFF ? primary : colour;
        return colour;
    };
    Run(std::move(spec), parent, runner);
}

void RunFloatBarSections(CRCtrlFloatBar *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("FloatBar Sections");
    spec.m_strItemCaption = QStringLiteral("Section properties");
    spec.m_strRefusal = QStringLiteral("The section could not be added.");
    spec.m_nValueMin = 0;
    spec.m_nValueMax = 1000;
    spec.m_colour = CItemListSpec::Colour::Button;
    spec.count = [c] { return c->GetSectionCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetSectionLabel(i, item.m_strLabel);
        c->GetSectionSize(i, item.m_nValue);
        c->GetSectionColor(i, item.m_crColor);
        return item;
    };
    spec.add = [c](const CListItem &item) { return c->AddSection(item.m_strLabel, item.m_nValue, item.m_crColor, -1) != 0; };
    spec.set = [c](int i, const CListItem &item) {
        c->SetSectionLabel(i, item.m_strLabel);
        c->SetSectionSize(i, item.m_nValue);
        c->SetSectionColor(i, item.m_crColor);
    };
    spec.move = [c](int from, int to) { c->MoveSection(from, to); };
    spec.remove = [c](int i) { c->RemoveSection(i); };
    spec.normalize = [c] { c->NormalizeSections(); };
    spec.swatch = [c](int i) -> std::optional<COLORREF> {
        COLORREF colour = 0;
        c->GetSectionColor(i, colour);
        return colour;
    };
    Run(std::move(spec), parent, runner);
}

void RunCmpIndicators(CRCtrlFloatBar *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("Comparison Indicators");
    spec.m_strItemCaption = QStringLiteral("Indicator properties");
    spec.m_strRefusal = QStringLiteral("The CmpInd could not be added.");
    spec.count = [c] { return c->GetCmpIndCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetCmpIndLabel(i, item.m_strLabel);
        c->GetCmpIndValue(i, item.m_nValue);
        return item;
    };
    spec.add = [c](const CListItem &item) { return c->AddCmpInd(item.m_strLabel, item.m_nValue, -1) != 0; };
    spec.set = [c](int i, const CListItem &item) {
        c->SetCmpIndLabel(i, item.m_strLabel);
        c->SetCmpIndValue(i, item.m_nValue);
    };
    spec.move = [c](int from, int to) { c->MoveCmpInd(from, to); };
    spec.remove = [c](int i) { c->RemoveCmpInd(i); };
    Run(std::move(spec), parent, runner);
}

void RunPrimaryIndicator(CRCtrlFloatBar *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strItemCaption = QStringLiteral("Indicator properties");
    CListItem item;
    item.m_strLabel = c->GetPriIndLabel();
    item.m_nValue = c->GetPriIndValue();
    CDlgListItem dialog(spec, item, parent);
    if (RunDialog(runner, dialog) != QDialog::Accepted)
        return;
    c->SetPriIndLabel(dialog.m_item.m_strLabel);
    c->SetPriIndValue(dialog.m_item.m_nValue);
}

void RunHorzThermGroupContents(CRCtrlHorzThermGroup *c, QWidget *parent, const CDialogRunner &runner)
{
    CItemListSpec spec;
    spec.m_strCaption = QStringLiteral("Horiz. ThermGroup contents");
    spec.m_strItemCaption = QStringLiteral("Therm properties");
    spec.m_strRefusal = QStringLiteral("The Therm could not be added.");
    spec.m_colour = CItemListSpec::Colour::Codes;
    spec.count = [c] { return c->GetThermCount(); };
    spec.get = [c](int i) {
        CListItem item;
        c->GetThermLabel(i, item.m_strLabel);
        c->GetThermValue(i, item.m_nValue);
        unsigned code = 0;
        c->GetThermColor(i, code);
        item.m_crColor = code;
        return item;
    };
    spec.add = [c](const CListItem &item) {
        return c->AddTherm(item.m_strLabel, item.m_nValue, unsigned(item.m_crColor), -1) != 0;
    };
    spec.set = [c](int i, const CListItem &item) {
        c->SetThermLabel(i, item.m_strLabel);
        c->SetThermValue(i, item.m_nValue);
        c->SetThermColor(i, unsigned(item.m_crColor));
    };
    spec.move = [c](int from, int to) { c->MoveTherm(from, to); };
    spec.remove = [c](int i) { c->RemoveTherm(i); };
    spec.swatch = [c](int i) -> std::optional<COLORREF> {
        static constexpr COLORREF colours[] = {CRCtrl::m_crRed, CRCtrl::m_crYellow, CRCtrl::m_crGreen, CRCtrl::m_crGrey};
        unsigned code = 0;
        if (!c->GetThermColor(i, code) || code > 3)
            return std::nullopt;
        return colours[code];
    };
    Run(std::move(spec), parent, runner);
}
