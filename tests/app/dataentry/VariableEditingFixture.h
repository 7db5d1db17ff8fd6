#pragma once

#include "app/document/CommandsFixture.h"
#include "tools/RawDatabase.h"

#include "app/dataentry/ColumnDescCopy.h"
#include "platform/dao/DatabasePassword.h"
#include "app/groups/Filter.h"

#include <memory>

// The project of CommandsTest with three students over two years and values in a few
// columns of each kind, read back through a plain SQLite connection.
class VariableEditingTest : public CommandsTest
{
protected:
    static constexpr int kProfile = 16; // Category, StudentBackground [Optional Perennial Background 1]
    static constexpr int kText = 19; // Text, StudentBackground
    static constexpr int kDate = 22; // Date, StudentBackground
    static constexpr int kScore = 92; // Number, AnnualOutcome [Optional Outcome 1]
    static constexpr int kDecimal = 110; // Decimal, AnnualOutcome

    void SetUp() override
    {
        CommandsTest::SetUp();
        AddStudent(QStringLiteral("S1"), QStringLiteral("Ames"), {2001, 2002});
        AddStudent(QStringLiteral("S2"), QStringLiteral("Baker"), {2001, 2002});
        AddStudent(QStringLiteral("S3"), QStringLiteral("Cole"), {2002});
        // Scores: two real values and three missing codes.
        Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Outcome 1] = 2000000000"));
        Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Outcome 1] = 7 WHERE [Student ID] = 'S1'"));
        Exec(QStringLiteral("UPDATE [AnnualOutcome] SET [Optional Outcome 1] = -1 WHERE [Student ID] = 'S3'"));
        // Profile categories: 1, 2 and one missing.
        Exec(QStringLiteral("UPDATE [StudentBackground] SET [Optional Perennial Background 1] = 1, "
                            "[Optional Perennial Background String 1] = 'note', [Optional Perennial Date 1] = 36000"));
        Exec(QStringLiteral(
            "UPDATE [StudentBackground] SET [Optional Perennial Background 1] = 2 WHERE [Student ID] = 'S2'"));
        Exec(QStringLiteral(
            "UPDATE [StudentBackground] SET [Optional Perennial Background 1] = -1 WHERE [Student ID] = 'S3'"));
        CCategoryArray categories;
        categories.AddMissingValues();
        categories.Add(1, QStringLiteral("a"), QStringLiteral("Alpha"));
        categories.Add(2, QStringLiteral("b"), QStringLiteral("Beta"));
        CPerennialColumnDesc profile;
        ASSERT_TRUE(m_doc.m_dictionary.GetPerennialColumnDesc(kProfile, profile));
        profile.SetCategoryArray(categories);
        ASSERT_TRUE(m_doc.m_dictionary.SetPerennialColumnDesc(kProfile, profile));
        m_doc.m_filters.CreateVariableFiltersForColumn(&m_doc.m_dictionary, kProfile);
        m_doc.m_dictionary.SetModified(FALSE);
        m_doc.SetModifiedFlag(FALSE);
    }

    // A working copy of the column's description, as the dialogs get it.
    std::unique_ptr<CColumnDesc> WorkingCopy(int column)
    {
        std::unique_ptr<CColumnDesc> copy;
        if (column < m_doc.m_dictionary.GetPerennialCount())
            copy = std::make_unique<CPerennialColumnDesc>();
        else
            copy = std::make_unique<CAnnualColumnDesc>();
        EXPECT_TRUE(ReadColumnDesc(m_doc.m_dictionary, column, *copy));
        return copy;
    }

    // The student database reopened read-only: every write is refused.
    void MakeReadOnly()
    {
        m_doc.GetDatabase()->Close();
        m_doc.GetDatabase()->Open(m_app.m_strDatabaseName, FALSE, TRUE,
                                  CDatabasePassword::ConnectString(CDatabasePassword::Get()));
        ASSERT_TRUE(m_doc.GetDatabase()->IsOpen());
    }

    // The groups of every kind that use the column.
    size_t GroupsUsing(int column) const
    {
        CFilterCriteria every;
        every.SetTypeMask(-1);
        std::vector<CFilter *> groups;
        m_doc.m_filters.FindFilters(groups, every);
        return static_cast<size_t>(std::count_if(groups.begin(), groups.end(),
                                                 [column](const CFilter *group) { return group->UsesColumn(column); }));
    }

    long long RawCount(const QString &sql) const { return RawDatabase(m_app.m_strDatabaseName).Scalar(sql); }
    QStringList RawTexts(const QString &sql) const { return RawDatabase(m_app.m_strDatabaseName).Texts(sql); }
};
