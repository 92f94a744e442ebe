// The command line: what is accepted and what is refused with the argument named, that the
// options taken for Qt's are exactly those QApplication takes out (offscreen and under a real X
// server), and the real program without any display.
#include "commandline/commandline.h"
#include "support/testbasics.h"

#include <optional>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using pilkar::CommandLine;
using pilkar::NetworkStart;

// Makes the request type known to Qt's meta-type system, so it can be a column in parse_data() and
// be fetched in parse(). The macro specialises a Qt template, which is why it stands at global
// scope, ahead of the namespace below.
Q_DECLARE_METATYPE(CommandLine::Request)

namespace {

// Builds the list as main() would see it, program name first. An empty line gives just {"pilkar"}.
// Tests that start a process drop the name again with mid(1), because QProcess supplies it.
QStringList Arguments(const QString &line)
{
    // splitCommand() splits at blanks but keeps a part in double quotes together, so `--code "
    // 123456"` yields two arguments, the second with its leading blank. The rows use this to put
    // blanks inside a value.
    return QStringList{QStringLiteral("pilkar")} + QProcess::splitCommand(line);
}

// The real program (or the Qt options probe) without any display: no X11, no Wayland and no
// platform named, as from a text console or a ssh session.
QProcessEnvironment NoDisplay()
{
    // A copy of this process's environment: the changes reach only the child that is given it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tests may themselves run on a desktop; any of these variables, if inherited, could let
    // the child find a display or choose its platform. Callers put back the ones a row needs.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
        env.remove(QLatin1String(name));
    return env;
}

// What one finished process left behind. No row expects exit code -1, so a crash or a timeout,
// both reported that way, fails the comparison of exit codes.
struct Run
{
    int exitCode = -1;
    QString out, err;
};

// Runs a program to its end and collects its output, blocking the caller meanwhile. Failures are
// not asserted here but returned in Run, as the QVERIFY and QCOMPARE macros return only from the
// function they stand in.
Run Start(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run run;
    // The limit keeps a program that did open a window, and so waits for a user, from hanging the
    // test run.
    if (!process.waitForFinished(20000)) {
        process.kill();
        // The killed child is waited for so that the QProcess is not destroyed while its process
        // still runs.
        process.waitForFinished();
        run.err = QStringLiteral("did not end within 20 s");
        return run;
    }
    // exitCode() has a meaning only after a normal exit; a crash is mapped to -1 so that it cannot
    // pass for a real code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The probe prints with qPrintable(), which encodes in the local 8-bit encoding; this is the
    // reverse step.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void qtTakesOutItsOwn_data();
    void qtTakesOutItsOwn();
    void withoutDisplay_data();
    void withoutDisplay();
    void noDisplayInStoredLanguage_data();
    void noDisplayInStoredLanguage();
    void help();
};

// Each row is a line and the complete result expected of it. An accepted row has an empty error; a
// refused one has a part of the message, and its remaining columns are only fillers.
void CommandLineTest::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // a part of the refusal; empty: accepted
    QTest::addColumn<CommandLine::Request>("request");
    // An int instead of the enum, so that -1 can stand for "no network game"; parse() tests role
    // >= 0 for the presence of one.
    QTest::addColumn<int>("role"); // -1 no network game, else NetworkStart::Role
    QTest::addColumn<QString>("address");
    // Zero can stand for "none" because no accepted line can give it: ports begin at 1024.
    QTest::addColumn<int>("port"); // 0: none given
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("otherBegins");

