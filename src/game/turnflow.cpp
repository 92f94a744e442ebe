// ComputerTurn and ExecuteMove.
#include "turnflow.h"

namespace pilkar {
namespace {

using enum Indicator;

// Shows the message in the checked language; then the whole game display goes.
void EndGameWithMessage(GameState &state, TurnWindow &window, EndMessage (*message)(Language),
                        bool isDemo)
{
    for (const Language language : {Language::German, Language::English}) {
        if (!window.IsLanguageChecked(language))
            continue;
        window.ShowMessage(message(language));
        if (isDemo)
            state.stopDemo = true;
        window.HideGameDisplay();
    }
}

void RemoveMarkedFromBoard(GameState &state, TurnWindow &window)
{
    RemoveMarked(state.board, [&window](Cell cell) { window.HideElementPicture(cell); });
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

void ComputerTurn(GameState &state, RandomSource &random, TurnWindow &window)
{
    window.HideExecuteButton();
    state.moveChosen = false;
    state.rowCounts = CountRows(state.board);
    ChooseComputerMove(state.board, state.rowCounts, window.CheckedLevel(), random,
                       state.moveChosen, [&window] { window.RefreshElementPictures(); });
    window.RefreshElementPictures();
    if (!PauseOnTheSameGame(state, window))
        return;

    RemoveMarkedFromBoard(state, window);

    if (window.IsShown(SpieltypCM)) {
        window.SetShown(ComputerAmZugLinks, false);
        window.SetShown(SpielerAmZugRechts, true);
    }
    if (window.IsShown(SpieltypMC)) {
        window.SetShown(ComputerAmZugRechts, false);
        window.SetShown(SpielerAmZugLinks, true);
    }
    if (window.IsShown(SpieltypCC)) {
        if (window.IsShown(Computer1AmZug)) {
            window.SetShown(Computer2amZug, true);
            window.SetShown(Computer1AmZug, false);
        } else if (window.IsShown(Computer2amZug)) {
            window.SetShown(Computer1AmZug, true);
            window.SetShown(Computer2amZug, false);
        }
    }

    if (!OneElementLeft(state))
        return;
    const bool againstHuman = window.IsShown(SpieltypMC) || window.IsShown(SpieltypCM);
    EndGameWithMessage(state, window, againstHuman ? HumanLoses : DemoEnds, !againstHuman);
}

void ExecuteMove(GameState &state, RandomSource &random, TurnWindow &window)
{
    // Each pair is (left label, right label); only the pair of the game on has a shown label.
    constexpr std::pair<Indicator, Indicator> pairs[] = {{Spieler1amZug, Spieler2amZug},
                                                         {SpielerAmZugLinks, ComputerAmZugRechts},
                                                         {SpielerAmZugRechts, ComputerAmZugLinks}};
    for (const auto &[left, right] : pairs) {
        const bool leftShown = window.IsShown(left), rightShown = window.IsShown(right);
        if (rightShown && !leftShown) {
            window.SetShown(left, true);
            window.SetShown(right, false);
        } else if (leftShown && !rightShown) {
            window.SetShown(left, false);
            window.SetShown(right, true);
        }
    }

    RemoveMarkedFromBoard(state, window);

    if (OneElementLeft(state)) {
        if (window.IsShown(SpieltypMC) || window.IsShown(SpieltypCM))
            EndGameWithMessage(state, window, HumanWins, false);
        if (window.IsShown(SpieltypMM)) {
            // After the hand-over, player 1's label shows exactly when player 2 just moved.
            const int winner = window.IsShown(Spieler1amZug) ? 2 : 1;
            for (const Language language : {Language::German, Language::English})
                if (window.IsLanguageChecked(language))
                    window.ShowMessage(PlayerWins(winner, language));
            window.HideGameDisplay();
            window.EnableLevelMenu();
        }
    }

    if (window.IsShown(ComputerAmZugLinks) || window.IsShown(ComputerAmZugRechts))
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
    // The tick shows the marks during the pause; there is no redraw of its own here.
    MarkDemoOpening(state.board, random);
    if (!PauseOnTheSameGame(state, window))
        return;
    RemoveMarkedFromBoard(state, window);
    window.SetShown(Computer1AmZug, false);
    window.SetShown(Computer2amZug, true);
}

} // namespace pilkar
