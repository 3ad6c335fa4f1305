// Lays out the picture of the roots: the plane's scale and ticks, the graph of p from exact
// values, the legend, and labels placed clear of one another and of every line.
#include "core/RootPlot.h"

#include "certify/PolynomialValues.h"
#include "core/AxisTicks.h"
#include "core/SolveLogic.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <numbers>

namespace plot {
namespace {

constexpr double kPointRadius = 3.0;
// Two marks closer than this in pixels would be one blot.
constexpr double kDistinct = 10.0;
constexpr double kMargin = 8.0;
// Nonzero moduli further apart than this ratio are drawn log-radially.
constexpr double kSpread = 1e6;
// The log-radial plane: the innermost circle at this share of the radius, the outermost
// at kOuter, so that the outermost root keeps clear of the frame.
constexpr double kInner = 0.12, kOuter = 0.9;
// The graph's samples.
constexpr int kSamples = 400;

const double kInfinity = std::numeric_limits<double>::infinity();

// Six significant digits, with a '.' whatever the locale the program runs in.
std::string Number(double v)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

std::string PowerText(int k)
{
    return k == 0 ? std::string("1") : "1e" + std::to_string(k);
}

Rect Box(const TextMetrics& metrics, const std::string& text, double left, double top)
{
    return {left, top, metrics.width(text) + 2, metrics.height};
}

bool CrossesAny(const std::vector<Segment>& lines, const Rect& r)
{
    return std::any_of(lines.begin(), lines.end(), [&](const Segment& s) { return Crosses(s, r); });
}

bool HitsAny(const std::vector<Rect>& taken, const Rect& r)
{
    return std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.Intersects(r); });
}

// Whether a label may go at r: inside the area, clear of what is taken and of the lines.
bool Free(const Rect& r, const Rect& area, const std::vector<Rect>& taken, const std::vector<Segment>& lines)
{
    return area.Contains(r) && !HitsAny(taken, r) && !CrossesAny(lines, r);
}

std::string SlotsText(const std::vector<int>& fields, int multiplicity)
{
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) text += "・";
        text += "解" + std::to_string(fields[i] + 1);
    }
    if (multiplicity >= 2) text += "（重解" + std::to_string(multiplicity) + "個）";
    return text;
}

// The roots grouped by value: a repeated root is one mark for all its fields.
std::vector<Mark> Marks(const Input& input)
{
    std::vector<Mark> marks;
    for (int k = 0; k < input.roots.degree; ++k) {
        const CertifiedRoot& root = input.roots.roots[k];
        if (!std::isfinite(root.value.re) || !std::isfinite(root.value.im)) continue;
        auto same = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) {
            return m.value.re == root.value.re && m.value.im == root.value.im;
        });
        if (same == marks.end()) {
            Mark mark;
            mark.value = root.value;
            mark.multiplicity = root.multiplicity;
            marks.push_back(mark);
            same = marks.end() - 1;
        }
        same->fields.push_back(k);
        same->multiplicity = std::max(same->multiplicity, static_cast<int>(same->fields.size()));
    }
    for (auto& m : marks) {
        m.label.text = SlotsText(m.fields, m.multiplicity);
        for (int k : m.fields) {
            const std::string& detail = input.details[k].empty() ? input.solutions[k] : input.details[k];
            const std::string line = "解" + std::to_string(k + 1) + "  " + detail;
            if (!m.detail.empty()) m.detail += "\n";
            m.detail += line;
        }
    }
    return marks;
}

// |z| without overflow.
double Size(CComplex z) { return std::hypot(z.re, z.im); }

double SmallestGap(const std::vector<Mark>& marks)
{
    double gap = kInfinity;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        for (std::size_t j = i + 1; j < marks.size(); ++j)
            gap = std::min(gap, std::hypot(marks[i].point.x - marks[j].point.x, marks[i].point.y - marks[j].point.y));
    }
    return gap;
}

