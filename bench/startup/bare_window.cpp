// The reference for the start-up benchmark: an empty Qt Widgets window of the program's size and
// title, shown and running its event loop. Whatever the program takes beyond this is its own.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quorvel"));
    window.resize(658, 459);
    window.show();
    return app.exec();
}
