/*
 * Translates between the type numbers stored with a report's controls and the runtime classes that
 * implement them, using the [Control Types] table. GetControlClass goes from number to class and
 * falls back to the placeholder class. StoredControlType goes the other way, asking a placeholder
 * for its kept number before GetControlType searches the table.
 */
#include "rctrllib/ControlTypes.h"

#include "rctrllib/RCtrl.h"
#include "rctrllib/RCtrlUnknown.h"

#include "rdatalib/RSControlTypes.h"

const QStringList &ControlTypeNames()
{
    static const QStringList names{
        QStringLiteral("Layout"),   QStringLiteral("Legend"),        QStringLiteral("Odometer"),
        QStringLiteral("PieChart"), QStringLiteral("SpeedPct"),      QStringLiteral("Label"),
        QStringLiteral("YN"),       QStringLiteral("Therm"),         QStringLiteral("ThermGroup"),
        QStringLiteral("5050Bar"),  QStringLiteral("PctBarGroup"),   QStringLiteral("CompareList"),
        QStringLiteral("Line"),     QStringLiteral("TextField"),     QStringLiteral("MultiBar"),
        QStringLiteral("FloatBar"), QStringLiteral("HorzThermGroup")};
    return names;
}

const CRuntimeClass *GetControlClass(CDaoDatabase *pDatabase, int type)
{
    CRSControlTypes types(pDatabase);
    // Set before Open, which applies the filter; only the first matching row is then looked at.
    types.m_strFilter = QStringLiteral("[ControlType] = %1").arg(type);
    types.Open();
    const CRuntimeClass *found = nullptr;
    if (!types.IsEOF() && ControlTypeNames().contains(types.m_strClassName, Qt::CaseSensitive)) {
        // A type whose class is not built into this library yet also shows as a placeholder.
        const CRuntimeClass *rtc = CRuntimeClass::FromName(QStringLiteral("CRCtrl") + types.m_strClassName);
        // The caller creates an object from the result and uses it as a CRCtrl, so a class that
        // fails either test is passed over for the placeholder.
        if (rtc && rtc->IsCreatable() && rtc->IsDerivedFrom(JOV_RUNTIME_CLASS(CRCtrl)))
            found = rtc;
    }
    types.Close();
    return found ? found : JOV_RUNTIME_CLASS(CRCtrlUnknown);
}

int GetControlType(CDaoDatabase *pDatabase, const CRCtrl *control)
{
    const QString className = control->GetRuntimeClass()->GetClassName();
    CRSControlTypes types(pDatabase);
    types.Open();
    int result = -1;
    for (; !types.IsEOF(); types.MoveNext()) {
        // The table holds names without the prefix: a row named "Line" matches the class
        // CRCtrlLine.
        if (QStringLiteral("CRCtrl") + types.m_strClassName == className) {
            result = types.m_byControlType;
            break;
        }
    }
    types.Close();
    return result;
}

int StoredControlType(CDaoDatabase *pDatabase, const CRCtrl *control)
{
    // A negative stored type means the placeholder kept none, and the table is searched by its
    // class name instead.
    if (const auto *unknown = dynamic_cast<const CRCtrlUnknown *>(control); unknown && unknown->m_nStoredType >= 0)
        return unknown->m_nStoredType;
    return GetControlType(pDatabase, control);
}
