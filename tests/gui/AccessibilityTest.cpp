// What a screen reader finds in every dialog, read back through Qt's accessibility
// interfaces: every window, field, button and picture has a name, each field the name
// of what it holds, linked to its visible label where it has one. The offscreen platform
// has no bridge to an accessibility bus, but the interfaces asked for here are the ones
// such a bridge serves.
#include "Dialogs.h"

#include "window/CTitleDlg.h"
#include "window/DialogBuilder.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QTest>

#include <memory>

namespace {

// Controls a user reaches or needs to know about: they must say what they are.
bool NeedsName(const QAccessibleInterface& node)
{
    switch (node.role()) {
    case QAccessible::EditableText:
    case QAccessible::PushButton:
    case QAccessible::Graphic:
    case QAccessible::MenuItem:
        return true;
    default:
        return node.state().focusable;
    }
}

// "Button 1017" or "EditableText 1004": the role, and the control number where the node
// is one of the template's numbered controls.
QString Describe(const QAccessibleInterface& node)
{
    QString text = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node.role());
    if (QObject* object = node.object()) {
        const QVariant id = object->property("controlId");
        if (id.isValid() && id.toInt() != -1)
            text += ' ' + QString::number(id.toInt());
        else if (!object->objectName().isEmpty())
            text += " \"" + object->objectName() + '"';
    }
    return text;
}

// Walks the tree below `node` and lists each control that should have a name and has
// none, or whose name still carries a mnemonic marker (a screen reader would read "&").
void CollectUnnamed(QAccessibleInterface& node, const QString& path, QStringList& faults)
{
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        if (!child)
            continue;
        const QString where = path + " > " + Describe(*child);
        const QString name = child->text(QAccessible::Name);
        if (NeedsName(*child) && (name.trimmed().isEmpty() || name.contains('&')))
            faults << where + " named \"" + name + '"';
        CollectUnnamed(*child, where, faults);
    }
}

// How many nodes of a role lie below `node`, so that a walk that reached nothing fails.
int CountRole(QAccessibleInterface& node, QAccessible::Role role)
{
    int count = 0;
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface* child = node.child(i))
            count += (child->role() == role) + CountRole(*child, role);
    }
    return count;
}

QAccessibleInterface& Interface(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    if (!node)
        qFatal("no accessible interface for %s", widget->metaObject()->className());
    return *node;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everythingNamed_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("pictures");
        QTest::newRow("version 100") << 100 << 0 << 1 << 1;
        QTest::newRow("main window 102") << 102 << 9 << 5 << 0;
        QTest::newRow("input 130") << 130 << 10 << 3 << 0;
        QTest::newRow("help 131") << 131 << 0 << 1 << 0;
        QTest::newRow("title screen 133") << 133 << 0 << 1 << 1;
    }

    // The window has a name, and nothing in it that should have one lacks it.
    void everythingNamed()
    {
        QFETCH(int, id);
        QFETCH(int, fields);
        QFETCH(int, buttons);
        QFETCH(int, pictures);
        std::unique_ptr<QDialog> dialog = MakeDialog(id);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QAccessibleInterface& window = Interface(dialog.get());
        QVERIFY(!window.text(QAccessible::Name).isEmpty());
        QStringList faults;
        CollectUnnamed(window, QString::number(id), faults);
        QVERIFY2(faults.isEmpty(), qPrintable("unnamed:\n" + faults.join('\n')));
        QCOMPARE(CountRole(window, QAccessible::EditableText), fields);
        QCOMPARE(CountRole(window, QAccessible::PushButton), buttons);
        QCOMPARE(CountRole(window, QAccessible::Graphic), pictures);
    }

    // The title screen has no caption: it is named all the same, and describes itself by
    // the prompt of its picture.
    void titleScreen()
    {
        CTitleDlg title;
        title.show();
        QVERIFY(QTest::qWaitForWindowExposed(&title));
        QAccessibleInterface& window = Interface(&title);
        QCOMPARE(window.text(QAccessible::Name), "タイトル画面 - Velquor");
        QCOMPARE(window.text(QAccessible::Description), "Press Return Key!!");
        QCOMPARE(title.windowTitle(), QString());
    }

    void fieldNames_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");  // the visible label linked to it, if any
        const char* const letters[] = {"A", "B", "C", "D", "E"};
        const int coefficients[] = {1009, 1010, 1011, 1012, 1013};
        const int realParts[] = {1004, 1007, 1005, 1015, 1008};
        const int imaginaryParts[] = {1006, 1009, 1010, 1011, 1012};
        for (int i = 0; i < 5; ++i) {
            const QString letter = letters[i];
            QTest::addRow("102 coefficient %s", letters[i])
                << 102 << coefficients[i] << "係数" + letter << "";
            QTest::addRow("130 real part of %s", letters[i])
                << 130 << realParts[i] << "係数" + letter + "（実部）" << letter + "＝";
            QTest::addRow("130 imaginary part of %s", letters[i])
                << 130 << imaginaryParts[i] << "係数" + letter + "（虚部）" << "ｉ";
        }
        const int solutions[] = {1004, 1007, 1005, 1015};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("102 solution %d", i + 1)
                << 102 << solutions[i] << QString("解%1").arg(i + 1) << (i == 0 ? "X＝" : "");
        }
        QTest::newRow("102 button Input") << 102 << 1008 << "Input" << "";
        QTest::newRow("102 button Exit") << 102 << 1 << "Exit" << "";
        QTest::newRow("130 button Cancel") << 130 << 2 << "Cancel" << "";
        QTest::newRow("133 invisible button") << 133 << 1 << "開始" << "";
    }

    // Each field is named after what it holds, and a field with a label of its own is
    // linked to it.
    void fieldNames()
    {
        QFETCH(int, dialog);
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, label);
        std::unique_ptr<QDialog> window = MakeDialog(dialog);
        QWidget* control = FindControl(*window, id);
        QVERIFY(control);
        QAccessibleInterface& node = Interface(control);
        QCOMPARE(node.text(QAccessible::Name), name);
        QStringList labels;
        for (const auto& [other, relation] : node.relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels, label.isEmpty() ? QStringList() : QStringList{label});
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
