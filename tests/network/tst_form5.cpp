// The network game's dialog against real sockets on this machine, with no Avahi daemon to be
// found: what it shows, the addresses and codes a player types, an offer taken or refused, and
// every way out withdrawing what is under way and giving the main window back.
#include "commandline/commandline.h"
#include "design/announcer.h"
#include "language/qttext.h"
#include "mainwindow/form1.h"
#include "network/form5.h"
#include "network/networkgame.h"
#include "settings/networksettings.h"
#include "settings/settingsstore.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWindow>

using Language = pilkar::Language;

namespace {

// A port nobody listens on a moment later (the test's own sockets take it again at once).
quint16 FreePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

bool PortOpen(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(30000); // a closed port is refused at once
}

// A game offered by another program, for the dialog to join.
struct OtherHost
{
    net::NetworkGame game;
    quint16 port = 0;

    explicit OtherHost(const QString &code = QStringLiteral("271828"), bool localBegins = true)
    {
        QSignalSpy waiting(&game, &net::NetworkGame::waiting);
        game.Host(0, code, localBegins, QStringLiteral("Bert"));
        if (waiting.wait(5000))
            port = game.port();
    }
};

struct Fixture
{
    net::NetworkGame game;
    net::ServiceAnnouncer announcer;
    QPointer<Form5> dialog;
    std::unique_ptr<QSignalSpy> finished;
    Language language = Language::German;

    ~Fixture() { delete dialog.data(); }

    void Open(quint16 port = net::DefaultPort, Language in = Language::German)
    {
        language = in;
        dialog = new Form5(game, announcer, {QStringLiteral("Anna"), port}, language);
        finished = std::make_unique<QSignalSpy>(dialog.data(), &QDialog::finished);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }
    template <typename T = QWidget> T *Control(const char *name) const
    {
        T *control = dialog->findChild<T *>(QLatin1String(name));
        Q_ASSERT_X(control, name, "no such control");
        return control;
    }
    void Click(const char *name) const
    {
        QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton);
    }
    void Type(const char *name, const QString &text) const
    {
        auto *field = Control<QLineEdit>(name);
        field->clear();
        QTest::keyClicks(field, text);
    }
    QString Message() const { return Control<QLabel>("NetzMeldung")->text(); }
    // Both ways can be taken: the dialog is as it was when it opened.
    bool Usable() const
    {
        return dialog && dialog->isVisible() && Control("NetzBeitritt")->isEnabled()
               && Control("NetzBeitreten")->isEnabled() && Control("NetzAnbieten")->isEnabled()
               && Control("NetzIchBeginne")->isEnabled()
               && Control<QPushButton>("NetzAnbieten")->text()
                      == pilkar::QtText(pilkar::TextId::NetworkOffer, language);
    }
    bool Gone() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    // Offers a game and waits for the addresses and the code; the port it opened.
    quint16 Offer()
    {
        Click("NetzAnbieten");
        if (!QTest::qWaitFor([this] { return !Control<QLineEdit>("NetzMeinCode")->text().isEmpty(); },
                             5000))
            return 0;
        return game.port();
    }
};

class Form5Test : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void join_data();
    void join();
    void joinRefused_data();
    void joinRefused();
    void oneGrammar_data();
    void oneGrammar();
    void offer_data();
    void offer();
    void wrongCodesEndTheOffer();
    void anOlderProgramIsTold();
    void portInUse();
    void waysOut_data();
    void waysOut();
    void joinGivenUp();
    void screenshot();
};

void Form5Test::opening_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("texts"); // title, the two frames, the four buttons, the search
    QTest::newRow("German") << Language::German
                            << QStringList{"Netzwerkspiel", "Spiel anbieten", "Spiel beitreten",
                                           "Anbieten", "Beitreten", "Abbrechen", "Ich beginne",
                                           "Spiele k\u00f6nnen nicht automatisch gefunden werden. "
                                           "Geben Sie die Adresse des Gegners ein."};
    QTest::newRow("English") << Language::English
                             << QStringList{"Game via Network", "Offer a game", "Join a game",
                                            "Offer", "Join", "Cancel", "I begin",
                                            "Games cannot be found automatically. Type the other "
                                            "player's address."};
}

