// BoardDisplay: the label scheme, showing and hiding the game, and the periodic redraw.
#include "boarddisplay.h"

#include "picturebox.h"

#include <QPixmap>
#include <QPushButton>

using pilkar::Indicator;

BoardDisplay::BoardDisplay(const Controls &controls) : c_(controls) {}

PictureBox *BoardDisplay::Element(pilkar::Cell cell) const
{
    return c_.elements[cell.row - 1][cell.pos - 1];
}

void BoardDisplay::ShowPicture(pilkar::Cell cell, const QPixmap &picture)
{
    // Only a box whose picture changes is touched, so an idle tick repaints nothing.
    qint64 &shown = shown_[cell.row - 1][cell.pos - 1];
    if (shown != picture.cacheKey()) {
        Element(cell)->setPixmap(picture);
        shown = picture.cacheKey();
    }
}

void BoardDisplay::ShowAllElements()
{
    const QPixmap present = c_.vorhBild->pixmap();
    for (const pilkar::Cell cell : pilkar::RealCells)
        ShowPicture(cell, present);
    for (const pilkar::Cell cell : pilkar::RealCells)
        Element(cell)->show();
}

void BoardDisplay::HideGameDisplay()
{
    c_.gameFrame->hide();
    for (QLabel *label : c_.indicators)
        label->hide();
}

void BoardDisplay::RefreshElementPictures(const pilkar::Board &board)
{
    const QPixmap present = c_.vorhBild->pixmap();
    const QPixmap marked = c_.gewBild->pixmap();
    for (const pilkar::Cell cell : pilkar::RealCells)
        ShowPicture(cell, board.at(cell) == pilkar::ElementState::Marked ? marked : present);
}

bool BoardDisplay::ComputerToMove() const
{
    return (IsShown(Indicator::SpieltypMC) && IsShown(Indicator::ComputerAmZugRechts)) ||
           (IsShown(Indicator::SpieltypCM) && IsShown(Indicator::ComputerAmZugLinks));
}

void BoardDisplay::Tick(const pilkar::Board &board)
{
    RefreshElementPictures(board);
    if (IsShown(Indicator::SpieltypCC) || ComputerToMove())
        c_.ausfuehren->hide();
    else
        c_.ausfuehren->setVisible(pilkar::IsLegalSelection(board));
}

bool BoardDisplay::IsShown(Indicator indicator) const
{
    // isHidden() reads back what was last set, also while the window itself is hidden.
    return !c_.indicators[int(indicator)]->isHidden();
}

void BoardDisplay::SetShown(Indicator indicator, bool shown)
{
    c_.indicators[int(indicator)]->setVisible(shown);
}

void BoardDisplay::HideElementPicture(pilkar::Cell cell)
{
    Element(cell)->hide();
}
