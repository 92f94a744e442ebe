// Form1, the main window: a view of the game state, wired to the game's commands.
#pragma once

#include "design/windowbuilder.h"
#include "form1design.h"
#include "game/gamestate.h"
#include "game/random.h"
#include "game/strategy.h"
#include "game/turnflow.h"
#include "language/language.h"
#include "settings/form3.h"
#include "settings/levelrecord.h"
#include "settings/settingsstore.h"
#include "settings/startup.h"
#include "settings/statisticswriter.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <string_view>
#include <utility>
#include <vector>

class BoardAccess;
class Form5;
class Form6;
class NetworkPlay;
class BoardDisplay;
class BoardKeys;
class LanguageSwitch;
class QAction;
class QLabel;
class QActionGroup;
class QMessageBox;
class StyleSelection;
namespace pilkar {
struct NetworkStart;
}
namespace net {
class NetworkGame;
class ServiceAnnouncer;
} // namespace net

// What a test or a tool may choose for a main window; the program takes the defaults.
struct Form1Options
{
    using Duration = std::chrono::milliseconds;
    std::optional<std::uint32_t> seed; // the random source's seed; the system's entropy if none
    // The computer's move stays marked for both together: the short time the design lets the
    // window react, and the second in which it only draws.
    Duration reacting{100};
    Duration drawingOnly{1000};
    // A network game is offered or joined at once: the start-up does not open the preferences.
    bool skipPreferencesAtStart = false;
    // For a start at which the start-up opens the preferences dialog: the dialog is opened
    // before the main window is built, so it maps first and sooner.
    bool preferencesFirst = false;
};

class Form1 : public QMainWindow, private StartUpTarget
{
    Q_OBJECT

public:
    using Options = Form1Options;

    explicit Form1(const Options &options = {}, QWidget *parent = nullptr);
    ~Form1() override;

    // The game and the session as they stand, for those who look (tests, tools, a peer's
    // connection); they change only by commands, and every change is announced by changed().
    const pilkar::GameState &game() const { return match_.game(); }
    const pilkar::Session &session() const { return match_.session(); }

    // A move from whoever plays `side`, checked and taken as a click's move is; the way in for a
    // player who is not at this screen.
    pilkar::Verdict Deliver(pilkar::Player from, pilkar::Side side, const pilkar::Move &move);

    // A menu entry or a submenu's entry by its row in the menu tree (form1design::MenuRow).
    QAction *Entry(std::size_t row) const { return menuEntries_[row]; }
    // The difficulty level and the language of the session, which the check marks show.
    pilkar::Level CheckedLevel() const { return session().level; }
    pilkar::Language CheckedLanguage() const { return session().language; }

    // Every message of the program: text, title, one OK button, no icon, modal to this window.
    // Opens it and returns at once; the box deletes itself when it is closed.
    QMessageBox *ShowMessageBox(const QString &text, const QString &title);

    void CentreOnScreen();
    // The program's first showing, centred; while the preferences dialog opened by the start-up
    // is open, the window stays hidden and comes up when the dialog closes.
    void ShowAtStart();

    // The end of the program, from "&Beenden" and from the close box: drops the pending step
    // (a demo stops there), stores the level, closes the other windows and leaves the event loop
    // with 0. No command does anything afterwards.
    void Shutdown();
    bool quitting() const { return match_.stopped(); }
    // A game has ended and its message waits for the result to be written.
    bool endMessageWaiting() const { return endWaiting_; }
    const StartSettings &startSettings() const { return settings_; }

    // The one network game of the program's run and the announcer of its offers, for the
    // network dialog that offers or joins one; the window plays the game once it has started.
    net::NetworkGame &networkGame();
    net::ServiceAnnouncer &announcer();
    // Ends a network game or offer that is under way (the peer is told); the board returns to
    // its state with no game. Nothing happens when there is none.
    void EndNetworkGame();
    // Offers or joins a network game at once, with the name and port of the preferences unless
    // `start` names a port.
    void StartNetworkGame(const pilkar::NetworkStart &start);
    // The match's commands for the game between two machines once it is under way: a new game
    // against the named player, begun by this screen's player or by the other; and the game gone
    // at once, without an end message (its connection ended).
    void NewNetworkGame(bool localBegins, const QString &peerName);
    void ClearGame();

signals:
    // Every change of the game or the session, after the window has followed it.
    void changed(const pilkar::Announcement &announcement);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Turns; // what the game's sequences need of this window: show, wait, tell

