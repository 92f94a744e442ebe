// Form1, the main window: a view of the game state, wired to the game's commands.
#pragma once

#include "game/gamestate.h"
#include "game/language.h"
#include "game/random.h"
#include "game/strategy.h"
#include "pause.h"
#include "settings/form3.h"
#include "settings/settingsstore.h"
#include "settings/startup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <QMainWindow>
#include <QPointer>

class BoardAccess;
class BoardDisplay;
class BoardKeys;
class LanguageSwitch;
class QAction;
class StyleSelection;

// What a test or a tool may choose for a main window; the program takes the defaults.
struct Form1Options
{
    std::optional<std::uint32_t> seed; // the random source's seed; the system's entropy if none
    Pause::Duration reacting{100};     // the computer's pause: the phase that takes input
    Pause::Duration drawingOnly{1000}; // and the phase that only draws
};

class Form1 : public QMainWindow, private StartUpTarget
{
    Q_OBJECT

public:
    using Options = Form1Options;

    explicit Form1(const Options &options = {}, QWidget *parent = nullptr);
    ~Form1() override;

    // The game as it stands, for those who look (tests, tools); it changes only by commands.
    const pilkar::GameState &game() const { return state_; }

    // A menu entry or a submenu's entry by its design name; nullptr if there is none.
    QAction *Action(const char *name) const;
    // The difficulty level and the language as their check marks say, read anew at every call.
    pilkar::Level CheckedLevel() const;
    pilkar::Language CheckedLanguage() const;

    // Every message of the program: text, title, one OK button, no icon.
    void ShowMessageBox(const QString &text, const QString &title);

    void CentreOnScreen();
    // The program's first showing, centred; while the preferences dialog opened by the start-up
    // is open, the window stays hidden and comes up when the dialog closes.
    void ShowAtStart();

    // The end of the program, from "&Beenden" and from the close box: stops a demo, stores the
    // checked level, closes the other windows and leaves the event loop with 0. Loops that wait
    // while processing events test quitting() and return at once.
    void Shutdown();
    bool quitting() const { return state_.quitting; }
    const StartSettings &startSettings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class Turns; // what the game's sequences need of this window

    // Building from the design tables (form1build.cpp).
    void BuildControls();
    void BuildMenu();
    void BuildLogo();
    void WindowStart();

    // The commands (form1commands.cpp).
    void WireCommands();
    void NewGameCommand(pilkar::GameType type);
    void ElementClick(pilkar::Cell cell);
    void AusfuehrenClick();

    // The settings: start-up, preferences and the level record (form1settings.cpp).
    void WireSettingsCommands();
    void ApplyLanguage(pilkar::Language language) override;
    void RunStyleCommand(pilkar::StyleNumber styleNumber) override;
    void OpenPreferences() override;
    void CheckLevel(pilkar::Level level) override;
    void ApplyPreferences(const Preferences &choice);

    // Brings the whole display up to date with the game state; called after every change.
    void ShowState();

    pilkar::GameState state_;
    pilkar::RandomSource random_;
    Pause pause_;
    std::unique_ptr<Turns> turns_;
    std::unique_ptr<BoardDisplay> display_;
    std::unique_ptr<BoardKeys> keys_;
    std::unique_ptr<BoardAccess> access_;
    std::unique_ptr<LanguageSwitch> language_;
    std::unique_ptr<StyleSelection> styles_;
    QWidget *logo_ = nullptr; // the hidden window that carries the logo picture
    SettingsStore store_;
    StartSettings settings_;
    QPointer<Form3> preferences_;
    bool iconSet_ = false;
};
