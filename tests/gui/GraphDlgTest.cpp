// The graph dialog: where the roots are drawn against the labelled ticks, labels apart,
// the graph of p for real coefficients, the description a screen reader gets, Save as
// PNG and SVG, and when the main window's Graph item is enabled.
#include "ModalDriver.h"

#include "core/SolveLogic.h"
#include "window/CEquationDlg.h"
#include "window/CGraphDlg.h"
#include "window/DialogBuilder.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Ten doubles in the order reA..reE, imA..imE.
CCoefficientSet Set(const QList<double>& v)
{
    CCoefficientSet set;
    set.m_reA = v[0], set.m_reB = v[1], set.m_reC = v[2], set.m_reD = v[3], set.m_reE = v[4];
    set.m_imA = v[5], set.m_imB = v[6], set.m_imC = v[7], set.m_imD = v[8], set.m_imE = v[9];
    return set;
}

RootPictureData DataOf(const CCoefficientSet& set)
{
    const SolveOutcome outcome = SolveCoefficientSet(set);
    return {{set.A(), set.B(), set.C(), set.D(), set.E()}, outcome.roots, outcome.solutions};
}

// The coefficients of Π (X − r), A (X⁴) first, for real roots.
QList<double> FromRoots(const QList<double>& roots)
{
    QList<double> c = {1.0};
    for (double r : roots) {
        QList<double> next(c.size() + 1, 0.0);
        for (int k = 0; k < c.size(); ++k) {
            next[k] += c[k];
            next[k + 1] -= c[k] * r;
        }
        c = next;
    }
    while (c.size() < 5) c.prepend(0.0);
    return c + QList<double>(5, 0.0);
}

QAction* GraphItem(CEquationDlg& window)
{
    for (QAction* popup : window.findChild<QMenuBar*>()->actions()) {
        for (QAction* item : popup->menu()->actions()) {
            if (item->data().toInt() == 1016) return item;
        }
    }
    return nullptr;
}

QPushButton* Button(const QWidget& dialog, int id)
{
    return qobject_cast<QPushButton*>(FindControl(dialog, id));
}

// The pixel a value has on an axis, from two of its labelled ticks.
struct AxisFit {
    bool ok = false;
    double v1 = 0, p1 = 0, perUnit = 0;
    double At(double v) const { return p1 + (v - v1) * perUnit; }
};

// A label's value on a linear axis: its number, counted from the axis's offset in its power
// of ten.
AxisFit Fit(const std::vector<RootPictureLayout::Tick>& ticks, bool imaginary, bool logarithmic,
            const RootPictureLayout::AxisNote& note = {})
{
    AxisFit fit;
    const RootPictureLayout::Tick* first = nullptr;
    for (const auto& t : ticks) {
        if (t.text.isEmpty() || (!logarithmic && t.imaginary != imaginary)) continue;
        QString text = t.text;
        if (imaginary) text.chop(1);
        bool read = false;
        double v = text.toDouble(&read);
        if (!read) return fit;
        if (logarithmic) {
            v = std::log10(v);
        } else {
            v = note.offset + v * std::pow(10.0, note.exponent);
        }
        const double p = logarithmic ? t.radius : imaginary ? t.at.y() : t.at.x();
        if (!first) {
            first = &t;
            fit.v1 = v, fit.p1 = p;
        } else if (v != fit.v1) {
            fit.perUnit = (p - fit.p1) / (v - fit.v1);
            fit.ok = true;
            return fit;
        }
    }
    return fit;
}

} // namespace

