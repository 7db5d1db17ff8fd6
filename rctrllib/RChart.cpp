/*
 * Loads and saves what the chart kinds have in common: the group and variable names and the
 * legend, palette and scale. A kind's load runs OpenTablesAndLoad, reads its own columns from the
 * records left open, and ends with LoadWithContents, which reaches the kind's list rows through
 * the virtual LoadContents. A save goes through SaveWithContents, which checks, writes the
 * resources and the chart's row, and then calls the virtual SaveContents. Negative results are
 * failures; other results let the work go on.
 */
#include "rctrllib/RChart.h"

#include "rctrllib/Messages.h"
#include "rctrllib/ResourceRows.h"

#include "rdatalib/DSChart.h"
#include "rdatalib/RDataLib.h"
#include "rdatalib/RSChart.h"

JOV_IMPLEMENT_DYNAMIC(CRChart, CRCtrl)

namespace {
const QString kSource = QStringLiteral("RChart");

// Loads one resource of a chart into slot, made when missing; an empty identifier removes it.
template <typename T> long LoadResource(std::unique_ptr<T> &slot, CDaoDatabase *pDatabase, const QString &id)
{
    // An empty identifier means that the chart has no such resource, so it counts as success and
    // the database is not asked.
    if (id.isEmpty()) {
        slot.reset();
        return RC_OK;
    }
    // An object already present is loaded in place rather than replaced, so pointers to it stay
    // valid across a reload.
    if (!slot)
        slot = std::make_unique<T>();
    return slot->Load(pDatabase, id);
}
} // namespace

CRChart::CRChart() = default;
CRChart::~CRChart() = default;

long CRChart::LoadLegend(CDaoDatabase *pDatabase, QString legendID)
{
    return LoadResource(m_pLegend, pDatabase, legendID);
}

long CRChart::LoadPalette(CDaoDatabase *pDatabase, QString paletteID)
{
    return LoadResource(m_pPalette, pDatabase, paletteID);
}

long CRChart::LoadScale(CDaoDatabase *pDatabase, QString scaleID)
{
    return LoadResource(m_pScale, pDatabase, scaleID);
}

void CRChart::SetDefaultValues()
{
    m_strGroupName = QStringLiteral("Group");
    m_strVariableName = QStringLiteral("Variable");
    // Fresh objects replace the old ones, so a pointer taken from these members earlier is
    // dangling afterwards. All three are non-null from here until a clear or a load with an empty
    // identifier.
    m_pLegend = std::make_unique<CRLegend>();
    m_pPalette = std::make_unique<CRPalette>();
    m_pScale = std::make_unique<CRScale>();
}

// The base has no list rows, so loading and saving them succeeds without touching the database.
// Chart kinds with rows override both methods.
long CRChart::LoadContents(CDaoDatabase *, QString, QString)
{
    return RC_OK;
}
long CRChart::SaveContents(CDaoDatabase *) const
{
    return RC_OK;
}

long CRChart::OpenTablesAndLoad(CRSChart &definition, CDSChart &instance, QString controlID, QString instanceID)
{
    CDaoDatabase *pDatabase = definition.m_pDatabase;
    const long opened = OpenTables(definition, instance, controlID, instanceID);
    if (opened < 0)
        return opened;
    // This status is not negative, so callers cannot tell it from success by sign. They test
    // whether the definition is still open, which is why it is closed here.
    if (opened == RC_ROW_MISSING) {
        definition.Close();
        return RC_ROW_MISSING;
    }
    long status = RC_OK;
    m_strGroupName = definition.m_strGroupName;
    m_strVariableName = definition.m_strVariableName;
    QString legendID = definition.m_strLegendID;
    QString paletteID = definition.m_strPaletteID;
    QString scaleID = definition.m_strScaleID;
    if (!instanceID.isEmpty()) {
        if (!instance.IsOpen()) {
            // Logged by OpenTables; the definition's values stand for this instance.
            status = RC_ROW_MISSING;
        } else {
            // Each flag decides for its own column whether the instance's value replaces the
            // definition's. The value is taken even when empty: a set legend flag with an empty
            // identifier removes the legend, while a cleared flag keeps the definition's legend.
            if (instance.m_bUseGroupName)
                m_strGroupName = instance.m_strGroupName;
            if (instance.m_bUseLegend)
                legendID = instance.m_strLegendID;
            if (instance.m_bUsePalette)
                paletteID = instance.m_strPaletteID;
            if (instance.m_bUseScale)
                scaleID = instance.m_strScaleID;
            if (instance.m_bUseVariableName)
                m_strVariableName = instance.m_strVariableName;
        }
    }
    const QString table = definition.GetDefaultSQL();
    // A resource that fails is logged and the next one is still tried. The failure replaces an
    // earlier RC_ROW_MISSING, so the resource problem is what the caller sees.
    auto check = [&](const char *what, long r) {
        if (r < 0) {
            Log(pDatabase, kSource, __LINE__,
                FormatResString(IDS_RESOURCE_LOAD, what, StatusBits(r), table, controlID));
            status = RC_RESOURCE_LOAD;
        }
    };
    check("legend", LoadLegend(pDatabase, legendID));
    check("palette", LoadPalette(pDatabase, paletteID));
    check("scale", LoadScale(pDatabase, scaleID));
    return status;
}

