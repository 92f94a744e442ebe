// Tests of the main window: every control and menu entry as designed, element clicks and the
// execute button shown at once, the execute command's own check, the keys, and an idle window
// that neither paints nor wakes.
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using pilkar::Cell;
using pilkar::ElementState;
using pilkar::Indicator;
using testsupport::MessageCatcher;

namespace {

// The type takes part in the search: "mnuSpiel" is the name of a QAction and of a QMenu, and T
// decides which one is returned. The result is null if no child has both the name and the type.
template <class T = QWidget> T *Find(const QObject *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

// Counts the paint events of the widgets it watches, or every timer event of the program.
class EventCounter : public QObject
{
public:
    // Installed on a widget, the counter sees that widget's events; installed on the application
    // object, it sees those of the objects in the main thread. A test may set seen back to zero to
    // start a new count.
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int seen = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_)
            ++seen;
        // Returning false lets the event go on to its receiver, so counting does not change what
        // the window does.
        return false;
    }

private:
    QEvent::Type type_;
};

// A click as the window system delivers it: queued, to be handled at the next pass of the loop.
void PostClick(QWidget *widget)
{
    // The event carries the point twice, relative to the widget and on the screen, and the two
    // must describe the same place.
    const QPointF centre = QRectF(widget->rect()).center();
    // The press reports the left button as held and the release reports none, since the buttons
    // argument gives the state after the event. postEvent takes ownership of each event, so they
    // are created with new and not deleted here.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            widget,
            new QMouseEvent(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
}

// The queued counterpart of QTest::keyClick, which delivers its key at once. A key posted after
// PostClick is handled after that click, even if the click changes the window.
void PostKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(widget, new QKeyEvent(type, key, modifiers));
}

} // namespace

// The tests act through the window's own widgets and actions and then read the board behind them,
// so both sides can be compared. Each test function and each data row has a window of its own from
// init().
class Form1Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

    // Rows and positions count from 1. For a position beyond the end of its row the result is
    // null, which elementGrid relies on.
    PictureBox *Element(int r, int p) const { return testsupport::Element(*form, {r, p}); }
    QPushButton *Button() const { return testsupport::ExecuteButton(*form); }
    // This is a reference to the live board. A test that compares before with after must copy it
    // first, or it would compare the board with itself.
    const pilkar::Board &Board() const { return form->game().board; }
    void Click(Cell cell) const { QTest::mouseClick(Element(cell.row, cell.pos), Qt::LeftButton); }
    // Takes the given elements as one move: their clicks and the execute button.
    void Move(std::initializer_list<Cell> cells) const
    {
        for (const Cell cell : cells)
            Click(cell);
        // The button shows only for a legal selection, so this helper cannot make a move that
        // marks everything left on the board.
        QVERIFY(!Button()->isHidden());
        QTest::mouseClick(Button(), Qt::LeftButton);
    }
    void StartTwoPlayerGame() const { form->findChild<QAction *>("mnuSpielMM")->trigger(); }
    // A two-player game in which only row 2 is left, player 2 to move; the last move was made
    // by a click on the execute button.
    void PlayDownToRowTwo() const
    {
        // The moves take 7, 3 and 1 of the 16 elements, which leaves the 5 of row 2. Three moves
        // were made, by the first, second and first player, so the second is to move.
        StartTwoPlayerGame();
        Move({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}});
        Move({{3, 1}, {3, 2}, {3, 3}});
        Move({{4, 1}});
        QCOMPARE(form->game().toMove, pilkar::Side::Second);
        QCOMPARE(testsupport::Total(*form), 5);
    }