class GraphDlgTest : public QObject {
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QList<double>>("coefficients");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<int>("points");
        QTest::newRow("four roots over 1e12") << FromRoots({1e-6, -1e-2, 1e2, 1e6}) << true << 4;
        QTest::newRow("quadruple root") << FromRoots({2, 2, 2, 2}) << false << 1;
        QTest::newRow("four real roots") << FromRoots({-2, -1, 1, 3}) << false << 4;
        QTest::newRow("linear") << QList<double>{0, 0, 0, 2, -3, 0, 0, 0, 0, 0} << false << 1;
        QTest::newRow("(X-1)(X-i)") << QList<double>{0, 0, 1, -1, 0, 0, 0, 0, -1, 1} << false << 2;
        QTest::newRow("X^4+X+1") << QList<double>{1, 0, 0, 1, 1, 0, 0, 0, 0, 0} << false << 4;
        // X (X − 1e-8 i)(X + 1e8): zero at the centre of the circles.
        QTest::newRow("0, 1e-8i, -1e8") << QList<double>{0, 1, 1e8, 0, 0, 0, 0, -1e-8, -1, 0} << true << 3;
        // Four roots 1e-6 apart at 1: ticks that differ only in the sixth digit, counted
        // from an offset.
        QTest::newRow("cluster at 1") << FromRoots({1 - 1e-6, 1, 1 + 1e-6, 1 + 2e-6}) << false << 4;
    }

    // Each root is one point (a repeated root once), where its value falls between the
    // labelled ticks; points are apart and inside the plane; labels name their fields,
    // overlap nothing and stay inside.
    void layout()
    {
        QFETCH(QList<double>, coefficients);
        QFETCH(bool, logarithmic);
        QFETCH(int, points);
        const CCoefficientSet set = Set(coefficients);
        CGraphDlg dialog(DataOf(set));
        const CRootPicture& picture = dialog.Picture();
        const RootPictureLayout layout = picture.Layout(picture.size(), picture.font());
        const CertifiedRoots& roots = picture.Data().roots;

        QCOMPARE(layout.logarithmic, logarithmic);
        QCOMPARE(int(layout.marks.size()), points);
        QVERIFY(QRectF(QPointF(0, 0), picture.size()).contains(layout.plane));

        // No two labels of an axis read the same.
        for (const bool imaginary : {false, true}) {
            QStringList texts;
            for (const auto& t : layout.planeTicks) {
                if (!t.text.isEmpty() && (logarithmic || t.imaginary == imaginary)) texts << t.text;
            }
            QCOMPARE(texts.removeDuplicates(), 0);
        }
        const AxisFit re = Fit(layout.planeTicks, false, logarithmic, layout.realNote);
        const AxisFit im = Fit(layout.planeTicks, true, logarithmic, layout.imaginaryNote);
        QVERIFY2(re.ok, "the plane needs two labelled ticks");
        QVERIFY(logarithmic || im.ok);
        QList<int> seen;
        for (const auto& m : layout.marks) {
            const CComplex z = roots.roots[m.fields.front()].value;
            for (int k : m.fields) {
                seen << k;
                QCOMPARE(roots.roots[k].value.re, z.re);
                QCOMPARE(roots.roots[k].value.im, z.im);
                QVERIFY2(m.text.contains(QStringLiteral("解%1").arg(k + 1)), qPrintable(m.text));
            }
            if (m.fields.size() > 1)
                QVERIFY2(m.text.contains(QStringLiteral("重解%1個").arg(m.fields.size())), qPrintable(m.text));
            if (!logarithmic) {
                QVERIFY2(std::fabs(m.point.x() - re.At(z.re)) < 0.5, qPrintable(m.text));
                QVERIFY2(std::fabs(m.point.y() - im.At(z.im)) < 0.5, qPrintable(m.text));
            } else {
                const QPointF d = m.point - layout.origin;
                const double r = std::hypot(z.re, z.im);
                if (r == 0.0) {
                    QVERIFY(std::hypot(d.x(), d.y()) < 0.5);
                } else {
                    QVERIFY2(std::fabs(std::hypot(d.x(), d.y()) - re.At(std::log10(r))) < 0.5, qPrintable(m.text));
                    const double turn = std::atan2(-d.y(), d.x()) - std::atan2(z.im, z.re);
                    QVERIFY2(std::fabs(std::remainder(turn, 2 * M_PI)) < 1e-6, qPrintable(m.text));
                }
            }
            QVERIFY(layout.plane.contains(m.point));
            QVERIFY2(layout.plane.contains(m.label), qPrintable(m.text));
        }
        // The drawing puts each point where the layout says.
        QImage image(picture.size(), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            painter.setFont(picture.font());
            picture.Render(painter, picture.size());
        }
        for (const auto& m : layout.marks) {
            const QRgb at = image.pixel(m.point.toPoint());
            QVERIFY2(qRed(at) > 150 && qGreen(at) < 100 && qBlue(at) < 100, qPrintable(m.text));
        }
        std::sort(seen.begin(), seen.end());
        QList<int> all;
        for (int k = 0; k < roots.degree; ++k) all << k;
        QCOMPARE(seen, all);

        for (std::size_t i = 0; i < layout.marks.size(); ++i) {
            for (std::size_t j = i + 1; j < layout.marks.size(); ++j) {
                const QPointF d = layout.marks[i].point - layout.marks[j].point;
                QVERIFY2(std::hypot(d.x(), d.y()) >= 8.0, qPrintable(layout.marks[i].text + " / " + layout.marks[j].text));
                QVERIFY2(!layout.marks[i].label.intersects(layout.marks[j].label),
                         qPrintable(layout.marks[i].text + " / " + layout.marks[j].text));
            }
            for (const auto& t : layout.planeTicks)
                QVERIFY2(!layout.marks[i].label.intersects(t.label), qPrintable(layout.marks[i].text + " / " + t.text));
        }
        for (std::size_t i = 0; i < layout.planeTicks.size(); ++i) {
            if (!layout.planeTicks[i].text.isEmpty())
                QVERIFY2(layout.plane.contains(layout.planeTicks[i].label), qPrintable(layout.planeTicks[i].text));
            for (std::size_t j = i + 1; j < layout.planeTicks.size(); ++j)
                QVERIFY2(!layout.planeTicks[i].label.intersects(layout.planeTicks[j].label),
                         qPrintable(layout.planeTicks[i].text + " / " + layout.planeTicks[j].text));
        }

        // The graph of p for real coefficients: every real root inside its interval, on
        // the x axis, once.
        const bool real = std::all_of(coefficients.begin() + 5, coefficients.end(), [](double v) { return v == 0.0; });
        QCOMPARE(!layout.function.isEmpty(), real);
        if (real) {
            QVERIFY(!layout.curve.empty());
            const AxisFit x = [&] {
                std::vector<RootPictureLayout::Tick> xs;
                for (const auto& t : layout.functionTicks)
                    if (t.label.top() > t.at.y()) xs.push_back(t);
                return Fit(xs, false, false, layout.xNote);
            }();
            QVERIFY(x.ok);
            for (const auto& m : layout.realRoots) {
                QVERIFY(m.value.re > layout.xMin && m.value.re < layout.xMax);
                QVERIFY2(std::fabs(m.point.x() - x.At(m.value.re)) < 0.5, qPrintable(m.text));
                QVERIFY(layout.function.contains(m.point));
            }
            for (std::size_t i = 0; i < layout.realRoots.size(); ++i)
                for (std::size_t j = i + 1; j < layout.realRoots.size(); ++j)
                    QVERIFY2(!layout.realRoots[i].label.intersects(layout.realRoots[j].label),
                             qPrintable(layout.realRoots[i].text + " / " + layout.realRoots[j].text));
        }
    }

    // An error disk is drawn where it is larger than a pixel, and said to be there.
    void errorDisks_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("0.1 of 1") << 0.1 << true;
        QTest::newRow("1e-16 of 1") << 1e-16 << false;
        QTest::newRow("exact") << 0.0 << false;
    }
    void errorDisks()
    {
        QFETCH(double, radius);
        QFETCH(bool, drawn);
        RootPictureData data = DataOf(Set({0, 0, 1, 0, -1, 0, 0, 0, 0, 0})); // ±1
        for (int k = 0; k < 2; ++k) data.roots.roots[k].radius = radius;
        CGraphDlg dialog(data);
        const CRootPicture& picture = dialog.Picture();
        const RootPictureLayout layout = picture.Layout(picture.size(), picture.font());
        QCOMPARE(int(layout.marks.size()), 2);
        for (const auto& m : layout.marks) {
            QCOMPARE(m.diskRadius > 0.0, drawn);
            if (drawn) {
                // 0.1 on the plane's own scale, from its labelled ticks.
                const AxisFit re = Fit(layout.planeTicks, false, false, layout.realNote);
                QVERIFY(std::fabs(m.diskRadius - 0.1 * std::fabs(re.perUnit)) < 0.5);
            }
        }
        QCOMPARE(picture.accessibleDescription().contains(QStringLiteral("誤差円あり")), drawn);
    }

    // The dialog in the program's style: caption, font, OK that Return and Escape close.
    void dialog()
    {
        for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
            CGraphDlg dialog(DataOf(Set({0, 0, 1, -3, 2, 0, 0, 0, 0, 0})));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("■Graph - Velquor"));
            QCOMPARE(dialog.font().families(), DialogFont(9).families());
            QCOMPARE(Button(dialog, 1)->text(), QStringLiteral("&OK"));
            QCOMPARE(Button(dialog, 1003)->text(), QStringLiteral("&Save..."));
            QCOMPARE(FindControl(dialog, 1001), &dialog.Picture());
            dialog.show();
            Button(dialog, 1003)->setFocus();
            QTest::keyClick(&dialog, Qt::Key(key));
            QVERIFY(!dialog.isVisible());
        }
    }

    // What a screen reader hears: the kind of plane and each root with its field's text.
    void description()
    {
        CGraphDlg quadratic(DataOf(Set({0, 0, 1, -3, 2, 0, 0, 0, 0, 0})));
        const QString text = quadratic.Picture().accessibleDescription();
        for (const char* part : {"複素平面", "線形目盛り", "解1：2.000000", "解2：1.000000", "y = p(x)", "実数解 2 個"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text + " / " + part));

        CGraphDlg repeated(DataOf(Set(FromRoots({2, 2, 2, 2}))));
        const QString four = repeated.Picture().accessibleDescription();
        QVERIFY2(four.contains(QStringLiteral("解1・解2・解3・解4（重解4個）：2.000000")), qPrintable(four));

        CGraphDlg complex(DataOf(Set({0, 0, 1, -1, 0, 0, 0, 0, -1, 1})));
        const QString plane = complex.Picture().accessibleDescription();
        QVERIFY2(!plane.contains(QStringLiteral("y = p(x)")), qPrintable(plane));
        QVERIFY2(plane.contains(QStringLiteral("1.000000i")), qPrintable(plane));

        CGraphDlg spread(DataOf(Set(FromRoots({1e-6, -1e-2, 1e2, 1e6}))));
        QVERIFY(spread.Picture().accessibleDescription().contains(QStringLiteral("対数目盛り")));
    }

    // Save writes a PNG of the picture's size with something drawn on it, and an SVG a
    // renderer reads; the file dialog starts at velquor-roots.png.
    void save()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CGraphDlg dialog(DataOf(Set(FromRoots({-2, -1, 1, 3}))));
        const QString png = dir.filePath("roots.png"), svg = dir.filePath("roots.svg");
        QVERIFY(dialog.Picture().SaveTo(png));
        QVERIFY(dialog.Picture().SaveTo(svg));

        const QImage image(png);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), dialog.Picture().size());
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100;
        QVERIFY2(red > 20, "the roots' points are drawn");

        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF().size(), QSizeF(dialog.Picture().size()));

        // Through the button and the file dialog.
        ModalDriver driver;
        const QString chosen = dir.filePath("chosen");
        driver.Then([&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            QVERIFY(files);
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            QCOMPARE(name->text(), QStringLiteral("velquor-roots.png"));
            files->selectNameFilter(QStringLiteral("SVG (*.svg)"));
            files->selectFile(chosen);
            static_cast<QDialog*>(files)->accept();
        });
        Button(dialog, 1003)->click();
        QCOMPARE(driver.Handled(), 1);
        QCOMPARE(driver.Unexpected(), QStringList());
        QVERIFY(QSvgRenderer(chosen + ".svg").isValid());
    }

    // Graph is enabled by a Solve that shows roots and disabled by an Input that changes
    // the equation (not by one that leaves it as it was).
    void menuItem()
    {
        CEquationDlg window;
        QAction* graph = GraphItem(window);
        QVERIFY(graph);
        QVERIFY(!graph->isEnabled());

        window.InputDialog().SetCoefficients(Set({0, 0, 1, -3, 2, 0, 0, 0, 0, 0}));
        window.OnSolve();
        QVERIFY(graph->isEnabled());

        ModalDriver driver;
        driver.Then([&](QWidget* w) { Button(*w, 2)->click(); });
        window.OnCommand(1008);
        QVERIFY(graph->isEnabled());

        driver.Then([&](QWidget* w) {
            FindField(*w, 1005)->setText("3");
            Button(*w, 1)->click();
        });
        window.OnCommand(1008);
        QVERIFY(!graph->isEnabled());

        window.OnSolve();
        QVERIFY(graph->isEnabled());
        // Graph opens the dialog, which OK closes.
        driver.Then([&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("■Graph - Velquor"));
            Button(*w, 1)->click();
        });
        graph->trigger();
        QCOMPARE(driver.Handled(), 3);

        // A Solve with no roots to show: only E nonzero, then everything zero.
        window.InputDialog().SetCoefficients(Set({0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
        driver.Then([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); }); // the warning
        window.OnSolve();
        QVERIFY(!graph->isEnabled());
        window.InputDialog().SetCoefficients(Set({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        window.OnSolve();
        QVERIFY(!graph->isEnabled());
        QCOMPARE(driver.Unexpected(), QStringList());
    }
};

QTEST_MAIN(GraphDlgTest)
#include "GraphDlgTest.moc"
