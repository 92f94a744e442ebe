// What the main window shows of a game: the indicator labels, the board frame, the sixteen
// element pictures and the execute button, all derived from the game state.
#pragma once

#include "elementpicture.h"
#include "game/board.h"
#include "game/gamestate.h"
#include "language/language.h"
#include "styles/styleselection.h"

#include <array>
#include <QtGlobal>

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
        ElementGrid elements;
        std::array<QLabel *, pilkar::IndicatorNames.size()> indicators;
    };

    explicit BoardDisplay(const Controls &controls);

    // Shows `state`: the label scheme, the frame while a game is on, each element in the picture
    // of its state from `pictures` (hidden once it is gone), and the execute button exactly
    // while a human may execute the marks, and the other machine's player by name on its labels.
    // Only what changed is touched, so showing the same state twice repaints nothing.
    void Show(const pilkar::GameState &state, const StylePictures &pictures,
              pilkar::Language language);

private:
    void ShowPicture(pilkar::Cell cell, const QPixmap &picture);
    void ShowPeerName(const pilkar::GameState &state, pilkar::Language language);

    Controls c_;
    // What each element box shows, by cache key: asking a label for its pixmap costs more than
    // comparing two numbers.
    std::array<std::array<qint64, pilkar::MaxPosition>, pilkar::RowTotal> shown_{};
};