// Places each label beside its point, clear of the other labels, of every point, of what is
// taken and of the lines, inside the area: eight places around the point, then the same
// further out; where none is free, the place that runs into the fewest.
void PlaceLabels(std::vector<Mark>& marks, const Rect& area, const TextMetrics& metrics, std::vector<Rect> taken,
                 const std::vector<Segment>& lines)
{
    for (const auto& m : marks) {
        if (m.visible)
            taken.push_back({m.point.x - kPointRadius, m.point.y - kPointRadius, 2 * kPointRadius, 2 * kPointRadius});
    }
    for (auto& m : marks) {
        if (!m.visible) {
            m.label.box = {};
            continue;
        }
        const double w = metrics.width(m.label.text) + 2, h = metrics.height;
        const double d = kPointRadius + 2;
        // Each place with the way it moves out when the nearer one is taken: the corners
        // and the places above and below move up or down, those beside move sideways.
        struct Place {
            Point offset, out;
        };
        const Place places[] = {
            {{d, -d - h}, {0, -1}},          {{-d - w, -d - h}, {0, -1}},    {{d, d}, {0, 1}},
            {{-d - w, d}, {0, 1}},           {{d + 2, -h / 2}, {1, 0}},      {{-d - 2 - w, -h / 2}, {-1, 0}},
            {{-w / 2, -d - 2 - h}, {0, -1}}, {{-w / 2, d + 2}, {0, 1}},
        };
        Rect best;
        int bestClashes = std::numeric_limits<int>::max();
        for (int ring = 1; ring <= 5 && bestClashes > 0; ++ring) {
            for (const Place& place : places) {
                const double grow = (ring - 1) * (h + 2);
                const Rect r{m.point.x + place.offset.x + grow * place.out.x, m.point.y + place.offset.y + grow * place.out.y,
                             w, h};
                if (!area.Contains(r)) continue;
                int clashes = 0;
                for (const Rect& t : taken) clashes += t.Intersects(r);
                for (const Segment& s : lines) clashes += Crosses(s, r);
                if (clashes < bestClashes) {
                    best = r;
                    bestClashes = clashes;
                    if (clashes == 0) break;
                }
            }
        }
        if (best.Empty()) best = {m.point.x + d, m.point.y - d - h, w, h};
        m.label.box = best;
        taken.push_back(best);
    }
}

// Where a panel's area begins: below its title line and the line of its axes' notes,
// which is kept whether there are notes or not, so that the area is the same in every view.
double AreaTop(const Rect& panel, const TextMetrics& metrics)
{
    return panel.top + 2 * metrics.height + 6;
}

// The title at the top of a panel, and the notes in the line below it.
void Header(Label& title, std::vector<AxisNote*> notes, const Rect& panel, const TextMetrics& metrics)
{
    title.box = Box(metrics, title.text, panel.left + 4, panel.top + 2);
    const double line = title.box.Bottom() + 2;
    double left = panel.left + 4;
    for (AxisNote* note : notes) {
        if (note->label.text.empty()) continue;
        note->label.box = Box(metrics, note->label.text, left, line);
        left = note->label.box.Right() + 12;
    }
}

// An axis's note from its ticks: the offset and the power of ten its labels count in.
AxisNote Note(const AxisTicks& ticks, const std::string& axis)
{
    AxisNote note;
    note.offset = ticks.offset;
    note.exponent = ticks.exponent;
    std::string parts = ticks.offsetText;
    if (!ticks.scaleText.empty()) parts += (parts.empty() ? "" : " ") + ticks.scaleText;
    if (!parts.empty()) note.label.text = axis + ": " + parts;
    return note;
}

// Puts a tick's label at the first free place of those given, or leaves it out.
void PlaceTickLabel(Tick& t, std::initializer_list<Rect> places, const Rect& area, std::vector<Rect>& taken,
                    const std::vector<Segment>& lines)
{
    for (const Rect& r : places) {
        if (Free(r, area, taken, lines)) {
            t.label.box = r;
            taken.push_back(r);
            return;
        }
    }
    t.label = {};
}

// The area's centre, where the view zooms about.
Point AreaCentre(const Layout& layout) { return layout.planeArea.Centre(); }

// The linear plane: centred on the roots (the origin included where it is near), the same
// scale on both axes.
void LinearPlane(Layout& layout, const std::vector<Mark>& marks)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (const auto& m : marks) {
        if (first) x0 = x1 = m.value.re, y0 = y1 = m.value.im, first = false;
        x0 = std::min(x0, m.value.re), x1 = std::max(x1, m.value.re);
        y0 = std::min(y0, m.value.im), y1 = std::max(y1, m.value.im);
    }
    double half = std::max(x1 - x0, y1 - y0) / 2;
    double cx = x0 / 2 + x1 / 2, cy = y0 / 2 + y1 / 2;
    if (std::fabs(cx) <= 2 * half && std::fabs(cy) <= 2 * half) {
        x0 = std::min(x0, 0.0), x1 = std::max(x1, 0.0), y0 = std::min(y0, 0.0), y1 = std::max(y1, 0.0);
        half = std::max(x1 - x0, y1 - y0) / 2;
        cx = x0 / 2 + x1 / 2, cy = y0 / 2 + y1 / 2;
    }
    if (!(half > 0.0)) half = std::max(std::max(std::fabs(cx), std::fabs(cy)) * 0.5, 1.0);
    half *= 1.25;
    if (!std::isfinite(half)) half = std::numeric_limits<double>::max() / 4;
    const Rect& a = layout.planeArea;
    layout.logarithmic = false;
    layout.unit = (std::min(a.width, a.height) / 2 - kMargin) / half * layout.view.zoom;
    layout.centre = {cx - layout.view.pan.x / layout.unit, cy + layout.view.pan.y / layout.unit};
    layout.origin = MapToPlane(layout, {0.0, 0.0});
}

