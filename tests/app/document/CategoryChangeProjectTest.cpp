#include "LifecycleFixture.h"

#include "app/database/CategoryChangeSet.h"
#include "app/database/ColumnDesc.h"
#include "app/groups/Filter.h"
#include "platform/dao/DaoRecordset.h"
#include "tests/support/KillableChild.h"

#include <QRandomGenerator>

#include <map>

namespace {

constexpr int kColumn = 58; // "Optional Background Category 1", a Category column of every year
const QString kField = QStringLiteral("[Optional Background Category 1]");

// Which category each student is in, by name.
using Names = std::map<QString, QString>;

} // namespace

// The project "Elm" with the categories 1 Ay, 2 Bee, 3 Sea, 4 Dee on column 58, eight students
// in them and the variable groups, saved. The change: Sea merged into Dee, then Ay and Bee
// swapped. Each step rewrites values and numbers, never a student's category name.
class CategoryChangeProjectTest : public LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        MakeProject();
    }

    // Made anew each time, in place of the one there.
    void MakeProject()
    {
        QDir(File("Elm", QString())).removeRecursively();
        m_before.clear();
        m_after.clear();
        OpenElm();
        CAnnualColumnDesc desc;
        ASSERT_TRUE(m_doc.m_dictionary.GetAnnualColumnDesc(kColumn, desc));
        CCategoryArray categories;
        categories.AddMissingValues();
        const QStringList names{"Ay", "Bee", "Sea", "Dee"};
        for (int i = 0; i < names.size(); ++i)
            categories.Add(i + 1, names[i].left(1).toLower(), names[i]);
        desc.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetAnnualColumnDesc(kColumn, desc));
        m_doc.m_filters.CreateVariableFiltersForColumn(&m_doc.m_dictionary, kColumn);
        for (int i = 0; i < 8; ++i) {
            const QString id = QStringLiteral("S%1").arg(i);
            Exec(QStringLiteral("INSERT INTO [StudentBackground] ([Student ID]) VALUES ('%1')").arg(id));
            Exec(QStringLiteral("INSERT INTO [AnnualOptionalBackground] ([Student ID], [Year], %1) "
                                "VALUES ('%2', 2004, %3)")
                     .arg(kField, id)
                     .arg(i % 4 + 1));
            m_before[id] = names[i % 4];
            m_after[id] = names[i % 4] == "Sea" ? QStringLiteral("Dee") : names[i % 4];
        }
        for (const QString &name : QStringList{"Ay", "Bee", "Dee"})
            m_groupIndexes[name] = GroupIndexOf(name);
        ASSERT_TRUE(m_doc.OnFileSave());
        m_doc.CloseProject();
        ASSERT_TRUE(Reopen("Elm", kPassword));
        ASSERT_EQ(StudentNames(), m_before);
    }

    void Exec(const QString &sql) { m_doc.GetDatabase()->Execute(sql, dbFailOnError); }

    // The index of the variable group of the category of that name.
    int GroupIndexOf(const QString &name)
    {
        const CColumnDesc desc = m_doc.m_dictionary.GetColumnDesc(kColumn);
        for (int i = 0; i < m_doc.m_filters.GetSize(); ++i) {
            const auto *group = dynamic_cast<const CVariableFilter *>(m_doc.m_filters.GetFilter(i));
            if (group && group->GetColumn() == kColumn && group->GetState() == VS_CATEGORY &&
                desc.GetCategoryName(group->GetCategoryValue()) == name)
                return i;
        }
        return -1;
    }

    // Every student's category as the open project names it.
    Names StudentNames()
    {
        Names names;
        const CColumnDesc desc = m_doc.m_dictionary.GetColumnDesc(kColumn);
        CDaoRecordset rs(m_doc.GetDatabase());
        rs.Open(dbOpenSnapshot,
                QStringLiteral("SELECT [Student ID] AS id, %1 AS v FROM [AnnualOptionalBackground]").arg(kField));
        for (; !rs.IsEOF(); rs.MoveNext())
            names[rs.GetFieldValue(QStringLiteral("id")).ToString()] =
                desc.GetCategoryName(rs.GetFieldValue(QStringLiteral("v")).ToLong());
        rs.Close();
        return names;
    }

    // The groups made before the change still stand for the categories they were made for.
    void ExpectGroupsKeepTheirCategories()
    {
        for (const auto &[name, index] : m_groupIndexes) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_GE(index, 0);
            EXPECT_EQ(GroupIndexOf(name), index);
        }
    }

    // One step as the category list makes it: the merge of Sea into Dee, or the swap of Ay and Bee.
    static BOOL ChangeStep(CJOVDoc &doc, bool merge, const CCategoryChangeSet::Progress &progress = {})
    {
        CAnnualColumnDesc desc;
        doc.m_dictionary.GetAnnualColumnDesc(kColumn, desc);
        CCategoryArray working = desc.GetCategoryArray();
        std::vector<CCategoryMerge> merges;
        if (merge) {
            const int sea = working.FindDBValue(3);
            working.RemoveAt(sea);
            merges.push_back({3, 4});
        } else {
            working.SwapValues(1, 2);
        }
        if (!CCategoryChangeSet(working, merges).Apply(doc, desc, progress))
            return FALSE;
        doc.m_dictionary.SetAnnualColumnDesc(kColumn, desc);
        return TRUE;
    }

    Names m_before;
    Names m_after;
    std::map<QString, int> m_groupIndexes;
};

