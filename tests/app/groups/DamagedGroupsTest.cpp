// Group lists that refer to themselves, long shared chains, and copies that must copy each
// group once: the stored lists are made with the program's own writer, then read back.

#include "GroupsFixture.h"

#include "app/base/JOVApp.h"
#include "app/groups/Goal.h"
#include "platform/base/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/FuzzSeed.h"

#include <QElapsedTimer>
#include <QFile>

#include <functional>

namespace {

QByteArray Store(const std::function<void(CArchive &)> &write)
{
    return StoreBytes(write);
}

// Reads the block; false when it was refused.
bool Load(const QByteArray &bytes, const std::function<void(CArchive &)> &read)
{
    // Only a CException counts as a refusal. Another kind of exception passes through and fails
    // the test, so a crash-like error is not mistaken for a block that was turned down.
    try {
        LoadBytes(bytes, read);
        return true;
    } catch (const CException &) {
        return false;
    }
}

// Gives a list as the bytes its own Serialize writes. The tests compare two lists by these bytes,
// which covers what is written without naming the fields.
QByteArray Block(CFilterList &list)
{
    return Store([&](CArchive &ar) { list.Serialize(ar); });
}

// Compound groups, each the AND of the previous one with itself: the text of the last would
// repeat the first 2^n times.
void SharedChain(CFilterList &list, int length)
{
    // The list gains length + 1 groups. With length 6 that is seven groups, whose last one unfolds
    // to 2^6 = 64 copies of the first group's condition, and to 2^7 - 1 = 127 nodes when walked as
    // a tree.
    CSimpleFilter *pFirst = list.NewSimpleFilter();
    pFirst->SetColumn(kGender);
    int previous = list.IndexOf(pFirst);
    for (int i = 0; i < length; ++i) {
        CCompoundFilter *pNode = list.NewCompoundFilter();
        // Both operands get the same index, so each step doubles the unfolded size while adding a
        // single group to the list.
        pNode->SetFirstIndex(previous);
        pNode->SetSecondIndex(previous);
        previous = list.IndexOf(pNode);
    }
}

// One damaged list: make fills an empty list with it, and name is shown by SCOPED_TRACE when a
// check fails.
struct HostileList
{
    const char *name;
    std::function<void(CFilterList &)> make;
};

// The lists are built with the index setters because SetFirstFilter and SetSecondFilter turn a
// circular operand down. The last entry has no cycle: it is refused for its size alone, since 40
// doublings unfold to about 10^12 copies of the first group.
const HostileList kHostile[] = {
    {"a compound group that is its own first operand",
     [](CFilterList &list) {
         CCompoundFilter *p = list.NewCompoundFilter();
         p->SetFirstIndex(list.IndexOf(p));
     }},
    {"two compound groups that name each other",
     [](CFilterList &list) {
         CCompoundFilter *a = list.NewCompoundFilter();
         // Both groups must be in the list before either is linked, as a group is named by its
         // index there.
         CCompoundFilter *b = list.NewCompoundFilter();
         a->SetSecondIndex(list.IndexOf(b));
         b->SetFirstIndex(list.IndexOf(a));
     }},
    {"a multi group whose root is itself",
     [](CFilterList &list) {
         CMultiFilter *p = list.NewMultiFilter();
         p->SetRootIndex(list.IndexOf(p));
     }},
    {"a goal group that is its own member",
     [](CFilterList &list) {
         CGoalFilter *p = list.NewGoalFilter();
         p->SetMembers({list.IndexOf(p)});
     }},
    {"a goal-target group whose simple group is itself",
     [](CFilterList &list) {
         CGoalTargetFilter *p = list.NewGoalTargetFilter();
         p->SetSimpleIndex(list.IndexOf(p));
     }},
    {"a chain of 40 groups sharing their operands", [](CFilterList &list) { SharedChain(list, 40); }},
};

} // namespace