// The linear plane's axes and ticks: the axes through the origin where it is in sight,
// the ticks along the area's lower and left edges where it is not.
void LinearTicks(Layout& layout, const TextMetrics& metrics, std::vector<Rect>& taken)
{
    const Rect& a = layout.planeArea;
    const Point o = layout.origin;
    const bool realAxis = o.y >= a.top && o.y <= a.Bottom();
    const bool imaginaryAxis = o.x >= a.left && o.x <= a.Right();
    const double axisY = realAxis ? o.y : a.Bottom();
    const double axisX = imaginaryAxis ? o.x : a.left;
    if (realAxis) layout.planeLines.push_back({{a.left, axisY}, {a.Right(), axisY}});
    if (imaginaryAxis) layout.planeLines.push_back({{axisX, a.top}, {axisX, a.Bottom()}});

    // Ticks only where their labels fit: half a label short of the area's edges.
    const double halfX = (a.width / 2 - 24) / layout.unit, halfY = (a.height / 2 - metrics.height) / layout.unit;
    const double cx = layout.centre.x, cy = layout.centre.y;
    const AxisTicks re = MakeAxisTicks(cx - halfX, cx + halfX, std::max(2, static_cast<int>(a.width / 70)));
    const AxisTicks im = MakeAxisTicks(cy - halfY, cy + halfY, std::max(2, static_cast<int>(a.height / 50)));
    layout.realNote = Note(re, "Re");
    layout.imaginaryNote = Note(im, "Im");
    for (std::size_t i = 0; i < re.values.size(); ++i) {
        Tick t;
        t.value = re.values[i];
        t.at = {AreaCentre(layout).x + ((re.offset - cx) + re.fromOffset[i]) * layout.unit, axisY};
        t.label.text = re.texts[i];
        const double w = metrics.width(t.label.text) + 2, h = metrics.height;
        // Below the axis, centred; beside the imaginary axis where that would cross it.
        Rect below{t.at.x - w / 2, t.at.y + 4, w, h}, above{t.at.x - w / 2, t.at.y - 4 - h, w, h};
        if (imaginaryAxis && below.left < axisX && below.Right() > axisX) below.left = axisX + 3, above.left = axisX + 3;
        PlaceTickLabel(t, {below, above}, a, taken, layout.planeLines);
        layout.planeTicks.push_back(t);
    }
    for (std::size_t i = 0; i < im.values.size(); ++i) {
        const double v = im.values[i];
        if (v == 0.0 && realAxis && imaginaryAxis) continue; // 0 is on the real axis already
        Tick t;
        t.value = v;
        t.at = {axisX, AreaCentre(layout).y - ((im.offset - cy) + im.fromOffset[i]) * layout.unit};
        t.imaginary = true;
        t.label.text = im.texts[i] + "i";
        const double w = metrics.width(t.label.text) + 2, h = metrics.height;
        // Beside its tick; above or below it where the real axis runs through there.
        PlaceTickLabel(t,
                       {{t.at.x + 5, t.at.y - h / 2, w, h}, {t.at.x - 5 - w, t.at.y - h / 2, w, h},
                        {t.at.x + 5, t.at.y - h - 2, w, h}, {t.at.x + 5, t.at.y + 2, w, h}},
                       a, taken, layout.planeLines);
        layout.planeTicks.push_back(t);
    }
    // The axes' titles at their ends.
    auto title = [&](Label& label, const std::string& text, const Rect& first, const Rect& second) {
        label.text = text;
        for (const Rect& r : {first, second}) {
            if (Free(r, a, taken, layout.planeLines)) {
                label.box = r;
                taken.push_back(r);
                return;
            }
        }
        label = {};
    };
    const double h = metrics.height, wr = metrics.width("Re") + 2, wi = metrics.width("Im") + 2;
    title(layout.realTitle, "Re", {a.Right() - wr - 3, axisY - h - 3, wr, h}, {a.Right() - wr - 3, axisY + 3, wr, h});
    title(layout.imaginaryTitle, "Im", {axisX + 4, a.top + 2, wi, h}, {axisX - wi - 4, a.top + 2, wi, h});
}

