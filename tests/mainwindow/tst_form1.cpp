// Tests of the main window: every control and menu entry as designed, element clicks and the
// execute button under the 10 ms tick, and the Enter key.
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using pilkar::ElementState;
using pilkar::Indicator;

namespace {

template <class T = QWidget> T *Find(const QObject *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

// Counts paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QTimer *Timer1() const { return Find<QTimer>(form.get(), "Timer1"); }
    void WaitOneTick() const { QVERIFY(QSignalSpy(Timer1(), &QTimer::timeout).wait(200)); }
    PictureBox *Element(int r, int p) const
    {
        return Find<PictureBox>(form.get(),
                                qPrintable(QStringLiteral("Reihe%1Elem%2").arg(r).arg(p)));
    }
    // Lays out a two-player game by hand, as the new-game command will.
    void StartTwoPlayerGame()
    {
        pilkar::FillBoard(form->state().board);
        form->display().ShowAllElements();
        form->display().HideGameDisplay();
        Find(form.get(), "GameFrame")->show();
        form->display().SetShown(Indicator::SpieltypMM, true);
        form->display().SetShown(Indicator::Spieler1amZug, true);
    }

private slots:
    void init()
    {
        form = std::make_unique<Form1>();
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void windowAsDesigned()
    {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Das Pilkar-Spiel"));
        QVERIFY(!form->windowIcon().isNull());
        QWidget *client = form->centralWidget();
        QCOMPARE(client->size(), QSize(279, 464));
        QCOMPARE(form->minimumSize(), form->maximumSize()); // cannot be resized
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(client->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");

        const QString client = QStringLiteral("Form1Client");
        const QString frame = QStringLiteral("GameFrame");
        const QColor none, red(192, 0, 0), green(0, 128, 0), olive(128, 128, 0), cyan(0, 192, 192);
        const auto row = [](const char *name, const QString &parent, QRect g, bool shown,
                            const QString &text, QColor bg) {
            QTest::newRow(name) << QString::fromLatin1(name) << parent << g << shown << text << bg;
        };
        row("GewBild", client, {232, 408, 41, 17}, false, {}, none);
        row("VorhBild", client, {16, 400, 25, 33}, false, {}, none);
        row("GameFrame", client, {24, 48, 225, 345}, false, {}, none);
        // The German texts are applied at start, so this label reads like its twins.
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
        row("copyrightLeiste", client, {0, 448, 281, 17}, true, "*", cyan);
        row("Picture1", frame, {0, 8, 225, 337}, true, {}, none);
        row("Ausfuehren", frame, {136, 304, 73, 25}, false, QStringLiteral("Ausf\u00fchren"), none);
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
        QCOMPARE(!w->isHidden(), shown);
        if (auto *button = qobject_cast<QPushButton *>(w))
            QCOMPARE(button->text(), text);
        else if (auto *label = qobject_cast<QLabel *>(w); label && !text.isEmpty()) {
            if (text != QLatin1String("*"))
                QCOMPARE(label->text(), text);
            QCOMPARE(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
        if (background.isValid()) {
            QVERIFY(w->autoFillBackground());
            QCOMPARE(w->palette().color(QPalette::Window), background);
        }
    }

    void elementGrid()
    {
        const QList<PictureBox *> boxes = form->findChildren<PictureBox *>(
            QRegularExpression(QStringLiteral("^Reihe\\d+Elem\\d+$")));
        QCOMPARE(boxes.size(), 16);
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
        QVERIFY(logoWindow && logoWindow->isWindow() && logoWindow->isHidden());
        auto *logoBild = Find<QLabel>(logoWindow, "LogoBild");
        QCOMPARE(logoBild->geometry(), QRect(56, 32, 185, 57));
        QCOMPARE(logoBild->pixmap().deviceIndependentSize().toSize(), QSize(160, 40));
        auto *image1 = Find<QLabel>(form.get(), "Image1");
        QVERIFY(image1->hasScaledContents()); // the 160 x 40 logo fills 153 x 41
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
        row("mnuSpielNetzwerk", "&Netzwerkspiel", "Ctrl+N", false, false);
        row("mnuSpielDemo", "&Demo", "Ctrl+D");
        row("mnuExtras", "&Extras", "");
        row("mnuExtrasSchwierigkeitsgrad", "Sch&wierigkeitsgrad", "");
        row("mnuExtrasSchwierigkeitsgradSchwer", "&Schwer", "F5");
        row("mnuExtrasSchwierigkeitsgradMittel", "&Mittel", "F6", true);
        row("mnuExtrasSchwierigkeitsgradLeicht", "&Leicht", "F7");
        row("mnuExtrasSpracheDeutsch", "&Deutsch", "F2", true);
        row("mnuExtrasSpracheEnglisch", "&English", "F3");
        row("mnuExtrasSpracheLatinum", "&Latinum", "F4", false, false);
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
        QAction *action = form->action(qPrintable(name));
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(action->isChecked(), checked);
        QCOMPARE(action->isEnabled(), enabled);
    }

    void menuOrder()
    {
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
                 QStringLiteral("mnuSpielMC mnuSpielCM mnuSpielMM mnuSpielNetzwerk mnuSpielDemo"));
        QCOMPARE(names(menu("mnuExtras")),
                 QStringLiteral("mnuExtrasSchwierigkeitsgrad mnuExtrasSprache mnuExtrasStrich "
                                "mnuExtrasVoreinstellungen"));
        QCOMPARE(names(menu("mnuExtrasSprache")),
                 QStringLiteral("mnuExtrasSpracheDeutsch mnuExtrasSpracheEnglisch "
                                "mnuExtrasSpracheLatinum"));
        QCOMPARE(names(menu("mnuStil")),
                 QStringLiteral("mnuStilZufall mnustrich mnuStilArctic mnuStilClassic "
                                "mnuStilEgypt mnuStilEmerald mnuStilFantasy mnuStilHighTech "
                                "mnuStilOcean mnuStilSpace mnuStilTime mnuStilWalhalla"));
        QCOMPARE(names(menu("mnuHelp")), QStringLiteral("mnuHelpHilfe mnuHelpInfo"));
        QVERIFY(form->action("mnuExtrasStrich")->isSeparator());
        QVERIFY(form->action("mnustrich")->isSeparator());
        // As the German texts read at start, without the design's "wählen" and dots.
        QCOMPARE(form->action("mnuExtrasSprache")->text(), QStringLiteral("&Sprache"));
        QCOMPARE(form->action("mnuHelpInfo")->text(), QStringLiteral("&Info"));
    }

    void disabledEntriesIgnoreTheirKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeyCombination>("key");
        QTest::newRow("Netzwerkspiel")
            << "mnuSpielNetzwerk" << QKeyCombination(Qt::CTRL, Qt::Key_N);
        QTest::newRow("Latinum") << "mnuExtrasSpracheLatinum" << QKeyCombination(Qt::Key_F4);
    }
    void disabledEntriesIgnoreTheirKeys()
    {
        QFETCH(QString, name);
        QFETCH(QKeyCombination, key);
        QSignalSpy triggered(form->action(qPrintable(name)), &QAction::triggered);
        QTest::keyClick(form.get(), key.key(), key.keyboardModifiers());
        QCOMPARE(triggered.size(), 0);
    }

    void nothingShownAfterStart()
    {
        WaitOneTick();
        QVERIFY(Find(form.get(), "GameFrame")->isHidden());
        QVERIFY(!Find(form.get(), "Ausfuehren")->isVisible());
        for (const std::string_view name : pilkar::IndicatorNames)
            QVERIFY2(Find(form.get(), name.data())->isHidden(), name.data());
        QSignalSpy pressed(Find<QPushButton>(form.get(), "Ausfuehren"), &QPushButton::clicked);
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(pressed.size(), 0);
    }

    void clickMarksAndUnmarksWithinOneTick()
    {
        StartTwoPlayerGame();
        auto *button = Find<QPushButton>(form.get(), "Ausfuehren");
        const qint64 present = Find<QLabel>(form.get(), "VorhBild")->pixmap().cacheKey();
        const qint64 marked = Find<QLabel>(form.get(), "GewBild")->pixmap().cacheKey();
        QVERIFY(present != marked);
        WaitOneTick();
        QVERIFY(button->isHidden());

        QTest::mouseClick(Element(3, 2), Qt::LeftButton);
        QCOMPARE(form->state().board.at(3, 2), ElementState::Marked);
        WaitOneTick();
        QCOMPARE(Element(3, 2)->pixmap().cacheKey(), marked);
        QCOMPARE(Element(3, 1)->pixmap().cacheKey(), present);
        QVERIFY(!button->isHidden());

        QTest::mouseClick(Element(1, 1), Qt::LeftButton); // a second row: illegal
        WaitOneTick();
        QVERIFY(button->isHidden());

        QTest::mouseClick(Element(1, 1), Qt::LeftButton);
        QTest::mouseClick(Element(3, 2), Qt::LeftButton);
        QCOMPARE(form->state().board.at(3, 2), ElementState::Present);
        WaitOneTick();
        QCOMPARE(Element(3, 2)->pixmap().cacheKey(), present);
        QVERIFY(button->isHidden());
    }

    void markingEverythingLeftHidesTheButton()
    {
        StartTwoPlayerGame();
        pilkar::Board &board = form->state().board;
        for (const pilkar::Cell cell : pilkar::RealCells)
            if (cell.row != 2)
                board.at(cell) = ElementState::Absent;
        for (int p = 1; p <= 4; ++p)
            QTest::mouseClick(Element(2, p), Qt::LeftButton);
        WaitOneTick();
        QVERIFY(!Find(form.get(), "Ausfuehren")->isHidden());
        QTest::mouseClick(Element(2, 5), Qt::LeftButton);
        WaitOneTick();
        QVERIFY(Find(form.get(), "Ausfuehren")->isHidden());
    }

    void buttonStaysHiddenWhenTheComputerIsToMove_data()
    {
        QTest::addColumn<Indicator>("type");
        QTest::addColumn<Indicator>("turn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("human first, human")
            << Indicator::SpieltypMC << Indicator::SpielerAmZugLinks << true;
        QTest::newRow("human first, computer")
            << Indicator::SpieltypMC << Indicator::ComputerAmZugRechts << false;
        QTest::newRow("computer first, computer")
            << Indicator::SpieltypCM << Indicator::ComputerAmZugLinks << false;
        QTest::newRow("computer first, human")
            << Indicator::SpieltypCM << Indicator::SpielerAmZugRechts << true;
        QTest::newRow("demo") << Indicator::SpieltypCC << Indicator::Computer1AmZug << false;
        QTest::newRow("two players, player 2")
            << Indicator::SpieltypMM << Indicator::Spieler2amZug << true;
    }
    void buttonStaysHiddenWhenTheComputerIsToMove()
    {
        QFETCH(Indicator, type);
        QFETCH(Indicator, turn);
        QFETCH(bool, shown);
        StartTwoPlayerGame();
        form->display().HideGameDisplay();
        Find(form.get(), "GameFrame")->show();
        form->display().SetShown(type, true);
        form->display().SetShown(turn, true);
        form->state().board.at(1, 7) = ElementState::Marked;
        WaitOneTick();
        QCOMPARE(!Find(form.get(), "Ausfuehren")->isHidden(), shown);
    }

    void enterPressesTheButtonOnlyWhileItIsShown()
    {
        StartTwoPlayerGame();
        auto *button = Find<QPushButton>(form.get(), "Ausfuehren");
        QSignalSpy pressed(button, &QPushButton::clicked);
        WaitOneTick();
        QTest::keyClick(form.get(), Qt::Key_Return);
        QTest::keyClick(form.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.size(), 0);

        QTest::mouseClick(Element(1, 7), Qt::LeftButton);
        WaitOneTick();
        QVERIFY(button->isVisible());
        QTest::keyClick(form.get(), Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);
        QTest::keyClick(form.get(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.size(), 2);
    }

    void idleTickRepaintsNothing()
    {
        StartTwoPlayerGame();
        form->state().board.at(2, 3) = ElementState::Marked;
        WaitOneTick();
        QTest::qWait(50); // let the first repaint of the fresh board happen

        PaintCounter counter;
        for (const pilkar::Cell cell : pilkar::RealCells)
            Element(cell.row, cell.pos)->installEventFilter(&counter);
        Find(form.get(), "Picture1")->installEventFilter(&counter);
        for (int i = 0; i < 10; ++i)
            WaitOneTick();
        QCOMPARE(counter.paints, 0);

        // A change is still drawn: the paint counter does see paints.
        form->state().board.at(2, 3) = ElementState::Present;
        WaitOneTick();
        QTRY_VERIFY(counter.paints > 0);
    }
};

int runForm1Tests(int argc, char **argv)
{
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_form1.moc"
