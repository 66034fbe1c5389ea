// The yardstick for rpn's start-up: a bare Qt Widgets main window with a menu
// bar and a 240 x 268 picture.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    QImage picture(240, 268, QImage::Format_RGB32);
    picture.fill(QColor(180, 241, 235));
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(picture));
    window.setCentralWidget(label);
    window.show();
    return app.exec();
}
