// The network game in the main window: the one connection of the program's run and its
// announcer, and how their events reach the match and the screen.
#pragma once

#include "game/turnflow.h"
#include "network/dnssd.h"
#include "network/networkgame.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

class Form1;

namespace pilkar {
struct NetworkStart;
}

// The peer's events go into the match as the remote player's, the local player's moves go out
// once the match has taken them, and every way a network game ends is told in a message.
class NetworkPlay : public QObject
{
    Q_OBJECT
public:
    explicit NetworkPlay(Form1 &window);
    ~NetworkPlay() override;

    net::NetworkGame &game() { return game_; }
    net::ServiceAnnouncer &announcer() { return announcer_; }

    // Offers or joins at once, as the command line asks; its failures are told here, where the
    // network dialog tells its own.
    void Start(const pilkar::NetworkStart &start, const QString &localName, quint16 storedPort);
    // Ends the offer or the game under way and tells the peer; the board returns to no game.
    void End();

    // The window followed a change of the match: a local move goes out, the end of a game leads
    // to the rematch question.
    void Follow(const pilkar::Announcement &announcement);

    // The rematch question while it is open, for those who look.
    QMessageBox *rematchQuestion() const { return rematch_; }

private:
    void Started(const QString &peerName, bool localBegins);
    void MoveReceived(int row, int count);
    void Failed(net::NetworkGame::Failure failure, const QString &detail);
    void AskRematch();
    // The offer's box: the addresses and the code, after `notice` when there is one.
    void ShowWaiting(const QString &notice);
    // Closes the box, if one is open, without its answer reaching this object.
    void Close(QPointer<QMessageBox> &box);
    void CloseBoxes();
    // The game goes from the board and the player is told why; while the end message is open,
    // the text waits until it is closed.
    void EndWith(const QString &text);
    void Tell(const QString &text);
    QString PeerName() const;
    QString Say(pilkar::TextId id, const QStringList &arguments = {}) const;

    Form1 &window_;
    net::NetworkGame game_;
    net::ServiceAnnouncer announcer_;
    bool commandLineStart_ = false; // the failures of this offer or join are told here
    QString joinedAddress_;         // the address joined from the command line, for its message
    quint16 hostedPort_ = 0;        // the port asked for, which a failed offer no longer holds
    bool played_ = false;           // a game with this peer has begun
    bool endMessageOpen_ = false;   // a network game's end message is open
    QString toldAfterEnd_;          // what to tell once the end message is closed
    QPointer<QMessageBox> rematch_;
    QPointer<QMessageBox> waiting_; // the offer's addresses and code
    QString waitingText_;
};
