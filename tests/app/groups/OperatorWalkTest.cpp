// Operators over groups whose conditions the database can test read a narrow query instead
// of the cursor: every cell must come out exactly as the cursor's walk gives it.

#include "OperatorTestFixture.h"

#include "app/groups/Filter.h"
#include "app/groups/FilterList.h"
#include "app/groups/OperatorCount.h"
#include "app/groups/OperatorHistogram.h"
#include "app/groups/OperatorMedian.h"
#include "app/groups/OperatorValue.h"

#include <functional>
#include <memory>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Holds what one operator shows for its rows, so that two computations can be compared as a whole.
struct Cells
{
    std::vector<int> flags, ints;
    std::vector<double> floats;
    // The database and the walk sum in their own order: equal to the last few bits.
    bool operator==(const Cells &other) const
    {
        // Flags and integers have to match exactly; floats get a tolerance further down. The sizes
        // are compared first, so the loop can index both lists.
        if (flags != other.flags || ints != other.ints || floats.size() != other.floats.size())
            return false;
        // The tolerance is relative for values above 1 and absolute below: 5e-8 for a value of 50,
        // 1e-9 for 0.2.
        for (size_t i = 0; i < floats.size(); ++i)
            if (std::fabs(floats[i] - other.floats[i]) > 1e-9 * std::max(1.0, std::fabs(floats[i])))
                return false;
        return true;
    }
};

// Reads variable 0 and one cell for each row group, so the operator must have been computed with
// at least this many rows.
Cells CellsOf(const COperator &op, int rows)
{
    Cells cells;
    for (int r = 0; r < rows; ++r) {
        cells.flags.push_back(op.GetCellFlag(0, r, 0));
        cells.ints.push_back(op.GetIntValue(0, r, 0));
        cells.floats.push_back(op.GetFloatValue(0, r, 0));
    }
    return cells;
}

} // namespace

TEST_F(OperatorTest, OperatorsOverDatabaseGroupsGiveTheCellsOfTheCursorsWalk)
{
    // Two schools, genders including Missing and Not Applicable, scores with the missing
    // code, one out of range and a year without an outcome row.
    int k = 0;
    // The comma keeps the increment of k in the loop body, after the row is added. Multiplying and
    // taking the remainder scatters the values: k = 1 gives score 37, k = 3 gives 111 and k = 4
    // gives 28. Schools 1 and 2 alternate, with years 2003 and 2004.
    for (int gender : {1, 2, -1, 0, 1, 2, 2, 1, 0, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 1, 2, 2, 1, -1})
        AddRow(1 + k % 2, 2003 + k % 2, (k * 37) % 120 == 7 ? kMissing : (k * 37) % 120, (k * 173) % 9000, gender), ++k;
    WriteRows();
    Exec(QStringLiteral("INSERT INTO [AnnualBackground] ([Student ID], [Year], [School ID]) VALUES ('S1', 2005, 1)"));
    OpenCursor();

    CFilterList list;
    auto simple = [&](int op, int value) {
        CSimpleFilter *group = list.NewSimpleFilter();
        group->SetColumn(kGender);
        group->SetOperator(op);
        group->SetValue(value);
        return group;
    };
    // These groups carry a column, an operator and a value, which can be written as a database
    // condition. Operator 5 with value 2 has to match upToTwo below, so it must leave out the
    // codes -1 and 0 although both are smaller than 2.
    const std::vector<const CRowFilter *> exact = {simple(0, 1), simple(0, 2), simple(5, 2)};
    TestRowGroup boys([](const CRecJoinStudent &rs) { return rs.m_lGender == 1; });
    TestRowGroup girls([](const CRecJoinStudent &rs) { return rs.m_lGender == 2; });
    TestRowGroup upToTwo([](const CRecJoinStudent &rs) { return rs.m_lGender == 1 || rs.m_lGender == 2; });
    // The same three groups as C++ functions, in the same order. A function cannot be turned into
    // a condition, so these take the cursor's walk.
    const std::vector<const CRowFilter *> tested = {&boys, &girls, &upToTwo};

    const std::vector<std::pair<std::string, std::function<std::unique_ptr<COperator>()>>> kinds = {
        {"count", [] { return std::make_unique<CCount>(); }},
        {"percent", [] { return std::make_unique<CPercent>(); }},
        {"mean", [] { return std::make_unique<CMean>(); }},
        {"min", [] { return std::make_unique<CMin>(); }},
        {"max", [] { return std::make_unique<CMax>(); }},
        {"standard deviation", [] { return std::make_unique<CStandardDeviation>(); }},
        {"median", [] { return std::make_unique<CMedian>(); }},
    };
    for (int variable : {kScore, kDecimal}) {
        for (const auto &[name, make] : kinds) {
            Cells results[2];
            for (int pass = 0; pass < 2; ++pass) {
                // Each pass gets a fresh operator, so no result or setting carries over from the
                // other way of computing.
                std::unique_ptr<COperator> op = make();
                op->SetDocument(&m_host);
                op->SetVariable(variable, 0);
                op->SetRowCount(3);
                for (int r = 0; r < 3; ++r)
                    op->SetRowFilter((pass == 0 ? exact : tested)[size_t(r)], r);
                ASSERT_TRUE(op->Compute(nullptr)) << name;
                results[pass] = CellsOf(*op, 3);
            }
            EXPECT_TRUE(results[0] == results[1]) << name << " of column " << variable;
            // Two empty results would also be equal. The third group has 20 of the 24 added rows,
            // so its flag shows that there was something to compare.
            EXPECT_EQ(results[0].flags[2], 1) << name << " of column " << variable << " computes something";
        }
    }
}