    // Building from the design tables (form1build.cpp).
    void BuildControls();
    void BuildMenu();
    // Grows the window where the desktop's font needs more room than the design gives.
    void FitToFont();
    void BuildLogo();
    void WindowStart();

    // The commands (form1commands.cpp).
    void WireCommands();
    void NewGameCommand(pilkar::GameType type);
    void ElementClick(pilkar::Cell cell);
    void AusfuehrenClick();
    // The window follows one change: board, labels, menus, screen reader, texts, pictures.
    void Follow(const pilkar::Announcement &announcement);
    void ShowGameMenus();
    // The hint's sentence in the language of the moment; empty while no hint is shown.
    QString HintText() const;
    void ShowHint(bool shown);
    void ShowSessionMenus();

    // The settings: start-up, preferences and the level record (form1settings.cpp).
    void WireSettingsCommands();
    void ApplyLanguage(pilkar::Language language) override;
    void RunStyleCommand(pilkar::StyleNumber styleNumber) override;
    void OpenPreferences() override;
    // The dialog with its texts in `language`, or in the stored one.
    void OpenPreferencesIn(std::optional<pilkar::Language> language);
    void CheckLevel(pilkar::Level level) override;
    void ApplyPreferences(const Preferences &choice);
    // The network game's dialog (form1netdialog.cpp): a network game under way ends first.
    void OpenNetworkDialog();
    // The statistics window (form1statistics.cpp), one at a time, and the record of each game
    // that ends: its end message opens once the result is written.
    void OpenStatistics();
    void RecordResult(const pilkar::EndMessage &message);
    void ShowStatisticsNotSaved(const QString &fileName, const QString &reason);

    // The end message of a game, open without a loop of its own; closing it goes on.
    void OpenEndMessage(const pilkar::EndMessage &message);
    void ShowEndMessage(const QString &text, const QString &title);
    void CloseEndMessage();

    pilkar::RandomSource random_;
    std::unique_ptr<Turns> turns_;
    pilkar::Match match_;
    // Single-shot, running only while the computer's move is marked; named "ComputerStep" for
    // those who look (a test that plays faster than the pause).
    QTimer *step_;
    QPointer<QMessageBox> endMessage_;
    // Counts the end messages opened and closed: one that waits for its result to be written
    // shows only if no other was opened or closed meanwhile.
    quint64 endMessages_ = 0;
    bool endWaiting_ = false;
    QActionGroup *levelGroup_ = nullptr;
    QActionGroup *languageGroup_ = nullptr;
    std::unique_ptr<BoardDisplay> display_;
    std::unique_ptr<BoardKeys> keys_;
    std::unique_ptr<BoardAccess> access_;
    std::unique_ptr<LanguageSwitch> language_;
    std::unique_ptr<StyleSelection> styles_;
    QWidget *logo_ = nullptr; // the hidden window that carries the logo picture
    QLabel *logoBild_ = nullptr;
    QLabel *hintLabel_ = nullptr; // the hint's sentence, below the board, taking no focus
    design::Built controls_;      // the controls of the design table, by row
    // Every menu entry, and the entry of every submenu, by its row in the menu tree.
    std::array<QAction *, form1design::Menu.size()> menuEntries_{};
    design::ShownTexts texts_; // every text of the window that follows the language
    SettingsStore store_;
    StartSettings settings_;
    std::unique_ptr<LevelRecord> levelRecord_; // the level, stored when chosen and at the end
    QPointer<Form3> preferences_;
    QPointer<Form5> networkDialog_;
    StatisticsWriter statistics_{StatisticsStore()};
    QPointer<Form6> statisticsWindow_;
    bool skipPreferencesAtStart_ = false;
    std::unique_ptr<NetworkPlay> network_; // the game between two machines
};

Q_DECLARE_METATYPE(pilkar::Announcement)
