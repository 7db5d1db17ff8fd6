/*
 * Loads and saves two shared resources, a legend with its item texts and a palette with its
 * colours, each held as a header row plus child rows that carry a position. Both classes take the
 * same path. Load finds the header, reads the children in [Sort] order and only then fills the
 * object. Save checks the list length and the description, then rewrites header and children
 * inside one CSaveTransaction. The object's identifier links the rows and decides whether Save
 * adds a header or edits one. A CException is logged here and reaches the caller as a return code.
 */
#include "rctrllib/RLegend.h"

#include "rctrllib/Messages.h"
#include "rctrllib/ResourceRows.h"
#include "rctrllib/SaveTransaction.h"

#include "platform/dao/DaoDatabase.h"
#include "platform/dao/SqlText.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSLegendItems.h"
#include "rdatalib/RSLegends.h"
#include "rdatalib/RSPaletteColors.h"
#include "rdatalib/RSPalettes.h"

using namespace resource_rows;

JOV_IMPLEMENT_DYNCREATE(CRLegend, CObject)
JOV_IMPLEMENT_DYNCREATE(CRPalette, CObject)

namespace {
const QString kLegendSource = QStringLiteral("RLegend");
const QString kPaletteSource = QStringLiteral("RPalette");

// Logs the refusal and supplies the return value of Save. The position is one byte, so 256 items
// take 0 to 255, and a 257th would wrap to 0 and tie with the first.
long TooLong(CDaoDatabase *pDatabase, const QString &source, const QString &id, qsizetype count)
{
    LogErrorF(ErrorLogPath(pDatabase), source, __LINE__,
              QStringLiteral("A list of %d items cannot be stored; at most %d are kept in order.  ID='%s'"), int(count),
              kMaxListItems, id);
    return E_FAIL;
}
} // namespace

// The new identifier matches no stored row, so the first Save adds one; Load replaces it with the
// stored identifier.
CRLegend::CRLegend() : m_strLegendID(NewGuidText()) {}
CRLegend::~CRLegend() = default;

long CRLegend::Load(CDaoDatabase *pDatabase, QString legendID)
{
    // Declared outside the try so that the handler can still reach and close them.
    CRSLegends header(pDatabase);
    CRSLegendItems items(pDatabase);
    try {
        if (!OpenAll(pDatabase, kLegendSource, {&header, &items}))
            return RC_OPEN_FAILED;
        header.m_strFilter = QStringLiteral("[Legend ID] = ") + QuoteSqlText(legendID);
        header.Requery();
        if (header.IsEOF()) {
            CloseAll({&header, &items});
            LogErrorF(ErrorLogPath(pDatabase), kLegendSource, __LINE__,
                      QStringLiteral("Could not find a legend record with ID='%s'."), legendID);
            return RC_NOT_FOUND;
        }
        // The child table has a key column of the same name, so the header's filter text serves it
        // unchanged.
        items.m_strFilter = header.m_strFilter;
        items.m_strSort = QStringLiteral("[Sort]");
        items.Requery();
        QStringList texts;
        for (; !items.IsEOF(); items.MoveNext())
            texts.append(items.m_strText);
        // Assigned only after both tables have been read, so a missing row or a failed read leaves
        // the object as it was.
        m_strLegendID = header.m_strLegendID;
        m_strDescription = header.m_strDescription;
        m_strTitle = header.m_strTitle;
        m_aItems = texts;
        CloseAll({&header, &items});
        return RC_OK;
    } catch (const CException &e) {
        CloseAll({&header, &items});
        LogError(ErrorLogPath(pDatabase), kLegendSource, __LINE__, GetExceptionText(e));
        return RC_OPEN_FAILED;
    }
}

long CRLegend::Save(CDaoDatabase *pDatabase) const
{
    // Refused before a recordset is open or a transaction started, so there is nothing to close or
    // undo.
    if (m_aItems.size() > kMaxListItems)
        return TooLong(pDatabase, kLegendSource, m_strLegendID, m_aItems.size());
    CRSLegends header(pDatabase);
    CRSLegendItems items(pDatabase);
    if (!OpenAll(pDatabase, kLegendSource, {&header, &items}))
        return RC_OPEN_FAILED;
    try {
        // This check puts its own filter on header, which is why Save filters and requeries again
        // below before it looks for its own row.
        if (DescriptionTaken(header, QStringLiteral("Legend ID"), m_strLegendID, m_strDescription)) {
            CloseAll({&header, &items});
            LogErrorF(ErrorLogPath(pDatabase), kLegendSource, __LINE__,
                      QStringLiteral("Legend description is not unique.  ID='%s'   DESC='%s'"), m_strLegendID,
                      m_strDescription);
            return E_FAIL;
        }
        // Its scope ends with the try block: an exception destroys it during unwinding, so the
        // rollback has been attempted before the handler closes the recordsets.
        CSaveTransaction transaction(pDatabase);
        header.m_strFilter = QStringLiteral("[Legend ID] = ") + QuoteSqlText(m_strLegendID);
        header.Requery();
        // The key is written only for a new row; an edited row already bears it, since the filter
        // found it by that key.
        if (header.IsEOF()) {
            header.AddNew();
            header.m_strLegendID = m_strLegendID;
        } else {
            header.Edit();
        }
        header.m_strDescription = m_strDescription;
        header.m_strTitle = m_strTitle;
        header.Update();
        // The old items are removed rather than matched up: saving three items over five would
        // otherwise leave the five old rows beside the new ones. dbFailOnError makes a failed
        // delete throw, so the inserts do not run on top of old rows.
        pDatabase->Execute(QStringLiteral("DELETE FROM [Legend Items] WHERE [Legend ID] = ") +
                               QuoteSqlText(m_strLegendID),
                           dbFailOnError);
        for (qsizetype i = 0; i < m_aItems.size(); ++i) {
            items.AddNew();
            items.m_strLegendID = m_strLegendID;
            // Cannot wrap, because the size check at the top keeps i at 255 or below.
            items.m_bySort = static_cast<unsigned char>(i);
            items.m_strText = m_aItems[i];
            items.Update();
        }
        transaction.Commit();
    } catch (const CException &e) {
        CloseAll({&header, &items});
        LogError(ErrorLogPath(pDatabase), kLegendSource, __LINE__,
                 FormatResString(IDS_SAVE_CONTROL, header.GetDefaultSQL(), m_strLegendID, GetExceptionText(e)));
        return E_FAIL;
    }
    CloseAll({&header, &items});
    return RC_OK;
}