long CRChart::OpenTableAndSave(CRSChart &definition, const QString &source, const std::function<void()> &fill) const
{
    CDaoDatabase *pDatabase = definition.m_pDatabase;
    const QString table = definition.GetDefaultSQL();
    long status = RC_OK;
    // Yields the identifier to store in the chart's row: the resource's own after a good save, or
    // empty when there is no resource or its save failed. The row therefore does not name a
    // resource this save could not write.
    auto save = [&](const char *what, const auto &resource, const QString &id) {
        if (!resource)
            return QString();
        const long r = resource->Save(pDatabase);
        if (r >= 0)
            return id;
        Log(pDatabase, kSource, __LINE__, FormatResString(IDS_RESOURCE_SAVE, what, StatusBits(r), table, m_strID));
        status = RC_RESOURCE_SAVE;
        return QString();
    };
    const QString legendID = save("legend", m_pLegend, m_pLegend ? m_pLegend->m_strLegendID : QString());
    const QString paletteID = save("palette", m_pPalette, m_pPalette ? m_pPalette->m_strPaletteID : QString());
    const QString scaleID = save("scale", m_pScale, m_pScale ? m_pScale->m_strScaleID : QString());
    // The resources come first because their results decide the identifiers written here. The
    // kind's fill runs last, after the common columns are set.
    const long r = SaveDefinitionRow(definition, source, table, [&] {
        definition.m_strGroupName = m_strGroupName;
        definition.m_strLegendID = legendID;
        definition.m_strPaletteID = paletteID;
        definition.m_strScaleID = scaleID;
        definition.m_strVariableName = m_strVariableName;
        fill();
    });
    // A failed row outranks a failed resource; with the row written, RC_RESOURCE_SAVE still
    // reports the missing piece.
    return r < 0 ? r : status;
}

long CRChart::SaveWithContents(CRSChart &definition, const QString &source, const QString &outside,
                               const std::function<void()> &fill) const
{
    CDaoDatabase *pDatabase = definition.m_pDatabase;
    const QString table = definition.GetDefaultSQL();
    if (!outside.isEmpty()) {
        Log(pDatabase, source, __LINE__, FormatResString(IDS_SAVE_CONTROL, table, m_strID, outside));
        return E_FAIL;
    }
    const long r = OpenTableAndSave(definition, source, fill);
    if (r < 0)
        return r;
    // The list is touched after the chart's row has been written, so a failed row leaves the
    // stored list as it was. A failure here does not undo the row.
    const long contents = SaveContents(pDatabase);
    if (contents < 0) {
        Log(pDatabase, source, __LINE__, FormatResString(IDS_CONTENTS_SAVE, StatusBits(contents), table, m_strID));
        return RC_CHILD_SAVE_FAILED;
    }
    return r;
}

long CRChart::LoadWithContents(CDaoDatabase *pDatabase, const QString &source, const QString &table, QString controlID,
                               QString instanceID, long r)
{
    // A warning from the list rows is logged where it arises and leaves the status alone.
    return ListLoadStatus(pDatabase, source, __LINE__, table, controlID, LoadContents(pDatabase, controlID, instanceID),
                          r);
}

QString CRChart::TooManyRows(int count, const char *what)
{
    // SaveListRows casts the row index to one byte, so index 256 would be stored as 0 and spoil
    // the order. The text returned here makes SaveWithContents refuse the chart before anything is
    // written.
    if (count <= resource_rows::kMaxListItems)
        return QString();
    return QStringLiteral("%1 %2 are more than %3")
        .arg(count)
        .arg(QLatin1String(what))
        .arg(resource_rows::kMaxListItems);
}
