// The network game's dialog beside a real Avahi daemon on a private system bus (run inside
// on-private-avahi.sh, which says how to start the daemon): the list shows the games offered
// nearby with their names and ports and follows them as they come and go, an offer made in the
// dialog is seen by Avahi's own tool and is gone when it is cancelled or its game begins, and a
// game chosen from the list is joined.
#include "language/qttext.h"
#include "network/form5.h"
#include "network/networkgame.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <algorithm>
#include <memory>

using T = pilkar::TextId;

namespace {

QString German(T id)
{
    return pilkar::QtText(id, pilkar::Language::German);
}

quint16 FreePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A started program whose standard output is read line by line while the event loop runs.
class Program
{
public:
    explicit Program(const QStringList &arguments)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(arguments.front(), arguments.mid(1));
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The first line from `from` on that matches, waiting up to `ms`; a null match if none.
    QRegularExpressionMatch Expect(const QString &pattern, int ms, qsizetype from = 0)
    {
        const QRegularExpression regex(pattern);
        QRegularExpressionMatch found;
        // Whether it came is in `found`.
        [[maybe_unused]] const bool came = QTest::qWaitFor(
            [&] {
                while (process_.canReadLine())
                    lines_ << QString::fromUtf8(process_.readLine()).trimmed();
                for (qsizetype i = from; i < lines_.size(); ++i)
                    if (const auto match = regex.match(lines_.at(i)); match.hasMatch()) {
                        found = match;
                        return true;
                    }
                return false;
            },
            ms);
        return found;
    }
    QString Said() const { return lines_.join(QLatin1String(" | ")); }
    qsizetype lineCount() const { return lines_.size(); }
    QProcess &process() { return process_; }

private:
    QProcess process_;
    QStringList lines_;
};

int DaemonState()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Avahi"), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.Avahi.Server"), QStringLiteral("GetState"));
    const QDBusReply<int> reply = QDBusConnection::systemBus().call(call, QDBus::Block, 1000);
    return reply.isValid() ? reply.value() : -1;
}

// avahi-browse -rpt _pilkar._tcp: each resolved game's name with its port.
QMap<QString, quint16> AvahiBrowse()
{
    QProcess browse;
    browse.start(QStringLiteral("avahi-browse"),
                 {QStringLiteral("-rpt"), QString::fromLatin1(net::ServiceType)});
    browse.waitForFinished(20000);
    QMap<QString, quint16> found;
    for (const QString &line : QString::fromUtf8(browse.readAllStandardOutput()).split(u'\n')) {
        const QStringList fields = line.split(u';');
        if (fields.size() >= 10 && fields.at(0) == QLatin1String("=")) {
            QString name = fields.at(3);
            // Bytes outside letters and digits come as \DDD, in decimal.
            static const QRegularExpression escaped(QStringLiteral("\\\\(\\d{3})"));
            for (auto m = escaped.match(name); m.hasMatch(); m = escaped.match(name))
                name.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
            found.insert(name, quint16(fields.at(8).toUInt()));
        }
    }
    return found;
}

// One dialog with the game and the announcer a main window would give it.
struct Dialog
{
    net::NetworkGame game;
    net::ServiceAnnouncer announcer;
    QPointer<Form5> form;

    explicit Dialog(const QString &name, quint16 port = FreePort())
    {
        form = new Form5(game, announcer, {name, port}, pilkar::Language::German);
        form->show();
    }
    ~Dialog() { delete form.data(); }

    template <typename W = QWidget> W *Control(const char *name) const
    {
        return form->findChild<W *>(QLatin1String(name));
    }
    QStringList Listed() const
    {
        QStringList items;
        auto *list = Control<QListWidget>("NetzListe");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    QString Search() const { return Control<QLabel>("NetzSuche")->text(); }
    bool Gone() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }
};

class Form5AvahiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listFollowsTheNetwork();
    void offerAnnouncedAndWithdrawn_data();
    void offerAnnouncedAndWithdrawn();
    void daemonGoesAndComesBack();
    void floodCannotStarve();

