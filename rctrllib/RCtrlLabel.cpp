/*
 * Loads, saves and draws a single line of text. OnLoad fills the font, text and alignment from the
 * definition row, then lets an open instance row replace the parts whose use flags are set. Both
 * alignments live in m_nAlign as text-align flags and are turned into small codes for the database
 * and back. OnDraw picks an anchor height to suit the vertical flag and leaves the horizontal
 * fitting to FitTextOut.
 */
#include "rctrllib/RCtrlLabel.h"

#include "rctrllib/ListRows.h"
#include "rctrllib/Messages.h"
#include "rctrllib/RCtrlContainer.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/SqlText.h"
#include "platform/gdi/TextFit.h"
#include "rdatalib/DSLabel.h"
#include "rdatalib/RSLabel.h"

JOV_IMPLEMENT_DYNCREATE(CRCtrlLabel, CRCtrl)

namespace {
const QString kSource = QStringLiteral("RCtrlLabel");
// TA_LEFT and TA_TOP are zero and TA_CENTER contains the TA_RIGHT bit, so flags have to be masked
// and compared whole; testing a single bit would take centred text for right-aligned.
constexpr unsigned kHorizontal = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr unsigned kVertical = TA_TOP | TA_BOTTOM | TA_BASELINE;

unsigned HorizontalFromCode(int code)
{
    // Codes other than 0 and 2 give centre, so an unexpected stored code still yields a usable
    // flag.
    return code == 0 ? TA_LEFT : code == 2 ? TA_RIGHT : TA_CENTER;
}
unsigned VerticalFromCode(int code)
{
    return code == 1 ? TA_BASELINE : code == 2 ? TA_BOTTOM : TA_TOP;
}

unsigned char HorizontalCode(unsigned align)
{
    switch (align & kHorizontal) {
    case TA_LEFT: return 0;
    case TA_RIGHT: return 2;
    default: return 1;
    }
}

unsigned char VerticalCode(unsigned align)
{
    switch (align & kVertical) {
    case TA_TOP: return 0;
    case TA_BOTTOM: return 2;
    default: return 1;
    }
}

template <typename Row> void ReadFont(LOGFONT &lf, const Row &row)
{
    // A LOGFONT face name has room for 32 characters with its terminator, hence 31.
    lf.lfFaceName = row.m_strFontFace.left(31);
    lf.lfHeight = int(row.m_lFontHeight);
    lf.lfWeight = int(row.m_lFontWeight);
    lf.lfItalic = row.m_bFontItalic ? 1 : 0;
    lf.lfUnderline = row.m_bFontUnderline ? 1 : 0;
}
} // namespace

CRCtrlLabel::CRCtrlLabel()
{
    SetDefaultValues();
}

CRCtrlLabel::~CRCtrlLabel() = default;

void CRCtrlLabel::SetDefaultValues()
{
    CRCtrl::SetDefaultValues();
    m_nAlign = TA_CENTER | TA_TOP;
    m_lf = LOGFONT();
    m_lf.lfWeight = 0;
    m_lf.lfQuality = 0;
    m_lf.lfHeight = 15;
    m_lf.lfItalic = 1;
    m_lf.lfFaceName = QStringLiteral("Verdana");
    m_strName = GetParent() ? GetParent()->SuggestName(QStringLiteral("Label")) : QStringLiteral("Label");
    m_strText = m_strName;
}

long CRCtrlLabel::OnLoad(CDaoDatabase *pDatabase, QString controlID, QString instanceID)
{
    CRSLabel definition(pDatabase);
    CDSLabel instance(pDatabase);
    const long r = OpenTables(definition, instance, controlID, instanceID);
    // Other results go on to the reading below and are returned unchanged at the end.
    if (r < 0 || r == RC_ROW_MISSING)
        return r;
    ReadFont(m_lf, definition);
    m_strText = definition.m_strText;
    m_nAlign = HorizontalFromCode(definition.m_byHAlign) | VerticalFromCode(definition.m_byVAlign);
    definition.Close();
    if (instance.IsOpen()) {
        if (instance.m_bUseFont)
            ReadFont(m_lf, instance);
        // Replaces the horizontal part and keeps the vertical one: right and bottom with instance
        // code 0 becomes left and bottom.
        if (instance.m_bUseHAlign)
            m_nAlign = (m_nAlign & kVertical) | HorizontalFromCode(instance.m_byHAlign);
        if (instance.m_bUseText)
            m_strText = instance.m_strText;
        if (instance.m_bUseVAlign)
            m_nAlign = (m_nAlign & kHorizontal) | VerticalFromCode(instance.m_byVAlign);
        instance.Close();
    }
    return r;
}

long CRCtrlLabel::OnSave(CDaoDatabase *pDatabase) const
{
    CRSLabel row(pDatabase);
    return SaveDefinitionRow(row, kSource, row.GetDefaultSQL(), [&] {
        row.m_strFontFace = m_lf.lfFaceName;
        row.m_lFontHeight = m_lf.lfHeight;
        row.m_bFontItalic = m_lf.lfItalic ? TRUE : FALSE;
        row.m_lFontWeight = m_lf.lfWeight;
        row.m_bFontUnderline = m_lf.lfUnderline ? TRUE : FALSE;
        row.m_strText = m_strText;
        row.m_byHAlign = HorizontalCode(m_nAlign);
        row.m_byVAlign = VerticalCode(m_nAlign);
    });
}

void CRCtrlLabel::OnBeforeDraw(CDC *pDC)
{
    m_rcLogical = CRect(0, 0, m_rcDraw.Width(), m_rcDraw.Height());
    CRCtrl::OnBeforeDraw(pDC);
}

void CRCtrlLabel::OnDraw(CDC *pDC)
{
    CFont font;
    font.CreateFontIndirect(&m_lf);
    CFont *old = pDC->SelectObject(&font);
    pDC->SetTextAlign(m_nAlign);
    pDC->SetTextColor(RGB(0, 0, 0));
    CRect rect = m_rcDevice;
    pDC->DPtoLP(&rect);
    // The anchor must match the flag given to SetTextAlign: for a rectangle from 0 to 20, top text
    // hangs from 0, bottom text stands on 20 and baseline text sits on 10.
    int y = rect.top;
    if ((m_nAlign & kVertical) == TA_BOTTOM)
        y = rect.bottom;
    else if ((m_nAlign & kVertical) == TA_BASELINE)
        y = (rect.top + rect.bottom) / 2;
    // A text longer than the label (a 200-character name) is fitted to it; the clip keeps
    // its height there too.
    pDC->IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    FitTextOut(pDC, rect.left, rect.right, y, m_strText);
    // The local font is deleted on return, and GDI can't properly delete a font that is still
    // selected.
    if (old)
        pDC->SelectObject(old);
}
