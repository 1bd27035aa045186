/*
 * Checks which mixer rows belong to each input source by scanning rows 1 through kMixRows for each
 * source and comparing the rows found with an expected list.
 */
#include "pages/input/MixRows.h"

#include <gtest/gtest.h>

TEST(MixRows, SourceOfEachRow)
{
    struct Case {
        int source;
        std::vector<int> rows;
    };
    // Sources 7 and -1 match no row, so their lists stay empty.
    const Case cases[] = {{1, {1, 2, 3, 4, 5, 6, 7, 8}}, {3, {9, 10}}, {0, {11, 12}}, {2, {13, 14}}, {7, {}}, {-1, {}}};
    for (const Case& c : cases) {
        std::vector<int> lit;
        for (int row = 1; row <= kMixRows; ++row)
            if (IsMixRowOfSource(row, c.source))
                lit.push_back(row);
        EXPECT_EQ(lit, c.rows) << "source " << c.source;
    }
}
