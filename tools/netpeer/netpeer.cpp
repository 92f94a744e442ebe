// A network game peer without a window, for tests and scripts: offers, joins or browses with the
// game's own network classes, plays moves given on stdin or chosen by itself, and prints every
// event as one line on stdout.
#include "network/address.h"
#include "network/dnssd.h"
#include "network/networkgame.h"

#include <array>
#include <cstdio>
#include <numeric>
#include <optional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMetaEnum>
#include <QSocketNotifier>
#include <QTimer>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using net::NetworkGame;

namespace {

// Flushed after each line because stdout is block buffered when it goes to a pipe, and a script
// waiting for an event would otherwise not see it in time.
void Say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

// Works for enums known to Qt's meta-object system. A value without a key gives an empty string.
template<typename E>
QString EnumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
}

QString StateName(net::DnsSdState state)
{
    switch (state) {
    case net::DnsSdState::Off: return u"off"_s;
    case net::DnsSdState::Starting: return u"starting"_s;
    case net::DnsSdState::Working: return u"working"_s;
    case net::DnsSdState::NotAvailable: return u"notavailable"_s;
    case net::DnsSdState::Failed: return u"failed"_s;
    }
    // Reached only by a value outside the cases above. Having no default label lets the compiler
    // warn when a state is added.
    return u"unknown"_s;
}

// The board as far as this peer needs it: four rows, whose turn, who left the last element.
// It stands in for the game, which checks every move that arrives the same way.
class Peer : public QObject
{
public:
    struct Options
    {
        bool host = false;
        QString address;
        // 0 means any free port when hosting and net::DefaultPort when joining.
        quint16 port = 0;
        QString code;
        // Passed on inverted in Begin, where Host is told whether this side begins.
        bool second = false;
        QString name;
        bool announce = false;
        bool automatic = false;
        int thinkMs = 0;
        bool repeat = false;
        QString rematch; // "yes", "no" or empty: wait for stdin
    };

    // Only connects signals and prepares the timer. Nothing is offered or joined until Begin, so
    // every handler is in place before the first event.
    explicit Peer(const Options &options) : options_(options)
    {
        connect(&game_, &NetworkGame::waiting, this,
                [this](const QStringList &addresses, quint16 port, const QString &code) {
                    options_.port = port; // a repeated offer keeps its port
                    Say(u"waiting port=%1 code=%2 addresses=%3"_s.arg(port).arg(code,
                                                                         addresses.join(u',')));
                });
        // A rematch passes through here as well: it is this handler that sets the rows up again.
        // Turn and over_ must be set before MaybeMove, which tests both.
        connect(&game_, &NetworkGame::started, this, [this](const QString &peer, bool localBegins) {
            rows_ = {7, 5, 3, 1};
            myTurn_ = localBegins;
            over_ = false;
            Say(u"started peer=%1 begins=%2"_s.arg(peer, localBegins ? u"me"_s : u"peer"_s));
            MaybeMove();
        });
        connect(&game_, &NetworkGame::moveReceived, this, &Peer::MoveReceived);
        // A yes is only printed; the new game itself begins with the started signal. A no ends
        // this game for good.
        connect(&game_, &NetworkGame::rematchAnswered, this, [this](bool accepted) {
            Say(u"rematch peer=%1"_s.arg(accepted ? u"yes"_s : u"no"_s));
            if (!accepted)
                Finished();
        });
        connect(&game_, &NetworkGame::peerEnded, this, [this] {
            Say(u"peerended"_s);
            Finished();
        });
        connect(&game_, &NetworkGame::connectionLost, this, [this] {
            Say(u"lost"_s);
            Finished();
        });
        connect(&game_, &NetworkGame::failed, this,
                [this](NetworkGame::Failure failure, const QString &detail) {
                    Say(u"failed %1 %2"_s.arg(EnumName(failure), detail));
                    Finished();
                });
        // Unlike the endings above, a wrong code or an older peer is only reported, and this peer
        // carries on.
        connect(&game_, &NetworkGame::wrongCode, this,
                [](int count) { Say(u"wrongcode %1"_s.arg(count)); });
        connect(&game_, &NetworkGame::olderPeer, this, [] { Say(u"olderpeer"_s); });
        connect(&game_, &NetworkGame::offerEnded, this, [this](NetworkGame::OfferEnd reason) {
            Say(u"offerended %1"_s.arg(EnumName(reason)));
            Finished();
        });
        if (options_.announce) {
            connect(&announcer_, &net::ServiceAnnouncer::stateChanged, this,
                    [this](net::DnsSdState state) {
                        Say(u"announce %1 %2"_s.arg(StateName(state), announcer_.name()));
                    });
            game_.setAnnouncer(&announcer_);
        }
        // One start gives one automatic move; the next is scheduled by MaybeMove when the turn
        // comes round again.
        think_.setSingleShot(true);
        connect(&think_, &QTimer::timeout, this, &Peer::AutoMove);
    }