    using R = CommandLine::Request;
    const int none = -1, host = int(NetworkStart::Role::Host), join = int(NetworkStart::Role::Join);
    const QString noError;
    // Accepted.
    QTest::newRow("nothing") << "" << noError << R::Run << none << "" << 0 << "" << false;
    QTest::newRow("help") << "--help" << noError << R::Help << none << "" << 0 << "" << false;
    QTest::newRow("-h") << "-h" << noError << R::Help << none << "" << 0 << "" << false;
    QTest::newRow("-?") << "-?" << noError << R::Help << none << "" << 0 << "" << false;
    QTest::newRow("help-all") << "--help-all" << noError << R::HelpAll << none << "" << 0 << ""
                              << false;
    // The plain help is typed first here, so a parser that settled on the first request would fail
    // this row.
    QTest::newRow("help-all wins over help") << "--help --help-all" << noError << R::HelpAll
                                             << none << "" << 0 << "" << false;
    QTest::newRow("version") << "--version" << noError << R::Version << none << "" << 0 << ""
                             << false;
    QTest::newRow("-v") << "-v" << noError << R::Version << none << "" << 0 << "" << false;
    // Mixes the spellings: value as the next argument, value after =, one dash or two, and a flag
    // without value. The result must equal that of an empty line.
    QTest::newRow("Qt's options with values")
        << "-platform offscreen -style=fusion --stylesheet x.qss -reverse -display :5 -name n"
        << noError << R::Run << none << "" << 0 << "" << false;
    // `--host` is the value of -style here and goes with it. Were it read as the program's own
    // option, the role would be host and not none.
    QTest::newRow("a Qt option's value that looks like an option")
        << "-style --host" << noError << R::Run << none << "" << 0 << "" << false;
    QTest::newRow("host") << "--host" << noError << R::Run << host << "" << 0 << "" << false;
    // The code starts with a zero on purpose: it is kept as text, since a number would turn 012345
    // into 12345.
    QTest::newRow("host with everything")
        << "--host --port 47150 --code 012345 --second" << noError << R::Run << host << "" << 47150
        << "012345" << true;
    // One dash counts the same as two, and 1024 is the lowest port accepted.
    QTest::newRow("host, values after =, one dash")
        << "-host -port=1024 --code=999999" << noError << R::Run << host << "" << 1024 << "999999"
        << false;
    QTest::newRow("highest port") << "--host --port 65535" << noError << R::Run << host << ""
                                  << 65535 << "" << false;
    QTest::newRow("join host name") << "--join pilkar.example.org --code 123456" << noError
                                    << R::Run << join << "pilkar.example.org" << 0 << "123456"
                                    << false;
    // Split at the colon into address box-2 and port 4000. A hyphen within a name is accepted,
    // while one at its start is refused further down.
    QTest::newRow("join host name and port") << "--join box-2:4000 --code 123456" << noError
                                             << R::Run << join << "box-2" << 4000 << "123456"
                                             << false;
    // The code comes before the address here: the order of the options is free.
    QTest::newRow("join IPv4") << "--code 000000 --join 192.168.1.20" << noError << R::Run << join
                               << "192.168.1.20" << 0 << "000000" << false;
    QTest::newRow("join IPv4 and --port") << "--join 10.0.0.1 --port 5000 --code 123456"
                                          << noError << R::Run << join << "10.0.0.1" << 5000
                                          << "123456" << false;
    QTest::newRow("join IPv6") << "--join [::1] --code 123456" << noError << R::Run << join
                               << "::1" << 0 << "123456" << false;
    // The brackets are stripped and the zone after % is kept, so the address is fe80::1%eth0 and
    // the port 47150.
    QTest::newRow("join IPv6 and port") << "--join=[fe80::1%eth0]:47150 --code 123456" << noError
                                        << R::Run << join << "fe80::1%eth0" << 47150 << "123456"
                                        << false;
    // Without brackets the colons belong to the address: ::1 must not be split into a host and
    // port 1.
    QTest::newRow("join bare IPv6") << "--join ::1 --code 123456" << noError << R::Run << join
                                    << "::1" << 0 << "123456" << false;
    QTest::newRow("join IPv6 in brackets with port")
        << "--join [::1]:47150 --code 123456" << noError << R::Run << join << "::1" << 47150
        << "123456" << false;
    // Asking for help does not discard the network start; parse() checks both for this row.
    QTest::newRow("network game with help") << "--host --help" << noError << R::Help << host << ""
                                            << 0 << "" << false;

