// The program's command line, checked before any window system is opened (Qt Core only).
#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace pilkar {

// A game between two machines started from the command line.
struct NetworkStart
{
    enum class Role { Host, Join };
    Role role = Role::Host;
    // Join: the host name or address to connect to, IPv6 without its brackets. Host: empty.
    QString address;
    // --port, or the port after the joined address; unset: the port of the preferences.
    std::optional<quint16> port;
    // Six digits; for Host it may be empty, and then a code is drawn.
    QString code;
    // Host with --second: the other player begins.
    bool otherBegins = false;
};

struct CommandLine
{
    // What the program is asked for. Everything but Run is answered on standard output
    // before the window system is opened.
    enum class Request { Run, Help, HelpAll, Version };
    Request request = Request::Run;
    std::optional<NetworkStart> network;

    // A game offered or joined at once does not wait for the preferences dialog at start.
    bool skipPreferences() const { return network.has_value(); }
};

// Either a command line the program can run, or why not in one line that names the argument.
struct CommandLineParse
{
    std::optional<CommandLine> commandLine;
    QString error;
};

// `arguments` as main() gets them, the program's name first. Qt's own options (-platform,
// -style, -display, ...) are accepted wherever they stand, with their values, as
// QApplication takes them out.
CommandLineParse ParseCommandLine(const QStringList &arguments);

// The arguments left once QApplication has taken out its own options; the program's name
// stays first.
QStringList WithoutQtOptions(const QStringList &arguments);

// The text of --help, with Qt's own options too for --help-all. It names the program as it was
// called, so a QCoreApplication must exist.
QString CommandLineHelp(bool withQtOptions);

} // namespace pilkar