    // Called once by main and again from Finished for each repeated offer, so it must work from
    // options_ alone.
    void Begin()
    {
        if (options_.host)
            game_.Host(options_.port, options_.code, !options_.second, options_.name);
        else
            game_.Join(options_.address, options_.port ? options_.port : net::DefaultPort,
                       options_.code, options_.name);
    }

    // Takes one line without its newline. Blank lines are ignored, and numbers that cannot be read
    // become 0, which Legal rejects as row or count.
    void Command(const QString &line)
    {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        if (words[0] == "move"_L1 && words.size() == 3) {
            // Sent as given, also out of turn or illegal: that is what a test wants to try.
            const int row = words[1].toInt();
            const int count = words[2].toInt();
            game_.SendMove(row, count);
            // The own board follows only a legal move made in turn; anything else was sent but
            // leaves rows_ and myTurn_ as they were.
            if (myTurn_ && Legal(row, count))
                Apply(row, count, true);
            else
                Say(u"sent-unchecked %1 %2"_s.arg(row).arg(count));
        } else if (words[0] == "rematch"_L1 && words.size() == 2) {
            // Any answer other than "yes" counts as no and finishes the game.
            game_.AnswerRematch(words[1] == "yes"_L1);
            if (words[1] != "yes"_L1)
                Finished();
        } else if (words[0] == "end"_L1) {
            // Goes through Finished, so a repeating host offers again afterwards, whereas quit
            // leaves the program in either case.
            game_.End();
            Finished();
        } else if (words[0] == "quit"_L1) {
            game_.End();
            QCoreApplication::exit(0);
        } else {
            Say(u"unknown-command %1"_s.arg(line));
        }
    }

private:
    bool Legal(int row, int count) const
    {
        // The row is tested before it is used as an index; the order of these conditions keeps
        // rows_[row - 1] inside the array. With {0, 0, 2, 0} left, taking 1 from row 3 is legal,
        // but taking 2 would empty the board and is not.
        if (row < 1 || row > 4 || count < 1 || count > rows_[row - 1])
            return false;
        // The last element is never taken: the one left with it has lost.
        return std::accumulate(rows_.begin(), rows_.end(), 0) - count >= 1;
    }

    void MoveReceived(int row, int count)
    {
        // over_ also holds before the first start and after Finished, so a move arriving then is
        // refused like one out of turn.
        if (myTurn_ || over_) {
            Say(u"refused out-of-turn %1 %2"_s.arg(row).arg(count));
            game_.Refuse();
            Finished();
            return;
        }
        if (!Legal(row, count)) {
            Say(u"refused illegal %1 %2"_s.arg(row).arg(count));
            game_.Refuse();
            Finished();
            return;
        }
        Apply(row, count, false);
    }