// The log-radial plane: each root at its own angle, at a distance from the centre that
// grows with the logarithm of its modulus; a root at zero is the centre itself.
void LogarithmicPlane(Layout& layout, const std::vector<Mark>& marks, const TextMetrics& metrics)
{
    double smallest = kInfinity, largest = 0.0;
    for (const auto& m : marks) {
        const double r = Size(m.value);
        if (r > 0.0) smallest = std::min(smallest, r), largest = std::max(largest, r);
    }
    if (!(largest > 0.0)) smallest = largest = 1.0;
    layout.logarithmic = true;
    layout.firstDecade = static_cast<int>(std::floor(std::log10(smallest)));
    layout.lastDecade = static_cast<int>(std::ceil(std::log10(largest)));
    if (layout.lastDecade <= layout.firstDecade) layout.lastDecade = layout.firstDecade + 1;
    const Rect& a = layout.planeArea;
    const double base = std::min(a.width, a.height) / 2 - kMargin;
    layout.unit = base * layout.view.zoom;
    layout.origin = {AreaCentre(layout).x + layout.view.pan.x, AreaCentre(layout).y + layout.view.pan.y};
    // Circles as often as their labels, stacked along a steep ray, keep apart.
    const int decades = layout.lastDecade - layout.firstDecade;
    const double perDecade = (kOuter - kInner) * base / decades;
    // Steps of 1, 2 or 5 times a power of ten.
    int every = 1;
    for (int scale = 1; every < decades && (perDecade * every < metrics.height + 3 || decades / every > 10);) {
        every = every == scale ? 2 * scale : every == 2 * scale ? 5 * scale : (scale *= 10);
    }
    // Circles at the multiples of the step, the outermost at or beyond the largest root.
    layout.decadeStep = every;
    layout.firstDecade -= ((layout.firstDecade % every) + every) % every;
    layout.lastDecade += (every - ((layout.lastDecade - layout.firstDecade) % every)) % every;
    layout.planeTitle.text = "|z| 対数目盛り（中心 = 0）";
}

void LogarithmicTicks(Layout& layout, const TextMetrics& metrics, std::vector<Rect>& taken)
{
    const Rect& a = layout.planeArea;
    const Point o = layout.origin;
    layout.planeLines.push_back({{a.left, o.y}, {a.Right(), o.y}});
    layout.planeLines.push_back({{o.x, a.top}, {o.x, a.Bottom()}});
    const int every = layout.decadeStep;
    // Each label centred on its circle where a ray 75° below the real axis meets it.
    const double c = std::cos(75 * std::numbers::pi / 180), s = std::sin(75 * std::numbers::pi / 180);
    for (int k = layout.firstDecade; k <= layout.lastDecade; k += every) {
        Tick t;
        t.value = std::pow(10.0, k);
        const Point at = MapToPlane(layout, {t.value, 0.0});
        t.radius = at.x - o.x;
        t.at = at;
        t.label.text = PowerText(k);
        const double w = metrics.width(t.label.text) + 2, h = metrics.height;
        const Point on{o.x + t.radius * c, o.y + t.radius * s};
        const Rect r{on.x - w / 2, on.y - h / 2, w, h};
        PlaceTickLabel(t, {r, {on.x + 3, on.y - h / 2, w, h}}, a, taken, layout.planeLines);
        layout.planeTicks.push_back(t);
    }
}

// The error disk in pixels, 0 where it is not above a pixel.
double DiskPixels(const Layout& layout, const CertifiedRoot& root)
{
    if (!root.bounded || !(root.radius > 0.0)) return 0.0;
    double pixels;
    if (!layout.logarithmic) {
        pixels = root.radius * layout.unit;
    } else {
        // The map's stretch at |z|: d(distance)/d|z| = scale / (|z| ln 10).
        const double r = Size(root.value);
        const double scale = (kOuter - kInner) * layout.unit / (layout.lastDecade - layout.firstDecade);
        pixels = r > 0.0 ? scale * root.radius / (r * std::log(10.0)) : 0.0;
    }
    return pixels > 1.0 ? std::min(pixels, 1e6) : 0.0;
}

