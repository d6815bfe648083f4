// A Qt Widgets hello-world: a window with one label. What showing any Qt
// window costs on this machine, the baseline of the rows from a real start.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label("Hello, world");
    label.show();
    return QApplication::exec();
}
