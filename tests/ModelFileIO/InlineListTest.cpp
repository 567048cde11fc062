// The list that keeps a triangle's vertex copies inside it behaves as a std::vector does,
// whether its values fit inside or take a block of their own.
#include "ModelFileIO/InlineList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Small = InlineList<int, 3>;

std::vector<int> upTo(int n)
{
    std::vector<int> values;
    for (int k = 0; k < n; ++k)
        values.push_back(10 * k + 1);
    return values;
}

} // namespace

TEST(InlineList, KeepsValuesInsideAndBeyondAcrossCopiesMovesAndAssignments)
{
    // Inside (up to three values), exactly full, and spilled into a block of its own.
    for (int n : {0, 1, 3, 4, 9}) {
        SCOPED_TRACE(n);
        const std::vector<int> expected = upTo(n);
        Small list;
        for (int v : expected)
            list.push_back(v);
        EXPECT_EQ(list, expected);
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(std::vector<int>(list), expected);

        Small copy = list;
        EXPECT_EQ(copy, expected);
        Small assigned = {7};
        assigned = list;
        EXPECT_EQ(assigned, expected);
        if (n > 0) {
            copy[0] = -1;
            EXPECT_EQ(list, expected) << "a copy shares nothing";
        }

        Small moved = std::move(list);
        EXPECT_EQ(moved, expected);
        EXPECT_TRUE(list.empty());
        list.push_back(5);
        EXPECT_EQ(list, std::vector<int>{5}) << "a list moved from takes values again";

        Small target = {1, 2, 3, 4, 5};
        target = std::move(moved);
        EXPECT_EQ(target, expected);

        Small self = assigned;
        self = self;
        EXPECT_EQ(self, expected);
        self = {8, 9};
        EXPECT_EQ(self, (std::vector<int>{8, 9}));
        self.shorten(1);
        EXPECT_EQ(self, std::vector<int>{8});
    }
}
