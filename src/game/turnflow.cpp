// The sequences of the game: new games, the computer's turn, the executed move and the demo.
#include "turnflow.h"

namespace pilkar {
namespace {

Side Other(Side side)
{
    return side == Side::First ? Side::Second : Side::First;
}

bool AgainstTheComputer(const GameState &state)
{
    return state.type == GameType::MC || state.type == GameType::CM;
}

// Shows the message while the last move is still on screen; once it is closed the whole game
// display goes. A game started while the message was open is left alone.
void EndGameWithMessage(GameState &state, TurnWindow &window, const EndMessage &message)
{
    const int game = state.game;
    const bool isDemo = state.type == GameType::CC;
    window.ShowMessage(message);
    if (state.game != game)
        return;
    if (isDemo)
        state.stopDemo = true;
    state.type = GameType::None;
    window.ShowState();
}

// Waits while the marks are shown. False when a new game was laid out meanwhile or the program
// is ending: the move then belongs to a board that is gone and is dropped.
bool PauseOnTheSameGame(GameState &state, TurnWindow &window)
{
    const int game = state.game;
    window.Pause();
    return state.game == game && !state.quitting;
}

bool OneElementLeft(GameState &state)
{
    state.rowCounts = CountRows(state.board);
    if (state.rowCounts.total() == 1)
        state.gameOver = true;
    return state.gameOver;
}

} // namespace

bool ToggleMark(GameState &state, Cell cell)
{
    // While the computer is to move the board is its own: a click then would add to its move.
    if (!HumanToMove(state))
        return false;
    ElementState &element = state.board.at(cell);
    if (element == ElementState::Absent)
        return false;
    element = element == ElementState::Marked ? ElementState::Present : ElementState::Marked;
    return true;
}

void StartGame(GameState &state, GameType type)
{
    switch (type) {
    case GameType::MC:
    case GameType::CM:
        state.stopDemo = true;
        state.demoEntryEnabled = true;
        state.levelMenuEnabled = true;
        break;
    case GameType::MM:
        // The demo entry is left as it is: a demo stopped by this game enables it at its end.
        state.stopDemo = true;
        state.levelMenuEnabled = false;
        break;
    case GameType::CC:
        state.demoEntryEnabled = false;
        state.stopDemo = false;
        state.levelMenuEnabled = false;
        break;
    case GameType::None:
        return;
    }
    state.gameOver = false;
    ++state.game;
    FillBoard(state.board);
    state.type = type;
    state.toMove = Side::First;
}

void NewGame(GameState &state, GameType type, RandomSource &random, TurnWindow &window)
{
    if (state.quitting)
        return;
    StartGame(state, type);
    window.ShowState();
    if (type == GameType::CM)
        ComputerTurn(state, random, window);
    else if (type == GameType::CC)
        PlayDemo(state, random, window);
}

void ComputerTurn(GameState &state, RandomSource &random, TurnWindow &window)
{
    // The strategy never empties the board, but only on a board with two or more elements.
    if (state.quitting || !ComputerToMove(state) || CountRows(state.board).total() < 2)
        return;
    state.moveChosen = false;
    state.rowCounts = CountRows(state.board);
    ChooseComputerMove(state.board, state.rowCounts, window.CheckedLevel(), random,
                       state.moveChosen);
    window.ShowState();
    if (!PauseOnTheSameGame(state, window))
        return;

    RemoveMarked(state.board);
    switch (state.type) {
    case GameType::CM:
        state.toMove = Side::Second;
        break;
    case GameType::MC:
        state.toMove = Side::First;
        break;
    case GameType::CC:
        state.toMove = Other(state.toMove);
        break;
    case GameType::MM:
    case GameType::None:
        break;
    }
    window.ShowState();

    if (!OneElementLeft(state))
        return;
    const Language language = window.CheckedLanguage();
    EndGameWithMessage(state, window,
                       AgainstTheComputer(state) ? HumanLoses(language) : DemoEnds(language));
}

void ExecuteMove(GameState &state, RandomSource &random, TurnWindow &window)
{
    if (state.quitting || !ExecuteAllowed(state))
        return;
    state.toMove = Other(state.toMove);
    RemoveMarked(state.board);
    window.ShowState();

    if (OneElementLeft(state)) {
        const Language language = window.CheckedLanguage();
        if (AgainstTheComputer(state)) {
            EndGameWithMessage(state, window, HumanWins(language));
        } else if (state.type == GameType::MM) {
            // After the hand-over, player 1 is to move exactly when player 2 just moved.
            const int winner = state.toMove == Side::First ? 2 : 1;
            const int game = state.game;
            EndGameWithMessage(state, window, PlayerWins(winner, language));
            if (state.game == game) {
                state.levelMenuEnabled = true;
                window.ShowState();
            }
        }
        return;
    }

    if (AgainstTheComputer(state))
        ComputerTurn(state, random, window);
}

void MarkDemoOpening(Board &board, RandomSource &random)
{
    const int row = random.RandomInteger(3);
    const int count = random.RandomInteger(3);
    for (int marked = 0; marked < count; ++marked) {
        for (int pos = RowLength[row - 1]; pos >= 1; --pos) {
            if (board.at(row, pos) == ElementState::Present) {
                board.at(row, pos) = ElementState::Marked;
                break;
            }
        }
    }
}

void DemoOpeningMove(GameState &state, RandomSource &random, TurnWindow &window)
{
    MarkDemoOpening(state.board, random);
    window.ShowState();
    if (!PauseOnTheSameGame(state, window))
        return;
    RemoveMarked(state.board);
    state.toMove = Side::Second;
    window.ShowState();
}

void PlayDemo(GameState &state, RandomSource &random, TurnWindow &window)
{
    DemoOpeningMove(state, random, window);
    // A new game or the end of the program stops the demo; it is tested again right before
    // each move, so no demo move runs on the board of a game started meanwhile.
    while (!state.stopDemo && !state.quitting) {
        window.ProcessEvents();
        if (state.stopDemo || state.quitting)
            break;
        ComputerTurn(state, random, window);
        window.ProcessEvents();
    }
    state.demoEntryEnabled = true;
    state.levelMenuEnabled = true;
    window.ShowState();
}

} // namespace pilkar
