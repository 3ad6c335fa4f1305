// Lays out and draws the roots in the complex plane and the graph of y = p(x).
#include "window/CRootPicture.h"

#include "core/AxisTicks.h"
#include "core/SolveLogic.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Layout = RootPictureLayout;

constexpr double kPointRadius = 3.0;
// Two marks closer than this in pixels would be one blot: the linear plane gives way
// to the logarithmic one.
constexpr double kDistinct = 10.0;
constexpr double kMargin = 8.0;

const QColor kAxisColour(0x60, 0x60, 0x60);
const QColor kGridColour(0xd8, 0xd8, 0xd8);
const QColor kRootColour(0xc0, 0x20, 0x20);
const QColor kDiskColour(0xc0, 0x20, 0x20, 0x40);
const QColor kCurveColour(0x20, 0x40, 0xb0);

QString Number(double v)
{
    return QString::number(v, 'g', 6);
}

// An axis's note from its ticks: the offset and the power of ten its labels count in,
// after the axis's name.
Layout::AxisNote Note(const AxisTicks& ticks, const QString& axis)
{
    Layout::AxisNote note;
    note.offset = ticks.offset;
    note.exponent = ticks.exponent;
    QStringList parts;
    if (!ticks.offsetText.empty()) parts << QString::fromStdString(ticks.offsetText);
    if (!ticks.scaleText.empty()) parts << QString::fromStdString(ticks.scaleText);
    if (!parts.isEmpty()) note.text = axis + QStringLiteral(": ") + parts.join(QLatin1Char(' '));
    return note;
}

// The note's label in a corner of area: right and bottom, or left and top.
void PlaceNote(Layout::AxisNote& note, const QRectF& area, const QFontMetricsF& metrics, bool bottomRight)
{
    if (note.text.isEmpty()) return;
    const QSizeF size(metrics.horizontalAdvance(note.text) + 2, metrics.height());
    note.label = bottomRight ? QRectF(QPointF(area.right() - size.width() - 4, area.bottom() - size.height() - 2), size)
                             : QRectF(QPointF(area.left() + 4, area.top() + 2), size);
}

QString SlotsText(const std::vector<int>& fields, int multiplicity)
{
    QStringList names;
    for (int s : fields) names << QStringLiteral("解%1").arg(s + 1);
    QString text = names.join(QStringLiteral("・"));
    if (multiplicity >= 2) text += QStringLiteral("（重解%1個）").arg(multiplicity);
    return text;
}

// The roots grouped by value: a repeated root is one mark for all its fields.
std::vector<Layout::Mark> Marks(const RootPictureData& data)
{
    std::vector<Layout::Mark> marks;
    for (int k = 0; k < data.roots.degree; ++k) {
        const CertifiedRoot& root = data.roots.roots[k];
        if (!std::isfinite(root.value.re) || !std::isfinite(root.value.im)) continue;
        auto same = std::find_if(marks.begin(), marks.end(), [&](const Layout::Mark& m) {
            return m.value.re == root.value.re && m.value.im == root.value.im;
        });
        if (same == marks.end()) {
            Layout::Mark mark;
            mark.value = root.value;
            mark.multiplicity = root.multiplicity;
            marks.push_back(mark);
            same = marks.end() - 1;
        }
        same->fields.push_back(k);
        same->multiplicity = std::max(same->multiplicity, static_cast<int>(same->fields.size()));
    }
    for (auto& m : marks) m.text = SlotsText(m.fields, m.multiplicity);
    return marks;
}

// |z| without overflow.
double Size(CComplex z) { return std::hypot(z.re, z.im); }

double SmallestGap(const std::vector<Layout::Mark>& marks)
{
    double gap = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        for (std::size_t j = i + 1; j < marks.size(); ++j) {
            const QPointF d = marks[i].point - marks[j].point;
            gap = std::min(gap, std::hypot(d.x(), d.y()));
        }
    }
    return gap;
}


