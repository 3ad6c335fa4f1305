// The graph dialog: where the roots are drawn against the labelled ticks, labels apart,
// the graph of p for real coefficients, the description a screen reader gets, Save as
// PNG and SVG, and when the main window's Graph item is enabled.
#include "ModalDriver.h"

#include "core/SolveLogic.h"
#include "window/CEquationDlg.h"
#include "window/CGraphDlg.h"
#include "window/DialogBuilder.h"
#include "window/QtTranslations.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#ifndef VELQUOR_NO_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// Ten doubles in the order reA..reE, imA..imE.
CCoefficientSet Set(const QList<double>& v)
{
    // Indices 0 to 9 are read without a length check, so every caller passes all ten values, zeros
    // included. Leading zeros lower the degree.
    CCoefficientSet set;
    set.m_reA = v[0], set.m_reB = v[1], set.m_reC = v[2], set.m_reD = v[3], set.m_reE = v[4];
    set.m_imA = v[5], set.m_imB = v[6], set.m_imC = v[7], set.m_imD = v[8], set.m_imE = v[9];
    return set;
}

RootPictureData DataOf(const CCoefficientSet& set)
{
    const SolveOutcome outcome = SolveCoefficientSet(set);
    return {{set.A(), set.B(), set.C(), set.D(), set.E()}, outcome.roots, outcome.solutions, outcome.details, set.texts};
}

// The coefficients of Π (X − r), A (X⁴) first, for real roots.
QList<double> FromRoots(const QList<double>& roots)
{
    // Starts from the constant 1 and multiplies by (X − r) once per root. For -2 and -1 the list
    // goes 1, then 1 2, then 1 3 2, which is X² + 3X + 2.
    QList<double> c = {1.0};
    for (double r : roots) {
        // One entry longer than c, because each factor raises the degree by one.
        QList<double> next(c.size() + 1, 0.0);
        for (int k = 0; k < c.size(); ++k) {
            next[k] += c[k];
            // The entry k is the higher power: c[k]·X stays at k in the longer list, and −r·c[k]
            // falls one power lower, at k + 1.
            next[k + 1] -= c[k] * r;
        }
        c = next;
    }
    while (c.size() < 5) c.prepend(0.0);
    // With at most four roots the real half is exactly five long here, so the five zeros land on
    // the imaginary parts. A fifth root would shift them out of place.
    return c + QList<double>(5, 0.0);
}

// Finds the item by the command number in its data, not by its text. Returns null when no menu
// holds it, which the caller has to check. Every entry of the menu bar must have a popup, since
// menu() is used unchecked.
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
    // Null when the control is not a push button. The tests use the result directly, so a wrong id
    // stops them at that point.
    return qobject_cast<QPushButton*>(FindControl(dialog, id));
}

// The layout the picture draws at its own size.
plot::Layout LayoutOf(const CRootPicture& picture)
{
    return picture.Layout(picture.size(), picture.PictureFont());
}

QPoint At(const plot::Point& p)
{
    return QPoint(qRound(p.x), qRound(p.y));
}

#ifndef VELQUOR_NO_SVG
// The SVG's texts with where they start.
struct SvgText {
    double x = 0, y = 0;
    QString text, family;
};

QList<SvgText> SvgTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<SvgText> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text")) {
            SvgText t;
            t.x = xml.attributes().value("x").toDouble();
            t.y = xml.attributes().value("y").toDouble();
            t.family = xml.attributes().value("font-family").toString();
            t.text = xml.readElementText();
            texts << t;
        }
    }
    return texts;
}

#endif

} // namespace

class GraphDlgTest : public QObject {
    Q_OBJECT

private slots:
    void painting_data()
    {
        QTest::addColumn<QList<double>>("coefficients");
        QTest::newRow("four roots over 1e12") << FromRoots({1e-6, -1e-2, 1e2, 1e6});
        QTest::newRow("four real roots") << FromRoots({-2, -1, 1, 3});
        QTest::newRow("(X-1)(X-i)") << QList<double>{0, 0, 1, -1, 0, 0, 0, 0, -1, 1};
        QTest::newRow("cluster at 1") << FromRoots({1 - 1e-6, 1, 1 + 1e-6, 1 + 2e-6});
    }