void Form5Test::opening()
{
    QFETCH(Language, language);
    QFETCH(QStringList, texts);
    Fixture f;
    f.Open(net::DefaultPort, language);
    QCOMPARE(f.dialog->objectName(), QStringLiteral("Form5"));
    QCOMPARE(f.dialog->size(), QSize(345, 449));
    QCOMPARE(f.dialog->minimumSize(), f.dialog->maximumSize());
    QVERIFY(!(f.dialog->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QVERIFY(!f.dialog->isModal());
    const QStringList shown{f.dialog->windowTitle(),
                            f.Control<QGroupBox>("NetzAngebot")->title(),
                            f.Control<QGroupBox>("NetzBeitritt")->title(),
                            f.Control<QPushButton>("NetzAnbieten")->text(),
                            f.Control<QPushButton>("NetzBeitreten")->text(),
                            f.Control<QPushButton>("NetzAbbrechen")->text(),
                            f.Control<QRadioButton>("NetzIchBeginne")->text()};
    QCOMPARE(shown, texts.mid(0, 7));
    // No daemon on this bus: said at once, the list is of no use, both ways work by address.
    QTRY_COMPARE_WITH_TIMEOUT(f.Control<QLabel>("NetzSuche")->text(), texts.at(7), 60000);
    QVERIFY(!f.Control("NetzListe")->isEnabled());
    QVERIFY(f.Control<QRadioButton>("NetzIchBeginne")->isChecked());
    QVERIFY(f.Control("NetzAdresse")->hasFocus());
    QVERIFY(f.Usable());
    QCOMPARE(f.Message(), QString());
}

// Addresses and codes that reach the game: each joins it and the dialog closes with the start.
void Form5Test::join_data()
{
    QTest::addColumn<QString>("address"); // %1: the host's port
    QTest::addColumn<QString>("typedCode");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("IPv4 with port") << "127.0.0.1:%1" << "271828" << false;
    QTest::newRow("a host name with port") << "localhost:%1" << "271828" << true;
    QTest::newRow("IPv6 in brackets") << "[::1]:%1" << "271828" << false;
    QTest::newRow("blanks around it") << "  127.0.0.1:%1 " << "271828" << true;
    QTest::newRow("no port: the preferences' port") << "127.0.0.1" << "271828" << false;
    // The code field takes digits only: the letters typed never get in.
    QTest::newRow("letters typed in the code") << "127.0.0.1:%1" << "27x18a28" << true;
}

void Form5Test::join()
{
    QFETCH(QString, address);
    QFETCH(QString, typedCode);
    QFETCH(bool, byEnter);
    OtherHost host;
    QVERIFY(host.port);
    QSignalSpy hostStarted(&host.game, &net::NetworkGame::started);
    Fixture f;
    f.Open(host.port);
    QSignalSpy started(&f.game, &net::NetworkGame::started);
    f.Type("NetzAdresse", QString(address).replace(QLatin1String("%1"), QString::number(host.port)));
    f.Type("NetzCode", typedCode);
    QCOMPARE(f.Control<QLineEdit>("NetzCode")->text(), QStringLiteral("271828"));
    if (byEnter)
        QTest::keyClick(f.Control("NetzCode"), Qt::Key_Return);
    else
        f.Click("NetzBeitreten");
    QVERIFY(started.wait(5000));
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("Bert"));
    QCOMPARE(started.at(0).at(1).toBool(), false); // the host begins
    QVERIFY(hostStarted.count() == 1 || hostStarted.wait(2000));
    QCOMPARE(hostStarted.at(0).at(0).toString(), QStringLiteral("Anna"));
    // The dialog is done, the game goes on without it.
    QVERIFY(f.Gone());
    QCOMPARE(f.finished->count(), 1);
    QCOMPARE(f.finished->at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(f.game.state(), net::NetworkGame::State::Playing);
}

// What keeps the dialog from joining is said in it; the dialog stays, and the right address
// and code typed then still join.
void Form5Test::joinRefused_data()
{
    QTest::addColumn<QString>("address"); // %1: the host's port, %2: a port nobody listens on
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message"); // %1, %2 as above
    QTest::addColumn<QString>("focus");   // the field that has the focus afterwards
    QTest::newRow("nothing typed")
        << "" << "271828"
        << "\u201e\u201c ist keine Adresse (Rechner oder Rechner:Port, IPv6 in eckigen Klammern)."
        << "NetzAdresse";
    QTest::newRow("port beyond 65535")
        << "127.0.0.1:70000" << "271828"
        << "\u201e127.0.0.1:70000\u201c ist keine Adresse (Rechner oder Rechner:Port, IPv6 in "
           "eckigen Klammern)."
        << "NetzAdresse";
    QTest::newRow("IPv6 bracket not closed")
        << "[::1:%1" << "271828"
        << "\u201e[::1:%1\u201c ist keine Adresse (Rechner oder Rechner:Port, IPv6 in eckigen "
           "Klammern)."
        << "NetzAdresse";
    QTest::newRow("a path, not a host")
        << "/tmp/x:%1" << "271828"
        << "\u201e/tmp/x:%1\u201c ist keine Adresse (Rechner oder Rechner:Port, IPv6 in eckigen "
           "Klammern)."
        << "NetzAdresse";
    QTest::newRow("five digits") << "127.0.0.1:%1" << "27182" << "Der Code besteht aus sechs Ziffern."
                                 << "NetzCode";
    QTest::newRow("no code") << "127.0.0.1:%1" << "" << "Der Code besteht aus sechs Ziffern."
                             << "NetzCode";
    QTest::newRow("wrong code") << "127.0.0.1:%1" << "314159" << "Falscher Code"
                                << "NetzCode";
    QTest::newRow("nobody listens") << "127.0.0.1:%2" << "271828"
                                    << "127.0.0.1:%2 ist nicht erreichbar." << "NetzAdresse";
}

void Form5Test::joinRefused()
{
    QFETCH(QString, address);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    OtherHost host;
    QVERIFY(host.port);
    const quint16 closed = FreePort();
    const auto fill = [&](QString text) {
        return text.replace(QLatin1String("%1"), QString::number(host.port))
            .replace(QLatin1String("%2"), QString::number(closed));
    };
    Fixture f;
    f.Open(host.port);
    f.Type("NetzAdresse", fill(address));
    f.Type("NetzCode", code);
    f.Click("NetzBeitreten");
    QTRY_COMPARE_WITH_TIMEOUT(f.Message(), fill(message), 60000);
    QTRY_VERIFY(f.Usable());
    QCOMPARE(f.game.state(), net::NetworkGame::State::Idle);
    QVERIFY(f.Control(qPrintable(focus))->hasFocus());
    QCOMPARE(f.finished->count(), 0);

    // The offer on the other side is still open, and a right join now plays.
    QSignalSpy started(&f.game, &net::NetworkGame::started);
    f.Type("NetzAdresse", QStringLiteral("127.0.0.1:%1").arg(host.port));
    f.Type("NetzCode", QStringLiteral("271828"));
    f.Click("NetzBeitreten");
    QVERIFY(started.wait(5000));
    QVERIFY(f.Gone());
}

// The dialog takes an address exactly when the command line does.
void Form5Test::oneGrammar_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("bare IPv6") << "::1" << true;
    QTest::newRow("IPv6 in brackets with port") << "[::1]:47150" << true;
    QTest::newRow("IPv6 with a zone") << "[fe80::1%lo]:47150" << true;
    QTest::newRow("IPv4") << "127.0.0.1" << true;
    QTest::newRow("host name and port") << "box-2.local:4000" << true;
    QTest::newRow("a system service's port") << "127.0.0.1:80" << false;
    QTest::newRow("bracket not closed") << "[::1" << false;
    QTest::newRow("IPv4 in brackets") << "[1.2.3.4]" << false;
    QTest::newRow("IPv4 out of range") << "256.1.1.1" << false;
    QTest::newRow("empty label") << "a..b" << false;
    QTest::newRow("not ASCII") << "b\u00fccher" << false;
    QTest::newRow("two colons, no IPv6") << "host:1:2" << false;
}

void Form5Test::oneGrammar()
{
    QFETCH(QString, address);
    QFETCH(bool, taken);
    const pilkar::CommandLineParse parse =
        pilkar::ParseCommandLine({QStringLiteral("pilkar"), QStringLiteral("--join"), address,
                                  QStringLiteral("--code"), QStringLiteral("123456")});
    QVERIFY2(parse.commandLine.has_value() == taken, qPrintable(parse.error));
    Fixture f;
    f.Open(FreePort());
    f.Control<QLineEdit>("NetzAdresse")->setText(address); // as pasted: keys are ASCII only
    f.Type("NetzCode", QStringLiteral("123456"));
    f.Click("NetzBeitreten");
    const QString refused = pilkar::QtText(pilkar::TextId::NetworkBadAddress, Language::German)
                                .replace(QLatin1String("%1"), address);
    QVERIFY2((f.Message() == refused) == !taken, qPrintable(f.Message()));
}

void Form5Test::offer_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("joinerBegins");
    QTest::newRow("Ich beginne") << "NetzIchBeginne" << false;
    QTest::newRow("Der Gegner beginnt") << "NetzGegnerBeginnt" << true;
}

