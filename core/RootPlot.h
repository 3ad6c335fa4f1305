// The picture of an equation's roots, decided without any window: the complex plane
// (linear, or log-radial where the roots differ by orders of magnitude), its ticks and
// their texts, the graph of y = p(x) for real coefficients from exact values of p, a
// legend, and where every label goes. The window only paints what this decides, so the
// screen, a PNG and an SVG show the same positions.
//
// The plane's rule: log-radial where the largest nonzero modulus is more than 10⁶ times the
// smallest, or where the linear plane would put two roots closer than 10 pixels and the
// log-radial one puts them further apart; linear otherwise.
#pragma once

#include "certify/RootTypes.h"
#include "math/CComplex.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plot {

struct Point {
    double x = 0.0, y = 0.0;
};

struct Rect {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;

    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    Point Centre() const { return {left + width / 2, top + height / 2}; }
    bool Empty() const { return !(width > 0.0 && height > 0.0); }
    bool Contains(Point p) const { return p.x >= left && p.x <= Right() && p.y >= top && p.y <= Bottom(); }
    bool Contains(const Rect& r) const
    {
        return !r.Empty() && r.left >= left && r.Right() <= Right() && r.top >= top && r.Bottom() <= Bottom();
    }
    bool Intersects(const Rect& r) const
    {
        return !Empty() && !r.Empty() && left < r.Right() && r.left < Right() && top < r.Bottom() && r.top < Bottom();
    }
};

struct Segment {
    Point a, b;
};

// Whether a segment passes through a rectangle (touching its edge is not passing).
bool Crosses(const Segment& s, const Rect& r);

// How wide a text is drawn, and the height of a line, in pixels.
struct TextMetrics {
    std::function<double(std::string_view)> width;
    double height = 12.0;
};

// What the picture shows: the equation as typed and the roots the main window shows.
struct Input {
    std::array<CComplex, 5> coefficients{}; // A (X⁴) to E
    CertifiedRoots roots;                   // roots[k] is solution k + 1
    std::array<std::string, 4> solutions;   // the solution fields' texts
    std::array<std::string, 4> details;     // the solution fields' tooltips
    TypedTexts texts;                       // as typed; empty texts are exactly their doubles
};

// Zoom and pan of the complex plane: a point the plain picture draws at p is drawn at
// c + zoom·(p − c) + pan, c the centre of the plane's area.
struct View {
    double zoom = 1.0;
    Point pan;
    bool Plain() const { return zoom == 1.0 && pan.x == 0.0 && pan.y == 0.0; }
};

// The view after zooming by factor about the point `about` of the plane.
View ZoomedAbout(const View& view, Point centre, Point about, double factor);

struct Label {
    Rect box;
    std::string text;
};

// One point of the complex plane: a root, or a repeated root once for all its fields.
struct Mark {
    std::vector<int> fields; // the solution numbers less one
    CComplex value;
    int multiplicity = 1;
    Point point;
    double diskRadius = 0.0; // pixels; 0 where the error disk is not above a pixel
    Label label;             // "解1", "解1・解2（重解2個）"
    std::string detail;      // what hovering it shows: its fields' tooltips
    bool visible = true;     // inside the area at this view
};

// A tick: on an axis (value at pixel `at`), or in the log-radial plane a circle of radius
// `radius` around the origin for |z| = value. A label's text is empty where it would run
// into another.
struct Tick {
    double value = 0.0;
    Point at;
    double radius = 0.0;
    bool imaginary = false; // linear plane: a tick of the imaginary axis
    Label label;
};

// An axis's offset and power of ten: a label's number n stands for offset + n·10^exponent;
// text says so ("Re: +1 ×1e-6"), empty where the labels are the values themselves.
struct AxisNote {
    double offset = 0.0;
    int exponent = 0;
    Label label;
};

struct Layout {
    // The complex plane: its panel, the title line at the panel's top, and the area below
    // it where the axes and roots are drawn.
    Rect plane, planeArea;
    bool logarithmic = false;
    View view;
    Point origin;      // where 0 is (log-radial: the centre of the circles)
    double unit = 0.0; // linear: pixels per unit; log-radial: the outermost circle's radius
    Point centre;      // linear: the value at the area's centre (re, im)
    int firstDecade = 0, lastDecade = 0; // log-radial: the circles 10^first … 10^last,
    int decadeStep = 1;                  // every decadeStep decades
    Label planeTitle;  // "複素平面", "|z| 対数目盛り（中心 = 0）"
    std::vector<Tick> planeTicks; // linear: real axis first, then imaginary; log: circles
    AxisNote realNote, imaginaryNote;
    Label realTitle, imaginaryTitle; // "Re", "Im" at the axes' ends
    std::vector<Segment> planeLines; // the axes as drawn
    std::vector<Mark> marks;

    // The graph of y = p(x), for real coefficients only (function empty otherwise).
    Rect function, functionArea;
    Label functionTitle;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    // A signed logarithmic y axis: y is drawn at sign·(log10|y| − yFloor), 0 where
    // |y| < 10^yFloor; used where p reaches beyond the double range or below 1e-300.
    bool yLogarithmic = false;
    double yFloor = 0.0;
    std::vector<std::vector<Point>> curve; // pieces between values that cannot be drawn
    std::vector<Tick> functionTicks;       // x axis first, then y
    AxisNote xNote, yNote;
    std::vector<Segment> functionLines;    // the zero line
    std::vector<Mark> realRoots;           // the real roots on the x axis

    // Solutions 1 to 4 with their texts, below both panels.
    Rect legendArea;
    std::vector<Label> legend;
};

// Whether the equation's coefficients are all real and finite (the graph of p is drawn).
bool RealCoefficients(const Input& input);

// The layout of a picture of that size.
Layout MakeLayout(const Input& input, double width, double height, const TextMetrics& metrics, const View& view = {});

// The point a value of the complex plane is drawn at.
Point MapToPlane(const Layout& layout, CComplex z);

// The mark of the plane (or, at index marks.size() + k, real root k of the graph) whose
// point is within `reach` pixels of p, nearest first; −1 for none.
int MarkAt(const Layout& layout, Point p, double reach);

// What a screen reader gets: the view, each root with its text, and the graph.
std::string Description(const Input& input, const TextMetrics& metrics);

} // namespace plot