private:
    void StartDaemon();
    void StopDaemon();

    std::unique_ptr<QProcess> daemon_;
    QString netpeer_;
};

void Form5AvahiTest::initTestCase()
{
    // Without the private bus and its daemon this test has nothing to show: that is a fault of
    // how it was started, never a reason to pass.
    QVERIFY2(!qEnvironmentVariableIsEmpty("PILKAR_AVAHI_CONF"),
             "run inside tests/network/on-private-avahi.sh");
    netpeer_ = QString::fromLocal8Bit(qgetenv("PILKAR_NETPEER"));
    QVERIFY2(QFileInfo(netpeer_).isExecutable(), "PILKAR_NETPEER names the netpeer program");
    StartDaemon();
}

void Form5AvahiTest::cleanupTestCase()
{
    StopDaemon();
}

void Form5AvahiTest::StartDaemon()
{
    daemon_ = std::make_unique<QProcess>();
    daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_->setStandardOutputFile(QProcess::nullDevice());
    daemon_->start(QStringLiteral("avahi-daemon"),
                   {QStringLiteral("--no-drop-root"), QStringLiteral("--no-chroot"),
                    QStringLiteral("--no-rlimits"), QStringLiteral("-f"),
                    qEnvironmentVariable("PILKAR_AVAHI_CONF")});
    QVERIFY(daemon_->waitForStarted(60000));
    // Running, its host name established.
    QTRY_COMPARE_WITH_TIMEOUT(DaemonState(), 2, 60000);
}

void Form5AvahiTest::StopDaemon()
{
    if (!daemon_)
        return;
    daemon_->terminate();
    if (!daemon_->waitForFinished(10000))
        daemon_->kill();
    daemon_.reset();
}

// Games offered by another program appear in the list with name and port as they come, are
// dropped as they go, and one chosen there is joined.
void Form5AvahiTest::listFollowsTheNetwork()
{
    Dialog joiner(QStringLiteral("Bert"));
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Search(), German(T::NetworkNoneFound), 60000);
    QVERIFY(joiner.Control("NetzListe")->isEnabled());
    QCOMPARE(joiner.Listed(), QStringList());

    Program anna({netpeer_, QStringLiteral("host"), QStringLiteral("--port"), QStringLiteral("0"),
                  QStringLiteral("--code"), QStringLiteral("271828"), QStringLiteral("--name"),
                  QStringLiteral("Anna Berg"), QStringLiteral("--announce")});
    const auto annaWaiting = anna.Expect(QStringLiteral("^waiting port=(\\d+)"), 60000);
    QVERIFY2(annaWaiting.hasMatch(), qPrintable(anna.Said()));
    const QString annaItem =
        QStringLiteral("127.0.0.1:%1 \u2013 Anna Berg").arg(annaWaiting.captured(1));
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Listed(), QStringList{annaItem}, 60000);
    QCOMPARE(joiner.Search(), German(T::NetworkChooseGame));

    Program emil({netpeer_, QStringLiteral("host"), QStringLiteral("--port"), QStringLiteral("0"),
                  QStringLiteral("--code"), QStringLiteral("161803"), QStringLiteral("--name"),
                  QStringLiteral("Emil"), QStringLiteral("--announce")});
    const auto emilWaiting = emil.Expect(QStringLiteral("^waiting port=(\\d+)"), 60000);
    QVERIFY2(emilWaiting.hasMatch(), qPrintable(emil.Said()));
    const QString emilItem =
        QStringLiteral("127.0.0.1:%1 \u2013 Emil").arg(emilWaiting.captured(1));
    // Sorted by name, each once.
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Listed(), (QStringList{annaItem, emilItem}), 60000);

    // Chosen in the list: the address is filled in; the list rebuilt keeps the choice.
    auto *list = joiner.Control<QListWidget>("NetzListe");
    list->setFocus();
    list->setCurrentRow(1);
    QCOMPARE(joiner.Control<QLineEdit>("NetzAdresse")->text(),
             QStringLiteral("127.0.0.1:%1").arg(emilWaiting.captured(1)));
    list->setCurrentRow(0);
    QCOMPARE(joiner.Control<QLineEdit>("NetzAdresse")->text(),
             QStringLiteral("127.0.0.1:%1").arg(annaWaiting.captured(1)));

    // Emil's offer ends: gone from the list (the daemon's ItemRemove), Anna's choice stays.
    emil.process().write("end\n");
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Listed(), QStringList{annaItem}, 60000);
    QVERIFY(list->item(0)->isSelected());

    // Joined from the list with the code: the game begins, the dialog is done, and Anna's
    // announcement is withdrawn, for this list as for Avahi's own tool.
    Dialog watcher(QStringLiteral("Carl"));
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Listed(), QStringList{annaItem}, 60000);
    QSignalSpy started(&joiner.game, &net::NetworkGame::started);
    QTest::keyClicks(joiner.Control("NetzCode"), QStringLiteral("271828"));
    QTest::mouseClick(joiner.Control<QPushButton>("NetzBeitreten"), Qt::LeftButton);
    QVERIFY(started.wait(5000));
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Anna Berg"));
    QVERIFY(anna.Expect(QStringLiteral("^started peer=Bert"), 60000).hasMatch());
    QVERIFY(joiner.Gone());
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Listed(), QStringList(), 60000);
    QCOMPARE(watcher.Search(), German(T::NetworkNoneFound));
    QVERIFY(!AvahiBrowse().contains(QStringLiteral("Anna Berg")));
}

