// The picture of the roots as the model lays it out: the plane's kind by its rule, ticks
// that read differently and stand where their values are, every root inside the frame,
// labels clear of one another and of every line, the graph of p from its exact values,
// zoom and pan, and the legend.
#include "core/RootPlot.h"

#include "core/SolveLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Texts measured as a fixed width per character, so the layout is the same everywhere.
plot::TextMetrics Metrics()
{
    return {[](std::string_view text) {
                double characters = 0;
                for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
                return 7.0 * characters;
            },
            13.0};
}

// The equation as typed: the texts of A..E's real parts, and optionally their imaginary
// parts.
plot::Input Typed(const std::vector<std::string>& re, const std::vector<std::string>& im = {})
{
    CCoefficientSet set;
    double* reParts[] = {&set.m_reA, &set.m_reB, &set.m_reC, &set.m_reD, &set.m_reE};
    double* imParts[] = {&set.m_imA, &set.m_imB, &set.m_imC, &set.m_imD, &set.m_imE};
    for (int k = 0; k < 5; ++k) {
        *reParts[k] = std::strtod(re[k].c_str(), nullptr);
        set.texts.re[k] = re[k];
        if (!im.empty()) {
            *imParts[k] = std::strtod(im[k].c_str(), nullptr);
            set.texts.im[k] = im[k];
        }
    }
    const SolveOutcome outcome = SolveCoefficientSet(set);
    plot::Input input;
    input.coefficients = {set.A(), set.B(), set.C(), set.D(), set.E()};
    input.roots = outcome.roots;
    input.solutions = outcome.solutions;
    input.details = outcome.details;
    input.texts = set.texts;
    return input;
}

// The pixel of a value on an axis, from its first two labelled ticks: their numbers n
// stand for offset + n·10^exponent, and the value is read the same way, (v − offset)
// exact where v is near the offset.
struct Fit {
    bool ok = false;
    double offset = 0, unit = 1, n1 = 0, p1 = 0, perUnit = 0;
    double At(double v) const { return p1 + ((v - offset) / unit - n1) * perUnit; }
};

Fit FitAxis(const std::vector<plot::Tick>& ticks, const plot::AxisNote& note, bool imaginary, bool y)
{
    Fit fit;
    fit.offset = note.offset;
    fit.unit = std::pow(10.0, note.exponent);
    bool first = true;
    for (const auto& t : ticks) {
        if (t.label.text.empty() || t.imaginary != imaginary) continue;
        std::string text = t.label.text;
        if (text.back() == 'i') text.pop_back();
        const double n = std::strtod(text.c_str(), nullptr), p = y ? t.at.y : t.at.x;
        if (first) {
            fit.n1 = n, fit.p1 = p, first = false;
        } else if (n != fit.n1) {
            fit.perUnit = (p - fit.p1) / (n - fit.n1);
            fit.ok = true;
            break;
        }
    }
    return fit;
}

struct Case {
    const char* name;
    std::vector<std::string> re, im;
    bool logarithmic;
    int marks;
    bool yLogarithmic = false;
};

