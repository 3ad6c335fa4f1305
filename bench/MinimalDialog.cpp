// The start-up yardstick: the least a Qt Widgets program does to show one empty dialog.
//
// With --label the dialog holds one line of text, which makes Qt load its font database;
// an empty dialog draws no text and never does.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Velquor"), &dialog));
    }
    dialog.show();
    return application.exec();
}
