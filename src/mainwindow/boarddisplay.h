// What the main window shows of a game: the indicator labels, the board frame, the sixteen
// element pictures, the execute button and the two game menus, all derived from the game state.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"

#include <array>
#include <QtGlobal>

class QAction;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

class BoardDisplay
{
public:
    struct Controls
    {
        QWidget *gameFrame;
        QPushButton *ausfuehren;
        QLabel *vorhBild;
        QLabel *gewBild;
        ElementGrid elements;
        std::array<QLabel *, pilkar::IndicatorNames.size()> indicators;
    };

    explicit BoardDisplay(const Controls &controls);
    // The two menu entries the game enables and disables: mnuSpielDemo and the difficulty
    // submenu. The menu is built after the board.
    void SetGameMenus(QAction *demoEntry, QAction *levelMenu);

    // Shows `state`: the label scheme, the frame while a game is on, each element in the picture
    // of its state (hidden once it is gone), the execute button exactly while a human may
    // execute the marks, and the game menus enabled as the state says. Only what changed is
    // touched, so showing the same state twice repaints nothing.
    void Show(const pilkar::GameState &state);

private:
    void ShowPicture(pilkar::Cell cell, const QPixmap &picture);

    Controls c_;
    QAction *demoEntry_ = nullptr;
    QAction *levelMenu_ = nullptr;
    // What each element box shows, by cache key: asking a label for its pixmap costs more than
    // comparing two numbers.
    std::array<std::array<qint64, pilkar::MaxPosition>, pilkar::RowTotal> shown_{};
};