// The interval of x: every real root and turning point, and a margin.
void FunctionRange(Layout& layout, const Input& input)
{
    const auto& c = input.coefficients;
    std::vector<double> xs;
    for (int k = 0; k < input.roots.degree; ++k) {
        const CComplex z = input.roots.roots[k].value;
        if (z.im == 0.0 && std::isfinite(z.re)) xs.push_back(z.re);
    }
    // Turning points: the real roots of p′.
    const SolveOutcome turning =
        SolveCoefficientSet(MakeCoefficientSet({CComplex{0, 0}, CComplex{4 * c[0].re, 0}, CComplex{3 * c[1].re, 0},
                                                CComplex{2 * c[2].re, 0}, CComplex{c[3].re, 0}}),
                            false);
    const std::size_t roots = xs.size();
    const double reach = xs.empty() ? 0.0 : std::max(std::fabs(*std::min_element(xs.begin(), xs.end())),
                                                      std::fabs(*std::max_element(xs.begin(), xs.end())));
    for (int k = 0; k < turning.roots.degree; ++k) {
        // A turning point next to a root is one of a repeated root's (p′ of the rounded
        // coefficients splits it into points 1e-6 apart): it adds nothing to the range.
        const CComplex z = turning.roots.roots[k].value;
        if (z.im != 0.0 || !std::isfinite(z.re)) continue;
        const bool nearRoot = std::any_of(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(roots),
                                          [&](double r) { return std::fabs(z.re - r) <= 1e-4 * reach; });
        if (!nearRoot) xs.push_back(z.re);
    }
    double lo = xs.empty() ? -1.0 : *std::min_element(xs.begin(), xs.end());
    double hi = xs.empty() ? 1.0 : *std::max_element(xs.begin(), xs.end());
    const double pad = hi > lo ? (hi / 2 - lo / 2) * 0.3 : std::max(std::fabs(lo) * 0.5, 1.0);
    lo = std::max(lo - pad, -std::numeric_limits<double>::max());
    hi = std::min(hi + pad, std::numeric_limits<double>::max());
    layout.xMin = lo, layout.xMax = hi;
}

// The y axis of a signed logarithmic scale: ticks at whole decades, "1e-20", "-1e5", "0".
std::vector<std::pair<double, std::string>> LogTicks(double lo, double hi, double floor, int count)
{
    std::vector<std::pair<double, std::string>> ticks;
    const double span = hi - lo;
    int step = 1;
    for (const int s : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        step = s;
        if (span / s <= count) break;
    }
    for (double k = std::ceil(lo / step) * step; k <= hi; k += step) {
        if (k == 0.0) {
            ticks.emplace_back(0.0, "0");
        } else {
            const int decade = static_cast<int>(floor + std::fabs(k));
            ticks.emplace_back(k, (k < 0 ? "-" : "") + PowerText(decade));
        }
    }
    return ticks;
}

