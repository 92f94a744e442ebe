// The program: one main window on the Qt event loop.
#include "mainwindow/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window with its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Pilkar"));
    // The preferences dialog can be the only window shown; closing it must not end the program.
    // The program ends only through Form1::Shutdown().
    app.setQuitOnLastWindowClosed(false);
    Form1 form1;
    form1.showAtStart();
    return app.exec();
}