    // Refused, with the argument named as it was typed.
    const auto refused = [](const char *name, const char *line, const char *error) {
        // The columns after the error only fill the row, as parse() returns before fetching them.
        // fromUtf8() matters for the rows with Arabic digits and an umlaut.
        QTest::newRow(name) << QString::fromUtf8(line) << QString::fromUtf8(error) << R::Run << 0
                            << "" << 0 << "" << false;
    };
    refused("unknown option", "--bogus", "unknown option '--bogus'");
    refused("unknown short option", "-x", "unknown option '-x'");
    refused("unknown option with value", "--bogus=1", "unknown option '--bogus=1'");
    refused("file name", "foo", "unexpected argument 'foo'");
    refused("end of options", "--", "unexpected argument '--'");
    // The double dash is refused itself instead of ending the options, so the --help behind it is
    // not answered.
    refused("end of options before an option", "-- --help", "unexpected argument '--'");
    refused("a lone dash", "-", "unexpected argument '-'");
    refused("Qt's option without its value", "-platform", "'-platform' needs a value");
    refused("Qt's X11 option without its value", "--host -display", "'-display' needs a value");
    refused("flag with a value", "--host=1", "'--host' takes no value");
    refused("help with a value", "--help=x", "'--help' takes no value");
    refused("port without value", "--host --port", "'--port' needs a value");
    refused("port zero", "--host --port 0", "'--port 0': the port");
    refused("port of a system service", "--host --port 80",
            "'--port 80': the port is a number from 1024 to 65535");
    // A port inside the address obeys the same range as --port, but the message names --join with
    // its value, where the user typed it.
    refused("port just below the range", "--join x:1023 --code 123456",
            "'--join x:1023': the port is a number from 1024 to 65535");
    refused("port too high", "--host --port 65536", "'--port 65536': the port");
    refused("port not a number", "--host --port http", "'--port http': the port");
    // The message puts a blank between option and value even when they were typed with =.
    refused("port negative", "--host --port=-1", "'--port -1': the port");
    refused("port with sign", "--host --port +80", "'--port +80': the port");
    refused("port too long", "--host --port 0000080", "'--port 0000080': the port");
    refused("code of five digits", "--host --code 12345", "'--code 12345': the code is six");
    refused("code of seven digits", "--host --code 1234567", "'--code 1234567': the code is six");
    refused("code with a letter", "--host --code 12345a", "'--code 12345a': the code is six");
    // The quotes keep the blank in the value, hence two blanks in the expected message: one after
    // the option and one from the value.
    refused("code with blanks", "--host --code \" 123456\"", "'--code  123456': the code is six");
    // Unicode counts these six characters as digits and QChar::isDigit() would accept them; the
    // code has to be in the digits 0 to 9.
    refused("code in other digits", "--host --code ١٢٣٤٥٦", "the code is six digits");
    // A code is given so that the refusal can only be about the pair, not about a join without its
    // code.
    refused("host and join", "--host --join x --code 123456", "'--host' and '--join' exclude");
    refused("port alone", "--port 5000", "'--port' needs '--host' or '--join'");
    refused("code alone", "--code=123456", "'--code' needs '--host' or '--join'");
    refused("second alone", "--second", "'--second' needs '--host'");
    refused("second with join", "--join x --code 123456 --second", "'--second' needs '--host'");
    refused("join without code", "--join x", "'--join' needs '--code'");
    refused("join without address", "--join", "'--join' needs a value");
    // An empty value after = differs from a missing one: the option has its value, so it is the
    // address that is refused. The blank before the closing quote is followed by that empty value.
    refused("join empty address", "--join= --code 123456", "'--join ': no address is given");
    // Port 1 is also out of range, yet the repetition is what must be reported.
    refused("given twice", "--host --port 1 --port 2", "'--port' is given twice");
    // Both spellings are the same option; the message quotes the second as typed.
    refused("host twice", "--host -host", "'-host' is given twice");
    // Both ports are in range, so what is refused is having one in the address and another in
    // --port.
    refused("port twice for join", "--join x:2000 --port 3000 --code 123456", "one too many");
    // Several colons without brackets are judged as an IPv6 address, not as host and port; "::"
    // may occur only once in one.
    refused("IPv6 without brackets, not one", "--join ::1::2 --code 123456",
            "'::1::2' is no IPv6 address; one with a port is written in brackets");
    refused("bracket not closed", "--join [::1 --code 123456", "bracket of the IPv6 address");
    refused("not IPv6 in brackets", "--join [1.2.3.4] --code 123456", "'1.2.3.4' is no IPv6");
    refused("garbage after bracket", "--join [::1]x --code 123456", "only ':' and a port");
    // A colon announces a port, so nothing after it is an error and not the same as no port.
    refused("empty port of IPv6", "--join [::1]: --code 123456", "the port is a number");
    refused("bad IPv4", "--join 256.1.1.1 --code 123456", "'256.1.1.1' is no IPv4");
    refused("short IPv4", "--join 10.1.1 --code 123456", "'10.1.1' is no IPv4");
    refused("host name with blank", "--join \"a b\" --code 123456", "'a b' is no host name");
    refused("host name starting with a hyphen", "--join -x --code 123456", "'-x' is no host");
    refused("host name empty label", "--join a..b --code 123456", "'a..b' is no host name");
    refused("host name not ASCII", "--join bücher --code 123456", "'bücher' is no host name");
    refused("host name port zero", "--join box:0 --code 123456", "the port is a number");
    // 64 letters are one more than the 63 that a DNS label may have. The temporary string behind
    // qPrintable() lives until the call ends, and refused() has copied it into the row by then.
    refused("host name too long", qPrintable(QStringLiteral("--join %1 --code 123456")
                                                  .arg(QString(64, u'a'))),
            "is no host name");
    refused("bad zone", "--join [fe80::1%] --code 123456", "'fe80::1%' is no IPv6");
}

