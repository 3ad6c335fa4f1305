// The title screen, the help dialog and the version dialog: how each one closes, the
// invisible button over the title picture, and the texts shared with the version block
// and the licence.
#include "Dialogs.h"

#include "res/VersionBlock.h"
#include "window/CEquationDlg.h"
#include "window/CHelpDlg.h"
#include "window/CTitleDlg.h"
#include "window/DialogBuilder.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The copyright line of the LICENSE file.
QString LicenceCopyright()
{
    QFile file(QStringLiteral(VELQUOR_LICENSE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith("Copyright"))
            return line;
    }
    return {};
}

QLabel* Picture(const QDialog& title)
{
    for (QLabel* label : title.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            return label;
    return nullptr;
}

// The body of a help block: what follows the heading's line break and the ideographic space.
QString Body(const CHelpDlg& help, const QString& heading)
{
    for (QLabel* label : help.findChildren<QLabel*>())
        if (label->text().startsWith(heading + "\n\u3000"))
            return label->text().mid(heading.size() + 2);
    return {};
}

} // namespace

class ShellDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        for (int id : {100, 131, 133}) {
            QTest::addRow("%d Return", id) << id << int(Qt::Key_Return) << int(QDialog::Accepted);
            QTest::addRow("%d Enter", id) << id << int(Qt::Key_Enter) << int(QDialog::Accepted);
            QTest::addRow("%d Escape", id) << id << int(Qt::Key_Escape) << int(QDialog::Rejected);
        }
    }

    // Return presses OK, which has the focus; Escape cancels. Either way it closes.
    void keys()
    {
        QFETCH(int, id);
        QFETCH(int, key);
        QFETCH(int, result);
        const auto dialog = MakeDialog(id);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QWidget* ok = FindControl(*dialog, 1);
        QCOMPARE(QApplication::focusWidget(), ok);
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QTest::keyClick(ok, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
        QVERIFY(!dialog->isVisible());
    }

    // The help dialog has a close box and closes from it.
    void helpCloseBox()
    {
        CHelpDlg help;
        help.show();
        QSignalSpy finished(&help, &QDialog::finished);
        help.close();
        QCOMPARE(finished.size(), 1);
    }

    void titleClick_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("closes");
        QTest::newRow("middle") << "middle" << true;
        QTest::newRow("top left") << "top left" << true;
        // A strip four dialog units wide along the right and bottom edges of the
        // picture is not covered by the button.
        QTest::newRow("right strip") << "right" << false;
        QTest::newRow("bottom strip") << "bottom" << false;
    }

    // A click on the picture lands on the invisible OK button above it.
    void titleClick()
    {
        QFETCH(QString, where);
        QFETCH(bool, closes);
        CTitleDlg title;
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        QLabel* picture = Picture(title);
        QVERIFY(picture);
        const QRect r = picture->geometry();
        const QPoint point = where == "middle"   ? r.center()
                             : where == "top left" ? r.topLeft()
                             : where == "right"    ? QPoint(r.right() - 2, r.center().y())
                                                   : QPoint(r.center().x(), r.bottom() - 2);
        QWidget* target = title.childAt(point);
        QVERIFY(target);
        QSignalSpy finished(&title, &QDialog::finished);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&title, point));
        QCOMPARE(finished.size(), closes ? 1 : 0);
        QCOMPARE(title.isVisible(), !closes);
    }

    // The button is never drawn: the screen shows the picture, whole, where it lies, one
    // pixel of the picture to each pixel of the screen (at twice the pixel density too).
    void titlePicture()
    {
        CTitleDlg title;
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        QLabel* picture = Picture(title);
        const qreal ratio = title.devicePixelRatio();
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(500, 280));
        QCOMPARE(picture->pixmap().size(), (QSizeF(500, 280) * ratio).toSize());
        QVERIFY(picture->width() >= 500 && picture->height() >= 280);
        const QImage screen = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage art = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint origin = picture->geometry().topLeft() * ratio;
        for (int y = 0; y < art.height(); y += 7)
            for (int x = 0; x < art.width(); x += 7)
                QCOMPARE(screen.pixel(origin + QPoint(x, y)), art.pixel(x, y));
    }

    // The title picture keeps to the 16 standard colours.
    void titleColours()
    {
        const QImage art(":/res/title.bmp");
        QCOMPARE(art.size(), QSize(500, 280));
        QCOMPARE(art.format(), QImage::Format_Indexed8);
        QCOMPARE(art.colorCount(), 16);
        QCOMPARE(art.color(6), qRgb(0x00, 0x80, 0x80));   // teal
        QCOMPARE(art.color(11), qRgb(0xFF, 0xFF, 0x00));  // yellow
        QCOMPARE(art.color(12), qRgb(0x00, 0x00, 0xFF));  // blue
    }

    // The version block's comment is the help's "■内容" told of the software, followed
    // by its "■最後に".
    void versionComments()
    {
        CHelpDlg help;
        QString contents = Body(help, "■内容");
        const QString finally = Body(help, "■最後に");
        QVERIFY(contents.startsWith("このプログラム"));
        QVERIFY(!finally.isEmpty());
        contents.replace(0, 7, "このソフト");
        QCOMPARE(QString::fromUtf8(version::kComments), contents + finally);
        QCOMPARE(QString::fromUtf8(version::kFileDescription), QString("Velquor for Windows 95"));
        QCOMPARE(QString::fromUtf8(version::kLegalTrademarks), QString("Velquor for Windows 95"));
    }

    void licenceTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("start");
        QTest::addRow("main window notice") << 102 << QString::fromUtf8(version::kNoticeLine);
        QTest::addRow("version dialog notice") << 100 << QString::fromUtf8(version::kNoticeLine);
        QTest::addRow("help rights block") << 131 << QString("■著作権等\n");
    }

    // Every text that states the rights names the MIT licence and its holders, and is
    // shown whole: a wrapped line would hide under the label's lower edge.
    void licenceTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, start);
        const auto dialog = MakeDialog(id);
        QLabel* found = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().startsWith(start))
                found = label;
        QVERIFY(found);
        QVERIFY2(found->text().contains("MIT") && found->text().contains("Velquor developers"),
                 qPrintable(found->text()));
        QVERIFY2(found->heightForWidth(found->width()) <= found->height(),
                 qPrintable(QString("%1 px needed, %2 px there")
                                .arg(found->heightForWidth(found->width())).arg(found->height())));
    }

    // The help's rights block and the version block carry the LICENSE file's copyright line.
    void licenceCopyright()
    {
        const QString copyright = LicenceCopyright();
        QCOMPARE(copyright, QString("Copyright (c) 2026 Velquor developers"));
        CHelpDlg help;
        QVERIFY(Body(help, "■著作権等").startsWith(copyright + ". "));
        QVERIFY(QString::fromUtf8(version::kLegalCopyright).startsWith(copyright + ". "));
        QVERIFY(QString::fromUtf8(version::kLegalCopyright).contains("MIT License"));
    }
};

QTEST_MAIN(ShellDialogsTest)
#include "ShellDialogsTest.moc"
