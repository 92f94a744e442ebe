// Tests of what assistive technology sees of the main window: the cursor's and the words' rules
// without a window, then the accessible tree of a game - names, roles, states and the events
// that tell of marks, moves, the language switch and the turn labels.
#include "design/announcer.h"
#include "game/boardcursor.h"
#include "game/boardwords.h"
#include "mainwindow/elementpicture.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "support/testsupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using pilkar::Cell;
using pilkar::CursorStep;
using pilkar::ElementState;
using pilkar::Language;
using pilkar::Side;

Q_DECLARE_METATYPE(pilkar::Cell)
Q_DECLARE_METATYPE(pilkar::CursorStep)
Q_DECLARE_METATYPE(pilkar::Language)

namespace {

// A board from four rows of "x" (present), "m" (marked) and "." (absent): "xxxxxxx/.x.x./...".
pilkar::Board BoardOf(const QString &rows)
{
    pilkar::Board board;
    const QStringList parts = rows.split(QLatin1Char('/'));
    for (int r = 1; r <= pilkar::RowTotal; ++r)
        for (int p = 1; p <= pilkar::RowLength[r - 1]; ++p) {
            const QString row = parts.value(r - 1);
            const QChar c = p <= row.size() ? row[p - 1] : QLatin1Char('.');
            board.at(r, p) = c == QLatin1Char('x')   ? ElementState::Present
                             : c == QLatin1Char('m') ? ElementState::Marked
                                                     : ElementState::Absent;
        }
    return board;
}

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// Every event QAccessible sends while it lives, as object name and event type (and, for a state
// change, whether it was the check mark).
struct SeenEvent
{
    QString object;
    QAccessible::Event type;
    bool checkedChanged;
};
QList<SeenEvent> *seenEvents = nullptr;

void RecordEvent(QAccessibleEvent *event)
{
    if (!seenEvents || !event->object())
        return;
    bool checked = false;
    if (event->type() == QAccessible::StateChanged)
        checked = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
    seenEvents->push_back({event->object()->objectName(), event->type(), checked});
}

class EventLog
{
public:
    EventLog()
    {
        seenEvents = &events;
        QAccessible::installUpdateHandler(RecordEvent);
    }
    ~EventLog()
    {
        QAccessible::installUpdateHandler(nullptr);
        seenEvents = nullptr;
    }
    int Count(const QString &object, QAccessible::Event type) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const SeenEvent &e) {
            return e.object == object && e.type == type;
        }));
    }
    QList<SeenEvent> events;
};

QString ElementName(Cell cell)
{
    return QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos);
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QAccessibleInterface *Access(const char *name) const
    {
        return QAccessible::queryAccessibleInterface(testsupport::Find(form.get(), name));
    }
    QAccessibleInterface *Access(Cell cell) const
    {
        return QAccessible::queryAccessibleInterface(testsupport::Element(*form, cell));
    }
    void Click(Cell cell) const
    {
        QTest::mouseClick(testsupport::Element(*form, cell), Qt::LeftButton);
    }