// The linear plane: centred on the roots (the origin included where it is near), the
// same scale on both axes.
void LinearPlane(Layout& layout, const std::vector<Layout::Mark>& marks)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (const auto& m : marks) {
        if (first) x0 = x1 = m.value.re, y0 = y1 = m.value.im, first = false;
        x0 = std::min(x0, m.value.re), x1 = std::max(x1, m.value.re);
        y0 = std::min(y0, m.value.im), y1 = std::max(y1, m.value.im);
    }
    double half = std::max(x1 - x0, y1 - y0) / 2;
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (std::fabs(cx) <= 2 * half && std::fabs(cy) <= 2 * half) {
        x0 = std::min(x0, 0.0), x1 = std::max(x1, 0.0), y0 = std::min(y0, 0.0), y1 = std::max(y1, 0.0);
        half = std::max(x1 - x0, y1 - y0) / 2;
        cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    }
    if (!(half > 0.0)) half = std::max(std::max(std::fabs(cx), std::fabs(cy)) * 0.5, 1.0);
    half *= 1.25;
    layout.logarithmic = false;
    layout.centre = {cx, cy};
    const QRectF& p = layout.plane;
    layout.unit = (std::min(p.width(), p.height()) / 2 - kMargin) / half;
    layout.origin = CRootPicture::MapToPlane(layout, {0.0, 0.0});

    // Ticks on the axes through the origin, or along the plane's edges where the origin
    // is out of sight.
    const double lo = -half, hi = half;
    const QPointF o = layout.origin;
    const double axisY = std::clamp(o.y(), p.top() + kMargin, p.bottom() - kMargin);
    const double axisX = std::clamp(o.x(), p.left() + kMargin, p.right() - kMargin);
    const AxisTicks re = MakeAxisTicks(cx + lo, cx + hi, 5);
    for (std::size_t i = 0; i < re.values.size(); ++i) {
        Layout::Tick t;
        t.value = re.values[i];
        t.at = {CRootPicture::MapToPlane(layout, {t.value, cy}).x(), axisY};
        t.text = QString::fromStdString(re.texts[i]);
        layout.planeTicks.push_back(t);
    }
    layout.realNote = Note(re, QStringLiteral("Re"));
    const AxisTicks im = MakeAxisTicks(cy + lo, cy + hi, 5);
    for (std::size_t i = 0; i < im.values.size(); ++i) {
        const double v = im.values[i];
        if (v == 0.0 && o.x() == axisX && o.y() == axisY) continue; // 0 is on the real axis already
        Layout::Tick t;
        t.value = v;
        t.at = {axisX, CRootPicture::MapToPlane(layout, {cx, v}).y()};
        t.text = QString::fromStdString(im.texts[i]) + QStringLiteral("i");
        t.imaginary = true;
        layout.planeTicks.push_back(t);
    }
    layout.imaginaryNote = Note(im, QStringLiteral("Im"));
}

// The logarithmic plane: each root at its own angle, at a distance from the centre that
// grows with the logarithm of its modulus, so that roots of very different sizes are all
// apart; a root at zero is the centre itself, inside the smallest circle.
void LogarithmicPlane(Layout& layout, const std::vector<Layout::Mark>& marks)
{
    double smallest = std::numeric_limits<double>::infinity(), largest = 0.0;
    for (const auto& m : marks) {
        const double r = Size(m.value);
        if (r > 0.0) smallest = std::min(smallest, r), largest = std::max(largest, r);
    }
    if (!(largest > 0.0)) smallest = largest = 1.0;
    layout.logarithmic = true;
    layout.centre = {std::floor(std::log10(smallest)), std::ceil(std::log10(largest))};
    if (layout.centre.y() <= layout.centre.x()) layout.centre.ry() = layout.centre.x() + 1;
    const QRectF& p = layout.plane;
    layout.origin = p.center();
    layout.unit = std::min(p.width(), p.height()) / 2 - kMargin;
    const int first = static_cast<int>(layout.centre.x()), last = static_cast<int>(layout.centre.y());
    const int every = std::max(1, (last - first + 7) / 8);
    for (int k = first; k <= last; k += every) {
        Layout::Tick t;
        t.value = std::pow(10.0, k);
        const QPointF at = CRootPicture::MapToPlane(layout, {t.value, 0.0});
        t.radius = at.x() - layout.origin.x();
        t.at = at;
        t.text = k == 0 ? QStringLiteral("1") : QStringLiteral("1e%1").arg(k);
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
        const double scale = 0.88 * layout.unit / (layout.centre.y() - layout.centre.x());
        pixels = r > 0.0 ? scale * root.radius / (r * std::log(10.0)) : 0.0;
    }
    return pixels > 1.0 ? std::min(pixels, 1e6) : 0.0;
}

