// Tests of the Style menu in the main window: check marks, random style, applying pictures, and
// what a style change does to a game on the board.
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "picturecheck.h"
#include "styles/stylecatalogue.h"

#include <memory>
#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace pilkar;
using namespace pilkar::test;

namespace {

QString EntryName(StyleNumber n)
{
    return FromView(StyleRow(n).menuEntry);
}

} // namespace

class StyleSelectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Form1> form;

    QAction *entry(StyleNumber n) const { return form->action(StyleRow(n).menuEntry.data()); }
    QLabel *holder(const char *name) const
    {
        return form->findChild<QLabel *>(QLatin1String(name));
    }

    // The names of the checked entries of the Style menu.
    QStringList checkedEntries() const
    {
        QStringList checked;
        for (StyleNumber n = 0; n <= StyleCount; ++n)
            if (entry(n)->isChecked())
                checked << EntryName(n);
        return checked;
    }

    // True when the three holders hold the pictures of style n.
    bool holdersShow(StyleNumber n) const
    {
        const StyleEntry &s = StyleRow(n);
        return SamePicture(holder("VorhBild")->pixmap(),
                           ExpectedPicture(s.resourceForm, s.presentPicture)) &&
               SamePicture(holder("GewBild")->pixmap(),
                           ExpectedPicture(s.resourceForm, s.markedPicture)) &&
               SamePicture(holder("Picture1")->pixmap(),
                           ExpectedPicture(s.resourceForm, s.background));
    }

    // The cache keys of the three holders' pictures: they change whenever a picture is replaced.
    QList<qint64> holderKeys() const
    {
        return {holder("VorhBild")->pixmap().cacheKey(), holder("GewBild")->pixmap().cacheKey(),
                holder("Picture1")->pixmap().cacheKey()};
    }

