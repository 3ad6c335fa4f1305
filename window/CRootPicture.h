// The picture in the graph dialog: the shown roots in the complex plane, and for an
// equation with real coefficients the graph of y = p(x) beside it, painted from the plot
// model. The wheel and + / − zoom the plane, dragging and the arrow keys pan it, Home
// returns to the whole view; hovering a root, or Tab onto it, shows its details.
#pragma once

#include "core/RootPlot.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// What the picture shows: the equation as typed and the roots the main window shows for it.
using RootPictureData = plot::Input;

class CRootPicture : public QWidget {
public:
    explicit CRootPicture(QWidget* parent = nullptr);

    void SetData(const RootPictureData& data);
    const RootPictureData& Data() const { return m_data; }

    // The layout for a picture of that size drawn with that font, at the current view.
    plot::Layout Layout(const QSizeF& size, const QFont& font) const;
    // Draws the picture into a painter whose device is `size` large (in its own pixels).
    void Render(QPainter& painter, const QSizeF& size) const;
    // Writes the picture at the widget's size: SVG for a name ending in ".svg", else PNG
    // with `scale` times the pixels the screen shows.
    bool SaveTo(const QString& path, int scale = 1) const;

    const plot::View& View() const { return m_view; }
    void SetView(const plot::View& view);
    // The root Tab has moved to (an index of MarkAt's), −1 for none.
    int Selected() const { return m_selected; }
    // The details of the root under a point of the widget, empty for none.
    QString DetailAt(const QPoint& point) const;

    // The font every layout and painting uses: the widget's font at a fixed pixel size, so
    // that screen, PNG and SVG measure texts alike.
    QFont PictureFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ZoomAbout(QPointF about, double factor);
    void ShowSelected();

    // The layout at the widget's size, font and view, made again when one of them changes.
    plot::Layout CurrentLayout() const;
    struct Cached {
        QSize size;
        QFont font;
        plot::View view;
        plot::Layout layout;
    };
    mutable std::optional<Cached> m_cache;

    RootPictureData m_data;
    plot::View m_view;
    int m_selected = -1;
    bool m_dragging = false;
    QPointF m_dragFrom;
};