// Checks one row: a refusal must carry no command line, an acceptance no error text.
void CommandLineTest::parse()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    const pilkar::CommandLineParse parse = pilkar::ParseCommandLine(Arguments(line));
    if (!error.isEmpty()) {
        QVERIFY2(!parse.commandLine, "accepted");
        // contains() because the row holds only a part of the message; on failure the whole
        // message is shown.
        QVERIFY2(parse.error.contains(error), qPrintable(parse.error));
        return;
    }
    QVERIFY2(parse.commandLine, qPrintable(parse.error));
    QVERIFY(parse.error.isEmpty());
    QFETCH(CommandLine::Request, request);
    QFETCH(int, role);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, code);
    QFETCH(bool, otherBegins);
    const CommandLine &commandLine = *parse.commandLine;
    QCOMPARE(commandLine.request, request);
    QCOMPARE(commandLine.network.has_value(), role >= 0);
    // Preferences are to be skipped exactly when a network game was asked for, so the role column
    // answers for both checks.
    QCOMPARE(commandLine.skipPreferences(), role >= 0);
    // Without a network game the optional is empty and must not be dereferenced below.
    if (role < 0)
        return;
    const NetworkStart &network = *commandLine.network;
    QCOMPARE(int(network.role), role);
    QCOMPARE(network.address, address);
    QCOMPARE(network.port.value_or(0), port);
    QCOMPARE(network.code, code);
    QCOMPARE(network.otherBegins, otherBegins);
}

void CommandLineTest::qtTakesOutItsOwn_data()
{
    QTest::addColumn<bool>("x11");
    QTest::addColumn<QString>("line");
    // Each of Qt's options among the program's own and a file name, which must stay.
    QTest::newRow("every platform's options")
        << false
        << QStringLiteral("-platformpluginpath /nonexistent --host -platformtheme none -plugin none "
                          "-qwindowgeometry 100x100 --port 5 -qwindowicon x -qwindowtitle t "
                          "-reverse foo --session s -testability -style fusion -style=fusion "
                          "--stylesheet=none.qss -stylesheet none.qss -widgetcount "
                          "-qmljsdebugger=port:1 -qmljsdebugger x -- -x");
    // %1 is filled in by the test, as the display's name is known only once its X server runs.
    QTest::newRow("X11's options")
        << true << QStringLiteral("--code 1 -display %1 -name n -geometry 100x100 -title t "
                                  "-icon i -visual 33 -nograb --dograb --second -platform xcb");
}