// Puts each label beside its point where it overlaps no other label, no point and stays
// inside the panel, trying eight places in turn; the first place where none is free.
void PlaceLabels(std::vector<Layout::Mark>& marks, const QRectF& panel, const QFontMetricsF& metrics,
                 std::vector<QRectF> taken)
{
    for (const auto& m : marks) taken.emplace_back(m.point - QPointF(kPointRadius, kPointRadius), QSizeF(2 * kPointRadius, 2 * kPointRadius));
    for (auto& m : marks) {
        const QSizeF size(metrics.horizontalAdvance(m.text) + 2, metrics.height());
        const double d = kPointRadius + 2;
        const QPointF places[] = {
            {d, -d - size.height()}, {-d - size.width(), -d - size.height()}, {d, d}, {-d - size.width(), d},
            {d + 2, -size.height() / 2}, {-d - 2 - size.width(), -size.height() / 2},
            {-size.width() / 2, -d - 2 - size.height()}, {-size.width() / 2, d + 2},
        };
        QRectF chosen(m.point + places[0], size);
        for (int ring = 1; ring <= 4; ++ring) {
            bool found = false;
            for (const QPointF& offset : places) {
                const QRectF r(m.point + offset * ring, size);
                if (!panel.contains(r)) continue;
                if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(r); })) continue;
                chosen = r;
                found = true;
                break;
            }
            if (found) break;
        }
        m.label = chosen;
        taken.push_back(chosen);
    }
}

double Evaluate(const std::array<CComplex, 5>& c, double x)
{
    double y = 0.0;
    for (const CComplex& k : c) y = y * x + k.re;
    return y;
}

// The graph of y = p(x) over an interval holding every real root and turning point.
void FunctionPanel(Layout& layout, const RootPictureData& data, const QFontMetricsF& metrics)
{
    const auto& c = data.coefficients;
    std::vector<double> xs;
    for (int k = 0; k < data.roots.degree; ++k) {
        const CComplex z = data.roots.roots[k].value;
        if (z.im == 0.0 && std::isfinite(z.re)) xs.push_back(z.re);
    }
    // Turning points: the real roots of p′.
    const SolveOutcome turning =
        SolveCoefficientSet(MakeCoefficientSet({CComplex{0, 0}, CComplex{4 * c[0].re, 0}, CComplex{3 * c[1].re, 0},
                                                CComplex{2 * c[2].re, 0}, CComplex{c[3].re, 0}}),
                            false);
    for (int k = 0; k < turning.roots.degree; ++k) {
        const CComplex z = turning.roots.roots[k].value;
        if (z.im == 0.0 && std::isfinite(z.re)) xs.push_back(z.re);
    }
    double lo = xs.empty() ? -1.0 : *std::min_element(xs.begin(), xs.end());
    double hi = xs.empty() ? 1.0 : *std::max_element(xs.begin(), xs.end());
    const double pad = hi > lo ? (hi - lo) * 0.15 : std::max(std::fabs(lo) * 0.5, 1.0);
    lo -= pad, hi += pad;
    layout.xMin = lo, layout.xMax = hi;

    const QRectF area = layout.function.adjusted(kMargin + metrics.horizontalAdvance(QStringLiteral("-0.00000e+00")), kMargin,
                                                 -kMargin, -kMargin - metrics.height());
    constexpr int kSamples = 400;
    std::vector<double> ys(kSamples + 1);
    double y0 = 0.0, y1 = 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        ys[i] = Evaluate(c, lo + (hi - lo) * i / kSamples);
        if (std::isfinite(ys[i])) y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
    }
    if (!(y1 > y0)) y0 = -1, y1 = 1;
    const double ypad = (y1 - y0) * 0.08;
    y0 -= ypad, y1 += ypad;
    layout.yMin = y0, layout.yMax = y1;
    auto map = [&](double x, double y) {
        return QPointF(area.left() + (x - lo) / (hi - lo) * area.width(), area.bottom() - (y - y0) / (y1 - y0) * area.height());
    };
    for (int i = 0; i <= kSamples; ++i) {
        if (std::isfinite(ys[i])) layout.curve.push_back(map(lo + (hi - lo) * i / kSamples, ys[i]));
    }
    const double axisY = map(0, 0).y();
    const AxisTicks xTicks = MakeAxisTicks(lo, hi, 5);
    for (std::size_t i = 0; i < xTicks.values.size(); ++i) {
        Layout::Tick t;
        t.value = xTicks.values[i];
        t.at = {map(t.value, 0).x(), area.bottom()};
        t.text = QString::fromStdString(xTicks.texts[i]);
        const QSizeF size(metrics.horizontalAdvance(t.text) + 2, metrics.height());
        t.label = QRectF(QPointF(t.at.x() - size.width() / 2, t.at.y() + 2), size);
        layout.functionTicks.push_back(t);
    }
    layout.xNote = Note(xTicks, QStringLiteral("x"));
    PlaceNote(layout.xNote, area, metrics, true);
    const AxisTicks yTicks = MakeAxisTicks(y0, y1, 5);
    for (std::size_t i = 0; i < yTicks.values.size(); ++i) {
        Layout::Tick t;
        t.value = yTicks.values[i];
        t.at = {area.left(), map(0, t.value).y()};
        t.text = QString::fromStdString(yTicks.texts[i]);
        const QSizeF size(metrics.horizontalAdvance(t.text) + 2, metrics.height());
        t.label = QRectF(QPointF(t.at.x() - size.width() - 3, t.at.y() - size.height() / 2), size);
        layout.functionTicks.push_back(t);
    }
    layout.yNote = Note(yTicks, QStringLiteral("y"));
    PlaceNote(layout.yNote, area, metrics, false);
    // The real roots on the x axis, a repeated one once.
    for (const Layout::Mark& m : Marks(data)) {
        if (m.value.im != 0.0) continue;
        Layout::Mark r = m;
        r.point = {map(m.value.re, 0).x(), axisY};
        r.diskRadius = 0.0;
        layout.realRoots.push_back(r);
    }
    PlaceLabels(layout.realRoots, layout.function, metrics, {});
}

