// The random-play campaign: seeded sequences of everything a user can do to the main window,
// played on a real Form1, with the game's invariants checked after every step.
#pragma once

#include <cstdint>
#include <functional>
#include <QString>
#include <vector>

class Form1;

namespace campaign {

// What the user does. The same step means different things in different situations: while a
// message box, the preferences dialog or the information window is in front, every step is an
// action on that window, since nothing else can be reached.
enum class Kind : std::uint8_t {
    Element,            // a click on an element picture, through the window
    Execute,            // a click on the execute button, through the window
    ElementThenExecute, // an element click and a click on the button shown before it, one pass
    Key,                // Return, keypad Enter or Space on the focused widget
    Menu,               // a menu entry chosen with the mouse
    Shortcut,           // a menu entry's shortcut on the active window
    HelpWindow,         // one of the ways to close a help window
    Activate,           // the user brings the main window to the front
    Quit,               // the end of the program; only ever the last step
    Undo,               // "Zug zurücknehmen", by its menu entry or its key
    Redo,               // "Zug wiederholen", likewise
    Hint,               // "Tipp", likewise
};

struct Step
{
    Kind kind;
    std::uint32_t arg; // picks the target and the way, modulo what the situation offers
    // Given at once after the previous step, in the middle of the computer's move if one is due;
    // a step not nested waits until that move has come.
    bool nested = false;
    friend bool operator==(const Step &, const Step &) = default;
};

// The first `count` steps drawn from `seed`; a longer list starts with the shorter one.
std::vector<Step> Steps(std::uint32_t seed, int count);

// The steps as text, one short token each, for a failure report and a regression test.
QString Describe(const std::vector<Step> &steps);
// The inverse of Describe.
std::vector<Step> Parse(const QString &text);

// What a run went through, to see that it reached the places it is meant to.
struct Stats
{
    int moves = 0;           // moves seen on the board, the computer's and the humans'
    int gamesEnded = 0;      // games that went back to no game shown
    int nestedSteps = 0;     // steps given at once after the one before
    int inComputerTurn = 0;  // nested steps given while a computer move was due
    int newGamesInPause = 0; // game commands among them
    int languageInPause = 0; // language switches among them
    int deepest = 0;         // the most steps running inside each other at once (1: none nests)
    int boxSteps = 0;        // steps on a message box
    int dialogSteps = 0;     // steps on the preferences dialog
    int infoSteps = 0;       // steps on the information window
    int networkSteps = 0;    // steps on the network game's dialog
    int executes = 0;        // executed moves of a human
    int undone = 0;          // moves taken back, and taken again, as the campaign expected
    int redone = 0;
    int hints = 0; // hints shown
    int blockedClicks = 0;   // clicks on the main window while a box held it
    Stats &operator+=(const Stats &o);
    QString Summary() const;
};

struct Outcome
{
    bool failed = false;
    int failedStep = -1; // index of the step after which a check failed
    QString message;
    int stepsRun = 0;
    Stats stats;
    std::uint64_t trace = 0;  // a digest of the state after each step, to compare two replays
    bool quitting = false;    // the program was ending when the last step returned
    bool allReturned = false; // every step, nested or not, returned
};

// The computer's pause. Play cuts it short between steps; one that never ends on its own keeps a
// replay exact on a slow machine too, where a row of nested steps can outlast the designed pause.
// The end of the program, waiting inside a demo, needs a short one.
struct Durations
{
    int reactingMs = 3600 * 1000;
    int drawingOnlyMs = 0;
};

// Plays `steps` on a fresh main window seeded with `seed` (and a fresh settings folder) and
// checks after every step. Must run inside a QApplication; without a Quit step it leaves no
// window behind.
// `look` sees the window after the last step, before it goes.
Outcome Play(std::uint32_t seed, const std::vector<Step> &steps, Durations durations = {},
             const std::function<void(const Form1 &)> &look = {});

struct QuitOutcome
{
    Outcome outcome;
    int exitCode = -1;      // what the application's event loop returned
    bool quitAsked = false; // the Quit step ran
    qint64 msToExit = 0;    // from the Quit step to the end of the event loop
    QString situation;      // where the Quit step ran
};

// As Play, but the steps end with a Quit step and run inside the application's own event loop,
// which the program's end has to leave; returns after it has.
QuitOutcome PlayAndQuit(std::uint32_t seed, const std::vector<Step> &steps,
                        Durations durations = {});

// The shortest prefix of `steps` that still fails, then as many steps left out as keep it
// failing, within `budget` replays.
std::vector<Step> Shrink(std::uint32_t seed, std::vector<Step> steps, int budget = 400);

} // namespace campaign
