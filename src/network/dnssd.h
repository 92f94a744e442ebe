// Announcing an offered game and finding the games offered nearby, through the Avahi daemon on
// the system D-Bus.
#pragma once

#include <deque>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace net {

// The DNS-SD service type of an offered game.
inline constexpr char ServiceType[] = "_pilkar._tcp";

// Why the two classes below may not work: no system bus, or no Avahi daemon on it.
enum class DnsSdState {
    Off,          // not asked to do anything
    Starting,     // waiting for the daemon's first answer
    Working,      // announced, or browsing
    NotAvailable, // no system bus or no Avahi daemon: games are found by address only
    Failed,       // the daemon refused (the text says why)
};

// Announces one offered game under the player's name; a name taken by another game on the
// network gets Avahi's alternative ("Anna #2"). A daemon that starts or restarts while the game
// is offered gets the announcement again.
class ServiceAnnouncer : public QObject
{
    Q_OBJECT
public:
    explicit ServiceAnnouncer(QObject *parent = nullptr);
    ~ServiceAnnouncer() override;

    void Announce(const QString &name, quint16 port);
    void Withdraw();
    DnsSdState state() const { return state_; }
    // The name the game is announced under, once announced.
    QString name() const { return name_; }
    QString errorText() const { return error_; }

signals:
    void stateChanged(net::DnsSdState state);

private slots:
    void GroupStateChanged(int state, const QString &error);

private:
    void Register();
    void GroupCreated(QDBusPendingCallWatcher *call, unsigned generation);
    void AddService();
    void TakeAlternativeName();
    void Fail(const QString &errorName, const QString &text);
    void setState(DnsSdState state);

    DnsSdState state_ = DnsSdState::Off;
    QDBusServiceWatcher *watcher_ = nullptr;
    bool wanted_ = false; // asked to announce and not withdrawn since
    QString groupPath_;
    QString name_;
    quint16 port_ = 0;
    unsigned generation_ = 0;
    int collisions_ = 0;
    QString error_;
};

// An offered game as found on the network.
struct FoundGame
{
    QString name;
    QString host;    // the machine's DNS-SD host name ("anna-laptop.local")
    QString address; // as a player types it, IPv6 with its interface
    quint16 port = 0;

    bool operator==(const FoundGame &) const = default;
};

// The games offered on the local network, kept current while it runs. Finds the daemon again
// when it starts (or restarts) later. Each announced game is looked up (resolved) once; the
// look-ups wait in a queue and go out a few at a time, and one that fails is tried again later,
// so that a flood of announcements can neither exceed what the bus allows a client nor keep a
// game out of the list for good.
class ServiceBrowser : public QObject
{
    Q_OBJECT
public:
    explicit ServiceBrowser(QObject *parent = nullptr);
    ~ServiceBrowser() override;

    void Start();
    void Stop();
    DnsSdState state() const { return state_; }
    // Resolved games only, one per name and port, sorted by name.
    QList<FoundGame> games() const;

signals:
    void stateChanged(net::DnsSdState state);
    void gamesChanged();

private slots:
    void ItemNew(const QDBusMessage &message);
    void ItemRemove(const QDBusMessage &message);
    void BrowserFailure(const QDBusMessage &message);

private:
    struct Item
    {
        int interface = -1;
        int protocol = -1;
        QString name;
        QString domain;
        bool resolved = false;
        int failures = 0; // look-ups of it that failed so far
        FoundGame game;

        bool Same(const Item &other) const
        {
            return other.interface == interface && other.protocol == protocol &&
                   other.name == name && other.domain == domain;
        }
    };
    // The look-ups out at once: half the replies a bus lets one client wait for (128 on a
    // system bus), leaving the rest to the program's other calls, and far below the objects the
    // daemon lets a client hold.
    static constexpr int MaxLookUps = 64;
    // The games kept at most: the list is for a local network, not for a flood.
    static constexpr qsizetype MaxItems = 1024;

    void CreateBrowser();
    void BrowserCreated(QDBusPendingCallWatcher *call, unsigned generation);
    void Handle(const QDBusMessage &message);
    // Sends the queued look-ups while fewer than MaxLookUps are out.
    void ResolveNext();
    void Resolve(const Item &item);
    void Resolved(const Item &item, const QDBusMessage &reply);
    void RetryLater(const Item &item);
    void DropBrowser();
    void setState(DnsSdState state);

    DnsSdState state_ = DnsSdState::Off;
    QDBusServiceWatcher *watcher_ = nullptr;
    QString browserPath_;
    // Signals that came before the daemon's answer told the browser's path.
    QList<QDBusMessage> early_;
    QList<Item> items_;
    std::deque<Item> lookUps_;                    // waiting to be sent, in the order they came
    std::deque<std::pair<qint64, Item>> retries_; // failed ones, with when to try again (ms)
    QTimer retry_;
    QTimer changed_; // gamesChanged() once for the changes of a short while
    int lookUpsOut_ = 0;
    unsigned generation_ = 0;
    bool running_ = false;
};

} // namespace net
