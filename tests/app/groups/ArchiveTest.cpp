/*
 * Pins the byte layout in which group lists and goals are stored and checks that reading gives
 * back what was written. Expected blocks are put together from Ints and Text, real ones come from
 * Serialize through Store, and Load feeds bytes back through the same Serialize. A group list is a
 * slot count, the slots with -1 for an empty one, and the current slot last; a goal ends with a
 * group list of its own. A groups file that is missing or damaged has to leave the list as if new.
 */
#include "GroupsFixture.h"

#include "app/groups/Goal.h"
#include "platform/base/Archive.h"
#include "support/ArchiveBytes.h"

#include <QBuffer>

namespace {

QByteArray Store(const std::function<void(CArchive &)> &write)
{
    return StoreBytes(write);
}

void Load(const QByteArray &bytes, const std::function<void(CArchive &)> &read)
{
    LoadBytes(bytes, read);
}

QByteArray Ints(std::initializer_list<int> values)
{
    return IntBytes(values);
}

// Stored text is one length byte followed by the characters with no closing zero: Boys becomes 04
// 42 6F 79 73, and an empty text a single zero byte. This holds for short texts only, as the
// length has to fit that byte.
QByteArray Text(const char *text)
{
    return QByteArray(1, static_cast<char>(qstrlen(text))) + QByteArray(text);
}

QByteArray Block(CFilterList &list)
{
    return Store([&](CArchive &ar) { list.Serialize(ar); });
}

} // namespace

TEST_F(GroupsDictionaryTest, AGroupListIsStoredInItsExactBlock)
{
    CFilterList fresh;
    // Two slots: slot 0 is empty (-1), slot 1 holds the group of kind 64 that a new list starts
    // with, and the final 1 makes it current.
    EXPECT_EQ(Block(fresh), Ints({2, -1, 64, 1, 1}));

    CSimpleFilter *male = Simple(kGender, 0, 1);
    male->SetName(QStringLiteral("Boys"));
    CCompoundFilter *half = m_list.NewCompoundFilter();
    half->SetName(QStringLiteral("C"));
    half->SetFirstFilter(male);
    m_list.SetCurrentFilter(half);
    // Four slots now. The compound group refers to its operands by slot, 2 for male and -1 for the
    // missing second one, and the closing 3 is the slot of half, the current group.
    const QByteArray expected = Ints({4, -1, 64, 1, 1}) + Text("Boys") + Ints({kGender, 0, 1}) + Text("") +
                                Ints({0, 1, 2}) + Text("C") + Ints({0, 2, -1, 0, 3});
    EXPECT_EQ(Block(m_list), expected);
}

TEST_F(GroupsDictionaryTest, EveryKindReadsBackAsItWasWritten)
{
    m_list.CreateVariableFiltersForColumn(&m_dictionary, kGender);
    CSimpleFilter *male = Simple(kGender, 0, 1);
    CSimpleFilter *name = Simple(kLastName, 1, 0, 0, QStringLiteral("O'Brien"));
    CCompoundFilter *both = m_list.NewCompoundFilter();
    both->SetFirstFilter(male);
    both->SetSecondFilter(name);
    both->SetConnector(1);
    CMultiFilter *multi = m_list.NewMultiFilter();
    multi->AddFilter(male);
    multi->AddFilter(Simple(kScore, 2, 50));
    CGoalTarget target(kScore, CCompareOperator(2), QStringLiteral("T"), {}, {}, 2003, 2004, 60, 0, 0, 1);
    target.SetNumber(1);
    target.SetID(4242);
    CGoalTargetFilter *targetGroup = m_list.NewGoalTargetFilter();
    targetGroup->SetFromTarget(target);
    CGoalFilter *goal = m_list.NewGoalFilter();
    // Goal groups refer to other groups by index, so these numbers stay right after reading only
    // if the slots keep their places.
    goal->SetGroupIndex(m_list.IndexOf(male));
    goal->SetMembers({m_list.IndexOf(targetGroup)});
    goal->SetGoalID(99);
    name->Delete(FALSE, FALSE, FALSE); // an empty slot in the middle, and a lost operand
    m_list.SetCurrentFilter(multi);

    const QByteArray written = Block(m_list);
    CFilterList read;
    Load(written, [&](CArchive &ar) { read.Serialize(ar); });
    // Storing the read list again has to give the same bytes; the loop below then tells which slot
    // and property differ.
    EXPECT_EQ(Block(read), written);
    ASSERT_EQ(read.GetSize(), m_list.GetSize());
    EXPECT_EQ(read.GetCurrentIndex(), m_list.GetCurrentIndex());
    for (int i = 0; i < m_list.GetSize(); ++i) {
        const CFilter *a = m_list.GetFilter(i);
        const CFilter *b = read.GetFilter(i);
        ASSERT_EQ(a == nullptr, b == nullptr) << i;
        if (!a)
            continue;
        EXPECT_EQ(a->GetType(), b->GetType()) << i;
        EXPECT_EQ(a->GetName(), b->GetName()) << i;
        EXPECT_EQ(a->IsVisible(), b->IsVisible()) << i;
        EXPECT_EQ(a->GetWhereClause(&m_dictionary), b->GetWhereClause(&m_dictionary)) << i;
    }
}

