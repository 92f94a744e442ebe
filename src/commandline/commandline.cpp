// The command line read by hand, so that every refusal names the argument as it was typed, and
// Qt's own options are known before QApplication exists (without a display it aborts).
#include "commandline.h"

#include <arpa/inet.h>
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
    // Stored without dashes, as OptionName returns it, so "-style" and "--style" find the same
    // entry.
    const char *name;
    // Null marks a plain flag. Otherwise it is the placeholder that CommandLineHelp prints for the
    // value.
    const char *value;
    // Without this, "-platform=xcb" does not match its entry, stays among the program's own
    // arguments and is refused by ParseCommandLine as unknown.
    bool joinedValue; // also written -name=value
    const char *description;
};

// No name here may also stand in OwnOptions: these are taken out first, so the program would never
// see its own option, and CommandLineHelp puts both tables into one parser.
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
    // The size is tested first because the following tests and the next line read characters 0 and
    // 1.
    if (argument.size() < 2 || argument[0] != u'-' || argument == QLatin1String("--"))
        return {};
    const qsizetype start = argument[1] == u'-' ? 2 : 1;
    // A length of -1 takes the rest of the text. For "--port=1" the start is 2 and the "=" stands
    // at 6, so four characters are taken. "--=1" gives length 0 and so counts as no option.
    return argument.mid(start, argument.indexOf(u'=') < 0 ? -1 : argument.indexOf(u'=') - start);
}

// Gives the table entry for an argument, or null if it is not one of Qt's. `joined` is set in both
// cases and tells the caller whether the value is already inside the argument.
const QtOption *FindQtOption(const QString &argument, bool *joined)
{
    const QString name = OptionName(argument);
    *joined = argument.contains(u'=');
    // An argument with "=" matches only entries that allow the joined form: "-style=fusion" is
    // found, "-title=x" is not.
    for (const QtOption &option : QtOptions)
        if (name == QLatin1String(option.name) && (!*joined || option.joinedValue))
            return &option;
    return nullptr;
}

// The arguments without Qt's options; a Qt option that lacks its value is an error.
QStringList SplitQtOptions(const QStringList &arguments, QString *error)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        bool joined = false;
        // The first argument is the program's name; it is kept without being looked up, whatever
        // it looks like.
        const QtOption *option = i == 0 ? nullptr : FindQtOption(arguments[i], &joined);
        if (!option) {
            rest << arguments[i];
        } else if (option->value && !joined) {
            // The increment steps over the value and must stay first in the condition, so that it
            // happens even when `error` is null. The value is skipped whatever it is: in "-style
            // --host" the style is "--host". With "prog -style", i becomes 2, which is the size,
            // and the message names argument 1.
            if (++i == arguments.size() && error && error->isEmpty())
                *error = QStringLiteral("'%1' needs a value").arg(arguments[i - 1]);
        }
    }
    return rest;
}

// Accepts ASCII digits only, where QChar::isDigit would also take those of other scripts. An empty
// text is refused, so callers need no test of their own.
bool AllDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

std::optional<quint16> ParsePort(const QString &text)
{
    // At most five digits keeps the number at 99999 or below, so toUInt cannot overflow. Leading
    // zeros count: "00080" is port 80, "000080" is refused.
    if (!AllDigits(text) || text.size() > 5)
        return std::nullopt;
    const uint port = text.toUInt();
    // Refuses 0 and 65536 to 99999; what is left fits quint16, so the cast below loses nothing.
    if (port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

bool IsAddress(int family, const QString &text)
{
    // Sixteen bytes hold an IPv6 address, the larger of the two families. The bytes are not used;
    // only whether inet_pton could read the text matters.
    unsigned char buffer[16];
    // Latin-1 and UTF-8 give the same bytes only for ASCII text, so the comparison refuses every
    // other character.
    return ::inet_pton(family, text.toLatin1().constData(), buffer) == 1 &&
           text.toLatin1() == text.toUtf8();
}

// A host name of the DNS: dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(const QString &text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    // The split keeps empty labels, so "a..b", ".a" and also a closing dot as in "a." are refused.
    for (const QString &label : text.split(u'.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        // isDigit alone is true for digits of other scripts too; the limit of 127 shuts them out.
        for (const QChar c : label)
            if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                  c == u'-') ||
                c.unicode() > 127)
                return false;
    }
    return true;
}

// An IPv6 address with an optional zone ("fe80::1%eth0").
bool IsIpv6(const QString &text)
{
    // For "fe80::1%eth0" the sign is at 7, the address is "fe80::1" and the zone "eth0". A second
    // "%" falls into the zone and is refused there.
    const qsizetype percent = text.indexOf(u'%');
    if (percent < 0)
        return IsAddress(AF_INET6, text);
    const QString zone = text.mid(percent + 1);
    if (zone.isEmpty() || zone.size() > 15)
        return false;
    for (const QChar c : zone)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'-') || c.unicode() > 127)
            return false;
    // inet_pton reads no zone, so it gets only the part before the sign.
    return IsAddress(AF_INET6, text.left(percent));
}

