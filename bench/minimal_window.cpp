// The smallest Qt Widgets program with a window: the baseline for start-up time and memory.
// With --text the window shows one line of text, so it also pays for the font database, as
// every window with a menu or a label does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(279, 464);
    if (app.arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Minimal"), &window))->move(8, 8);
    window.show();
    return app.exec();
}