TEST_F(GroupsDictionaryTest, AMissingOrDamagedGroupsFileLeavesANewList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.flt"));
    Simple(kGender, 0, 1);
    ASSERT_TRUE(m_list.WriteFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    CFilterList fresh;
    const QByteArray freshBlock = Block(fresh);
    // An int takes 4 bytes, so mid(20) cuts the first five and the second case puts 7 where the
    // kind of slot 2 stood. Cutting 3 bytes leaves the current index at the end incomplete.
    const QByteArray damaged[] = {
        good.left(good.size() - 3), // cut short
        Ints({3, -1, 64, 1, 7}) + good.mid(20), // a kind that does not exist
        Ints({-5}), // a negative slot count
        Ints({2, 64, 1, 64, 1, 1}), // a group in slot 0
        good + QByteArray("junk"), // bytes past the block
    };
    for (const QByteArray &bytes : damaged) {
        CFilterList list;
        Simple(kScore, 0, 1); // the list held groups before
        list.NewSimpleFilter();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // A failed read may leave neither half-read groups nor the one added before: the list then
        // stores the same bytes as a new one.
        EXPECT_FALSE(list.ReadFile(path));
        EXPECT_EQ(Block(list), freshBlock);
    }
    CFilterList missing;
    missing.NewSimpleFilter();
    EXPECT_FALSE(missing.ReadFile(dir.filePath(QStringLiteral("None.flt"))));
    EXPECT_EQ(Block(missing), freshBlock);
}

TEST(GoalArchive, GoalsAreStoredInTheirExactLayoutAndReadBack)
{
    CGoalList empty;
    EXPECT_EQ(Store([&](CArchive &ar) { empty.Serialize(ar); }), Ints({0}));

    CGoal goal;
    goal.SetName(QStringLiteral("G"));
    goal.SetStartYear(2003);
    goal.SetEndYear(2005);
    goal.SetPriority(2);
    goal.SetArea(5);
    CGoalList list;
    list.AddGoal(goal);
    // After the goal count come name, years and priority 2, a text, area 5, a text, the number of
    // targets and the goal's own group list.
    const QByteArray noTargets = Ints({1}) + Text("G") + Ints({2003, 2005, 2}) + Text("") + Ints({5}) + Text("") +
                                 Ints({0}) + Ints({2, -1, 64, 1, 1});
    EXPECT_EQ(Store([&](CArchive &ar) { list.Serialize(ar); }), noTargets);

    CGoalTarget target(88, CCompareOperator(6), QStringLiteral("N"), QStringLiteral("m"), QStringLiteral("p"), 2003,
                       2004, 10, 20, 1, 2);
    target.SetNumber(1);
    target.SetID(1000);
    target.m_strDescription = QStringLiteral("d");
    CGoal withTarget = goal;
    withTarget.AddTarget(target);
    CGoalList one;
    one.AddGoal(withTarget);
    const QByteArray targetRecord = Ints({88}) + Text("") + Ints({1, 0, 0, 6}) + Text("N") + Text("m") + Text("p") +
                                    Ints({2003, 2004, 10, 20, 1, 2}) + Text("d") + Ints({1000});
    const QByteArray bytes = Store([&](CArchive &ar) { one.Serialize(ar); });
    EXPECT_EQ(bytes, Ints({1}) + Text("G") + Ints({2003, 2005, 2}) + Text("") + Ints({5}) + Text("") + Ints({1}) +
                         targetRecord + Ints({2, -1, 64, 1, 1}));

    CGoalList read;
    Load(bytes, [&](CArchive &ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.GetGoal(0)->GetTarget(0), target);
    EXPECT_EQ(Store([&](CArchive &ar) { read.Serialize(ar); }), bytes);

    // A goal record declaring four targets keeps three and still finds its group block.
    const QByteArray four = Ints({1}) + Text("G") + Ints({2003, 2005, 2}) + Text("") + Ints({5}) + Text("") +
                            Ints({4}) + targetRecord + targetRecord + targetRecord + targetRecord +
                            Ints({3, -1, 64, 1, -1, 1});
    // The fourth record has to be read and dropped, not left in the archive: its first int, 88,
    // would otherwise be taken as the slot count of the group list.
    CGoalList fromFour;
    Load(four, [&](CArchive &ar) { fromFour.Serialize(ar); });
    ASSERT_EQ(fromFour.GetCount(), 1);
    EXPECT_EQ(fromFour.GetGoal(0)->GetTargetCount(), 3);
    EXPECT_EQ(fromFour.GetGoal(0)->m_groups.GetSize(), 3);
}