private slots:
    void init()
    {
        form = testsupport::PlayingWindow();
        // The key tests need the active window, because shortcuts do not reach an inactive one.
        // Checking it here makes a failure to activate show up as such.
        QVERIFY(form->isActiveWindow());
    }
    void cleanup() { form.reset(); }

    void windowAsDesigned()
    {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Das Pilkar-Spiel"));
        QVERIFY(!form->windowIcon().isNull());
        QWidget *client = form->centralWidget();
        QCOMPARE(client->size(), QSize(279, 464));
        // Equal limits fix the size, whatever the height of the menu bar adds to the client area.
        QCOMPARE(form->minimumSize(), form->maximumSize()); // cannot be resized
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        // QRect::bottom() is the last row inside the rectangle, so the row after it is the first
        // one free for the client area.
        QCOMPARE(client->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        // Stands for the widget's own state, not for what is on screen: the elements are true here
        // although GameFrame around them is hidden at start.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");

        const QString client = QStringLiteral("Form1Client");
        const QString frame = QStringLiteral("GameFrame");
        // A default QColor is invalid, and controls() takes that as "no background to check".
        const QColor none, red(192, 0, 0), green(0, 128, 0), olive(128, 128, 0), cyan(0, 192, 192);
        const auto row = [](const char *name, const QString &parent, QRect g, bool shown,
                            const QString &text, QColor bg) {
            QTest::newRow(name) << QString::fromLatin1(name) << parent << g << shown << text << bg;
        };
        // The geometry is relative to the parent. An empty text means that the text of a label is
        // not checked.
        row("GewBild", client, {232, 408, 41, 17}, false, {}, none);
        row("VorhBild", client, {16, 400, 25, 33}, false, {}, none);
        row("GameFrame", client, {24, 48, 225, 345}, false, {}, none);
        // The German texts are applied at start, so this label reads like its twins. Every
        // language's turn texts fit the designed 114 pixels of the 24 and 136 columns.
        row("ComputerAmZugRechts", client, {136, 32, 114, 13}, false, "Computer am Zug", red);
        row("ComputerAmZugLinks", client, {24, 32, 114, 13}, false, "Computer am Zug", red);
        row("SpielerAmZugRechts", client, {136, 32, 114, 13}, false, "Ihr Zug, Mensch", green);
        row("SpielerAmZugLinks", client, {24, 32, 114, 13}, false, "Ihr Zug, Mensch", green);
        row("SpieltypCC", client, {40, 8, 193, 17}, false, "Computer vs. Computer", olive);
        row("SpieltypCM", client, {40, 8, 193, 17}, false, "Computer vs. Mensch", olive);
        row("SpieltypMC", client, {40, 8, 193, 17}, false, "Mensch vs. Computer", olive);
        row("Computer2amZug", client, {136, 32, 114, 13}, false, "Computer am Zug", red);
        row("Computer1AmZug", client, {24, 32, 114, 13}, false, "Computer am Zug", red);
        row("Image1", client, {64, 400, 153, 41}, true, {}, none);
        row("SpieltypMM", client, {40, 8, 193, 17}, false, "Mensch vs. Mensch", olive);
        row("Spieler2amZug", client, {136, 32, 114, 13}, false, "Ihr Zug, Spieler 2", green);
        row("Spieler1amZug", client, {23, 32, 114, 13}, false, "Ihr Zug, Spieler 1", green);
        // The "*" keeps the alignment check but leaves the text open. The geometry is compared as
        // designed, even though 281 pixels are wider than the client area of 279.
        row("copyrightLeiste", client, {0, 448, 281, 17}, true, "*", cyan);
        row("Picture1", frame, {0, 8, 225, 337}, true, {}, none);
        row("Ausfuehren", frame, {136, 304, 73, 25}, false, QStringLiteral("Ausf\u00fchren"), none);
        // The elements stand 24 pixels apart in a row and the rows 80 apart. Element 7 of row 1 is
        // at 32 + 6 * 24 = 176, and row 4 begins at 32 + 3 * 80 = 272.
        row("Reihe1Elem1", frame, {32, 32, 11, 49}, true, {}, none);
        row("Reihe1Elem7", frame, {176, 32, 11, 49}, true, {}, none);
        row("Reihe2Elem1", frame, {32, 112, 11, 49}, true, {}, none);
        row("Reihe2Elem5", frame, {128, 112, 11, 49}, true, {}, none);
        row("Reihe3Elem2", frame, {56, 192, 11, 49}, true, {}, none);
        row("Reihe3Elem3", frame, {80, 192, 11, 49}, true, {}, none);
        row("Reihe4Elem1", frame, {32, 272, 11, 49}, true, {}, none);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(QColor, background);

        QWidget *w = form->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), geometry);
        // isHidden() is true only for a widget hidden itself, not for one whose parent is hidden,
        // so the state of the elements can be checked inside the hidden frame.
        QCOMPARE(!w->isHidden(), shown);
        if (auto *button = qobject_cast<QPushButton *>(w))
            QCOMPARE(button->text(), text);
        else if (auto *label = qobject_cast<QLabel *>(w); label && !text.isEmpty()) {
            if (text != QLatin1String("*"))
                QCOMPARE(label->text(), text);
            // The mask drops the vertical part of the alignment, which the test leaves open.
            QCOMPARE(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
        if (background.isValid()) {
            // A child widget does not paint its palette's window colour unless this is set, so the
            // colour alone would not prove that it can be seen.
            QVERIFY(w->autoFillBackground());
            QCOMPARE(w->palette().color(QPalette::Window), background);
        }
    }

    void elementGrid()
    {
        // The pattern is anchored at both ends, so just the elements are counted and not other
        // picture boxes. The total is 7 + 5 + 3 + 1 = 16.
        const QList<PictureBox *> boxes = form->findChildren<PictureBox *>(
            QRegularExpression(QStringLiteral("^Reihe\\d+Elem\\d+$")));
        QCOMPARE(boxes.size(), 16);
        // Goes through all 28 places of a grid as wide as the longest row, so an element too many
        // is found as well as a missing one. RowLength counts from 0, the rows from 1.
        for (int r = 1; r <= 4; ++r)
            for (int p = 1; p <= 7; ++p)
                QCOMPARE(Element(r, p) != nullptr, p <= pilkar::RowLength[r - 1]);
        // The board background lies below the elements, the execute button above them.
        const QObjectList &stack = Find(form.get(), "GameFrame")->children();
        const auto at = [&](const char *n) { return stack.indexOf(Find(form.get(), n)); };
        QVERIFY(at("Picture1") < at("Reihe1Elem1"));
        QVERIFY(at("Reihe4Elem1") < at("Ausfuehren"));
        QVERIFY(qobject_cast<QFrame *>(Find(form.get(), "Picture1"))->frameShape() !=
                QFrame::NoFrame);
    }

    void logo()
    {
        auto *logoWindow = Find(form.get(), "Logo");
        // The logo is a window of its own although it is a child of the form, which is why the
        // search from the form finds it.
        QVERIFY(logoWindow && logoWindow->isWindow() && logoWindow->isHidden());
        auto *logoBild = Find<QLabel>(logoWindow, "LogoBild");
        QCOMPARE(logoBild->geometry(), QRect(56, 32, 185, 57));
        // The size is divided by the pixmap's pixel ratio, so the comparison also holds on a
        // screen with scaling.
        QCOMPARE(logoBild->pixmap().deviceIndependentSize().toSize(), QSize(160, 40));
        auto *image1 = Find<QLabel>(form.get(), "Image1");
        QVERIFY(image1->hasScaledContents()); // the 160 x 40 logo fills 153 x 41
        // Equal cache keys mean that both labels show the same pixmap data, not two pictures that
        // look alike.
        QCOMPARE(image1->pixmap().cacheKey(), logoBild->pixmap().cacheKey());
        QCOMPARE(image1->frameShape(), QFrame::NoFrame);
    }

    void menuEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        // The defaults describe a plain entry. Only medium level, German and the Classic style
        // pass true, the choices checked at start; an empty key text means no shortcut.
        const auto row = [](const char *name, const QString &caption, const char *keys,
                            bool checked = false, bool enabled = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << caption << QString::fromLatin1(keys)
                                << checked << enabled;
        };
        row("mnuProgramm", "&Programm", "");
        row("mnuProgrammBeenden", "&Beenden", "");
        row("mnuSpiel", "&Spiel", "");
        row("mnuSpielMC", "&Mensch vs. Computer", "Ctrl+M");
        row("mnuSpielCM", "&Computer vs. Mensch", "Ctrl+C");
        row("mnuSpielMM", "Mensc&h vs. Mensch", "Ctrl+H");
        row("mnuSpielNetzwerk", "&Netzwerkspiel", "Ctrl+N");
        row("mnuSpielDemo", "&Demo", "Ctrl+D");
        row("mnuExtras", "&Extras", "");
        row("mnuExtrasSchwierigkeitsgrad", "Sch&wierigkeitsgrad", "");
        row("mnuExtrasSchwierigkeitsgradSchwer", "&Schwer", "F5");
        row("mnuExtrasSchwierigkeitsgradMittel", "&Mittel", "F6", true);
        row("mnuExtrasSchwierigkeitsgradLeicht", "&Leicht", "F7");
        row("mnuExtrasSpracheDeutsch", "&Deutsch", "F2", true);
        row("mnuExtrasSpracheEnglisch", "&English", "F3");
        row("mnuExtrasSpracheLatinum", "&Latinum", "F4");
        row("mnuExtrasVoreinstellungen", "&Voreinstellungen...", "");
        row("mnuStil", "S&til", "");
        row("mnuStilZufall", QStringLiteral("&Zuf\u00e4lliger Stil"), "");
        row("mnuStilArctic", "&Arctic", "");
        row("mnuStilClassic", "&Classic", "", true);
        row("mnuStilEmerald", "E&merald", "");
        row("mnuStilHighTech", "&High Tech", "");
        row("mnuStilWalhalla", "&Valhalla", "");
        row("mnuHelp", "&?", "");
        row("mnuHelpHilfe", "&Hilfe", "F1");
    }
    void menuEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QAction *action = form->findChild<QAction *>(qPrintable(name));
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        // The portable form spells the keys the same on each platform and in each system language,
        // so it can be compared with a fixed text.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(action->isChecked(), checked);
        QCOMPARE(action->isEnabled(), enabled);
    }

    void menuOrder()
    {
        // Joins the object names, not the captions, so the order can be checked apart from the
        // language. Separators take part under their own names.
        const auto names = [](const QList<QAction *> &actions) {
            QStringList list;
            for (const QAction *a : actions)
                list << a->objectName();
            return list.join(QLatin1Char(' '));
        };
        QCOMPARE(names(form->menuBar()->actions()),
                 QStringLiteral("mnuProgramm mnuSpiel mnuExtras mnuStil mnuHelp"));
        const auto menu = [this](const char *n) { return Find<QMenu>(form.get(), n)->actions(); };
        QCOMPARE(names(menu("mnuSpiel")),
                 QStringLiteral("mnuSpielMC mnuSpielCM mnuSpielMM mnuSpielNetzwerk mnuSpielDemo "
                                "mnuSpielStrich mnuSpielZurueck "
                                "mnuSpielWiederholen mnuSpielTipp"));
        QCOMPARE(names(menu("mnuExtras")),
                 QStringLiteral("mnuExtrasSchwierigkeitsgrad mnuExtrasSprache mnuExtrasStrich "
                                "mnuExtrasVoreinstellungen mnuExtrasStatistik"));
        QCOMPARE(names(menu("mnuExtrasSprache")),
                 QStringLiteral("mnuExtrasSpracheDeutsch mnuExtrasSpracheEnglisch "
                                "mnuExtrasSpracheLatinum"));
        QCOMPARE(names(menu("mnuStil")),
                 QStringLiteral("mnuStilZufall mnustrich mnuStilArctic mnuStilClassic "
                                "mnuStilEgypt mnuStilEmerald mnuStilFantasy mnuStilHighTech "
                                "mnuStilOcean mnuStilSpace mnuStilTime mnuStilWalhalla"));
        QCOMPARE(names(menu("mnuHelp")), QStringLiteral("mnuHelpHilfe mnuHelpInfo"));
        QVERIFY(form->findChild<QAction *>("mnuExtrasStrich")->isSeparator());
        QVERIFY(form->findChild<QAction *>("mnustrich")->isSeparator());
        // As the German texts read at start, without the design's "wählen" and dots.
        QCOMPARE(form->findChild<QAction *>("mnuExtrasSprache")->text(),
                 QStringLiteral("&Sprache"));
        QCOMPARE(form->findChild<QAction *>("mnuHelpInfo")->text(), QStringLiteral("&Info"));
    }

    void nothingShownAfterStart()
    {
        QVERIFY(Find(form.get(), "GameFrame")->isHidden());
        // isVisible() also takes the parents into account: the button counts as not visible as
        // long as the frame around it is hidden.
        QVERIFY(!Button()->isVisible());
        for (const std::string_view name : pilkar::IndicatorNames)
            QVERIFY2(Find(form.get(), name.data())->isHidden(), name.data());
        // The spy has to exist before the key is pressed, as it records only the signals sent from
        // then on.
        QSignalSpy pressed(Button(), &QPushButton::clicked);
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(pressed.size(), 0);
    }

    // No timer runs behind the board: a click is on screen by the time it has been handled.
    void clickShowsAtOnce()
    {
        QVERIFY(!Find<QTimer>(form.get(), "Timer1"));
        StartTwoPlayerGame();
        // VorhBild and GewBild hold the pictures of a present and a marked element. Comparing
        // cache keys shows which of the two an element displays without comparing pixels.
        const qint64 present = Find<QLabel>(form.get(), "VorhBild")->pixmap().cacheKey();
        const qint64 marked = Find<QLabel>(form.get(), "GewBild")->pixmap().cacheKey();
        // If both pictures had the same key, the checks below could not tell a marked element from
        // a present one.
        QVERIFY(present != marked);
        QVERIFY(Button()->isHidden());

        Click({3, 2});
        QCOMPARE(Board().at(3, 2), ElementState::Marked);
        QCOMPARE(Element(3, 2)->pixmap().cacheKey(), marked);
        QCOMPARE(Element(3, 1)->pixmap().cacheKey(), present);
        QVERIFY(!Button()->isHidden());

        Click({1, 1}); // a second row: illegal
        QVERIFY(Button()->isHidden());

        // A second click takes the mark away again, which leaves the single mark in row 3 and so a
        // legal move. The click after that removes the last mark, and an empty selection is no
        // move either.
        Click({1, 1});
        QVERIFY(!Button()->isHidden());
        Click({3, 2});
        QCOMPARE(Board().at(3, 2), ElementState::Present);
        QCOMPARE(Element(3, 2)->pixmap().cacheKey(), present);
        QVERIFY(Button()->isHidden());
    }

    void markingEverythingLeftHidesTheButton()
    {
        PlayDownToRowTwo();
        // Four of the five elements left are still a legal move. The fifth mark would leave
        // nothing on the board, and the button goes.
        for (int p = 1; p <= 4; ++p)
            Click({2, p});
        QVERIFY(!Button()->isHidden());
        Click({2, 5});
        QVERIFY(Button()->isHidden());
        // Marked elements stay on the board until the move is executed, so all of row 2 is still
        // shown, while the rows taken earlier are hidden.
        for (const Cell cell : pilkar::RealCells)
            QCOMPARE(Element(cell.row, cell.pos)->isHidden(), cell.row != 2);
    }

    // While the computer's move is shown marked, its marks form a legal move, yet the button
    // stays hidden and clicks add nothing to the move.
    void buttonHiddenWhileTheComputerMoves_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("humanMovesFirst");
        QTest::newRow("computer first") << "mnuSpielCM" << false;
        QTest::newRow("human first, the computer's answer") << "mnuSpielMC" << true;
        QTest::newRow("demo") << "mnuSpielDemo" << false;
    }
    void buttonHiddenWhileTheComputerMoves()
    {
        QFETCH(QString, command);
        QFETCH(bool, humanMovesFirst);
        // Replaces the window from init() by one built with 200 milliseconds, ten ticks of the
        // timer below, which looks for the moment when the computer's marks are shown.
        form = testsupport::PlayingWindow(4, std::chrono::milliseconds(200));
        MessageCatcher messages;
        bool checked = false;
        QTimer during;
        during.setInterval(20);
        connect(&during, &QTimer::timeout, this, [&] {
            // Waits until the computer is to move and its marks already form a legal move. Before
            // that, a hidden button would prove nothing, as it is hidden for an incomplete
            // selection too.
            if (checked || !pilkar::ComputerToMove(form->game()) ||
                !pilkar::IsLegalSelection(Board()))
                return;
            // Set before the checks so that they run once, and so that the wait at the end of the
            // test also finishes if one of them fails.
            checked = true;
            QVERIFY(Button()->isHidden());
            // A copy, because Board() refers to the live board that the click might change.
            const pilkar::Board before = Board();
            Click({1, 1});
            QCOMPARE(Board(), before);
            QTest::keyClick(form.get(), Qt::Key_Return);
            QCOMPARE(Board(), before);
            form->findChild<QAction *>("mnuSpielMM")
                ->trigger(); // ends the computer's move, and a demo
        });
        // The timer starts before the command, so it is already running when the computer begins
        // its move.
        during.start();
        form->findChild<QAction *>(qPrintable(command))->trigger();
        // In this game the computer has its turn only after the human's move. Taking one element
        // of row 1 gives it that turn.
        if (humanMovesFirst)
            Move({{1, 7}});
        QTRY_VERIFY(checked);
        QCOMPARE(form->game().type, pilkar::GameType::MM);
        // All 16 elements are there, so nothing of the interrupted move reached the board of the
        // new game.
        QCOMPARE(testsupport::Total(*form), 16);
    }

    void enterPressesTheButtonOnlyWhileItIsShown()
    {
        StartTwoPlayerGame();
        QSignalSpy pressed(Button(), &QPushButton::clicked);
        QTest::keyClick(form.get(), Qt::Key_Return);
        // The Enter key of the number pad is a key code of its own in Qt and carries the keypad
        // modifier, so it is tested beside Return.
        QTest::keyClick(form.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.size(), 0);

        Click({1, 7});
        QVERIFY(Button()->isVisible());
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);
        // The first move is done and the other player marks the next element. Two presses with one
        // element each leave 16 - 2 = 14.
        Click({1, 6});
        QTest::keyClick(form.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.size(), 2);
        QCOMPARE(testsupport::Total(*form), 14);
    }

    // The execute command refuses marks that are no move, however it is reached: a click that
    // spoils the marks and Return or a click on the button handled in the same pass of the
    // event loop, or Space on the button after it was clicked and hid itself.
    void executeRefusesWhatIsNoMove_data()
    {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("way");
        // Three kinds of marks and four ways to execute give twelve rows, each with a tag such as
        // "two rows, Return".
        for (const char *marks : {"two rows", "nothing", "everything left"})
            for (const char *way : {"Return", "keypad Enter", "button", "Space"})
                QTest::addRow("%s, %s", marks, way)
                    << QString::fromLatin1(marks) << QString::fromLatin1(way);
    }
    void executeRefusesWhatIsNoMove()
    {
        QFETCH(QString, marks);
        QFETCH(QString, way);
        const bool everything = marks == QLatin1String("everything left");
        // Marking everything left needs a position that a legal move can almost clear, so this
        // case is played down to the 5 elements of row 2 first.
        if (everything)
            PlayDownToRowTwo();
        else {
            StartTwoPlayerGame();
            Move({{1, 7}}); // player 2 to move, after a click on the button
        }
        QSignalSpy pressed(Button(), &QPushButton::clicked);
        MessageCatcher messages;

        // A legal move first, then the click that spoils it.
        const std::vector<Cell> legal = everything
                                            ? std::vector<Cell>{{2, 1}, {2, 2}, {2, 3}, {2, 4}}
                                            : std::vector<Cell>{{1, 6}};
        // What the extra click does depends on the case: 2,5 completes row 2, or adds a second row
        // to the mark at 1,6; a repeated click on 1,6 removes the only mark.
        const Cell spoiler = everything                           ? Cell{2, 5}
                             : marks == QLatin1String("two rows") ? Cell{2, 5}
                                                                  : Cell{1, 6};
        for (const Cell cell : legal)
            Click(cell);
        QVERIFY(!Button()->isHidden());

        if (way == QLatin1String("Space")) {
            Click(spoiler);
            QVERIFY(Button()->isHidden());
            // The board has the focus now, where Space marks; Space still reaching the hidden
            // button, as it would if the button had kept the focus, must not execute.
            QVERIFY(!Button()->hasFocus());
            QCOMPARE(QApplication::focusWidget(), Element(spoiler.row, spoiler.pos));
            // keyClick sends the key to the widget it is given, so it reaches the button without
            // the focus, and although the button is hidden.
            QTest::keyClick(Button(), Qt::Key_Space);
        } else {
            // Both inputs are queued before either is handled, so the second one is sent while the
            // button is still shown. By the time it arrives, the first has spoilt the marks.
            PostClick(Element(spoiler.row, spoiler.pos));
            if (way == QLatin1String("button"))
                PostClick(Button());
            else
                PostKey(form.get(), way == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Enter,
                        way == QLatin1String("Return") ? Qt::NoModifier : Qt::KeypadModifier);
            QCoreApplication::processEvents(); // both in one pass
        }

        const pilkar::Board after = Board();
        int left = 0; // marked or not
        for (const Cell cell : pilkar::RealCells)
            left += after.at(cell) != ElementState::Absent;
        // Marked elements count as left. Five is the whole of row 2; fifteen is the full board
        // less the one element of the opening move. Fewer would mean that the refused move was
        // carried out.
        QCOMPARE(left, everything ? 5 : 15);
        // The turn must not have passed on: in both positions the second player was to move before
        // the attempt.
        QCOMPARE(form->game().toMove, pilkar::Side::Second);
        QCOMPARE(form->game().type, pilkar::GameType::MM);
        QVERIFY(messages.seen.isEmpty());
        QVERIFY(!pilkar::IsLegalSelection(after));
        QVERIFY(Button()->isHidden());
    }

    void idleWindowNeitherPaintsNorWakes()
    {
        EventCounter paints(QEvent::Paint);
        // The filter sits on each element and on the board background, so a repaint of a single
        // one of them is counted.
        for (const Cell cell : pilkar::RealCells)
            Element(cell.row, cell.pos)->installEventFilter(&paints);
        Find(form.get(), "Picture1")->installEventFilter(&paints);
        StartTwoPlayerGame();
        Click({2, 3});
        // The fresh board and the mark are drawn first, however long a busy machine takes.
        QTRY_VERIFY(paints.seen > 0);
        // Delivers the events still queued from the click, such as pending updates, so that they
        // are not counted as painting of the idle window.
        QCoreApplication::sendPostedEvents();
        paints.seen = 0;
        EventCounter timers(QEvent::Timer);
        // A filter on the application object sees the timer events of the objects in the main
        // thread, so a timer anywhere in the window would be counted.
        QCoreApplication::instance()->installEventFilter(&timers);
        QTest::qWait(300);
        // Taken off before the comparisons, so the count covers just the 300 milliseconds of
        // waiting.
        QCoreApplication::instance()->removeEventFilter(&timers);
        QCOMPARE(paints.seen, 0);
        QCOMPARE(timers.seen, 0);

        // A change is still drawn: the paint counter does see paints.
        Click({2, 3});
        QTRY_VERIFY(paints.seen > 0);
    }
};

// Runs the tests from a main() elsewhere, which must have created the QApplication before the
// call, since the tests build widgets. The result is 0 if all tests pass and can serve as an exit
// code.
int runForm1Tests(int argc, char **argv)
{
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_form1.moc"
