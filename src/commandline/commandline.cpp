// The command line read by hand, so that every refusal names the argument as it was typed, and
// Qt's own options are known before QApplication exists (without a display it aborts).
#include "commandline.h"

#include "network/address.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>

namespace pilkar {

namespace {

// The options QApplication takes out of the arguments on Linux, with one dash or two, each
// with its value in the next argument unless `value` is null. Those marked X11 are taken out
// only by the X11 platform; elsewhere they are harmless.
struct QtOption
{
    const char *name;
    // Null marks a plain flag. Otherwise SplitQtOptions drops the following argument as its value,
    // and the text itself serves only as the placeholder in the help.
    const char *value;
    // Where this is false the joined spelling isn't recognised as Qt's: "-platform=xcb" stays
    // among the program's arguments, and ParseCommandLine refuses it as an unknown option.
    bool joinedValue; // also written -name=value
    const char *description;
};

// Matched before the program's own options, so a name that stood in both tables would never reach
// OwnOptions(). The order here is the order in which the rows are added to the help.
constexpr QtOption QtOptions[] = {
    {"platform", "platformName[:options]", false, "The platform plugin: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "path", false, "Path to the platform plugins."},
    {"platformtheme", "theme", false, "Platform theme."},
    {"plugin", "plugin", false, "Additional plugins to load, can be specified multiple times."},
    {"qwindowgeometry", "geometry", false, "Geometry of the first window."},
    {"qwindowicon", "icon", false, "Default window icon."},
    {"qwindowtitle", "title", false, "Title of the first window."},
    {"reverse", nullptr, false, "Sets the application's layout direction to right to left."},
    {"session", "session", false, "Restores the application from an earlier session."},
    {"testability", nullptr, false, "Loads the testability plugin."},
    {"style", "style", true, "Sets the application GUI style."},
    {"stylesheet", "stylesheet", true, "Sets the application style sheet."},
    {"widgetcount", nullptr, false, "Prints the number of widgets left undestroyed at the end."},
    {"qmljsdebugger", "options", true, "Activates the QML/JS debugger with the options."},
    {"display", "hostname:screen_number", false, "X11: the display to open."},
    {"name", "name", false, "X11: the application's name for its windows' WM_CLASS."},
    {"geometry", "geometry", false, "X11: geometry of the first window."},
    {"title", "title", false, "X11: title of the first window."},
    {"icon", "icon", false, "X11: default window icon."},
    {"visual", "id", false, "X11: the visual to use."},
    {"nograb", nullptr, false, "X11: never grab the mouse or the keyboard."},
    {"dograb", nullptr, false, "X11: grab the mouse and the keyboard even in a debugger."},
};

// An argument's option name without its dashes and any "=value": "--port=1" gives "port".
// Empty for what is no option: "foo", "-", "--".
QString OptionName(const QString &argument)
{
    // The size test comes first because the next one reads argument[0], which an empty argument
    // doesn't have.
    if (argument.size() < 2 || argument[0] != u'-' || argument == QLatin1String("--"))
        return {};
    const qsizetype start = argument[1] == u'-' ? 2 : 1;
    // A length of -1 takes everything up to the end. For "--style=fusion" start is 2 and the "="
    // is at 7, so five characters are taken: "style". For "--=x" the length is 0, and the empty
    // name makes it no option.
    return argument.mid(start, argument.indexOf(u'=') < 0 ? -1 : argument.indexOf(u'=') - start);
}

// Gives the table row for the argument, or null if it isn't one of Qt's. `joined` is written in
// either case and says only that the argument contains "=", so it means something to the caller
// only together with a row.
const QtOption *FindQtOption(const QString &argument, bool *joined)
{
    const QString name = OptionName(argument);
    *joined = argument.contains(u'=');
    for (const QtOption &option : QtOptions)
        if (name == QLatin1String(option.name) && (!*joined || option.joinedValue))
            return &option;
    return nullptr;
}

// The arguments without Qt's options; a Qt option that lacks its value is an error.
QStringList SplitQtOptions(const QStringList &arguments, QString *error)
{
    // Starts out empty and receives, in their old order, the program's name and whatever
    // FindQtOption doesn't know.
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool joined = false;
        // The first argument is the program's name, which is kept even if it looks like an option.
        const QtOption *option = i == 0 ? nullptr : FindQtOption(arguments[i], &joined);
        if (!option) {
            rest << arguments[i];
        } else if (option->value && !joined) {
            // The increment stands first so that the value is skipped even when `error` is null.
            // The value is not looked at: after "-platform", "--host" would be taken as the
            // platform's name. If the option was the last argument, i now equals the size, and i -
            // 1 is the option to name in the message.
            if (++i == arguments.size() && error && error->isEmpty())
                *error = QStringLiteral("'%1' needs a value").arg(arguments[i - 1]);
        }
    }
    return rest;
}

// The program's own options.
enum class Option { Help, HelpAll, Version, Host, Join, Port, Code, Second };

struct OwnOption
{
    Option option;
    QStringList names;
    // As in QtOption: null for a flag, else the placeholder in the help. ParseCommandLine decides
    // by it whether a value is required or refused.
    const char *value;
    const char *description;
};

const QList<OwnOption> &OwnOptions()
{
    // Built on the first call and kept until the program ends, so the pointers FindOwnOption
    // returns into it stay valid.
    static const QList<OwnOption> options{
        {Option::Help,
         {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
         nullptr,
         "Shows this help and ends."},
        {Option::HelpAll,
         {QStringLiteral("help-all")},
         nullptr,
         "Shows this help with Qt's own options too, and ends."},
        {Option::Version,
         {QStringLiteral("v"), QStringLiteral("version")},
         nullptr,
         "Shows the version and ends."},
        {Option::Host,
         {QStringLiteral("host")},
         nullptr,
         "Offers a game between two machines at once and waits for the other player: on the "
         "port of --port, else the one of the preferences, with the code of --code, else one "
         "drawn at random. The preferences dialog is not opened at start."},
        {Option::Join,
         {QStringLiteral("join")},
         "address[:port]",
         "Joins the game offered at the address at once: a host name, an IPv4 address, or an "
         "IPv6 address, bare (::1) or in brackets with an optional port ([::1]:47150). Needs "
         "--code. The "
         "preferences dialog is not opened at start."},
        {Option::Port,
         {QStringLiteral("port")},
         "port",
         "With --host or --join: the network port, from 1024 to 65535."},
        {Option::Code,
         {QStringLiteral("code")},
         "code",
         "With --host or --join: the game's code of six digits. Other users of this machine can "
         "read a code given on the command line (in the list of processes)."},
        {Option::Second,
         {QStringLiteral("second")},
         nullptr,
         "With --host: the other player begins."},
    };
    return options;
}

// The name comes without dashes and must match exactly, case included. Null means the option is
// unknown.
const OwnOption *FindOwnOption(const QString &name)
{
    for (const OwnOption &option : OwnOptions())
        if (option.names.contains(name))
            return &option;
    return nullptr;
}

CommandLineParse Refused(const QString &error)
{
    return {std::nullopt, error};
}

} // namespace

// Reports nothing: a Qt option at the end without its value is simply dropped.
QStringList WithoutQtOptions(const QStringList &arguments)
{
    return SplitQtOptions(arguments, nullptr);
}

// Works in three steps: Qt's options are removed, the rest is collected into one slot per option,
// and then the combinations and values are checked. The first problem found ends it, so the result
// holds either a command line or an error.
CommandLineParse ParseCommandLine(const QStringList &arguments)
{
    QString error;
    const QStringList own = SplitQtOptions(arguments, &error);
    if (!error.isEmpty())
        return Refused(error);

    // Each option once, as typed (for the messages), with its value.
    struct Given
    {
        QString typed;
        QString value;
    };
    // Indexed by the enumerator's number, so Second must stay the last one in Option, or the array
    // would be too short for those after it.
    std::optional<Given> given[int(Option::Second) + 1];
    for (qsizetype i = 1; i < own.size(); ++i) {
        const QString &argument = own[i];
        // "--" too: with no file names to take, there are no options to end, and Qt would
        // still take its own options after it.
        if (OptionName(argument).isEmpty())
            return Refused(
                QStringLiteral("unexpected argument '%1': the program takes no file names")
                    .arg(argument));
        const OwnOption *option = FindOwnOption(OptionName(argument));
        if (!option)
            return Refused(QStringLiteral("unknown option '%1'").arg(argument));
        // Only the first "=" separates: "--join=a=b" has the value "a=b". "--code=" counts as
        // given, with an empty value.
        const qsizetype equals = argument.indexOf(u'=');
        Given entry{equals < 0 ? argument : argument.left(equals), {}};
        if (!option->value) {
            if (equals >= 0)
                return Refused(QStringLiteral("'%1' takes no value").arg(entry.typed));
        } else if (equals >= 0) {
            entry.value = argument.mid(equals + 1);
        } else if (i + 1 < own.size()) {
            // Takes the next argument whatever it looks like. "--port --host" therefore stores
            // "--host" as the port's value, and the command line is later refused because no
            // --host was given.
            entry.value = own[++i];
        } else {
            return Refused(QStringLiteral("'%1' needs a value").arg(argument));
        }
        // The slot belongs to the option, not to its spelling, so "-h --help" is also refused as
        // given twice.
        std::optional<Given> &slot = given[int(option->option)];
        if (slot)
            return Refused(QStringLiteral("'%1' is given twice").arg(entry.typed));
        slot = entry;
    }

    const auto &at = [&given](Option option) -> const std::optional<Given> & {
        return given[int(option)];
    };
    CommandLine commandLine;
    if (at(Option::Host) && at(Option::Join))
        return Refused(QStringLiteral("'%1' and '%2' exclude each other: a game is offered or "
                                      "joined")
                           .arg(at(Option::Host)->typed, at(Option::Join)->typed));
    // These combinations are checked before the request for help or the version is considered, so
    // "--help --port 2000" is refused too.
    for (const Option needsGame : {Option::Port, Option::Code})
        if (at(needsGame) && !at(Option::Host) && !at(Option::Join))
            return Refused(
                QStringLiteral("'%1' needs '--host' or '--join'").arg(at(needsGame)->typed));
    if (at(Option::Second) && !at(Option::Host))
        return Refused(QStringLiteral("'%1' needs '--host': who begins is the offering "
                                      "player's choice")
                           .arg(at(Option::Second)->typed));

    // Exactly one of the two is set from here on, since both together were refused above. That is
    // why the else branch below may read the Join slot without a test.
    if (at(Option::Host) || at(Option::Join)) {
        NetworkStart network;
        QString why;
        if (at(Option::Port)) {
            network.port = net::ParsePort(at(Option::Port)->value, &why);
            if (!network.port)
                return Refused(QStringLiteral("'%1 %2': %3")
                                   .arg(at(Option::Port)->typed, at(Option::Port)->value, why));
        }
        // An invalid code is refused for either role. A missing one is left empty here, which is
        // allowed when hosting; joining checks for it further down.
        if (at(Option::Code)) {
            network.code = at(Option::Code)->value;
            if (!net::IsValidCode(network.code, &why))
                return Refused(
                    QStringLiteral("'%1 %2': %3").arg(at(Option::Code)->typed, network.code, why));
        }
        if (at(Option::Host)) {
            network.role = NetworkStart::Role::Host;
            network.otherBegins = at(Option::Second).has_value();
        } else {
            const Given &join = *at(Option::Join);
            network.role = NetworkStart::Role::Join;
            const std::optional<net::PeerAddress> address = net::ParsePeerAddress(join.value, &why);
            if (!address)
                return Refused(QStringLiteral("'%1 %2': %3").arg(join.typed, join.value, why));
            network.address = address->host;
            // A port of 0 in the parsed address means it named none. Two ports are refused even if
            // they are equal: "--join [::1]:47150 --port 47150" fails.
            if (address->port != 0 && network.port)
                return Refused(QStringLiteral("'%1 %2' names its port, so '%3' is one too many")
                                   .arg(join.typed, join.value, at(Option::Port)->typed));
            // Without a port in the address, network.port keeps the one from --port, or stays
            // unset.
            if (address->port != 0)
                network.port = address->port;
            if (!at(Option::Code))
                return Refused(QStringLiteral("'%1' needs '--code' with the code the offering "
                                              "player sees")
                                   .arg(join.typed));
        }
        // Setting this is what makes skipPreferences() true; without --host or --join it stays
        // empty.
        commandLine.network = network;
    }

    // If several are given, the fullest answer wins: --help-all before --help before --version.
    // With none of them the request stays Run.
    if (at(Option::HelpAll))
        commandLine.request = CommandLine::Request::HelpAll;
    else if (at(Option::Help))
        commandLine.request = CommandLine::Request::Help;
    else if (at(Option::Version))
        commandLine.request = CommandLine::Request::Version;
    return {commandLine, {}};
}

QString CommandLineHelp(bool withQtOptions)
{
    // Used only to format the text; it never parses the arguments, which ParseCommandLine does by
    // hand.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The misère stick game: whoever must take the last element loses."));
    // A null `value` becomes an empty value name, which tells QCommandLineOption that the option
    // takes no value.
    for (const OwnOption &option : OwnOptions())
        parser.addOption(QCommandLineOption(option.names, QString::fromUtf8(option.description),
                                            QLatin1String(option.value)));
    if (withQtOptions)
        for (const QtOption &option : QtOptions)
            parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                                QLatin1String(option.description),
                                                QLatin1String(option.value)));
    return parser.helpText();
}

} // namespace pilkar