// What the program takes for Qt's is what QApplication itself takes out, on the platform that
// knows the option.
void CommandLineTest::qtTakesOutItsOwn()
{
    QFETCH(bool, x11);
    QFETCH(QString, line);
    QProcessEnvironment env = NoDisplay();
    // Declared outside the branch so that the server outlives the probe run; it stays empty for
    // the row that needs no X11.
    std::optional<testsupport::XServer> display;
    if (x11) {
        display.emplace();
        QVERIFY2(!display->display().isEmpty(), "Xvfb did not start");
        line = line.arg(display->display());
        env.insert(QStringLiteral("DISPLAY"), display->display());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        // NoDisplay() removed the platform, and QApplication cannot start without one; offscreen
        // needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    const QStringList arguments = Arguments(line);
    const Run run = Start(QStringLiteral(QT_OPTIONS_PROBE), arguments.mid(1), env);
    QCOMPARE(run.exitCode, 0);
    // The last newline would leave an empty piece at the end, which SkipEmptyParts drops. An empty
    // argument would vanish too, so the rows must not hold one.
    const QStringList left = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The program name stays at the front of the list and is dropped here, as the probe drops its
    // own.
    QStringList expected = pilkar::WithoutQtOptions(arguments).mid(1);
    QCOMPARE(left, expected);
    // The rows hold options of both kinds: a check that takes out all or nothing fails.
    QVERIFY(expected.size() > 0 && expected.size() < arguments.size() - 1);
}

// The exit code tells the three outcomes apart: 2 for a refused line, 0 for an answer on standard
// output, 1 for a valid line that fails for want of a display.
void CommandLineTest::withoutDisplay_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // a part of standard error
    QTest::addColumn<QString>("out"); // a part of standard output
    QTest::newRow("bogus") << "--bogus" << 2 << "pilkar: unknown option '--bogus'" << "";
    QTest::newRow("file name") << "foo" << 2 << "unexpected argument 'foo'" << "";
    QTest::newRow("end of options") << "--" << 2 << "unexpected argument '--'" << "";
    // The Qt option is valid and taken out with its value; the refusal must still name the
    // argument that follows.
    QTest::newRow("Qt option and bogus") << "-platform offscreen -bogus" << 2
                                         << "unknown option '-bogus'" << "";
    QTest::newRow("bad port") << "--host --port 99999" << 2 << "'--port 99999'" << "";
    QTest::newRow("join without code") << "--join [::1]:5000" << 2 << "'--join' needs '--code'"
                                       << "";
    QTest::newRow("help") << "--help" << 0 << "" << "--join <address[:port]>";
    QTest::newRow("help-all") << "--help-all" << 0 << "" << "--platform <platformName[:options]>";
    QTest::newRow("version") << "--version" << 0 << "" << "pilkar " PILKAR_VERSION "\n";
    // A valid command line that needs a window: one line, and 1, in every form.
    const QString noDisplay =
        QStringLiteral("pilkar: cannot open the display; is DISPLAY or WAYLAND_DISPLAY set?\n");
    // addRow() formats the name like printf, so a failure shows which line it was, the empty one
    // included.
    for (const char *line :
         {"", "--host", "--host --port 52106 --code 123456", "--host --second --port 1024",
          "--join ::1 --code 123456", "--join [::1]:47150 --code 123456",
          "--join 127.0.0.1 --port 65535 --code 000000", "--join localhost:47150 --code 123456",
          "-platform xcb", "-style fusion --host"})
        QTest::addRow("no display: '%s'", line) << line << 1 << noDisplay << "";
}