// "host", "host:port", "1.2.3.4[:port]", "[v6][:port]" into the address and the port; an
// empty text with the reason otherwise.
QString ParseAddress(const QString &text, std::optional<quint16> *port, QString *why)
{
    // Every accepted host is non-empty, as IsIpv6, IsAddress and IsHostName all refuse an empty
    // text; the caller can therefore take an empty result as a refusal. `port` is left untouched
    // when the text has none.
    QString host = text;
    QString portText;
    bool hasPort = false;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0) {
            *why = QStringLiteral("the bracket of the IPv6 address is not closed");
            return {};
        }
        // "[::1]:47150" has its closing bracket at 4: the host is the three characters "::1", what
        // follows is ":47150", and the port text "47150".
        host = text.mid(1, close - 1);
        const QString after = text.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(u':')) {
                *why = QStringLiteral("only ':' and a port may follow the bracket");
                return {};
            }
            hasPort = true;
            portText = after.mid(1);
        }
        if (!IsIpv6(host)) {
            *why = QStringLiteral("'%1' is no IPv6 address").arg(host);
            return {};
        }
    } else {
        // With several colons it is unclear where the address ends and a port begins, so "::1" is
        // refused here. A single colon can only separate host and port.
        if (text.count(u':') > 1) {
            *why = QStringLiteral("an IPv6 address is written in brackets, as in [::1]:47150");
            return {};
        }
        const qsizetype colon = text.indexOf(u':');
        if (colon >= 0) {
            host = text.left(colon);
            hasPort = true;
            portText = text.mid(colon + 1);
        }
        bool numeric = !host.isEmpty();
        for (const QChar c : host)
            numeric = numeric && (c.isDigit() || c == u'.') && c.unicode() < 128;
        if (numeric ? !IsAddress(AF_INET, host) : !IsHostName(host)) {
            *why = numeric ? QStringLiteral("'%1' is no IPv4 address").arg(host)
                           : QStringLiteral("'%1' is no host name").arg(host);
            return {};
        }
    }
    // The flag tells "host:" from "host": the first has a port text that is empty, which ParsePort
    // refuses, and the second has no port at all.
    if (hasPort) {
        *port = ParsePort(portText);
        if (!*port) {
            *why = QStringLiteral("the port is a number from 1 to 65535");
            return {};
        }
    }
    return host;
}

// The program's own options.
enum class Option { Help, HelpAll, Version, Host, Join, Port, Code, Second };

struct OwnOption
{
    // Also the index of the option's slot in ParseCommandLine.
    Option option;
    // All spellings, without dashes. They share one slot, so "-h --help" counts as the same option
    // given twice.
    QStringList names;
    const char *value;
    const char *description;
};