TEST_F(GroupsDictionaryTest, ListsWithCyclesOrHugeOperandTreesAreRefusedQuickly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.flt"));
    CFilterList fresh;
    // The bytes of an untouched list, which is the state a refused read has to leave behind.
    const QByteArray freshBlock = Block(fresh);
    for (const HostileList &c : kHostile) {
        SCOPED_TRACE(c.name);
        CFilterList hostile;
        c.make(hostile);
        // The writer accepts these lists, so the refusal below comes from reading.
        ASSERT_TRUE(hostile.WriteFile(path));

        QElapsedTimer timer;
        timer.start();
        CFilterList read;
        // The extra group makes the list differ from a new one. The comparison with freshBlock
        // then shows that a refused read resets the list, and does not merely leave it as it was.
        read.NewSimpleFilter();
        EXPECT_FALSE(read.ReadFile(path));
        EXPECT_EQ(Block(read), freshBlock);
        // The same block inside a goal is refused too.
        CGoal goal;
        const QByteArray goalBytes = Store([&](CArchive &ar) {
            // Eight plain values go in front of the group list. Their types matter as well as
            // their order: a QString and an int are written by different overloads.
            ar << QStringLiteral("G") << 1 << 2 << 0 << QString() << 0 << QString() << 0;
            hostile.Serialize(ar);
        });
        CGoal readGoal;
        EXPECT_FALSE(Load(goalBytes, [&](CArchive &ar) { readGoal.Serialize(ar); }));
        // One limit covers both reads. It is checked afterwards and does not interrupt a read, so
        // a walk over the whole unfolded 40-step chain would show as a test that hangs.
        EXPECT_LT(timer.elapsed(), 10000);
    }
}

