// Where a network game is found, as a player types it: the one grammar of an address, a port and
// a code, for the command line, the network dialog, the preferences and the tools (Qt Core only).
#pragma once

#include <optional>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace net {

// The ports a program run by an ordinary user can open, and so the ones a game is joined on.
inline constexpr quint16 LowestPort = 1024;
inline constexpr quint16 HighestPort = 65535;

// "host", "host:port", "1.2.3.4", "1.2.3.4:port", "[v6]", "[v6]:port", or a bare IPv6 address
// ("::1", "fe80::1%eth0"), which takes no port: its colons would make one ambiguous.
struct PeerAddress
{
    QString host;     // IPv6 without its brackets
    quint16 port = 0; // 0: none was given
};

// A parse that failed says why in one short English clause ("the port is a number from 1024 to
// 65535"), for a message that names what was typed.
std::optional<PeerAddress> ParsePeerAddress(QStringView text, QString *why = nullptr);
// Decimal digits only, LowestPort to HighestPort.
std::optional<quint16> ParsePort(QStringView text, QString *why = nullptr);
// Exactly six decimal digits.
bool IsValidCode(QStringView code, QString *why = nullptr);

// The form a player types on the other machine: "192.168.1.5:47150", "[fd00::5]:47150"; with
// port 0, the host alone.
QString FormatPeerAddress(const QString &host, quint16 port);

} // namespace net
