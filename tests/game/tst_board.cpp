// Tests of the board model: layout, counting, legal selections, marking and removing moves.
#include "boardtext.h"
#include "game/board.h"

#include <QTest>
#include <vector>

using namespace pilkar;
using namespace pilkar::test;

// Checks the board functions by writing boards as text, running one function and comparing the
// text or the counts that come out. Most tests are a pair of a data function, which lists named
// rows, and a test that Qt runs once for each row. Rows and positions count from 1, while the text
// begins with row 1 at its left end. Each test builds its own board, so none depends on another.
// runBoardTests starts the class from a main function shared with other test classes.
class BoardTest : public QObject
{
    Q_OBJECT

private slots:
    void fillBoardLaysOutAFreshGame()
    {
        Board board;
        // Fills every cell the board stores, including those beyond the end of the shorter rows,
        // so that anything FillBoard leaves untouched shows up as a mark.
        for (int r = 1; r <= RowTotal; ++r)
            for (int p = 1; p <= MaxPosition; ++p)
                board.at(r, p) = ElementState::Marked; // leftovers of an earlier game
        FillBoard(board);
        QCOMPARE(BoardToText(board), QStringLiteral("ooooooo/ooooo/ooo/o"));
        // BoardToText writes only the cells within a row's length, so the cells behind it are
        // checked here: in row 4, positions 2 to 7.
        for (int r = 1; r <= RowTotal; ++r)
            for (int p = RowLength[r - 1] + 1; p <= MaxPosition; ++p)
                QCOMPARE(board.at(r, p), ElementState::Absent);
        QCOMPARE(CountRows(board), RowCounts(7, 5, 3, 1));
        QVERIFY(!IsLegalSelection(board));
    }

