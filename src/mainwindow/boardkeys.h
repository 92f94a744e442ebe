// Keyboard play on the board: a cursor on one element that holds the keyboard focus, moved by
// the arrow keys, Home and End, Space to mark as a click does, Tab to and from the execute
// button, and the focus frame drawn around it while the board has the focus.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"

#include <functional>
#include <QObject>

class PictureBox;
class QPushButton;

class BoardKeys : public QObject
{
public:
    // `state` is the game the keys act on; `toggle` is the element click.
    BoardKeys(const pilkar::GameState &state, const ElementGrid &elements, QPushButton *ausfuehren,
              PictureBox *background, std::function<void(pilkar::Cell)> toggle);

    // Before the display shows the state: on a fresh board the cursor starts at the first
    // element; it leaves an element that is gone for the nearest one left, taking the focus
    // along while its old element is still shown.
    void Follow(bool freshBoard);
    // After the display showed the state: in a game with a human side the board takes the
    // keyboard focus unless the execute button holds it.
    void Settle();

    pilkar::Cell cursor() const { return cursor_; }

    // The control that holds the keyboard focus while no game is on, so that the window's keys
    // and its menus' letters still reach the window and a screen reader has something to read;
    // it also takes over the focus from an element hidden at the end of a game.
    void SetIdleFocus(QWidget *idleFocus);

    // Called when Return or Enter reaches the board, which happens only while the execute
    // button, whose keys they are, is hidden: the marks cannot be executed.
    void SetRefusedHandler(std::function<void()> refused) { refused_ = std::move(refused); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ElementPicture *FocusedElement() const;
    bool ElementKey(ElementPicture *element, int key);
    void Focus(pilkar::Cell cell, Qt::FocusReason reason);
    void ShowFocusFrame();

    const pilkar::GameState &state_;
    ElementGrid elements_;
    QPushButton *ausfuehren_;
    PictureBox *background_;
    std::function<void(pilkar::Cell)> toggle_;
    std::function<void()> refused_;
    QWidget *idleFocus_ = nullptr;
    pilkar::Cell cursor_{1, 1};
};
