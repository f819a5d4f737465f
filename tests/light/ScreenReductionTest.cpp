/*
 * Checks ReduceScreen, which averages an image into a grid of 0xRRGGBB cells, and
 * KeyColoursFromScreen, which turns that grid into key colours. MakeImage builds each test image
 * from a callback that gives each pixel from its coordinates. Box edges fall at column × width /
 * kScreenGridColumns and row × height / kScreenGridRows, so a box is wider wherever the division
 * leaves a remainder, and the tests work out the expected cells from those same edges. Key colours
 * are indexed column by column, at column × kKeyGridRows + row.
 */
#include "app/light/ScreenReduction.h"
#include "app/light/ScreenKeyColours.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

ScreenImage MakeImage(int width, int height, const std::function<std::uint32_t(int, int)>& pixel) {
    ScreenImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(pixel(x, y));
        }
    }
    return image;
}

std::uint32_t Cell(const ScreenGrid& grid, int column, int row) {
    // Grid cells are stored row by row.
    return grid[row * kScreenGridColumns + column];
}

TEST(ScreenReduction, TwoColourBoxesAverageExactlyWhateverTheAlpha) {
    struct Case {
        std::uint32_t even;
        std::uint32_t odd;
        std::uint32_t mean;
    };
    // Alpha plays no part and a mean ending in .5 rounds up. For example, 0x00FF0000 with
    // 0xFF0000FF gives red and blue (255 + 0) / 2 = 127.5, which becomes 0x80, and channels 0 and
    // 1 give 1.
    for (const Case& c :
         {Case{0xFF204060, 0xFF406080, 0x305070}, Case{0x00FF0000, 0xFF0000FF, 0x800080},
          Case{0x80000000, 0x7F010101, 0x010101}, Case{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFF}}) {
        // 36 × 12: every box is 2 × 2 pixels, two of each colour.
        const auto grid = ReduceScreen(
            MakeImage(36, 12, [&](int x, int y) { return (x + y) % 2 == 0 ? c.even : c.odd; }));
        for (int row = 0; row < kScreenGridRows; ++row) {
            for (int column = 0; column < kScreenGridColumns; ++column) {
                ASSERT_EQ(Cell(grid, column, row), c.mean)
                    << std::hex << c.even << " and " << c.odd << " at " << column << "," << row;
            }
        }
    }
}

TEST(ScreenReduction, EveryBoxOfAFullScreenKeepsItsOwnColour) {
    // Blocks drawn on the box edges: any pixel leaking into a neighbour's box shows.
    const auto blockColour = [](int column, int row) {
        return static_cast<std::uint32_t>(0xFF000000 | (column * 14 + 5) << 16 |
                                          (row * 40 + 7) << 8 | (column * 3 + row * 37));
    };
    struct Case {
        int width;
        int height;
    };
    // For 37 × 13 the last edges are 34 and 37 and 10 and 13, so the last column is three pixels
    // wide and the last row three pixels high.
    for (const Case& c : {Case{1366, 768}, Case{37, 13}}) {
        std::vector<int> columnOf(static_cast<std::size_t>(c.width));
        for (int column = 0; column < kScreenGridColumns; ++column) {
            // These loops use the edges the reduction is expected to use: from x = column × width
            // / 18 up to, but not including, the next column's edge.
            for (int x = column * c.width / kScreenGridColumns;
                 x < (column + 1) * c.width / kScreenGridColumns; ++x) {
                columnOf[static_cast<std::size_t>(x)] = column;
            }
        }
        std::vector<int> rowOf(static_cast<std::size_t>(c.height));
        for (int row = 0; row < kScreenGridRows; ++row) {
            for (int y = row * c.height / kScreenGridRows;
                 y < (row + 1) * c.height / kScreenGridRows; ++y) {
                rowOf[static_cast<std::size_t>(y)] = row;
            }
        }
        const auto grid = ReduceScreen(MakeImage(c.width, c.height, [&](int x, int y) {
            return blockColour(columnOf[static_cast<std::size_t>(x)],
                               rowOf[static_cast<std::size_t>(y)]);
        }));
        for (int row = 0; row < kScreenGridRows; ++row) {
            for (int column = 0; column < kScreenGridColumns; ++column) {
                // The grid keeps no alpha, hence the mask.
                ASSERT_EQ(Cell(grid, column, row), blockColour(column, row) & 0xFFFFFF)
                    << c.width << "x" << c.height << " at " << column << "," << row;
            }
        }
    }
}

TEST(ScreenReduction, UnevenBoxesTakeEveryPixelUpToTheNextEdge) {
    // 20 × 7: column edges 0, 1, ... 8, 10, 11, ... 18, 20 and row edges 0, 1, ... 5, 7, so boxes
    // 8 and 17 are two pixels wide and row 5 two pixels high.
    const auto grid = ReduceScreen(MakeImage(20, 7, [](int x, int y) {
        // Red is 10 × x and green 30 × y, so a box's mean red is ten times its mean x.
        return static_cast<std::uint32_t>((x * 10) << 16 | (y * 30) << 8 | 0x80);
    }));
    struct Case {
        int column;
        int row;
        std::uint32_t mean;
    };
    // Box 8 covers x 8–9, giving red (80 + 90) / 2 = 85 = 0x55. Box 17 covers x 18–19, giving red
    // 185 = 0xB9. Row 5 covers y 5–6, giving green (150 + 180) / 2 = 165 = 0xA5.
    for (const Case& c : {Case{0, 0, 0x000080}, Case{7, 0, 0x460080}, Case{8, 0, 0x550080},
                          Case{9, 0, 0x640080}, Case{16, 4, 0xAA7880}, Case{17, 4, 0xB97880},
                          Case{3, 5, 0x1EA580}, Case{17, 5, 0xB9A580}}) {
        EXPECT_EQ(Cell(grid, c.column, c.row), c.mean) << c.column << "," << c.row;
    }
}

