#pragma once

#include "rctrllib/RCtrlLib.h"

#include <QStringList>

struct CRuntimeClass;
class CRCtrl;

// The type names of [Control Types] that stand for control classes ("CRCtrl" + name).
JOVRCTRLLIB_EXPORT const QStringList &ControlTypeNames();

// The class to create for a [Controls] row's type number: the class of the row's [ClassName]
// when it is one of the type names (compared exactly) and the class is present; else
// CRCtrlUnknown. Never null.
JOVRCTRLLIB_EXPORT const CRuntimeClass *GetControlClass(CDaoDatabase *pDatabase, int type);

// The type number of the first [Control Types] row whose "CRCtrl" + [ClassName] is the
// control's class name; -1 when none.
JOVRCTRLLIB_EXPORT int GetControlType(CDaoDatabase *pDatabase, const CRCtrl *control);

// The [Type] to store for the control: a placeholder's type as it was stored, so that a report
// saved by a build without the type's class keeps it; else GetControlType.
JOVRCTRLLIB_EXPORT int StoredControlType(CDaoDatabase *pDatabase, const CRCtrl *control);
