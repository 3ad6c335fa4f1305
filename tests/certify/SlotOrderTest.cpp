// Which root goes to which slot: the least total distance, ties to the first order in
// which the columns are tried, also where each row's nearest column settles it at once.
#include "certify/Estimates.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

struct Case {
    const char* what;
    int rows, columns;
    double distance[4][4];
    std::array<int, 4> best; // best[r] for r < rows
};

TEST(SlotOrder, LeastTotalDistanceWithTiesToTheFirstOrder)
{
    const Case cases[] = {
        {"each row far nearer its own column", 4, 4,
         {{0.1, 5, 6, 7}, {5, 0.2, 6, 7}, {6, 5, 0.1, 7}, {7, 6, 5, 0.3}}, {0, 1, 2, 3}},
        {"nearest columns apart but close to a second: still the least", 2, 2, {{1, 1.5}, {1.2, 0.1}}, {0, 1}},
        {"two rows want one column: the least total decides", 2, 2, {{1, 3}, {1.5, 4}}, {1, 0}},
        {"a tie between two orders: the first tried", 2, 2, {{1, 2}, {2, 1}}, {0, 1}},
        {"a tie in which the nearest columns are not the first order", 2, 3, {{1, 1, 9}, {9, 1, 1}}, {0, 1}},
        {"all distances equal: the first order", 3, 3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2}},
        {"more columns than rows", 2, 4, {{9, 9, 1, 9}, {9, 9, 9, 2}}, {2, 3}},
        {"an infinite distance never wins over a finite total", 2, 2, {{INFINITY, 1}, {1, 5}}, {1, 0}},
    };
    for (const Case& c : cases) {
        int best[4] = {-1, -1, -1, -1};
        certify::LeastTotalOrder(c.distance, c.rows, c.columns, best);
        for (int r = 0; r < c.rows; ++r) EXPECT_EQ(best[r], c.best[r]) << c.what << ", row " << r;
    }
}

// The 1-norm's nearest columns are not the least order of the distances here (rows at
// 1.73 + 1.22i and −0.11 + 1.02i, columns at −0.46 + 0.09i and −1.35 + 1.43i): the shortcut
// must leave it to the long way, which finds it. Where the nearest columns are plain, it
// takes them.
TEST(SlotOrder, TheNearestColumnsOnlyWhereTheyAreSurelyTheLeast)
{
    using certify::Cx;
    const Cx rows[2] = {{1.73, 1.22}, {-0.11, 1.02}};
    const Cx columns[2] = {{-0.46, 0.09}, {-1.35, 1.43}};
    int best[4] = {-1, -1, -1, -1};
    if (certify::NearestIsLeast(rows, columns, 2, best)) {
        EXPECT_EQ(best[0], 0);
        EXPECT_EQ(best[1], 1);
    }
    double distance[4][4] = {};
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < 2; ++k) distance[i][k] = std::hypot(rows[i].re - columns[k].re, rows[i].im - columns[k].im);
    }
    certify::LeastTotalOrder(distance, 2, 2, best);
    EXPECT_EQ(best[0], 0);
    EXPECT_EQ(best[1], 1);

    // The same where the 1-norm's total is only 1.69 times the nearest other distance:
    // a guard any weaker than 1/√2 (here, up to 1.69) would take the wrong order.
    const Cx closeRows[2] = {{-0.21, -0.36}, {0.2, -0.16}};
    const Cx closeColumns[2] = {{-0.19, 0.53}, {0.37, -0.8}};
    if (certify::NearestIsLeast(closeRows, closeColumns, 2, best)) {
        EXPECT_EQ(best[0], 1);
        EXPECT_EQ(best[1], 0);
    }

    const Cx near[3] = {{1, 0}, {0, 1}, {-1, 0}};
    const Cx roots[3] = {{0, 1.001}, {-1.001, 0}, {1.001, 0}};
    ASSERT_TRUE(certify::NearestIsLeast(near, roots, 3, best));
    EXPECT_EQ(best[0], 2);
    EXPECT_EQ(best[1], 0);
    EXPECT_EQ(best[2], 1);
    const Cx unknown[3] = {{NAN, 0}, {0, 1}, {-1, 0}};
    EXPECT_FALSE(certify::NearestIsLeast(unknown, roots, 3, best));
}

} // namespace