const Case kCases[] = {
    {"quadruple root at 0.1", {"1", "-0.4", "0.06", "-0.004", "0.0001"}, {}, false, 1},
    {"four roots 1e-6 apart at 1", {"1", "-4.000006", "6.000018000011", "-4.000018000022000006", "1.000006000011000006"}, {}, false, 4},
    {"-2.5 split by 8.7e-15", {"0", "0", "1", "5.00000000000000000000000000003", "6.25"}, {}, false, 2},
    {"roots -9.3e299 and -1.1e-300", {"0", "0", "1", "9.3e299", "1.023"}, {}, true, 2, true},
    {"four roots over 1e12", {"1", "-1000099.989999", "99998999.9901", "1000099.99989999", "-0.999999"}, {}, true, 4},
    {"quadruple root at 2", {"1", "-8", "24", "-32", "16"}, {}, false, 1},
    {"four real roots", {"1", "-1", "-7", "1", "6"}, {}, false, 4},
    {"linear", {"0", "0", "0", "2", "-3"}, {}, false, 1},
    {"(X-1)(X-i)", {"0", "0", "1", "-1", "0"}, {"0", "0", "0", "-1", "1"}, false, 2},
    {"X^4+X+1", {"1", "0", "0", "1", "1"}, {}, false, 4},
    {"0, 1e-8i, -1e8", {"0", "1", "1e8", "0", "0"}, {"0", "0", "-1e-8", "-1", "0"}, true, 3},
    {"imaginary part typed below the doubles", {"0", "0", "1", "0", "1"}, {"0", "0", "0", "0", "1e-400"}, false, 2},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlotCase : public testing::TestWithParam<Case> {};

std::string Name(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Labels that are drawn: a text and a box.
std::vector<plot::Label> PlaneLabels(const plot::Layout& layout)
{
    std::vector<plot::Label> labels;
    for (const auto& t : layout.planeTicks)
        if (!t.label.text.empty()) labels.push_back(t.label);
    for (const plot::Label* l : {&layout.realTitle, &layout.imaginaryTitle})
        if (!l->text.empty()) labels.push_back(*l);
    for (const auto& m : layout.marks) labels.push_back(m.label);
    return labels;
}

TEST_P(PlotCase, LaysOutTheRootsReadably)
{
    const Case& c = GetParam();
    const plot::Input input = Typed(c.re, c.im);
    for (const auto& [w, h] : {std::pair{693.0, 293.0}, std::pair{718.0, 348.0}, std::pair{1400.0, 700.0}}) {
        SCOPED_TRACE(std::to_string(w));
        const plot::Layout layout = plot::MakeLayout(input, w, h, Metrics());
        EXPECT_EQ(layout.logarithmic, c.logarithmic);
        ASSERT_EQ(static_cast<int>(layout.marks.size()), c.marks);

        // Every axis: at least two labelled ticks, no two reading the same.
        for (const bool imaginary : {false, true}) {
            if (layout.logarithmic && imaginary) continue;
            std::set<std::string> texts;
            int labelled = 0;
            for (const auto& t : layout.planeTicks) {
                if (t.imaginary != imaginary || t.label.text.empty()) continue;
                ++labelled;
                EXPECT_TRUE(texts.insert(t.label.text).second) << t.label.text;
            }
            EXPECT_GE(labelled, 2) << (imaginary ? "imaginary" : "real");
        }

        // Every root inside the frame, where the ticks say its value is; its label inside
        // too, clear of the others, of every label and of the axes.
        const auto labels = PlaneLabels(layout);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(layout.planeArea.Contains(labels[i].box)) << labels[i].text;
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.Intersects(labels[j].box)) << labels[i].text << " / " << labels[j].text;
            for (const auto& line : layout.planeLines) EXPECT_FALSE(plot::Crosses(line, labels[i].box)) << labels[i].text;
            EXPECT_FALSE(labels[i].box.Intersects(layout.planeTitle.box)) << labels[i].text;
        }
        const Fit re = FitAxis(layout.planeTicks, layout.realNote, false, false);
        const Fit im = FitAxis(layout.planeTicks, layout.imaginaryNote, true, true);
        for (const auto& m : layout.marks) {
            EXPECT_TRUE(m.visible);
            EXPECT_TRUE(layout.planeArea.Contains(m.point)) << m.label.text;
            if (layout.logarithmic) {
                const double r = std::hypot(m.value.re, m.value.im);
                const double d = std::hypot(m.point.x - layout.origin.x, m.point.y - layout.origin.y);
                if (r == 0.0) {
                    EXPECT_LT(d, 0.5);
                } else {
                    // Between the circles of the decades around it.
                    double inner = 0, outer = 1e9;
                    for (const auto& t : layout.planeTicks) {
                        if (t.value <= r) inner = std::max(inner, t.radius);
                        if (t.value >= r) outer = std::min(outer, t.radius);
                    }
                    EXPECT_GE(d, inner - 0.5) << m.label.text;
                    EXPECT_LE(d, outer + 0.5) << m.label.text;
                    // The outermost root keeps a label's height clear of the frame.
                    EXPECT_LE(d, std::min(layout.planeArea.width, layout.planeArea.height) / 2 - 8 - Metrics().height)
                        << m.label.text;
                }
            } else {
                ASSERT_TRUE(re.ok && im.ok);
                EXPECT_NEAR(m.point.x, re.At(m.value.re), 0.5) << m.label.text;
                EXPECT_NEAR(m.point.y, im.At(m.value.im), 0.5) << m.label.text;
            }
        }
        for (std::size_t i = 0; i < layout.marks.size(); ++i)
            for (std::size_t j = i + 1; j < layout.marks.size(); ++j)
                EXPECT_GE(std::hypot(layout.marks[i].point.x - layout.marks[j].point.x,
                                     layout.marks[i].point.y - layout.marks[j].point.y),
                          8.0);

        // The graph of p for real coefficients only.
        // (An imaginary part typed as 1e-400 is 0 as a double, but not as typed.)
        const bool real = c.im.empty();
        EXPECT_EQ(!layout.function.Empty(), real);
        if (!real) continue;
        EXPECT_EQ(layout.yLogarithmic, c.yLogarithmic);
        ASSERT_FALSE(layout.curve.empty());
        std::vector<plot::Segment> lines = layout.functionLines;
        for (const auto& piece : layout.curve)
            for (std::size_t i = 1; i < piece.size(); ++i) lines.push_back({piece[i - 1], piece[i]});
        std::vector<plot::Label> functionLabels;
        for (const auto& m : layout.realRoots) functionLabels.push_back(m.label);
        for (const auto& t : layout.functionTicks)
            if (!t.label.text.empty()) functionLabels.push_back(t.label);
        for (const plot::Label* l : {&layout.xNote.label, &layout.yNote.label, &layout.functionTitle})
            if (!l->text.empty()) functionLabels.push_back(*l);
        for (std::size_t i = 0; i < functionLabels.size(); ++i) {
            EXPECT_TRUE(layout.function.Contains(functionLabels[i].box)) << functionLabels[i].text;
            for (std::size_t j = i + 1; j < functionLabels.size(); ++j)
                EXPECT_FALSE(functionLabels[i].box.Intersects(functionLabels[j].box))
                    << functionLabels[i].text << " / " << functionLabels[j].text;
        }
        for (const auto& m : layout.realRoots) {
            EXPECT_TRUE(layout.functionArea.Contains(m.point)) << m.label.text;
            for (const auto& line : lines) EXPECT_FALSE(plot::Crosses(line, m.label.box)) << m.label.text;
        }
        for (const bool y : {false, true}) {
            std::set<std::string> texts;
            int labelled = 0;
            for (const auto& t : layout.functionTicks) {
                if ((t.at.y != layout.functionArea.Bottom()) != y || t.label.text.empty()) continue;
                ++labelled;
                EXPECT_TRUE(texts.insert(t.label.text).second) << t.label.text;
            }
            EXPECT_GE(labelled, 2) << (y ? "y" : "x");
        }
        if (!layout.yLogarithmic) {
            std::vector<plot::Tick> xs;
            for (const auto& t : layout.functionTicks)
                if (t.at.y == layout.functionArea.Bottom()) xs.push_back(t);
            const Fit x = FitAxis(xs, layout.xNote, false, false);
            ASSERT_TRUE(x.ok);
            for (const auto& m : layout.realRoots) EXPECT_NEAR(m.point.x, x.At(m.value.re), 0.5) << m.label.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotCase, testing::ValuesIn(kCases), Name);

// The curve of p from its exact values: (X − 0.1)⁴ never below the x axis and smooth
// (rounding in double drew it as a jagged band around 0); a root of odd multiplicity
// crosses.
TEST(RootPlot, CurveFollowsTheExactValues)
{
    const plot::Layout four = plot::MakeLayout(Typed({"1", "-0.4", "0.06", "-0.004", "0.0001"}), 718, 348, Metrics());
    ASSERT_EQ(four.curve.size(), 1u);
    const double zero = four.functionLines.front().a.y;
    const auto& points = four.curve.front();
    std::size_t lowest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_LE(points[i].y, zero + 1e-9) << i;
        if (points[i].y > points[lowest].y) lowest = i;
    }
    // Falling to the root and rising after it: no wiggle.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (i <= lowest) {
            EXPECT_GE(points[i].y, points[i - 1].y - 1e-9) << i;
        } else {
            EXPECT_LE(points[i].y, points[i - 1].y + 1e-9) << i;
        }
    }

    // Beyond the double range the values keep their signs on the logarithmic axis: p < 0
    // between the roots, > 0 outside.
    const plot::Layout huge = plot::MakeLayout(Typed({"0", "0", "1", "9.3e299", "1.023"}), 718, 348, Metrics());
    ASSERT_TRUE(huge.yLogarithmic);
    const double hugeZero = huge.functionLines.front().a.y;
    const double left = huge.realRoots.front().point.x, right = huge.realRoots.back().point.x;
    ASSERT_LT(left + 20, right);
    for (const auto& piece : huge.curve) {
        for (const auto& p : piece) {
            if (p.x < left - 2 || p.x > right + 2) {
                EXPECT_LT(p.y, hugeZero) << p.x;
            }
            if (p.x > left + 2 && p.x < right - 2) {
                EXPECT_GT(p.y, hugeZero) << p.x;
            }
        }
    }
    EXPECT_NE(huge.yNote.label.text.find("対数"), std::string::npos);
}