    void countRowsSkipsMarkedAndAbsent_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("empty") << "......./...../.../." << QList<int>{0, 0, 0, 0};
        // Row 1 has three elements between two marks and counts 3; the only cell of row 4 is
        // marked and counts 0.
        QTest::newRow("marks not counted") << "oxoxo../xxooo/.o./x" << QList<int>{3, 3, 1, 0};
        QTest::newRow("gaps") << "o.o.o.o/....o/o../o" << QList<int>{4, 1, 1, 1};
    }
    void countRowsSkipsMarkedAndAbsent()
    {
        QFETCH(QString, board);
        QFETCH(QList<int>, counts);
        const RowCounts c = CountRows(BoardFromText(board));
        // The extra parentheses keep the commas of the list from being read as further arguments
        // of the macro.
        QCOMPARE((QList<int>{c[1], c[2], c[3], c[4]}), counts);
    }

    // A selection is legal if it has at least one mark, all its marks are in one row and at least
    // one unmarked element stays somewhere on the board.
    void isLegalSelection_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("legal");
        QTest::newRow("nothing marked") << "ooooooo/ooooo/ooo/o" << false;
        QTest::newRow("one mark") << "ooooooo/ooooo/oxo/o" << true;
        QTest::newRow("marks in rows 1 and 2") << "oxooooo/oxooo/ooo/o" << false;
        QTest::newRow("marks in rows 3 and 4") << "ooooooo/ooooo/oox/x" << false;
        QTest::newRow("marks in rows 1 and 4") << "xoooooo/ooooo/ooo/x" << false;
        QTest::newRow("apart in one row") << "oxoooxo/ooooo/ooo/o" << true;
        QTest::newRow("whole row, others stay") << "xxxxxxx/ooooo/ooo/o" << true;
        // All three remaining elements are marked, so nothing would stay; in the next row one of
        // the three is left and the same row is legal.
        QTest::newRow("last row only, all marked") << "......./.xxx./.../." << false;
        QTest::newRow("last row only, two of three") << "......./.xx.o/.../." << true;
        QTest::newRow("single element marked") << "......./...../.../x" << false;
        QTest::newRow("empty board") << "......./...../.../." << false;
        QTest::newRow("row 4 taken, row 1 stays") << "o....../...../.../x" << true;
    }
    void isLegalSelection()
    {
        QFETCH(QString, board);
        QFETCH(bool, legal);
        QCOMPARE(IsLegalSelection(BoardFromText(board)), legal);
    }

    void unmarkingTheSecondRowMakesTheSelectionLegal()
    {
        Board board = BoardFromText(QStringLiteral("oxooooo/ooxoo/ooo/o"));
        QVERIFY(!IsLegalSelection(board));
        // Position 3 of row 2 held the second mark, so only the one in row 1 remains.
        board.at(2, 3) = ElementState::Present;
        QVERIFY(IsLegalSelection(board));
    }

    void markMoveTakesFromTheRightHandEnd_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("after");
        // The tens digit of a code is the row, the units digit the number of elements that stay.
        // 21 leaves one in row 2: of the elements at 1, 3 and 4 the first stays and the other two
        // are marked.
        QTest::newRow("gaps in row 2") << "ooooooo/o.oo./ooo/o" << 21 << "ooooooo/o.xx./ooo/o";
        QTest::newRow("whole row 1 with gaps")
            << "oo..o../ooooo/ooo/o" << 10 << "xx..x../ooooo/ooo/o";
        QTest::newRow("row 4") << "ooooooo/ooooo/ooo/o" << 40 << "ooooooo/ooooo/ooo/x";
        QTest::newRow("leave 3 of 7") << "ooooooo/ooooo/ooo/o" << 13 << "oooxxxx/ooooo/ooo/o";
        QTest::newRow("gap at the right end")
            << "ooooo../ooo../ooo/o" << 22 << "ooooo../oox../ooo/o";
        // Code 25 leaves five of the five elements in row 2, so nothing is marked.
        QTest::newRow("leave all") << "ooooooo/ooooo/ooo/o" << 25 << "ooooooo/ooooo/ooo/o";
    }
    void markMoveTakesFromTheRightHandEnd()
    {
        QFETCH(QString, before);
        QFETCH(int, code);
        QFETCH(QString, after);
        Board board = BoardFromText(before);
        // The counts are taken from the same board before it is marked, as the number to mark
        // depends on them.
        MarkMove(board, CountRows(board), static_cast<MoveCode>(code));
        QCOMPARE(BoardToText(board), after);
    }

    void removeMarked_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("hidden");
        QTest::newRow("no marks") << "oo.oooo/ooooo/o.o/o"
                                  << "oo.oooo/ooooo/o.o/o" << 0;
        QTest::newRow("marks in one row") << "ooooxxx/ooooo/ooo/o"
                                          << "oooo.../ooooo/ooo/o" << 3;
        QTest::newRow("marks everywhere") << "xoooooo/oxooo/oox/x"
                                          << ".oooooo/o.ooo/oo./." << 4;
    }
    void removeMarked()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, hidden);
        Board board = BoardFromText(before);
        std::vector<Cell> hiddenCells;
        // The callback looks at the board while RemoveMarked is working on it, so it sees the
        // state at the moment of the call.
        RemoveMarked(board, [&](Cell c) {
            QCOMPARE(board.at(c), ElementState::Marked); // picture hidden before the cell empties
            hiddenCells.push_back(c);
        });
        QCOMPARE(BoardToText(board), after);
        QCOMPARE(int(hiddenCells.size()), hidden);
        // The comparison is strict, so it also shows that no cell is reported twice.
        for (std::size_t i = 1; i < hiddenCells.size(); ++i) // in board order
            QVERIFY(hiddenCells[i - 1].row < hiddenCells[i].row ||
                    (hiddenCells[i - 1].row == hiddenCells[i].row &&
                     hiddenCells[i - 1].pos < hiddenCells[i].pos));
    }
};

// Returns the number of failed tests, which the shared main function adds up.
int runBoardTests(int argc, char **argv)
{
    BoardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_board.moc"
