// The network game as the program has it: the TCP engine is a module loaded at the first offer
// or join, so that the process has not loaded the toolkit's network library before, and a game
// plays through it after; without the module an offer and a join each fail with a message that
// names it, and the game stays idle.
#include "network/networkgame.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace net;

Q_DECLARE_METATYPE(net::NetworkGame::Failure)

namespace {

constexpr int WaitMs = 30000; // only a failing run waits so long
constexpr char MissingArgument[] = "--without-module";
const QString Code = QStringLiteral("271828");

bool Loaded(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// Run from a folder without the module: each way in fails, naming the file it looked for.
int WithoutModule()
{
    int faults = 0;
    const auto check = [&faults](bool good, const char *what) {
        if (!good) {
            std::printf("FAIL: %s\n", what);
            ++faults;
        }
    };
    NetworkGame host;
    QSignalSpy hostFailed(&host, &NetworkGame::failed);
    host.Host(0, {}, true, QStringLiteral("Anna"));
    check(hostFailed.isEmpty(), "the failure is told after the call, not inside it");
    check(hostFailed.wait(WaitMs), "an offer without the module is told");
    if (!hostFailed.isEmpty()) {
        const auto failure = hostFailed.first().at(0).value<NetworkGame::Failure>();
        const QString detail = hostFailed.first().at(1).toString();
        std::printf("offer: %s\n", qPrintable(detail));
        check(failure == NetworkGame::Failure::ListenFailed, "an offer fails as ListenFailed");
        check(detail.contains(QLatin1String("pilkar-network.so")), "the message names the module");
    }
    check(host.state() == NetworkGame::State::Idle && host.port() == 0, "the offer stays idle");

    NetworkGame joiner;
    QSignalSpy joinFailed(&joiner, &NetworkGame::failed);
    joiner.Join(QStringLiteral("127.0.0.1"), 47150, Code, QStringLiteral("Bert"));
    check(joinFailed.wait(WaitMs), "a join without the module is told");
    if (!joinFailed.isEmpty())
        check(joinFailed.first().at(0).value<NetworkGame::Failure>() ==
                  NetworkGame::Failure::Unreachable,
              "a join fails as Unreachable");
    check(joiner.state() == NetworkGame::State::Idle, "the join stays idle");
    // Nothing else is sent or received; an end and a move are harmless.
    joiner.SendMove(1, 1);
    joiner.End();
    return faults == 0 ? 0 : 1;
}

} // namespace

class NetworkModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void playsThroughTheModuleLoadedAtTheFirstOffer()
    {
        QVERIFY2(!Loaded("libQt6Network"), "the network library is loaded before any game");
        NetworkGame host, joiner;
        QCOMPARE(host.state(), NetworkGame::State::Idle);
        QCOMPARE(host.port(), quint16(0));
        QVERIFY(!Loaded("pilkar-network.so"));

        QSignalSpy waiting(&host, &NetworkGame::waiting);
        host.Host(0, Code, true, QStringLiteral("Anna"));
        QVERIFY(Loaded("pilkar-network.so"));
        QVERIFY(Loaded("libQt6Network"));
        QVERIFY(waiting.wait(WaitMs));
        QCOMPARE(host.state(), NetworkGame::State::Offering);
        const quint16 port = waiting.first().at(1).value<quint16>();
        QVERIFY(port > 0);
        QCOMPARE(host.port(), port);

        QSignalSpy hostStarted(&host, &NetworkGame::started);
        QSignalSpy joinerStarted(&joiner, &NetworkGame::started);
        joiner.Join(QStringLiteral("127.0.0.1"), port, Code, QStringLiteral("Bert"));
        QVERIFY(joinerStarted.wait(WaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(hostStarted.size(), 1, WaitMs);
        QCOMPARE(joinerStarted.first().at(0).toString(), QStringLiteral("Anna"));
        QCOMPARE(hostStarted.first().at(0).toString(), QStringLiteral("Bert"));
        QCOMPARE(joiner.peerName(), QStringLiteral("Anna"));
        QVERIFY(hostStarted.first().at(1).toBool());
        QVERIFY(!joiner.localBegins());

        QSignalSpy moved(&joiner, &NetworkGame::moveReceived);
        host.SendMove(2, 3);
        QVERIFY(moved.wait(WaitMs));
        QCOMPARE(moved.first().at(0).toInt(), 2);
        QCOMPARE(moved.first().at(1).toInt(), 3);

        QSignalSpy ended(&joiner, &NetworkGame::peerEnded);
        host.End();
        QVERIFY(ended.wait(WaitMs));
        QCOMPARE(host.state(), NetworkGame::State::Idle);
        QCOMPARE(joiner.state(), NetworkGame::State::Idle);
    }

    void withoutTheModuleEachWayInFailsAndSaysWhy()
    {
        // This very test, copied to a folder with no module beside it.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = QDir(folder.path()).filePath(QStringLiteral("bin/tst_networkmodule"));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(copy, {QString::fromLatin1(MissingArgument)});
        QVERIFY(child.waitForFinished(30'000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("offer: ")), qPrintable(output));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], MissingArgument) == 0)
        return WithoutModule();
    NetworkModuleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_networkmodule.moc"