    // Shared by moves of both sides. The caller must have checked the move with Legal, since the
    // count is subtracted without another test. From {7, 5, 3, 1}, row 1 and count 2 give {5, 5,
    // 3, 1} and the line "sent 1 2" or "move 1 2".
    void Apply(int row, int count, bool mine)
    {
        rows_[row - 1] -= count;
        Say(u"%1 %2 %3"_s.arg(mine ? u"sent"_s : u"move"_s).arg(row).arg(count));
        myTurn_ = !mine;
        // One element left means that the side that has just moved has won, as the other is left
        // with it.
        if (std::accumulate(rows_.begin(), rows_.end(), 0) == 1) {
            over_ = true;
            Say(u"gameover %1"_s.arg(mine ? u"won"_s : u"lost"_s));
            // With a preset answer the reply goes out at once; otherwise the peer stays connected
            // until a rematch, end or quit command comes from stdin.
            if (!options_.rematch.isEmpty()) {
                const bool yes = options_.rematch == "yes"_L1;
                game_.AnswerRematch(yes);
                if (!yes)
                    Finished();
            }
            return;
        }
        MaybeMove();
    }

    // Even a wait of 0 ms goes through the event loop, so the reply is not sent from inside the
    // handler of the move just received.
    void MaybeMove()
    {
        if (options_.automatic && myTurn_ && !over_)
            think_.start(options_.thinkMs);
    }

    void AutoMove()
    {
        // Checked again because the turn, the game or the connection may have changed while the
        // timer was running.
        if (!myTurn_ || over_ || game_.state() != NetworkGame::State::Playing)
            return;
        // One element from the fullest row: always legal while two or more are left.
        const auto fullest = std::max_element(rows_.begin(), rows_.end());
        // Of equally full rows the first is taken: {7, 5, 3, 1} gives row 1, and so does {5, 5, 3,
        // 1}. The iterator's offset counts from 0, rows from 1.
        const int row = static_cast<int>(fullest - rows_.begin()) + 1;
        game_.SendMove(row, 1);
        Apply(row, 1, true);
    }

