// Two main windows in one process play through a TCP proxy of the test's own, which records
// every byte: nothing of the names or the moves can be read on the wire, and a byte changed in
// the middle of the game ends it on both sides with the message for a changed connection, with
// nothing of the changed line applied.
#include "game/board.h"
#include "mainwindow/form1.h"
#include "network/networkgame.h"
#include "support/testsupport.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr char Code[] = "135792";
// Far beyond what a busy machine needs.
constexpr int WaitMs = 30'000;

// Relays one connection to the host and records both directions. Once armed, it changes one
// byte in the middle of the next line from the joiner to the host.
class Proxy : public QObject
{
public:
    explicit Proxy(quint16 hostPort) : hostPort_(hostPort)
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            joiner_ = server_.nextPendingConnection();
            host_ = new QTcpSocket(this);
            connect(host_, &QTcpSocket::readyRead, this, [this] {
                const QByteArray bytes = host_->readAll();
                recorded_ += bytes;
                joiner_->write(bytes);
            });
            connect(joiner_, &QTcpSocket::readyRead, this, [this] { FromJoiner(); });
            connect(host_, &QTcpSocket::disconnected, joiner_, &QTcpSocket::disconnectFromHost);
            connect(joiner_, &QTcpSocket::disconnected, host_, &QTcpSocket::disconnectFromHost);
            host_->connectToHost(QHostAddress::LocalHost, hostPort_);
        });
    }
    quint16 port() const { return server_.serverPort(); }
    const QByteArray &recorded() const { return recorded_; }
    void ArmChange() { armed_ = true; }
    bool changed() const { return changed_; }

private:
    void FromJoiner()
    {
        pending_ += joiner_->readAll();
        // Whole lines only, so that the change lands inside one.
        const qsizetype end = pending_.lastIndexOf('\n');
        if (end < 0)
            return;
        QByteArray lines = pending_.first(end + 1);
        pending_.remove(0, end + 1);
        if (armed_ && !changed_) {
            const qsizetype lineEnd = lines.indexOf('\n');
            const qsizetype middle = lineEnd / 2;
            lines[middle] = lines[middle] == 'A' ? 'B' : 'A';
            changed_ = true;
        }
        recorded_ += lines;
        host_->write(lines);
    }

    quint16 hostPort_;
    QTcpServer server_;
    QTcpSocket *joiner_ = nullptr;
    QTcpSocket *host_ = nullptr;
    QByteArray pending_;
    QByteArray recorded_;
    bool armed_ = false;
    bool changed_ = false;
};

} // namespace

class NetWireTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> host, joiner;
    std::unique_ptr<Proxy> proxy;

    // Anna Secretname offers; Bert Hiddenname joins her through the proxy; Anna begins.
    void Connect()
    {
        host = testsupport::PlayingWindow(3, 100ms, 0ms);
        joiner = testsupport::PlayingWindow(4, 100ms, 0ms);
        QSignalSpy waiting(&host->networkGame(), &net::NetworkGame::waiting);
        host->networkGame().Host(0, QString::fromLatin1(Code), true,
                                 QStringLiteral("Anna Secretname"));
        QTRY_COMPARE_WITH_TIMEOUT(waiting.count(), 1, WaitMs);
        proxy = std::make_unique<Proxy>(waiting.first().at(1).value<quint16>());
        joiner->networkGame().Join(QStringLiteral("127.0.0.1"), proxy->port(),
                                   QString::fromLatin1(Code), QStringLiteral("Bert Hiddenname"));
        QTRY_VERIFY_WITH_TIMEOUT(
            pilkar::NetworkGameOn(host->game()) && pilkar::NetworkGameOn(joiner->game()), WaitMs);
    }

    // One move by `mover`, which the other board shows taken.
    static void Move(Form1 &mover, Form1 &other, int row, int count)
    {
        const pilkar::RowCounts before = pilkar::CountRows(other.game().board);
        testsupport::PlayFromRight(mover, row, count);
        QTRY_COMPARE_WITH_TIMEOUT(pilkar::CountRows(other.game().board)[row], before[row] - count,
                                  WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(testsupport::MarkedInRow(other, row), 0, WaitMs);
        QCOMPARE(pilkar::CountRows(other.game().board), pilkar::CountRows(mover.game().board));
    }

private slots:
    void cleanup()
    {
        host.reset();
        joiner.reset();
        proxy.reset();
    }

    void aWholeGameShowsNothingOnTheWire()
    {
        Connect();
        Move(*host, *joiner, 1, 7);
        Move(*joiner, *host, 2, 5);
        Move(*host, *joiner, 3, 3);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::OpenMessageBox(*host) &&
                                     testsupport::OpenMessageBox(*joiner),
                                 WaitMs); // won and lost
        const QByteArray wire = proxy->recorded();
        QVERIFY(wire.size() > 500);
        // Quoted field names, which base64 cannot hold; names long enough not to occur by chance.
        for (const char *text : {"Anna", "Secretname", "Bert", "Hiddenname", "\"move\"", "\"row\"",
                                 "\"count\"", "\"name\"", "\"begin\"", Code})
            QVERIFY2(!wire.contains(text), text);
        // What stays readable is the opening: hellos, elements and proofs.
        QVERIFY(wire.contains("\"share\""));
    }

    void aChangedByteEndsTheGameOnBothSides()
    {
        Connect();
        Move(*host, *joiner, 1, 7);
        const pilkar::Board hostBoard = host->game().board;
        QSignalSpy hostMoves(&host->networkGame(), &net::NetworkGame::moveReceived);
        proxy->ArmChange();
        // The joiner's move leaves its screen in a line the proxy changes on the way.
        testsupport::PlayFromRight(*joiner, 2, 2);
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::OpenMessageBox(*host) && testsupport::OpenMessageBox(*joiner), WaitMs);
        QVERIFY(proxy->changed());
        QCOMPARE(testsupport::OpenMessageBox(*host)->text(),
                 "Die Verbindung wurde ver\u00e4ndert.");
        QCOMPARE(testsupport::OpenMessageBox(*joiner)->text(),
                 "Die Verbindung wurde ver\u00e4ndert.");
        // Nothing of the changed line reached the host's game.
        QVERIFY(hostMoves.isEmpty());
        QVERIFY(host->game().board == hostBoard);
        QVERIFY(!pilkar::GameShown(host->game()) && !pilkar::GameShown(joiner->game()));
        QCOMPARE(host->networkGame().state(), net::NetworkGame::State::Idle);
        QCOMPARE(joiner->networkGame().state(), net::NetworkGame::State::Idle);
    }
};

QTEST_MAIN(NetWireTest)
#include "tst_netwire.moc"
