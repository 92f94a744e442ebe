// The program: the command line, then one main window on the Qt event loop.
#include "mainwindow/form1.h"
#include "settings/endsignals.h"
#include "settings/startenvironment.h"

#include <cstdio>
#include <QApplication>
#include <QCommandLineParser>

namespace {

// True when the arguments hold nothing but known options.
bool Parse(QCommandLineParser &parser, const QStringList &arguments)
{
    return parser.parse(arguments) && parser.positionalArguments().isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("pilkar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PILKAR_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The misère stick game: whoever must take the last element loses."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // --help and --version are answered before the window system is opened, so they work
    // without a display too. process() prints the answer and ends the program; the usage line
    // names the program as it was called, which the parser takes from an application object.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (Parse(parser, arguments) && (parser.isSet(help) || parser.isSet(version))) {
        const QCoreApplication early(argc, argv);
        parser.process(early);
    }
    PrepareStartEnvironment();
    QApplication app(argc, argv);
    EndSignals endSignals; // SIGTERM, SIGHUP and SIGINT end the program as "Beenden" does
    // Only QApplication knows Qt's own options (-platform, -style, ...) and takes them out, so
    // anything else is an error only now.
    if (!Parse(parser, QApplication::arguments())) {
        const QString error = parser.positionalArguments().isEmpty()
                                  ? parser.errorText()
                                  : QStringLiteral("Unexpected argument '%1'.")
                                        .arg(parser.positionalArguments().constFirst());
        std::fprintf(stderr, "pilkar: %s\nTry 'pilkar --help' for the options.\n",
                     qPrintable(error));
        return 2;
    }
    parser.process(app); // --help-all, which lists Qt's own options too
    // Lets the desktop match the window with its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PILKAR_APP_ID));
    // The preferences dialog can be the only window shown; closing it must not end the program.
    // The program ends only through Form1::Shutdown().
    app.setQuitOnLastWindowClosed(false);
    Form1 form1;
    QObject::connect(&endSignals, &EndSignals::received, &form1, &Form1::Shutdown);
    form1.ShowAtStart();
    return app.exec();
}
