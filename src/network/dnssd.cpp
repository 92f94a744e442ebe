// The Avahi daemon's D-Bus interface, used without its client library.
#include "network/dnssd.h"

#include "network/protocol.h"

#include <algorithm>
#include <net/if.h>
#include <QDateTime>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace net {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Service = u"org.freedesktop.Avahi"_s;
const QString ServerInterface = u"org.freedesktop.Avahi.Server"_s;
const QString GroupInterface = u"org.freedesktop.Avahi.EntryGroup"_s;
const QString BrowserInterface = u"org.freedesktop.Avahi.ServiceBrowser"_s;
// The daemon answers at once; a bus that takes longer is treated as having no daemon.
constexpr int CallTimeoutMs = 5000;
// A look-up is answered once the daemon has asked the network, which it gives 5 s itself: the
// call waits for that answer, with room for a busy machine, rather than failing first.
constexpr int LookUpTimeoutMs = 30000;
// Avahi's own numbers, not the system's: -1 leaves the interface or the protocol open, and 1 is
// IPv6 where an address family constant would differ.
constexpr int AnyInterface = -1;
constexpr int AnyProtocol = -1;
constexpr int ProtocolIpv6 = 1;
// The states of an entry group.
constexpr int GroupEstablished = 2;
constexpr int GroupCollision = 3;
constexpr int GroupFailure = 4;
// Bounds the search for a free name: the 21st collision since Announce() gives up.
constexpr int MaxCollisions = 20;

// The name of a network interface from the index the daemon gives; empty if it has none.
QString InterfaceName(int index)
{
    char name[IF_NAMESIZE] = {};
    // Zero and negative indexes, AnyInterface among them, name no interface. The lookup also fails
    // for one that has gone since.
    return index > 0 && if_indextoname(unsigned(index), name) ? QString::fromLocal8Bit(name)
                                                              : QString();
}

// Qt keeps one shared connection to the system bus; what is returned is a light handle to it, so
// calling this repeatedly opens nothing new.
QDBusConnection Bus()
{
    return QDBusConnection::systemBus();
}

// Only builds the message; FireAndForget() or AsyncCall() sends it.
QDBusMessage Call(const QString &path, const QString &interface, const QString &method,
                  const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
    message.setArguments(arguments);
    return message;
}

void FireAndForget(const QDBusMessage &message)
{
    // No answer is awaited: the daemon also drops a client's entries when it leaves the bus.
    QDBusMessage call = message;
    // Giving something back must not start a daemon that has since stopped.
    call.setAutoStartService(false);
    Bus().send(call);
}

// An error that means the daemon is not there, rather than that it refused.
bool MeansNoDaemon(const QString &errorName)
{
    return errorName == "org.freedesktop.DBus.Error.ServiceUnknown"_L1 ||
           errorName == "org.freedesktop.DBus.Error.NameHasNoOwner"_L1 ||
           errorName == "org.freedesktop.DBus.Error.NoReply"_L1 ||
           errorName == "org.freedesktop.DBus.Error.Timeout"_L1 ||
           errorName == "org.freedesktop.DBus.Error.Disconnected"_L1 ||
           errorName == "org.freedesktop.DBus.Error.NoServer"_L1 ||
           errorName == "org.freedesktop.DBus.Error.Spawn.ServiceNotFound"_L1;
}

QDBusPendingCallWatcher *AsyncCall(const QDBusMessage &message, QObject *parent,
                                   int timeoutMs = CallTimeoutMs)
{
    QDBusMessage call = message;
    // A desktop without the daemon running must not wait for the bus to start one.
    call.setAutoStartService(false);
    return new QDBusPendingCallWatcher(Bus().asyncCall(call, timeoutMs), parent);
}

// The TXT record travels as a list of byte arrays, a type that Qt must know before AddService()
// can send it. The static runs the registration once, however many objects are made.
void RegisterTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<QList<QByteArray>>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

// ---------------------------------------------------------------------------------------------

ServiceAnnouncer::ServiceAnnouncer(QObject *parent) : QObject(parent)
{
    RegisterTypes();
}

