// Form1, the main window: menu bar, board, indicator labels, logo and the 10 ms tick.
#pragma once

#include "boarddisplay.h"
#include "game/gamestate.h"
#include "game/random.h"
#include "game/strategy.h"
#include "styles/styleselection.h"

#include <memory>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QTimer;

class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    pilkar::GameState &state() { return state_; }
    pilkar::RandomSource &random() { return random_; }
    BoardDisplay &display() { return *display_; }
    StyleSelection &styles() { return *styles_; }

    // A menu entry or a submenu's entry by its design name; nullptr if there is none.
    QAction *action(const char *name) const;
    // The difficulty level as its check marks say, read anew at every call.
    pilkar::Level CheckedLevel() const;

    void centreOnScreen();

private:
    void BuildControls();
    void BuildMenu();
    void BuildStyleSelection();
    void WindowStart();
    void ElementClick(pilkar::Cell cell);
    void Timer1Tick();

    pilkar::GameState state_;
    pilkar::RandomSource random_;
    std::unique_ptr<BoardDisplay> display_;
    std::unique_ptr<StyleSelection> styles_;
    QTimer *timer1_ = nullptr;
    QWidget *logo_ = nullptr; // the hidden window that carries the logo picture
};
