// Two main windows in one process playing a network game over a real loopback connection: the
// labels of each side, moves made by clicks and shown on the other board after the pause, the end
// boxes, the rematch on both sides, refused moves and every way the game ends.
#include "commandline/commandline.h"
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "network/networkgame.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using pilkar::ElementState;
using pilkar::GameType;

namespace {

constexpr char Code[] = "246810";

std::unique_ptr<Form1> Window(std::chrono::milliseconds pause)
{
    return testsupport::PlayingWindow(7, pause, 0ms);
}

// The message boxes of a window that are open, newest last.
QList<QMessageBox *> OpenBoxes(const Form1 &form)
{
    QList<QMessageBox *> open;
    for (QMessageBox *box : form.findChildren<QMessageBox *>())
        if (box->isVisible())
            open << box;
    return open;
}

QMessageBox *OpenBox(const Form1 &form)
{
    const QList<QMessageBox *> open = OpenBoxes(form);
    return open.size() == 1 ? open.first() : nullptr;
}

QString Label(const Form1 &form, const char *name)
{
    return testsupport::Find<QLabel>(&form, name)->text();
}

int Marked(const Form1 &form, int row)
{
    int marked = 0;
    for (int pos = 1; pos <= pilkar::MaxPosition; ++pos)
        marked += form.game().board.at(row, pos) == ElementState::Marked;
    return marked;
}

} // namespace

class NetPlayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> host, joiner;

    // Anna offers on a free port, Bert joins her; both windows play once started() came.
    void Connect(bool hostBegins, std::chrono::milliseconds pause = 0ms)
    {
        host = Window(pause);
        joiner = Window(pause);
        QSignalSpy waiting(&host->networkGame(), &net::NetworkGame::waiting);
        host->networkGame().Host(0, QString::fromLatin1(Code), hostBegins, QStringLiteral("Anna"));
        QTRY_COMPARE(waiting.count(), 1);
        const quint16 port = waiting.first().at(1).value<quint16>();
        joiner->networkGame().Join(QStringLiteral("127.0.0.1"), port, QString::fromLatin1(Code),
                                   QStringLiteral("Bert"));
        QTRY_VERIFY(pilkar::NetworkGameOn(host->game()) && pilkar::NetworkGameOn(joiner->game()));
    }

    // `count` elements from the right-hand end of `row`, clicked, then executed with the button.
    static void Play(Form1 &form, int row, int count)
    {
        testsupport::MarkFromRight(form, row, count);
        QVERIFY(testsupport::ExecuteButton(form)->isVisible());
        QTest::mouseClick(testsupport::ExecuteButton(form), Qt::LeftButton);
    }

    // One move by `mover`: its board takes it at once, the other shows it marked, then takes it;
    // afterwards both boards hold the same rows.
    static void Move(Form1 &mover, Form1 &other, int row, int count)
    {
        const pilkar::RowCounts before = pilkar::CountRows(other.game().board);
        Play(mover, row, count);
        QCOMPARE(pilkar::CountRows(mover.game().board)[row], before[row] - count);
        QTRY_COMPARE(Marked(other, row), count);
        QTRY_COMPARE(Marked(other, row), 0);
        QCOMPARE(pilkar::CountRows(other.game().board), pilkar::CountRows(mover.game().board));
        QCOMPARE(other.game().toMove, mover.game().toMove);
    }

