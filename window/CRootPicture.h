// The picture in the graph dialog: the shown roots in the complex plane, and for an
// equation with real coefficients the graph of y = p(x) beside it.
#pragma once

#include "certify/RootTypes.h"
#include "math/CComplex.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QPainter;

// What the picture shows: the equation and the roots the main window shows for it.
struct RootPictureData {
    std::array<CComplex, 5> coefficients{}; // A (X⁴) to E
    CertifiedRoots roots;                   // roots[k] is solution k + 1
    std::array<std::string, 4> solutions;   // the solution fields' texts, 1 to 4
};

// Where everything goes in a picture of a given size.
struct RootPictureLayout {
    // One point of the complex plane: a root, or a repeated root once for all its fields.
    struct Mark {
        std::vector<int> fields; // the solution numbers less one
        CComplex value;
        int multiplicity = 1;
        QPointF point;
        double diskRadius = 0.0; // pixels; 0 where the error disk is not above a pixel
        QString text;            // "解1", "解1・解2（重解2個）"
        QRectF label;
    };
    // A labelled tick: on an axis (value at pixel `at`), or in the logarithmic plane a
    // circle of radius `radius` around the origin for |z| = value.
    struct Tick {
        double value = 0.0;
        QPointF at;
        double radius = 0.0;
        QString text;    // empty where the label would run into another
        QRectF label;
        bool imaginary = false; // linear plane: a tick of the imaginary axis
    };
    // An axis's offset and power of ten: a label's number n stands for
    // offset + n·10^exponent, which text says ("Re: +1 ×1e-6"), drawn at label; text is
    // empty where the labels are the values themselves.
    struct AxisNote {
        double offset = 0.0;
        int exponent = 0;
        QString text;
        QRectF label;
    };
    bool logarithmic = false;
    QRectF plane;
    QPointF origin;              // where 0 is (logarithmic: the centre of the circles)
    double unit = 0.0;           // linear: pixels per unit
    QPointF centre;              // linear: the value at the centre of the plane (re, im)
    std::vector<Tick> planeTicks; // linear: real axis first, then imaginary; log: circles
    AxisNote realNote, imaginaryNote; // linear plane
    std::vector<Mark> marks;

    // The graph of y = p(x), for real coefficients only (function empty otherwise).
    QRectF function;
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    std::vector<QPointF> curve;
    std::vector<Tick> functionTicks; // x axis first, then y
    AxisNote xNote, yNote;
    std::vector<Mark> realRoots;     // the real roots on the x axis
};

class CRootPicture : public QWidget {
public:
    explicit CRootPicture(QWidget* parent = nullptr);

    void SetData(const RootPictureData& data);
    const RootPictureData& Data() const { return m_data; }

    // The layout for a picture of that size drawn with that font.
    RootPictureLayout Layout(const QSizeF& size, const QFont& font) const;
    // Draws the picture into a painter whose device is `size` large.
    void Render(QPainter& painter, const QSizeF& size) const;
    // Writes the picture at the widget's size: SVG for a name ending in ".svg", else PNG.
    bool SaveTo(const QString& path) const;

    // The point a value of the complex plane is drawn at, under a layout.
    static QPointF MapToPlane(const RootPictureLayout& layout, CComplex z);
    // Whether the equation's coefficients are all real (the graph of p is drawn).
    bool RealCoefficients() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Description() const;

    RootPictureData m_data;
};
