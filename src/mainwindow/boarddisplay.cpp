// BoardDisplay: the game state put on screen, touching only the controls whose look changes.
#include "boarddisplay.h"

#include "language/qttext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

BoardDisplay::BoardDisplay(const Controls &controls) : c_(controls) {}

void BoardDisplay::ShowPicture(pilkar::Cell cell, const QPixmap &picture)
{
    qint64 &shown = shown_[cell.row - 1][cell.pos - 1];
    if (shown != picture.cacheKey()) {
        c_.elements[cell]->setPixmap(picture);
        shown = picture.cacheKey();
    }
}

void BoardDisplay::Show(const pilkar::GameState &state, const StylePictures &pictures,
                        pilkar::Language language)
{
    const QPixmap &present = pictures.present;
    const QPixmap &marked = pictures.marked;
    for (const pilkar::Cell cell : pilkar::RealCells) {
        const pilkar::ElementState element = state.board.at(cell);
        ShowPicture(cell, element == pilkar::ElementState::Marked ? marked : present);
        // Between games the hidden frame keeps the boxes as the last game left them.
        if (pilkar::GameShown(state))
            c_.elements[cell]->setVisible(element != pilkar::ElementState::Absent);
    }

    // A button about to be hidden gives up the keyboard focus first, which the board then takes
    // (BoardKeys): a hidden button that kept it would still be pressed by Space. It is asked of
    // the window, not of the button: while another window is active the button has no focus,
    // yet it is still the one its window gives the keys to when it is active again.
    const bool executable = pilkar::ExecuteAllowed(state);
    if (!executable && c_.ausfuehren->window()->focusWidget() == c_.ausfuehren)
        c_.ausfuehren->clearFocus();
    c_.ausfuehren->setVisible(executable);

    const auto shown = pilkar::ShownIndicators(state);
    for (std::size_t i = 0; i < shown.size(); ++i)
        c_.indicators[i]->setVisible(shown[i]);
    c_.gameFrame->setVisible(pilkar::GameShown(state));
    ShowPeerName(state, language);
}

void BoardDisplay::ShowPeerName(const pilkar::GameState &state, pilkar::Language language)
{
    for (const pilkar::Indicator indicator :
         {pilkar::Indicator::NetzGegnerAmZugLinks, pilkar::Indicator::NetzGegnerAmZugRechts}) {
        QLabel *shown = c_.indicators[std::size_t(indicator)];
        QString text = pilkar::QtText(pilkar::TextId::OpponentToMove, language);
        QString whole = text;
        if (!state.peerName.empty()) {
            // A long name is shortened, not the words around it, to fit the designed label.
            QString fitted = QString::fromStdString(state.peerName);
            const auto filled = [&] {
                return pilkar::QtText(pilkar::TextId::PeerToMove, language, {fitted});
            };
            text = whole = filled();
            const QFontMetrics metrics(shown->font());
            while (metrics.horizontalAdvance(text) > shown->width() && fitted.size() > 1) {
                fitted.chop(fitted.endsWith(QChar(0x2026)) ? 2 : 1);
                fitted += QChar(0x2026);
                text = filled();
            }
        }
        if (shown->text() != text)
            shown->setText(text);
        // Named in full, as typed: a shortened name is not shortened for the ear, and a name's
        // '&' would otherwise be taken for an access key and dropped.
        if (shown->accessibleName() != whole)
            shown->setAccessibleName(whole);
    }
}
