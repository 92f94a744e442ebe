// An element picture of the board: a picture box that knows its cell and is exposed to
// accessibility as a check box, checked while its element is marked.
#pragma once

#include "game/board.h"
#include "picturebox.h"

#include <array>

class ElementPicture : public PictureBox
{
    Q_OBJECT

public:
    ElementPicture(pilkar::Cell cell, QWidget *parent = nullptr);

    pilkar::Cell cell() const { return cell_; }
    bool marked() const { return marked_; }
    // Tells assistive technology when the mark comes or goes.
    void setMarked(bool marked);

private:
    pilkar::Cell cell_;
    bool marked_ = false;
};

// The sixteen element pictures by cell; nullptr beyond a row's length.
class ElementGrid
{
public:
    ElementPicture *&operator[](pilkar::Cell cell) { return pictures_[cell.row - 1][cell.pos - 1]; }
    ElementPicture *operator[](pilkar::Cell cell) const
    {
        return pictures_[cell.row - 1][cell.pos - 1];
    }

private:
    std::array<std::array<ElementPicture *, pilkar::MaxPosition>, pilkar::RowTotal> pictures_{};
};

// Makes the element pictures check boxes and the board frame a named group for accessibility.
// Runs once; later calls do nothing.
void InstallBoardAccessibility();