void DrawTickLabel(QPainter& painter, const QRectF& r, const QString& text)
{
    painter.drawText(r, Qt::AlignCenter, text);
}

// A root's point and its label.
void DrawMark(QPainter& painter, const RootPictureLayout::Mark& m)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRootColour);
    painter.drawEllipse(m.point, kPointRadius, kPointRadius);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawText(m.label, Qt::AlignCenter, m.text);
}

} // namespace

CRootPicture::CRootPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CRootPicture::SetData(const RootPictureData& data)
{
    m_data = data;
    setAccessibleDescription(Description());
    update();
}

bool CRootPicture::RealCoefficients() const
{
    return std::all_of(m_data.coefficients.begin(), m_data.coefficients.end(),
                       [](const CComplex& c) { return c.im == 0.0 && std::isfinite(c.re); });
}

QPointF CRootPicture::MapToPlane(const RootPictureLayout& layout, CComplex z)
{
    const QPointF c = layout.plane.center();
    if (!layout.logarithmic) {
        return {c.x() + (z.re - layout.centre.x()) * layout.unit, c.y() - (z.im - layout.centre.y()) * layout.unit};
    }
    const double r = Size(z);
    if (r == 0.0) return c;
    // The innermost circle (10^first) at 12 % of the radius, the outermost at all of it.
    const double first = layout.centre.x(), last = layout.centre.y();
    const double distance = layout.unit * (0.12 + 0.88 * (std::log10(r) - first) / (last - first));
    return {c.x() + distance * z.re / r, c.y() - distance * z.im / r};
}

