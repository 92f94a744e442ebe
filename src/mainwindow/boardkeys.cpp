// BoardKeys: the cursor follows the keyboard focus among the element pictures; the keys move it.
#include "boardkeys.h"

#include "elementpicture.h"
#include "game/boardcursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

using pilkar::Cell;
using pilkar::CursorStep;

namespace {

// Room between the element and its focus frame, and the frame's width.
constexpr int FrameGap = 1;
constexpr int FrameWidth = 4;

} // namespace

BoardKeys::BoardKeys(const pilkar::GameState &state, const ElementGrid &elements,
                     QPushButton *ausfuehren, PictureBox *background,
                     std::function<void(Cell)> toggle)
    : state_(state), elements_(elements), ausfuehren_(ausfuehren), background_(background),
      toggle_(std::move(toggle))
{
    for (const Cell cell : pilkar::RealCells) {
        elements_[cell]->setFocusPolicy(Qt::StrongFocus);
        elements_[cell]->installEventFilter(this);
    }
    ausfuehren_->installEventFilter(this);
}

ElementPicture *BoardKeys::FocusedElement() const
{
    for (const Cell cell : pilkar::RealCells)
        if (elements_[cell]->hasFocus())
            return elements_[cell];
    return nullptr;
}

void BoardKeys::Focus(Cell cell, Qt::FocusReason reason)
{
    cursor_ = cell;
    elements_[cell]->setFocus(reason);
    ShowFocusFrame();
}

void BoardKeys::Follow(bool freshBoard)
{
    if (freshBoard)
        cursor_ = {1, 1};
    if (state_.board.at(cursor_) == pilkar::ElementState::Absent)
        if (const auto nearest = pilkar::NearestElement(state_.board, cursor_))
            cursor_ = *nearest;
    // A focused picture that is hidden would hand the focus to whatever comes next.
    ElementPicture *focused = FocusedElement();
    if (focused && focused->cell() != cursor_ && !elements_[cursor_]->isHidden())
        Focus(cursor_, Qt::OtherFocusReason);
}

void BoardKeys::SetIdleFocus(QWidget *idleFocus)
{
    idleFocus_ = idleFocus;
    // Only the keyboard gives it the focus: a click on it during a game leaves the board's.
    idleFocus_->setFocusPolicy(Qt::TabFocus);
}

void BoardKeys::Settle()
{
    if (idleFocus_ && !pilkar::GameShown(state_)) {
        // A focus left on a hidden control would be the one the window gives the keys to.
        const QWidget *focused = idleFocus_->window()->focusWidget();
        if (!focused || !focused->isVisibleTo(idleFocus_->window()))
            idleFocus_->setFocus(Qt::OtherFocusReason);
    }
    // Every game with a player at this screen, a network game too; only the demo has none.
    const bool humanSide =
        state_.type != pilkar::GameType::None && state_.type != pilkar::GameType::CC;
    if (humanSide && !ausfuehren_->hasFocus() && !FocusedElement() &&
        state_.board.at(cursor_) != pilkar::ElementState::Absent && !elements_[cursor_]->isHidden())
        Focus(cursor_, Qt::OtherFocusReason);
    ShowFocusFrame();
}

void BoardKeys::ShowFocusFrame()
{
    ElementPicture *focused = FocusedElement();
    if (!focused || focused->isHidden()) {
        background_->setFocusFrame({});
        return;
    }
    const QRect element(background_->mapFromGlobal(focused->mapToGlobal(QPoint(0, 0))),
                        focused->size());
    const int margin = FrameGap + FrameWidth;
    background_->setFocusFrame(element.adjusted(-margin, -margin, margin, margin));
}

bool BoardKeys::ElementKey(ElementPicture *element, int key)
{
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (!ausfuehren_->isHidden() && ausfuehren_->isEnabled())
            ausfuehren_->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    CursorStep step;
    switch (key) {
    case Qt::Key_Left:
        step = CursorStep::Left;
        break;
    case Qt::Key_Right:
        step = CursorStep::Right;
        break;
    case Qt::Key_Up:
        step = CursorStep::Up;
        break;
    case Qt::Key_Down:
        step = CursorStep::Down;
        break;
    case Qt::Key_Home:
        step = CursorStep::RowStart;
        break;
    case Qt::Key_End:
        step = CursorStep::RowEnd;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (refused_)
            refused_();
        return true;
    case Qt::Key_Space:
        // A mark is the click's, with its rules: nothing happens while the computer moves.
        toggle_(element->cell());
        return true;
    default:
        return false;
    }
    // While the computer moves, or in the demo, the board is not the human's to walk.
    if (pilkar::HumanToMove(state_))
        Focus(pilkar::StepCursor(state_.board, element->cell(), step), Qt::OtherFocusReason);
    return true;
}

bool BoardKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto *element = qobject_cast<ElementPicture *>(watched))
            cursor_ = element->cell();
        ShowFocusFrame();
        break;
    case QEvent::FocusOut:
        ShowFocusFrame();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (watched == ausfuehren_) {
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (!tab || (modifiers & ~Qt::ShiftModifier))
                return false;
            if (state_.board.at(cursor_) != pilkar::ElementState::Absent)
                Focus(cursor_,
                      key->key() == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        auto *element = qobject_cast<ElementPicture *>(watched);
        if (!element || (modifiers & ~Qt::ShiftModifier) ||
            ((modifiers & Qt::ShiftModifier) && key->key() != Qt::Key_Backtab))
            return false;
        if (key->isAutoRepeat() && key->key() == Qt::Key_Space)
            return true; // one press, one click
        return ElementKey(element, key->key());
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
