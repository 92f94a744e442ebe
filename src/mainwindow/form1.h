// Form1, the main window: menu bar, board, indicator labels, logo and the 10 ms tick.
#pragma once

#include "boarddisplay.h"
#include "game/gamestate.h"
#include "game/random.h"
#include "game/strategy.h"
#include "game/turnflow.h"
#include "pause.h"
#include "styles/styleselection.h"

#include "settings/settingsstore.h"
#include "settings/settingstarget.h"
#include "settings/startup.h"

#include <memory>
#include <QMainWindow>
#include <QPointer>

class Form3;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class LanguageSwitch;

class Form1 : public QMainWindow, private pilkar::TurnWindow, private StartUpTarget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    pilkar::GameState &state() { return state_; }
    pilkar::RandomSource &random() { return random_; }
    BoardDisplay &display() { return *display_; }
    LanguageSwitch &language() { return *language_; }
    ::Pause &pause() { return pause_; }
    StyleSelection &styles() { return *styles_; }

    // A menu entry or a submenu's entry by its design name; nullptr if there is none.
    QAction *action(const char *name) const;
    // The difficulty level as its check marks say, read anew at every call.
    pilkar::Level CheckedLevel() const override;

    // Every message of the program: text, title, one OK button, no icon.
    void ShowMessageBox(const QString &text, const QString &title);

    void centreOnScreen();

    // The end of the program, from "&Beenden" and from the close box: stops a demo, stores the
    // checked level, closes the other windows and leaves the event loop with 0. Loops that wait
    // while processing events test quitting() and return at once.
    void Shutdown();
    bool quitting() const { return state_.quitting; }
    const StartSettings &startSettings() const { return settings_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the start-up and the preferences dialog do to this window.
    void ApplyLanguage(bool english) override;
    void RunStyleCommand(int styleNumber) override;
    void OpenPreferences() override;
    void CheckLevel(pilkar::Level level) override;

    void BuildControls();
    void BuildMenu();
    void WireCommands();
    void BuildStyleSelection();
    void WindowStart();
    void ElementClick(pilkar::Cell cell);
    void Timer1Tick();

    // The game commands.
    void mnuSpielMCClick();
    void mnuSpielCMClick();
    void mnuSpielMMClick();
    void mnuSpielDemoClick();
    void AusfuehrenClick();
    void StartGameAgainstTheComputer(pilkar::Indicator type, pilkar::Indicator turn);
    void DrawStyleForNewGame();
    void LayOutBoard();
    void ShowGame(pilkar::Indicator type, pilkar::Indicator turn);
    void SetGameMenus(bool demoEnabled, bool levelEnabled);

    // What a move needs of the window.
    bool IsShown(pilkar::Indicator indicator) const override;
    void SetShown(pilkar::Indicator indicator, bool shown) override;
    void HideExecuteButton() override;
    void HideElementPicture(pilkar::Cell cell) override;
    void RefreshElementPictures() override;
    void Pause() override;
    bool IsLanguageChecked(pilkar::Language language) const override;
    void ShowMessage(const pilkar::EndMessage &message) override;
    void HideGameDisplay() override;
    void EnableLevelMenu() override;

    pilkar::GameState state_;
    pilkar::RandomSource random_;
    std::unique_ptr<BoardDisplay> display_;
    std::unique_ptr<LanguageSwitch> language_;
    ::Pause pause_;
    std::unique_ptr<StyleSelection> styles_;
    QTimer *timer1_ = nullptr;
    QWidget *logo_ = nullptr; // the hidden window that carries the logo picture
    SettingsStore store_;
    StartSettings settings_;
    QPointer<Form3> preferences_;
};
