// BoardDisplay: the label scheme, showing and hiding the game, and the periodic redraw.
#include "boarddisplay.h"

#include "picturebox.h"

#include <QPushButton>

using pilkar::Indicator;

BoardDisplay::BoardDisplay(const Controls &controls) : c_(controls) {}

PictureBox *BoardDisplay::Element(pilkar::Cell cell) const
{
    return c_.elements[cell.row - 1][cell.pos - 1];
}

void BoardDisplay::ShowPicture(PictureBox *box, const QLabel *holder)
{
    // Comparing the cache keys keeps an idle tick from repainting anything.
    const QPixmap wanted = holder->pixmap();
    if (box->pixmap().cacheKey() != wanted.cacheKey())
        box->setPixmap(wanted);
}

void BoardDisplay::ShowAllElements()
{
    for (const pilkar::Cell cell : pilkar::RealCells)
        ShowPicture(Element(cell), c_.vorhBild);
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
    for (const pilkar::Cell cell : pilkar::RealCells)
        ShowPicture(Element(cell),
                    board.at(cell) == pilkar::ElementState::Marked ? c_.gewBild : c_.vorhBild);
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
