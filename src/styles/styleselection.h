// The Style menu: the ten style commands, random style, and the pictures of the style in use.
#pragma once

#include "game/random.h"
#include "styles/stylecatalogue.h"

#include <array>
#include <QObject>

class QAction;
class QLabel;

class StyleSelection : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        // The eleven entries of the Style menu by style number: 0 is mnuStilZufall.
        std::array<QAction *, pilkar::StyleCount + 1> entries;
        QLabel *vorhBild; // holds the present-element picture
        QLabel *gewBild;  // holds the marked-element picture
        QLabel *picture1; // the board background
    };

    // Takes over the entries' triggered signals; the controls must outlive this object.
    explicit StyleSelection(const Controls &controls, QObject *parent = nullptr);

    // The command of style n (1 to StyleCount): applies its pictures and makes it the one checked
    // entry. Runs in full even when n is checked already.
    void StyleCommand(pilkar::StyleNumber n);
    // The random-style command: random style on, the pictures unchanged until the next new game.
    // Does nothing while mnuStilZufall is checked.
    void RandomStyleCommand();
    // The command of the entry of style number n, 0 being random style.
    void Choose(pilkar::StyleNumber n);

    // Random style off and no entry checked.
    void ClearStyleChecks();
    // Applies a style drawn from 1 to StyleCount; the menu keeps its check marks.
    void DrawRandomStyle(pilkar::RandomSource &random);

    bool RandomStyle() const { return randomStyle_; }

signals:
    // The three picture holders hold another style's pictures.
    void picturesChanged();

private:
    void EntryTriggered(pilkar::StyleNumber n, bool checked);
    void ApplyStyle(pilkar::StyleNumber n);

    Controls c_;
    bool randomStyle_ = false;
};
