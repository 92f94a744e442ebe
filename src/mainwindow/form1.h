// Form1, the main window: menu bar, board, indicator labels, logo and the 10 ms tick.
#pragma once

#include "boarddisplay.h"
#include "game/gamestate.h"
#include "game/random.h"
#include "game/strategy.h"
#include "settings/settingsstore.h"
#include "settings/settingstarget.h"
#include "settings/startup.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class Form3;
class QAction;
class QLabel;
class QMenu;
class QTimer;

class Form1 : public QMainWindow, private StartUpTarget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    pilkar::GameState &state() { return state_; }
    pilkar::RandomSource &random() { return random_; }
    BoardDisplay &display() { return *display_; }

    // A menu entry or a submenu's entry by its design name; nullptr if there is none.
    QAction *action(const char *name) const;
    // The difficulty level as its check marks say, read anew at every call.
    pilkar::Level CheckedLevel() const;

    void centreOnScreen();

    // The end of the program, from "&Beenden" and from the close box: stops a demo, stores the
    // checked level, closes the other windows and leaves the event loop with 0. Loops that wait
    // while processing events test quitting() and return at once.
    void Shutdown();
    bool quitting() const { return quitting_; }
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
    void WindowStart();
    void ElementClick(pilkar::Cell cell);
    void Timer1Tick();

    pilkar::GameState state_;
    pilkar::RandomSource random_;
    std::unique_ptr<BoardDisplay> display_;
    QTimer *timer1_ = nullptr;
    QWidget *logo_ = nullptr; // the hidden window that carries the logo picture
    SettingsStore store_;
    StartSettings settings_;
    QPointer<Form3> preferences_;
    bool quitting_ = false;
};