// Built at the first call and kept unchanged until the program ends, so the pointers FindOwnOption
// hands out stay valid. The help lists the options in this order.
const QList<OwnOption> &OwnOptions()
{
    static const QList<OwnOption> options{
        {Option::Help, {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")}, nullptr,
         "Shows this help and ends."},
        {Option::HelpAll, {QStringLiteral("help-all")}, nullptr,
         "Shows this help with Qt's own options too, and ends."},
        {Option::Version, {QStringLiteral("v"), QStringLiteral("version")}, nullptr,
         "Shows the version and ends."},
        {Option::Host, {QStringLiteral("host")}, nullptr,
         "Offers a game between two machines at once and waits for the other player: on the "
         "port of --port, else the one of the preferences, with the code of --code, else one "
         "drawn at random. The preferences dialog is not opened at start."},
        {Option::Join, {QStringLiteral("join")}, "address[:port]",
         "Joins the game offered at the address at once: a host name, an IPv4 address, or an "
         "IPv6 address in brackets ([::1]:47150), each with an optional port. Needs --code. The "
         "preferences dialog is not opened at start."},
        {Option::Port, {QStringLiteral("port")}, "port",
         "With --host or --join: the network port, from 1 to 65535."},
        {Option::Code, {QStringLiteral("code")}, "code",
         "With --host or --join: the game's code of six digits. Other users of this machine can "
         "read a code given on the command line (in the list of processes)."},
        {Option::Second, {QStringLiteral("second")}, nullptr,
         "With --host: the other player begins."},
    };
    return options;
}

// Only whole names match, and case counts: "--po" or "--Port" is unknown.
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

// With no place for an error, a last Qt option that lacks its value is simply dropped: "prog
// -style" leaves "prog".
QStringList WithoutQtOptions(const QStringList &arguments)
{
    return SplitQtOptions(arguments, nullptr);
}

// Works in stages and returns at the first refusal: Qt's options are taken out, each own option is
// put into its slot, then combinations are checked, then values. The result holds either a command
// line or an error, not both.
CommandLineParse ParseCommandLine(const QStringList &arguments)
{
    QString error;
    // This has to come before the loop below, which would otherwise refuse the value in "-title
    // Minimal" as an unexpected argument.
    const QStringList own = SplitQtOptions(arguments, &error);
    if (!error.isEmpty())
        return Refused(error);

    // Each option once, as typed (for the messages), with its value.
    struct Given
    {
        QString typed;
        QString value;
    };
    // Sized by the last enumerator: an option added after Second would index past the end unless
    // this changes too. An empty slot means not given, which differs from given with an empty
    // value.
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
        const qsizetype equals = argument.indexOf(u'=');
        // For "--port=47150" this keeps "--port", so messages name the option without its value.
        Given entry{equals < 0 ? argument : argument.left(equals), {}};
        if (!option->value) {
            if (equals >= 0)
                return Refused(QStringLiteral("'%1' takes no value").arg(entry.typed));
        } else if (equals >= 0) {
            entry.value = argument.mid(equals + 1);
        } else if (i + 1 < own.size()) {
            // The next argument is the value even if it begins with a dash. "--join --code 123456"
            // takes "--code" as the address and then refuses "123456" as unexpected.
            entry.value = own[++i];
        } else {
            return Refused(QStringLiteral("'%1' needs a value").arg(argument));
        }
        std::optional<Given> &slot = given[int(option->option)];
        if (slot)
            return Refused(QStringLiteral("'%1' is given twice").arg(entry.typed));
        slot = entry;
    }

    // The return type is spelled out so that the slot is returned by reference and not copied.
    const auto &at = [&given](Option option) -> const std::optional<Given> & {
        return given[int(option)];
    };
    CommandLine commandLine;
    // Once this and the next two checks have passed, a port or a code implies a game, and Second
    // implies Host. The code below relies on that.
    if (at(Option::Host) && at(Option::Join))
        return Refused(QStringLiteral("'%1' and '%2' exclude each other: a game is offered or "
                                      "joined")
                           .arg(at(Option::Host)->typed, at(Option::Join)->typed));
    for (const Option needsGame : {Option::Port, Option::Code})
        if (at(needsGame) && !at(Option::Host) && !at(Option::Join))
            return Refused(
                QStringLiteral("'%1' needs '--host' or '--join'").arg(at(needsGame)->typed));
    if (at(Option::Second) && !at(Option::Host))
        return Refused(QStringLiteral("'%1' needs '--host': who begins is the offering "
                                      "player's choice")
                           .arg(at(Option::Second)->typed));

    if (at(Option::Host) || at(Option::Join)) {
        NetworkStart network;
        if (at(Option::Port)) {
            network.port = ParsePort(at(Option::Port)->value);
            if (!network.port)
                return Refused(QStringLiteral("'%1 %2': the port is a number from 1 to 65535")
                                   .arg(at(Option::Port)->typed, at(Option::Port)->value));
        }
        if (at(Option::Code)) {
            network.code = at(Option::Code)->value;
            // The code stays a text, so leading zeros survive: "004217" is six digits.
            if (network.code.size() != 6 || !AllDigits(network.code))
                return Refused(QStringLiteral("'%1 %2': the code is six digits")
                                   .arg(at(Option::Code)->typed, network.code));
        }
        if (at(Option::Host)) {
            network.role = NetworkStart::Role::Host;
            network.otherBegins = at(Option::Second).has_value();
        } else {
            // The slot is filled here: one of Host and Join was given, and this is the branch
            // without Host.
            const Given &join = *at(Option::Join);
            network.role = NetworkStart::Role::Join;
            std::optional<quint16> port;
            QString why;
            network.address = ParseAddress(join.value, &port, &why);
            if (network.address.isEmpty())
                return Refused(QStringLiteral("'%1 %2': %3").arg(join.typed, join.value, why));
            // Two ports are refused even when they are equal, so neither has to win over the
            // other.
            if (port && network.port)
                return Refused(QStringLiteral("'%1 %2' names its port, so '%3' is one too many")
                                   .arg(join.typed, join.value, at(Option::Port)->typed));
            if (port)
                network.port = port;
            if (!at(Option::Code))
                return Refused(QStringLiteral("'%1' needs '--code' with the code the offering "
                                              "player sees")
                                   .arg(join.typed));
        }
        commandLine.network = network;
    }

    // Reached only when everything above was accepted, so "--help --port 1" is refused for lack of
    // a game. If several of these are given, --help-all goes before --help, and --help before
    // --version.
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
    // A null value becomes an empty value name, which tells Qt that the option takes none.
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
