/*
 * Spreads key grid positions over fixed spans of 62 image rows and 255 image columns in integer
 * shares.
 */
#include "app/light/KeyGridIndex.h"

std::vector<int> RowIndexTable(int rows) {
    std::vector<int> table;
    if (rows <= 0) {
        return table;
    }
    const int share = 62 / rows;
    for (int r = 0; r < rows; ++r) {
        // With 4 rows the share is 15, and 15 × r + 2 + 7.5 truncates to rows 9, 24, 39 and 54.
        table.push_back(static_cast<int>(share * r + 2 + share * 0.5));
    }
    return table;
}

std::vector<int> ColumnIndexTable(int columns) {
    std::vector<int> table;
    if (columns <= 0) {
        return table;
    }
    const int share = 255 / columns;
    for (int c = 0; c < columns; ++c) {
        table.push_back(share * c);
    }
    return table;
}