// Palettes built with a nonzero argument share one identifier, so saving any of them writes to the
// same row.
CRPalette::CRPalette(int builtIn) : m_strPaletteID(builtIn ? DefaultPaletteID() : NewGuidText()) {}
CRPalette::~CRPalette() = default;

long CRPalette::Load(CDaoDatabase *pDatabase, QString paletteID)
{
    CRSPalettes header(pDatabase);
    CRSPaletteColors colours(pDatabase);
    try {
        if (!OpenAll(pDatabase, kPaletteSource, {&header, &colours}))
            return RC_OPEN_FAILED;
        header.m_strFilter = QStringLiteral("[Palette ID] = ") + QuoteSqlText(paletteID);
        header.Requery();
        if (header.IsEOF()) {
            CloseAll({&header, &colours});
            LogErrorF(ErrorLogPath(pDatabase), kPaletteSource, __LINE__,
                      QStringLiteral("Could not find a palette record with ID='%s'."), paletteID);
            return RC_NOT_FOUND;
        }
        colours.m_strFilter = header.m_strFilter;
        colours.m_strSort = QStringLiteral("[Sort]");
        colours.Requery();
        // Collected apart from m_aColors so that an exception midway does not leave the object
        // with half a palette.
        std::vector<int> list;
        for (; !colours.IsEOF(); colours.MoveNext())
            list.push_back(int(colours.m_lColor));
        m_strPaletteID = header.m_strPaletteID;
        m_strDescription = header.m_strDescription;
        m_aColors = list;
        CloseAll({&header, &colours});
        return RC_OK;
    } catch (const CException &e) {
        CloseAll({&header, &colours});
        LogError(ErrorLogPath(pDatabase), kPaletteSource, __LINE__, GetExceptionText(e));
        return RC_OPEN_FAILED;
    }
}

long CRPalette::Save(CDaoDatabase *pDatabase) const
{
    if (m_aColors.size() > std::size_t(kMaxListItems))
        return TooLong(pDatabase, kPaletteSource, m_strPaletteID, qsizetype(m_aColors.size()));
    CRSPalettes header(pDatabase);
    CRSPaletteColors colours(pDatabase);
    if (!OpenAll(pDatabase, kPaletteSource, {&header, &colours}))
        return RC_OPEN_FAILED;
    try {
        if (DescriptionTaken(header, QStringLiteral("Palette ID"), m_strPaletteID, m_strDescription)) {
            CloseAll({&header, &colours});
            LogErrorF(ErrorLogPath(pDatabase), kPaletteSource, __LINE__,
                      QStringLiteral("Palette description is not unique.  ID='%s'   DESC='%s'"), m_strPaletteID,
                      m_strDescription);
            return E_FAIL;
        }
        CSaveTransaction transaction(pDatabase);
        header.m_strFilter = QStringLiteral("[Palette ID] = ") + QuoteSqlText(m_strPaletteID);
        header.Requery();
        if (header.IsEOF()) {
            header.AddNew();
            header.m_strPaletteID = m_strPaletteID;
        } else {
            header.Edit();
        }
        header.m_strDescription = m_strDescription;
        header.Update();
        pDatabase->Execute(QStringLiteral("DELETE FROM [Palette Colors] WHERE [Palette ID] = ") +
                               QuoteSqlText(m_strPaletteID),
                           dbFailOnError);
        // List order becomes the stored position. An empty list makes no pass and leaves a palette
        // with a header row and no colours.
        for (std::size_t i = 0; i < m_aColors.size(); ++i) {
            colours.AddNew();
            colours.m_strPaletteID = m_strPaletteID;
            colours.m_lColor = m_aColors[i];
            colours.m_bySort = static_cast<unsigned char>(i);
            colours.Update();
        }
        // Must stay the last step of the try: an exception before it rolls back the header change
        // and the deletion of the old colours together.
        transaction.Commit();
    } catch (const CException &e) {
        CloseAll({&header, &colours});
        LogError(ErrorLogPath(pDatabase), kPaletteSource, __LINE__,
                 FormatResString(IDS_SAVE_CONTROL, header.GetDefaultSQL(), m_strPaletteID, GetExceptionText(e)));
        return E_FAIL;
    }
    CloseAll({&header, &colours});
    return RC_OK;
}
