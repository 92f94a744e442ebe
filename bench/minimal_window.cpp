// The smallest Qt Widgets program with a window: the baseline for start-up time and memory.
// With --tick it also runs an empty 10 ms timer, the floor for a program that ticks while idle.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(279, 464);
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {});
    if (app.arguments().contains(QStringLiteral("--tick")))
        tick.start(10);
    return app.exec();
}
