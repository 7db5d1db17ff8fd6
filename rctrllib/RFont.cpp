/*
 * Keeps a font description as a LOGFONT, moves it to and from its database row and creates GDI
 * fonts from it. The identifier links object and row: a new object gets a fresh one, so its first
 * save adds a row, whereas a loaded object takes over the stored one and later saves edit that
 * row. Load and Save turn the database exceptions they catch into return codes.
 */
#include "rctrllib/RFont.h"

#include "rctrllib/ErrorLog.h"
#include "rctrllib/Messages.h"

#include "platform/dao/SqlText.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSFonts.h"

JOV_IMPLEMENT_DYNCREATE(CRFont, CObject)

namespace {
const QString kSource = QStringLiteral("RFont");
// GDI allows 32 characters for a face name including the terminating null, hence 31 here. Both
// Load and Save cut to this length.
constexpr int kFaceNameLength = 31;
} // namespace

CRFont::CRFont() : m_strFontID(NewGuidText())
{
    m_lf.lfHeight = 10;
    m_lf.lfWeight = FW_NORMAL;
    m_lf.lfFaceName = QStringLiteral("Verdana");
}

CRFont::~CRFont() = default;

long CRFont::Load(CDaoDatabase *pDatabase, QString fontID)
{
    try {
        CRSFonts row(pDatabase);
        row.m_strFilter = QStringLiteral("[Font ID] = ") + QuoteSqlText(fontID);
        try {
            row.Open();
        } catch (const CException &) {
            return RC_OPEN_FAILED;
        }
        if (row.IsEOF()) {
            row.Close();
            return RC_NOT_FOUND;
        }
        // Members are assigned only from here on, so a missing row leaves the object as it was.
        m_strFontID = row.m_strFontID;
        m_strDescription = row.m_strDescription;
        m_bPointFont = row.m_bPointFont ? TRUE : FALSE;
        // Resets the fields that have no column, so that none survive from the font held before.
        m_lf = LOGFONT();
        m_lf.lfFaceName = row.m_strFaceName.left(kFaceNameLength);
        m_lf.lfHeight = int(row.m_lHeight);
        m_lf.lfWidth = int(row.m_lWidth);
        // The orientation column carries lfEscapement in both directions, in tenths of a degree:
        // 900 is text turned by 90 degrees.
        m_lf.lfEscapement = int(row.m_lOrientation);
        m_lf.lfWeight = int(row.m_lWeight);
        m_lf.lfItalic = row.m_bItalic ? 1 : 0;
        m_lf.lfUnderline = row.m_bUnderline ? 1 : 0;
        m_lf.lfStrikeOut = row.m_bStrikeOut ? 1 : 0;
        row.Close();
        return RC_OK;
    } catch (const CException &) {
        return RC_OPEN_FAILED;
    }
}

long CRFont::Save(CDaoDatabase *pDatabase) const
{
    CRSFonts row(pDatabase);
    try {
        row.Open();
    } catch (const CException &) {
        return RC_OPEN_FAILED;
    }
    try {
        // Leaves out the font's own row, so saving it again under an unchanged description passes;
        // the same description on another row refuses the save before anything is written.
        row.m_strFilter = QStringLiteral("[Description] = ") + QuoteSqlText(m_strDescription) +
                          QStringLiteral(" AND [Font ID] <> ") + QuoteSqlText(m_strFontID);
        row.Requery();
        if (!row.IsEOF()) {
            row.Close();
            LogErrorF(ErrorLogPath(pDatabase), kSource, __LINE__,
                      QStringLiteral("Font description is not unique.  ID='%s'   DESC='%s'"), m_strFontID,
                      m_strDescription);
            return E_FAIL;
        }
        // Replaces the uniqueness filter; after the requery, an empty result means the font is new
        // and must be added.
        row.m_strFilter = QStringLiteral("[Font ID] = ") + QuoteSqlText(m_strFontID);
        row.Requery();
        if (row.IsEOF()) {
            row.AddNew();
            row.m_strFontID = m_strFontID;
        } else {
            row.Edit();
        }
        row.m_strDescription = m_strDescription;
        row.m_bPointFont = m_bPointFont;
        row.m_lHeight = m_lf.lfHeight;
        row.m_lWidth = m_lf.lfWidth;
        row.m_lOrientation = m_lf.lfEscapement;
        row.m_lWeight = m_lf.lfWeight;
        row.m_bItalic = m_lf.lfItalic ? TRUE : FALSE;
        row.m_bUnderline = m_lf.lfUnderline ? TRUE : FALSE;
        row.m_bStrikeOut = m_lf.lfStrikeOut ? TRUE : FALSE;
        row.m_strFaceName = m_lf.lfFaceName.left(kFaceNameLength);
        row.Update();
    } catch (const CException &e) {
        LogError(ErrorLogPath(pDatabase), kSource, __LINE__,
                 FormatResString(IDS_SAVE_CONTROL, row.GetDefaultSQL(), m_strFontID, GetExceptionText(e)));
        row.Close();
        return E_FAIL;
    }
    row.Close();
    return RC_OK;
}

std::unique_ptr<CFont> CRFont::CreateFont(CDC *pDC) const
{
    auto font = std::make_unique<CFont>();
    // A point font reads lfHeight in tenths of a point and converts it by the resolution of pDC,
    // so 120 means 12 points. Otherwise the height is in logical units and pDC is not used.
    const BOOL made = m_bPointFont ? font->CreatePointFontIndirect(&m_lf, pDC) : font->CreateFontIndirect(&m_lf);
    if (!made)
        return nullptr;
    return font;
}