ServiceAnnouncer::~ServiceAnnouncer()
{
    // Frees the entry group, so the offer does not outlive this object while the program stays on
    // the bus.
    Withdraw();
}

void ServiceAnnouncer::Announce(const QString &name, quint16 port)
{
    Withdraw();
    name_ = CleanName(name).isEmpty() ? u"Pilkar"_s : CleanName(name);
    port_ = port;
    error_.clear();
    wanted_ = true;
    collisions_ = 0;
    if (!Bus().isConnected()) {
        setState(DnsSdState::NotAvailable);
        return;
    }
    if (!watcher_) {
        watcher_ =
            new QDBusServiceWatcher(Service, Bus(), QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &newOwner) {
                    if (!wanted_)
                        return;
                    // The old daemon's entries went with it.
                    ++generation_;
                    groupPath_.clear();
                    if (newOwner.isEmpty())
                        setState(DnsSdState::NotAvailable);
                    else
                        Register();
                });
    }
    Register();
}

void ServiceAnnouncer::Register()
{
    setState(DnsSdState::Starting);
    // Answers come later, so each callback carries the number of its attempt. If this makes 7 and
    // Withdraw() then makes 8, the answer marked 7 is known to be stale and cannot revive the
    // offer.
    const unsigned generation = ++generation_;
    auto *call = AsyncCall(Call(u"/"_s, ServerInterface, u"EntryGroupNew"_s), this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *w) { GroupCreated(w, generation); });
}

void ServiceAnnouncer::GroupCreated(QDBusPendingCallWatcher *call, unsigned generation)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        // The error of an abandoned attempt must not overwrite the state of the current one.
        if (generation == generation_)
            Fail(reply.error().name(), reply.error().message());
        return;
    }
    const QString path = reply.value().path();
    if (generation != generation_) {
        // Withdrawn while the daemon was still answering.
        FireAndForget(Call(path, GroupInterface, u"Free"_s));
        return;
    }
    groupPath_ = path;
    // Connected before any service is added, so that no state change of the group is missed. The
    // slot is found by its text: its name and parameter types must stay as written here.
    Bus().connect(Service, groupPath_, GroupInterface, u"StateChanged"_s, this,
                  SLOT(GroupStateChanged(int, QString)));
    AddService();
}

void ServiceAnnouncer::AddService()
{
    const unsigned generation = generation_;
    // The protocol version in the TXT record lets a browser tell games it cannot join.
    const QList<QByteArray> txt{"v=" + QByteArray::number(ProtocolVersion)};
    auto *add = AsyncCall(
        Call(groupPath_, GroupInterface, u"AddService"_s,
             {AnyInterface, AnyProtocol, 0u, name_, QString::fromLatin1(ServiceType), QString(),
              QString(), QVariant::fromValue<quint16>(port_), QVariant::fromValue(txt)}),
        this);
    connect(add, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                if (generation != generation_)
                    return;
                if (w->isError()) {
                    // The same name offered from this machine is refused at once.
                    if (w->error().name() == "org.freedesktop.Avahi.CollisionError"_L1)
                        TakeAlternativeName();
                    else
                        Fail(w->error().name(), w->error().message());
                    return;
                }
                auto *commit = AsyncCall(Call(groupPath_, GroupInterface, u"Commit"_s), this);
                connect(commit, &QDBusPendingCallWatcher::finished, this,
                        [this, generation](QDBusPendingCallWatcher *c) {
                            c->deleteLater();
                            if (generation == generation_ && c->isError())
                                Fail(c->error().name(), c->error().message());
                        });
            });
}

void ServiceAnnouncer::GroupStateChanged(int state, const QString &error)
{
    // A signal still under way when the group was given up finds no path and is ignored.
    if (groupPath_.isEmpty())
        return;
    // The other states are steps on the way and leave the shown state as it is.
    if (state == GroupEstablished) {
        setState(DnsSdState::Working);
    } else if (state == GroupCollision) {
        // Here the name is taken by another machine on the network; a clash on this machine shows
        // up as the AddService error.
        TakeAlternativeName();
    } else if (state == GroupFailure) {
        Fail(QString(), error);
    }
}