TEST_F(CategoryChangeProjectTest, ClosingWithoutSavingKeepsNamesValuesAndGroupsTogether)
{
    for (const auto choice : {CProjectPrompts::kSaveNo, CProjectPrompts::kSaveYes}) {
        SCOPED_TRACE(choice == CProjectPrompts::kSaveNo ? "No" : "Yes");
        ASSERT_TRUE(ChangeStep(m_doc, true));
        ASSERT_TRUE(ChangeStep(m_doc, false));
        EXPECT_EQ(StudentNames(), m_after);
        m_prompts.saveChoice = choice;
        ASSERT_TRUE(m_doc.SaveModified());
        m_doc.CloseProject();
        ASSERT_TRUE(Reopen("Elm", kPassword));
        EXPECT_EQ(StudentNames(), m_after);
        ExpectGroupsKeepTheirCategories();
        // Opened once more, nothing is applied twice.
        m_doc.CloseProject();
        ASSERT_TRUE(Reopen("Elm", kPassword));
        EXPECT_EQ(StudentNames(), m_after);
        ExpectGroupsKeepTheirCategories();
        m_doc.CloseProject();
        MakeProject();
    }
}

TEST_F(CategoryChangeProjectTest, KilledAtAnyMomentTheProjectOpensOldOrNew)
{
    m_doc.CloseProject();
    QTemporaryDir pristine;
    const QString folder = File("Elm", QString());
    CopyFolder(folder, pristine.path());
    const QStringList files = QDir(pristine.path()).entryList(QDir::Files);

    // The child opens the project, merges and reorders; it kills itself at stage killAtStage
    // (each step tells three stages, the last after its commit), or is killed from outside.
    const auto runChild = [&](int killAtStage, std::optional<std::chrono::microseconds> delay) {
        int stage = 0;
        const auto progress = [&](const QString &) {
            if (++stage == killAtStage)
                KillSelf();
        };
        return RunKillableChild(
            [&] {
                if (!Reopen("Elm", kPassword))
                    _exit(3);
            },
            [&] {
                if (!ChangeStep(m_doc, true, progress) || !ChangeStep(m_doc, false, progress))
                    _exit(4);
            },
            delay);
    };
    const auto restore = [&] {
        QDir(folder).removeRecursively();
        CopyFolder(pristine.path(), folder);
    };
    // Opens the project as the child left it: one of the two states, never a mix, no stray file.
    const auto check = [&](const ChildEnd &end, bool mustBeNew) {
        ASSERT_TRUE(end.killed || end.exitCode == 0) << end.exitCode;
        ASSERT_TRUE(Reopen("Elm", kPassword));
        const Names names = StudentNames();
        EXPECT_TRUE(names == m_before || names == m_after);
        if (mustBeNew) {
            EXPECT_EQ(names, m_after);
        }
        ExpectGroupsKeepTheirCategories();
        m_doc.CloseProject();
        QStringList left = QDir(folder).entryList(QDir::Files);
        left.removeAll(QStringLiteral("errors.txt"));
        // After rolling a cut transaction back SQLite may keep the journal, emptied or with its
        // magic number cleared: it then holds nothing to roll back.
        const QString journal = QStringLiteral("Elm.mdb-journal");
        if (left.contains(journal)) {
            const QByteArray magic = FileBytes(QDir(folder).filePath(journal)).left(8);
            EXPECT_EQ(magic.count('\0'), magic.size()) << "a journal to roll back is left";
            left.removeAll(journal);
        }
        EXPECT_EQ(left, files);
    };

    const ChildEnd whole = runChild(0, std::nullopt);
    const auto took = whole.workTime;
    check(whole, true);
    for (int stage = 1; stage <= 6; ++stage) {
        SCOPED_TRACE(stage);
        restore();
        check(runChild(stage, std::nullopt), false);
    }
    QRandomGenerator random(17);
    for (int i = 0; i < 50; ++i) {
        const std::chrono::microseconds delay(random.bounded(static_cast<qint64>(took.count()) + 1));
        SCOPED_TRACE(delay.count());
        restore();
        check(runChild(0, delay), false);
    }
}
