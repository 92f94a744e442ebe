// Tests of the Style menu in the main window: check marks, random style, applying pictures, and
// what a style change does to a game on the board.
#include "game/board.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "picturecheck.h"
#include "styles/stylecatalogue.h"
#include "styles/styleselection.h"
#include "support/testsupport.h"

#include <memory>
#include <QAction>
#include <QLabel>
#include <QPushButton>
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
    QWidget *root = nullptr; // the window whose entries and holders the helpers look at

    QAction *entry(StyleNumber n) const
    {
        return root->findChild<QAction *>(FromView(StyleRow(n).menuEntry));
    }
    QLabel *holder(const char *name) const
    {
        return root->findChild<QLabel *>(QLatin1String(name));
    }
    // Random style is on, as the session says; the menu's mark must say the same.
    bool randomStyle() const
    {
        const bool on = RandomStyleOn(form->session());
        if (entry(RandomStyleNumber)->isChecked() != on)
            qWarning("the random-style entry's check mark differs from the session");
        return on && entry(RandomStyleNumber)->isChecked();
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
    void init()
    {
        form = std::make_unique<Form1>();
        root = form.get();
    }
    void cleanup() { form.reset(); }

    // A new window starts in Classic: its entry checked, random style off, its pictures in place,
    // and the logo and the icon from the resources, all from the set of this screen.
    void startsInClassic()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio() > 1, ExpectedScale() == 2);
        QCOMPARE(checkedEntries(), QStringList{QStringLiteral("mnuStilClassic")});
        QVERIFY(!randomStyle());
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
            QVERIFY(randomStyle());
        }
        entry(StyleNumber(style))->trigger();
        QCOMPARE(checkedEntries(), QStringList{EntryName(StyleNumber(style))});
        QVERIFY(!randomStyle());
        QVERIFY(holdersShow(StyleNumber(style)));
    }

    // There is no test for the style already chosen: it is loaded again, the menu as before.
    void choosingTheCheckedStyleAgainReloadsIt()
    {
        const StyleNumber egypt = 3;
        entry(egypt)->trigger();
        for (const char *name : {"VorhBild", "GewBild", "Picture1"})
            holder(name)->setPixmap(QPixmap()); // anything but Egypt's pictures
        entry(egypt)->trigger(); // the checked entry of an exclusive group stays checked
        QCOMPARE(checkedEntries(), QStringList{EntryName(egypt)});
        QVERIFY(holdersShow(egypt));
    }

    void randomStyleTwiceChangesNothing()
    {
        auto chooseRandom = [&] { entry(RandomStyleNumber)->trigger(); };
        entry(8)->trigger(); // Space
        const QList<qint64> spaceKeys = holderKeys();

        chooseRandom();
        const QStringList randomOnly{QStringLiteral("mnuStilZufall")};
        QCOMPARE(checkedEntries(), randomOnly);
        QVERIFY(randomStyle());
        QCOMPARE(holderKeys(), spaceKeys); // the pictures wait for the next new game

        chooseRandom();
        QCOMPARE(checkedEntries(), randomOnly);
        QVERIFY(randomStyle());
        QCOMPARE(holderKeys(), spaceKeys);
    }

    // Mid-game: the background and every element on the board show the new style at once.
    void styleChosenDuringAGameReachesEveryElementAtOnce()
    {
        form = testsupport::PlayingWindow();
        root = form.get();
        const auto click = [this](Cell cell) {
            QTest::mouseClick(testsupport::Element(*form, cell), Qt::LeftButton);
        };
        form->findChild<QAction *>("mnuSpielMM")->trigger();
        click({1, 7});
        QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
        for (const Cell cell : {Cell{1, 2}, Cell{3, 1}, Cell{4, 1}})
            click(cell);

        const StyleNumber ocean = 7;
        entry(ocean)->trigger();
        const StyleEntry &s = StyleRow(ocean);
        QVERIFY(SamePicture(holder("Picture1")->pixmap(),
                            ExpectedPicture(s.resourceForm, s.background)));
        const QImage present = ExpectedPicture(s.resourceForm, s.presentPicture);
        const QImage marked = ExpectedPicture(s.resourceForm, s.markedPicture);
        const Board &board = form->game().board;
        QCOMPARE(board.at(1, 7), ElementState::Absent);
        for (const Cell cell : RealCells) {
            PictureBox *box = testsupport::Element(*form, cell);
            if (board.at(cell) == ElementState::Absent) {
                QVERIFY(box->isHidden());
                continue;
            }
            const bool isMarked = board.at(cell) == ElementState::Marked;
            QVERIFY2(SamePicture(box->pixmap(), isMarked ? marked : present),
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
    // In random style each new game (two players: it draws nothing else) applies the style the
    // seeded source yields, the one in use included; in a fixed style nothing is drawn. The check
    // marks and random style stay as they were.
    void drawRandomStyleKeepsTheCheckMarks()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, inRandomStyle);
        form = testsupport::PlayingWindow(seed);
        root = form.get();
        if (inRandomStyle)
            entry(RandomStyleNumber)->trigger();
        const QStringList marks = checkedEntries();
        RandomSource twin(seed);
        for (int draw = 0; draw < 12; ++draw) {
            const auto expected =
                inRandomStyle ? StyleNumber(twin.RandomInteger(StyleCount)) : ClassicStyle;
            form->findChild<QAction *>("mnuSpielMM")->trigger();
            QVERIFY2(holdersShow(expected),
                     qPrintable(QStringLiteral("draw %1: style %2").arg(draw).arg(expected)));
            QCOMPARE(checkedEntries(), marks);
            QCOMPARE(randomStyle(), inRandomStyle);
        }
    }
};

int runStyleSelectionTests(int argc, char **argv)
{
    StyleSelectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_styleselection.moc"
