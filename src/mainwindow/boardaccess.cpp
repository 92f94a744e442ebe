// BoardAccess: names, marks and the board's description, set only where they change, so that
// each change reaches assistive technology as one event; and the news of each change said once.
#include "boardaccess.h"

#include "design/announcer.h"
#include "elementpicture.h"
#include "game/boardwords.h"
#include "language/texts.h"

#include <QShortcut>
#include <QWidget>

namespace {

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The move of whoever plays the other side at this screen: the computer, or the other machine's
// player.
std::string MoveText(const pilkar::GameState &state, int row, int taken, pilkar::Language language)
{
    return pilkar::NetworkGameOn(state) ? pilkar::PeerMoveText(state, row, taken, language)
                                        : pilkar::ComputerMoveText(row, taken, language);
}

} // namespace

BoardAccess::BoardAccess(const ElementGrid &elements, QWidget *gameFrame)
    : elements_(elements), gameFrame_(gameFrame),
      // Beside the board frame, not in it: the frame is hidden with no game on.
      announcer_(new Announcer(gameFrame->parentWidget()))
{
    auto *read = new QShortcut(QKeySequence(ReadBoardKey), gameFrame->window());
    read->setObjectName(QStringLiteral("ReadBoardShortcut"));
    QObject::connect(read, &QShortcut::activated, read, [this] { ReadBoard(); });
}

void BoardAccess::Show(const pilkar::GameState &state, pilkar::Language language,
                       const pilkar::Announcement &announcement, const QString &hint)
{
    if (announcement.change == pilkar::Change::NewGame ||
        announcement.change == pilkar::Change::Undone ||
        announcement.change == pilkar::Change::Redone) {
        otherMove_.reset(); // a fresh board: nothing was taken from it yet
    } else if (announcement.change == pilkar::Change::MoveTaken) {
        const auto &taken = announcement.taken;
        if (taken && taken->player != pilkar::Player::Human)
            otherMove_ = Move{taken->move.row, taken->move.Count()};
        else
            otherMove_.reset();
    }
    for (const pilkar::Cell cell : pilkar::RealCells) {
        ElementPicture *element = elements_[cell];
        const QString name = Utf8(pilkar::ElementName(cell, language));
        if (element->accessibleName() != name)
            element->setAccessibleName(name);
        element->setMarked(state.board.at(cell) == pilkar::ElementState::Marked);
    }

    QString description = Utf8(pilkar::BoardSummary(state.board, language));
    if (otherMove_)
        description.prepend(Utf8(MoveText(state, otherMove_->row, otherMove_->taken, language)) +
                            QLatin1Char(' '));
    if (gameFrame_->accessibleDescription() != description)
        gameFrame_->setAccessibleDescription(description);

    const QString news = News(state, language, announcement, hint);
    state_ = state;
    language_ = language;
    Say(news);
}

// One utterance for each change: the move, what it left and whose turn it is now are said
// together, so that a screen reader never reads one notification's text for another's.
QString BoardAccess::News(const pilkar::GameState &state, pilkar::Language language,
                          const pilkar::Announcement &announcement, const QString &hint) const
{
    if (!pilkar::GameShown(state))
        return {};
    switch (announcement.change) {
    case pilkar::Change::NewGame:
        return Utf8(pilkar::TurnText(state, language));
    case pilkar::Change::MoveTaken: {
        QStringList news;
        const auto &taken = announcement.taken;
        const bool computer = taken && taken->player == pilkar::Player::Computer;
        // The computer's move and the other player's are said as they come, with what they left;
        // the own move only hands on the turn ("Anna am Zug").
        if (taken && taken->player != pilkar::Player::Human)
            news << Utf8(MoveText(state, taken->move.row, taken->move.Count(), language))
                 << Utf8(pilkar::RemainingText(state.board, language));
        // Once the game is over no turn is handed on: its end message says how it ended.
        const QString turn = Utf8(pilkar::TurnText(state, language));
        news << turn;
        news.removeAll(QString());
        QString said = news.join(QLatin1Char(' '));
        // The focus may have moved on from an element the computer took, and a screen reader
        // tells no focus that moves while it speaks: the news ends with where it is now.
        if (computer && !turn.isEmpty())
            if (const ElementPicture *focused = FocusedElement())
                said += QStringLiteral(". ") + Utf8(pilkar::FocusText(focused->cell(), language));
        return said;
    }
    case pilkar::Change::Undone:
    case pilkar::Change::Redone: {
        const bool undone = announcement.change == pilkar::Change::Undone;
        QStringList news{
            Utf8(std::string(pilkar::Text(
                undone ? pilkar::TextId::SaidUndone : pilkar::TextId::SaidRedone, language))),
            Utf8(pilkar::RemainingText(state.board, language)),
            Utf8(pilkar::TurnText(state, language))};
        news.removeAll(QString());
        return news.join(QLatin1Char(' '));
    }
    case pilkar::Change::Hint:
        return hint;
    case pilkar::Change::Marks:
        // Said once, when the second row gets a mark; the computer's own marks never do.
        if (pilkar::HumanToMove(state) && !pilkar::MarksInTwoRows(state_.board) &&
            pilkar::MarksInTwoRows(state.board))
            return Utf8(pilkar::TwoRowsText(language));
        return {};
    default:
        return {};
    }
}

const ElementPicture *BoardAccess::FocusedElement() const
{
    for (const pilkar::Cell cell : pilkar::RealCells)
        if (elements_[cell]->hasFocus())
            return elements_[cell];
    return nullptr;
}

void BoardAccess::Say(const QString &text)
{
    announcer_->Say(text);
}

void BoardAccess::ReadBoard()
{
    if (!pilkar::GameShown(state_))
        return;
    QString text = Utf8(pilkar::BoardSummary(state_.board, language_)) + QLatin1Char('.');
    if (const QString turn = Utf8(pilkar::TurnText(state_, language_)); !turn.isEmpty())
        text += QLatin1Char(' ') + turn;
    Say(text);
}

void BoardAccess::ExplainRefusal()
{
    if (pilkar::HumanToMove(state_) && pilkar::MarksInTwoRows(state_.board))
        Say(Utf8(pilkar::TwoRowsText(language_)));
}
