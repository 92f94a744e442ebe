// The program: the command line, then one main window on the Qt event loop.
#include "commandline/commandline.h"
#include "mainwindow/form1.h"
#include "settings/displayguard.h"
#include "settings/endsignals.h"
#include "settings/settingsstore.h"
#include "settings/settingstexts.h"
#include "settings/startenvironment.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <QApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("pilkar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PILKAR_VERSION));
    // Checked before the window system is opened: without a display QApplication aborts, and
    // a wrong argument must still be named, and --help and --version still answered.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const pilkar::CommandLineParse parse = pilkar::ParseCommandLine(arguments);
    if (!parse.commandLine) {
        std::fprintf(stderr, "pilkar: %s\nTry 'pilkar --help' for the options.\n",
                     qPrintable(parse.error));
        return 2;
    }
    const pilkar::CommandLine &commandLine = *parse.commandLine;
    switch (commandLine.request) {
    case pilkar::CommandLine::Request::Run:
        break;
    case pilkar::CommandLine::Request::Version:
        std::printf("pilkar %s\n", PILKAR_VERSION);
        return 0;
    case pilkar::CommandLine::Request::Help:
    case pilkar::CommandLine::Request::HelpAll: {
        // The usage line names the program as it was called, taken from an application object.
        const QCoreApplication early(argc, argv);
        std::printf("%s", qPrintable(pilkar::CommandLineHelp(
                              commandLine.request == pilkar::CommandLine::Request::HelpAll)));
        return 0;
    }
    }

    // What a killed program left beside the settings file goes before anything reads it.
    SettingsStore().RemoveLeftovers();
    PrepareStartEnvironment();
    // A write to a connection that has gone, such as the X server's when the server ends while
    // a text cursor blinks, is then told as an error, and Qt ends the program with its one line
    // and status 1; SIGPIPE would kill it without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::optional<DisplayGuard> guard(std::in_place, NoDisplayLine());
    QApplication app(argc, argv);
    guard.reset();
    EndSignals endSignals; // SIGTERM, SIGHUP and SIGINT end the program as "Beenden" does
    // Lets the desktop match the window with its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PILKAR_APP_ID));
    // The preferences dialog can be the only window shown; closing it must not end the program.
    // The program ends only through Form1::Shutdown().
    app.setQuitOnLastWindowClosed(false);
    Form1Options options;
    options.skipPreferencesAtStart = commandLine.skipPreferences();
    // When the start-up will open the preferences dialog, it is opened before the main window
    // is built, so it maps first and sooner.
    options.preferencesFirst =
        !options.skipPreferencesAtStart &&
        pilkar::ShowsSettingsAtStart(
            SettingsStore().ReadSetting(ShowSettingsAtStartKey).toStdString());
    Form1 form1(options);
    QObject::connect(&endSignals, &EndSignals::received, &form1, &Form1::Shutdown);
    form1.ShowAtStart();
    if (commandLine.network)
        form1.StartNetworkGame(*commandLine.network);
    return app.exec();
}
