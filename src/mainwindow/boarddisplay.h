// What the main window shows of a game: the indicator labels, the sixteen element pictures and
// the execute button, kept up to date by the 10 ms tick.
#pragma once

#include "game/board.h"
#include "game/indicators.h"

#include <array>
#include <QPointer>

class QLabel;
class QPixmap;
class QPushButton;
class QWidget;
class PictureBox;

class BoardDisplay
{
public:
    using ElementGrid = std::array<std::array<PictureBox *, pilkar::MaxPosition>, pilkar::RowTotal>;
    struct Controls
    {
        QWidget *gameFrame;
        QPushButton *ausfuehren;
        QLabel *vorhBild;
        QLabel *gewBild;
        ElementGrid elements; // nullptr beyond a row's length
        std::array<QLabel *, 12> indicators;
    };

    explicit BoardDisplay(const Controls &controls);

    // Gives all sixteen elements the present picture and shows them.
    void ShowAllElements();
    // Hides the board frame (and with it the execute button) and every indicator label.
    void HideGameDisplay();
    // Each element gets the picture of its state; a box is only touched when its picture changes.
    void RefreshElementPictures(const pilkar::Board &board);
    // The Timer1 tick: redraw, and show the execute button only for a legal move on a human turn.
    void Tick(const pilkar::Board &board);

    bool IsShown(pilkar::Indicator indicator) const;
    void SetShown(pilkar::Indicator indicator, bool shown);
    // The computer is to move in a game against the human.
    bool ComputerToMove() const;

    PictureBox *Element(pilkar::Cell cell) const;
    void HideElementPicture(pilkar::Cell cell);

private:
    void ShowPicture(pilkar::Cell cell, const QPixmap &picture);

    Controls c_;
    // What each element box shows, by cache key: asking a label for its pixmap costs more than
    // a whole idle tick should.
    std::array<std::array<qint64, pilkar::MaxPosition>, pilkar::RowTotal> shown_{};
};