// Zoom and pan: the point zoomed about stays where it is; Home's plain view is the first.
TEST(RootPlot, ZoomKeepsThePointUnderThePointer)
{
    const plot::Input input = Typed({"1", "-1", "-7", "1", "6"}); // -2, -1, 1, 3
    const plot::Layout plain = plot::MakeLayout(input, 718, 348, Metrics());
    const plot::Point centre = plain.planeArea.Centre();
    for (const plot::Point about : {centre, plot::Point{plain.marks[0].point.x, plain.marks[0].point.y}}) {
        const CComplex z = plain.marks[0].value;
        const plot::Point before = plot::MapToPlane(plain, z);
        const plot::View zoomed = plot::ZoomedAbout({}, centre, about, 4.0);
        const plot::Layout near = plot::MakeLayout(input, 718, 348, Metrics(), zoomed);
        const plot::Point after = plot::MapToPlane(near, z);
        // A point d away from `about` is 4 d away after.
        EXPECT_NEAR(after.x - about.x, 4 * (before.x - about.x), 1e-6);
        EXPECT_NEAR(after.y - about.y, 4 * (before.y - about.y), 1e-6);
        // The ticks follow the view: their values still stand where they are drawn.
        const Fit re = FitAxis(near.planeTicks, near.realNote, false, false);
        ASSERT_TRUE(re.ok);
        for (const auto& m : near.marks)
            if (m.visible) {
                EXPECT_NEAR(m.point.x, re.At(m.value.re), 0.5);
            }
    }
    plot::View panned;
    panned.pan = {30, -10};
    const plot::Layout moved = plot::MakeLayout(input, 718, 348, Metrics(), panned);
    EXPECT_NEAR(moved.marks[1].point.x, plain.marks[1].point.x + 30, 1e-9);
    EXPECT_NEAR(moved.marks[1].point.y, plain.marks[1].point.y - 10, 1e-9);
    // Zoomed in far, most roots leave the area and are not drawn, nor their labels.
    const plot::Layout far = plot::MakeLayout(input, 718, 348, Metrics(), plot::ZoomedAbout({}, centre, centre, 1000));
    EXPECT_TRUE(std::any_of(far.marks.begin(), far.marks.end(), [](const plot::Mark& m) { return !m.visible; }));
}

