// BoardAccess: names, marks and the board's description, set only where they change, so that
// each change reaches assistive technology as one event.
#include "boardaccess.h"

#include "elementpicture.h"
#include "game/boardwords.h"

#include <QWidget>

BoardAccess::BoardAccess(const ElementGrid &elements, QWidget *gameFrame)
    : elements_(elements), gameFrame_(gameFrame)
{
}

void BoardAccess::Show(const pilkar::GameState &state, pilkar::Language language,
                       const pilkar::Announcement &announcement)
{
    if (announcement.change == pilkar::Change::NewGame) {
        computerMove_.reset(); // a fresh board: nothing was taken from it yet
    } else if (announcement.change == pilkar::Change::MoveTaken) {
        const auto &taken = announcement.taken;
        if (taken && taken->player == pilkar::Player::Computer)
            computerMove_ = Move{taken->move.row, taken->move.Count()};
        else
            computerMove_.reset();
    }
    for (const pilkar::Cell cell : pilkar::RealCells) {
        ElementPicture *element = elements_[cell];
        const QString name = QString::fromUtf8(pilkar::ElementName(cell, language));
        if (element->accessibleName() != name)
            element->setAccessibleName(name);
        element->SetMarked(state.board.at(cell) == pilkar::ElementState::Marked);
    }

    QString description = QString::fromUtf8(pilkar::BoardSummary(state.board, language));
    if (computerMove_)
        description.prepend(QString::fromUtf8(pilkar::ComputerMoveText(
                                computerMove_->row, computerMove_->taken, language)) +
                            QLatin1Char(' '));
    if (gameFrame_->accessibleDescription() != description)
        gameFrame_->setAccessibleDescription(description);
}