// An offer made in the dialog: announced under the player's name and port, seen by another
// dialog's list and by avahi-browse, and withdrawn when it is cancelled (each way) or its game
// begins.
void Form5AvahiTest::offerAnnouncedAndWithdrawn_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Abbrechen") << "Abbrechen";
    QTest::newRow("Zurueckziehen") << "withdraw";
    QTest::newRow("the game begins") << "join";
}

void Form5AvahiTest::offerAnnouncedAndWithdrawn()
{
    QFETCH(QString, end);
    Dialog watcher(QStringLiteral("Bert"));
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Search(), German(T::NetworkNoneFound), 60000);

    const quint16 port = FreePort();
    Dialog host(QStringLiteral("Dora Nilsson"), port);
    QTest::mouseClick(host.Control<QPushButton>("NetzAnbieten"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!host.Control<QLineEdit>("NetzMeinCode")->text().isEmpty(), 60000);
    const QString code = host.Control<QLineEdit>("NetzMeinCode")->text();
    QTRY_COMPARE_WITH_TIMEOUT(host.announcer.state(), net::DnsSdState::Working, 60000);
    // Announced: the player is told so, not asked to pass the address on for want of it.
    QCOMPARE(host.Control<QLabel>("NetzMeldung")->text(), German(T::NetworkWaiting));
    const QString item = QStringLiteral("127.0.0.1:%1 \u2013 Dora Nilsson").arg(port);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Listed(), QStringList{item}, 60000);
    QCOMPARE(AvahiBrowse().value(QStringLiteral("Dora Nilsson")), port);

    if (end == QLatin1String("Escape")) {
        QTest::keyClick(host.form, Qt::Key_Escape);
        QVERIFY(host.Gone());
    } else if (end == QLatin1String("Abbrechen")) {
        QTest::mouseClick(host.Control<QPushButton>("NetzAbbrechen"), Qt::LeftButton);
        QVERIFY(host.Gone());
    } else if (end == QLatin1String("withdraw")) {
        QTest::mouseClick(host.Control<QPushButton>("NetzAnbieten"), Qt::LeftButton);
        QVERIFY(!host.Gone());
    } else {
        Program joiner({netpeer_, QStringLiteral("join"), QStringLiteral("127.0.0.1:%1").arg(port),
                        QStringLiteral("--code"), code, QStringLiteral("--name"),
                        QStringLiteral("Emil")});
        QVERIFY2(joiner.Expect(QStringLiteral("^started peer=Dora Nilsson"), 60000).hasMatch(),
                 qPrintable(joiner.Said()));
        QTRY_VERIFY(host.Gone());
        QCOMPARE(host.game.state(), net::NetworkGame::State::Playing);
    }
    QTRY_COMPARE_WITH_TIMEOUT(watcher.Listed(), QStringList(), 60000);
    QVERIFY(!AvahiBrowse().contains(QStringLiteral("Dora Nilsson")));
}

