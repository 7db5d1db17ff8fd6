// Question lists and the stored record of the operators.

#include "app/database/CategoryValue.h"
#include "app/groups/Operator.h"
#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorFrequency.h"
#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorValue.h"
#include "platform/base/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The archive is closed before the bytes are taken, so anything it still holds back reaches the
// buffer first.
QByteArray Store(const COperator &op)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    ar.WriteObject(&op);
    ar.Close();
    return buffer.data();
}

// The result is typed as the base class whatever was stored. Callers check it for null, then use
// the runtime class or a dynamic_cast to see which operator came back.
std::unique_ptr<COperator> Load(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    return ar.ReadObject<COperator>();
}

// Spells a 32-bit value as the archive stores it, low byte first: 89 becomes 59 00 00 00 in hex
// and -1 becomes ff ff ff ff. The cast to unsigned keeps the shifts free of sign bits.
QByteArray Int(int value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((unsigned(value) >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

TEST(OperatorQuestions, TheListsOfferTheMaskedTypesInTypeOrder)
{
    CChoiceList combo;
    // The second argument is the type to select. The list holds the mean and then the count, so
    // OT_COUNT is found at position 1.
    COperator::FillQuestionCombo(&combo, OT_COUNT, OO_MEAN | OO_COUNT, FALSE);
    EXPECT_EQ(combo.m_aTexts, (QList<QString>{QStringLiteral("What is the average?"), QStringLiteral("How many?")}));
    EXPECT_EQ(combo.m_aData, (QList<int>{OT_MEAN, OT_COUNT}));
    EXPECT_EQ(combo.m_nSelected, 1);
    // The mask 0x05 does not offer this type, so the plain list selects nothing.
    COperator::FillQuestionCombo(&combo, OT_PERCENT_ABOVE, 0x05, FALSE);
    EXPECT_EQ(combo.m_nSelected, -1);
    // The chart list selects an entry even for a type that is not offered: the second of its two
    // entries here, and the first one for -3.
    COperator::FillQuestionComboForChart(&combo, OT_PERCENT_ABOVE, 0x05, FALSE);
    EXPECT_EQ(combo.m_nSelected, 1);
    COperator::FillQuestionComboForChart(&combo, -3, 0x05, FALSE);
    EXPECT_EQ(combo.m_nSelected, 0);
    COperator::FillQuestionCombo(&combo, 1, 0x3F, TRUE);
    EXPECT_EQ(combo.m_aData, (QList<int>{OT_MEAN, OT_PERCENT_ABOVE, OT_COUNT, OT_MEDIAN, OT_PERCENT, OT_TOTAL}));
    EXPECT_EQ(combo.m_nSelected, 1);

    // Positions count within the masked list, not within all types. The mask 0x05 offers two
    // entries, so position 2 is already past the end and gives OT_NONE, as -1 does.
    EXPECT_EQ(COperator::QuestionIndexToType(1, 0x05), OT_COUNT);
    EXPECT_EQ(COperator::QuestionIndexToType(2, 0x05), OT_NONE);
    EXPECT_EQ(COperator::QuestionIndexToType(-1, 0x05), OT_NONE);
    QString text;
    COperator::GetQuestionText(text, OT_PERCENT_ABOVE);
    EXPECT_EQ(text, QStringLiteral("What percent scored at or above:  ?"));
    // The text still holds the question from the previous call, so this also shows that an unknown
    // type clears it.
    COperator::GetQuestionText(text, 15);
    EXPECT_TRUE(text.isEmpty());
}

TEST(OperatorRecord, EveryTypeIsCreatedByItsCodeAndReadBackAsItsClass)
{
    const struct
    {
        int type;
        // OT_TOTAL has no class of its own and is created as a plain COperator, so its type code
        // has to survive in the record as well as the class name.
        const char *className;
    } types[] = {
        {OT_MEAN, "CMean"},
        {OT_MAX, "CMax"},
        {OT_MIN, "CMin"},
        {OT_PERCENT_ABOVE, "CPercentAbove"},
        {OT_COUNT, "CCount"},
        {OT_FREQUENCY, "CFrequency"},
        {OT_STANDARD_DEVIATION, "CStandardDeviation"},
        {OT_MEDIAN, "CMedian"},
        {OT_FREQUENCY_TABLE, "CTopSecretFrequencyTableOperator"},
        {OT_PERCENTILE, "CPercentile"},
        {OT_PERCENT, "CPercent"},
        {OT_HISTOGRAM, "CHistogramOperator"},
        {OT_TOTAL, "COperator"},
        {OT_BETWEEN, "COpBetween"},
    };
    EXPECT_FALSE(COperator::CreateOperator(OT_NONE));
    EXPECT_FALSE(COperator::CreateOperator(15));
    for (const auto &t : types) {
        SCOPED_TRACE(t.className);
        std::unique_ptr<COperator> op = COperator::CreateOperator(t.type);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->GetType(), t.type);
        op->SetVariable(89, 0);
        // Index 1 lies past the single variable a new operator has, so this call grows the count
        // to the 2 expected after loading.
        op->SetVariable(114, 1);
        op->SetYear(2003, 1);
        op->SetUseYear(TRUE);
        op->SetDefaultYear(2002);
        std::unique_ptr<COperator> back = Load(Store(*op));
        ASSERT_TRUE(back);
        // Compares the characters of the names, as the two pointers come from different places.
        EXPECT_STREQ(back->GetRuntimeClass()->m_lpszClassName, t.className);
        EXPECT_EQ(back->GetType(), t.type);
        EXPECT_EQ(back->GetVariableCount(), 2);
        EXPECT_EQ(back->GetVariable(1), 114);
        // Only variable 1 was given a year, so variable 0 must come back with 0.
        EXPECT_EQ(back->GetYear(0), 0);
        EXPECT_EQ(back->GetYear(1), 2003);
        EXPECT_TRUE(back->GetUseYear());
        EXPECT_EQ(back->GetDefaultYear(), 2002);
        EXPECT_EQ(back->GetRowCount(), 0);
    }
}

TEST(OperatorRecord, ACountIsStoredFieldByField)
{
    CCount count;
    count.SetVariable(89, 0);
    count.SetYear(2001, 0);
    // This is the MFC archive header for an object: ffff announces a class not met before in the
    // archive, 0000 is its schema number, and 0600 is the length 6 of the name that follows
    // without a terminator.
    QByteArray expected = QByteArray::fromHex("ffff0000") + QByteArray::fromHex("0600") + "CCount";
    expected += Int(OT_COUNT) + Int(1) + Int(0) + Int(0);
    // Variables and years are two separate arrays, each with a 16-bit count of 1 in front of its
    // 32-bit values.
    expected += QByteArray::fromHex("0100") + Int(89) + QByteArray::fromHex("0100") + Int(2001);
    expected += Int(-1);
    EXPECT_EQ(Store(count).toHex(), expected.toHex());
}

TEST(OperatorRecord, TheOwnFieldsOfPercentAboveAndHistogramFollowTheBaseRecord)
{
    CPercentAbove above;
    // Makes room for two variables before the cut scores are set, one for each of them.
    above.SetVariable(89, 1);
    above.SetCutScore(50, 0);
    above.SetCutScore(70, 1);
    std::unique_ptr<COperator> back = Load(Store(above));
    auto *aboveBack = dynamic_cast<CPercentAbove *>(back.get());
    ASSERT_TRUE(aboveBack);
    EXPECT_EQ(aboveBack->GetCutScore(0), 50);
    EXPECT_EQ(aboveBack->GetCutScore(1), 70);

    CHistogramOperator histogram;
    histogram.SetBinWidth(2.5f);
    histogram.SetUpperBound(99.0f);
    histogram.SetLowerBound(1.0f);
    histogram.SetBinCount(40);
    histogram.SetOrigin(0.5f);
    // The operator's own fields are the last thing written, so the end of the bytes can be checked
    // without spelling out the base record. The order is width, upper bound, lower bound, bin
    // count and origin, with the upper bound before the lower.
    const QByteArray bytes = Store(histogram);
    float width = 2.5f, upper = 99.0f, lower = 1.0f, origin = 0.5f;
    QByteArray tail;
    tail.append(reinterpret_cast<const char *>(&width), 4).append(reinterpret_cast<const char *>(&upper), 4);
    tail.append(reinterpret_cast<const char *>(&lower), 4).append(Int(40));
    tail.append(reinterpret_cast<const char *>(&origin), 4);
    EXPECT_TRUE(bytes.endsWith(tail));
    back = Load(bytes);
    auto *histogramBack = dynamic_cast<CHistogramOperator *>(back.get());
    ASSERT_TRUE(histogramBack);
    // All the values chosen are exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(histogramBack->GetBinWidth(), 2.5f);
    EXPECT_EQ(histogramBack->GetUpperBound(), 99.0f);
    EXPECT_EQ(histogramBack->GetLowerBound(), 1.0f);
    EXPECT_EQ(histogramBack->GetBinCount(), 40);
    EXPECT_EQ(histogramBack->GetOrigin(), 0.5f);
}

TEST(OperatorRecord, SettersPastTheEndGrowTheDimensionAndDropWhatWasSet)
{
    CMean mean;
    EXPECT_EQ(mean.GetVariableCount(), 1);
    EXPECT_EQ(mean.GetVariable(0), 0);
    mean.SetVariable(89, 0);
    mean.SetYear(2001, 0);
    // Index 2 is past the end, so the operator grows to three variables and starts them afresh:
    // the 89 set before is gone, while the year given in this very call is kept.
    mean.SetYear(2002, 2);
    EXPECT_EQ(mean.GetVariableCount(), 3);
    EXPECT_EQ(mean.GetVariable(0), 0);
    EXPECT_EQ(mean.GetYear(2), 2002);
    // Reading past the end returns -1 and does not grow anything.
    EXPECT_EQ(mean.GetVariable(3), -1);
    CCount count;
    // Even a null filter grows the number of rows, to index plus one.
    count.SetRowFilter(nullptr, 2);
    EXPECT_EQ(count.GetRowCount(), 3);
}
