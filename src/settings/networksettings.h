// The network game's preferences: the name other players see and the port an offer opens,
// read from the store and checked before use.
#pragma once

#include "network/address.h"
#include "settingsstore.h"

#include <QString>
#include <QtGlobal>

namespace pilkar {

// The ports a program run by an ordinary user can open; the store may hold nothing else.
inline constexpr int LowestNetworkPort = net::LowestPort;
inline constexpr int HighestNetworkPort = net::HighestPort;

struct NetworkSettings
{
    QString name; // cleaned, never empty
    quint16 port;
};

// The login's full name from the user database, else the user name; cleaned. Never empty.
QString DefaultNetworkName();

// "NetworkName": cleaned as a peer's name is; nothing left of it means the default.
QString NetworkNameFromText(const QString &text);
// "NetworkPort": decimal digits in the ports above, else the game's default port.
quint16 NetworkPortFromText(const QString &text);
QString NetworkPortText(quint16 port);

NetworkSettings ReadNetworkSettings(const SettingsStore &store);

} // namespace pilkar