// The legend lists each solution with its field's text; hovering finds a root's details.
TEST(RootPlot, LegendAndHover)
{
    const plot::Input input = Typed({"0", "0", "1", "-3", "2"}); // 2, 1
    const plot::Layout layout = plot::MakeLayout(input, 718, 348, Metrics());
    ASSERT_EQ(layout.legend.size(), 2u);
    EXPECT_EQ(layout.legend[0].text, "解1  " + input.solutions[0]);
    EXPECT_EQ(layout.legend[1].text, "解2  " + input.solutions[1]);
    EXPECT_FALSE(layout.legend[0].box.Intersects(layout.legend[1].box));
    EXPECT_GE(layout.legend[0].box.top, layout.plane.Bottom());

    const plot::Mark& first = layout.marks.front();
    EXPECT_EQ(plot::MarkAt(layout, {first.point.x + 3, first.point.y - 2}, 6), 0);
    EXPECT_EQ(plot::MarkAt(layout, {first.point.x + 30, first.point.y + 30}, 6), -1);
    EXPECT_NE(first.detail.find(input.details[first.fields.front()]), std::string::npos) << first.detail;
    const int onGraph = plot::MarkAt(layout, layout.realRoots.front().point, 6);
    EXPECT_EQ(onGraph, static_cast<int>(layout.marks.size()));

    // A root near 1e300 has all its digits in its field: the legend keeps both ends.
    const plot::Layout huge = plot::MakeLayout(Typed({"0", "0", "1", "9.3e299", "1.023"}), 718, 348, Metrics());
    for (const auto& e : huge.legend) EXPECT_LE(e.box.Right(), 718.0) << e.text;
}

// Segments against rectangles: through, beside, and touching an edge.
TEST(RootPlot, Crosses)
{
    const plot::Rect r{10, 10, 20, 10};
    EXPECT_TRUE(plot::Crosses({{0, 15}, {40, 15}}, r));
    EXPECT_TRUE(plot::Crosses({{15, 0}, {25, 30}}, r));
    EXPECT_FALSE(plot::Crosses({{0, 5}, {40, 5}}, r));
    EXPECT_FALSE(plot::Crosses({{0, 10}, {40, 10}}, r)); // along the top edge
    EXPECT_FALSE(plot::Crosses({{0, 0}, {5, 30}}, r));
    EXPECT_TRUE(plot::Crosses({{12, 12}, {13, 13}}, r)); // inside
}

} // namespace
