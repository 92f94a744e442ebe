// BoardAccess: names, marks and the board's description, set only where they change, so that
// each change reaches assistive technology as one event; and the news of each change said once.
#include "boardaccess.h"

#include "announcer.h"
#include "elementpicture.h"
#include "game/boardwords.h"

#include <QLabel>
#include <QShortcut>
#include <QWidget>

namespace {

QString Text(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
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

QString BoardAccess::TurnText() const
{
    for (const pilkar::LabelScheme &scheme : pilkar::LabelSchemeTable) {
        if (scheme.type != state_.type)
            continue;
        const pilkar::Indicator side =
            state_.toMove == pilkar::Side::First ? scheme.firstSide : scheme.secondSide;
        const std::string_view name = pilkar::IndicatorName(side);
        if (const auto *label = gameFrame_->parentWidget()->findChild<QLabel *>(
                QString::fromLatin1(name.data(), qsizetype(name.size()))))
            return label->text();
    }
    return {};
}

void BoardAccess::Say(const QString &text)
{
    announcer_->Say(text);
}

void BoardAccess::Show(const pilkar::GameState &state, pilkar::Language language)
{
    std::optional<Move> taken;
    for (const pilkar::Cell cell : pilkar::RealCells) {
        ElementPicture *element = elements_[cell];
        const QString name = Text(pilkar::ElementName(cell, language));
        if (element->accessibleName() != name)
            element->setAccessibleName(name);
        element->SetMarked(state.board.at(cell) == pilkar::ElementState::Marked);
        if (state_.board.at(cell) != pilkar::ElementState::Absent &&
            state.board.at(cell) == pilkar::ElementState::Absent) {
            if (!taken)
                taken = Move{cell.row, 0};
            ++taken->taken;
        }
    }
    const bool newGame = !shownOnce_ || state.game != state_.game;
    const bool computerMoved = !newGame && taken && pilkar::ComputerToMove(state_);
    if (newGame)
        computerMove_.reset(); // a fresh board: nothing was taken from it yet
    else if (taken)
        computerMove_ = computerMoved ? taken : std::nullopt;

    QString description = Text(pilkar::BoardSummary(state.board, language));
    if (computerMove_)
        description.prepend(Text(pilkar::ComputerMoveText(computerMove_->row,
                                                          computerMove_->taken, language)) +
                            QLatin1Char(' '));
    if (gameFrame_->accessibleDescription() != description)
        gameFrame_->setAccessibleDescription(description);

    const bool twoRowsBefore = pilkar::MarksInTwoRows(state_.board);
    state_ = state;
    language_ = language;
    shownOnce_ = true;
    if (!pilkar::GameShown(state))
        return;

    // One utterance for each change: the move, what it left and whose turn it is now are said
    // together, so that a screen reader never reads one notification's text for another's.
    QString news;
    if (newGame) {
        news = TurnText();
    } else if (taken) {
        if (computerMoved)
            news = Text(pilkar::ComputerMoveText(taken->row, taken->taken, language) + " " +
                        pilkar::RemainingText(state.board, language));
        // With one element left the game is over, and its end message says so.
        if (pilkar::CountRows(state.board).total() > 1)
            news += (news.isEmpty() ? QString() : QStringLiteral(" ")) + TurnText();
    } else if (!twoRowsBefore && pilkar::MarksInTwoRows(state.board)) {
        news = Text(pilkar::TwoRowsText(language));
    }
    Say(news);
}

void BoardAccess::ReadBoard()
{
    if (!pilkar::GameShown(state_))
        return;
    QString text = Text(pilkar::BoardSummary(state_.board, language_)) + QLatin1Char('.');
    if (const QString turn = TurnText(); !turn.isEmpty())
        text += QLatin1Char(' ') + turn;
    Say(text);
}

void BoardAccess::ExplainRefusal()
{
    if (pilkar::HumanToMove(state_) && pilkar::MarksInTwoRows(state_.board))
        Say(Text(pilkar::TwoRowsText(language_)));
}
