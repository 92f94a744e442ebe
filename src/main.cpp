// The program: one main window on the Qt event loop.
#include "mainwindow/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Form1 form1;
    form1.show();
    form1.centreOnScreen();
    return app.exec();
}
