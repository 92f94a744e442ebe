// The statistics through the main window: games played by clicks against the computer at each
// level land in the file as their end boxes open, a new window shows them in its table, a hint
// makes a win one with help, the reset asks first, and a file that cannot be used is told.
#include "game/hint.h"
#include "language/qttext.h"
#include "mainwindow/form1.h"
#include "mainwindow/picturebox.h"
#include "settings/statisticsstore.h"
#include "support/testbasics.h"
#include "support/testsupport.h"

#include <functional>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using form1design::MenuRow;
using pilkar::Cell;
using pilkar::GameType;
using pilkar::Level;

namespace {

using Chooser = std::function<pilkar::Move(const pilkar::Board &)>;

// The hint's move, which wins wherever a move wins.
pilkar::Move Perfect(const pilkar::Board &board)
{
    return pilkar::FindHint(board)->move;
}

// One element from the right-hand end of the fullest row: a player who gives the game away.
pilkar::Move Careless(const pilkar::Board &board)
{
    int best = 1, most = -1, last = 0;
    for (int row = 1; row <= 4; ++row) {
        int held = 0, right = 0;
        for (int pos = 1; pos <= 7; ++pos)
            if (board.at(row, pos) == pilkar::ElementState::Present) {
                ++held;
                right = pos;
            }
        if (held > most) {
            most = held;
            best = row;
            last = right;
        }
    }
    return {best, std::uint8_t(1U << (last - 1))};
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool HumanToMove(const Form1 &form)
{
    const pilkar::GameState &game = form.game();
    return game.type != GameType::None && !game.gameOver &&
           pilkar::PlayerOf(game.type, game.toMove) == pilkar::Player::Human;
}

// Plays the human's side with `choose` (after the hint, when `hint`) until the end box opens;
// true when the human won. The box is closed.
bool PlayToTheEnd(Form1 &form, GameType type, Level level, const Chooser &choose, bool hint = false)
{
    const auto levelEntry = level == Level::Leicht   ? MenuRow("mnuExtrasSchwierigkeitsgradLeicht")
                            : level == Level::Mittel ? MenuRow("mnuExtrasSchwierigkeitsgradMittel")
                                                     : MenuRow("mnuExtrasSchwierigkeitsgradSchwer");
    form.Entry(levelEntry)->trigger();
    form.Entry(type == GameType::MC ? MenuRow("mnuSpielMC") : MenuRow("mnuSpielCM"))->trigger();
    for (;;) {
        if (!QTest::qWaitFor([&] { return testsupport::OpenMessageBox(form) || HumanToMove(form); },
                             60000)) {
            qWarning("the game stopped");
            return false;
        }
        if (QMessageBox *box = testsupport::OpenMessageBox(form)) {
            const bool won = box->windowTitle() == pilkar::QtText(pilkar::TextId::HumanWinsTitle,
                                                                  form.session().language);
            box->button(QMessageBox::Ok)->click();
            return won;
        }
        if (hint) {
            form.Entry(MenuRow("mnuSpielTipp"))->trigger();
            hint = false;
        }
        const pilkar::Board before = form.game().board;
        pilkar::Board plain = before;
        for (const Cell cell : pilkar::RealCells)
            if (plain.at(cell) == pilkar::ElementState::Marked)
                plain.at(cell) = pilkar::ElementState::Present;
        const pilkar::Move move = choose(plain);
        // The hint marked its move already; other marks are placed by clicks.
        for (int pos = 1; pos <= 7; ++pos) {
            const bool marked = before.at(move.row, pos) == pilkar::ElementState::Marked;
            if (move.Takes(pos) != marked)
                QTest::mouseClick(testsupport::Element(form, {move.row, pos}), Qt::LeftButton);
        }
        QTest::mouseClick(testsupport::ExecuteButton(form), Qt::LeftButton);
    }
}

QTableWidget *OpenTable(Form1 &form)
{
    form.Entry(MenuRow("mnuExtrasStatistik"))->trigger();
    QWidget *window = testsupport::ShownWindow("Form6");
    return window ? testsupport::Find<QTableWidget>(window, "StatistikTabelle") : nullptr;
}

// The figures of a line of the table: won, lost, won with help, streak, best streak.
QStringList Line(QTableWidget *table, int row)
{
    QStringList figures;
    for (int column = 0; column < table->columnCount(); ++column)
        figures << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return figures;
}

int LineOf(GameType type, Level level)
{
    return (type == GameType::CM ? 3 : 0) + int(level);
}

QStringList Figures(const pilkar::Tally &tally)
{
    return {QString::number(tally.won), QString::number(tally.lost),
            QString::number(tally.wonWithHelp), QString::number(tally.streak),
            QString::number(tally.bestStreak)};
}

} // namespace

class StatisticsWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir data_;
    QString File() const { return data_.filePath(QStringLiteral("pilkar/statistics.ini")); }

private slots:
    void init()
    {
        QVERIFY(data_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(data_.path()));
        QFile::remove(File());
    }
    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("Form6"))
                window->close();
        testsupport::DeleteClosedWindows();
    }

    // At every level a game won and one lost; then a new window reads them back, with the
    // table's headers naming every cell.
    void wonAndLostShowAfterARestart()
    {
        pilkar::Statistics expected;
        {
            const std::unique_ptr<Form1> form = testsupport::PlayingWindow(7);
            for (const Level level : pilkar::AllLevels) {
                // The computer begins from a position lost for the side to move: perfect play
                // wins.
                QVERIFY(PlayToTheEnd(*form, GameType::CM, level, Perfect));
                pilkar::Count(expected, {GameType::CM, level, true, false});
                // A careless player loses in the end; a lucky win counts as one.
                bool lost = false;
                for (int game = 0; game < 20 && !lost; ++game) {
                    const bool won = PlayToTheEnd(*form, GameType::MC, level, Careless);
                    pilkar::Count(expected, {GameType::MC, level, won, false});
                    lost = !won;
                }
                QVERIFY(lost);
            }
            // Each result is in the file as soon as its box opened.
            QVERIFY(StatisticsStore(File()).Load().statistics == expected);
        }
        const std::unique_ptr<Form1> form = testsupport::PlayingWindow(8);
        QTableWidget *table = OpenTable(*form);
        QVERIFY(table);
        for (const GameType type : pilkar::ComputerGameTypes)
            for (const Level level : pilkar::AllLevels)
                QCOMPARE(Line(table, LineOf(type, level)), Figures(expected.Of(type, level)));
        QCOMPARE(Line(table, 6), (QStringList{"0", "0", "", "", ""}));
        QCOMPARE(table->verticalHeaderItem(0)->text(),
                 QStringLiteral("Mensch vs. Computer, Leicht"));
        QCOMPARE(table->verticalHeaderItem(5)->text(),
                 QStringLiteral("Computer vs. Mensch, Schwer"));
        QCOMPARE(table->verticalHeaderItem(6)->text(), QStringLiteral("Netzwerkspiel"));
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Mit Hilfe gewonnen"));
        QCOMPARE(table->accessibleName(), QStringLiteral("Gewonnene und verlorene Spiele"));
        // Every control carries its design name.
        for (const char *name : {"StatistikTabelle", "StatistikMeldung", "StatistikZuruecksetzen",
                                 "StatistikSchliessen"})
            QVERIFY2(testsupport::Find(table->window(), name), name);
    }

    // A win after the hint counts with help, not as won, and ends the streak.
    void aHintCountsWithHelp()
    {
        const std::unique_ptr<Form1> form = testsupport::PlayingWindow(3);
        QVERIFY(PlayToTheEnd(*form, GameType::CM, Level::Mittel, Perfect));
        QVERIFY(PlayToTheEnd(*form, GameType::CM, Level::Mittel, Perfect, true));
        QTableWidget *table = OpenTable(*form);
        QVERIFY(table);
        QCOMPARE(Line(table, LineOf(GameType::CM, Level::Mittel)),
                 (QStringList{"1", "0", "1", "0", "1"}));
        // The open window follows the next game.
        QVERIFY(PlayToTheEnd(*form, GameType::CM, Level::Mittel, Perfect));
        QCOMPARE(Line(table, LineOf(GameType::CM, Level::Mittel)),
                 (QStringList{"2", "0", "1", "1", "1"}));
    }

    // Zurücksetzen asks; Abbrechen keeps every figure, Zurücksetzen clears them in the file too.
    void resetAsksFirst()
    {
        const std::unique_ptr<Form1> form = testsupport::PlayingWindow(4);
        QVERIFY(PlayToTheEnd(*form, GameType::CM, Level::Leicht, Perfect));
        QTableWidget *table = OpenTable(*form);
        QVERIFY(table);
        auto *reset = testsupport::Find<QPushButton>(table->window(), "StatistikZuruecksetzen");
        QVERIFY(reset);
        for (const bool confirm : {false, true}) {
            reset->click();
            QWidget *question = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    question = testsupport::Find(table->window(), "StatistikFrage");
                    return question && question->isVisible();
                },
                30000));
            testsupport::Find<QPushButton>(question,
                                           confirm ? "StatistikFrageJa" : "StatistikFrageNein")
                ->click();
            const QString won = confirm ? "0" : "1";
            QTRY_COMPARE_WITH_TIMEOUT(Line(table, LineOf(GameType::CM, Level::Leicht)).first(), won,
                                      30000);
            QCOMPARE(StatisticsStore(File()).Load().statistics.Of(GameType::CM, Level::Leicht).won,
                     won.toUInt());
        }
    }

    // A file that holds no record is neither used nor overwritten by a game: the player is told
    // in a box and in the window.
    void damagedFileIsTold()
    {
        const QByteArray damaged("[PilkarStatistics]\nMC.Leicht.Won=eleven\n");
        QVERIFY(QDir().mkpath(data_.filePath(QStringLiteral("pilkar"))));
        testsupport::WriteFile(File(), damaged);
        const std::unique_ptr<Form1> form = testsupport::PlayingWindow(5);
        form->Entry(MenuRow("mnuSpielCM"))->trigger();
        // Played by hand here: the not-saved box opens above the end box.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (QMessageBox *box : form->findChildren<QMessageBox *>())
                    if (box->isVisible() &&
                        box->objectName() == QLatin1String("StatistikNichtGespeichert"))
                        return true;
                if (HumanToMove(*form)) {
                    const pilkar::Move move = Perfect(form->game().board);
                    for (int pos = 1; pos <= 7; ++pos)
                        if (move.Takes(pos))
                            QTest::mouseClick(testsupport::Element(*form, {move.row, pos}),
                                              Qt::LeftButton);
                    QTest::mouseClick(testsupport::ExecuteButton(*form), Qt::LeftButton);
                }
                return false;
            },
            60000));
        QCOMPARE(Contents(File()), damaged);
        QMessageBox *told = nullptr;
        for (QMessageBox *box : form->findChildren<QMessageBox *>())
            if (box->objectName() == QLatin1String("StatistikNichtGespeichert"))
                told = box;
        QVERIFY(told->text().contains(File()));
        QVERIFY(told->text().contains(QStringLiteral("left as it is")));
        told->button(QMessageBox::Ok)->click();
        if (QMessageBox *end = testsupport::OpenMessageBox(*form))
            end->button(QMessageBox::Ok)->click();
        QTableWidget *table = OpenTable(*form);
        QVERIFY(table);
        auto *notice = testsupport::Find<QLabel>(table->window(), "StatistikMeldung");
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().contains(File()));
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "tst_statisticswindow.moc"