private slots:
    void init() { form = testsupport::PlayingWindow(); }
    void cleanup() { form.reset(); }

    void cursorSteps_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<Cell>("from");
        QTest::addColumn<CursorStep>("step");
        QTest::addColumn<Cell>("expected");
        const QString full = "xxxxxxx/xxxxx/xxx/x";
        const QString gaps = "x..x..x/.x.x./.../x";
        QTest::newRow("left at the row's start")
            << full << Cell{1, 1} << CursorStep::Left << Cell{1, 1};
        QTest::newRow("right along the row")
            << full << Cell{1, 1} << CursorStep::Right << Cell{1, 2};
        QTest::newRow("right over gaps") << gaps << Cell{1, 1} << CursorStep::Right << Cell{1, 4};
        QTest::newRow("left over gaps") << gaps << Cell{1, 7} << CursorStep::Left << Cell{1, 4};
        QTest::newRow("right at the last element")
            << gaps << Cell{1, 7} << CursorStep::Right << Cell{1, 7};
        QTest::newRow("down to a shorter row")
            << full << Cell{1, 7} << CursorStep::Down << Cell{2, 5};
        QTest::newRow("down to the nearest")
            << gaps << Cell{1, 4} << CursorStep::Down << Cell{2, 4};
        QTest::newRow("down on a tie: left")
            << gaps << Cell{1, 3} << CursorStep::Down << Cell{2, 2};
        QTest::newRow("down skips an empty row")
            << gaps << Cell{2, 2} << CursorStep::Down << Cell{4, 1};
        QTest::newRow("up skips an empty row")
            << gaps << Cell{4, 1} << CursorStep::Up << Cell{2, 2};
        QTest::newRow("up at the top") << full << Cell{1, 3} << CursorStep::Up << Cell{1, 3};
        QTest::newRow("down at the bottom") << full << Cell{4, 1} << CursorStep::Down << Cell{4, 1};
        QTest::newRow("down with nothing below")
            << "xx/.../.../." << Cell{1, 2} << CursorStep::Down << Cell{1, 2};
        QTest::newRow("home") << gaps << Cell{1, 7} << CursorStep::RowStart << Cell{1, 1};
        QTest::newRow("end") << gaps << Cell{2, 2} << CursorStep::RowEnd << Cell{2, 4};
        QTest::newRow("marked elements count")
            << "m.m/mmm/.../." << Cell{1, 1} << CursorStep::Right << Cell{1, 3};
        QTest::newRow("down onto a marked one")
            << "m.m/...../.m./." << Cell{1, 3} << CursorStep::Down << Cell{3, 2};
    }
    void cursorSteps()
    {
        QFETCH(QString, board);
        QFETCH(Cell, from);
        QFETCH(CursorStep, step);
        QFETCH(Cell, expected);
        const Cell to = pilkar::StepCursor(BoardOf(board), from, step);
        QCOMPARE(QPoint(to.row, to.pos), QPoint(expected.row, expected.pos));
    }

    void nearestElement_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<Cell>("near");
        QTest::addColumn<Cell>("expected"); // {0, 0}: none
        QTest::newRow("itself") << "xxxxxxx/xxxxx/xxx/x" << Cell{2, 3} << Cell{2, 3};
        QTest::newRow("same row, nearest") << "x....x./xxxxx/xxx/x" << Cell{1, 5} << Cell{1, 6};
        QTest::newRow("same row, tie: left") << "x.x..../...../.../." << Cell{1, 2} << Cell{1, 1};
        QTest::newRow("same row before other rows")
            << "......x/xxxxx/.../." << Cell{1, 1} << Cell{1, 7};
        QTest::newRow("empty row: the nearer row")
            << "x....../...../.../x" << Cell{3, 2} << Cell{4, 1};
        QTest::newRow("empty row: tie, above") << "xxxxxxx/...../xxx/." << Cell{2, 5} << Cell{1, 5};
        QTest::newRow("empty row: only below") << "......./...../..x/." << Cell{1, 7} << Cell{3, 3};
        QTest::newRow("empty board") << "......./...../.../." << Cell{2, 2} << Cell{0, 0};
    }
    void nearestElement()
    {
        QFETCH(QString, board);
        QFETCH(Cell, near);
        QFETCH(Cell, expected);
        const auto found = pilkar::NearestElement(BoardOf(board), near);
        QCOMPARE(found.has_value(), expected.row != 0);
        if (found)
            QCOMPARE(QPoint(found->row, found->pos), QPoint(expected.row, expected.pos));
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const pilkar::Board board = BoardOf("xxxxx../xmx../.../x");
        QTest::newRow("element, German")
            << Text(pilkar::ElementName({2, 3}, Language::German)) << "Reihe 2, Element 3";
        QTest::newRow("element, English")
            << Text(pilkar::ElementName({2, 3}, Language::English)) << "Row 2, element 3";
        QTest::newRow("summary, German") << Text(pilkar::BoardSummary(board, Language::German))
                                         << "Reihe 1: 5, Reihe 2: 3, Reihe 3: 0, Reihe 4: 1";
        QTest::newRow("summary, English") << Text(pilkar::BoardSummary(board, Language::English))
                                          << "Row 1: 5, Row 2: 3, Row 3: 0, Row 4: 1";
        QTest::newRow("one taken, German") << Text(pilkar::ComputerMoveText(3, 1, Language::German))
                                           << "Der Computer nimmt 1 Element aus Reihe 3.";
        QTest::newRow("two taken, German") << Text(pilkar::ComputerMoveText(1, 2, Language::German))
                                           << "Der Computer nimmt 2 Elemente aus Reihe 1.";
        QTest::newRow("one taken, English")
            << Text(pilkar::ComputerMoveText(4, 1, Language::English))
            << "The computer takes 1 element from row 4.";
        QTest::newRow("five taken, English")
            << Text(pilkar::ComputerMoveText(2, 5, Language::English))
            << "The computer takes 5 elements from row 2.";
        QTest::newRow("element, Latin")
            << Text(pilkar::ElementName({2, 3}, Language::Latin)) << "Ordo 2, calculus 3";
        QTest::newRow("summary, Latin") << Text(pilkar::BoardSummary(board, Language::Latin))
                                        << "Ordo 1: 5, Ordo 2: 3, Ordo 3: 0, Ordo 4: 1";
        // The verb comes last, after the row.
        QTest::newRow("one taken, Latin") << Text(pilkar::ComputerMoveText(3, 1, Language::Latin))
                                          << "Computatrum 1 calculum ex ordine 3 tollit.";
        QTest::newRow("four taken, Latin") << Text(pilkar::ComputerMoveText(1, 4, Language::Latin))
                                           << "Computatrum 4 calculos ex ordine 1 tollit.";
        QTest::newRow("left, German")
            << Text(pilkar::RemainingText(board, Language::German))
            << "\u00dcbrig: Reihe 1: 5, Reihe 2: 3, Reihe 3: 0, Reihe 4: 1.";
        QTest::newRow("left, English") << Text(pilkar::RemainingText(board, Language::English))
                                       << "Left: Row 1: 5, Row 2: 3, Row 3: 0, Row 4: 1.";
        QTest::newRow("two rows, German")
            << Text(pilkar::TwoRowsText(Language::German))
            << "Markierungen in zwei Reihen: so kann nicht gezogen werden";
        QTest::newRow("two rows, English") << Text(pilkar::TwoRowsText(Language::English))
                                           << "Marks in two rows: this is not a move";
        QTest::newRow("left, Latin") << Text(pilkar::RemainingText(board, Language::Latin))
                                     << "Restant: Ordo 1: 5, Ordo 2: 3, Ordo 3: 0, Ordo 4: 1.";
        QTest::newRow("two rows, Latin")
            << Text(pilkar::TwoRowsText(Language::Latin))
            << "Notae in duobus ordinibus: talis motus fieri non potest";

        // Whose turn it is: the human, the computer, either player of a two-player game; nobody
        // once the game is over or with none on.
        const auto turn = [&board](pilkar::GameType type, Side toMove, Language language,
                                   bool over = false) {
            return Text(pilkar::TurnText({board, type, toMove, over, {}}, language));
        };
        using pilkar::GameType;
        QTest::newRow("turn: human first, German")
            << turn(GameType::MC, Side::First, Language::German) << "Ihr Zug";
        QTest::newRow("turn: human second, English")
            << turn(GameType::CM, Side::Second, Language::English) << "Your move";
        QTest::newRow("turn: computer second, German")
            << turn(GameType::MC, Side::Second, Language::German) << "Der Computer ist am Zug";
        QTest::newRow("turn: computer first, English")
            << turn(GameType::CM, Side::First, Language::English) << "The computer is moving";
        QTest::newRow("turn: human first, Latin")
            << turn(GameType::MC, Side::First, Language::Latin) << "Tuae partes";
        QTest::newRow("turn: computer first, Latin")
            << turn(GameType::CM, Side::First, Language::Latin) << "Computatrum ludit";
        QTest::newRow("turn: player 2, Latin")
            << turn(GameType::MM, Side::Second, Language::Latin) << "Lusor 2 ludit";
        QTest::newRow("turn: demo, German")
            << turn(GameType::CC, Side::Second, Language::German) << "Der Computer ist am Zug";
        QTest::newRow("turn: player 1, German")
            << turn(GameType::MM, Side::First, Language::German) << "Spieler 1 ist am Zug";
        QTest::newRow("turn: player 2, English")
            << turn(GameType::MM, Side::Second, Language::English) << "Player 2 is moving";
        QTest::newRow("turn: game over")
            << turn(GameType::MC, Side::Second, Language::German, true) << "";
        QTest::newRow("turn: no game")
            << turn(GameType::None, Side::First, Language::English) << "";
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void marksInTwoRows_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("twoRows");
        QTest::newRow("no mark") << "xxxxxxx/xxxxx/xxx/x" << false;
        QTest::newRow("one mark") << "xxxxxxm/xxxxx/xxx/x" << false;
        QTest::newRow("a whole row") << "mmmmmmm/xxxxx/xxx/x" << false;
        QTest::newRow("first and second row") << "xxxxxxm/mxxxx/xxx/x" << true;
        QTest::newRow("the last two rows, nothing else left") << "......./...../..m/m" << true;
        QTest::newRow("three rows") << "m....../m..../m../." << true;
    }
    void marksInTwoRows()
    {
        QFETCH(QString, board);
        QFETCH(bool, twoRows);
        QCOMPARE(pilkar::MarksInTwoRows(BoardOf(board)), twoRows);
    }

    // The announcer is a notification named by what it says; what is said in one pass of the
    // event loop is said once, together; the same text later is said again; and nothing of it
    // is drawn in the window.
    void announcerSaysWithoutDrawing()
    {
        auto *announcer = form->findChild<Announcer *>();
        QVERIFY(announcer);
        QSignalSpy said(announcer, &Announcer::said);
        QWidget *client = form->centralWidget();
        const QImage before = client->grab().toImage();
        announcer->Say(QStringLiteral("Eins."));
        announcer->Say(QString());
        announcer->Say(QStringLiteral("Zwei."));
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("Eins. Zwei."));
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(announcer);
        QCOMPARE(access->role(), QAccessible::Notification);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Eins. Zwei."));
        QVERIFY(!announcer->isHidden());
        QVERIFY(announcer->size().isEmpty());
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QCOMPARE(client->grab().toImage(), before);
        announcer->Say(QStringLiteral("Zwei."));
        QTRY_COMPARE(said.count(), 2);
        QCOMPARE(said.at(1).at(0).toString(), QStringLiteral("Zwei."));
        // A screen reader that reads the first notification late still finds its own text:
        // the next one came on a notification of its own.
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Eins. Zwei."));
        QCOMPARE(announcer->text(), QStringLiteral("Zwei."));
        QStringList heard;
        for (Announcer *voice : form->findChildren<Announcer *>()) {
            QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(voice);
            QCOMPARE(notification->role(), QAccessible::Notification);
            QVERIFY(voice->size().isEmpty());
            if (!voice->isHidden())
                heard << notification->text(QAccessible::Name);
        }
        QCOMPARE(heard, (QStringList{"Eins. Zwei.", "Zwei."}));
    }

    // What is said as a game against the computer goes on: the turn at the start, the turn
    // handed to the computer after the human's move, and the computer's move with what it left
    // and the turn handed back, in the language in use.
    void gameIsSaid_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("human");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("focus"); // before the element that has the focus
        QTest::newRow("German") << "mnuExtrasSpracheDeutsch" << Language::German << "Ihr Zug"
                                << "Der Computer ist am Zug"
                                << "Fokus: ";
        QTest::newRow("English") << "mnuExtrasSpracheEnglisch" << Language::English << "Your move"
                                 << "The computer is moving"
                                 << "Focus: ";
        QTest::newRow("Latin") << "mnuExtrasSpracheLatinum" << Language::Latin << "Tuae partes"
                               << "Computatrum ludit"
                               << "Locus tuus: ";
    }
    void gameIsSaid()
    {
        QFETCH(QString, entry);
        QFETCH(Language, language);
        QFETCH(QString, human);
        QFETCH(QString, computer);
        QFETCH(QString, focus);
        // A pause long enough for the event loop to run while the computer shows its marks.
        form = testsupport::PlayingWindow(7, std::chrono::milliseconds(30),
                                          std::chrono::milliseconds(30));
        form->findChild<QAction *>(entry.toLatin1().constData())->trigger();
        QSignalSpy said(form->findChild<Announcer *>(), &Announcer::said);
        form->findChild<QAction *>("mnuSpielMC")->trigger();
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(said.takeFirst().at(0).toString(), human);

        testsupport::MessageCatcher messages;
        // Until the game is over: its end message may open a while later, once the game is in
        // the record, and the game is cleared only when the message is closed.
        while (!form->game().gameOver) {
            const pilkar::Board before = form->game().board;
            Cell last{};
            for (const Cell cell : pilkar::RealCells)
                if (before.at(cell) != ElementState::Absent)
                    last = cell;
            Click(last);
            QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
            if (pilkar::CountRows(before).total() == 2) { // the human left the last one
                QTRY_COMPARE(form->game().type, pilkar::GameType::None);
                QTest::qWait(20);
                QCOMPARE(said.count(), 0);
                break;
            }
            QTRY_COMPARE(said.count(), 2);
            QCOMPARE(said.takeFirst().at(0).toString(), computer);
            const pilkar::Board after = form->game().board;
            int row = 0, taken = 0;
            for (const Cell cell : pilkar::RealCells)
                if (cell != last && before.at(cell) != ElementState::Absent &&
                    after.at(cell) == ElementState::Absent)
                    row = cell.row, ++taken;
            QString expected = Text(pilkar::ComputerMoveText(row, taken, language) + " " +
                                    pilkar::RemainingText(after, language));
            if (pilkar::CountRows(after).total() > 1) {
                expected += " " + human; // with one left the end message speaks
                // The click gave the board the focus; the news ends with where it is now, on an
                // element the computer left.
                auto *focused = qobject_cast<ElementPicture *>(QApplication::focusWidget());
                QVERIFY(focused);
                QVERIFY(after.at(focused->cell()) != ElementState::Absent);
                expected += ". " + focus + Text(pilkar::ElementName(focused->cell(), language));
            }
            QCOMPARE(said.takeFirst().at(0).toString(), expected);
        }
        QTRY_COMPARE(messages.seen.size(), 1);
    }

    // The key B reads every row's count and whose turn it is, in a game only.
    void readBoardKey()
    {
        QSignalSpy said(form->findChild<Announcer *>(), &Announcer::said);
        QTest::keyClick(form.get(), Qt::Key_B);
        QTest::qWait(20);
        QCOMPARE(said.count(), 0);
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        QTRY_COMPARE(said.count(), 1); // the first player's turn
        Click({1, 7});
        QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
        QTRY_COMPARE(said.count(), 2); // the second's
        said.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QTRY_COMPARE(said.count(), 1);
        QCOMPARE(said.at(0).at(0).toString(),
                 "Reihe 1: 6, Reihe 2: 5, Reihe 3: 3, Reihe 4: 1. Spieler 2 ist am Zug");
    }

    // Marks in two rows are said when the second row gets one, and again at Return, which then
    // executes nothing; marks in one row are not.
    void twoRowsAreSaid()
    {
        form->findChild<QAction *>("mnuSpielMC")->trigger();
        QSignalSpy said(form->findChild<Announcer *>(), &Announcer::said);
        QTRY_COMPARE(said.count(), 1); // the human's turn
        said.clear();
        Click({1, 7});
        Click({1, 6});
        QTest::qWait(20);
        QCOMPARE(said.count(), 0);
        Click({2, 5});
        QTRY_COMPARE(said.count(), 1);
        const QString twoRows = Text(pilkar::TwoRowsText(Language::German));
        QCOMPARE(said.at(0).at(0).toString(), twoRows);
        Click({1, 6}); // still two rows: nothing new
        QTest::qWait(20);
        QCOMPARE(said.count(), 1);
        QVERIFY(qobject_cast<PictureBox *>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(said.count(), 2);
        QCOMPARE(said.at(1).at(0).toString(), twoRows);
        QCOMPARE(pilkar::CountRows(form->game().board).total(), 16 - 2);
    }

    // With no game on the logo holds the focus, so the window's keys and menus have a focused
    // control to start from; after a game's end message it takes the focus back from the board.
    void logoHoldsTheFocusWithNoGame()
    {
        QWidget *logo = testsupport::Find(form.get(), "Image1");
        QCOMPARE(form->focusWidget(), logo);
        form->findChild<QAction *>("mnuSpielMC")->trigger();
        QVERIFY(qobject_cast<PictureBox *>(form->focusWidget()));
        testsupport::MessageCatcher messages;
        while (form->game().type != pilkar::GameType::None) {
            // The computer's move comes after its pause; the end message is closed at once.
            QTRY_VERIFY(pilkar::HumanToMove(form->game()) ||
                        form->game().type == pilkar::GameType::None);
            if (form->game().type == pilkar::GameType::None)
                break;
            for (const Cell cell : pilkar::RealCells)
                if (form->game().board.at(cell) != ElementState::Absent) {
                    Click(cell);
                    break;
                }
            QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
        }
        QTRY_COMPARE(messages.seen.size(), 1);
        QTRY_COMPARE(form->game().type, pilkar::GameType::None);
        QCOMPARE(form->focusWidget(), logo);
        // A click on the logo during a game leaves the focus on the board.
        form->findChild<QAction *>("mnuSpielMC")->trigger();
        QWidget *element = form->focusWidget();
        QTest::mouseClick(logo, Qt::LeftButton);
        QCOMPARE(form->focusWidget(), element);
    }

    // Each element is a check box named in the language in use, checked while marked; the
    // names change at once with the language.
    void elementsAreNamedCheckBoxes()
    {
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        Click({2, 3});
        const std::pair<const char *, const char *> languages[] = {
            {"mnuExtrasSpracheDeutsch", "Reihe %1, Element %2"},
            {"mnuExtrasSpracheEnglisch", "Row %1, element %2"},
            {"mnuExtrasSpracheLatinum", "Ordo %1, calculus %2"},
            {"mnuExtrasSpracheDeutsch", "Reihe %1, Element %2"}};
        for (const auto &[entry, name] : languages) {
            form->findChild<QAction *>(entry)->trigger();
            for (const Cell cell : pilkar::RealCells) {
                QAccessibleInterface *element = Access(cell);
                QVERIFY(element);
                QCOMPARE(element->role(), QAccessible::CheckBox);
                QCOMPARE(element->text(QAccessible::Name),
                         QString::fromLatin1(name).arg(cell.row).arg(cell.pos));
                const QAccessible::State state = element->state();
                QVERIFY(state.checkable);
                QCOMPARE(bool(state.checked), cell == Cell({2, 3}));
                QVERIFY(state.focusable);
                QCOMPARE(bool(state.focused), cell == Cell({2, 3})); // the click took the focus
            }
        }
        // Toggling from assistive technology is a click, with a click's rules.
        QAccessibleInterface *element = Access({1, 1});
        QVERIFY(element->actionInterface());
        QVERIFY(element->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        element->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(form->game().board.at(1, 1), ElementState::Marked);
        QVERIFY(element->state().checked);
    }

    // Every control of the window that is shown has a name, in every language.
    void everyControlIsNamed()
    {
        form->findChild<QAction *>("mnuSpielMC")->trigger();
        Click({1, 1});
        for (const char *language :
             {"mnuExtrasSpracheDeutsch", "mnuExtrasSpracheEnglisch", "mnuExtrasSpracheLatinum"}) {
            form->findChild<QAction *>(language)->trigger();
            QStringList unnamed;
            QList<QAccessibleInterface *> open{QAccessible::queryAccessibleInterface(form.get())};
            int seen = 0;
            while (!open.isEmpty()) {
                QAccessibleInterface *node = open.takeFirst();
                if (node->state().invisible)
                    continue;
                ++seen;
                // The client area only holds the controls, as a window's inside does, and the
                // menu bar only the menus, which are named by their captions.
                const bool holder =
                    node->role() == QAccessible::Client || node->role() == QAccessible::MenuBar;
                if (!holder && node->text(QAccessible::Name).isEmpty())
                    unnamed << QStringLiteral("%1(%2)")
                                   .arg(node->object() ? node->object()->objectName() : QString())
                                   .arg(int(node->role()), 0, 16);
                for (int i = 0; i < node->childCount(); ++i)
                    open << node->child(i);
            }
            QVERIFY(seen > 16 + 5);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
        }
        QCOMPARE(Access("GameFrame")->role(), QAccessible::Grouping);
        QCOMPARE(Access("GameFrame")->text(QAccessible::Name), QStringLiteral("Tabula lusoria"));
        QCOMPARE(Access("Image1")->text(QAccessible::Name), QStringLiteral("Signum Pilkar"));
        QCOMPARE(Access("Ausfuehren")->text(QAccessible::Name), QStringLiteral("Perfice"));
        form->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
        QCOMPARE(Access("GameFrame")->text(QAccessible::Name), QStringLiteral("Game board"));
        QCOMPARE(Access("Image1")->text(QAccessible::Name), QStringLiteral("Pilkar logo"));
        form->findChild<QAction *>("mnuExtrasSpracheDeutsch")->trigger();
        QCOMPARE(Access("GameFrame")->text(QAccessible::Name), QStringLiteral("Spielbrett"));
        QCOMPARE(Access("Ausfuehren")->text(QAccessible::Name), QStringLiteral("Ausf\u00fchren"));
        QCOMPARE(Access("SpielerAmZugLinks")->text(QAccessible::Name),
                 QStringLiteral("Ihr Zug, Mensch"));
    }

    // What reaches assistive technology as events: a mark and an unmark as the check box's
    // state change, a move as the board's new description, the language switch as new names,
    // and the turn passing as one label hidden and the other shown.
    void events()
    {
        // The offscreen platform has no accessibility bridge, so QAccessible::isActive() stays
        // false there, and Qt drops every event before an update handler sees it
        // (QAccessible::setActive only tells activation observers). The events are tested on the
        // accessibility bus. (A skip in a helper would end only the helper, and the test would go
        // on to fail.)
        if (!QAccessible::isActive())
            QSKIP("no accessibility bridge on this platform; tst_accessibility_bus runs these");
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        EventLog log;
        Click({3, 2});
        Click({3, 2});
        Click({3, 2});
        const auto checkedChanges = [&](const QString &object) {
            return int(std::count_if(log.events.begin(), log.events.end(), [&](const SeenEvent &e) {
                return e.object == object && e.type == QAccessible::StateChanged &&
                       e.checkedChanged;
            }));
        };
        QCOMPARE(checkedChanges(ElementName({3, 2})), 3);
        QCOMPARE(checkedChanges(ElementName({3, 1})), 0);
        QCOMPARE(log.Count("GameFrame", QAccessible::DescriptionChanged), 0); // no move yet

        QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
        QCOMPARE(log.Count("GameFrame", QAccessible::DescriptionChanged), 1);
        QCOMPARE(Access("GameFrame")->text(QAccessible::Description),
                 QStringLiteral("Reihe 1: 7, Reihe 2: 5, Reihe 3: 2, Reihe 4: 1"));
        QCOMPARE(log.Count("Spieler1amZug", QAccessible::ObjectHide), 1);
        QCOMPARE(log.Count("Spieler2amZug", QAccessible::ObjectShow), 1);
        QCOMPARE(checkedChanges(ElementName({3, 2})), 4); // the mark went with the element

        log.events.clear();
        form->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
        for (const Cell cell : pilkar::RealCells)
            QCOMPARE(log.Count(ElementName(cell), QAccessible::NameChanged), 1);
        QCOMPARE(log.Count("GameFrame", QAccessible::NameChanged), 1);
        QCOMPARE(log.Count("GameFrame", QAccessible::DescriptionChanged), 1);
        QCOMPARE(Access("GameFrame")->text(QAccessible::Description),
                 QStringLiteral("Row 1: 7, Row 2: 5, Row 3: 2, Row 4: 1"));
        QCOMPARE(log.Count("Spieler2amZug", QAccessible::NameChanged), 1);
    }

    // The computer's move is told in the board's description, with its row and the number it
    // took, as one description change after it took them; the human's next move leaves only
    // the counts.
    void computerMoveIsTold()
    {
        form->findChild<QAction *>("mnuExtrasSpracheEnglisch")->trigger();
        EventLog log;
        const bool events = QAccessible::isActive();
        form->findChild<QAction *>("mnuSpielCM")->trigger();
        QTRY_VERIFY(pilkar::HumanToMove(form->game())); // the computer's move, after its pause
        const pilkar::RowCounts counts = pilkar::CountRows(form->game().board);
        int row = 0;
        for (int r = 1; r <= 4; ++r)
            if (counts[r] != pilkar::RowLength[r - 1])
                row = r;
        QVERIFY(row != 0);
        const int taken = pilkar::RowLength[row - 1] - counts[row];
        const QString told = QStringLiteral("The computer takes %1 %2 from row %3. ")
                                 .arg(taken)
                                 .arg(taken == 1 ? "element" : "elements")
                                 .arg(row);
        QCOMPARE(Access("GameFrame")->text(QAccessible::Description),
                 told + Text(pilkar::BoardSummary(form->game().board, Language::English)));
        // Laid out, then the move: two changes, the move's the last.
        if (events) {
            QCOMPARE(log.Count("GameFrame", QAccessible::DescriptionChanged), 2);
            QCOMPARE(log.Count("ComputerAmZugLinks", QAccessible::ObjectHide), 1);
            QCOMPARE(log.Count("SpielerAmZugRechts", QAccessible::ObjectShow), 1);
        }

        // The human's move, answered by the computer at once: told again, with the new move.
        log.events.clear();
        form->findChild<QAction *>("mnuExtrasSpracheDeutsch")->trigger();
        QVERIFY(
            Access("GameFrame")->text(QAccessible::Description).startsWith("Der Computer nimmt"));
        for (const Cell cell : pilkar::RealCells)
            if (form->game().board.at(cell) != ElementState::Absent) {
                Click(cell);
                break;
            }
        log.events.clear();
        const QString before = Access("GameFrame")->text(QAccessible::Description);
        QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
        QTRY_VERIFY(pilkar::HumanToMove(form->game()));
        if (events)
            QCOMPARE(log.Count("GameFrame", QAccessible::DescriptionChanged), 2);
        const QString after = Access("GameFrame")->text(QAccessible::Description);
        QVERIFY(after.startsWith("Der Computer nimmt"));
        QVERIFY(after != before);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
