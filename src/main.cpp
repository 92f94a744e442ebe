// The program: one main window on the Qt event loop.
#include "mainwindow/form1.h"
#include "settings/endsignals.h"
#include "settings/startenvironment.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PrepareStartEnvironment();
    QApplication app(argc, argv);
    EndSignals endSignals; // SIGTERM, SIGHUP and SIGINT end the program as "Beenden" does
    // Lets the desktop match the window with its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Pilkar"));
    // The preferences dialog can be the only window shown; closing it must not end the program.
    // The program ends only through Form1::Shutdown().
    app.setQuitOnLastWindowClosed(false);
    Form1 form1;
    QObject::connect(&endSignals, &EndSignals::received, &form1, &Form1::Shutdown);
    form1.show();
    form1.centreOnScreen();
    return app.exec();
}
