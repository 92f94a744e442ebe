// The smallest Qt Widgets program with a window: the baseline for start-up time and memory.
// With --text the window shows one line of text, so it also pays for the font database, as
// every window with a menu or a label does. With --menubar it is a main window with a menu bar
// of five menus, a label and a status bar: the bare frame of a game window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--menubar"))) {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Minimal"));
        for (const char *title : {"&Programm", "&Spiel", "&Extras", "S&til", "&?"})
            window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("&Eins"));
        window.setCentralWidget(new QLabel(QStringLiteral("Minimal")));
        window.statusBar()->showMessage(QStringLiteral("Minimal"));
        window.resize(279, 483);
        window.show();
        return app.exec();
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(279, 464);
    if (app.arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Minimal"), &window))->move(8, 8);
    window.show();
    return app.exec();
}
