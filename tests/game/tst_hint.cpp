// Tests of the hint over every position of the game: against a game-tree search of the test's
// own, which knows nothing of the hint's rule, and for the words it says.
#include "boardtext.h"
#include "game/hint.h"
#include "language/texts.h"

#include <array>
#include <map>
#include <QTest>

using namespace pilkar;
using namespace pilkar::test;

namespace {

using Counts = std::array<int, 4>;

// Whether the side to move wins with best play: it must leave at least one element, and the
// side left with one element alone has lost.
class Solver
{
public:
    bool Wins(const Counts &c)
    {
        const int total = c[0] + c[1] + c[2] + c[3];
        if (total <= 1)
            return false;
        if (const auto found = memo_.find(c); found != memo_.end())
            return found->second;
        bool wins = false;
        for (int row = 0; row < 4 && !wins; ++row)
            for (int take = 1; take <= c[row] && take < total && !wins; ++take) {
                Counts after = c;
                after[std::size_t(row)] -= take;
                wins = !Wins(after);
            }
        memo_[c] = wins;
        return wins;
    }

private:
    std::map<Counts, bool> memo_;
};

// A board with `c` elements in each row, from the left, or with gaps: odd positions first.
Board BoardOf(const Counts &c, bool gaps)
{
    static constexpr int order[] = {1, 3, 5, 7, 2, 4, 6};
    Board board;
    for (int row = 1; row <= RowTotal; ++row) {
        int placed = 0;
        for (int i = 0; i < MaxPosition && placed < c[std::size_t(row - 1)]; ++i) {
            const int pos = gaps ? order[i] : i + 1;
            if (pos > RowLength[std::size_t(row - 1)])
                continue;
            board.at(row, pos) = ElementState::Present;
            ++placed;
        }
    }
    return board;
}

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

class HintTest : public QObject
{
    Q_OBJECT

private slots:
    // Every position reachable from 7-5-3-1 with a move to make, whoever began.
    void everyPosition()
    {
        Solver solver;
        int winning = 0, losing = 0;
        EveryPosition([&](const Counts &counts) {
            const Board board = BoardOf(counts, false);
            const std::optional<Hint> hint = FindHint(board);
            const QString where = QStringLiteral("%1-%2-%3-%4")
                                      .arg(counts[0])
                                      .arg(counts[1])
                                      .arg(counts[2])
                                      .arg(counts[3]);
            QVERIFY2(hint, qPrintable(where));
            QVERIFY2(IsLegalMove(board, hint->move), qPrintable(where));
            Counts after = counts;
            after[std::size_t(hint->move.row - 1)] -= hint->move.Count();
            const bool large = after[0] >= 2 || after[1] >= 2 || after[2] >= 2 || after[3] >= 2;
            if (solver.Wins(counts)) {
                ++winning;
                QVERIFY2(!solver.Wins(after),
                         qPrintable(where + QStringLiteral(": the hint's move loses")));
                QCOMPARE(hint->reason, large ? HintReason::Even : HintReason::OddOnes);
            } else {
                ++losing;
                QVERIFY2(hint->reason == HintReason::NoWin, qPrintable(where));
                // It leaves the most elements: one is taken.
                QCOMPARE(hint->move.Count(), 1);
            }
            // The rule the hint explains holds exactly where the search says the side to move
            // has lost.
            QCOMPARE(LostForSideToMove(RowCounts(std::int16_t(counts[0]), std::int16_t(counts[1]),
                                                 std::int16_t(counts[2]), std::int16_t(counts[3]))),
                     !solver.Wins(counts));
        });
        // Both kinds of position were met, in the numbers the game has.
        QVERIFY(winning > 0 && losing > 0);
    }

    // The same positions with gaps in the rows: the hint's move takes elements that are there.
    void positionsWithGaps()
    {
        Solver solver;
        EveryPosition([&](const Counts &counts) {
            const Board board = BoardOf(counts, true);
            QCOMPARE(CountRows(board).total(), counts[0] + counts[1] + counts[2] + counts[3]);
            const std::optional<Hint> hint = FindHint(board);
            QVERIFY(hint);
            QVERIFY(IsLegalMove(board, hint->move));
            Counts after = counts;
            after[std::size_t(hint->move.row - 1)] -= hint->move.Count();
            if (solver.Wins(counts))
                QVERIFY(!solver.Wins(after));
        });
    }

    // The sentence names the row and the count of the move marked, in every language, and says
    // why, or that no move wins.
    void textNamesTheMove_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("move"); // either form, %1 the count, %2 the row
        QTest::addColumn<QString>("noWin");    // said when no move wins
        QTest::newRow("German") << Language::German
                                << QStringList{"Nimm %1 aus Reihe %2", "Nimm alle %1 aus Reihe %2"}
                                << QStringLiteral("Kein Zug gewinnt");
        QTest::newRow("English") << Language::English
                                 << QStringList{"Take %1 from row %2", "Take all %1 from row %2"}
                                 << QStringLiteral("No move wins");
        QTest::newRow("Latin") << Language::Latin
                               << QStringList{"Tolle %1 ex ordine %2",
                                              "Tolle omnes %1 ex ordine %2"}
                               << QStringLiteral("Nullus motus vincit");
    }
    void textNamesTheMove()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, move);
        QFETCH(QString, noWin);
        Solver solver;
        EveryPosition([&](const Counts &counts) {
            const Board board = BoardOf(counts, false);
            const Hint hint = *FindHint(board);
            const QString text = Utf8(HintText(hint, board, language));
            bool named = false;
            for (const QString &form : move)
                named = named || text.contains(form.arg(hint.move.Count()).arg(hint.move.row));
            QVERIFY2(named, qPrintable(text));
            QCOMPARE(text.startsWith(noWin), !solver.Wins(counts));
        });
    }
};

int runHintTests(int argc, char **argv)
{
    HintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hint.moc"
