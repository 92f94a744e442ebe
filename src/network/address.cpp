// The address grammar: IPv4 and IPv6 checked by the system's own parser, host names by the
// DNS's rules for labels.
#include "address.h"

#include "protocol.h"

#include <arpa/inet.h>

namespace net {

namespace {

// Checks typed addresses, ports and codes, and writes an address back as text. ParsePeerAddress
// splits the text into host and optional port by its brackets and colons, has the host checked as
// IPv6, IPv4 or a host name, then hands the port to ParsePort. Nothing is resolved or contacted. A
// refusal fills the caller's reason if a pointer was given; success leaves it untouched.
bool IsAddress(int family, QStringView text)
{
    // Checked before the conversion below, since toLatin1 cannot represent every QChar.
    for (const QChar c : text)
        if (c.unicode() > 127)
            return false;
    // Sixteen bytes hold the larger family, IPv6; the parsed bytes are dropped and only the
    // verdict is kept.
    unsigned char buffer[16];
    return ::inet_pton(family, text.toLatin1().constData(), buffer) == 1;
}

// Dot-separated labels of ASCII letters, digits and inner hyphens (underscores too, which
// some local names carry); a final dot is allowed.
bool IsHostName(QStringView text)
{
    // Only the local view is shortened, so the caller's host keeps its dot. "a.." still fails, on
    // the empty label left behind.
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.isEmpty() || text.size() > 253)
        return false;
    for (const QStringView label : text.split(u'.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label)
            if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                  (c >= u'0' && c <= u'9') || c == u'-' || c == u'_'))
                return false;
    }
    return true;
}

// An IPv6 address with an optional zone ("fe80::1%eth0").
bool IsIpv6(QStringView text)
{
    // inet_pton takes no zone, so it is cut off and checked for form only; whether such an
    // interface exists is not asked.
    const qsizetype percent = text.indexOf(u'%');
    if (percent < 0)
        return IsAddress(AF_INET6, text);
    const QStringView zone = text.sliced(percent + 1);
    if (zone.isEmpty() || zone.size() > 15)
        return false;
    for (const QChar c : zone)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
              c == u'.' || c == u'_' || c == u'-'))
            return false;
    return IsAddress(AF_INET6, text.first(percent));
}

std::optional<PeerAddress> Refused(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<quint16> ParsePort(QStringView text, QString *why)
{
    // Digits only: no sign, no blank, no "0x"; short enough that no overflow can occur.
    bool digits = !text.isEmpty() && text.size() <= 5;
    for (const QChar c : text)
        digits = digits && c >= u'0' && c <= u'9';
    // Refused text becomes 0, which is below LowestPort, so one range test covers both cases:
    // "70000" passes as digits and fails here.
    const int port = digits ? text.toInt() : 0;
    if (port < LowestPort || port > HighestPort) {
        if (why)
            *why = QStringLiteral("the port is a number from %1 to %2")
                       .arg(LowestPort)
                       .arg(HighestPort);
        return std::nullopt;
    }
    return quint16(port);
}

bool IsValidCode(QStringView code, QString *why)
{
    bool valid = code.size() == CodeDigits;
    for (const QChar c : code)
        valid = valid && c >= u'0' && c <= u'9';
    if (!valid && why)
        *why = QStringLiteral("the code is six digits");
    return valid;
}

std::optional<PeerAddress> ParsePeerAddress(QStringView text, QString *why)
{
    PeerAddress result;
    QStringView host = text;
    std::optional<QStringView> portText;
    if (text.isEmpty())
        return Refused(why, QStringLiteral("no address is given"));
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return Refused(why, QStringLiteral("the bracket of the IPv6 address is not closed"));
        // For "[::1]:47150" close is 4, so the host is the three characters "::1" and the port
        // text "47150".
        host = text.sliced(1, close - 1);
        const QStringView after = text.sliced(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return Refused(why, QStringLiteral("only ':' and a port may follow the bracket"));
        if (!after.isEmpty())
            portText = after.sliced(1);
        if (!IsIpv6(host))
            return Refused(why, QStringLiteral("'%1' is no IPv6 address").arg(host));
    } else if (text.count(u':') > 1) {
        if (!IsIpv6(text))
            return Refused(why, QStringLiteral("'%1' is no IPv6 address; one with a port is "
                                               "written in brackets, as in [::1]:47150")
                                    .arg(text));
    } else {
        const qsizetype colon = text.indexOf(u':');
        if (colon >= 0) {
            host = text.first(colon);
            portText = text.sliced(colon + 1);
        }
        bool numeric = !host.isEmpty();
        for (const QChar c : host)
            numeric = numeric && ((c >= u'0' && c <= u'9') || c == u'.');
        if (numeric && !IsAddress(AF_INET, host))
            return Refused(why, QStringLiteral("'%1' is no IPv4 address").arg(host));
        if (!numeric && !IsHostName(host))
            return Refused(why, QStringLiteral("'%1' is no host name").arg(host));
    }
    // "host:" has a port text that is present but empty, so ParsePort refuses it and gives the
    // reason itself.
    if (portText) {
        const std::optional<quint16> port = ParsePort(*portText, why);
        if (!port)
            return std::nullopt;
        result.port = *port;
    }
    result.host = host.toString();
    return result;
}

QString FormatPeerAddress(const QString &host, quint16 port)
{
    // The host must come without brackets, as ParsePeerAddress returns it; an IPv6 one gets them
    // even when no port follows.
    const QString shown = host.contains(u':') ? u'[' + host + u']' : host;
    return port == 0 ? shown : shown + u':' + QString::number(port);
}

} // namespace net