TEST(ScreenReduction, ImagesSmallerThanTheGridRepeatTheirPixels) {
    // Every box holds the one pixel at its top left corner; none is left black.
    const auto pixel = [](int x, int y) {
        return static_cast<std::uint32_t>(0xFF000000 | (x + 1) << 16 | (y + 1) << 8 | 0x33);
    };
    struct Case {
        int width;
        int height;
    };
    // With width 9, boxes 0 and 1 both start at x 0 because 1 × 9 / 18 = 0, so their edges enclose
    // no pixel, yet each box must still show pixel 0.
    for (const Case& c : {Case{1, 1}, Case{9, 3}, Case{5, 4}, Case{18, 6}}) {
        const auto grid = ReduceScreen(MakeImage(c.width, c.height, pixel));
        for (int row = 0; row < kScreenGridRows; ++row) {
            for (int column = 0; column < kScreenGridColumns; ++column) {
                const int x = column * c.width / kScreenGridColumns;
                const int y = row * c.height / kScreenGridRows;
                ASSERT_EQ(Cell(grid, column, row), pixel(x, y) & 0xFFFFFF)
                    << c.width << "x" << c.height << " at " << column << "," << row;
            }
        }
    }
}

TEST(ScreenReduction, EmptyOrShortImagesGiveBlack) {
    const ScreenGrid black{};
    // Zero or negative sizes, and a 4 × 4 image holding only 15 pixels, must each give an
    // all-black grid.
    for (const ScreenImage& image : {ScreenImage{}, ScreenImage{0, 10, {}}, ScreenImage{10, 0, {}},
                                     ScreenImage{-4, -4, {1, 2, 3}},
                                     ScreenImage{4, 4, std::vector<std::uint32_t>(15, 0xFFFFFF)}}) {
        EXPECT_EQ(ReduceScreen(image), black) << image.width << "x" << image.height;
    }
}

// Cell (c, r) of this grid is 0x40RRCC in screen order: row and column numbers, plus one.
ScreenGrid NumberedGrid() {
    ScreenGrid grid{};
    for (int row = 0; row < kScreenGridRows; ++row) {
        for (int column = 0; column < kScreenGridColumns; ++column) {
            // Red 0x40 shows the channel order, green is row + 1 and blue column + 1. No cell is
            // 0, so an expected 0 below can only come from a key given no colour.
            grid[row * kScreenGridColumns + column] =
                static_cast<std::uint32_t>(0x400000 | (row + 1) << 8 | (column + 1));
        }
    }
    return grid;
}

// The key colour of that cell: blue and red swapped.
std::uint32_t KeyColourOfCell(int column, int row) {
    return static_cast<std::uint32_t>((column + 1) << 16 | (row + 1) << 8 | 0x40);
}

TEST(ScreenKeyColours, KeysBeyondTheScreenGridRepeatTheLastColourRead) {
    struct Case {
        int columns;
        int rows;
        int column;
        int row;
        std::uint32_t colour;
    };
    // Keys are read column by column. A row past the 6 screen rows repeats its column's last cell.
    // A column past the 18 screen columns repeats the last cell read, for example (17, 5), or (17,
    // 2) when the layout has 3 rows. Keys outside the layout's own columns or rows, and every key
    // of a layout with no columns, get 0. Layouts of 32 × 8 and 40 × 12 give the same colour at
    // key (31, 7).
    for (const Case& c : {
             Case{18, 6, 0, 0, KeyColourOfCell(0, 0)},
             Case{18, 6, 17, 5, KeyColourOfCell(17, 5)},
             Case{18, 6, 4, 2, KeyColourOfCell(4, 2)},
             Case{16, 6, 15, 0, KeyColourOfCell(15, 0)},
             Case{18, 8, 3, 6, KeyColourOfCell(3, 5)},
             Case{18, 8, 3, 7, KeyColourOfCell(3, 5)},
             Case{24, 6, 18, 0, KeyColourOfCell(17, 5)},
             Case{24, 8, 23, 7, KeyColourOfCell(17, 5)},
             Case{20, 3, 19, 0, KeyColourOfCell(17, 2)},
             Case{20, 3, 18, 2, KeyColourOfCell(17, 2)},
             Case{32, 8, 31, 7, KeyColourOfCell(17, 5)},
             Case{40, 12, 31, 7, KeyColourOfCell(17, 5)},
             Case{16, 4, 16, 0, 0},
             Case{16, 4, 0, 4, 0},
             Case{0, 6, 0, 0, 0},
         }) {
        const auto colours = KeyColoursFromScreen(NumberedGrid(), c.columns, c.rows);
        EXPECT_EQ(colours[c.column * kKeyGridRows + c.row], c.colour)
            << c.columns << "x" << c.rows << " at " << c.column << "," << c.row;
    }
}

} // namespace