// A refused list names its file in the error log, in a group file and in a goal file alike.
TEST_F(GroupsDictionaryTest, ARefusedListNamesItsFile)
{
    QTemporaryDir dir;
    CJOVApp app;
    // The log is looked for in the current project's folder, so the temporary directory must be
    // set as that folder before the first read.
    app.m_strCurrentProject = dir.path();
    const QString groups = dir.filePath(QStringLiteral("Damaged.flt"));
    const QString goals = dir.filePath(QStringLiteral("Damaged.gol"));
    for (const HostileList &c : kHostile) {
        SCOPED_TRACE(c.name);
        // Every case uses the same file name, so a log left by the case before would satisfy the
        // path check even if this read logged nothing.
        QFile::remove(dir.filePath(QStringLiteral("errors.txt")));
        CFilterList hostile;
        c.make(hostile);
        ASSERT_TRUE(hostile.WriteFile(groups));
        CFilterList read;
        EXPECT_FALSE(read.ReadFile(groups));
        QFile log(dir.filePath(QStringLiteral("errors.txt")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(logged.contains(groups)) << logged.toStdString();
        EXPECT_FALSE(logged.contains(QStringLiteral("unnamed"))) << logged.toStdString();

        {
            // The inner scope closes and destroys the writer before the same path is opened for
            // loading.
            CArchive ar(goals, CArchive::store);
            ar << QStringLiteral("G") << 1 << 2 << 0 << QString() << 0 << QString() << 0;
            hostile.Serialize(ar);
            ar.Close();
        }
        // Stays empty when nothing is thrown, so the check after the try block also proves that
        // the goal was refused.
        QString message;
        try {
            CArchive ar(goals, CArchive::load);
            CGoal goal;
            goal.Serialize(ar);
        } catch (const CException &e) {
            message = e.GetErrorMessage();
        }
        EXPECT_TRUE(message.contains(goals)) << message.toStdString();
    }
}

TEST_F(GroupsDictionaryTest, AShortSharedChainIsKeptAndCopiedOnceEachGroup)
{
    CFilterList list;
    SharedChain(list, 6);
    const QByteArray bytes = Block(list);
    KeepFuzzSeed("flt", QStringLiteral("shared-chain.flt"), bytes);
    CFilterList read;
    ASSERT_TRUE(Load(bytes, [&](CArchive &ar) { read.Serialize(ar); }));
    EXPECT_EQ(Block(read), bytes);

    // Seven groups in the chain: a copy into another list adds seven, not 2^7 - 1.
    CFilterList other;
    // A new list already holds a group of its own, so the copies are counted as a difference.
    const int before = other.GetFilterCount();
    // The last slot holds the end of the chain, which depends on the six groups before it. Copying
    // it must bring those along, each one once.
    other.AddFilter(read.GetFilter(read.GetSize() - 1));
    EXPECT_EQ(other.GetFilterCount() - before, 7);
    // The count alone would not show wrongly linked copies. Equal text does, and with 64 repeats
    // it is still short enough to build.
    const QString text = other.GetFilter(other.GetSize() - 1)->GetWhereClause(&m_dictionary);
    EXPECT_EQ(text, read.GetFilter(read.GetSize() - 1)->GetWhereClause(&m_dictionary));
}

TEST_F(GroupsDictionaryTest, AGroupCannotBeMadeItsOwnOperand)
{
    CCompoundFilter *a = m_list.NewCompoundFilter();
    CCompoundFilter *b = m_list.NewCompoundFilter();
    // A refused operand is reported by a null result and leaves the index at 0, meaning no
    // operand.
    EXPECT_EQ(a->SetFirstFilter(a), nullptr);
    EXPECT_EQ(a->GetFirstIndex(), 0);
    ASSERT_EQ(a->SetFirstFilter(b), b);
    // The first group already uses the second, so this link would close a cycle of two. The check
    // has to follow existing operands, not just compare the group with itself.
    EXPECT_EQ(b->SetSecondFilter(a), nullptr);
    EXPECT_EQ(b->GetSecondIndex(), 0);
    EXPECT_FALSE(b->DependsOn(a));
}

// A goal with a compound group (current, visible), a multi group and a plain group.
TEST_F(GroupsDictionaryTest, GoalGroupListsKeepTheirSizeThroughTenReadsAndWrites)
{
    CGoalList goals;
    CGoal goal;
    goal.SetName(QStringLiteral("Reading"));
    // A reference into the goal, so the groups made below belong to the goal's own list and go
    // with it into AddGoal.
    CFilterList &groups = goal.m_groups;
    CSimpleFilter *male = groups.NewSimpleFilter();
    male->SetColumn(kGender);
    male->SetValue(1);
    CSimpleFilter *high = groups.NewSimpleFilter();
    high->SetColumn(kScore);
    high->SetOperator(2);
    high->SetValue(50);
    CCompoundFilter *both = groups.NewCompoundFilter();
    both->SetFirstFilter(male);
    both->SetSecondFilter(high);
    both->SetVisible();
    both->SetName(QStringLiteral("Boys above 50"));
    CMultiFilter *multi = groups.NewMultiFilter();
    multi->AddFilter(male);
    multi->AddFilter(high);
    groups.SetCurrentFilter(both);
    goals.AddGoal(goal);
    // Taken from the goal held by the list, since that is the one written below.
    const int size = goals.GetGoal(0)->m_groups.GetSize();

    const QByteArray first = Store([&](CArchive &ar) { goals.Serialize(ar); });
    KeepFuzzSeed("gol", QStringLiteral("compound-multi.gol"), first);
    KeepFuzzSeed("flt", QStringLiteral("compound-multi.flt"), Block(goals.GetGoal(0)->m_groups));
    QByteArray bytes = first;
    // Each round reads what the round before wrote, yet compares with the first bytes, so a list
    // that grew by a slot on every pass would be caught at once.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        CGoalList read;
        ASSERT_TRUE(Load(bytes, [&](CArchive &ar) { read.Serialize(ar); }));
        const CFilterList &readGroups = read.GetGoal(0)->m_groups;
        EXPECT_EQ(readGroups.GetSize(), size);
        // The current group is fetched through a non-const reference. The list is written again
        // below and must still give the same bytes.
        const CFilter *current = const_cast<CFilterList &>(readGroups).GetCurrentFilter();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetName(), QStringLiteral("Boys above 50"));
        EXPECT_TRUE(current->IsVisible());
        bytes = Store([&](CArchive &ar) { read.Serialize(ar); });
        EXPECT_EQ(bytes, first);
    }
    // A copy of the goal (settings dialogs, Duplicate) is the same list too.
    CGoal copy(*goals.GetGoal(0));
    EXPECT_EQ(Block(copy.m_groups), Block(goals.GetGoal(0)->m_groups));
}
