/*
 * Draws a number as a row of digit wheels inside a capsule in a status colour, with a label on
 * either side and a title beneath. A load takes the definition row and then the instance values
 * whose flags are set; a save writes the definition row alone. OnBeforeDraw fits the logical
 * rectangle to the device, and OnDraw measures the labels, sizes the capsule through CapsuleWidth
 * and gets each digit from WheelDigit. The fonts are shared by all instances, created with the
 * first and deleted with the last.
 */
#include "rctrllib/RCtrlOdometer.h"

#include "rctrllib/DrawHelpers.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/SqlText.h"
#include "platform/gdi/DC.h"
#include "rdatalib/DSOdometer.h"
#include "rdatalib/RSOdometer.h"

#include <algorithm>

JOV_IMPLEMENT_DYNCREATE(CRCtrlOdometer, CRCtrlIndicator)

CFont CRCtrlOdometer::m_foDigit;
CFont CRCtrlOdometer::m_foLabel;
CFont CRCtrlOdometer::m_foTitle;
unsigned CRCtrlOdometer::m_nRefCount = 0;

namespace {
const QString kSource = QStringLiteral("RCtrlOdometer");
}

CRCtrlOdometer::CRCtrlOdometer()
{
    if (m_nRefCount++ == 0) {
        m_foDigit.CreateFont(21, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        m_foLabel.CreateFont(16, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
        m_foTitle.CreateFont(16, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Verdana"));
    }
    SetDefaultValues();
}

CRCtrlOdometer::~CRCtrlOdometer()
{
    if (--m_nRefCount == 0) {
        m_foDigit.DeleteObject();
        m_foLabel.DeleteObject();
        m_foTitle.DeleteObject();
    }
}

void CRCtrlOdometer::SetDefaultValues()
{
    CRCtrlIndicator::SetDefaultValues();
    m_nDigitCount = 4;
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Odometer")) : QStringLiteral("Odometer");
}

unsigned CRCtrlOdometer::GetDigitCount() const
{
    return m_nDigitCount;
}

void CRCtrlOdometer::SetDigitCount(unsigned count)
{
    if (count < 1 || count > 4)
        Refuse("SetDigitCount()", "Value must be between 1 and 4.");
    m_nDigitCount = count;
}

unsigned CRCtrlOdometer::WheelDigit(unsigned value, unsigned count, unsigned i)
{
    // Wheels count from 1 at the left, so the loop multiplies by ten once for each wheel to the
    // right. For 1234 on four wheels, i = 2 gives a power of 100 and the digit 12 % 10 = 2. Digits
    // beyond the wheels are dropped: 12345 shows as 2345.
    unsigned power = 1;
    for (unsigned k = i; k < count; ++k)
        power *= 10;
    return value / power % 10;
}

int CRCtrlOdometer::CapsuleWidth(int preLabelWidth, int postLabelWidth, unsigned count)
{
    // Each label takes its width less 5 but at least 5, each wheel 20, and the ends 20 together:
    // labels of 30 and 0 with four wheels give 25 + 5 + 80 + 20 = 130. OnDraw repeats the two
    // label terms as w1 and w2, which must stay in step with this.
    return std::max(preLabelWidth - 5, 5) + std::max(postLabelWidth - 5, 5) + 20 * int(count) + 20;
}

long CRCtrlOdometer::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSOdometer definition(pDatabase);
    CDSOdometer instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    SetColor(definition.m_byColor);
    SetDigitCount(definition.m_byDigitCount);
    m_strPostLabel = definition.m_strPostLabel;
    m_strPreLabel = definition.m_strPreLabel;
    m_strTitle = definition.m_strTitle;
    SetValue(unsigned(definition.m_lValue));
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseColor)
            SetColor(instance.m_byColor);
        if (instance.m_bUseDigitCount)
            SetDigitCount(instance.m_byDigitCount);
        if (instance.m_bUsePostLabel)
            m_strPostLabel = instance.m_strPostLabel;
        if (instance.m_bUsePreLabel)
            m_strPreLabel = instance.m_strPreLabel;
        if (instance.m_bUseTitle)
            m_strTitle = instance.m_strTitle;
        if (instance.m_bUseValue)
            SetValue(unsigned(instance.m_lValue));
        instance.Close();
    }
    return r;
}

long CRCtrlOdometer::OnSave(CDaoDatabase *pDatabase) const
{
    CRSOdometer row(pDatabase);
    return SaveDefinitionRow(row, kSource, QStringLiteral("[_CTRL_Odometer]"), [&] {
        row.m_byColor = static_cast<unsigned char>(GetColor());
        row.m_byDigitCount = static_cast<unsigned char>(GetDigitCount());
        row.m_strPostLabel = m_strPostLabel;
        row.m_strPreLabel = m_strPreLabel;
        row.m_strTitle = m_strTitle;
        row.m_lValue = long(GetValue());
    });
}

void CRCtrlOdometer::OnBeforeDraw(CDC *pDC)
{
    const CSize size = FitAspect(135, 45, m_rcDevice.Width(), m_rcDevice.Height());
    m_rcLogical = CRect(0, 0, size.cx, size.cy);
    CRCtrlIndicator::OnBeforeDraw(pDC);
}

void CRCtrlOdometer::OnDraw(CDC *pDC)
{
    const unsigned n = m_nDigitCount;
    CBrush *brush = StatusBrush(GetColor());
    pDC->SelectObject(&m_penBlack1);
    pDC->SelectObject(brush);
    // The label font has to be selected before the labels are measured, or the widths would belong
    // to another font.
    pDC->SelectObject(&m_foLabel);
    const int preWidth = pDC->GetTextExtent(m_strPreLabel).cx;
    const int postWidth = pDC->GetTextExtent(m_strPostLabel).cx;
    const int w1 = std::max(preWidth - 5, 5);
    const int w2 = std::max(postWidth - 5, 5);
    const int W = CapsuleWidth(preWidth, postWidth, n);
    const int xR = W - 24;
    // Centres the capsule by moving the origin: a capsule of 130 in a width of 135 gives 65 - 67 =
    // -2, so it starts two units in.
    pDC->SetWindowOrg(W / 2 - m_rcLogical.Width() / 2, 0);

    pDC->Ellipse(0, 0, 24, 24);
    pDC->Ellipse(xR, 0, W, 24);
    // Covers the inner halves of the two end circles, so it must follow them; the lines below then
    // redraw the top and bottom edges.
    pDC->FillRect(CRect(13, 0, xR + 11, 24), brush);
    pDC->MoveTo(13, 0);
    pDC->LineTo(xR + 11, 0);
    pDC->MoveTo(13, 24);
    pDC->LineTo(xR + 11, 24);

    pDC->SelectObject(&m_foDigit);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextColor(RGB(255, 255, 255));
    for (unsigned i = 1; i <= n; ++i) {
        // x is the right edge of a wheel: with w1 = 25 the first box spans 37 to 53, and the next
        // starts 4 units further on.
        const int x = w1 + 28 + 20 * int(i - 1);
        pDC->FillRect(CRect(x - 16, 3, x, 21), GetBlackBrush());
        pDC->TextOut(x - 14, 1, QString::number(WheelDigit(GetValue(), n, i)));
    }
    pDC->SelectObject(&m_foLabel);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->TextOut(6, 3, m_strPreLabel);
    // Starts 2 units right of the last wheel, whatever the digit count.
    pDC->TextOut(W - w2 - 10, 3, m_strPostLabel);
    pDC->SelectObject(&m_foTitle);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(W / 2, 25, m_strTitle);
}