// The graph of y = p(x) from the exact values of p at the samples.
void FunctionPanel(Layout& layout, const Input& input, const TextMetrics& metrics, const std::vector<Mark>& marks)
{
    FunctionRange(layout, input);
    const double lo = layout.xMin, hi = layout.xMax;
    std::vector<double> xs(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) xs[i] = i == kSamples ? hi : lo + (hi - lo) * (static_cast<double>(i) / kSamples);
    const std::vector<certify::PlotValue> values = certify::PlotValues(input.coefficients, &input.texts, xs);

    // Linear where every value is a double of moderate size, else signed logarithmic.
    double lmax = -kInfinity;
    bool linear = true;
    for (const auto& v : values) {
        if (v.sign == 0) continue;
        lmax = std::max(lmax, v.log10Magnitude);
        if (!(std::fabs(v.log10Magnitude) < 300)) linear = false;
    }
    std::vector<double> ys(values.size());
    if (linear) {
        for (std::size_t i = 0; i < values.size(); ++i) ys[i] = values[i].value;
    } else {
        layout.yLogarithmic = true;
        // Every sample's decade in sight, down to a thousand decades below the largest.
        double lmin = lmax;
        for (const auto& v : values) {
            if (v.sign != 0) lmin = std::min(lmin, v.log10Magnitude);
        }
        layout.yFloor = std::max(std::floor(lmin) - 1, std::ceil(lmax) - 1000);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double above = values[i].sign == 0 ? 0.0 : std::max(0.0, values[i].log10Magnitude - layout.yFloor);
            ys[i] = values[i].sign * above;
        }
    }
    double y0 = 0.0, y1 = 0.0;
    for (double y : ys) y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (!(y1 > y0)) y0 = -1, y1 = 1;
    const double ypad = (y1 / 2 - y0 / 2) * 0.16;
    y0 -= ypad, y1 += ypad;
    layout.yMin = y0, layout.yMax = y1;

    // The y labels' width decides where the area begins, the area's width how many x
    // ticks there are; the title and the notes' line above it as in the plane.
    layout.functionTitle.text = "y = p(x)";
    const AxisTicks yTicks = linear ? MakeAxisTicks(y0, y1, 5) : AxisTicks{};
    std::vector<std::pair<double, std::string>> yLabels;
    if (linear) {
        for (std::size_t i = 0; i < yTicks.values.size(); ++i) yLabels.emplace_back(yTicks.values[i], yTicks.texts[i]);
        layout.yNote = Note(yTicks, "y");
    } else {
        yLabels = LogTicks(y0, y1, layout.yFloor, 5);
        layout.yNote.label.text = "y: 符号付き対数目盛り（|y| < " + PowerText(static_cast<int>(layout.yFloor)) + " は 0）";
    }
    double labelWidth = 0.0;
    for (const auto& [v, text] : yLabels) labelWidth = std::max(labelWidth, metrics.width(text) + 2);
    const Rect& f = layout.function;
    const double top = AreaTop(f, metrics);
    layout.functionArea = {f.left + kMargin + labelWidth + 4, top, 0, 0};
    layout.functionArea.width = f.Right() - kMargin - layout.functionArea.left;
    layout.functionArea.height = f.Bottom() - kMargin - metrics.height - 4 - top;
    const Rect& area = layout.functionArea;
    const AxisTicks xTicks = MakeAxisTicks(lo, hi, std::max(2, static_cast<int>(area.width / 80)));
    layout.xNote = Note(xTicks, "x");
    Header(layout.functionTitle, {&layout.xNote, &layout.yNote}, f, metrics);

    auto map = [&](double x, double y) {
        return Point{area.left + (x - lo) / (hi - lo) * area.width, area.Bottom() - (y - y0) / (y1 - y0) * area.height};
    };
    std::vector<Point> piece;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (std::isfinite(ys[i])) {
            piece.push_back(map(xs[i], ys[i]));
        } else if (!piece.empty()) {
            layout.curve.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) layout.curve.push_back(std::move(piece));
    const double zeroY = map(lo, 0).y;
    layout.functionLines.push_back({{area.left, zeroY}, {area.Right(), zeroY}});
    std::vector<Segment> lines = layout.functionLines;
    for (const auto& p : layout.curve) {
        for (std::size_t i = 1; i < p.size(); ++i) lines.push_back({p[i - 1], p[i]});
    }

    std::vector<Rect> taken;
    for (const AxisNote* n : {&layout.xNote, &layout.yNote}) {
        if (!n->label.text.empty()) taken.push_back(n->label.box);
    }
    const Rect labels = f; // tick labels sit outside the area, inside the panel
    for (std::size_t i = 0; i < xTicks.values.size(); ++i) {
        Tick t;
        t.value = xTicks.values[i];
        t.at = {area.left + ((xTicks.offset - lo) + xTicks.fromOffset[i]) / (hi - lo) * area.width, area.Bottom()};
        t.label.text = xTicks.texts[i];
        const double w = metrics.width(t.label.text) + 2;
        PlaceTickLabel(t, {{t.at.x - w / 2, t.at.y + 2, w, metrics.height}}, labels, taken, {});
        layout.functionTicks.push_back(t);
    }
    for (const auto& [v, text] : yLabels) {
        Tick t;
        t.value = v;
        t.at = {area.left, map(lo, v).y};
        t.label.text = text;
        const double w = metrics.width(text) + 2;
        PlaceTickLabel(t, {{t.at.x - w - 3, t.at.y - metrics.height / 2, w, metrics.height}}, labels, taken, {});
        layout.functionTicks.push_back(t);
    }
    // The real roots on the x axis, a repeated one once.
    for (const Mark& m : marks) {
        if (m.value.im != 0.0) continue;
        Mark r = m;
        r.point = {map(m.value.re, 0).x, zeroY};
        r.diskRadius = 0.0;
        r.visible = true;
        layout.realRoots.push_back(r);
    }
    PlaceLabels(layout.realRoots, area, metrics, taken, lines);
}

