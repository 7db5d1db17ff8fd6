#pragma once

#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogRunner.h"

class CRCtrlCompareList;
class CRCtrlFloatBar;
class CRCtrlHorzThermGroup;
class CRCtrlMultiBar;
class CRCtrlPctBarGroup;
class CRCtrlPieChart;
class CRCtrlThermGroup;
class QWidget;

// The item lists of the controls, each edited item by item at once.
void RunCompareListContents(CRCtrlCompareList *control, QWidget *parent, const CDialogRunner &runner);
void RunPctBarGroupContents(CRCtrlPctBarGroup *control, QWidget *parent, const CDialogRunner &runner);
void RunPieChartContents(CRCtrlPieChart *control, QWidget *parent, const CDialogRunner &runner);
// The bars in the scheme and colours chosen in the property dialog, even before its OK.
void RunMultiBarContents(CRCtrlMultiBar *control, unsigned scheme, COLORREF primary, COLORREF comparison,
                         QWidget *parent, const CDialogRunner &runner);
void RunFloatBarSections(CRCtrlFloatBar *control, QWidget *parent, const CDialogRunner &runner);
void RunCmpIndicators(CRCtrlFloatBar *control, QWidget *parent, const CDialogRunner &runner);
// The primary indicator's label and value.
void RunPrimaryIndicator(CRCtrlFloatBar *control, QWidget *parent, const CDialogRunner &runner);
void RunHorzThermGroupContents(CRCtrlHorzThermGroup *control, QWidget *parent, const CDialogRunner &runner);
void RunThermGroupContents(CRCtrlThermGroup *control, QWidget *parent, const CDialogRunner &runner);
