// Boards written as text for the tests: rows separated by '/', 'o' present, 'x' marked, '.' absent.
#pragma once

#include "game/board.h"

#include <array>
#include <QString>
#include <QStringList>
#include <QTest>

namespace pilkar::test {

inline Board BoardFromText(const QString &text)
{
    Board board;
    const QStringList rows = text.split(QLatin1Char('/'));
    for (int r = 0; r < rows.size() && r < RowTotal; ++r) {
        for (int p = 0; p < rows[r].size() && p < MaxPosition; ++p) {
            const QChar c = rows[r][p];
            board.at(r + 1, p + 1) = c == QLatin1Char('o')   ? ElementState::Present
                                     : c == QLatin1Char('x') ? ElementState::Marked
                                                             : ElementState::Absent;
        }
    }
    return board;
}

inline QString BoardToText(const Board &board)
{
    QStringList rows;
    for (int r = 1; r <= RowTotal; ++r) {
        QString row;
        for (int p = 1; p <= RowLength[r - 1]; ++p) {
            const ElementState s = board.at(r, p);
            row += s == ElementState::Present  ? QLatin1Char('o')
                   : s == ElementState::Marked ? QLatin1Char('x')
                                               : QLatin1Char('.');
        }
        rows << row;
    }
    return rows.join(QLatin1Char('/'));
}

// Rows holding their elements at positions 1..n, as after moves that took from the right.
inline Board BoardFromCounts(const RowCounts &counts)
{
    Board board;
    for (int r = 1; r <= RowTotal; ++r)
        for (int p = 1; p <= counts[r]; ++p)
            board.at(r, p) = ElementState::Present;
    return board;
}

// Calls `check` with the counts of every position reachable from 7-5-3-1 that leaves a move to
// make (two or more elements), whoever began; stops at the first failure.
template <class Check> void EveryPosition(Check check)
{
    for (int a = 0; a <= 7; ++a)
        for (int b = 0; b <= 5; ++b)
            for (int c = 0; c <= 3; ++c)
                for (int d = 0; d <= 1; ++d) {
                    if (a + b + c + d < 2)
                        continue;
                    check(std::array<int, 4>{a, b, c, d});
                    if (QTest::currentTestFailed())
                        return;
                }
}

} // namespace pilkar::test