void ServiceAnnouncer::TakeAlternativeName()
{
    // Another game has this name: take the daemon's alternative and try again, a few times.
    if (++collisions_ > MaxCollisions) {
        Fail(QString(), u"no free name"_s);
        return;
    }
    {
        const unsigned generation = generation_;
        auto *alt =
            AsyncCall(Call(u"/"_s, ServerInterface, u"GetAlternativeServiceName"_s, {name_}), this);
        connect(alt, &QDBusPendingCallWatcher::finished, this,
                [this, generation](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusPendingReply<QString> reply = *w;
                    if (generation != generation_)
                        return;
                    if (reply.isError()) {
                        Fail(reply.error().name(), reply.error().message());
                        return;
                    }
                    name_ = reply.value();
                    FireAndForget(Call(groupPath_, GroupInterface, u"Reset"_s));
                    AddService();
                });
    }
}

// Can be called at any time, even with nothing offered. The new generation makes answers still
// under way stale; GroupCreated() then frees a group that arrives too late.
void ServiceAnnouncer::Withdraw()
{
    wanted_ = false;
    ++generation_;
    if (!groupPath_.isEmpty()) {
        Bus().disconnect(Service, groupPath_, GroupInterface, u"StateChanged"_s, this,
                         SLOT(GroupStateChanged(int, QString)));
        FireAndForget(Call(groupPath_, GroupInterface, u"Free"_s));
        groupPath_.clear();
    }
    setState(DnsSdState::Off);
}

// Gives up the attempt but leaves wanted_ set, so a daemon that appears later is tried again by
// the watcher.
void ServiceAnnouncer::Fail(const QString &errorName, const QString &text)
{
    // Stored before the state changes, so whoever hears stateChanged can already read it.
    error_ = text;
    if (!groupPath_.isEmpty()) {
        FireAndForget(Call(groupPath_, GroupInterface, u"Free"_s));
        groupPath_.clear();
    }
    ++generation_;
    setState(MeansNoDaemon(errorName) ? DnsSdState::NotAvailable : DnsSdState::Failed);
}

void ServiceAnnouncer::setState(DnsSdState state)
{
    // Listeners hear of real changes only. The member is set before the signal, so a handler that
    // asks sees the new state.
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

// ---------------------------------------------------------------------------------------------

ServiceBrowser::ServiceBrowser(QObject *parent) : QObject(parent)
{
    RegisterTypes();
    // Many games found at once are told as one change: a list rebuilt for each of a thousand
    // would keep the window from doing anything else for seconds.
    changed_.setSingleShot(true);
    changed_.setInterval(100);
    connect(&changed_, &QTimer::timeout, this, &ServiceBrowser::gamesChanged);
    retry_.setInterval(500);
    connect(&retry_, &QTimer::timeout, this, [this] {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (auto it = retries_.begin(); it != retries_.end();) {
            if (it->first > now) {
                ++it;
                continue;
            }
            lookUps_.push_back(it->second);
            it = retries_.erase(it);
        }
        if (retries_.empty())
            retry_.stop();
        ResolveNext();
    });
}

ServiceBrowser::~ServiceBrowser()
{
    Stop();
}

void ServiceBrowser::Start()
{
    if (running_)
        return;
    running_ = true;
    if (!Bus().isConnected()) {
        setState(DnsSdState::NotAvailable);
        return;
    }
    // A daemon that starts later, or restarts, is browsed again; one that goes empties the list.
    watcher_ =
        new QDBusServiceWatcher(Service, Bus(), QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                DropBrowser();
                if (newOwner.isEmpty())
                    setState(DnsSdState::NotAvailable);
                else
                    CreateBrowser();
            });
    // Connected for every path before the browser exists: a daemon may send the first items
    // right after creating it, before its answer with the path (those are kept until then).
    Bus().connect(Service, QString(), BrowserInterface, u"ItemNew"_s, this,
                  SLOT(ItemNew(QDBusMessage)));
    Bus().connect(Service, QString(), BrowserInterface, u"ItemRemove"_s, this,
                  SLOT(ItemRemove(QDBusMessage)));
    Bus().connect(Service, QString(), BrowserInterface, u"Failure"_s, this,
                  SLOT(BrowserFailure(QDBusMessage)));
    CreateBrowser();
}

