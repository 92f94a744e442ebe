// The campaign's steps, how each reaches the window in every situation, and the checks against
// the campaign's own picture of the game: the game command it gave, the moves it saw taken.
#include "campaign.h"

#include "game/gamestate.h"
#include "game/turnflow.h"
#include "mainwindow/picturebox.h"
#include "support/testsupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <set>

namespace campaign {
namespace {

using pilkar::ElementState;
using pilkar::GameState;

// splitmix64: the same numbers on every platform and library, unlike std's distributions.
class Generator
{
public:
    explicit Generator(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
    {
    }
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return int(Next() % std::uint64_t(n)); }

private:
    std::uint64_t state_;
};

// How often each kind is drawn, in percent. Element clicks and the execute paths dominate so that
// games get played to their end; the menus start new games often enough to keep nesting them.
constexpr std::pair<Kind, int> Weights[] = {
    {Kind::Element, 36},   {Kind::Execute, 12}, {Kind::ElementThenExecute, 5},
    {Kind::Key, 9},        {Kind::Menu, 18},    {Kind::Shortcut, 10},
    {Kind::HelpWindow, 3}, {Kind::Activate, 3}, {Kind::Undo, 2},
    {Kind::Redo, 1},       {Kind::Hint, 1},
};
// The entries that take moves back and again and give the hint; the menu and shortcut steps
// leave them to steps of their own, so the replays of those steps stay as they were.
constexpr const char *LearningEntries[] = {"mnuSpielZurueck", "mnuSpielWiederholen",
                                           "mnuSpielTipp"};
constexpr int NestedPercent = 30;
// A step that has not returned, or a computer move that has not come, after this long is a hang
// (a demo that never ends, say).
constexpr qint64 HangMs = 60000; // a step that takes this long hangs, even on a busy machine

// The games as a player knows them: the command that starts one, its type label, and the turn
// labels of the side that moves first and of the other.
struct SeenGame
{
    const char *command;
    const char *typeLabel;
    const char *firstSide;
    const char *secondSide;
    bool computerFirst, computerSecond;
};
constexpr SeenGame SeenGames[] = {
    {"mnuSpielMC", "SpieltypMC", "SpielerAmZugLinks", "ComputerAmZugRechts", false, true},
    {"mnuSpielCM", "SpieltypCM", "ComputerAmZugLinks", "SpielerAmZugRechts", true, false},
    {"mnuSpielMM", "SpieltypMM", "Spieler1amZug", "Spieler2amZug", false, false},
    {"mnuSpielDemo", "SpieltypCC", "Computer1AmZug", "Computer2amZug", true, true},
};
constexpr const char *AllLabels[] = {
    "SpieltypMM",        "SpieltypMC",         "SpieltypCM",         "SpieltypCC",
    "Spieler1amZug",     "Spieler2amZug",      "Computer1AmZug",     "Computer2amZug",
    "SpielerAmZugLinks", "SpielerAmZugRechts", "ComputerAmZugLinks", "ComputerAmZugRechts"};

const SeenGame *GameOfCommand(const QString &entry)
{
    for (const SeenGame &game : SeenGames)
        if (entry == QLatin1String(game.command))
            return &game;
    return nullptr;
}

constexpr char Letters[] = "EXTKMSHAQZYI";

const char *const StyleOptions[] = {"PrefZufall",  "PrefArctic",  "PrefClassic",  "PrefEgypt",
                                    "PrefEmerald", "PrefFantasy", "PrefHighTech", "PrefOcean",
                                    "PrefSpace",   "PrefTime",    "PrefWalhalla"};

QWidget *VisibleWindow(const char *name)
{
    return testsupport::ShownWindow(name);
}

QMessageBox *OpenMessageBox()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        return box;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            return box;
    return nullptr;
}

QWidget *HelpWindow(std::uint32_t arg)
{
    QWidget *dt = VisibleWindow("HilfeDt");
    QWidget *eng = VisibleWindow("HilfeEng");
    if (dt && eng)
        return arg % 2 ? eng : dt;
    return dt ? dt : eng;
}

// What a window manager's close button sends.
void WindowManagerClose(QWidget *window)
{
    window->winId();
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// Keys reach the program through its active window, which hands them to the shortcuts or to
// its focus widget; with none of its windows active they go to some other program.
QWindow *KeyWindow()
{
    QWidget *window = QApplication::activeWindow();
    return window && window->isVisible() ? window->windowHandle() : nullptr;
}

// The menus an action lies in are all enabled: only then can the mouse reach it.
bool Reachable(const QAction *action)
{
    for (QObject *object : action->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(object))
            if (!menu->menuAction()->isEnabled() || !Reachable(menu->menuAction()))
                return false;
    return true;
}

int NonAbsent(const pilkar::Board &board)
{
    int n = 0;
    for (const pilkar::Cell cell : pilkar::RealCells)
        n += board.at(cell) != ElementState::Absent;
    return n;
}

class Runner : public QObject
{
public:
    Runner(Form1 &form, const std::vector<Step> &steps) : form_(form), steps_(steps)
    {
        for (QAction *action : form.findChildren<QAction *>()) {
            const QString name = action->objectName();
            if (!name.startsWith(QLatin1String("mnu")) || action->isSeparator() || action->menu() ||
                name == QLatin1String("mnuProgrammBeenden") ||
                // The statistics window changes nothing of the game; left out, the campaigns
                // written down before it came choose the same entries as they did.
                name == QLatin1String("mnuExtrasStatistik") ||
                std::any_of(std::begin(LearningEntries), std::end(LearningEntries),
                            [&name](const char *entry) { return name == QLatin1String(entry); }))
                continue;
            entries_.push_back(action);
            if (!action->shortcut().isEmpty())
                shortcuts_.push_back(action);
        }
        const auto byName = [](QAction *a, QAction *b) {
            return a->objectName() < b->objectName();
        };
        std::sort(entries_.begin(), entries_.end(), byName);
        std::sort(shortcuts_.begin(), shortcuts_.end(), byName);
        TakeSnapshot();
        // A fresh board is the game the last game command asked for, its first side to move.
        connect(&form_, &Form1::changed, this, [this](const pilkar::Announcement &a) {
            if (a.change != pilkar::Change::NewGame)
                return;
            seen_ = asked_;
            seenSide_ = pilkar::Side::First;
            seenOver_ = false;
            ++gamesStarted_;
            TakeSnapshot();
            seenHistory_ = {{Cleared(snapshot_), seenSide_}};
            seenAt_ = 0;
        });
        watchdog_.setInterval(250);
        connect(&watchdog_, &QTimer::timeout, this, [this] {
            if (depth_ > 0 && stepClock_.elapsed() > HangMs) {
                qCritical("campaign: step %d has not returned after %lld ms", current_ + 1, HangMs);
                qFatal("campaign hang: replay the steps up to %d: %s", current_ + 1,
                       qPrintable(Describe({steps_.begin(), steps_.begin() + current_ + 1})));
            }
        });
        watchdog_.start();
    }

    Outcome RunAll()
    {
        while (next_ < int(steps_.size()) && !out_.failed) {
            // A step not marked nested waits until the computer's move, if one is due, has come;
            // a nested one is given at once, in the middle of it.
            if (!steps_[std::size_t(next_)].nested)
                Settle();
            stepClock_.start();
            RunStep(next_);
        }
        out_.allReturned = depth_ == 0;
        out_.quitting = form_.quitting();
        return out_;
    }

    qint64 quitStarted() const { return quitStarted_; }
    bool quitWaiting() const { return quitWaiting_; }
    QString quitSituation() const { return quitSituation_; }

protected:
    // Every event is a moment at which the window may have changed the board: each move is seen
    // on its own, even when one command plays several.
    bool eventFilter(QObject *, QEvent *) override
    {
        CheckMove();
        return false;
    }

private:
    // Lets the event loop run until no computer move is due any more and the message of a game
    // that ended is open (or a message box asks for an answer, or the program ends). The pause is
    // cut short here, so the steps a replay gives in the middle of it meet the same board every
    // time, however fast the machine.
    void Settle()
    {
        auto *step = testsupport::Find<QTimer>(&form_, "ComputerStep");
        // What waits now (window activations, deferred deletions) is handled before the step,
        // as a player's next action comes after the window has caught up.
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        while ((pilkar::ComputerToMove(form_.game()) || form_.endMessageWaiting()) &&
               !OpenMessageBox() && !form_.quitting() && !out_.failed) {
            if (clock.elapsed() > HangMs) {
                Fail(current_, QStringLiteral("the computer's move or the end message never came"));
                return;
            }
            if (step && step->isActive() && step->remainingTime() > 0)
                step->start(0);
            QTest::qWait(1);
        }
        // A message that has just opened takes the keys once the window system made it active;
        // the player's next key comes after that.
        if (QMessageBox *box = OpenMessageBox(); box && QApplication::activeWindow() != box) {
            const bool active =
                QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 1000);
            Trace(active ? QStringLiteral("the message box became active")
                         : QStringLiteral("the message box did not become active"));
        }
    }

    void RunStep(int k)
    {
        next_ = k + 1;
        const int outer = current_;
        current_ = k;
        ++depth_;
        out_.stats.deepest = std::max(out_.stats.deepest, depth_);
        const Step &step = steps_[std::size_t(k)];
        Trace(QStringLiteral("%1, %2").arg(Describe({step}),
                                           pilkar::ComputerToMove(form_.game())
                                               ? QStringLiteral("the computer to move")
                                               : QStringLiteral("nothing due")));
        out_.stats.nestedSteps += step.nested;
        // A nested step while the computer is to move runs inside its pause or the demo.
        inPause_ = step.nested && pilkar::ComputerToMove(form_.game()) && !OpenMessageBox();
        out_.stats.inComputerTurn += inPause_;
        Perform(step);
        --depth_;
        if (!out_.failed && !form_.quitting())
            Check(k);
        Digest();
        out_.stepsRun = std::max(out_.stepsRun, k + 1);
        current_ = outer;
    }

    bool MainUsable() const { return form_.isVisible() && form_.isEnabled(); }

    QPoint Centre(QWidget *widget) const { return widget->mapTo(&form_, widget->rect().center()); }

    // A click through the window: the widget under the pointer gets it, as with a real mouse.
    void ClickAt(QPoint where)
    {
        if (!form_.isVisible())
            return;
        if (tracing_) {
            QWidget *under = form_.childAt(where);
            Trace(QStringLiteral("click on %1").arg(under ? under->objectName() : QString()));
        }
        QTest::mouseClick(form_.windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWindow *window = KeyWindow();
        if (!window)
            return;
        if (tracing_) {
            QObject *focus = window->focusObject();
            Trace(QStringLiteral("key %1 on %2 in %3")
                      .arg(QKeySequence(key | modifiers).toString(),
                           focus ? focus->objectName() : QString(), window->objectName()));
        }
        QTest::keyClick(window, key, modifiers);
    }

    void CloseBox(QWidget *window)
    {
        Trace(QStringLiteral("window manager closes %1").arg(window->objectName()));
        WindowManagerClose(window);
    }

    void Trace(const QString &what) const
    {
        if (tracing_)
            std::fprintf(stderr, "step %d (depth %d): %s\n", current_ + 1, depth_,
                         qPrintable(what));
    }

    pilkar::Cell ChooseCell(std::uint32_t arg) const
    {
        const GameState &state = form_.game();
        std::vector<pilkar::Cell> inMarkedRows;
        for (const pilkar::Cell cell : pilkar::RealCells) {
            bool rowMarked = false;
            for (int pos = 1; pos <= pilkar::RowLength[std::size_t(cell.row - 1)]; ++pos)
                rowMarked |= state.board.at(cell.row, pos) == ElementState::Marked;
            if (rowMarked && state.board.at(cell) != ElementState::Absent)
                inMarkedRows.push_back(cell);
        }
        if ((arg & 1) && !inMarkedRows.empty())
            return inMarkedRows[(arg >> 1) % inMarkedRows.size()];
        return pilkar::RealCells[(arg >> 1) % pilkar::RealCells.size()];
    }

    void Perform(const Step &step)
    {
        const std::uint32_t arg = step.arg;
        if (step.kind == Kind::Quit) {
            Quit(arg);
            return;
        }
        if (QMessageBox *box = OpenMessageBox()) {
            ++out_.stats.boxSteps;
            if (ClickBlockedMain(box, arg))
                AnswerBox(box, arg);
            return;
        }
        if (QWidget *dialog = VisibleWindow("Form3")) {
            ++out_.stats.dialogSteps;
            PreferencesAction(dialog, arg);
            return;
        }
        if (QWidget *info = VisibleWindow("Form2")) {
            ++out_.stats.infoSteps;
            if (ClickBlockedMain(info, arg))
                InfoAction(info, arg);
            return;
        }
        if (QWidget *network = VisibleWindow("Form5")) {
            ++out_.stats.networkSteps;
            if (ClickBlockedMain(network, arg))
                NetworkDialogAction(network, arg);
            return;
        }
        switch (step.kind) {
        case Kind::Element:
            ClickAt(Centre(testsupport::Element(form_, ChooseCell(arg))));
            break;
        case Kind::Execute:
            ClickAt(Centre(testsupport::ExecuteButton(form_)));
            break;
        case Kind::ElementThenExecute: {
            // The second click was aimed at the button while it was shown and arrives in the
            // same pass as the first: it reaches the button even if the first click hid it.
            QPushButton *button = testsupport::ExecuteButton(form_);
            const bool shown = button->isVisible();
            ClickAt(Centre(testsupport::Element(form_, ChooseCell(arg))));
            if (shown) {
                Trace(QStringLiteral("click on Ausfuehren in the same pass"));
                QTest::mouseClick(button, Qt::LeftButton);
            }
            break;
        }
        case Kind::Key: {
            static constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Enter, Qt::KeypadModifier},
                {Qt::Key_Space, Qt::NoModifier}};
            const auto &[key, modifiers] = keys[arg % 3];
            Press(key, modifiers);
            break;
        }
        case Kind::Menu: {
            QAction *entry = entries_[arg % entries_.size()];
            // The mouse reaches a menu only in the shown, enabled main window; a disabled entry
            // is chosen anyway, to see it does nothing.
            if (MainUsable() && (!entry->isEnabled() || Reachable(entry))) {
                Trace(QStringLiteral("menu %1%2")
                          .arg(entry->objectName(),
                               entry->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
                Asking(entry);
                entry->trigger();
            }
            break;
        }
        case Kind::Shortcut: {
            QAction *entry = shortcuts_[arg % shortcuts_.size()];
            const QKeySequence sequence = entry->shortcut();
            Asking(entry);
            Press(sequence[0].key(), sequence[0].keyboardModifiers());
            break;
        }
        case Kind::HelpWindow:
            if (QWidget *help = HelpWindow(arg)) {
                switch ((arg >> 1) % 3) {
                case 0:
                    CloseBox(help);
                    break;
                case 1:
                    Press(Qt::Key_Escape);
                    break;
                default:
                    Trace(QStringLiteral("close() %1").arg(help->objectName()));
                    help->close();
                }
            }
            break;
        case Kind::Activate:
            if (form_.isVisible()) {
                form_.activateWindow();
                QApplication::setActiveWindow(&form_);
            }
            break;
        case Kind::Quit:
            break;
        case Kind::Undo:
        case Kind::Redo:
        case Kind::Hint: {
            QAction *entry = testsupport::Find<QAction>(
                &form_, LearningEntries[int(step.kind) - int(Kind::Undo)]);
            askedLearning_ = step.kind;
            if (arg % 2 == 0) {
                if (MainUsable() && (!entry->isEnabled() || Reachable(entry))) {
                    undoExpected_ = step.kind == Kind::Undo && entry->isEnabled();
                    Trace(QStringLiteral("menu %1%2")
                              .arg(entry->objectName(),
                                   entry->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
                    entry->trigger();
                }
            } else {
                const QKeySequence sequence = entry->shortcut();
                Press(sequence[0].key(), sequence[0].keyboardModifiers());
            }
            break;
        }
        }
    }

    static pilkar::Board Cleared(const pilkar::Board &board)
    {
        return pilkar::WithMarks(board, pilkar::Move{});
    }

    // Whether the campaign's game has the human here to move at `side`.
    bool HumanSide(pilkar::Side side) const
    {
        return seen_ &&
               !(side == pilkar::Side::First ? seen_->computerFirst : seen_->computerSecond);
    }
    bool UndoGame() const
    {
        return seen_ && !seenOver_ && std::strcmp(seen_->command, "mnuSpielDemo") != 0;
    }
    // Where undo and redo lead, as the campaign expects them: back to the last position before
    // this one with the human to move, forward to the next such one or the last.
    std::optional<std::size_t> UndoTarget() const
    {
        if (!UndoGame())
            return std::nullopt;
        for (std::size_t j = seenAt_; j-- > 0;)
            if (HumanSide(seenHistory_[j].side))
                return j;
        return std::nullopt;
    }
    std::optional<std::size_t> RedoTarget() const
    {
        if (!UndoGame() || seenAt_ + 1 >= seenHistory_.size())
            return std::nullopt;
        std::size_t j = seenAt_ + 1;
        while (j + 1 < seenHistory_.size() && !HumanSide(seenHistory_[j].side))
            ++j;
        return j;
    }

    // The command about to be given; what it starts, if it reaches the window, is that game.
    void Asking(QAction *entry)
    {
        if (const SeenGame *game = GameOfCommand(entry->objectName())) {
            asked_ = game;
            out_.stats.newGamesInPause += inPause_;
        }
        const QString name = entry->objectName();
        if (name.startsWith(QLatin1String("mnuExtrasSprache")))
            out_.stats.languageInPause += inPause_;
    }

    // In a quarter of the steps on a box, a click on the main window it holds comes first: the
    // window manager activates that window, and the box must then have the keyboard again for
    // the action that follows. False when it does not, which fails the run.
    bool ClickBlockedMain(QWidget *box, std::uint32_t arg)
    {
        if ((arg >> 24) % 4 != 0 || !form_.isVisible())
            return true;
        ++out_.stats.blockedClicks;
        Trace(QStringLiteral("click on the main window behind %1").arg(box->objectName()));
        // Through the window system, as a window manager's activation comes.
        form_.windowHandle()->requestActivate();
        // Within the campaign's own limit of a step.
        if (QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, HangMs / 2))
            return true;
        Fail(current_, QStringLiteral("after a click on the main window %1 does not have the "
                                      "keyboard")
                           .arg(box->objectName()));
        return false;
    }

    void AnswerBox(QMessageBox *box, std::uint32_t arg)
    {
        switch (arg % 6) {
        case 0:
            Trace(QStringLiteral("click on OK of the message box"));
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case 1:
            Press(Qt::Key_Return);
            break;
        case 2:
            Press(Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case 3:
            Press(Qt::Key_Escape);
            break;
        case 4:
            Press(Qt::Key_Space);
            break;
        default:
            CloseBox(box);
        }
    }

    void PreferencesAction(QWidget *dialog, std::uint32_t arg)
    {
        const auto click = [this, dialog](const char *name) {
            if (auto *button = testsupport::Find<QAbstractButton>(dialog, name);
                button && button->isVisible()) {
                Trace(QStringLiteral("click on %1").arg(QLatin1String(name)));
                QTest::mouseClick(button, Qt::LeftButton);
            }
        };
        switch (arg % 12) {
        case 0:
            click("PrefOK");
            break;
        case 1:
            click("PrefAbbrechen");
            break;
        case 2:
            Press(Qt::Key_Escape);
            break;
        case 3:
            CloseBox(dialog);
            break;
        case 4:
            Trace(QStringLiteral("reject() Form3"));
            QMetaObject::invokeMethod(dialog, "reject");
            break;
        case 5:
            Trace(QStringLiteral("hide() Form3"));
            dialog->hide();
            break;
        case 6:
            click("PrefDeutsch");
            break;
        case 7:
            click("PrefEnglisch");
            break;
        case 8:
            click("PrefCheck");
            break;
        default:
            click(StyleOptions[(arg >> 4) % std::size(StyleOptions)]);
        }
    }

    void InfoAction(QWidget *info, std::uint32_t arg)
    {
        switch (arg % 5) {
        case 0:
            Trace(QStringLiteral("click on Command1"));
            QTest::mouseClick(testsupport::Find<QPushButton>(info, "Command1"), Qt::LeftButton);
            break;
        case 1:
            Press(Qt::Key_Escape);
            break;
        case 2:
            Press(Qt::Key_Return);
            break;
        case 3:
            CloseBox(info);
            break;
        default:
            Trace(QStringLiteral("close() Form2"));
            info->close();
        }
    }

    // Every way out of the network game's dialog; it offers and joins nothing here, so no test
    // of the campaign opens a port.
    void NetworkDialogAction(QWidget *dialog, std::uint32_t arg)
    {
        switch (arg % 5) {
        case 0:
            Trace(QStringLiteral("click on NetzAbbrechen"));
            QTest::mouseClick(testsupport::Find<QPushButton>(dialog, "NetzAbbrechen"),
                              Qt::LeftButton);
            break;
        case 1:
            Press(Qt::Key_Escape);
            break;
        case 2:
            CloseBox(dialog);
            break;
        case 3:
            Trace(QStringLiteral("reject() Form5"));
            QMetaObject::invokeMethod(dialog, "reject");
            break;
        default:
            Trace(QStringLiteral("hide() Form5"));
            dialog->hide();
        }
    }

    // The last step: the end of the program asked for in one of the situations that hold nested
    // loops, by one of the ways a user has.
    void Quit(std::uint32_t arg)
    {
        const int way = int((arg / 8) % 3);
        const auto quit = [this, way] {
            quitWaiting_ = false;
            quitStarted_ = QDateTime::currentMSecsSinceEpoch();
            quitSituation_ = QStringLiteral("depth=%1 type=%2 box=%3 dialog=%4 info=%5")
                                 .arg(depth_)
                                 .arg(int(form_.game().type))
                                 .arg(OpenMessageBox() ? 1 : 0)
                                 .arg(VisibleWindow("Form3") ? 1 : 0)
                                 .arg(VisibleWindow("Form2") ? 1 : 0);
            Trace(QStringLiteral("quit, way %1, at %2").arg(way).arg(quitSituation_));
            if (way == 0 && MainUsable() && !OpenMessageBox())
                form_.findChild<QAction *>("mnuProgrammBeenden")->trigger();
            else if (way == 2)
                form_.close();
            else
                CloseBox(&form_);
        };
        const bool usable = MainUsable() && !OpenMessageBox() && !VisibleWindow("Form3") &&
                            !VisibleWindow("Form2") && !VisibleWindow("Form5");
        const auto nestIn = [this, quit](const char *entry, auto when) {
            if (!form_.findChild<QAction *>(entry)->isEnabled()) {
                quit(); // a demo running already, say: the end is asked for in it
                return;
            }
            quitWaiting_ = true;
            Asking(form_.findChild<QAction *>(entry));
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [timer, quit, when] {
                if (when()) {
                    timer->stop();
                    quit();
                }
            });
            timer->start(0);
            form_.findChild<QAction *>(entry)->trigger();
        };
        switch (usable ? arg % 5 : 0) {
        case 0: // wherever the steps before left the program
            quit();
            break;
        case 1: // in the computer's pause before its first move
            nestIn("mnuSpielCM", [] { return true; });
            break;
        case 2: // in the demo, a move or more after its start
            nestIn("mnuSpielDemo", [this] { return form_.game().toMove == pilkar::Side::Second; });
            break;
        case 3: // in the message box at the end of the demo
            nestIn("mnuSpielDemo", [] { return OpenMessageBox() != nullptr; });
            break;
        default: // while the information window keeps the main window disabled
            nestIn("mnuHelpInfo", [] { return true; });
            break;
        }
    }

    void Fail(int k, const QString &message)
    {
        if (out_.failed)
            return;
        out_.failed = true;
        out_.failedStep = k;
        out_.message = message;
    }

    void TakeSnapshot()
    {
        snapshot_ = form_.game().board;
        snapshotSide_ = form_.game().toMove;
    }

    void CheckMove()
    {
        const GameState &state = form_.game();
        if (state.board == snapshot_ && state.toMove == snapshotSide_)
            return;
        // A move taken back or again, when one was asked for: the board and the side are those
        // the campaign remembers at the target.
        if (askedLearning_ == Kind::Undo || askedLearning_ == Kind::Redo) {
            const auto target = askedLearning_ == Kind::Undo ? UndoTarget() : RedoTarget();
            if (target && Cleared(state.board) == seenHistory_[*target].board &&
                state.toMove == seenHistory_[*target].side) {
                (askedLearning_ == Kind::Undo ? out_.stats.undone : out_.stats.redone) += 1;
                askedLearning_.reset();
                seenAt_ = *target;
                seenSide_ = state.toMove;
                TakeSnapshot();
                return;
            }
        }
        // A fresh board is a new game, told a moment later; the window follows it first.
        if (NonAbsent(state.board) == 16 && NonAbsent(snapshot_) < 16)
            return;
        std::set<int> rows;
        int removed = 0;
        for (const pilkar::Cell cell : pilkar::RealCells) {
            const bool was = snapshot_.at(cell) != ElementState::Absent;
            const bool is = state.board.at(cell) != ElementState::Absent;
            if (was && !is)
                ++removed, rows.insert(cell.row);
            if (!was && is)
                Fail(current_, QStringLiteral("element %1/%2 came back in the same game")
                                   .arg(cell.row)
                                   .arg(cell.pos));
        }
        const bool passed = state.toMove != snapshotSide_;
        if (removed > 0 || passed) {
            ++out_.stats.moves;
            // As the player sees it: the other side is to move, unless this was the last move.
            seenSide_ =
                seenSide_ == pilkar::Side::First ? pilkar::Side::Second : pilkar::Side::First;
            if (NonAbsent(state.board) == 1)
                seenOver_ = true;
            const bool human =
                state.type == pilkar::GameType::MM ||
                (state.type == pilkar::GameType::MC) == (snapshotSide_ == pilkar::Side::First);
            out_.stats.executes +=
                human && state.type != pilkar::GameType::CC && state.type != pilkar::GameType::None;
            if (removed == 0)
                Fail(current_, QStringLiteral("the turn passed without an element taken"));
            else if (!passed)
                Fail(current_, QStringLiteral("elements were taken and the turn stayed"));
            if (rows.size() > 1)
                Fail(current_, QStringLiteral("a move took %1 elements from %2 rows")
                                   .arg(removed)
                                   .arg(rows.size()));
            if (NonAbsent(state.board) == 0)
                Fail(current_, QStringLiteral("a move took the last element"));
            // A new move drops what could have been redone.
            seenHistory_.resize(seenAt_ + 1);
            seenHistory_.push_back({Cleared(state.board), state.toMove});
            seenAt_ = seenHistory_.size() - 1;
        }
        TakeSnapshot();
    }

    void Check(int k)
    {
        CheckMove();
        const GameState &state = form_.game();
        const auto fail = [this, k](const QString &what) { Fail(k, what); };

        // The game as the player knows it: the one the last game command started, with the side
        // to move following the moves seen; once its last move is made and its message has been
        // answered, no game.
        if (seen_ && seenOver_ && !OpenMessageBox())
            seen_ = nullptr;
        const char *turnLabel = !seen_                             ? nullptr
                                : seenSide_ == pilkar::Side::First ? seen_->firstSide
                                                                   : seen_->secondSide;
        // The labels: the type label and the turn label of the side to move, nothing else.
        for (const char *name : AllLabels) {
            const bool expected = seen_ && (std::strcmp(name, seen_->typeLabel) == 0 ||
                                            std::strcmp(name, turnLabel) == 0);
            const bool shown = !testsupport::Find(&form_, name)->isHidden();
            if (shown != expected)
                fail(QStringLiteral("label %1 is %2 in the game of %3, %4 side to move")
                         .arg(QLatin1String(name),
                              shown ? QStringLiteral("shown") : QStringLiteral("hidden"),
                              seen_ ? QLatin1String(seen_->command) : QLatin1String("no command"),
                              seenSide_ == pilkar::Side::First ? QStringLiteral("first")
                                                               : QStringLiteral("second")));
        }
        // The game menus: the demo entry greyed while the demo is on, the level menu while the
        // demo or a game of two players is on.
        // While the main window is disabled its submenus are too.
        const bool demo = seen_ && std::strcmp(seen_->command, "mnuSpielDemo") == 0;
        const bool twoPlayers = seen_ && std::strcmp(seen_->command, "mnuSpielMM") == 0;
        if (!form_.isEnabled()) {
        } else if (form_.findChild<QAction *>("mnuSpielDemo")->isEnabled() == demo)
            fail(QStringLiteral("the demo entry is %1")
                     .arg(demo ? "enabled in the demo" : "disabled outside the demo"));
        if (form_.isEnabled() &&
            form_.findChild<QAction *>("mnuExtrasSchwierigkeitsgrad")->isEnabled() ==
                (demo || twoPlayers))
            fail(QStringLiteral("the level menu is %1 in the game of %2")
                     .arg(demo || twoPlayers ? "enabled" : "disabled")
                     .arg(seen_ ? QLatin1String(seen_->command) : QLatin1String("no command")));

        // Undo and redo are enabled exactly where the campaign's own history says they lead
        // somewhere; the hint while the human here is to move with two or more elements left.
        if (form_.isEnabled()) {
            const bool canUndo = UndoTarget().has_value();
            const bool canRedo = RedoTarget().has_value();
            if (testsupport::Find<QAction>(&form_, "mnuSpielZurueck")->isEnabled() != canUndo)
                fail(QStringLiteral("undo is %1")
                         .arg(canUndo ? "disabled where it leads back"
                                      : "enabled with nothing to undo"));
            if (testsupport::Find<QAction>(&form_, "mnuSpielWiederholen")->isEnabled() != canRedo)
                fail(QStringLiteral("redo is %1")
                         .arg(canRedo ? "disabled where it leads on"
                                      : "enabled with nothing to redo"));
            const bool canHint =
                seen_ && !seenOver_ && HumanSide(seenSide_) && NonAbsent(state.board) >= 2;
            if (testsupport::Find<QAction>(&form_, "mnuSpielTipp")->isEnabled() != canHint)
                fail(QStringLiteral("the hint is %1").arg(canHint ? "disabled" : "enabled"));
        }
        // A hint shows its sentence and marks a move a player could execute.
        auto *hintText = testsupport::Find<QLabel>(&form_, "HintText");
        const bool hintShown = !testsupport::Find(&form_, "StatusArea")->isHidden();
        if (hintShown) {
            if (hintText->text().isEmpty())
                fail(QStringLiteral("the hint's place is shown empty"));
            if (!pilkar::ExecuteAllowed(state))
                fail(QStringLiteral("the hint is shown without a move to execute marked"));
        }
        if (askedLearning_ == Kind::Hint && hintShown)
            ++out_.stats.hints;
        if (undoExpected_ && askedLearning_ == Kind::Undo)
            fail(QStringLiteral("undo was chosen and did not lead back"));
        askedLearning_.reset();
        undoExpected_ = false;

        // The pictures.
        const qint64 present = testsupport::Find<QLabel>(&form_, "VorhBild")->pixmap().cacheKey();
        const qint64 marked = testsupport::Find<QLabel>(&form_, "GewBild")->pixmap().cacheKey();
        for (const pilkar::Cell cell : pilkar::RealCells) {
            PictureBox *box = testsupport::Element(form_, cell);
            const ElementState element = state.board.at(cell);
            const QString where = QStringLiteral("element %1/%2").arg(cell.row).arg(cell.pos);
            if (pilkar::GameShown(state) && box->isHidden() != (element == ElementState::Absent))
                fail(where + (box->isHidden() ? QStringLiteral(" is hidden but on the board")
                                              : QStringLiteral(" is shown but gone")));
            if (element != ElementState::Absent &&
                box->pixmap().cacheKey() != (element == ElementState::Marked ? marked : present))
                fail(where + QStringLiteral(" shows the wrong picture"));
        }

        // The execute button: shown exactly while a human is to move and the marks are a move.
        const bool computerSide =
            seen_ &&
            (seenSide_ == pilkar::Side::First ? seen_->computerFirst : seen_->computerSecond);
        const bool humanToMove = seen_ && !seenOver_ && !computerSide;
        const bool buttonShown = !testsupport::ExecuteButton(form_)->isHidden();
        if (buttonShown != (humanToMove && pilkar::IsLegalSelection(state.board)))
            fail(buttonShown ? QStringLiteral("the execute button is shown for an illegal move")
                             : QStringLiteral("the execute button is hidden for a legal move"));
        // A hidden button that kept its window's focus would still take Space and Return.
        if (!buttonShown && form_.focusWidget() == testsupport::ExecuteButton(form_))
            fail(QStringLiteral("the hidden execute button keeps its window's focus"));

        // The windows.
        const bool dialog = VisibleWindow("Form3");
        const bool info = VisibleWindow("Form2");
        const bool network = VisibleWindow("Form5");
        const bool help = VisibleWindow("HilfeDt") || VisibleWindow("HilfeEng");
        if (!dialog && !info && !network && !help && !OpenMessageBox() &&
            (form_.isHidden() || !form_.isEnabled()))
            fail(
                QStringLiteral("no other window is open, but the main window is %1")
                    .arg(form_.isHidden() ? QStringLiteral("hidden") : QStringLiteral("disabled")));
        if (dialog && (!form_.isHidden() || form_.isEnabled()))
            fail(QStringLiteral("the preferences dialog is open beside a usable main window"));
        if (info && form_.isEnabled())
            fail(QStringLiteral("the information window is open and the main window enabled"));
        if (network && form_.isEnabled())
            fail(QStringLiteral("the network dialog is open and the main window enabled"));

        // A game down to its last element is over once its message is answered.
        if (!OpenMessageBox() && pilkar::GameShown(state) && NonAbsent(state.board) == 1)
            fail(QStringLiteral("a game with one element left is still on"));
    }

    void Digest()
    {
        const GameState &state = form_.game();
        out_.stats.gamesEnded += lastType_ != pilkar::GameType::None && !pilkar::GameShown(state);
        lastType_ = state.type;
        const auto mix = [this](std::uint64_t v) {
            out_.trace = (out_.trace ^ v) * 0x100000001B3ull;
        };
        for (const pilkar::Cell cell : pilkar::RealCells)
            mix(std::uint64_t(state.board.at(cell)));
        mix(std::uint64_t(state.type));
        mix(std::uint64_t(state.toMove));
        mix(std::uint64_t(gamesStarted_));
        mix(OpenMessageBox() ? 1 : 0);
        mix(VisibleWindow("Form3") ? 2 : 3);
        mix(VisibleWindow("Form2") ? 4 : 5);
        mix(VisibleWindow("Form5") ? 8 : 9);
        mix(form_.CheckedLanguage() == pilkar::Language::English ? 6 : 7);
    }

    Form1 &form_;
    const std::vector<Step> &steps_;
    std::vector<QAction *> entries_;
    std::vector<QAction *> shortcuts_;
    int next_ = 0;
    int depth_ = 0;
    int current_ = -1;
    Outcome out_;
    pilkar::Board snapshot_;
    pilkar::Side snapshotSide_ = pilkar::Side::First;
    // The campaign's own picture of the game.
    const SeenGame *asked_ = nullptr;   // the last game command given
    std::optional<Kind> askedLearning_; // undo, redo or the hint asked for in this step
    bool undoExpected_ = false;         // its enabled menu entry was chosen
    // The positions of the game as the campaign saw them, nothing marked; seenAt_ is the one on
    // the board.
    struct SeenPosition
    {
        pilkar::Board board;
        pilkar::Side side;
    };
    std::vector<SeenPosition> seenHistory_;
    std::size_t seenAt_ = 0;
    const SeenGame *seen_ = nullptr; // the game on, as the player knows it
    pilkar::Side seenSide_ = pilkar::Side::First;
    bool seenOver_ = false; // its last move was made
    int gamesStarted_ = 0;
    bool inPause_ = false; // the step running was given while a computer move was due
    QElapsedTimer stepClock_;
    QTimer watchdog_;
    const bool tracing_ = qEnvironmentVariableIsSet("PILKAR_CAMPAIGN_TRACE");
    qint64 quitStarted_ = 0;
    bool quitWaiting_ = false;
    pilkar::GameType lastType_ = pilkar::GameType::None;
    QString quitSituation_;
};

// A settings folder of its own for each window, so what one run's OK stored never reaches the
// next run: every replay starts from the same settings.
class FreshSettings
{
public:
    FreshSettings() : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        QFile file(dir_.filePath(QStringLiteral("TolvaneSoft.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write("[PilkarSpiel]\nShowSettingsAtStart=0\n");
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    }
    ~FreshSettings() { qputenv("XDG_CONFIG_HOME", previous_); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Windows a run left open (help windows without a parent) are closed and deleted, so the next
// run starts with none.
void CloseStrays()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Stats &Stats::operator+=(const Stats &o)
{
    moves += o.moves;
    gamesEnded += o.gamesEnded;
    nestedSteps += o.nestedSteps;
    inComputerTurn += o.inComputerTurn;
    newGamesInPause += o.newGamesInPause;
    languageInPause += o.languageInPause;
    deepest = std::max(deepest, o.deepest);
    boxSteps += o.boxSteps;
    dialogSteps += o.dialogSteps;
    infoSteps += o.infoSteps;
    networkSteps += o.networkSteps;
    executes += o.executes;
    undone += o.undone;
    redone += o.redone;
    hints += o.hints;
    blockedClicks += o.blockedClicks;
    return *this;
}

QString Stats::Summary() const
{
    return QStringLiteral("%1 moves (%2 executed by a human), %3 games ended, %4 nested steps "
                          "(%9 of them in the computer's pause or the demo, depth up to %5; %10 "
                          "game commands and %11 language switches among them), %6 "
                          "steps on message boxes, %7 on the preferences dialog, %8 on the "
                          "information window, %12 on the network dialog; %13 moves undone, "
                          "%14 redone, %15 hints, %16 clicks on the main window behind a box")
        .arg(moves)
        .arg(executes)
        .arg(gamesEnded)
        .arg(nestedSteps)
        .arg(deepest)
        .arg(boxSteps)
        .arg(dialogSteps)
        .arg(infoSteps)
        .arg(inComputerTurn)
        .arg(newGamesInPause)
        .arg(languageInPause)
        .arg(networkSteps)
        .arg(undone)
        .arg(redone)
        .arg(hints)
        .arg(blockedClicks);
}

std::vector<Step> Steps(std::uint32_t seed, int count)
{
    Generator random(seed);
    std::vector<Step> steps;
    steps.reserve(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        int pick = random.Below(100);
        Kind kind = Kind::Element;
        for (const auto &[k, weight] : Weights) {
            if (pick < weight) {
                kind = k;
                break;
            }
            pick -= weight;
        }
        const auto arg = std::uint32_t(random.Next());
        const bool nested = i > 0 && random.Below(100) < NestedPercent;
        steps.push_back({kind, arg, nested});
    }
    return steps;
}

QString Describe(const std::vector<Step> &steps)
{
    QStringList tokens;
    for (const Step &step : steps)
        tokens << QStringLiteral("%1%2%3")
                      .arg(step.nested ? QStringLiteral("^") : QString())
                      .arg(QLatin1Char(Letters[int(step.kind)]))
                      .arg(step.arg);
    return tokens.join(QLatin1Char(' '));
}

std::vector<Step> Parse(const QString &text)
{
    std::vector<Step> steps;
    for (QString token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Step step{Kind::Element, 0, token.startsWith(QLatin1Char('^'))};
        if (step.nested)
            token.remove(0, 1);
        const char *letter = std::strchr(Letters, token.at(0).toLatin1());
        if (!letter || token.size() < 2)
            continue;
        step.kind = Kind(letter - Letters);
        step.arg = token.mid(1).toUInt();
        steps.push_back(step);
    }
    return steps;
}

Outcome Play(std::uint32_t seed, const std::vector<Step> &steps, Durations durations,
             const std::function<void(const Form1 &)> &look)
{
    Outcome outcome;
    {
        FreshSettings settings;
        auto form =
            testsupport::PlayingWindow(seed, std::chrono::milliseconds(durations.reactingMs),
                                       std::chrono::milliseconds(durations.drawingOnlyMs));
        Runner runner(*form, steps);
        qApp->installEventFilter(&runner);
        outcome = runner.RunAll();
        qApp->removeEventFilter(&runner);
        if (look)
            look(*form);
    }
    CloseStrays();
    return outcome;
}

std::vector<Step> Shrink(std::uint32_t seed, std::vector<Step> steps, int budget)
{
    const auto fails = [seed, &budget](const std::vector<Step> &candidate, Outcome *outcome) {
        --budget;
        const Outcome o = Play(seed, candidate);
        if (outcome)
            *outcome = o;
        return o.failed;
    };
    Outcome outcome;
    if (!fails(steps, &outcome))
        return steps;
    steps.resize(std::size_t(outcome.failedStep + 1));
    // Shorter prefixes, halving the distance: the steps are replayed exactly, so a failure seen
    // after step k needs no more than k + 1 steps, but an earlier one may show in a shorter run.
    for (int length = int(steps.size()) / 2; length >= 1 && budget > 0; length /= 2) {
        std::vector<Step> prefix(steps.begin(), steps.begin() + length);
        if (fails(prefix, &outcome))
            steps.assign(prefix.begin(), prefix.begin() + outcome.failedStep + 1);
        else
            break;
    }
    // Then leave out chunks, coarse to fine, as long as the failure stays.
    for (std::size_t chunk = std::max<std::size_t>(steps.size() / 2, 1); budget > 0; chunk /= 2) {
        for (std::size_t start = 0; start < steps.size() && budget > 0;) {
            std::vector<Step> candidate(steps.begin(), steps.begin() + std::ptrdiff_t(start));
            candidate.insert(candidate.end(),
                             steps.begin() + std::ptrdiff_t(std::min(start + chunk, steps.size())),
                             steps.end());
            if (!candidate.empty() && fails(candidate, &outcome))
                steps.assign(candidate.begin(), candidate.begin() + outcome.failedStep + 1);
            else
                start += chunk;
        }
        if (chunk == 1)
            break;
    }
    return steps;
}

QuitOutcome PlayAndQuit(std::uint32_t seed, const std::vector<Step> &steps, Durations durations)
{
    FreshSettings settings;
    // As the program itself does: only Shutdown ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    auto form = testsupport::PlayingWindow(seed, std::chrono::milliseconds(durations.reactingMs),
                                           std::chrono::milliseconds(durations.drawingOnlyMs));
    Runner runner(*form, steps);
    qApp->installEventFilter(&runner);
    QuitOutcome result;
    QTimer::singleShot(0, form.get(), [&] {
        result.outcome = runner.RunAll();
        // A check that failed stops the steps before the Quit step: nothing else would end
        // the event loop.
        if (!form->quitting() && !runner.quitWaiting())
            QCoreApplication::exit(3);
    });
    result.exitCode = QApplication::exec();
    result.outcome.quitting = form->quitting();
    if (runner.quitStarted() != 0)
        result.msToExit = QDateTime::currentMSecsSinceEpoch() - runner.quitStarted();
    result.quitAsked = runner.quitStarted() != 0;
    result.situation = runner.quitSituation();
    qApp->removeEventFilter(&runner);
    return result;
}

} // namespace campaign
