/*
 * Pins the tables that turn a key grid's row and column counts into pixel indexes: fixed row
 * indexes for 6, 8 and 1 rows, columns from 0 in even steps (12 for 21 columns, 7 for 32), and an
 * empty table for zero. For 1 to 8 rows and 1 to 32 columns, every index must lie inside a 64-row,
 * 256-column image.
 */
#include "app/light/KeyGridIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(KeyGridIndexTest, RowsSitInTheMiddleOfTheirShare) {
    EXPECT_EQ(RowIndexTable(6), (std::vector<int>{7, 17, 27, 37, 47, 57}));
    EXPECT_EQ(RowIndexTable(8), (std::vector<int>{5, 12, 19, 26, 33, 40, 47, 54}));
    EXPECT_EQ(RowIndexTable(1), (std::vector<int>{33}));
    EXPECT_TRUE(RowIndexTable(0).empty());
}

TEST(KeyGridIndexTest, ColumnsStartAtTheLeftEdge) {
    const std::vector<int> columns = ColumnIndexTable(21);
    ASSERT_EQ(columns.size(), 21u);
    for (int c = 0; c < 21; ++c) {
        EXPECT_EQ(columns[c], 12 * c);
    }
    EXPECT_EQ(ColumnIndexTable(32).back(), 7 * 31);
    EXPECT_TRUE(ColumnIndexTable(0).empty());
}

TEST(KeyGridIndexTest, EveryIndexLiesInTheImage) {
    for (int rows = 1; rows <= 8; ++rows) {
        for (const int row : RowIndexTable(rows)) {
            EXPECT_GT(row, 0) << rows << " rows";
            EXPECT_LT(row, 64) << rows << " rows";
        }
    }
    for (int columns = 1; columns <= 32; ++columns) {
        for (const int column : ColumnIndexTable(columns)) {
            EXPECT_GE(column, 0) << columns << " columns";
            EXPECT_LT(column, 256) << columns << " columns";
        }
    }
}

} // namespace