private slots:
    void cleanup()
    {
        host.reset();
        joiner.reset();
    }

    // A whole game and its rematch, begun by either side: labels, turns, the end boxes that
    // differ, both asked for another game, which the other side begins.
    void wholeGameAndRematch_data()
    {
        QTest::addColumn<bool>("hostBegins");
        QTest::newRow("the host begins") << true;
        QTest::newRow("the joiner begins") << false;
    }
    void wholeGameAndRematch()
    {
        QFETCH(bool, hostBegins);
        Connect(hostBegins, 300ms);
        Form1 &first = hostBegins ? *host : *joiner;
        Form1 &second = hostBegins ? *joiner : *host;
        const QString firstName = hostBegins ? "Anna" : "Bert";
        const QString secondName = hostBegins ? "Bert" : "Anna";

        // Left labels stand for the side that began, on both screens.
        QCOMPARE(testsupport::ShownIndicators(first),
                 QStringList({"NetzSpielerAmZugLinks", "SpieltypNetz"}));
        QCOMPARE(testsupport::ShownIndicators(second),
                 QStringList({"NetzGegnerAmZugLinks", "SpieltypNetz"}));
        QCOMPARE(Label(second, "NetzGegnerAmZugLinks"), firstName + " am Zug");
        QCOMPARE(Label(first, "NetzGegnerAmZugRechts"), secondName + " am Zug");
        QCOMPARE(Label(first, "NetzSpielerAmZugLinks"), "Ihr Zug");
        QCOMPARE(Label(first, "SpieltypNetz"), "Netzwerkspiel");
        for (Form1 *form : {host.get(), joiner.get()}) {
            QVERIFY(!form->findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled());
            QVERIFY(form->findChild<QAction *>("mnuSpielDemo")->isEnabled());
        }
        // The side not to move can neither mark nor execute.
        QTest::mouseClick(testsupport::Element(second, {1, 7}), Qt::LeftButton);
        QCOMPARE(Marked(second, 1), 0);
        QVERIFY(testsupport::ExecuteButton(second)->isHidden());

        Move(first, second, 1, 7);
        QCOMPARE(testsupport::ShownIndicators(first),
                 QStringList({"NetzGegnerAmZugRechts", "SpieltypNetz"}));
        QCOMPARE(testsupport::ShownIndicators(second),
                 QStringList({"NetzSpielerAmZugRechts", "SpieltypNetz"}));
        Move(second, first, 2, 5);
        Move(first, second, 3, 3); // one element left, for the second side to take: first wins

        QTRY_VERIFY(OpenBox(first) && OpenBox(second));
        QMessageBox *won = OpenBox(first);
        QMessageBox *lost = OpenBox(second);
        QCOMPARE(won->windowTitle(), "Gratuliere ...");
        QCOMPARE(won->text(), "Sie haben gegen " + secondName + " gewonnen !");
        QCOMPARE(lost->windowTitle(), "Tja, das war's ...");
        QCOMPARE(lost->text(), firstName + " hat gewonnen, Sie haben verloren !");
        for (QMessageBox *box : {won, lost}) {
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        }

        // Asked on both sides; the side that lost begins the next game.
        QTRY_VERIFY(testsupport::Find<QMessageBox>(&first, "RematchQuestion") &&
                    testsupport::Find<QMessageBox>(&second, "RematchQuestion"));
        auto *askFirst = testsupport::Find<QMessageBox>(&first, "RematchQuestion");
        auto *askSecond = testsupport::Find<QMessageBox>(&second, "RematchQuestion");
        QCOMPARE(askFirst->text(), "Noch ein Spiel? " + secondName + " beginnt.");
        QCOMPARE(askSecond->text(), "Noch ein Spiel? Sie beginnen.");
        QVERIFY(!pilkar::GameShown(first.game()));
        testsupport::Find<QPushButton>(askFirst, "Yes")->click();
        QTest::qWait(50);
        QVERIFY(!pilkar::GameShown(first.game())); // waits for the other's answer
        testsupport::Find<QPushButton>(askSecond, "Yes")->click();
        QTRY_VERIFY(pilkar::NetworkGameOn(first.game()) && pilkar::NetworkGameOn(second.game()));
        QCOMPARE(testsupport::ShownIndicators(second),
                 QStringList({"NetzSpielerAmZugLinks", "SpieltypNetz"}));
        QCOMPARE(testsupport::ShownIndicators(first),
                 QStringList({"NetzGegnerAmZugLinks", "SpieltypNetz"}));
        Move(second, first, 4, 1);

        // Any other game here ends the network game; the other side is told, by name.
        second.findChild<QAction *>("mnuSpielMC")->trigger();
        QCOMPARE(second.game().type, GameType::MC);
        QTRY_VERIFY(OpenBox(first));
        QCOMPARE(OpenBox(first)->text(), secondName + " hat das Spiel beendet");
        QCOMPARE(OpenBox(first)->windowTitle(), "Netzwerkspiel");
        QVERIFY(!pilkar::GameShown(first.game()));
        QCOMPARE(first.networkGame().state(), net::NetworkGame::State::Idle);
        QVERIFY(OpenBoxes(second).isEmpty());
    }

    // "No" from either side, given before or after the other has answered, closes the
    // connection; the side that hears it is told, the one that said it is not.
    void rematchDeclined_data()
    {
        QTest::addColumn<bool>("winnerDeclines");
        QTest::addColumn<bool>("otherAnswersFirst");
        QTest::newRow("the winner says no at once") << true << false;
        QTest::newRow("the loser says no at once") << false << false;
        QTest::newRow("the winner says no after the loser's yes") << true << true;
    }
    void rematchDeclined()
    {
        QFETCH(bool, winnerDeclines);
        QFETCH(bool, otherAnswersFirst);
        Connect(true, 300ms);
        Move(*host, *joiner, 1, 7);
        Move(*joiner, *host, 2, 5);
        Move(*host, *joiner, 3, 3);
        Form1 &declining = winnerDeclines ? *host : *joiner;
        Form1 &told = winnerDeclines ? *joiner : *host;
        const QString name = winnerDeclines ? "Anna" : "Bert";
        QTRY_VERIFY(OpenBox(*host) && OpenBox(*joiner));
        OpenBox(*host)->button(QMessageBox::Ok)->click();
        OpenBox(*joiner)->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(testsupport::Find<QMessageBox>(&told, "RematchQuestion"));
        QTRY_VERIFY(testsupport::Find<QMessageBox>(&declining, "RematchQuestion"));
        if (otherAnswersFirst) {
            testsupport::Find<QPushButton>(testsupport::Find<QMessageBox>(&told, "RematchQuestion"),
                                           "Yes")
                ->click();
            QTest::qWait(50);
        }
        QTest::keyClick(testsupport::Find<QMessageBox>(&declining, "RematchQuestion"),
                        Qt::Key_Escape);
        QTRY_VERIFY(OpenBox(told) && OpenBox(told)->objectName() != "RematchQuestion");
        QCOMPARE(OpenBox(told)->text(), name + " m\u00f6chte kein weiteres Spiel.");
        QVERIFY(!testsupport::Find<QMessageBox>(&told, "RematchQuestion"));
        QTest::qWait(50);
        QVERIFY(OpenBoxes(declining).isEmpty());
        for (Form1 *form : {host.get(), joiner.get()}) {
            QCOMPARE(form->networkGame().state(), net::NetworkGame::State::Idle);
            QVERIFY(!pilkar::GameShown(form->game()));
        }
    }

    // The peer's moves are checked as a click's: out of turn, not legal, or a second one while
    // the first is still shown. Each ends the game on both sides with a message, and the
    // board shows no game.
    void refusedMoves_data()
    {
        QTest::addColumn<bool>("senderIsToMove");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("twice");
        QTest::newRow("out of turn") << false << 1 << 1 << false;
        QTest::newRow("more than the row holds") << true << 4 << 2 << false;
        QTest::newRow("a second move during the pause") << true << 1 << 1 << true;
    }
    void refusedMoves()
    {
        QFETCH(bool, senderIsToMove);
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, twice);
        Connect(true, 500ms);
        Form1 &sender = senderIsToMove ? *host : *joiner;
        Form1 &receiver = senderIsToMove ? *joiner : *host;
        const pilkar::Board before = receiver.game().board;
        sender.networkGame().SendMove(row, count);
        if (twice)
            sender.networkGame().SendMove(2, 1);
        QTRY_VERIFY(OpenBox(receiver));
        const QString senderName = senderIsToMove ? "Anna" : "Bert";
        const QString receiverName = senderIsToMove ? "Bert" : "Anna";
        QCOMPARE(OpenBox(receiver)->text(),
                 senderName + " hat einen ung\u00fcltigen Zug gesandt: das Spiel ist beendet");
        QVERIFY(!pilkar::GameShown(receiver.game()));
        if (!twice)
            QVERIFY(receiver.game().board == before);
        QTRY_VERIFY(OpenBox(sender));
        QCOMPARE(OpenBox(sender)->text(),
                 receiverName + " hat Ihren Zug nicht angenommen: das Spiel ist beendet");
        QCOMPARE(sender.networkGame().state(), net::NetworkGame::State::Idle);
        QCOMPARE(receiver.networkGame().state(), net::NetworkGame::State::Idle);
    }

    // The name on the other's label and the messages follow a language switch.
    void namesFollowTheLanguage()
    {
        Connect(true);
        joiner->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
        QCOMPARE(Label(*joiner, "NetzGegnerAmZugLinks"), "Anna moving");
        QCOMPARE(Label(*joiner, "SpieltypNetz"), "Game via Network");
        joiner->findChild<QAction *>("mnuExtrasSpracheDeutsch")->trigger();
        QCOMPARE(Label(*joiner, "NetzGegnerAmZugLinks"), "Anna am Zug");
        // A long name is shortened to fit the label; the words around it stay.
        joiner->EndNetworkGame();
        QTRY_VERIFY(OpenBox(*host));
        OpenBox(*host)->button(QMessageBox::Ok)->click();
        QSignalSpy waiting(&host->networkGame(), &net::NetworkGame::waiting);
        const QString longName = "Maximiliane Wilhelmine von Hohenberg";
        host->networkGame().Host(0, QString::fromLatin1(Code), true, longName);
        QTRY_COMPARE(waiting.count(), 1);
        joiner->networkGame().Join("127.0.0.1", waiting.first().at(1).value<quint16>(),
                                   QString::fromLatin1(Code), "Bert");
        QTRY_VERIFY(pilkar::NetworkGameOn(joiner->game()));
        auto *label = testsupport::Find<QLabel>(joiner.get(), "NetzGegnerAmZugLinks");
        QVERIFY(label->text().endsWith("\u2026 am Zug"));
        QVERIFY2(label->text().startsWith("Maxi"), qPrintable(label->text()));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        // Quitting here tells the other side.
        host->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
        joiner->EndNetworkGame();
        QTRY_VERIFY(OpenBox(*host));
        QCOMPARE(OpenBox(*host)->text(), "Bert has ended the game");
        QVERIFY(!pilkar::GameShown(joiner->game()));
    }

    // A game offered or joined from the command line that cannot begin is told in a box, and
    // the window has no game; a drawn code is shown while the offer waits.
    void commandLineStart_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        QTest::newRow("nobody at the port") << "closed" << "127.0.0.1:%1 ist nicht erreichbar.";
        QTest::newRow("a wrong code") << "wrong code" << "Falscher Code";
        QTest::newRow("the port taken") << "port taken" << "Der Port %1 konnte nicht ge\u00f6ffnet werden.";
        QTest::newRow("five wrong codes")
            << "five wrong codes" << "F\u00fcnf falsche Codes: das Angebot ist beendet";
    }
    void commandLineStart()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        host = Window(0ms);
        joiner = Window(0ms);
        QSignalSpy waiting(&host->networkGame(), &net::NetworkGame::waiting);
        host->networkGame().Host(0, QString::fromLatin1(Code), true, QStringLiteral("Anna"));
        QTRY_COMPARE(waiting.count(), 1);
        const quint16 port = waiting.first().at(1).value<quint16>();
        pilkar::NetworkStart start;
        start.port = port;
        start.code = QString::fromLatin1(Code);
        Form1 *told = joiner.get();
        if (what == "closed") {
            host->EndNetworkGame();
            start.role = pilkar::NetworkStart::Role::Join;
            start.address = "127.0.0.1";
        } else if (what == "wrong code") {
            start.role = pilkar::NetworkStart::Role::Join;
            start.address = "127.0.0.1";
            start.code = "000000";
        } else {
            start.role = pilkar::NetworkStart::Role::Host;
        }
        if (what == "five wrong codes") {
            host->EndNetworkGame();
            told = host.get();
            start.port = 0;
            QSignalSpy offered(&host->networkGame(), &net::NetworkGame::waiting);
            host->StartNetworkGame(start);
            QTRY_COMPARE(offered.count(), 1);
            // The code was given, and still the offer shows that it waits, with the code.
            QTRY_VERIFY(OpenBox(*host));
            QVERIFY(OpenBox(*host)->text().endsWith("Code: " + start.code));
            const quint16 open = offered.first().at(1).value<quint16>();
            for (int attempt = 0; attempt < 5; ++attempt) {
                QSignalSpy failed(&joiner->networkGame(), &net::NetworkGame::failed);
                joiner->networkGame().Join("127.0.0.1", open, "000000", "Bert");
                QTRY_COMPARE(failed.count(), 1);
            }
        } else {
            joiner->StartNetworkGame(start);
        }
        QTRY_COMPARE(OpenBox(*told) ? OpenBox(*told)->text() : QString(), text.arg(port));
        QCOMPARE(OpenBox(*told)->windowTitle(), "Netzwerkspiel");
        QVERIFY(!pilkar::GameShown(told->game()));
        QCOMPARE(told->networkGame().state(), net::NetworkGame::State::Idle);
    }

    // Offered from the command line without a code: the drawn one is shown, and the box goes
    // when the other player joins.
    void drawnCodeIsShown()
    {
        host = Window(0ms);
        joiner = Window(0ms);
        pilkar::NetworkStart start;
        start.role = pilkar::NetworkStart::Role::Host;
        start.port = 0;
        host->StartNetworkGame(start);
        QTRY_VERIFY(OpenBox(*host));
        const QString code = host->networkGame().code();
        QCOMPARE(code.size(), 6);
        QVERIFY(OpenBox(*host)->text().endsWith("Code: " + code));
        joiner->networkGame().Join("127.0.0.1", host->networkGame().port(), code, "Bert");
        QTRY_VERIFY(pilkar::NetworkGameOn(host->game()));
        QTRY_VERIFY(OpenBoxes(*host).isEmpty());
    }

    // With the designed pause, the other board shows the move marked first and takes it only
    // once the pause is over; how late after the pause it shows is for tools/netlatency.py.
    void moveShownMarkedForThePause()
    {
        Connect(true, 1100ms);
        for (const auto &[row, count] : {std::pair{1, 2}, std::pair{2, 2}}) {
            Form1 &mover = row == 1 ? *host : *joiner;
            Form1 &other = row == 1 ? *joiner : *host;
            QElapsedTimer clock;
            qint64 markedAfter = -1;
            qint64 takenAfter = -1;
            const auto connection = connect(&other, &Form1::changed, this,
                                            [&](const pilkar::Announcement &a) {
                                                if (a.change == pilkar::Change::Marks
                                                    && markedAfter < 0)
                                                    markedAfter = clock.elapsed();
                                                if (a.change == pilkar::Change::MoveTaken)
                                                    takenAfter = clock.elapsed();
                                            });
            clock.start();
            Play(mover, row, count);
            QTRY_VERIFY_WITH_TIMEOUT(takenAfter >= 0, 30000);
            disconnect(connection);
            QVERIFY2(markedAfter >= 0 && markedAfter <= takenAfter,
                     qPrintable(QString("marked after %1 ms, taken after %2 ms")
                                    .arg(markedAfter)
                                    .arg(takenAfter)));
            // The pause runs from the move's arrival, after the clock started here.
            QVERIFY2(takenAfter >= 1100, qPrintable(QString::number(takenAfter)));
        }
    }
};

QTEST_MAIN(NetPlayTest)
#include "tst_netplay.moc"
