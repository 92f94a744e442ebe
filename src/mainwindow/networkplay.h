// The network game in the main window: the one connection of the program's run and its
// announcer, and how their events reach the match and the screen.
#pragma once

#include "network/dnssd.h"
#include "network/networkgame.h"

#include <QObject>

class Form1;

class NetworkPlay : public QObject
{
    Q_OBJECT
public:
    explicit NetworkPlay(Form1 &window);
    ~NetworkPlay() override;

    net::NetworkGame &game() { return game_; }
    net::ServiceAnnouncer &announcer() { return announcer_; }

    // Ends the offer or the game under way and tells the peer; nothing when idle.
    void End();

private:
    Form1 &window_;
    net::NetworkGame game_;
    net::ServiceAnnouncer announcer_;
};