// The legend: 解1 … 解4 with the fields' texts, in rows across the picture.
void Legend(Layout& layout, const Input& input, const TextMetrics& metrics, double width, double bottom)
{
    std::vector<Label> entries;
    for (int k = 0; k < input.roots.degree && k < 4; ++k) {
        if (input.solutions[k].empty()) continue;
        Label e;
        e.text = "解" + std::to_string(k + 1) + "  " + input.solutions[k];
        // A text too long for the picture (a root near 1e300 has all its digits) keeps its
        // beginning and its end.
        if (metrics.width(e.text) > width - 8) {
            const std::string& t = input.solutions[k];
            for (std::size_t keep = t.size() / 2; keep > 1; --keep) {
                e.text = "解" + std::to_string(k + 1) + "  " + t.substr(0, keep) + "…" + t.substr(t.size() - keep / 2);
                if (metrics.width(e.text) <= width - 8) break;
            }
        }
        e.box = Box(metrics, e.text, 0, 0);
        entries.push_back(e);
    }
    int rows = entries.empty() ? 0 : 1;
    double x = 4;
    for (const Label& e : entries) {
        if (x > 4 && x + e.box.width > width - 4) ++rows, x = 4;
        x += e.box.width + 16;
    }
    const double height = rows ? rows * (metrics.height + 2) + 4 : 0.0;
    layout.legendArea = {0, bottom - height, width, height};
    x = 4;
    double y = layout.legendArea.top + 2;
    for (Label& e : entries) {
        if (x > 4 && x + e.box.width > width - 4) y += metrics.height + 2, x = 4;
        e.box.left = x, e.box.top = y;
        x += e.box.width + 16;
    }
    layout.legend = std::move(entries);
}

} // namespace

bool Crosses(const Segment& s, const Rect& r)
{
    if (r.Empty()) return false;
    // Clip the segment to the open rectangle (Liang–Barsky).
    double t0 = 0.0, t1 = 1.0;
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.a.x - r.left, r.Right() - s.a.x, s.a.y - r.top, r.Bottom() - s.a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] <= 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    return t0 < t1;
}

View ZoomedAbout(const View& view, Point centre, Point about, double factor)
{
    View next = view;
    next.zoom = std::clamp(view.zoom * factor, 1.0 / 16, 1e6);
    const double k = next.zoom / view.zoom;
    next.pan.x = about.x - centre.x - k * (about.x - centre.x - view.pan.x);
    next.pan.y = about.y - centre.y - k * (about.y - centre.y - view.pan.y);
    return next;
}

bool RealCoefficients(const Input& input)
{
    // An imaginary part typed too small for a double ("1e-400") is not zero either: its
    // digits before the exponent say whether it is.
    auto zeroText = [](const std::string& t) {
        return t.substr(0, t.find_first_of("eE")).find_first_of("123456789") == std::string::npos;
    };
    return std::all_of(input.coefficients.begin(), input.coefficients.end(),
                       [](const CComplex& c) { return c.im == 0.0 && std::isfinite(c.re); }) &&
           std::all_of(input.texts.im.begin(), input.texts.im.end(), zeroText);
}

Point MapToPlane(const Layout& layout, CComplex z)
{
    const Point c = AreaCentre(layout);
    if (!layout.logarithmic)
        return {c.x + (z.re - layout.centre.x) * layout.unit, c.y - (z.im - layout.centre.y) * layout.unit};
    const double r = Size(z);
    if (r == 0.0) return layout.origin;
    const double first = layout.firstDecade, last = layout.lastDecade;
    const double distance = layout.unit * (kInner + (kOuter - kInner) * (std::log10(r) - first) / (last - first));
    return {layout.origin.x + distance * (z.re / r), layout.origin.y - distance * (z.im / r)};
}

