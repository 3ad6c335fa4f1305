// The ticks of a linear axis: at least two, on the axis, each label read back as its tick,
// no two labels alike, none long; an offset and a power of ten where the range is narrow
// beside 0 or its numbers are very large or small.
#include "core/AxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

struct Case {
    const char* name;
    double lo, hi;
    const char* offset; // the axis's offset text
    const char* scale;  // its power of ten
    const char* first;  // the first label, where it is known
};

const Case kCases[] = {
    {"zero to ten", 0.0, 10.0, "", "", "0"},
    {"across zero", -2.7, 3.1, "", "", "-2"},
    {"a root at 0.1, four times", 0.0375, 0.1625, "", "", "0.05"},
    {"a cluster 1e-6 wide at 1", 1.0 - 3e-6, 1.0 + 3e-6, "+1", "×1e-6", "-2"},
    {"a fourfold root at 0.1 in doubles", 0.1 - 1.5e-5, 0.1 + 1.5e-5, "+0.1", "×1e-5", "-1"},
    {"roots beside -2.5 by 1e-14", -2.5 - 2e-14, -2.5 + 2e-14, "-2.5", "×1e-14", nullptr},
    {"tiny numbers", 1e-8, 5e-8, "", "×1e-8", "1"},
    {"large numbers", 1e6, 5e6, "", "×1e6", "1"},
    {"the double range", -1e300, 1e300, "", "×1e299", nullptr},
    {"far from zero, wide", 1000.0, 1010.0, "", "", "1000"},
    {"a cluster at 1e10", 1e10 - 0.5, 1e10 + 0.5, "+10000000000", "", nullptr},
};

class Ticks : public testing::TestWithParam<Case> {};

TEST_P(Ticks, ReadAsTheirValuesAndApart)
{
    const Case& c = GetParam();
    const AxisTicks t = MakeAxisTicks(c.lo, c.hi, 5);
    ASSERT_GE(t.values.size(), 2u);
    ASSERT_EQ(t.values.size(), t.texts.size());
    EXPECT_EQ(t.offsetText, c.offset);
    EXPECT_EQ(t.scaleText, c.scale);
    if (c.first != nullptr) {
        EXPECT_EQ(t.texts.front(), c.first);
    }
    std::set<std::string> seen;
    const double span = c.hi - c.lo;
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        const double v = t.values[i];
        EXPECT_GE(v, c.lo) << t.texts[i];
        EXPECT_LE(v, c.hi) << t.texts[i];
        if (i > 0) {
            EXPECT_GT(v, t.values[i - 1]);
        }
        EXPECT_TRUE(seen.insert(t.texts[i]).second) << "label " << t.texts[i] << " twice";
        EXPECT_LE(t.texts[i].size(), 6u) << t.texts[i];
        // (A tick far from 0 is the double nearest its multiple of the step.)
        EXPECT_NEAR(TickValue(t, t.texts[i]), v, 1e-9 * span + 1e-15 * std::fabs(v)) << t.texts[i];
        EXPECT_NE(t.texts[i], "-0");
    }
    EXPECT_LE(t.values.size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Axes, Ticks, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                             return name;
                         });

TEST(Ticks, NoneWhereThereIsNoRange)
{
    EXPECT_TRUE(MakeAxisTicks(1.0, 1.0, 5).values.empty());
    EXPECT_TRUE(MakeAxisTicks(2.0, 1.0, 5).values.empty());
    EXPECT_TRUE(MakeAxisTicks(0.0, NAN, 5).values.empty());
    EXPECT_TRUE(MakeAxisTicks(-INFINITY, 1.0, 5).values.empty());
    EXPECT_TRUE(MakeAxisTicks(-1.7e308, 1.7e308, 5).values.empty()); // the width overflows
}

} // namespace
