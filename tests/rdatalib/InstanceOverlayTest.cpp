/*
 * Checks how ApplyInstance lays an instance row over its definition: a set Use_ flag lets the
 * instance's values replace the definition's, and a clear flag keeps them. The cases pair a
 * definition class with its instance class, and the tests run once per pair. ReplacedColumns does
 * the work: it writes both rows with sample values of different seeds, reads them back, applies
 * the instance and lists the columns that changed. The tests compare that list with no columns,
 * all value columns, or just those that Covered names for one flag.
 */
#include "RecordTestSupport.h"
#include "ReportsDb.h"

#include "rdatalib/InstanceOverlay.h"
#include "rdatalib/RDataLib.h"

#include "rdatalib/DS5050Bar.h"
#include "rdatalib/DSBarChart.h"
#include "rdatalib/DSCompareList.h"
#include "rdatalib/DSFloatBar.h"
#include "rdatalib/DSFloatBarChart.h"
#include "rdatalib/DSHorzThermGroup.h"
#include "rdatalib/DSLabel.h"
#include "rdatalib/DSMultiBar.h"
#include "rdatalib/DSOdometer.h"
#include "rdatalib/DSPctBarGroup.h"
#include "rdatalib/DSPieChart.h"
#include "rdatalib/DSSpeedPct.h"
#include "rdatalib/DSTextField.h"
#include "rdatalib/DSTherm.h"
#include "rdatalib/DSThermGroup.h"
#include "rdatalib/DSYN.h"
#include "rdatalib/RS5050Bar.h"
#include "rdatalib/RSBarChart.h"
#include "rdatalib/RSCompareList.h"
#include "rdatalib/RSFloatBar.h"
#include "rdatalib/RSFloatBarChart.h"
#include "rdatalib/RSHorzThermGroup.h"
#include "rdatalib/RSLabel.h"
#include "rdatalib/RSMultiBar.h"
#include "rdatalib/RSOdometer.h"
#include "rdatalib/RSPctBarGroup.h"
#include "rdatalib/RSPieChart.h"
#include "rdatalib/RSSpeedPct.h"
#include "rdatalib/RSTextField.h"
#include "rdatalib/RSTherm.h"
#include "rdatalib/RSThermGroup.h"
#include "rdatalib/RSYN.h"

#include <functional>
#include <map>

namespace {

struct OverlayCase;
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlayCase. Failure messages then show the class name instead of a dump of bytes.
void PrintTo(const OverlayCase &c, std::ostream *os);

struct OverlayCase
{
    QString instanceClass;
    std::function<void(CDaoRecordset &definition, CDaoRecordset &instance)> apply;
};

void PrintTo(const OverlayCase &c, std::ostream *os)
{
    *os << c.instanceClass.toStdString();
}

// The lambda captures nothing and keeps the two types in its casts, so one signature serves all
// pairs. static_cast checks nothing at run time: Definition must be the class that the catalog
// gives as definitionClass for instanceClass, or the cast is undefined behaviour.
template <class Definition, class Instance> OverlayCase Overlay(const char *instanceClass)
{
    return {QString::fromLatin1(instanceClass), [](CDaoRecordset &d, CDaoRecordset &i) {
                ApplyInstance(static_cast<Definition &>(d), static_cast<Instance &>(i));
            }};
}

// Built on first use, so the list is ready when the suite is instantiated. The names also become
// test name suffixes, so they must be unique and hold only letters, digits and underscores.
const std::vector<OverlayCase> &OverlayCases()
{
    static const std::vector<OverlayCase> cases = {
        Overlay<CRS5050Bar, CDS5050Bar>("CDS5050Bar"),
        Overlay<CRSBarChart, CDSBarChart>("CDSBarChart"),
        Overlay<CRSCompareList, CDSCompareList>("CDSCompareList"),
        Overlay<CRSFloatBar, CDSFloatBar>("CDSFloatBar"),
        Overlay<CRSFloatBarChart, CDSFloatBarChart>("CDSFloatBarChart"),
        Overlay<CRSHorzThermGroup, CDSHorzThermGroup>("CDSHorzThermGroup"),
        Overlay<CRSLabel, CDSLabel>("CDSLabel"),
        Overlay<CRSMultiBar, CDSMultiBar>("CDSMultiBar"),
        Overlay<CRSOdometer, CDSOdometer>("CDSOdometer"),
        Overlay<CRSPctBarGroup, CDSPctBarGroup>("CDSPctBarGroup"),
        Overlay<CRSPieChart, CDSPieChart>("CDSPieChart"),
        Overlay<CRSSpeedPct, CDSSpeedPct>("CDSSpeedPct"),
        Overlay<CRSTextField, CDSTextField>("CDSTextField"),
        Overlay<CRSTherm, CDSTherm>("CDSTherm"),
        Overlay<CRSThermGroup, CDSThermGroup>("CDSThermGroup"),
        Overlay<CRSYN, CDSYN>("CDSYN"),
    };
    return cases;
}

// The columns a flag covers: its own column, or the group it stands for.
QStringList Covered(const QString &flag)
{
    static const std::map<QString, QStringList> groups = {
        {"Use_Font", {"FontFace", "FontWeight", "FontItalic", "FontUnderline", "FontHeight"}},
        {"Use_TitleFont", {"TitleFace", "TitleWeight", "TitleItalic", "TitleUnderline", "TitleHeight"}},
        {"Use_FieldFont", {"FieldFace", "FieldWeight", "FieldItalic", "FieldUnderline", "FieldHeight"}},
        {"Use_BiColor", {"BiColor", "PriColor", "CmpColor"}},
        {"Use_Legend", {"Legend ID"}},
        {"Use_Palette", {"Palette ID"}},
        {"Use_Scale", {"Scale ID"}},
    };
    const auto group = groups.find(flag);
    // A flag outside the map loses the four characters of its "Use_" prefix, so a flag Use_Width
    // would stand for the column Width.
    return group != groups.end() ? group->second : QStringList{flag.mid(4)};
}

// Keys receive identifiers instead of sample values and are left out of the comparison. Palette
// ID, Scale ID and Legend ID are not keys here, because a flag can replace them.
bool IsKey(const FieldRef &field)
{
    return field.column == QLatin1String("Control ID") || field.column == QLatin1String("Instance ID");
}

class InstanceOverlay : public ReportsDbTest, public ::testing::WithParamInterface<OverlayCase>
{
protected:
    const RecordInfo &Instance() const { return RecordByClass(GetParam().instanceClass); }
    const RecordInfo &Definition() const { return RecordByClass(Instance().definitionClass); }