RootPictureLayout CRootPicture::Layout(const QSizeF& size, const QFont& font) const
{
    const QFontMetricsF metrics(font);
    RootPictureLayout layout;
    const QRectF all(QPointF(0, 0), size);
    if (RealCoefficients() && m_data.roots.degree >= 1) {
        const double side = std::min(all.width() / 2, all.height());
        layout.plane = QRectF(all.left(), all.top() + (all.height() - side) / 2, side, side);
        layout.function = QRectF(all.left() + side, all.top(), all.width() - side, all.height());
    } else {
        const double side = std::min(all.width(), all.height());
        layout.plane = QRectF(all.left() + (all.width() - side) / 2, all.top(), side, side);
    }

    // Linear where that keeps every root apart; otherwise logarithmic, unless that is
    // no better.
    std::vector<Layout::Mark> marks = Marks(m_data);
    RootPictureLayout linear = layout;
    LinearPlane(linear, marks);
    for (auto& m : marks) m.point = MapToPlane(linear, m.value);
    const double linearGap = SmallestGap(marks);
    if (linearGap >= kDistinct) {
        layout = linear;
    } else {
        RootPictureLayout logarithmic = layout;
        LogarithmicPlane(logarithmic, marks);
        std::vector<Layout::Mark> moved = marks;
        for (auto& m : moved) m.point = MapToPlane(logarithmic, m.value);
        if (SmallestGap(moved) > linearGap) {
            layout = logarithmic;
            marks = moved;
        } else {
            layout = linear;
        }
    }
    for (auto& m : marks) {
        m.point = MapToPlane(layout, m.value);
        m.diskRadius = DiskPixels(layout, m_data.roots.roots[m.fields.front()]);
    }

    // Tick labels and the axes' notes first: the roots' labels keep clear of them.
    std::vector<QRectF> taken;
    if (!layout.logarithmic) {
        PlaceNote(layout.realNote, layout.plane, metrics, true);
        PlaceNote(layout.imaginaryNote, layout.plane.adjusted(0, metrics.height() + 2, 0, 0), metrics, false);
        for (const Layout::AxisNote* note : {&layout.realNote, &layout.imaginaryNote}) {
            if (!note->text.isEmpty()) taken.push_back(note->label);
        }
    }
    for (auto& t : layout.planeTicks) {
        const QSizeF s(metrics.horizontalAdvance(t.text) + 2, metrics.height());
        if (layout.logarithmic) {
            // Inside its circle, ending where the circle crosses the real axis.
            t.label = QRectF(QPointF(t.at.x() - s.width() - 1, t.at.y() + 2), s);
        } else if (t.imaginary) {
            t.label = QRectF(QPointF(t.at.x() + 4, t.at.y() - s.height() / 2), s);
        } else {
            t.label = QRectF(QPointF(t.at.x() - s.width() / 2, t.at.y() + 4), s);
        }
        // A label that would run into an earlier one or out of the plane is left out; its
        // tick stays.
        if (!layout.plane.contains(t.label) ||
            std::any_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(t.label); })) {
            t.text.clear();
            t.label = QRectF();
            continue;
        }
        taken.push_back(t.label);
    }
    layout.marks = std::move(marks);
    PlaceLabels(layout.marks, layout.plane, metrics, taken);
    if (!layout.function.isEmpty()) FunctionPanel(layout, m_data, metrics);
    return layout;
}

