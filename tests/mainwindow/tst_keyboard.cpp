// Tests of keyboard play: whole games with keys only, the cursor's way over the board and after
// a move, Tab between the board and the execute button, the focus frame, keys that do nothing
// while the computer moves, and the shortcuts beside them.
#include "game/board.h"
#include "game/boardwords.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "support/testsupport.h"

#include <algorithm>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using pilkar::Cell;
using pilkar::ElementState;
using testsupport::MessageCatcher;

Q_DECLARE_METATYPE(pilkar::Cell)

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

    const pilkar::Board &Board() const { return form->game().board; }
    PictureBox *Element(Cell cell) const { return testsupport::Element(*form, cell); }
    PictureBox *Background() const { return testsupport::Find<PictureBox>(form.get(), "Picture1"); }
    QPushButton *Button() const { return testsupport::ExecuteButton(*form); }

    // A key as the keyboard gives it: to the window, which hands it to the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }
    // The cell whose picture holds the keyboard focus; {0, 0} if none does.
    Cell Focused() const
    {
        for (const Cell cell : pilkar::RealCells)
            if (Element(cell)->hasFocus())
                return cell;
        return {0, 0};
    }
    // Walks the cursor to `target` with the arrow keys and Home/End, checking every step.
    void WalkTo(Cell target) const
    {
        for (int step = 0; Focused() != target; ++step) {
            QVERIFY2(step < 20, "the cursor does not reach its target");
            const Cell from = Focused();
            QVERIFY(from.row != 0);
            if (from.row != target.row)
                Press(from.row < target.row ? Qt::Key_Down : Qt::Key_Up);
            else if (target.pos == pilkar::RowLength[target.row - 1] && from.pos < target.pos)
                Press(Qt::Key_End);
            else
                Press(from.pos < target.pos ? Qt::Key_Right : Qt::Key_Left);
            QVERIFY(Focused() != from); // every key here had somewhere to go
            QVERIFY(Board().at(Focused()) != ElementState::Absent);
        }
    }
    // One move by keys: the `count` elements at the right-hand end of the last row that holds
    // that many, a mark taken back on the way, then Return. `taken` is the board the move
    // leaves.
    void KeyMove(int count, pilkar::Board &taken) const
    {
        int row = 0;
        for (int r = 1; r <= 4; ++r)
            if (pilkar::CountRows(Board())[r] >= count)
                row = r;
        std::vector<Cell> cells;
        for (int p = pilkar::RowLength[row - 1]; p >= 1 && int(cells.size()) < count; --p)
            if (Board().at(row, p) == ElementState::Present)
                cells.push_back({row, p});
        for (const Cell cell : cells) {
            WalkTo(cell);
            Press(Qt::Key_Space);
            QCOMPARE(Board().at(cell), ElementState::Marked);
            Press(Qt::Key_Space); // unmarks, as a second click does
            QCOMPARE(Board().at(cell), ElementState::Present);
            Press(Qt::Key_Space);
        }
        QVERIFY(!Button()->isHidden());
        taken = Board();
        for (const Cell cell : pilkar::RealCells)
            if (taken.at(cell) == ElementState::Marked)
                taken.at(cell) = ElementState::Absent;
        Press(Qt::Key_Return);
    }