private slots:
    void init() { form = std::make_unique<Form1>(); }
    void cleanup() { form.reset(); }

    // A new window starts in Classic: its entry checked, random style off, its pictures in place,
    // and the logo and the icon from the resources, all from the set of this screen.
    void startsInClassic()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio() > 1, ExpectedScale() == 2);
        QCOMPARE(checkedEntries(), QStringList{QStringLiteral("mnuStilClassic")});
        QVERIFY(!form->styles().RandomStyle());
        QVERIFY(holdersShow(ClassicStyle));
        QCOMPARE(holder("VorhBild")->pixmap().deviceIndependentSize(), QSizeF(12, 50));
        QCOMPARE(holder("Picture1")->pixmap().deviceIndependentSize(), QSizeF(218, 334));

        auto *logoBild = form->findChild<QLabel *>(QStringLiteral("LogoBild"));
        QVERIFY(SamePicture(logoBild->pixmap(), ExpectedPicture(LogoForm, LogoPicture)));
        QCOMPARE(logoBild->pixmap().deviceIndependentSize(), QSizeF(160, 40));
        QCOMPARE(holder("Image1")->pixmap().cacheKey(), logoBild->pixmap().cacheKey());
        QCOMPARE(form->windowIcon().availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32),
                               QSize(48, 48), QSize(64, 64)}));
    }

    void choosingAStyleAppliesItAndEndsRandomStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("fromRandom");
        for (const bool fromRandom : {false, true})
            for (StyleNumber n = 1; n <= StyleCount; ++n)
                QTest::addRow("%s from %s", StyleRow(n).resourceForm.data(),
                              fromRandom ? "random style" : "Classic")
                    << int(n) << fromRandom;
    }
    void choosingAStyleAppliesItAndEndsRandomStyle()
    {
        QFETCH(int, style);
        QFETCH(bool, fromRandom);
        if (fromRandom) {
            entry(RandomStyleNumber)->trigger();
            QVERIFY(form->styles().RandomStyle());
        }
        entry(StyleNumber(style))->trigger();
        QCOMPARE(checkedEntries(), QStringList{EntryName(StyleNumber(style))});
        QVERIFY(!form->styles().RandomStyle());
        QVERIFY(holdersShow(StyleNumber(style)));
    }

    // There is no test for the style already chosen: it is loaded again, the menu as before.
    void choosingTheCheckedStyleAgainReloadsIt()
    {
        const StyleNumber egypt = 3;
        entry(egypt)->trigger();
        for (const char *name : {"VorhBild", "GewBild", "Picture1"})
            holder(name)->setPixmap(QPixmap()); // anything but Egypt's pictures
        entry(egypt)->trigger(); // Qt takes the check mark away before the command runs
        QCOMPARE(checkedEntries(), QStringList{EntryName(egypt)});
        QVERIFY(holdersShow(egypt));
    }

    void randomStyleTwiceChangesNothing_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("from the menu") << true;
        QTest::newRow("as the start-up calls it") << false;
    }
    void randomStyleTwiceChangesNothing()
    {
        QFETCH(bool, fromMenu);
        auto chooseRandom = [&] {
            if (fromMenu)
                entry(RandomStyleNumber)->trigger();
            else
                form->styles().Choose(RandomStyleNumber);
        };
        entry(8)->trigger(); // Space
        const QList<qint64> spaceKeys = holderKeys();

        chooseRandom();
        const QStringList randomOnly{QStringLiteral("mnuStilZufall")};
        QCOMPARE(checkedEntries(), randomOnly);
        QVERIFY(form->styles().RandomStyle());
        QCOMPARE(holderKeys(), spaceKeys); // the pictures wait for the next new game

        chooseRandom();
        QCOMPARE(checkedEntries(), randomOnly);
        QVERIFY(form->styles().RandomStyle());
        QCOMPARE(holderKeys(), spaceKeys);
    }

    // Mid-game: the background changes at once, and by the next tick of Timer1 every element on
    // the board shows the new picture of its state.
    void styleChosenDuringAGameReachesEveryElementWithinOneTick()
    {
        Board &board = form->state().board;
        FillBoard(board);
        form->display().ShowAllElements();
        const Cell taken{1, 7};
        board.at(taken) = ElementState::Absent;
        form->display().HideElementPicture(taken);
        for (const Cell cell : {Cell{1, 2}, Cell{3, 1}, Cell{4, 1}})
            board.at(cell) = ElementState::Marked;
        auto *timer1 = form->findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer1 && timer1->isActive());
        QSignalSpy ticks(timer1, &QTimer::timeout);
        QVERIFY(ticks.wait(1000)); // the board shows Classic now

        const StyleNumber ocean = 7;
        entry(ocean)->trigger();
        const StyleEntry &s = StyleRow(ocean);
        QVERIFY(SamePicture(holder("Picture1")->pixmap(),
                            ExpectedPicture(s.resourceForm, s.background)));
        QVERIFY(ticks.wait(1000));
        const QImage present = ExpectedPicture(s.resourceForm, s.presentPicture);
        const QImage marked = ExpectedPicture(s.resourceForm, s.markedPicture);
        for (const Cell cell : RealCells) {
            if (board.at(cell) == ElementState::Absent) {
                QVERIFY(form->display().Element(cell)->isHidden());
                continue;
            }
            const bool isMarked = board.at(cell) == ElementState::Marked;
            QVERIFY2(
                SamePicture(form->display().Element(cell)->pixmap(), isMarked ? marked : present),
                qPrintable(QStringLiteral("Reihe%1Elem%2").arg(cell.row).arg(cell.pos)));
        }
    }

    void drawRandomStyleKeepsTheCheckMarks_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("inRandomStyle");
        for (const quint32 seed : {1u, 7u, 2024u})
            for (const bool inRandomStyle : {true, false})
                QTest::addRow("seed %u, %s", seed, inRandomStyle ? "random style" : "Classic")
                    << seed << inRandomStyle;
    }
    // Each draw applies the style the seeded source yields, the one in use included; the check
    // marks and the random-style flag stay as they were.
    void drawRandomStyleKeepsTheCheckMarks()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, inRandomStyle);
        if (inRandomStyle)
            entry(RandomStyleNumber)->trigger();
        const QStringList marks = checkedEntries();
        RandomSource random(seed), twin(seed);
        for (int draw = 0; draw < 12; ++draw) {
            const auto expected = StyleNumber(twin.RandomInteger(StyleCount));
            form->styles().DrawRandomStyle(random);
            QVERIFY2(holdersShow(expected),
                     qPrintable(QStringLiteral("draw %1: style %2").arg(draw).arg(expected)));
            QCOMPARE(checkedEntries(), marks);
            QCOMPARE(form->styles().RandomStyle(), inRandomStyle);
        }
    }
};

int runStyleSelectionTests(int argc, char **argv)
{
    StyleSelectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_styleselection.moc"