void CRootPicture::Render(QPainter& painter, const QSizeF& size) const
{
    const RootPictureLayout layout = Layout(size, painter.font());
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);

    // The complex plane.
    const QRectF& p = layout.plane;
    painter.save();
    painter.setClipRect(p);
    if (layout.logarithmic) {
        painter.setPen(QPen(kGridColour, 1));
        for (const auto& t : layout.planeTicks) painter.drawEllipse(layout.origin, t.radius, t.radius);
        painter.setPen(QPen(kAxisColour, 1));
        painter.drawLine(QPointF(p.left(), layout.origin.y()), QPointF(p.right(), layout.origin.y()));
        painter.drawLine(QPointF(layout.origin.x(), p.top()), QPointF(layout.origin.x(), p.bottom()));
    } else {
        const double axisY = std::clamp(layout.origin.y(), p.top() + kMargin, p.bottom() - kMargin);
        const double axisX = std::clamp(layout.origin.x(), p.left() + kMargin, p.right() - kMargin);
        painter.setPen(QPen(kAxisColour, 1));
        painter.drawLine(QPointF(p.left(), axisY), QPointF(p.right(), axisY));
        painter.drawLine(QPointF(axisX, p.top()), QPointF(axisX, p.bottom()));
        for (const auto& t : layout.planeTicks) {
            if (t.imaginary)
                painter.drawLine(t.at - QPointF(3, 0), t.at + QPointF(3, 0));
            else
                painter.drawLine(t.at - QPointF(0, 3), t.at + QPointF(0, 3));
        }
    }
    painter.setPen(Qt::black);
    for (const auto& t : layout.planeTicks) DrawTickLabel(painter, t.label, t.text);
    for (const auto* note : {&layout.realNote, &layout.imaginaryNote}) DrawTickLabel(painter, note->label, note->text);
    painter.drawText(p.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop,
                     layout.logarithmic ? QStringLiteral("|z| 対数目盛り") : QStringLiteral("複素平面"));
    for (const auto& m : layout.marks) {
        if (m.diskRadius > 0.0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kDiskColour);
            painter.drawEllipse(m.point, m.diskRadius, m.diskRadius);
        }
        DrawMark(painter, m);
    }
    painter.restore();
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawRect(p.adjusted(0.5, 0.5, -0.5, -0.5));

    // The graph of y = p(x).
    if (!layout.function.isEmpty()) {
        const QRectF& f = layout.function;
        painter.save();
        painter.setClipRect(f);
        painter.setPen(QPen(kAxisColour, 1));
        if (!layout.realRoots.empty()) {
            const double y = layout.realRoots.front().point.y();
            painter.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));
        }
        for (const auto& t : layout.functionTicks) {
            painter.setPen(QPen(kGridColour, 1));
            if (t.label.top() > t.at.y()) // an x tick, its label below it
                painter.drawLine(QPointF(t.at.x(), f.top()), QPointF(t.at.x(), t.at.y()));
            else
                painter.drawLine(QPointF(t.at.x(), t.at.y()), QPointF(f.right(), t.at.y()));
            painter.setPen(Qt::black);
            DrawTickLabel(painter, t.label, t.text);
        }
        for (const auto* note : {&layout.xNote, &layout.yNote}) DrawTickLabel(painter, note->label, note->text);
        QPainterPath curve;
        for (std::size_t i = 0; i < layout.curve.size(); ++i) {
            if (i == 0)
                curve.moveTo(layout.curve[i]);
            else
                curve.lineTo(layout.curve[i]);
        }
        painter.setPen(QPen(kCurveColour, 1.5));
        painter.drawPath(curve);
        painter.setPen(Qt::black);
        painter.drawText(f.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop, QStringLiteral("y = p(x)"));
        for (const auto& m : layout.realRoots) DrawMark(painter, m);
        painter.restore();
        painter.setPen(QPen(kAxisColour, 1));
        painter.drawRect(f.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void CRootPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    Render(painter, size());
}

bool CRootPicture::SaveTo(const QString& path) const
{
    const QSize pictureSize = size();
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(pictureSize);
        svg.setViewBox(QRect(QPoint(0, 0), pictureSize));
        svg.setTitle(QStringLiteral("Velquor"));
        svg.setDescription(accessibleDescription());
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        painter.setFont(font());
        Render(painter, pictureSize);
        return painter.end();
    }
    QImage image(pictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font());
        Render(painter, pictureSize);
    }
    return image.save(path, "PNG");
}

QString CRootPicture::Description() const
{
    // Independent of the size: the ranges of the layout at a nominal size.
    const RootPictureLayout layout = Layout(QSizeF(600, 300), font());
    QStringList parts;
    if (layout.logarithmic) {
        auto power = [](double k) { return k == 0 ? QStringLiteral("1") : QStringLiteral("1e%1").arg(k); };
        parts << QStringLiteral("複素平面の根の図、原点からの距離は対数目盛り（%1 から %2）。")
                     .arg(power(layout.centre.x()), power(layout.centre.y()));
    } else {
        const double half = (std::min(layout.plane.width(), layout.plane.height()) / 2) / layout.unit;
        parts << QStringLiteral("複素平面の根の図、線形目盛り（実部 %1 から %2、虚部 %3 から %4）。")
                     .arg(Number(layout.centre.x() - half), Number(layout.centre.x() + half),
                          Number(layout.centre.y() - half), Number(layout.centre.y() + half));
    }
    for (const auto& m : layout.marks) {
        QStringList texts;
        for (int s : m.fields) texts << QString::fromStdString(m_data.solutions[s]);
        texts.removeDuplicates();
        QString line = QStringLiteral("%1：%2").arg(m.text, texts.join(QStringLiteral("、")));
        line += m.diskRadius > 0.0 ? QStringLiteral("、誤差円あり。") : QStringLiteral("。");
        parts << line;
    }
    if (!layout.function.isEmpty()) {
        parts << QStringLiteral("右に y = p(x) のグラフ（x は %1 から %2）、実数解 %3 個に印。")
                     .arg(Number(layout.xMin), Number(layout.xMax))
                     .arg(layout.realRoots.size());
    }
    return parts.join(QLatin1Char(' '));
}
