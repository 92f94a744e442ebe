// The program: one main window on the Qt event loop.
#include "mainwindow/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The preferences dialog can be the only window shown; closing it must not end the program.
    // The program ends only through Form1::Shutdown().
    app.setQuitOnLastWindowClosed(false);
    Form1 form1;
    form1.show();
    form1.centreOnScreen();
    return app.exec();
}