void Form5Test::offer()
{
    QFETCH(QString, option);
    QFETCH(bool, joinerBegins);
    Fixture f;
    f.Open(FreePort());
    f.Click(qPrintable(option));
    const quint16 port = f.Offer();
    QVERIFY(port);
    const QString code = f.Control<QLineEdit>("NetzMeinCode")->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch(),
             qPrintable(code));
    // Every address shown names the port, as the other player types it.
    const QStringList addresses =
        f.Control<QPlainTextEdit>("NetzAdressen")->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(!addresses.isEmpty());
    for (const QString &address : addresses)
        QVERIFY2(address.endsWith(QStringLiteral(":%1").arg(port)), qPrintable(address));
    // No daemon: the player is told to pass the address on; while offering, nothing else can be
    // started, and the offer button withdraws.
    QCOMPARE(f.Message(), QStringLiteral("Warten auf den Gegner ... Das Spiel kann nicht im "
                                         "Netzwerk angek\u00fcndigt werden: nennen Sie ihm eine "
                                         "Adresse und den Code."));
    QCOMPARE(f.Control<QPushButton>("NetzAnbieten")->text(), QStringLiteral("Zur\u00fcckziehen"));
    QVERIFY(f.Control("NetzAnbieten")->isEnabled());
    QVERIFY(!f.Control("NetzIchBeginne")->isEnabled());
    QVERIFY(!f.Control("NetzGegnerBeginnt")->isEnabled());
    QVERIFY(!f.Control("NetzBeitritt")->isEnabled());
    // The screen reader says the same, with the addresses and the code digit by digit.
    auto *voice = f.dialog->findChild<Announcer *>(QStringLiteral("Announcer"));
    QVERIFY(voice);
    QStringList digits;
    for (const QChar digit : code)
        digits << QString(digit);
    QTRY_COMPARE(voice->text(), f.Message() + QStringLiteral(" Adressen: ") +
                                    addresses.join(QStringLiteral(", ")) +
                                    QStringLiteral(". Code: ") + digits.join(u' ') + u'.');

    net::NetworkGame joiner;
    QSignalSpy joined(&joiner, &net::NetworkGame::started);
    QSignalSpy started(&f.game, &net::NetworkGame::started);
    joiner.Join(addresses.front(), 0, code, QStringLiteral("Carla"));
    QVERIFY(joined.wait(5000));
    QCOMPARE(joined.at(0).at(0).toString(), QStringLiteral("Anna"));
    QCOMPARE(joined.at(0).at(1).toBool(), joinerBegins);
    QVERIFY(started.count() == 1 || started.wait(2000));
    QCOMPARE(started.at(0).at(1).toBool(), !joinerBegins);
    QVERIFY(f.Gone());
    QCOMPARE(f.finished->at(0).at(0).toInt(), int(QDialog::Accepted));
    QCOMPARE(f.game.state(), net::NetworkGame::State::Playing);
}

