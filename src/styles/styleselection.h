// The Style menu and the pictures of the style shown: a view of the session's two styles.
#pragma once

#include "styles/stylecatalogue.h"

#include <array>
#include <QObject>
#include <QPixmap>

class QAction;
class QActionGroup;
class QLabel;

// The pictures of one style, as the board shows them.
struct StylePictures
{
    QPixmap present;    // an element on the board
    QPixmap marked;     // an element marked for the current move
    QPixmap background; // the board
};

class StyleSelection : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        // The eleven entries of the Style menu by style number: 0 is mnuStilZufall.
        std::array<QAction *, pilkar::StyleCount + 1> entries;
        QLabel *vorhBild; // shows the present-element picture, hidden as designed
        QLabel *gewBild;  // shows the marked-element picture, hidden as designed
        QLabel *picture1; // the board background
    };

    // Makes the entries one exclusive group; the controls must outlive this object.
    explicit StyleSelection(const Controls &controls, QObject *parent = nullptr);

    // The check mark on the entry of style number n (0: random style), and on no other.
    void ShowChosen(pilkar::StyleNumber n);
    // Loads the pictures of style n (1 to StyleCount) and shows them in the three holders; 0
    // leaves everything as it is.
    void ShowStyle(pilkar::StyleNumber n);

    const StylePictures &pictures() const { return pictures_; }

private:
    Controls c_;
    QActionGroup *group_;
    StylePictures pictures_;
};
