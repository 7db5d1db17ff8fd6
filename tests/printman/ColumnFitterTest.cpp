// The columns of the print manager's lists share the list's width by what their content needs.

#include "printman/ui/ColumnFitter.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ColumnFitter, ColumnsShareTheWidthByWhatTheirContentNeeds)
{
    // The expected widths worked out by hand from the rule: spare room in proportion to the
    // needs, too little room taken from the widest first, never below a column's floor.
    const struct
    {
        const char *what;
        std::vector<int> needs;
        std::vector<int> floors;
        int width;
        std::vector<int> widths;
    } cases[] = {
        {"room to spare", {50, 100, 50}, {10, 10, 10}, 400, {100, 200, 100}},
        {"rounding left to the first", {10, 20}, {5, 5}, 40, {14, 26}},
        {"exactly enough", {30, 70}, {10, 10}, 100, {30, 70}},
        {"the widest gives way", {40, 200, 60}, {30, 50, 40}, 200, {40, 100, 60}},
        {"two give way, the odd pixel to the first", {100, 100, 20}, {10, 10, 10}, 151, {66, 65, 20}},
        {"a floor holds", {100, 300}, {90, 50}, 150, {90, 60}},
        {"the floors need more than there is", {100, 100}, {80, 80}, 100, {80, 80}},
        {"nothing to show", {0, 0}, {0, 0}, 10, {5, 5}},
        {"no columns", {}, {}, 100, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShareColumnWidths(c.needs, c.floors, c.width), c.widths);
    }
}