void Form5Test::wrongCodesEndTheOffer()
{
    Fixture f;
    f.Open(FreePort());
    const quint16 port = f.Offer();
    QVERIFY(port);
    const QString code = f.Control<QLineEdit>("NetzMeinCode")->text();
    const QString wrong = code == QLatin1String("000000") ? QStringLiteral("111111")
                                                          : QStringLiteral("000000");
    for (int attempt = 1; attempt <= net::NetworkGame::MaxWrongCodes; ++attempt) {
        net::NetworkGame joiner;
        QSignalSpy failed(&joiner, &net::NetworkGame::failed);
        joiner.Join(QStringLiteral("127.0.0.1:%1").arg(port), 0, wrong, QStringLiteral("Mallory"));
        QVERIFY(failed.wait(5000));
        if (attempt < net::NetworkGame::MaxWrongCodes) {
            QTRY_COMPARE(f.Message(),
                         QStringLiteral("Jemand hat einen falschen Code versucht (%1 von 5).")
                             .arg(attempt));
            QCOMPARE(f.game.state(), net::NetworkGame::State::Offering);
        }
    }
    QTRY_COMPARE(f.Message(), QStringLiteral("F\u00fcnf falsche Codes: das Angebot ist beendet"));
    QVERIFY(f.Usable());
    QVERIFY(f.Control<QLineEdit>("NetzMeinCode")->text().isEmpty());
    QVERIFY(!PortOpen(port));
    // A new offer can be made at once, with a new code.
    QVERIFY(f.Offer());
    QCOMPARE(f.game.state(), net::NetworkGame::State::Offering);
}