void ServiceBrowser::Stop()
{
    if (!running_)
        return;
    // Cleared first, so that Handle() ignores signals still on their way.
    running_ = false;
    DropBrowser();
    // Goes before the state is set to Off, as its handler could otherwise create a browser after
    // the stop. Without a bus it was never made, and deleting null does nothing.
    delete watcher_;
    watcher_ = nullptr;
    if (Bus().isConnected()) {
        // Must repeat the arguments used in Start(), or the connection is not found.
        Bus().disconnect(Service, QString(), BrowserInterface, u"ItemNew"_s, this,
                         SLOT(ItemNew(QDBusMessage)));
        Bus().disconnect(Service, QString(), BrowserInterface, u"ItemRemove"_s, this,
                         SLOT(ItemRemove(QDBusMessage)));
        Bus().disconnect(Service, QString(), BrowserInterface, u"Failure"_s, this,
                         SLOT(BrowserFailure(QDBusMessage)));
    }
    setState(DnsSdState::Off);
}

void ServiceBrowser::CreateBrowser()
{
    setState(DnsSdState::Starting);
    const unsigned generation = ++generation_;
    auto *call = AsyncCall(
        Call(u"/"_s, ServerInterface, u"ServiceBrowserNew"_s,
             {AnyInterface, AnyProtocol, QString::fromLatin1(ServiceType), QString(), 0u}),
        this);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *w) { BrowserCreated(w, generation); });
}

void ServiceBrowser::BrowserCreated(QDBusPendingCallWatcher *call, unsigned generation)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        if (generation == generation_) {
            // Signals kept for a browser that never came are worthless, and would be taken for the
            // next one's.
            early_.clear();
            setState(MeansNoDaemon(reply.error().name()) ? DnsSdState::NotAvailable
                                                         : DnsSdState::Failed);
        }
        return;
    }
    if (generation != generation_) {
        // Nobody else knows this browser's path, so unless it is freed here the daemon would keep
        // it and go on sending items.
        FireAndForget(Call(reply.value().path(), BrowserInterface, u"Free"_s));
        return;
    }
    // Set before the kept signals are replayed: with an empty path Handle() would only store them
    // again.
    browserPath_ = reply.value().path();
    setState(DnsSdState::Working);
    // Moved out before the loop, because a Failure among them makes DropBrowser() clear early_
    // while it would be iterated.
    const QList<QDBusMessage> early = std::exchange(early_, {});
    for (const QDBusMessage &message : early)
        Handle(message);
}

void ServiceBrowser::DropBrowser()
{
    ++generation_;
    early_.clear();
    lookUps_.clear();
    retries_.clear();
    retry_.stop();
    lookUpsOut_ = 0;
    if (!browserPath_.isEmpty()) {
        FireAndForget(Call(browserPath_, BrowserInterface, u"Free"_s));
        browserPath_.clear();
    }
    const bool hadGames =
        std::any_of(items_.cbegin(), items_.cend(), [](const Item &i) { return i.resolved; });
    items_.clear();
    if (hadGames)
        emit gamesChanged();
}

void ServiceBrowser::ItemNew(const QDBusMessage &message)
{
    // The three signals share one handler, which tells them apart by member(), so early ones can
    // be kept in one list and replayed in order.
    Handle(message);
}

void ServiceBrowser::ItemRemove(const QDBusMessage &message)
{
    Handle(message);
}

void ServiceBrowser::BrowserFailure(const QDBusMessage &message)
{
    Handle(message);
}

