// Two main windows in one process playing over loopback, read as a screen reader and as an
// unwary eye would: each move of the other player said by name like the computer's, the turn
// handed on by name, the board focused at the start, and names that look like markup shown and
// said exactly as they were typed.
#include "commandline/commandline.h"
#include "design/announcer.h"
#include "game/board.h"
#include "mainwindow/elementpicture.h"
#include "mainwindow/form1.h"
#include "network/networkgame.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

using namespace std::chrono_literals;
using pilkar::ElementState;

namespace {

constexpr char Code[] = "135790";

// What the window's screen-reader voice says, in order.
QSignalSpy *Said(const Form1 &form)
{
    auto *voice = form.findChild<Announcer *>(QStringLiteral("Announcer"));
    return voice ? new QSignalSpy(voice, &Announcer::said) : nullptr;
}

QStringList Texts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &signal : spy)
        texts << signal.at(0).toString();
    return texts;
}

QMessageBox *OpenBox(const Form1 &form)
{
    QList<QMessageBox *> open;
    for (QMessageBox *box : form.findChildren<QMessageBox *>())
        if (box->isVisible())
            open << box;
    return open.size() == 1 ? open.first() : nullptr;
}

} // namespace

class NetVoiceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> host, joiner;

    void Connect(const QString &hostName, const QString &joinerName, const char *language)
    {
        host = testsupport::PlayingWindow(3, 0ms, 0ms);
        joiner = testsupport::PlayingWindow(4, 0ms, 0ms);
        for (Form1 *form : {host.get(), joiner.get()})
            form->findChild<QAction *>(QLatin1String(language))->trigger();
        QSignalSpy waiting(&host->networkGame(), &net::NetworkGame::waiting);
        host->networkGame().Host(0, QString::fromLatin1(Code), true, hostName);
        QTRY_COMPARE(waiting.count(), 1);
        joiner->networkGame().Join(QStringLiteral("127.0.0.1"),
                                   waiting.first().at(1).value<quint16>(),
                                   QString::fromLatin1(Code), joinerName);
        QTRY_VERIFY(pilkar::NetworkGameOn(host->game()) && pilkar::NetworkGameOn(joiner->game()));
    }

    // `count` elements from the right-hand end of `row`, marked and executed.
    static void Play(Form1 &form, int row, int count)
    {
        testsupport::MarkFromRight(form, row, count);
        QTest::mouseClick(testsupport::ExecuteButton(form), Qt::LeftButton);
    }