private slots:
    void init() { form = testsupport::PlayingWindow(); }
    void cleanup() { form.reset(); }

    // A whole game with keys alone; in the games against the computer each of its moves is
    // followed in the board frame's accessible description.
    void wholeGameByKeys_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("english");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("Mensch vs. Computer") << "mnuSpielMC" << false << 1u;
        QTest::newRow("Computer vs. Human") << "mnuSpielCM" << true << 2u;
        QTest::newRow("Mensch vs. Mensch") << "mnuSpielMM" << false << 3u;
        QTest::newRow("Human vs. Human") << "mnuSpielMM" << true << 4u;
    }
    void wholeGameByKeys()
    {
        QFETCH(QString, command);
        QFETCH(bool, english);
        QFETCH(quint32, seed);
        form = testsupport::PlayingWindow(seed);
        const auto language = english ? pilkar::Language::English : pilkar::Language::German;
        if (english)
            Press(Qt::Key_F3);
        const bool computer = command != QLatin1String("mnuSpielMM");
        const QKeyCombination start =
            command == QLatin1String("mnuSpielMC")   ? QKeyCombination(Qt::CTRL, Qt::Key_M)
            : command == QLatin1String("mnuSpielCM") ? QKeyCombination(Qt::CTRL, Qt::Key_C)
                                                     : QKeyCombination(Qt::CTRL, Qt::Key_H);
        QAccessibleInterface *board =
            QAccessible::queryAccessibleInterface(testsupport::Find(form.get(), "GameFrame"));
        QVERIFY(board);

        MessageCatcher messages;
        Press(start.key(), start.keyboardModifiers());
        QCOMPARE(form->game().type == pilkar::GameType::None, false);
        QVERIFY(Focused().row != 0); // the board took the focus

        for (int move = 0; form->game().type != pilkar::GameType::None; ++move) {
            QVERIFY(move < 16);
            QVERIFY(pilkar::HumanToMove(form->game()));
            pilkar::Board afterHuman;
            KeyMove(move == 0 ? 2 : 1, afterHuman);
            // The computer's answer after its pause, or the end and its message answered.
            QTRY_VERIFY(pilkar::HumanToMove(form->game()) ||
                        form->game().type == pilkar::GameType::None);
            if (form->game().type == pilkar::GameType::None)
                break;
            // The cursor stays on the board, on an element that is there.
            QVERIFY(Focused().row != 0);
            QVERIFY(Board().at(Focused()) != ElementState::Absent);
            const QString summary = Text(pilkar::BoardSummary(Board(), language));
            if (!computer) {
                QCOMPARE(board->text(QAccessible::Description), summary);
                continue;
            }
            int row = 0, taken = 0;
            for (const Cell cell : pilkar::RealCells)
                if (afterHuman.at(cell) != ElementState::Absent &&
                    Board().at(cell) == ElementState::Absent)
                    row = cell.row, ++taken;
            QVERIFY(taken > 0);
            QCOMPARE(board->text(QAccessible::Description),
                     Text(pilkar::ComputerMoveText(row, taken, language)) + ' ' + summary);
        }
        QCOMPARE(messages.seen.size(), 1);
        QCOMPARE(testsupport::Total(*form), 1);
        QVERIFY(form->game().gameOver);
    }

    // The cursor's way: from the first element of a fresh board, over the rows and their ends,
    // staying where a key has nowhere to go.
    void cursorWalk()
    {
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        QCOMPARE(Focused(), Cell(1, 1));
        const std::pair<Qt::Key, Cell> walk[] = {
            {Qt::Key_Left, {1, 1}},  {Qt::Key_Up, {1, 1}},   {Qt::Key_End, {1, 7}},
            {Qt::Key_Right, {1, 7}}, {Qt::Key_Down, {2, 5}}, {Qt::Key_Down, {3, 3}},
            {Qt::Key_Down, {4, 1}},  {Qt::Key_Down, {4, 1}}, {Qt::Key_Up, {3, 1}},
            {Qt::Key_End, {3, 3}},   {Qt::Key_Home, {3, 1}}, {Qt::Key_Right, {3, 2}},
            {Qt::Key_Up, {2, 2}},    {Qt::Key_Up, {1, 2}},
        };
        for (const auto &[key, expected] : walk) {
            Press(key);
            QCOMPARE(Focused(), expected);
            QCOMPARE(Background()->focusFrame().center(),
                     Element(expected)->geometry().translated(-Background()->pos()).center());
        }
        // Up and Down skip an empty row and land on the nearest element of the next.
        testsupport::Element(*form, {2, 1})->setFocus();
        for (const Cell cell : {Cell{2, 1}, Cell{2, 2}, Cell{2, 3}, Cell{2, 4}})
            QTest::mouseClick(Element(cell), Qt::LeftButton);
        QTest::mouseClick(Element({2, 5}), Qt::LeftButton);
        QTest::mouseClick(Element({2, 5}), Qt::LeftButton); // row 2 keeps (2, 5) alone
        Press(Qt::Key_Return);
        // Player 2: row 2 holds only its fifth element; the cursor went there from (2, 5).
        QCOMPARE(Focused(), Cell(2, 5));
        Press(Qt::Key_Space);
        Press(Qt::Key_Return);
        // Row 2 is empty; rows 1 and 3 are as near, and the row above wins.
        QCOMPARE(Focused(), Cell(1, 5));
        Press(Qt::Key_Down);
        QCOMPARE(Focused(), Cell(3, 3)); // over the empty row, to the nearest position
        Press(Qt::Key_Left);
        Press(Qt::Key_Up);
        QCOMPARE(Focused(), Cell(1, 2));
    }

    // A mouse click moves the cursor too; Tab goes to the execute button and back, and the
    // focus frame shows only while an element has the focus.
    void tabAndTheFocusFrame()
    {
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        QTest::mouseClick(Element({3, 2}), Qt::LeftButton);
        QCOMPARE(Focused(), Cell(3, 2));
        QVERIFY(!Button()->isHidden());
        QVERIFY(!Background()->focusFrame().isEmpty());
        for (const Qt::Key tab : {Qt::Key_Tab, Qt::Key_Backtab}) {
            Press(tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(Button()->hasFocus());
            QVERIFY(Background()->focusFrame().isEmpty());
            Press(tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(Focused(), Cell(3, 2));
            QVERIFY(!Background()->focusFrame().isEmpty());
        }
        // Space on the button executes, as on any button; the board takes the focus back.
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        QCOMPARE(Board().at(3, 2), ElementState::Absent);
        QCOMPARE(Focused(), Cell(3, 1));
        // Without the button, Tab stays on the board.
        Press(Qt::Key_Tab);
        QCOMPARE(Focused(), Cell(3, 1));
        // A window that loses the activation loses the frame.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(Background()->focusFrame().isEmpty());
    }

    // The frame is drawn around the element on the board's background; the element's own
    // picture stays the style's picture, pixel for pixel.
    void focusFrameLeavesThePicturesAlone()
    {
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        QWidget *frame = testsupport::Find(form.get(), "GameFrame");
        const QRect element = Element({2, 3})->geometry();
        Press(Qt::Key_Tab); // no button yet: stays
        Press(Qt::Key_Down);
        Press(Qt::Key_Right);
        Press(Qt::Key_Right);
        QCOMPARE(Focused(), Cell(2, 3));
        const QImage focused = frame->grab().toImage();
        Press(Qt::Key_Right);
        const QImage unfocused = frame->grab().toImage();
        const qreal scale = focused.devicePixelRatio();
        int changedAround = 0;
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x) {
                const QPoint p(x, y);
                const bool same = focused.pixel(p * scale) == unfocused.pixel(p * scale);
                if (element.contains(p))
                    QVERIFY2(same, "the focus frame drew into the element's picture");
                else if (!same) {
                    QVERIFY(element.adjusted(-5, -5, 5, 5).contains(p) ||
                            Element({2, 4})->geometry().adjusted(-5, -5, 5, 5).contains(p));
                    ++changedAround;
                }
            }
        QVERIFY(changedAround > 2 * (21 + 59)); // at least the ring of one element
        QCOMPARE(Element({2, 3})->pixmap().cacheKey(),
                 testsupport::Find<QLabel>(form.get(), "VorhBild")->pixmap().cacheKey());
    }

    // While the computer moves, and in the demo, keys on the board do nothing.
    void keysDoNothingWhileTheComputerMoves_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("computer's first move") << "mnuSpielCM";
        QTest::newRow("demo") << "mnuSpielDemo";
    }
    void keysDoNothingWhileTheComputerMoves()
    {
        QFETCH(QString, command);
        form = testsupport::PlayingWindow(5, 300ms, 0ms);
        const bool demo = command == QLatin1String("mnuSpielDemo");
        if (!demo) {
            // A board that had the focus in an earlier game keeps it into this one.
            form->findChild<QAction *>("mnuSpielMM")->trigger();
            QCOMPARE(Focused(), Cell(1, 1));
        }
        MessageCatcher messages;
        pilkar::Board marksShown, afterKeys;
        Cell focusedBefore{}, focusedAfter{};
        bool pressed = false;
        QTimer::singleShot(100ms, this, [&] {
            pressed = true;
            marksShown = Board();
            focusedBefore = Focused();
            for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Right, Qt::Key_Down, Qt::Key_End,
                                      Qt::Key_Space, Qt::Key_Return})
                Press(key);
            afterKeys = Board();
            focusedAfter = Focused();
            if (demo)
                form->findChild<QAction *>("mnuSpielMM")->trigger(); // ends the demo
        });
        form->findChild<QAction *>(qPrintable(command))->trigger();
        QTRY_VERIFY(pressed);
        // The keys came while the computer's marks were shown.
        QVERIFY(std::any_of(pilkar::RealCells.begin(), pilkar::RealCells.end(),
                            [&](Cell c) { return marksShown.at(c) == ElementState::Marked; }));
        QCOMPARE(afterKeys, marksShown);
        QCOMPARE(focusedAfter, focusedBefore);
        if (demo)
            QCOMPARE(focusedBefore, Cell(0, 0)); // the demo takes no focus
        else
            QCOMPARE(focusedBefore, Cell(1, 1));
    }

    // The designed shortcuts work with the board holding the focus; Ctrl+Q ends the program
    // through the same shutdown as the menu's entry.
    void shortcuts_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("type");
        QTest::newRow("Ctrl+M") << QKeyCombination(Qt::CTRL, Qt::Key_M)
                                << int(pilkar::GameType::MC);
        QTest::newRow("Ctrl+C") << QKeyCombination(Qt::CTRL, Qt::Key_C)
                                << int(pilkar::GameType::CM);
        QTest::newRow("Ctrl+H") << QKeyCombination(Qt::CTRL, Qt::Key_H)
                                << int(pilkar::GameType::MM);
    }
    void shortcuts()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(int, type);
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        Press(Qt::Key_Right);
        QCOMPARE(Focused(), Cell(1, 2));
        Press(key.key(), key.keyboardModifiers());
        QCOMPARE(int(form->game().type), type);
        Press(Qt::Key_F3);
        QVERIFY(form->findChild<QAction *>("mnuExtrasSpracheEnglisch")->isChecked());
        Press(Qt::Key_F5);
        QCOMPARE(form->CheckedLevel(), pilkar::Level::Schwer);
        QVERIFY(!form->quitting());
        Press(Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(form->quitting());
        QCOMPARE(form->startSettings().levelSetting, QStringLiteral("3")); // Schwer, stored
    }
};

int runKeyboardTests(int argc, char **argv)
{
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_keyboard.moc"
