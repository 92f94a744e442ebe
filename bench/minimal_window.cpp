// The smallest Qt Widgets program with a window: the baseline for start-up time and memory.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(279, 464);
    window.show();
    return app.exec();
}
