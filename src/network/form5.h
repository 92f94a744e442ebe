// Form5, the network game's dialog: offer a game (who begins, the addresses and the code shown,
// announced nearby) or join one (found nearby or typed, with its code).
#pragma once

#include "design/windowbuilder.h"
#include "language/language.h"
#include "network/dnssd.h"
#include "network/networkgame.h"

#include <QDialog>
#include <QString>
#include <vector>

class Announcer;
class QHideEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class Form5 : public QDialog
{
    Q_OBJECT

public:
    // The player's name and the port as the preferences give them.
    struct Player
    {
        QString name;
        quint16 port;
    };

    // Builds the dialog in `language` and starts looking for games. It drives `game` (and
    // announces an offer through `announcer`) but owns neither. It deletes itself when it
    // closes; finished() fires on every way out: Accepted once a game has started (the game goes
    // on without the dialog), Rejected otherwise, with any offer or join under way ended.
    Form5(net::NetworkGame &game, net::ServiceAnnouncer &announcer, const Player &player,
          pilkar::Language language, QWidget *parent = nullptr);
    ~Form5() override;

    // The texts the dialog shows that its design does not name, and makes room for: each that
    // the search line and the message line can show, in every language, and what the address
    // and code fields hold, with an address, a port and a count as they are like.
    static std::vector<design::MoreTexts> RunningTexts();

    // Escape, a window manager's close, reject() and every done() but the start are Abbrechen.
    void done(int result) override;

    void CentreOnScreen(QScreen *screen = nullptr);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    enum class Phase { Idle, Offering, Joining, Closed };

    void BuildControls();
    void WireGame();
    void NetzAnbietenClick();
    void NetzBeitretenClick();
    void NetzAbbrechenClick();
    void NetzListeSelected();

    void ShowPhase(Phase phase);
    void ShowSearch();
    void ShowGames();
    void ShowOfferState();
    void ShowMessage(const QString &text);
    void ShowFailure(net::NetworkGame::Failure failure, const QString &detail);
    // What the dialog says of a failure: `detail` is the address typed, `joining` the one joined.
    static QString FailureText(net::NetworkGame::Failure failure, pilkar::Language language,
                               const QString &detail, quint16 port, const QString &joining);
    QString Text(pilkar::TextId id, std::initializer_list<QString> arguments = {}) const;
    static QString Filled(pilkar::TextId id, pilkar::Language language,
                          std::initializer_list<QString> arguments = {});

    net::NetworkGame &game_;
    net::ServiceAnnouncer &announcer_;
    net::ServiceBrowser browser_;
    Player player_;
    pilkar::Language language_;
    Phase phase_ = Phase::Idle;
    QString joining_; // the address being joined, for the message about it
    bool waiting_ = false; // the offer is open and its addresses shown

    design::Built controls_;
    QRadioButton *localBegins_ = nullptr;
    QRadioButton *peerBegins_ = nullptr;
    QPushButton *offer_ = nullptr;
    QPlainTextEdit *addresses_ = nullptr;
    QLineEdit *shownCode_ = nullptr;
    QLabel *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QLineEdit *address_ = nullptr;
    QLineEdit *code_ = nullptr;
    QPushButton *join_ = nullptr;
    QLabel *message_ = nullptr;
    Announcer *voice_ = nullptr; // what the offer says to the screen reader
};