// A program of the first version joins: it gets this version's hello, which it reports as another
// version, and the message line says what happened; the offer stays.
void Form5Test::anOlderProgramIsTold()
{
    Fixture f;
    f.Open(FreePort());
    const quint16 port = f.Offer();
    QVERIFY(port);
    QTcpSocket old;
    old.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(old.waitForConnected(30000));
    old.write("{\"type\":\"hello\",\"version\":1,\"nonce\":\"" + QByteArray(16, 'o').toBase64() +
              "\"}\n");
    QTRY_VERIFY_WITH_TIMEOUT(old.canReadLine(), 30000);
    const auto answer = net::ParseMessage(old.readLine().trimmed()).message;
    QVERIFY(answer && std::holds_alternative<net::Hello>(*answer));
    QCOMPARE(std::get<net::Hello>(*answer).version, net::ProtocolVersion);
    QTRY_COMPARE_WITH_TIMEOUT(
        f.Message(), QStringLiteral("Jemand mit einem zu alten Programm wollte beitreten."), 30000);
    QCOMPARE(f.game.state(), net::NetworkGame::State::Offering);
}

void Form5Test::portInUse()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::Any, 0));
    Fixture f;
    f.Open(taken.serverPort());
    f.Click("NetzAnbieten");
    QTRY_COMPARE(f.Message(), QStringLiteral("Port %1 kann nicht ge\u00f6ffnet werden. W\u00e4hlen "
                                             "Sie in den Voreinstellungen einen anderen.")
                                  .arg(taken.serverPort()));
    QVERIFY(f.Usable());
}

// Opened from the main window with Ctrl+N: every way out withdraws the offer, closes the port
// and gives the main window back; withdrawing alone keeps the dialog.
void Form5Test::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Abbrechen") << "Abbrechen";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window manager's close") << "close";
    QTest::newRow("reject()") << "reject";
    QTest::newRow("hide()") << "hide";
    QTest::newRow("Zurueckziehen") << "withdraw";
    QTest::newRow("main window quits") << "quit";
}

