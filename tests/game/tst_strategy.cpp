// Tests of the computer's rule table, its order of evaluation and the random fallback.
#include "boardtext.h"
#include "game/strategy.h"

#include <QSet>
#include <QTest>

using namespace pilkar;
using namespace pilkar::test;

// Checks which rule `ChooseComputerMove` applies at each level and which elements its move takes.
// Row counts or board text are turned into a board, `Choose` runs the strategy and marks the move
// on a copy, and the tests compare the rule's name and the resulting board. Random sources are
// seeded with fixed numbers, so every run repeats the same draws. The fallback test relies on this
// to predict the row that will be drawn.
Q_DECLARE_METATYPE(pilkar::Level)

namespace {

// Needs a list of at least four numbers, rows 1 to 4 in order. The empty lists in the rule table
// never get here, because rows expecting the rule F return earlier.
RowCounts Counts(const QList<int> &c)
{
    return RowCounts(std::int16_t(c[0]), std::int16_t(c[1]), std::int16_t(c[2]),
                     std::int16_t(c[3]));
}

// What one call of the strategy led to, in a form the tests can compare directly.
struct Outcome
{
    QString rule;
    Move move;    // what the strategy chose
    Board marked; // the board with that move marked
};

Outcome Choose(const Board &board, Level level, RandomSource &random)
{
    const ComputerChoice choice = ChooseComputerMove(board, level, random);
    // The rule's name is built from pointer and length, so it need not end with a zero byte. The
    // marks go on the board `WithMarks` returns, and the caller's board stays as it was.
    return {QString::fromLatin1(choice.rule.data(), qsizetype(choice.rule.size())), choice.move,
            WithMarks(board, choice.move)};
}

const char *LevelName(Level level)
{
    return level == Level::Schwer ? "Schwer" : level == Level::Mittel ? "Mittel" : "Leicht";
}

} // namespace

class StrategyTest : public QObject
{
    Q_OBJECT

private slots:
    // Every rule of the table with its example, and the cases that show the order of the rules:
    // rules whose condition holds but that find no row, equal counts, one board at three levels.
    void ruleTable_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QList<int>>("after");

        // The level becomes part of the row's name, so one case can be entered for several levels:
        // "7 and 3" appears as "7 and 3 Schwer", "7 and 3 Mittel" and "7 and 3 Leicht".
        const auto row = [](const char *name, Level level, QList<int> before, const char *rule,
                            QList<int> after) {
            QTest::addRow("%s %s", name, LevelName(level))
                << level << before << QString::fromLatin1(rule) << after;
        };
        const Level S = Level::Schwer, M = Level::Mittel, L = Level::Leicht;
        // Where several rows are equal, the expected counts also fix which one is taken: here it
        // is row 3, the last of the three rows of 2. Taking from row 1 or 2 would be just as good
        // by count, but the boards are compared row by row and the test would fail.
        row("S1", S, {2, 2, 2, 1}, "S1", {2, 2, 1, 1});
        row("S2", S, {0, 4, 2, 1}, "S2", {0, 3, 2, 1});
        row("S3", S, {0, 4, 3, 1}, "S3", {0, 2, 3, 1});
        row("S4", S, {2, 4, 3, 0}, "S4", {2, 1, 3, 0});
        row("S5", S, {3, 3, 2, 0}, "S5", {3, 3, 0, 0});
        row("S6", S, {2, 2, 3, 0}, "S6", {2, 2, 0, 0});
        row("S7", S, {3, 3, 3, 0}, "S7", {3, 3, 0, 0});
        row("S8", S, {1, 3, 3, 0}, "S8", {0, 3, 3, 0});
        row("S9", S, {0, 4, 3, 0}, "S9", {0, 3, 3, 0});
        row("S10", S, {1, 4, 2, 1}, "S10", {1, 2, 2, 1});
        row("S11", S, {2, 3, 2, 1}, "S11", {2, 1, 2, 1});
        row("S12 one row of 3", S, {2, 4, 3, 1}, "S12", {2, 0, 3, 1});
        row("S12 two rows of 3", S, {3, 3, 2, 1}, "S12", {3, 0, 2, 1});
        row("M1 three rows of 3", M, {3, 3, 3, 1}, "M1", {3, 3, 1, 1});
        row("M1 a row of 2", M, {2, 3, 3, 1}, "M1", {1, 3, 3, 1});
        row("M1 a row of 4", M, {4, 3, 3, 1}, "M1", {1, 3, 3, 1});
        row("M2a", M, {0, 3, 1, 1}, "M2a", {0, 1, 1, 1});
        row("M2b", M, {0, 2, 2, 1}, "M2b", {0, 2, 2, 0});
        row("M3", M, {0, 5, 2, 0}, "M3", {0, 2, 2, 0});
        row("C1", L, {1, 3, 1, 1}, "C1", {1, 0, 1, 1});
        row("C2", L, {0, 3, 0, 0}, "C2", {0, 1, 0, 0});
        row("C3a", L, {0, 0, 3, 1}, "C3a", {0, 0, 0, 1});
        row("C3b", L, {0, 4, 3, 0}, "C3b", {0, 3, 3, 0});
        row("C4", L, {1, 1, 1, 1}, "C4", {1, 1, 1, 0});

