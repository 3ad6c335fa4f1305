// Paints the plot model's layout, and turns wheel, keys and the mouse into its view.
#include "window/CRootPicture.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#ifndef VELQUOR_NO_SVG
#include <QSvgGenerator>
#endif
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// Draws the layout that plot::MakeLayout computes from the data, size, font and view, and changes
// the view on wheel, key and drag input. Painting, hit testing and keyboard selection share the
// layout that CurrentLayout caches, so a tooltip belongs to the mark on the screen. m_selected is
// one index running over layout.marks and then layout.realRoots, with -1 for none; drawing,
// tooltips and Tab stepping must split it the same way. SaveTo sends the same Render to an image
// or an SVG file.
constexpr double kPointRadius = 3.0;
// How near the pointer must be to a root to show its details.
constexpr double kReach = 6.0;
// One step of the wheel or of + / −, and of an arrow key in pixels.
constexpr double kZoomStep = 1.25;
constexpr double kPanStep = 20.0;

const QColor kAxisColour(0x60, 0x60, 0x60);
// Light and a little blue, so that no grey of a label's text is taken for it.
const QColor kGridColour(0xd0, 0xd8, 0xe8);
const QColor kRootColour(0xc0, 0x20, 0x20);
const QColor kDiskColour(0xc0, 0x20, 0x20, 0x40);
const QColor kCurveColour(0x20, 0x40, 0xb0);
const QColor kSelectColour(0x20, 0x60, 0xe0);

#ifndef VELQUOR_NO_SVG
// The families an SVG names for its texts: the font the program brings, by both its names,
// and a generic family where neither is installed.
const char kSvgFamilies[] = "IPAPGothic, &quot;IPA PGothic&quot;, sans-serif";
#endif

QRectF ToQt(const plot::Rect& r) { return {r.left, r.top, r.width, r.height}; }
QPointF ToQt(const plot::Point& p) { return {p.x, p.y}; }
QString Text(const std::string& s) { return QString::fromStdString(s); }

plot::TextMetrics MetricsOf(const QFont& font)
{
    // The metrics are shared with the lambda that is returned, so they live as long as a copy of
    // it does.
    auto metrics = std::make_shared<QFontMetricsF>(font);
    return {[metrics](std::string_view text) {
                return metrics->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            },
            metrics->height()};
}