Layout MakeLayout(const Input& input, double width, double height, const TextMetrics& metrics, const View& view)
{
    Layout layout;
    layout.view = view;
    Legend(layout, input, metrics, width, height);
    const double h = height - layout.legendArea.height;
    if (RealCoefficients(input) && input.roots.degree >= 1) {
        const double side = std::min(width / 2, h);
        layout.plane = {0, (h - side) / 2, side, side};
        layout.function = {side, 0, width - side, h};
    } else {
        const double side = std::min(width, h);
        layout.plane = {(width - side) / 2, 0, side, side};
    }
    layout.planeTitle.text = "複素平面";
    const double areaTop = AreaTop(layout.plane, metrics);
    layout.planeArea = {layout.plane.left + 2, areaTop, layout.plane.width - 4, layout.plane.Bottom() - 2 - areaTop};

    // Linear unless the moduli differ by orders of magnitude, or the linear plane would
    // merge two roots that the log-radial one keeps apart.
    std::vector<Mark> marks = Marks(input);
    double smallest = kInfinity, largest = 0.0;
    for (const auto& m : marks) {
        const double r = Size(m.value);
        if (r > 0.0) smallest = std::min(smallest, r), largest = std::max(largest, r);
    }
    const bool spread = largest > 0.0 && largest / kSpread > smallest;
    Layout plain = layout;
    plain.view = {};
    LinearPlane(plain, marks);
    for (auto& m : marks) m.point = MapToPlane(plain, m.value);
    const double linearGap = SmallestGap(marks);
    bool logarithmic = spread;
    if (!spread && linearGap < kDistinct) {
        Layout log = layout;
        log.view = {};
        LogarithmicPlane(log, marks, metrics);
        std::vector<Mark> moved = marks;
        for (auto& m : moved) m.point = MapToPlane(log, m.value);
        logarithmic = SmallestGap(moved) > linearGap;
    }
    if (logarithmic)
        LogarithmicPlane(layout, marks, metrics);
    else
        LinearPlane(layout, marks);
    for (auto& m : marks) {
        m.point = MapToPlane(layout, m.value);
        m.diskRadius = DiskPixels(layout, input.roots.roots[m.fields.front()]);
        m.visible = layout.planeArea.Contains(m.point);
    }

    std::vector<Rect> taken;
    if (layout.logarithmic)
        LogarithmicTicks(layout, metrics, taken);
    else
        LinearTicks(layout, metrics, taken);
    Header(layout.planeTitle, {&layout.realNote, &layout.imaginaryNote}, layout.plane, metrics);
    for (const Tick& t : layout.planeTicks) {
        if (!t.label.text.empty()) taken.push_back(t.label.box);
    }
    layout.marks = std::move(marks);
    PlaceLabels(layout.marks, layout.planeArea, metrics, taken, layout.planeLines);
    if (!layout.function.Empty()) FunctionPanel(layout, input, metrics, layout.marks);
    return layout;
}

int MarkAt(const Layout& layout, Point p, double reach)
{
    int best = -1;
    double nearest = reach;
    auto consider = [&](const Mark& m, int index) {
        if (!m.visible) return;
        const double d = std::hypot(m.point.x - p.x, m.point.y - p.y);
        if (d <= nearest) nearest = d, best = index;
    };
    for (std::size_t i = 0; i < layout.marks.size(); ++i) consider(layout.marks[i], static_cast<int>(i));
    for (std::size_t i = 0; i < layout.realRoots.size(); ++i)
        consider(layout.realRoots[i], static_cast<int>(layout.marks.size() + i));
    return best;
}

std::string Description(const Input& input, const TextMetrics& metrics)
{
    // Independent of the size: the ranges of the layout at a nominal size.
    const Layout layout = MakeLayout(input, 600, 300, metrics);
    std::string text;
    if (layout.logarithmic) {
        text = "複素平面の根の図、原点からの距離は対数目盛り（" + PowerText(layout.firstDecade) + " から " +
               PowerText(layout.lastDecade) + "）。";
    } else {
        const double halfX = layout.planeArea.width / 2 / layout.unit, halfY = layout.planeArea.height / 2 / layout.unit;
        text = "複素平面の根の図、線形目盛り（実部 " + Number(layout.centre.x - halfX) + " から " +
               Number(layout.centre.x + halfX) + "、虚部 " + Number(layout.centre.y - halfY) + " から " +
               Number(layout.centre.y + halfY) + "）。";
    }
    for (const auto& m : layout.marks) {
        std::vector<std::string> texts;
        for (int s : m.fields) {
            if (std::find(texts.begin(), texts.end(), input.solutions[s]) == texts.end()) texts.push_back(input.solutions[s]);
        }
        std::string line = " " + m.label.text + "：";
        for (std::size_t i = 0; i < texts.size(); ++i) line += (i ? "、" : "") + texts[i];
        line += m.diskRadius > 0.0 ? "、誤差円あり。" : "。";
        text += line;
    }
    if (!layout.function.Empty()) {
        text += " 右に y = p(x) のグラフ（x は " + Number(layout.xMin) + " から " + Number(layout.xMax) + (layout.yLogarithmic ? "、y は符号付き対数目盛り" : "") + "）、実数解 " +
                std::to_string(layout.realRoots.size()) + " 個に印。";
    }
    return text;
}

} // namespace plot
