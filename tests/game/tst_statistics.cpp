// Tests of the player's record: what each finished game adds, the streaks, which games count,
// and the record's text read back only when it is exactly a record.
#include "game/statistics.h"

#include <QTest>

using namespace pilkar;

// Checks that `Count` books finished games into a `Statistics` record and that `WriteStatistics`
// and `ReadStatistics` carry such a record through text. Qt Test runs the private slots and feeds
// a test the rows of the slot with the same name ending in `_data`, for which the two types
// declared here must be known as column types. Every test builds its own records, so their order
// does not matter. Records are compared whole, which also catches a figure booked in the wrong
// place.
Q_DECLARE_METATYPE(pilkar::GameType)
Q_DECLARE_METATYPE(pilkar::Level)

namespace {

// One letter a game: W won, H won with help, L lost, l lost with help.
GameResult Game(QChar letter, GameType type = GameType::MC, Level level = Level::Mittel)
{
    // Case matters: L and l are both losses and differ only in the help flag. A letter outside the
    // four would pass as a plain loss.
    return {type, level, letter == QLatin1Char('W') || letter == QLatin1Char('H'),
            letter == QLatin1Char('H') || letter == QLatin1Char('l')};
}

// The damaged texts below are made by searching this record's text for exact figures such as
// MC.Leicht.Streak=1, so a number changed here has to be changed in those rows too.
Statistics Varied()
{
    Statistics s;
    unsigned n = 1;
    for (auto &type : s.computer)
        for (Tally &tally : type) {
            // The order is won, lost, won with help, streak, best streak. With n = 1 the first
            // tally is 4, 2, 3, 1, 4 and with n = 6 the second is 9, 7, 8, 6, 9: the streak never
            // exceeds the best, nor the best the games won, as reading demands. The step of 5
            // keeps tallies from sharing a figure, so exchanged lines would show.
            tally = {n + 3, n + 1, n + 2, n, n + 3};
            n += 5;
        }
    s.networkWon = 7;
    s.networkLost = MaxFigure;
    return s;
}

} // namespace

class StatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void counting_data()
    {
        QTest::addColumn<QString>("games");
        // The rows must give these columns unsigned literals such as 0u, because Qt Test checks
        // each value against the type of its column.
        QTest::addColumn<unsigned>("won");
        QTest::addColumn<unsigned>("lost");
        QTest::addColumn<unsigned>("wonWithHelp");
        QTest::addColumn<unsigned>("streak");
        QTest::addColumn<unsigned>("best");
        QTest::newRow("none") << "" << 0u << 0u << 0u << 0u << 0u;
        QTest::newRow("one won") << "W" << 1u << 0u << 0u << 1u << 1u;
        QTest::newRow("one lost") << "L" << 0u << 1u << 0u << 0u << 0u;
        QTest::newRow("won with help is not won") << "H" << 0u << 0u << 1u << 0u << 0u;
        QTest::newRow("lost with help is lost") << "l" << 0u << 1u << 0u << 0u << 0u;
        QTest::newRow("three in a row") << "WWW" << 3u << 0u << 0u << 3u << 3u;
        QTest::newRow("a loss ends the streak, the best stays")
            << "WWWLW" << 4u << 1u << 0u << 1u << 3u;
        QTest::newRow("help ends the streak") << "WWHW" << 3u << 0u << 1u << 1u << 2u;
        QTest::newRow("a later streak beats the best") << "WWLWWW" << 5u << 1u << 0u << 3u << 3u;
        QTest::newRow("ends on a loss") << "WWWWL" << 4u << 1u << 0u << 0u << 4u;
        // Traced: won 5 (the W's), lost 2 (L and l), with help 2 (the H's). The l and the second H
        // each cut a streak of 1, and the closing WWW brings streak and best to 3.
        QTest::newRow("mixed") << "LHWlWHWWW" << 5u << 2u << 2u << 3u << 3u;
    }
    void counting()
    {
        QFETCH(QString, games);
        QFETCH(unsigned, won);
        QFETCH(unsigned, lost);
        QFETCH(unsigned, wonWithHelp);
        QFETCH(unsigned, streak);
        QFETCH(unsigned, best);
        Statistics s;
        for (const QChar letter : games)
            QVERIFY(Count(s, Game(letter)));
        // A reference into the record, not a copy: the figures have to be compared before the line
        // is emptied below.
        const Tally &tally = s.Of(GameType::MC, Level::Mittel);
        QCOMPARE(tally.won, won);
        QCOMPARE(tally.lost, lost);
        QCOMPARE(tally.wonWithHelp, wonWithHelp);
        QCOMPARE(tally.streak, streak);
        QCOMPARE(tally.bestStreak, best);
        // The other lines stay empty.
        s.Of(GameType::MC, Level::Mittel) = {};
        QVERIFY(s == Statistics{});
    }

    void whereAGameCounts_data()
    {
        QTest::addColumn<GameType>("type");
        QTest::addColumn<Level>("level");
        QTest::addColumn<bool>("counts");
        QTest::newRow("MC Leicht") << GameType::MC << Level::Leicht << true;
        QTest::newRow("MC Schwer") << GameType::MC << Level::Schwer << true;
        QTest::newRow("CM Leicht") << GameType::CM << Level::Leicht << true;
        QTest::newRow("CM Mittel") << GameType::CM << Level::Mittel << true;
        QTest::newRow("two players") << GameType::MM << Level::Mittel << false;
        QTest::newRow("demo") << GameType::CC << Level::Mittel << false;
        QTest::newRow("network, began here") << GameType::MN << Level::Leicht << true;
        QTest::newRow("network, peer began") << GameType::NM << Level::Schwer << true;
    }
    // A game lands in its own line and nowhere else; network games count apart from the level.
    void whereAGameCounts()
    {
        QFETCH(GameType, type);
        QFETCH(Level, level);
        QFETCH(bool, counts);
        for (const bool won : {true, false}) {
            Statistics s;
            QCOMPARE(Count(s, {type, level, won, false}), counts);
            // Filled by hand, without `Count`. For MM and CC it stays empty, so a game that is
            // refused must also leave the record untouched.
            Statistics expected;
            if (type == GameType::MC || type == GameType::CM) {
                Tally &tally = expected.Of(type, level);
                tally = won ? Tally{1, 0, 0, 1, 1} : Tally{0, 1, 0, 0, 0};
            } else if (counts) {
                (won ? expected.networkWon : expected.networkLost) = 1;
            }
            QVERIFY(s == expected);
        }
    }

    void fullFiguresStayFull()
    {
        Statistics s;
        // One more win on full figures is still accepted, but must neither wrap round nor pass the
        // limit; otherwise the text written from the record could not be read again.
        s.Of(GameType::CM, Level::Schwer) = {MaxFigure, MaxFigure, 0, MaxFigure, MaxFigure};
        QVERIFY(Count(s, {GameType::CM, Level::Schwer, true, false}));
        QCOMPARE(s.Of(GameType::CM, Level::Schwer).won, MaxFigure);
        QCOMPARE(s.Of(GameType::CM, Level::Schwer).streak, MaxFigure);
        QVERIFY(ReadStatistics(WriteStatistics(s)));
    }

    void textReadsBack()
    {
        const Statistics s = Varied();
        const std::string text = WriteStatistics(s);
        QVERIFY(text.size() <= MaxStatisticsSize);
        const std::optional<Statistics> read = ReadStatistics(text);
        QVERIFY(read);
        QVERIFY(*read == s);
        // The empty record has to survive as well: a text full of zeros is a record, while the
        // empty text is not.
        QVERIFY(ReadStatistics(WriteStatistics({})) == Statistics{});
    }

    void damagedTextIsNoRecord_data()
    {
        const std::string good = WriteStatistics(Varied());
        // Swaps the first occurrence of `from` in the good text, so each row has one damage and
        // the rest stays valid. `from` must occur in the text.
        auto replaced = [&good](const std::string &from, const std::string &to) {
            std::string text = good;
            const std::size_t at = text.find(from);
            Q_ASSERT(at != std::string::npos);
            text.replace(at, from.size(), to);
            return QByteArray::fromStdString(text);
        };
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no header") << replaced("[PilkarStatistics]\n", "");
        QTest::newRow("another header") << replaced("[PilkarStatistics]", "[PilkarSpiel]");
        QTest::newRow("cut off in the last line")
            << QByteArray::fromStdString(good.substr(0, good.size() - 2));
        QTest::newRow("cut off after a line")
            << QByteArray::fromStdString(good.substr(0, good.find("CM.")));
        QTest::newRow("a key missing") << replaced("CM.Mittel.Lost=", "CM.Mittel.Los=");
        QTest::newRow("a line missing") << replaced("Network.Won=7\n", "");
        // Renaming Lost to Won keeps the number of lines and leaves only known keys, so the
        // repeated key, or the absent one, has to be noticed.
        QTest::newRow("a key twice") << replaced("MC.Leicht.Lost=", "MC.Leicht.Won=");
        QTest::newRow("an unknown key") << replaced("Network.Won=", "Network.Drawn=");
        QTest::newRow("a line without =") << replaced("Network.Won=7", "Network.Won 7");
        QTest::newRow("no number") << replaced("Network.Won=7", "Network.Won=");
        QTest::newRow("a sign") << replaced("Network.Won=7", "Network.Won=+7");
        QTest::newRow("negative") << replaced("Network.Won=7", "Network.Won=-7");
        QTest::newRow("a space") << replaced("Network.Won=7", "Network.Won= 7");
        QTest::newRow("not a number") << replaced("Network.Won=7", "Network.Won=seven");
        // This number still fits in 32 bits, so only the check against the largest figure can
        // refuse it; the next row has one that does not fit and must not be wrapped into a small
        // figure.
        QTest::newRow("beyond the largest figure")
            << replaced("Network.Won=7", "Network.Won=1000000000");
        QTest::newRow("beyond 32 bits") << replaced("Network.Won=7", "Network.Won=99999999999");
        QTest::newRow("Windows line ends") << replaced("Network.Won=7\n", "Network.Won=7\r\n");
        // The good text has a best streak of 4 here, so 5 is a proper number that contradicts
        // another line. The next row does the same with a best streak of 9 against 4 games won.
        QTest::newRow("a streak above the best")
            << replaced("MC.Leicht.Streak=1", "MC.Leicht.Streak=5");
        QTest::newRow("a best streak above the games won")
            << replaced("MC.Leicht.BestStreak=4", "MC.Leicht.BestStreak=9");
        // The length 14 counts the 13 visible characters and the NUL; without it the string would
        // end before the NUL and the text would be undamaged.
        QTest::newRow("a NUL inside")
            << replaced("Network.Won=7", std::string("Network.Won=7\0", 14));
        QTest::newRow("larger than a record ever is")
            << QByteArray::fromStdString(good + std::string(MaxStatisticsSize, '\n'));
    }
    void damagedTextIsNoRecord()
    {
        QFETCH(QByteArray, text);
        // The view is given its size, so a NUL inside the text reaches the reader instead of
        // ending the text early.
        QVERIFY(!ReadStatistics(std::string_view(text.constData(), std::size_t(text.size()))));
    }
};

// Returns zero when all tests pass; the test program's main adds this to the results of the other
// classes. It declares this function itself, so the signature must stay the same in both places.
int runStatisticsTests(int argc, char **argv)
{
    StatisticsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statistics.moc"