    // The common end of a game or offer, whatever the cause. It drops a pending automatic move,
    // then either schedules a new offer or leaves the program.
    void Finished()
    {
        think_.stop();
        over_ = true;
        if (options_.host && options_.repeat) {
            // Offered again after a moment, as a program would after its player chose to; until
            // then the port is closed, as after any end of an offer.
            QTimer::singleShot(1000, this, [this] { Begin(); });
            return;
        }
        // Deferred until the event loop runs: exit does nothing before app.exec() has started, and
        // a failure reported during Begin could come that early.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }

    Options options_;
    NetworkGame game_;
    net::ServiceAnnouncer announcer_;
    QTimer think_;
    // Elements left in each row; row numbers start at 1, so row r is at index r - 1.
    std::array<int, 4> rows_{7, 5, 3, 1};
    bool myTurn_ = false;
    // True until the started signal, so that no move is accepted without a game.
    bool over_ = true;
};

// Prints the list of found games whenever it changes.
void Browse(net::ServiceBrowser &browser)
{
    // Connected before Start, so that the first change of state is printed too.
    QObject::connect(&browser, &net::ServiceBrowser::stateChanged, &browser,
                     [](net::DnsSdState state) { Say(u"browse "_s + StateName(state)); });
    QObject::connect(&browser, &net::ServiceBrowser::gamesChanged, &browser, [&browser] {
        // The whole list is printed on each change, not the difference. The count comes first and
        // tells a reader how many game lines follow: two games make three lines.
        const auto games = browser.games();
        Say(u"games %1"_s.arg(games.size()));
        for (const net::FoundGame &game : games)
            Say(u"game name=%1 host=%2 address=%3 port=%4 "_s.arg(game.name, game.host, game.address,
                                                                  QString::number(game.port)));
    });
    browser.Start();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"netpeer"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Offers (host), joins (join ADDRESS) or lists (browse) network games of Pilkar.\n"
        "Reads commands from stdin: move ROW COUNT, rematch yes|no, end, quit."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"mode"_s, u"host, join or browse"_s);
    parser.addPositionalArgument(u"address"_s, u"join: host, host:port or [v6]:port"_s);
    const QCommandLineOption port(u"port"_s, u"Port to offer on (0: any) or to join"_s, u"N"_s);
    const QCommandLineOption code(u"code"_s, u"The six-digit code"_s, u"NNNNNN"_s);
    const QCommandLineOption second(u"second"_s, u"Host: the other side begins"_s);
    const QCommandLineOption name(u"name"_s, u"This player's name"_s, u"NAME"_s, u"netpeer"_s);
    const QCommandLineOption announce(u"announce"_s, u"Host: announce the game through Avahi"_s);
    const QCommandLineOption automatic(u"auto"_s, u"Make this side's moves by itself"_s);
    const QCommandLineOption think(u"think"_s, u"Wait this long before an automatic move"_s,
                                   u"MS"_s, u"0"_s);
    const QCommandLineOption repeat(u"repeat"_s, u"Host: offer again a second after each game"_s);
    const QCommandLineOption rematch(u"rematch"_s, u"Answer to another game: yes or no"_s,
                                     u"ANSWER"_s);
    parser.addOptions({port, code, second, name, announce, automatic, think, repeat, rematch});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString mode = args.value(0);
    // Browsing needs neither a peer nor stdin and is left before the other options are checked; it
    // runs until the process is ended.
    if (mode == "browse"_L1) {
        net::ServiceBrowser browser;
        Browse(browser);
        return app.exec();
    }
    Peer::Options options;
    options.host = mode == "host"_L1;
    // Joining takes exactly two positional arguments, the mode and the address; hosting needs no
    // address.
    if (!options.host && !(mode == "join"_L1 && args.size() == 2)) {
        std::fputs("usage: netpeer host|join ADDRESS|browse [options]; see --help\n", stderr);
        return 2;
    }
    // The program's own grammar; 0 offers on any free port.
    QString why;
    // Starts as 0 for a missing option. A literal "0" keeps that value without going through
    // ParsePort; any other text replaces it, and an empty result means the text was rejected, with
    // the reason in why.
    std::optional<quint16> portValue = quint16(0);
    if (parser.isSet(port) && parser.value(port) != "0"_L1)
        portValue = net::ParsePort(parser.value(port), &why);
    if (!portValue) {
        std::fprintf(stderr, "netpeer: --port %s: %s, or 0 for any\n",
                     qPrintable(parser.value(port)), qPrintable(why));
        return 2;
    }
    options.port = *portValue;
    options.address = args.value(1);
    // Checked before the peer is made, so a mistyped address ends with a usage error instead of a
    // failed connection.
    if (!options.host && !net::ParsePeerAddress(options.address, &why)) {
        std::fprintf(stderr, "netpeer: %s: %s\n", qPrintable(options.address), qPrintable(why));
        return 2;
    }
    options.code = parser.value(code);
    options.second = parser.isSet(second);
    options.name = parser.value(name);
    options.announce = parser.isSet(announce);
    options.automatic = parser.isSet(automatic);
    options.thinkMs = parser.value(think).toInt();
    options.repeat = parser.isSet(repeat);
    options.rematch = parser.value(rematch);
    // Leaving the code out is allowed; only a given one is checked.
    if (!options.code.isEmpty() && !net::IsValidCode(options.code, &why)) {
        std::fprintf(stderr, "netpeer: --code %s: %s\n", qPrintable(options.code), qPrintable(why));
        return 2;
    }

    Peer peer(options);
    // Stdin is watched by the event loop, because a blocking read would hold up the network and
    // the timers.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Holds input that has not reached its newline yet, as a read can stop in the middle of a line
    // or bring several. "move 1 2\nre" runs the move and keeps "re" until "match yes\n" completes
    // it.
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &peer, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // At its end stdin keeps reporting itself readable, so a notifier left on would fire
            // again and again.
            input.setEnabled(false); // end of input: the peer goes on by itself
            return;
        }
        pending.append(buffer, n);
        qsizetype newline;
        while ((newline = pending.indexOf('\n')) >= 0) {
            // Decoded only once the line is complete, so a UTF-8 character split between two reads
            // is joined first. Trimming also removes a carriage return.
            peer.Command(QString::fromUtf8(pending.first(newline)).trimmed());
            pending.remove(0, newline + 1);
        }
    });
    // Comes last, when stdin and all signals are connected. The handler above refers to main's
    // local variables, which live until exec returns.
    peer.Begin();
    return app.exec();
}