    QStringList Flags() const
    {
        QStringList flags;
        for (const FieldRef &field : Instance().fields)
            if (field.column.startsWith(QLatin1String("Use_")))
                flags << field.column;
        return flags;
    }

    // Writes a definition row (values of seed 1) and an instance row (values of seed 2, the
    // given flags set), reads both back, applies the instance and returns the columns whose
    // definition value changed to the instance's.
    QStringList ReplacedColumns(const QStringList &setFlags)
    {
        // New identifiers for each call keep the filters below to this call's rows; one test calls
        // this once per flag on the same database.
        const QString controlId = NewGuidText();
        const QString instanceId = NewGuidText();
        const RecordInfo &def = Definition();
        const RecordInfo &inst = Instance();

        auto defWriter = def.make(&m_db);
        defWriter->Open();
        defWriter->AddNew();
        for (const FieldRef &field : def.fields)
            field.set(*defWriter, IsKey(field) ? QVariant(controlId) : SampleValue(field, 1));
        defWriter->Update();

        auto instWriter = inst.make(&m_db);
        instWriter->Open();
        instWriter->AddNew();
        for (const FieldRef &field : inst.fields) {
            if (field.column == QLatin1String("Instance ID"))
                field.set(*instWriter, instanceId);
            else if (field.column == QLatin1String("Control ID"))
                field.set(*instWriter, controlId);
            else if (field.column.startsWith(QLatin1String("Use_")))
                field.set(*instWriter, setFlags.contains(field.column));
            else
                field.set(*instWriter, SampleValue(field, 2));
        }
        instWriter->Update();

        auto definition = def.make(&m_db);
        definition->m_strFilter = QStringLiteral("[Control ID] = %1").arg(QuoteSqlText(controlId));
        definition->Open();
        auto instance = inst.make(&m_db);
        instance->m_strFilter = QStringLiteral("[Instance ID] = %1 AND [Control ID] = %2")
                                    .arg(QuoteSqlText(instanceId), QuoteSqlText(controlId));
        instance->Open();
        // A fatal ASSERT needs a function that returns void, so these two only record a failure
        // and the run goes on.
        EXPECT_FALSE(definition->IsEOF());
        EXPECT_FALSE(instance->IsEOF());

        GetParam().apply(*definition, *instance);

        QStringList replaced;
        for (const FieldRef &field : def.fields) {
            if (IsKey(field))
                continue;
            // SampleValue depends only on column name, kind and seed, so the instance's value can
            // be computed from the definition's field. A Long column named Sort starts at -100974
            // and becomes 200974 if replaced; a result that is neither value fails the check
            // below.
            const QString now = Canon(field.kind, field.get(*definition));
            if (now == Canon(field.kind, SampleValue(field, 2)))
                replaced << field.column;
            else
                EXPECT_EQ(now, Canon(field.kind, SampleValue(field, 1))) << field.column.toStdString();
        }
        return replaced;
    }

    QStringList ValueColumns() const
    {
        QStringList columns;
        for (const FieldRef &field : Definition().fields)
            if (!IsKey(field))
                columns << field.column;
        return columns;
    }
};

TEST_P(InstanceOverlay, FlagsClearKeepTheDefinition)
{
    EXPECT_EQ(ReplacedColumns({}), QStringList());
}

TEST_P(InstanceOverlay, FlagsSetReplaceEveryValue)
{
    // Both lists follow the field order of the definition, so they compare without sorting. A
    // value column that no flag covers keeps its seed 1 value and makes this fail.
    EXPECT_EQ(ReplacedColumns(Flags()), ValueColumns());
}

TEST_P(InstanceOverlay, EachFlagReplacesOnlyWhatItCovers)
{
    for (const QString &flag : Flags()) {
        QStringList covered = Covered(flag);
        QStringList replaced = ReplacedColumns({flag});
        // Covered lists a group in its own order while ReplacedColumns follows the definition's
        // fields, so both are sorted first. A flag that spills over into another column fails just
        // like one that misses a column of its group.
        covered.sort();
        replaced.sort();
        EXPECT_EQ(replaced, covered) << flag.toStdString();
    }
}

TEST_P(InstanceOverlay, InstanceHoldsEveryValueColumnOfTheDefinition)
{
    // Compares column names in the catalog only; no row is written or read.
    for (const QString &column : ValueColumns())
        EXPECT_NE(Instance().Find(column), nullptr) << column.toStdString();
}

INSTANTIATE_TEST_SUITE_P(All, InstanceOverlay, ::testing::ValuesIn(OverlayCases()),
                         [](const ::testing::TestParamInfo<OverlayCase> &info) {
                             return info.param.instanceClass.toStdString();
                         });

} // namespace
