// StyleSelection: the check marks of the Style menu and the decoding of a style's pictures.
#include "styleselection.h"

#include "stylepictures.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>

using pilkar::StyleNumber;

StyleSelection::StyleSelection(const Controls &controls, QObject *parent)
    : QObject(parent), c_(controls), group_(new QActionGroup(this))
{
    // After every command exactly one entry is checked: the one last chosen.
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *entry : c_.entries)
        group_->addAction(entry);
}

void StyleSelection::ShowChosen(StyleNumber n)
{
    if (n >= 0 && n <= pilkar::StyleCount)
        c_.entries[std::size_t(n)]->setChecked(true);
}

void StyleSelection::ShowStyle(StyleNumber n)
{
    if (n < 1 || n > pilkar::StyleCount)
        return;
    // Decoded anew each time, also for the style already shown.
    const pilkar::StyleEntry &style = pilkar::StyleRow(n);
    const int scale = pilkar::PictureScale(c_.picture1);
    pictures_ = {pilkar::LoadPicture(style.resourceForm, style.presentPicture, scale),
                 pilkar::LoadPicture(style.resourceForm, style.markedPicture, scale),
                 pilkar::LoadPicture(style.resourceForm, style.background, scale)};
    c_.vorhBild->setPixmap(pictures_.present);
    c_.gewBild->setPixmap(pictures_.marked);
    c_.picture1->setPixmap(pictures_.background);
}