void Form5Test::waysOut()
{
    QFETCH(QString, way);
    const quint16 port = FreePort();
    QVERIFY(SettingsStore().WriteSettings(
        {{NetworkPortKey, QString::number(port)}, {NetworkNameKey, QStringLiteral("Dora")}}));
    std::unique_ptr<Form1> form = testsupport::PlayingWindow();
    QVERIFY(form->findChild<QAction *>("mnuSpielNetzwerk")->isEnabled());
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    QPointer<Form5> dialog = qobject_cast<Form5 *>(testsupport::ShownWindow("Form5"));
    QVERIFY(dialog);
    QVERIFY(!form->isEnabled());
    QVERIFY(form->isVisible());
    QSignalSpy finished(dialog.data(), &QDialog::finished);

    auto *offer = dialog->findChild<QPushButton *>(QStringLiteral("NetzAnbieten"));
    QTest::mouseClick(offer, Qt::LeftButton);
    QTRY_COMPARE(form->networkGame().state(), net::NetworkGame::State::Offering);
    QCOMPARE(form->networkGame().port(), port); // the stored port
    QVERIFY(PortOpen(port));
    // A peer in the middle of its opening is cut off too.
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(peer.waitForConnected(30000));

    if (way == QLatin1String("Abbrechen")) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("NetzAbbrechen")),
                          Qt::LeftButton);
    } else if (way == QLatin1String("Escape")) {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (way == QLatin1String("close")) {
        QCloseEvent close;
        QCoreApplication::sendEvent(dialog->windowHandle(), &close);
    } else if (way == QLatin1String("reject")) {
        dialog->reject();
    } else if (way == QLatin1String("hide")) {
        dialog->hide();
    } else if (way == QLatin1String("withdraw")) {
        QTest::mouseClick(offer, Qt::LeftButton);
    } else {
        form->Shutdown();
    }

    QCOMPARE(form->networkGame().state(), net::NetworkGame::State::Idle);
    QVERIFY(!PortOpen(port));
    QVERIFY(peer.state() == QAbstractSocket::UnconnectedState || peer.waitForDisconnected(30000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (way == QLatin1String("withdraw")) {
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(offer->text(), QStringLiteral("Anbieten"));
        QVERIFY(!form->isEnabled());
        QCOMPARE(finished.count(), 0);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(dialog.isNull());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QVERIFY(form->isEnabled());
    // The dialog opens again, and its offer works again.
    if (way != QLatin1String("quit")) {
        QVERIFY(form->findChild<QAction *>("mnuSpielNetzwerk")->isEnabled());
        QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(testsupport::ShownWindow("Form5"));
        QVERIFY(!form->isEnabled());
        QTest::keyClick(testsupport::ShownWindow("Form5"), Qt::Key_Escape);
        QVERIFY(form->isEnabled());
    }
}

// A join that hangs in its opening (the other side takes the connection and says nothing) is
// given up by Abbrechen: the connection closes at once.
void Form5Test::joinGivenUp()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    Fixture f;
    f.Open(silent.serverPort());
    f.Type("NetzAdresse", QStringLiteral("127.0.0.1"));
    f.Type("NetzCode", QStringLiteral("123456"));
    f.Click("NetzBeitreten");
    QCOMPARE(f.Message(), QStringLiteral("Verbindung mit 127.0.0.1 ..."));
    QVERIFY(!f.Control("NetzBeitritt")->isEnabled());
    QVERIFY(!f.Control("NetzAnbieten")->isEnabled());
    QVERIFY(silent.waitForNewConnection(30000));
    QTcpSocket *taken = silent.nextPendingConnection();
    QTest::keyClick(f.dialog, Qt::Key_Escape);
    QCOMPARE(f.game.state(), net::NetworkGame::State::Idle);
    QVERIFY(taken->state() == QAbstractSocket::UnconnectedState || taken->waitForDisconnected(30000));
    QVERIFY(f.Gone());
}

// With FORM5_SCREENSHOT_DIR set, the dialog waiting with an offer, in both languages, is
// written there to look at; always, nothing may be cut off.
void Form5Test::screenshot()
{
    for (const Language language : pilkar::AllLanguages) {
        Fixture f;
        f.Open(FreePort(), language);
        QVERIFY(f.Offer());
        QTRY_VERIFY(!f.Message().isEmpty());
        const QString folder = qEnvironmentVariable("FORM5_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY(f.dialog->grab().save(
                QDir(folder).filePath(QStringLiteral("form5-%1.png").arg(pilkar::Column(language)))));
        for (QLabel *label : f.dialog->findChildren<QLabel *>())
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(label->objectName() + QLatin1String(": ") + label->text()));
            else
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(label->objectName()));
        for (QAbstractButton *button : f.dialog->findChildren<QAbstractButton *>())
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(button->objectName()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // No Avahi daemon can answer here: the dialog works by address, as it must then.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/pilkar-test-bus");
    QApplication app(argc, argv);
    Form5Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form5.moc"