void ServiceBrowser::Handle(const QDBusMessage &message)
{
    if (!running_)
        return;
    if (browserPath_.isEmpty()) {
        // Bounded: a browser being created gets its first items, not an unending stream; as
        // many as the list keeps, since the daemon tells each item once.
        if (early_.size() < MaxItems)
            early_.append(message);
        return;
    }
    if (message.path() != browserPath_)
        return;
    if (message.member() == "Failure"_L1) {
        DropBrowser();
        setState(DnsSdState::Failed);
        return;
    }
    const QVariantList args = message.arguments();
    if (args.size() < 6)
        return;
    Item item;
    item.interface = args.at(0).toInt();
    item.protocol = args.at(1).toInt();
    item.name = args.at(2).toString();
    item.domain = args.at(4).toString();
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&item](const Item &other) { return item.Same(other); });
    if (message.member() == "ItemNew"_L1) {
        if (found != items_.end() || items_.size() >= MaxItems)
            return;
        items_.append(item);
        lookUps_.push_back(item);
        ResolveNext();
    } else if (message.member() == "ItemRemove"_L1 && found != items_.end()) {
        const bool shown = found->resolved;
        items_.erase(found);
        if (shown)
            if (!changed_.isActive())
                changed_.start();
    }
}

void ServiceBrowser::ResolveNext()
{
    while (lookUpsOut_ < MaxLookUps && !lookUps_.empty()) {
        const Item item = lookUps_.front();
        lookUps_.pop_front();
        // Gone, or found meanwhile: nothing to look up.
        const auto it = std::find_if(items_.cbegin(), items_.cend(),
                                     [&item](const Item &other) { return item.Same(other); });
        if (it == items_.cend() || it->resolved)
            continue;
        Resolve(*it);
    }
}

void ServiceBrowser::Resolve(const Item &item)
{
    const unsigned generation = generation_;
    ++lookUpsOut_;
    auto *call = AsyncCall(Call(u"/"_s, ServerInterface, u"ResolveService"_s,
                                {item.interface, item.protocol, item.name,
                                 QString::fromLatin1(ServiceType), item.domain, AnyProtocol, 0u}),
                           this, LookUpTimeoutMs);
    connect(call, &QDBusPendingCallWatcher::finished, this,
            [this, generation, item](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                // A browser made again since starts its count afresh.
                if (generation != generation_)
                    return;
                --lookUpsOut_;
                Resolved(item, w->reply());
                ResolveNext();
            });
}

void ServiceBrowser::Resolved(const Item &item, const QDBusMessage &reply)
{
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&item](const Item &other) { return item.Same(other); });
    if (it == items_.end())
        return;
    const QVariantList values = reply.arguments();
    if (reply.type() != QDBusMessage::ReplyMessage || values.size() < 9) {
        RetryLater(*it);
        ++it->failures;
        return;
    }
    FoundGame game;
    game.name = CleanName(values.at(2).toString());
    game.host = values.at(5).toString();
    QString address = values.at(7).toString();
    // A link-local IPv6 address is reached through the interface it was seen on.
    if (values.at(6).toInt() == ProtocolIpv6 &&
        address.startsWith("fe80"_L1, Qt::CaseInsensitive) && !address.contains(u'%'))
        address += u'%' + InterfaceName(item.interface);
    game.address = address;
    game.port = static_cast<quint16>(values.at(8).toUInt());
    it->game = game;
    it->resolved = true;
    // Not started again while it runs: a steady stream of games still shows.
    if (!changed_.isActive())
        changed_.start();
}

void ServiceBrowser::RetryLater(const Item &item)
{
    // Soon after a refusal for load, less often for a game that does not answer: 1, 2, 4 s, then
    // every 8 s, so that a game whose look-ups failed for a while still shows soon after.
    const qint64 delay = qint64(1000) << std::min(item.failures, 3);
    retries_.emplace_back(QDateTime::currentMSecsSinceEpoch() + delay, item);
    if (!retry_.isActive())
        retry_.start();
}

QList<FoundGame> ServiceBrowser::games() const
{
    QList<FoundGame> games;
    for (const Item &item : items_) {
        if (!item.resolved)
            continue;
        const auto duplicate =
            std::find_if(games.begin(), games.end(), [&item](const FoundGame &g) {
                return g.name == item.game.name && g.host == item.game.host &&
                       g.port == item.game.port;
            });
        if (duplicate == games.end())
            games.append(item.game);
        else if (!item.game.address.contains(u':'))
            *duplicate = item.game; // an IPv4 address is the easier one to type
    }
    std::sort(games.begin(), games.end(), [](const FoundGame &a, const FoundGame &b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return games;
}

void ServiceBrowser::setState(DnsSdState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

} // namespace net