        // Order of the rules and the levels.
        for (const Level level : {S, M, L}) {
            // All three levels end at a C rule here, so these rules also serve Mittel and Schwer
            // once their own find nothing.
            row("one element each", level, {1, 1, 1, 1}, "C4", {1, 1, 1, 0});
            row("row 1 only", level, {7, 0, 0, 0}, "C2", {1, 0, 0, 0});
            row("a row and a single one", level, {4, 0, 0, 1}, "C3a", {0, 0, 0, 1});
        }
        // The same board and the same move at two levels, but under different rule names: Schwer
        // stops at S7, while Mittel has no S rules and gets there through M2b.
        row("three rows of 3", S, {3, 3, 3, 0}, "S7", {3, 3, 0, 0});
        row("three rows of 3", M, {3, 3, 3, 0}, "M2b", {3, 3, 0, 0});
        // Schwer reaches an M rule here, so it goes on to Mittel's rules when no S rule gives a
        // move.
        row("three single rows", S, {0, 1, 1, 1}, "M2b", {0, 1, 1, 0});
        row("three single rows", M, {0, 1, 1, 1}, "M2b", {0, 1, 1, 0});
        row("7 and 3", S, {7, 0, 3, 0}, "S9", {3, 0, 3, 0});
        row("7 and 3", M, {7, 0, 3, 0}, "C3b", {3, 0, 3, 0});
        row("7 and 3", L, {7, 0, 3, 0}, "C3b", {3, 0, 3, 0});
        // M2b's condition holds but no two rows are equal; the common rules then find nothing.
        row("S12 finds no row of 4", S, {0, 1, 2, 3}, "F", {});
        row("three unequal rows", M, {7, 5, 3, 0}, "F", {});
        row("three unequal rows", S, {7, 5, 3, 0}, "F", {});
    }
    void ruleTable()
    {
        QFETCH(Level, level);
        QFETCH(QList<int>, before);
        QFETCH(QString, rule);
        QFETCH(QList<int>, after);

        RandomSource random(1);
        const Board start = BoardFromCounts(Counts(before));
        Outcome out = Choose(start, level, random);
        QCOMPARE(out.rule, rule);
        // The fallback draws its row, so no exact board can be expected, only that one element
        // fewer is present. Which row and which element it takes is tested separately below.
        if (rule == QLatin1String("F")) {
            QCOMPARE(CountRows(start).total() - CountRows(out.marked).total(), 1);
            return;
        }
        // Has to come before the comparison, since the expected board has no marks. For S3,
        // 0-4-3-1 is marked as "......./ooxx./ooo/o" and becomes "......./oo.../ooo/o", which
        // equals the board built from 0-2-3-1.
        RemoveMarked(out.marked);
        // Rows keep their lowest elements: the marks were at the right-hand end.
        QCOMPARE(BoardToText(out.marked), BoardToText(BoardFromCounts(Counts(after))));
    }

    // Boards on which no rule of the level applies, or a rule applies but finds no move.
    void fallbackTakesOneElementOfARandomRow_data()
    {
        QTest::addColumn<Level>("level");
        QTest::addColumn<QString>("board");
        QTest::newRow("opening Schwer") << Level::Schwer << "ooooooo/ooooo/ooo/o";
        QTest::newRow("opening Leicht") << Level::Leicht << "ooooooo/ooooo/ooo/o";
        QTest::newRow("empty row 1 Leicht") << Level::Leicht << "......./oo.../oo./o";
        QTest::newRow("2,2,2,1 Mittel") << Level::Mittel << "oo...../oo.../oo./o";
        QTest::newRow("equal rows Schwer") << Level::Schwer << "ooooo../ooooo/.../.";
        QTest::newRow("equal rows Leicht") << Level::Leicht << "ooooo../ooooo/.../.";
        // With gaps the rightmost element is not at the position equal to the count: row 1 holds
        // three elements, the last at position 5, and row 2 holds two, the last at position 4.
        QTest::newRow("gaps Leicht") << Level::Leicht << "o.o.o../.o.o./o../o";
    }
    void fallbackTakesOneElementOfARandomRow()
    {
        QFETCH(Level, level);
        QFETCH(QString, board);
        const Board start = BoardFromText(board);
        const RowCounts counts = CountRows(start);
        // Row numbers in ascending order, the order in which the strategy must number them too.
        // For the board with an empty row 1 this is 2, 3, 4, so a draw of 1 means row 2.
        QList<int> nonEmpty;
        for (int r = 1; r <= RowTotal; ++r)
            if (counts[r] > 0)
                nonEmpty << r;

        QSet<int> rowsSeen;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            RandomSource random(seed);
            // A second source with the same seed gives the same first draw. The prediction holds
            // only while the strategy's first draw is the one for the row, with the number of
            // non-empty rows as its limit; an extra draw before it would break this test.
            RandomSource predictor(seed);
            const int k = predictor.RandomInteger(int(nonEmpty.size()));
            // Draws start at 1, list indexes at 0.
            const int row = nonEmpty[k - 1];

            const Outcome out = Choose(start, level, random);
            QCOMPARE(out.rule, QStringLiteral("F"));
            QCOMPARE(out.move.Count(), 1);
            QCOMPARE(out.move.row, row);
            // Searched on the board itself, because the count does not tell the position when a
            // row has gaps.
            int rightmost = 0;
            for (int p = 1; p <= MaxPosition; ++p)
                if (start.at(row, p) == ElementState::Present)
                    rightmost = p;
            Board expected = start;
            expected.at(row, rightmost) = ElementState::Marked;
            QCOMPARE(BoardToText(out.marked), BoardToText(expected));
            rowsSeen.insert(row);
        }
        QCOMPARE(rowsSeen.size(), nonEmpty.size()); // every non-empty row can be drawn
    }

    // On every board the computer can face, at every level, it marks a legal move:
    // at least one element, from one row, never the last one on the board.
    void everyMoveIsLegal()
    {
        // One source serves all boards and levels, so what the fallback draws for a board depends
        // on the boards before it. The fixed seed keeps that sequence the same in every run.
        RandomSource random(7);
        // This covers 379 positions (8 * 6 * 4 * 2 = 384, less the five with fewer than two
        // elements) at three levels. A failure inside the lambda returns only from the lambda;
        // `EveryPosition` then sees that the test has failed and stops.
        EveryPosition([&random](const std::array<int, 4> &c) {
            for (const Level level : {Level::Schwer, Level::Mittel, Level::Leicht}) {
                const RowCounts counts = Counts({c[0], c[1], c[2], c[3]});
                const Outcome out = Choose(BoardFromCounts(counts), level, random);
                if (!IsLegalSelection(out.marked))
                    QFAIL(qPrintable(QStringLiteral("%1,%2,%3,%4 %5: %6 marks %7")
                                         .arg(c[0])
                                         .arg(c[1])
                                         .arg(c[2])
                                         .arg(c[3])
                                         .arg(QLatin1String(LevelName(level)), out.rule,
                                              BoardToText(out.marked))));
            }
        });
    }

    void randomInteger()
    {
        // With a limit of 1 there is one possible result, so any other number would show a range
        // that starts at 0 or runs past its end.
        RandomSource random(42);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(random.RandomInteger(1), 1);

        RandomSource a(5), b(5);
        QSet<int> values;
        for (int i = 0; i < 200; ++i) {
            // Both sources must be drawn from exactly once per pass, or they fall out of step and
            // the comparison below fails.
            const int v = a.RandomInteger(10);
            QCOMPARE(b.RandomInteger(10), v); // same seed, same draws
            QVERIFY(v >= 1 && v <= 10);
            values.insert(v);
        }
        // All ten values must turn up within the 200 draws, including both ends of the range, 1
        // and 10.
        QCOMPARE(values.size(), 10);

        // Two draws in a row are independent: over many pairs, some differ.
        RandomSource c(9);
        // With three values, about two pairs in three should differ, some 33 of 50, so the bound
        // of 10 leaves ample room. A source that repeated its number on each call would give 0.
        int differing = 0;
        for (int i = 0; i < 50; ++i)
            differing += c.RandomInteger(3) != c.RandomInteger(3);
        QVERIFY(differing > 10);
    }
};

// Passes on the result of Qt Test, which is zero when every test passed, for main to add up.
int runStrategyTests(int argc, char **argv)
{
    StrategyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_strategy.moc"