private slots:
    void cleanup()
    {
        host.reset();
        joiner.reset();
    }

    // Each move of the other player is said as the computer's is, by its name, with what it
    // left and the turn it hands back; each own move hands the turn on by name. The host's
    // screen says it, and so does the joiner's.
    void movesSaid_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("annaTakes"); // Anna takes 1 from row 1
        QTest::addColumn<QString>("annaLeft");
        QTest::addColumn<QString>("peerTakes");    // Bert takes 7 from row 1
        QTest::addColumn<QString>("peerTakesOne"); // Bert takes 1 from row 3
        QTest::addColumn<QString>("left");         // after Bert's first move
        QTest::addColumn<QString>("ownTurn");
        QTest::addColumn<QString>("bertToMove");
        QTest::addColumn<QString>("annaToMove");
        QTest::newRow("German") << "mnuExtrasSpracheDeutsch"
                                << "Anna nimmt 1 Element aus Reihe 1."
                                << "\u00dcbrig: Reihe 1: 6, Reihe 2: 5, Reihe 3: 3, Reihe 4: 1."
                                << "Bert nimmt 5 Elemente aus Reihe 2."
                                << "Bert nimmt 1 Element aus Reihe 3."
                                << "\u00dcbrig: Reihe 1: 6, Reihe 2: 0, Reihe 3: 3, Reihe 4: 1."
                                << "Ihr Zug"
                                << "Bert am Zug"
                                << "Anna am Zug";
        QTest::newRow("English") << "mnuExtrasSpracheEnglisch"
                                 << "Anna takes 1 element from row 1."
                                 << "Left: Row 1: 6, Row 2: 5, Row 3: 3, Row 4: 1."
                                 << "Bert takes 5 elements from row 2."
                                 << "Bert takes 1 element from row 3."
                                 << "Left: Row 1: 6, Row 2: 0, Row 3: 3, Row 4: 1."
                                 << "Your move"
                                 << "Bert moving"
                                 << "Anna moving";
        QTest::newRow("Latin") << "mnuExtrasSpracheLatinum"
                               << "Anna 1 calculum ex ordine 1 tollit."
                               << "Restant: Ordo 1: 6, Ordo 2: 5, Ordo 3: 3, Ordo 4: 1."
                               << "Bert 5 calculos ex ordine 2 tollit."
                               << "Bert 1 calculum ex ordine 3 tollit."
                               << "Restant: Ordo 1: 6, Ordo 2: 0, Ordo 3: 3, Ordo 4: 1."
                               << "Tuae partes"
                               << "Bert ludit"
                               << "Anna ludit";
    }
    void movesSaid()
    {
        QFETCH(QString, language);
        QFETCH(QString, annaTakes);
        QFETCH(QString, annaLeft);
        QFETCH(QString, peerTakes);
        QFETCH(QString, peerTakesOne);
        QFETCH(QString, left);
        QFETCH(QString, ownTurn);
        QFETCH(QString, bertToMove);
        QFETCH(QString, annaToMove);
        Connect(QStringLiteral("Anna"), QStringLiteral("Bert"), qPrintable(language));

        // Anna begins: the board has her focus on her screen, and on Bert's too, where the
        // keys are ready once Anna's move is in.
        for (Form1 *form : {host.get(), joiner.get()})
            QTRY_VERIFY(qobject_cast<ElementPicture *>(form->focusWidget()));

        // What the start said is said before the moves are.
        QTRY_COMPARE(host->findChild<Announcer *>(QStringLiteral("Announcer"))->text(), ownTurn);
        QTRY_COMPARE(joiner->findChild<Announcer *>(QStringLiteral("Announcer"))->text(),
                     annaToMove);
        std::unique_ptr<QSignalSpy> annaHears(Said(*host));
        std::unique_ptr<QSignalSpy> bertHears(Said(*joiner));
        QVERIFY(annaHears && bertHears);

        Play(*host, 1, 1);
        QTRY_COMPARE(Texts(*annaHears).value(0), bertToMove);
        QTRY_VERIFY(!Texts(*bertHears).isEmpty());
        QCOMPARE(Texts(*bertHears).value(0),
                 annaTakes + QLatin1Char(' ') + annaLeft + QLatin1Char(' ') + ownTurn);
        annaHears->clear();
        bertHears->clear();

        // Bert's move: said on Anna's screen by name, with what it left and her turn.
        QTRY_VERIFY(testsupport::ExecuteButton(*joiner)->isHidden());
        QTRY_COMPARE(joiner->game().toMove, pilkar::Side::Second);
        Play(*joiner, 2, 5);
        QTRY_VERIFY(!Texts(*annaHears).isEmpty());
        QCOMPARE(Texts(*annaHears).value(0),
                 peerTakes + QLatin1Char(' ') + left + QLatin1Char(' ') + ownTurn);
        QTRY_COMPARE(Texts(*bertHears).value(0), annaToMove);
        annaHears->clear();

        // Reading the board out (B) names whose turn it is while the other is to move.
        QTRY_COMPARE(joiner->game().toMove, pilkar::Side::First);
        joiner->activateWindow();
        QTRY_VERIFY(joiner->isActiveWindow());
        QTest::keyClick(joiner.get(), Qt::Key_B);
        QTRY_VERIFY(Texts(*bertHears).size() >= 2);
        QVERIFY2(Texts(*bertHears).last().endsWith(annaToMove),
                 qPrintable(Texts(*bertHears).last()));

        // One element: the singular.
        Play(*host, 4, 1);
        QTRY_COMPARE(Texts(*annaHears).value(0), bertToMove);
        annaHears->clear();
        QTRY_COMPARE(joiner->game().toMove, pilkar::Side::Second);
        Play(*joiner, 3, 1);
        QTRY_VERIFY(!Texts(*annaHears).isEmpty());
        QVERIFY2(Texts(*annaHears).value(0).startsWith(peerTakesOne),
                 qPrintable(Texts(*annaHears).value(0)));
    }

    // Offered from the command line with a code or without: either way the box says that the
    // offer waits, with the addresses and the code, tells who tried to join and could not, and
    // goes when the other player joins.
    void waitingShown_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("a code given") << QString::fromLatin1(Code);
        QTest::newRow("a code drawn") << QString();
    }
    void waitingShown()
    {
        QFETCH(QString, code);
        host = testsupport::PlayingWindow(3, 0ms, 0ms);
        joiner = testsupport::PlayingWindow(4, 0ms, 0ms);
        pilkar::NetworkStart start;
        start.role = pilkar::NetworkStart::Role::Host;
        start.port = 0;
        start.code = code;
        host->StartNetworkGame(start);
        QTRY_VERIFY(OpenBox(*host));
        const QString used = host->networkGame().code();
        QVERIFY(code.isEmpty() ? used.size() == 6 : used == code);
        const QString text = OpenBox(*host)->text();
        QVERIFY2(text.startsWith("Das Spiel ist angeboten und wartet auf den Gegner."),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(":%1").arg(host->networkGame().port())),
                 qPrintable(text));
        QVERIFY2(text.endsWith("Code: " + used), qPrintable(text));
        const quint16 port = host->networkGame().port();

        // A program too old for this one, and a wrong code: each is told in a box of its own,
        // over the addresses and the code, and the offer still waits.
        QTcpSocket older;
        older.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(older.waitForConnected(30000));
        older.write(R"({"type":"hello","version":1,"nonce":"AAAAAAAAAAAAAAAAAAAAAA=="})"
                    "\n");
        const auto told = [&](const QString &notice) {
            return QTest::qWaitFor(
                [&] {
                    const QMessageBox *box = OpenBox(*host);
                    return box && box->text().startsWith(notice) &&
                           box->text().endsWith("Code: " + used);
                },
                30000);
        };
        QVERIFY(told("Jemand mit einem zu alten Programm wollte beitreten."));
        const QString wrong = used == "000000" ? "111111" : "000000";
        joiner->networkGame().Join("127.0.0.1", port, wrong, "Bert");
        QVERIFY(told(QStringLiteral("Jemand hat einen falschen Code versucht (1 von %1).")
                         .arg(net::NetworkGame::MaxWrongCodes)));
        QTRY_COMPARE_WITH_TIMEOUT(joiner->networkGame().state(), net::NetworkGame::State::Idle,
                                  30000);

        joiner->networkGame().Join("127.0.0.1", port, used, "Bert");
        QTRY_VERIFY(pilkar::NetworkGameOn(host->game()));
        QTRY_VERIFY(!OpenBox(*host));
    }

    // A name that looks like markup is shown and said as it was typed, on both screens: on the
    // label of its turn (whose accessible name is that text and the words around it), in the
    // end boxes and in the message of a game that was ended.
    void namesAsTyped_data()
    {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QString>("joinerName");
        QTest::newRow("a heading and a bold word") << "<h1>H1</h1>"
                                                   << "<b>x</b>";
        QTest::newRow("a picture and a line break") << "<img src=/tmp/pilkar-h1.png>"
                                                    << "a<br>b&amp;";
    }
    void namesAsTyped()
    {
        QFETCH(QString, hostName);
        QFETCH(QString, joinerName);
        Connect(hostName, joinerName, "mnuExtrasSpracheDeutsch");

        // The joiner sees the host to move; the host sees the joiner's name after its move.
        const auto label = [](const Form1 &form, const char *name) {
            return testsupport::Find<QLabel>(&form, name);
        };
        // A name too long for the label is shortened there, literally, and said in full.
        const auto shows = [](QLabel *shown, const QString &name) {
            QCOMPARE(shown->textFormat(), Qt::PlainText);
            QString text = shown->text();
            QVERIFY2(text.endsWith(QStringLiteral(" am Zug")), qPrintable(text));
            text.chop(7);
            if (text.endsWith(QChar(0x2026)))
                text.chop(1);
            QVERIFY2(text.size() >= 4 && name.startsWith(text), qPrintable(text));
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(shown);
            QVERIFY(read);
            QCOMPARE(read->text(QAccessible::Name), name + QStringLiteral(" am Zug"));
        };
        QLabel *hostToMove = label(*joiner, "NetzGegnerAmZugLinks");
        QVERIFY(!hostToMove->isHidden());
        shows(hostToMove, hostName);
        if (QTest::currentTestFailed())
            return;

        Play(*host, 1, 7);
        QLabel *joinerToMove = label(*host, "NetzGegnerAmZugRechts");
        QTRY_VERIFY(!joinerToMove->isHidden());
        shows(joinerToMove, joinerName);
        if (QTest::currentTestFailed())
            return;

        // The joiner ends the game: the host is told by the name as typed, in plain text.
        QTRY_COMPARE(joiner->game().toMove, pilkar::Side::Second);
        joiner->findChild<QAction *>(QStringLiteral("mnuSpielMC"))->trigger();
        QTRY_VERIFY(OpenBox(*host));
        QCOMPARE(OpenBox(*host)->text(), joinerName + " hat das Spiel beendet");
        QCOMPARE(OpenBox(*host)->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(NetVoiceTest)
#include "tst_netvoice.moc"