// The daemon stops while the list is open: the dialog says games cannot be found and works on
// by address; when it is back, the list fills again.
void Form5AvahiTest::daemonGoesAndComesBack()
{
    Program anna({netpeer_, QStringLiteral("host"), QStringLiteral("--port"), QStringLiteral("0"),
                  QStringLiteral("--code"), QStringLiteral("271828"), QStringLiteral("--name"),
                  QStringLiteral("Anna"), QStringLiteral("--announce")});
    const auto waiting = anna.Expect(QStringLiteral("^waiting port=(\\d+)"), 60000);
    QVERIFY(waiting.hasMatch());
    const QString item = QStringLiteral("127.0.0.1:%1 \u2013 Anna").arg(waiting.captured(1));
    Dialog joiner(QStringLiteral("Bert"));
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Listed(), QStringList{item}, 60000);

    StopDaemon();
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Search(), German(T::NetworkNotFindable), 60000);
    QVERIFY(!joiner.Control("NetzListe")->isEnabled());
    QCOMPARE(joiner.Listed(), QStringList());
    QVERIFY(joiner.Control("NetzBeitreten")->isEnabled());

    StartDaemon();
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Listed(), QStringList{item}, 60000);
    QVERIFY(joiner.Control("NetzListe")->isEnabled());
    QCOMPARE(joiner.Search(), German(T::NetworkChooseGame));
}

