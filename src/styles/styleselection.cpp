// StyleSelection: the check marks of the Style menu and the copying of a style's pictures.
#include "styleselection.h"

#include "stylepictures.h"

#include <QAction>
#include <QLabel>

using pilkar::StyleNumber;

StyleSelection::StyleSelection(const Controls &controls, QObject *parent)
    : QObject(parent), c_(controls)
{
    for (StyleNumber n = 0; n <= pilkar::StyleCount; ++n)
        connect(c_.entries[std::size_t(n)], &QAction::triggered, this,
                [this, n](bool checked) { EntryTriggered(n, checked); });
}

void StyleSelection::EntryTriggered(StyleNumber n, bool checked)
{
    // Qt has flipped a checkable entry's mark before triggered arrives. Putting the mark back
    // first lets the command see the menu as it was when it was clicked, the same as when the
    // start-up calls it directly; the command then sets every mark itself.
    c_.entries[std::size_t(n)]->setChecked(!checked);
    Choose(n);
}

void StyleSelection::Choose(StyleNumber n)
{
    if (n == pilkar::RandomStyleNumber)
        RandomStyleCommand();
    else
        StyleCommand(n);
}

void StyleSelection::StyleCommand(StyleNumber n)
{
    ClearStyleChecks();
    c_.entries[std::size_t(n)]->setChecked(true);
    ApplyStyle(n);
}

void StyleSelection::RandomStyleCommand()
{
    // The check mark decides, not the flag: they agree after every command.
    QAction *zufall = c_.entries[pilkar::RandomStyleNumber];
    if (zufall->isChecked())
        return;
    ClearStyleChecks();
    zufall->setChecked(true);
    randomStyle_ = true;
}

void StyleSelection::ClearStyleChecks()
{
    randomStyle_ = false;
    for (StyleNumber n = 1; n <= pilkar::StyleCount; ++n)
        c_.entries[std::size_t(n)]->setChecked(false);
    c_.entries[pilkar::RandomStyleNumber]->setChecked(false);
}

void StyleSelection::DrawRandomStyle(pilkar::RandomSource &random)
{
    // The style in use is not excluded: the same style may come twice in a row.
    ApplyStyle(StyleNumber(random.RandomInteger(pilkar::StyleCount)));
}

void StyleSelection::ApplyStyle(StyleNumber n)
{
    // The pictures are decoded, copied into the three holders and not kept anywhere else; the
    // background changes at once, the elements as soon as the window hears of it.
    const pilkar::StyleEntry &style = pilkar::StyleRow(n);
    const int scale = pilkar::PictureScale(c_.picture1);
    c_.vorhBild->setPixmap(pilkar::LoadPicture(style.resourceForm, style.presentPicture, scale));
    c_.gewBild->setPixmap(pilkar::LoadPicture(style.resourceForm, style.markedPicture, scale));
    c_.picture1->setPixmap(pilkar::LoadPicture(style.resourceForm, style.background, scale));
    emit picturesChanged();
}
