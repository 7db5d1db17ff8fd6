/*
 * Holds a colour code and a value for status controls and guards the colour. SetColor hands a code
 * above CLR_GREY to Refuse, which throws, so the assignment is reached just for a valid code.
 */
#include "rctrllib/RCtrlIndicator.h"

#include "rctrllib/ErrorLog.h"

JOV_IMPLEMENT_DYNAMIC(CRCtrlIndicator, CRCtrl)

CRCtrlIndicator::CRCtrlIndicator() = default;
CRCtrlIndicator::~CRCtrlIndicator() = default;

unsigned CRCtrlIndicator::GetColor() const
{
    return m_nColor;
}

void CRCtrlIndicator::SetColor(unsigned color)
{
    // The parameter is unsigned, so a negative argument arrives as a huge number and is refused
    // too.
    if (color > CLR_GREY)
        Refuse("SetColor()", "Value must be CLR_RED, CLR_YELLOW, CLR_GREEN, or CLR_GREY.");
    m_nColor = color;
}

unsigned CRCtrlIndicator::GetValue() const
{
    return m_nValue;
}
void CRCtrlIndicator::SetValue(unsigned value)
{
    m_nValue = value;
}

void CRCtrlIndicator::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_nColor = CLR_RED;
    m_nValue = 0;
}

void CRCtrlIndicator::Refuse(const char *setter, const char *sentence) const
{
    throw MakeSetterException(GetRuntimeClass()->GetClassName(), QString::fromLatin1(setter),
                              QString::fromLatin1(sentence));
}