// A thousand games announced at once by one client beside a real one announced before them: the
// real game is listed within the designed 5 s of the flood's end, every announced game in time,
// and a name written like an entry of the list leaves the real address first.
void Form5AvahiTest::floodCannotStarve()
{
    // A name no test before it offered: the daemon may still hold the last test's game of the
    // same name at its old port for a moment, and a list would look that one up.
    Program flora({netpeer_, QStringLiteral("host"), QStringLiteral("--port"), QStringLiteral("0"),
                   QStringLiteral("--code"), QStringLiteral("271828"), QStringLiteral("--name"),
                   QStringLiteral("Flora"), QStringLiteral("--announce")});
    const auto waiting = flora.Expect(QStringLiteral("^waiting port=(\\d+)"), 60000);
    QVERIFY(waiting.hasMatch());
    // Found at either of this machine's loopback addresses, as the daemon answers.
    const QString port = waiting.captured(1);
    // What a list shows, for a failure to say: its search line and its games.
    const auto shown = [](const Dialog &dialog) {
        return dialog.Search() + QStringLiteral(" | ") + dialog.Listed().join(QStringLiteral("; "));
    };
    const auto hasReal = [&port](const QStringList &listed) {
        return listed.contains(QStringLiteral("127.0.0.1:%1 \u2013 Flora").arg(port)) ||
               listed.contains(QStringLiteral("[::1]:%1 \u2013 Flora").arg(port));
    };
    QTRY_VERIFY_WITH_TIMEOUT(AvahiBrowse().contains(QStringLiteral("Flora")), 60000);
    // A list open before the flood, which has the real game already.
    Dialog before(QStringLiteral("Carla"));
    QTRY_VERIFY2_WITH_TIMEOUT(hasReal(before.Listed()), qPrintable(shown(before)), 60000);

    // The flood, on a connection of its own: a client of the daemon apart from the dialog's. A
    // few services to each entry group, as the daemon allows a group few records.
    constexpr int Flood = 1000;
    constexpr int PerGroup = 5;
    qDBusRegisterMetaType<QList<QByteArray>>();
    QDBusConnection flood =
        QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("flood"));
    QVERIFY(flood.isConnected());
    const auto call = [&flood](const QString &path, const QString &interface, const QString &method,
                               const QVariantList &arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Avahi"), path, interface, method);
        message.setArguments(arguments);
        return flood.call(message, QDBus::Block, 60000); // a daemon busy with the flood is slow
    };
    const QString group = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
    QStringList groups;
    QElapsedTimer flooding;
    flooding.start();
    for (int first = 0; first < Flood; first += PerGroup) {
        const QDBusMessage made =
            call(QStringLiteral("/"), QStringLiteral("org.freedesktop.Avahi.Server"),
                 QStringLiteral("EntryGroupNew"), {});
        QVERIFY2(made.type() == QDBusMessage::ReplyMessage, qPrintable(made.errorMessage()));
        const QString path = made.arguments().at(0).value<QDBusObjectPath>().path();
        groups << path;
        for (int n = first; n < first + PerGroup; ++n) {
            const QDBusMessage added = call(
                path, group, QStringLiteral("AddService"),
                {-1, -1, 0u,
                 QStringLiteral("Fake %1 (10.0.0.1:47150)").arg(n, 4, 10, QLatin1Char('0')),
                 QString::fromLatin1(net::ServiceType), QString(), QString(),
                 QVariant::fromValue(quint16(47150)), QVariant::fromValue(QList<QByteArray>())});
            QVERIFY2(added.type() == QDBusMessage::ReplyMessage,
                     qPrintable(QStringLiteral("service %1 after %2 ms: %3")
                                    .arg(n)
                                    .arg(flooding.elapsed())
                                    .arg(added.errorMessage())));
        }
        const QDBusMessage committed = call(path, group, QStringLiteral("Commit"), {});
        QVERIFY2(committed.type() == QDBusMessage::ReplyMessage,
                 qPrintable(committed.errorMessage()));
    }
    // The flood ends when the daemon has established every one of its games on the network.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(groups.cbegin(), groups.cend(),
                                         [&](const QString &path) {
                                             const QDBusMessage state =
                                                 call(path, group, QStringLiteral("GetState"), {});
                                             return state.arguments().value(0).toInt() == 2;
                                         }),
                             120000);
    QElapsedTimer sinceFlood;
    sinceFlood.start();
    qInfo("the flood of %d announced and established in %lld ms", Flood, flooding.elapsed());

    // The list open through the flood keeps the game it had: within the designed 5 s of the
    // flood's end, with three times that allowed for a busy machine.
    QTRY_VERIFY2_WITH_TIMEOUT(hasReal(before.Listed()), qPrintable(shown(before)), 15000);
    qInfo("the list open through the flood shows the real game %lld ms after it ended",
          sinceFlood.elapsed());

    // A list opened after it looks up all 1001 in the daemon's order, the real one among them;
    // how soon depends on how fast the daemon answers, which a busy machine slows many times
    // over, so the figure is printed and the deadline is that of the whole list.
    Dialog joiner(QStringLiteral("Bert"));
    QTRY_VERIFY2_WITH_TIMEOUT(hasReal(joiner.Listed()), qPrintable(shown(joiner)), 240000);
    qInfo("a list opened after the flood shows the real game %lld ms after it ended",
          sinceFlood.elapsed());
    // Past the 128 replies a bus lets one client wait for: every game gets in.
    QTRY_COMPARE_WITH_TIMEOUT(joiner.Listed().size(), Flood + 1, 240000);
    qInfo("all %d games listed %lld ms after the flood ended", Flood + 1, sinceFlood.elapsed());
    const QStringList listed = joiner.Listed();
    // Each entry begins with the address the game was found at, this machine's own.
    static const QRegularExpression entry(
        QStringLiteral("^(127\\.0\\.0\\.1|\\[::1\\]):\\d+ \u2013 (Flora|Fake \\d{4} "
                       "\\(10\\.0\\.0\\.1:47150\\))$"));
    for (const QString &item : listed)
        QVERIFY2(entry.match(item).hasMatch(), qPrintable(item));
    QDBusConnection::disconnectFromBus(QStringLiteral("flood"));
}

} // namespace

QTEST_MAIN(Form5AvahiTest)
#include "tst_form5avahi.moc"