    // The painting puts each point where the layout says, and no line through a label:
    // each label's box is on a white ground with black text in it.
    void painting()
    {
        QFETCH(QList<double>, coefficients);
        CGraphDlg dialog(DataOf(Set(coefficients)));
        const CRootPicture& picture = dialog.Picture();
        const plot::Layout layout = LayoutOf(picture);
        QImage image(picture.size(), QImage::Format_RGB32);
        {
            QPainter painter(&image);
            picture.Render(painter, picture.size());
        }
        // Inside a label: only white and the greys of black text, never the colour of a
        // circle, a grid line or the curve running through it.
        auto label = [&](const plot::Label& l) {
            const QRect box = QRectF(l.box.left, l.box.top, l.box.width, l.box.height).toAlignedRect().adjusted(1, 1, -1, -1);
            int dark = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    QVERIFY2(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c), l.text.c_str());
                    dark += qRed(c) < 128;
                }
            }
            QVERIFY2(dark > 5, l.text.c_str());
        };
        auto check = [&](const plot::Mark& m) {
            const QRgb at = image.pixel(At(m.point));
            QVERIFY2(qRed(at) > 150 && qGreen(at) < 100 && qBlue(at) < 100, m.label.text.c_str());
            label(m.label);
        };
        for (const auto& m : layout.marks) check(m);
        for (const auto& m : layout.realRoots) check(m);
        for (const auto& t : layout.planeTicks)
            if (!t.label.text.empty()) label(t.label);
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
        const plot::Layout layout = LayoutOf(dialog.Picture());
        QCOMPARE(int(layout.marks.size()), 2);
        for (const auto& m : layout.marks) {
            QCOMPARE(m.diskRadius > 0.0, drawn);
            if (drawn) QVERIFY(std::fabs(m.diskRadius - 0.1 * layout.unit) < 0.5);
        }
        QCOMPARE(dialog.Picture().accessibleDescription().contains(QStringLiteral("誤差円あり")), drawn);
    }

    // The wheel and + / − zoom, dragging and the arrows pan, Home returns; the root under
    // the pointer or reached with Tab shows its details.
    void interaction()
    {
        CGraphDlg dialog(DataOf(Set(FromRoots({-2, -1, 1, 3}))));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CRootPicture& picture = dialog.Picture();
        const plot::Layout plain = LayoutOf(picture);
        const plot::Mark& first = plain.marks.front();

        // The wheel about a root: the root stays under the pointer.
        const QPointF about(first.point.x, first.point.y);
        QWheelEvent wheel(about, picture.mapToGlobal(about), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&picture, &wheel);
        QVERIFY(picture.View().zoom > 1.0);
        const plot::Point still = plot::MapToPlane(LayoutOf(picture), first.value);
        QVERIFY(std::hypot(still.x - first.point.x, still.y - first.point.y) < 1e-6);
        // Another root has moved away from the pointer: its details are where it is now.
        const plot::Mark& other = plain.marks.back();
        const plot::Point moved = plot::MapToPlane(LayoutOf(picture), other.value);
        QVERIFY(std::hypot(moved.x - other.point.x, moved.y - other.point.y) > 20);
        QVERIFY(!picture.DetailAt(At(moved)).isEmpty());
        QCOMPARE(picture.DetailAt(At(other.point)), QString());

        picture.setFocus();
        QTest::keyClick(&picture, Qt::Key_Home);
        QVERIFY(picture.View().Plain());
        QTest::keyClick(&picture, Qt::Key_Plus);
        QVERIFY(picture.View().zoom > 1.0);
        QTest::keyClick(&picture, Qt::Key_Minus);
        QVERIFY(std::fabs(picture.View().zoom - 1.0) < 1e-12);
        QTest::keyClick(&picture, Qt::Key_Right);
        QVERIFY(picture.View().pan.x < 0.0);
        QTest::keyClick(&picture, Qt::Key_Home);
        QVERIFY(picture.View().Plain());

        // Dragging moves the plane with the pointer.
        const QPoint from = At(plain.planeArea.Centre());
        QTest::mousePress(&picture, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&picture, from + QPoint(25, -5));
        QTest::mouseRelease(&picture, Qt::LeftButton, Qt::NoModifier, from + QPoint(25, -5));
        QCOMPARE(picture.View().pan.x, 25.0);
        QCOMPARE(picture.View().pan.y, -5.0);
        QTest::keyClick(&picture, Qt::Key_Home);

        // Hovering a root: its details, the field's tooltip among them.
        const RootPictureData& data = picture.Data();
        QTest::mouseMove(&picture, At(first.point) + QPoint(2, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QString::fromStdString(data.details[first.fields.front()])),
                 qPrintable(QToolTip::text()));
        QCOMPARE(picture.DetailAt(At(first.point) + QPoint(40, 40)), QString());

        // Tab from Save into the picture goes from root to root, then on to OK.
        Button(dialog, 1003)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &picture);
        const int roots = int(plain.marks.size() + plain.realRoots.size());
        for (int k = 0; k < roots; ++k) {
            QCOMPARE(picture.Selected(), k);
            const plot::Mark& m = k < int(plain.marks.size()) ? plain.marks[k] : plain.realRoots[k - plain.marks.size()];
            QTRY_COMPARE(QToolTip::text(), QString::fromStdString(m.detail));
            QTest::keyClick(&picture, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), FindControl(dialog, 1));
        QCOMPARE(picture.Selected(), -1);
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
        // Resizable from the template's size up, the picture and the buttons following.
        CGraphDlg dialog(DataOf(Set({0, 0, 1, -3, 2, 0, 0, 0, 0, 0})));
        dialog.show();
        const QSize least = dialog.size();
        const QRect picture = dialog.Picture().geometry(), ok = FindControl(dialog, 1)->geometry();
        QCOMPARE(dialog.minimumSize(), least);
        dialog.resize(least + QSize(300, 200));
        QCOMPARE(dialog.Picture().geometry(), picture.adjusted(0, 0, 300, 200));
        QCOMPARE(FindControl(dialog, 1)->geometry(), ok.translated(300, 200));
        QVERIFY(dialog.Picture().accessibleDescription().contains(QStringLiteral("解1")));
    }

    // What a screen reader hears: the kind of plane and each root with its field's text.
    void description()
    {
        // X² − 3X + 2, whose roots are listed as 2 and then 1.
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

    // Save writes a PNG at 1×, 2× or 4× the screen's pixels, and an SVG whose texts stand
    // where the PNG's do and name a list of families ending in a generic one; the file
    // dialog starts at velquor-roots.png and offers the four kinds.
    void save()
    {
        QVERIFY2(InstallQtTranslations(*qApp), "Qt's Japanese translations (qt6-translations-l10n) are missing");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CGraphDlg dialog(DataOf(Set(FromRoots({-2, -1, 1, 3}))));
        const CRootPicture& picture = dialog.Picture();
        const double ratio = picture.devicePixelRatioF();
        for (const int scale : {1, 2, 4}) {
            const QString png = dir.filePath(QStringLiteral("roots%1.png").arg(scale));
            QVERIFY(picture.SaveTo(png, scale));
            const QImage image(png);
            QCOMPARE(image.size(), (QSizeF(picture.size()) * ratio * scale).toSize());
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    red += qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100;
            QVERIFY2(red > 20 * scale * scale, "the roots' points are drawn, larger at a larger scale");
        }

        const QString svg = dir.filePath("roots.svg");
#ifdef VELQUOR_NO_SVG
        // Built without Qt SVG: no SVG is written, and Save offers PNG only.
        QVERIFY(!picture.SaveTo(svg));
        QVERIFY(!QFile::exists(svg));
        QCOMPARE(CGraphDlg::SaveFilters().size(), 3);
#else
        QVERIFY(picture.SaveTo(svg));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBoxF().size(), QSizeF(picture.size()));
        const QList<SvgText> texts = SvgTexts(svg);
        QVERIFY(!texts.isEmpty());
        for (const SvgText& t : texts)
            QCOMPARE(t.family, QStringLiteral("IPAPGothic, \"IPA PGothic\", sans-serif"));
        // Every label of the layout is a text of the SVG inside the label's box.
        const plot::Layout layout = LayoutOf(picture);
        std::vector<plot::Label> labels;
        for (const auto& m : layout.marks) labels.push_back(m.label);
        for (const auto& t : layout.planeTicks)
            if (!t.label.text.empty()) labels.push_back(t.label);
        for (const auto& e : layout.legend) labels.push_back(e);
        for (const plot::Label& l : labels) {
            const QString text = QString::fromStdString(l.text);
            const bool found = std::any_of(texts.begin(), texts.end(), [&](const SvgText& t) {
                return t.text == text && t.x >= l.box.left - 0.5 && t.x <= l.box.Right() && t.y >= l.box.top &&
                       t.y <= l.box.Bottom() + 0.5;
            });
            QVERIFY2(found, qPrintable(text));
        }
#endif

        // Through the button and the file dialog: PNG at 2×, then SVG where it is built.
        ModalDriver driver;
        const QString chosen = dir.filePath("chosen");
        QStringList kinds = {CGraphDlg::SaveFilters()[1]};
#ifndef VELQUOR_NO_SVG
        kinds << CGraphDlg::SaveFilters()[3];
#endif
        for (const QString& kind : kinds) {
            driver.Then([&](QWidget* w) {
                auto* files = qobject_cast<QFileDialog*>(w);
                QVERIFY(files);
                auto* name = files->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(name);
                QCOMPARE(name->text(), QStringLiteral("velquor-roots.png"));
                QCOMPARE(files->nameFilters(), CGraphDlg::SaveFilters());
                // Qt's own texts in Japanese, as in the program.
                QStringList seen;
                for (const QLabel* label : files->findChildren<QLabel*>()) seen << label->text();
                for (const QPushButton* button : files->findChildren<QPushButton*>()) seen << button->text();
                for (const char* text : {"ファイル名(&N):", "保存(&S)", "キャンセル"})
                    QVERIFY2(seen.contains(QString::fromUtf8(text)), qPrintable(seen.join(" / ")));
                files->selectNameFilter(kind);
                files->selectFile(chosen);
                static_cast<QDialog*>(files)->accept();
            });
            Button(dialog, 1003)->click();
        }
        QCOMPARE(driver.Handled(), int(kinds.size()));
        QCOMPARE(driver.Unexpected(), QStringList());
        QCOMPARE(QImage(chosen + ".png").size(), (QSizeF(picture.size()) * ratio * 2).toSize());
#ifndef VELQUOR_NO_SVG
        QVERIFY(QSvgRenderer(chosen + ".svg").isValid());
#endif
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
        // Leaves the Input dialog without changing a field, so the roots still belong to the
        // equation.
        driver.Then([&](QWidget* w) { Button(*w, 2)->click(); });
        window.OnCommand(1008);
        QVERIFY(graph->isEnabled());

        driver.Then([&](QWidget* w) {
            FindField(*w, 1005)->setText("3");
            Button(*w, 1)->click();
        });
        window.OnCommand(1008);
        QVERIFY(!graph->isEnabled());

        // Solving again is needed before the trigger below, since a disabled action ignores it.
        window.OnSolve();
        QVERIFY(graph->isEnabled());
        // Graph opens the dialog, which OK closes.
        driver.Then([&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("■Graph - Velquor"));
            Button(*w, 1)->click();
        });
        graph->trigger();
        // The two Input dialogs and the graph dialog.
        QCOMPARE(driver.Handled(), 3);

        // A Solve with no roots to show: only E nonzero, then everything zero.
        window.InputDialog().SetCoefficients(Set({0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
        driver.Then([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); }); // the warning
        window.OnSolve();
        QVERIFY(!graph->isEnabled());
        // No handler is queued for this Solve, unlike the one before it.
        window.InputDialog().SetCoefficients(Set({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        window.OnSolve();
        QVERIFY(!graph->isEnabled());
        QCOMPARE(driver.Unexpected(), QStringList());
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(GraphDlgTest)
#include "GraphDlgTest.moc"