// A label on a white ground, so that no line runs through its text.
void DrawLabel(QPainter& painter, const plot::Label& label)
{
    // A label without text or without a box is skipped, so it leaves no white patch either.
    if (label.text.empty() || label.box.Empty()) return;
    const QRectF r = ToQt(label.box);
    painter.fillRect(r, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(r, Qt::AlignCenter, Text(label.text));
}

void DrawPoint(QPainter& painter, const plot::Mark& m, bool selected)
{
    if (!m.visible) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRootColour);
    painter.drawEllipse(ToQt(m.point), kPointRadius, kPointRadius);
    // The ring has radius 7 and a pen 2 wide, so it covers 6 to 8 from the centre and leaves a gap
    // around the point of radius 3.
    if (selected) {
        painter.setPen(QPen(kSelectColour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ToQt(m.point), kPointRadius + 4, kPointRadius + 4);
    }
}

void DrawFrame(QPainter& painter, const plot::Rect& r)
{
    painter.setPen(QPen(kAxisColour, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path. The half-pixel inset puts it on whole pixels inside the
    // rectangle: a left edge at 10 is drawn at 10.5 and fills 10 to 11.
    painter.drawRect(ToQt(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

CRootPicture::CRootPicture(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background first, so Render must go on filling the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and hovering would show no
    // details.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CRootPicture::SetData(const RootPictureData& data)
{
    m_data = data;
    // The cache is compared by size, font and view but not by data, so it has to be dropped here
    // or the old roots would stay on show.
    m_cache.reset();
    m_view = {};
    // An index into the old roots may lie past the end of the new ones.
    m_selected = -1;
    setAccessibleDescription(Text(plot::Description(m_data, MetricsOf(PictureFont()))));
    update();
}

void CRootPicture::SetView(const plot::View& view)
{
    // The cache needs no reset here: CurrentLayout sees that the view differs and computes the
    // layout again.
    m_view = view;
    update();
}

QFont CRootPicture::PictureFont() const
{
    QFont f = font();
    // A font set in points has no pixel size of its own and could come out at another size on a
    // device of another resolution. Fixing the pixels keeps the drawn text at the size the layout
    // measured.
    f.setPixelSize(QFontInfo(font()).pixelSize());
    return f;
}

plot::Layout CRootPicture::Layout(const QSizeF& size, const QFont& font) const
{
    QFont f = font;
    if (f.pixelSize() <= 0) f.setPixelSize(QFontInfo(font).pixelSize());
    return plot::MakeLayout(m_data, size.width(), size.height(), MetricsOf(f), m_view);
}

plot::Layout CRootPicture::CurrentLayout() const
{
    // The exact values of p behind the graph make a layout cost milliseconds: hover, keys
    // and paint share the one of the current size, font and view.
    const QFont font = PictureFont();
    const plot::View& v = m_view;
    // The doubles are compared exactly on purpose: the slightest change of zoom or pan calls for a
    // new layout.
    if (!m_cache || m_cache->size != size() || m_cache->font != font || m_cache->view.zoom != v.zoom ||
        m_cache->view.pan.x != v.pan.x || m_cache->view.pan.y != v.pan.y)
        m_cache = Cached{size(), font, v, Layout(size(), font)};
    // The caller gets a copy, which stays valid when a later change of view replaces the cache.
    return m_cache->layout;
}

void CRootPicture::Render(QPainter& painter, const QSizeF& size) const
{
    const QFont font = PictureFont();
    painter.setFont(font);
    // At the widget's own size, which SaveTo passes too, the cached layout serves; another size
    // gets a layout of its own that is not kept.
    const plot::Layout layout = size == QSizeF(this->size()) ? CurrentLayout() : Layout(size, font);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);

    // The complex plane: circles or ticks, axes, disks and points; the labels last, on
    // their white ground.
    const QRectF area = ToQt(layout.planeArea);
    painter.save();
    // Zooming and panning can carry marks and circles past the plane's area; the clip keeps them
    // off the titles, the legend and the graph.
    painter.setClipRect(area);
    if (layout.logarithmic) {
        painter.setPen(QPen(kGridColour, 1));
        painter.setBrush(Qt::NoBrush);
        for (const auto& t : layout.planeTicks) painter.drawEllipse(ToQt(layout.origin), t.radius, t.radius);
    }
    painter.setPen(QPen(kAxisColour, 1));
    for (const auto& line : layout.planeLines) painter.drawLine(ToQt(line.a), ToQt(line.b));
    if (!layout.logarithmic) {
        for (const auto& t : layout.planeTicks) {
            const QPointF at = ToQt(t.at);
            if (t.imaginary)
                painter.drawLine(at - QPointF(3, 0), at + QPointF(3, 0));
            else
                painter.drawLine(at - QPointF(0, 3), at + QPointF(0, 3));
        }
    }
    // The disks go down in a pass of their own, so that no translucent disk tints a point drawn
    // before it.
    for (const auto& m : layout.marks) {
        if (m.visible && m.diskRadius > 0.0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kDiskColour);
            painter.drawEllipse(ToQt(m.point), m.diskRadius, m.diskRadius);
        }
    }
    for (std::size_t i = 0; i < layout.marks.size(); ++i) DrawPoint(painter, layout.marks[i], m_selected == int(i));
    for (const auto& t : layout.planeTicks) DrawLabel(painter, t.label);
    DrawLabel(painter, layout.realTitle);
    DrawLabel(painter, layout.imaginaryTitle);
    for (const auto& m : layout.marks) DrawLabel(painter, m.label);
    // This lifts the clip, so the frame, title and notes that follow may lie on or outside the
    // area's edge.
    painter.restore();
    DrawFrame(painter, layout.planeArea);
    DrawLabel(painter, layout.planeTitle);
    DrawLabel(painter, layout.realNote.label);
    DrawLabel(painter, layout.imaginaryNote.label);

    // The graph of y = p(x).
    if (!layout.function.Empty()) {
        const QRectF f = ToQt(layout.functionArea);
        painter.save();
        painter.setClipRect(f);
        for (const auto& t : layout.functionTicks) {
            painter.setPen(QPen(kGridColour, 1));
            // The two kinds of tick are told apart by an exact comparison, so an x tick must carry
            // the area's bottom value unchanged.
            if (t.at.y == layout.functionArea.Bottom()) // an x tick
                painter.drawLine(QPointF(t.at.x, f.top()), QPointF(t.at.x, f.bottom()));
            else
                painter.drawLine(QPointF(f.left(), t.at.y), QPointF(f.right(), t.at.y));
        }
        painter.setPen(QPen(kAxisColour, 1));
        for (const auto& line : layout.functionLines) painter.drawLine(ToQt(line.a), ToQt(line.b));
        painter.setPen(QPen(kCurveColour, 1.5));
        // Each piece becomes a path of its own, so no line joins the end of one to the start of
        // the next.
        for (const auto& piece : layout.curve) {
            QPainterPath path;
            for (std::size_t i = 0; i < piece.size(); ++i) {
                if (i == 0)
                    path.moveTo(ToQt(piece[i]));
                else
                    path.lineTo(ToQt(piece[i]));
            }
            painter.drawPath(path);
        }
        // The graph's roots are numbered on from the plane's: with four marks, the first real root
        // is selected by m_selected == 4.
        const int first = static_cast<int>(layout.marks.size());
        for (std::size_t i = 0; i < layout.realRoots.size(); ++i)
            DrawPoint(painter, layout.realRoots[i], m_selected == first + int(i));
        for (const auto& m : layout.realRoots) DrawLabel(painter, m.label);
        painter.restore();
        // Tick labels are drawn after the clip is lifted, unlike the roots' labels, so they can
        // stand outside the graph's area.
        for (const auto& t : layout.functionTicks) DrawLabel(painter, t.label);
        DrawFrame(painter, layout.functionArea);
        DrawLabel(painter, layout.functionTitle);
        DrawLabel(painter, layout.xNote.label);
        DrawLabel(painter, layout.yNote.label);
    }
    for (const auto& e : layout.legend) {
        painter.setPen(Qt::black);
        painter.drawText(ToQt(e.box), Qt::AlignLeft | Qt::AlignVCenter, Text(e.text));
    }
}

void CRootPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter, size());
}

bool CRootPicture::SaveTo(const QString& path, int scale) const
{
    const QSize pictureSize = size();
    // The suffix alone decides the format: anything but ".svg" is written as PNG.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
#ifdef VELQUOR_NO_SVG
        // Built without Qt SVG (the Windows build): PNG only.
        return false;
#else
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(pictureSize);
        svg.setViewBox(QRect(QPoint(0, 0), pictureSize));
        svg.setTitle(QStringLiteral("Velquor"));
        svg.setDescription(accessibleDescription());
        {
            // The painter has a scope of its own so that the SVG is complete before the file is
            // opened again below.
            QPainter painter;
            if (!painter.begin(&svg)) return false;
            Render(painter, pictureSize);
            if (!painter.end()) return false;
        }
        // The texts name a list of families that ends in a generic one, so that a viewer
        // without the program's font still draws them in a font of the same kind.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        // The families stand inside an XML attribute, which is why their own quotes are spelled as
        // entities.
        text.replace(QRegularExpression(QStringLiteral("font-family=\"[^\"]*\"")),
                     QStringLiteral("font-family=\"%1\"").arg(QLatin1String(kSvgFamilies)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const QByteArray bytes = text.toUtf8();
        // A short write counts as failure, and the flush brings out an error that buffering would
        // otherwise hide until the file closes.
        return file.write(bytes) == bytes.size() && file.flush();
#endif
    }
    // The screen's pixels times the scale, the layout in the widget's own units.
    const double ratio = devicePixelRatioF() * std::max(1, scale);
    QImage image(QSize(qRound(pictureSize.width() * ratio), qRound(pictureSize.height() * ratio)), QImage::Format_RGB32);
    // With the ratio set, the painter works in widget units, and Render needs no scaling of its
    // own.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        // The painter must be gone before the image is saved, hence the inner scope.
        QPainter painter(&image);
        Render(painter, pictureSize);
    }
    return image.save(path, "PNG");
}

QString CRootPicture::DetailAt(const QPoint& point) const
{
    const plot::Layout layout = CurrentLayout();
    const int index = plot::MarkAt(layout, {double(point.x()), double(point.y())}, kReach);
    // The empty string tells mouseMoveEvent that no root is in reach, and it hides the tooltip.
    if (index < 0) return {};
    const int marks = static_cast<int>(layout.marks.size());
    // Indices past the plane's marks refer to the real roots on the graph, the same numbering as
    // m_selected.
    return Text(index < marks ? layout.marks[index].detail : layout.realRoots[index - marks].detail);
}

void CRootPicture::ZoomAbout(QPointF about, double factor)
{
    const plot::Layout layout = CurrentLayout();
    const plot::Point centre = layout.planeArea.Centre();
    SetView(plot::ZoomedAbout(m_view, centre, {about.x(), about.y()}, factor));
}

void CRootPicture::wheelEvent(QWheelEvent* event)
{
    // One notch of a common wheel is 120. Finer devices send parts of it: 60 is half a step, a
    // factor of about 1.118, and two of those make the same 1.25 as one notch.
    const double steps = event->angleDelta().y() / 120.0;
    // A purely horizontal scroll has no vertical part and is left to the base class.
    if (steps == 0.0) return QWidget::wheelEvent(event);
    // About the pointer over the plane, about the plane's centre elsewhere.
    const plot::Layout layout = CurrentLayout();
    const QPointF at = event->position();
    const bool over = layout.planeArea.Contains(plot::Point{at.x(), at.y()});
    ZoomAbout(over ? at : ToQt(layout.planeArea.Centre()), std::pow(kZoomStep, steps));
    event->accept();
}

void CRootPicture::keyPressEvent(QKeyEvent* event)
{
    const plot::Layout layout = CurrentLayout();
    const QPointF centre = ToQt(layout.planeArea.Centre());
    plot::View view = m_view;
    switch (event->key()) {
    case Qt::Key_Plus:
    // The equals sign counts as plus, since many keyboards have both on one key and plus needs
    // Shift.
    case Qt::Key_Equal: ZoomAbout(centre, kZoomStep); return;
    case Qt::Key_Minus: ZoomAbout(centre, 1 / kZoomStep); return;
    // Left adds to the pan, just as dragging the picture 20 pixels to the right does; the other
    // arrows follow the same rule.
    case Qt::Key_Left: view.pan.x += kPanStep; break;
    case Qt::Key_Right: view.pan.x -= kPanStep; break;
    case Qt::Key_Up: view.pan.y += kPanStep; break;
    case Qt::Key_Down: view.pan.y -= kPanStep; break;
    // A default view brings back the zoom and pan that SetData starts with.
    case Qt::Key_Home: view = {}; break;
    // Other keys go to the base class, so Return and Escape can still reach the dialog.
    default: QWidget::keyPressEvent(event); return;
    }
    SetView(view);
    // The selected root has moved with the view, so its tooltip is placed again.
    if (m_selected >= 0) ShowSelected();
}

void CRootPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void CRootPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        const QPointF d = event->position() - m_dragFrom;
        // The start moves along with the pointer, so each event adds just the latest movement:
        // going from 10 to 14 and then to 20 pans by 4 and then by 6.
        m_dragFrom = event->position();
        plot::View view = m_view;
        view.pan.x += d.x(), view.pan.y += d.y();
        SetView(view);
        // No details are looked up during a drag.
        return;
    }
    const QString detail = DetailAt(event->position().toPoint());
    if (detail.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), detail, this);
}

void CRootPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag does not end it.
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

bool CRootPicture::focusNextPrevChild(bool next)
{
    // Tab goes from root to root inside the picture, and on past the last to the buttons.
    const plot::Layout layout = CurrentLayout();
    const int count = static_cast<int>(layout.marks.size() + layout.realRoots.size());
    const int step = next ? 1 : -1;
    // With nothing selected, Tab starts at 0 and Shift+Tab at the last root. With three roots, Tab
    // from index 2 gives 3 and Shift+Tab from 0 gives -1, and both leave the picture. With no
    // roots, either key leaves at once.
    const int k = m_selected < 0 ? (next ? 0 : count - 1) : m_selected + step;
    if (k < 0 || k >= count) {
        m_selected = -1;
        QToolTip::hideText();
        update();
        return QWidget::focusNextPrevChild(next);
    }
    m_selected = k;
    ShowSelected();
    // Returning true tells Qt that the key was used, so the focus stays in the picture.
    return true;
}

void CRootPicture::ShowSelected()
{
    const plot::Layout layout = CurrentLayout();
    const int marks = static_cast<int>(layout.marks.size());
    // Callers must have a root selected, as -1 would index out of bounds. The reference points
    // into the local layout, which lives to the end of the function.
    const plot::Mark& m = m_selected < marks ? layout.marks[m_selected] : layout.realRoots[m_selected - marks];
    const QString detail = Text(m.detail);
    QToolTip::showText(mapToGlobal(ToQt(m.point).toPoint()), detail, this);
    update();
}

void CRootPicture::focusInEvent(QFocusEvent* event)
{
    // Coming in by Tab starts at the first root, by Shift+Tab at the last.
    const plot::Layout layout = CurrentLayout();
    const int count = static_cast<int>(layout.marks.size() + layout.realRoots.size());
    // Focus gained by a click or by the window becoming active selects nothing; the next Tab then
    // begins at the first root.
    if (count > 0 && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        m_selected = event->reason() == Qt::TabFocusReason ? 0 : count - 1;
        ShowSelected();
    }
    QWidget::focusInEvent(event);
}

void CRootPicture::focusOutEvent(QFocusEvent* event)
{
    // The selection ends with the focus, so the ring and tooltip do not stay behind when the user
    // moves to a button or another window.
    m_selected = -1;
    QToolTip::hideText();
    update();
    QWidget::focusOutEvent(event);
}