// The real program answers or refuses before it opens a display, so it needs none for it.
void CommandLineTest::withoutDisplay()
{
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QFETCH(QString, out);
    // An empty configuration directory keeps the user's stored language out of the run, as the
    // rows expect English messages. It is removed when the object goes out of scope.
    const QTemporaryDir config;
    QProcessEnvironment env = NoDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    const Run run = Start(QStringLiteral(PILKAR_PROGRAM), Arguments(line).mid(1), env);
    // QVERIFY2 instead of QCOMPARE, so that a wrong exit code is reported with what the program
    // wrote to standard error.
    QVERIFY2(run.exitCode == exitCode,
             qPrintable(QStringLiteral("exit code %1: %2").arg(run.exitCode).arg(run.err)));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    // A refusal ends with the hint about --help and leaves standard output empty, so a script
    // reading it gets no stray text.
    if (exitCode == 2) {
        QVERIFY2(run.err.endsWith(QLatin1String("Try 'pilkar --help' for the options.\n")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
    } else if (exitCode == 1) {
        QCOMPARE(run.err, err); // that line alone
        QCOMPARE(run.out, QString());
    } else {
        // The err column is empty for these rows and contains() accepts anything then; this
        // comparison is what demands silence on standard error.
        QCOMPARE(run.err, QString());
    }
}

// Without a display the line is in the stored language, and a display named that cannot be
// opened is told the same way.
void CommandLineTest::noDisplayInStoredLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("line");
    // An empty display column leaves DISPLAY unset.
    QTest::newRow("German") << "German" << QString()
                            << "die Anzeige kann nicht ge\u00f6ffnet werden; ist DISPLAY oder "
                               "WAYLAND_DISPLAY gesetzt?";
    QTest::newRow("Latin") << "Latin" << QString()
                           << "fenestrae ostendi non possunt; estne DISPLAY aut WAYLAND_DISPLAY "
                              "positum?";
    QTest::newRow("English, a display nobody serves")
        << "English"
        << ":97"
        << "cannot open the display; is DISPLAY or WAYLAND_DISPLAY set?";
}

// Stores a language in a private configuration directory, starts the program against it and
// compares the complete message, not a part.
void CommandLineTest::noDisplayInStoredLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, display);
    QFETCH(QString, line);
    const QTemporaryDir config;
    QFile ini(config.filePath(QStringLiteral("TolvaneSoft.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Group and key must be those the program reads, or the German and Latin rows would get the
    // message in another language.
    ini.write("[PilkarSpiel]\nLanguage=" + stored.toLatin1() + '\n');
    // Closing flushes the file; the child started below could otherwise read it before the text is
    // on disk.
    ini.close();
    QProcessEnvironment env = NoDisplay();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    const Run run = Start(QStringLiteral(PILKAR_PROGRAM), {QStringLiteral("--host")}, env);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("pilkar: ") + line + u'\n');
}

// Both forms of the help must list the program's own options; Qt's belong in the full form alone.
void CommandLineTest::help()
{
    // Descriptions are wrapped to the terminal's width.
    const QString help = pilkar::CommandLineHelp(false).simplified();
    // simplified() turns each run of blanks and line breaks into one blank, so a sentence is found
    // wherever it was wrapped.
    const QString all = pilkar::CommandLineHelp(true).simplified();
    for (const QString &text : {help, all}) {
        for (const char *option :
             {"-h, --help", "--help-all", "-v, --version", "--host", "--join <address[:port]>",
              "--port <port>", "--code <code>", "--second",
              "Other users of this machine can read a code given on the command line"})
            QVERIFY2(text.contains(QLatin1String(option)), option);
    }
    // Checked in both directions: missing from the short help and present in the full one.
    for (const char *option : {"--platform <platformName[:options]>", "--style <style>",
                               "--display <hostname:screen_number>", "--reverse"}) {
        QVERIFY2(!help.contains(QLatin1String(option)), option);
        QVERIFY2(all.contains(QLatin1String(option)), option);
    }
}

} // namespace

// Runs on a QCoreApplication, so the test itself needs no display; only the programs it starts
// deal with one.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
