// The statistics' file: a finished game counted into what the file holds, written whole; a
// damaged, oversized or foreign file neither used nor overwritten by a game; a place that cannot
// be written told with its reason; the writes away from the window's thread, in their order.
#include "game/statistics.h"
#include "settings/statisticsstore.h"
#include "settings/statisticswriter.h"

#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace pilkar;

namespace {

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Fill(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

constexpr GameResult WonAlone{GameType::MC, Level::Schwer, true, false};
constexpr GameResult LostHelped{GameType::CM, Level::Leicht, false, true};

} // namespace

class StatisticsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void theUsersFile_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("file");
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/data") << QByteArray("/home/anna")
                                       << "/srv/data/pilkar/statistics.ini";
        QTest::newRow("no XDG_DATA_HOME") << QByteArray() << QByteArray("/home/anna")
                                          << "/home/anna/.local/share/pilkar/statistics.ini";
        QTest::newRow("a relative XDG_DATA_HOME is ignored")
            << QByteArray("data") << QByteArray("/home/anna")
            << "/home/anna/.local/share/pilkar/statistics.ini";
    }
    void theUsersFile()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, home);
        QFETCH(QString, file);
        const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldHome = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("HOME", home);
        const QString found = StatisticsStore().fileName();
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("HOME", oldHome);
        QCOMPARE(found, file);
    }

    // Each game adds to what the file holds, also what another copy of the program wrote.
    void gamesAddUp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new/folder/statistics.ini"));
        const StatisticsStore store(path);
        QVERIFY(store.Load().usable);
        QVERIFY(store.Load().statistics == Statistics{});
        QVERIFY(store.Count(WonAlone));
        QVERIFY(StatisticsStore(path).Count(WonAlone));
        QVERIFY(store.Count(LostHelped));
        // Games that do not count leave the file as it is.
        const QByteArray before = Contents(path);
        QVERIFY(store.Count({GameType::MM, Level::Mittel, true, false}));
        QVERIFY(store.Count({GameType::CC, Level::Mittel, true, false}));
        QCOMPARE(Contents(path), before);

        Statistics expected;
        expected.Of(GameType::MC, Level::Schwer) = {2, 0, 0, 2, 2};
        expected.Of(GameType::CM, Level::Leicht) = {0, 1, 0, 0, 0};
        const StatisticsStore::Loaded loaded = StatisticsStore(path).Load();
        QVERIFY(loaded.usable);
        QVERIFY(loaded.statistics == expected);
        QCOMPARE(before, QByteArray::fromStdString(WriteStatistics(expected)));
        // Nothing of the writes stays beside the file.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("new/folder")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("statistics.ini")});
    }

    void damagedFileLeftAsItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a record") << QByteArray("[PilkarSpiel]\nLevel=2\n");
        QTest::newRow("cut off") << QByteArray::fromStdString(WriteStatistics({})).chopped(3);
        QTest::newRow("a figure too large")
            << QByteArray::fromStdString(WriteStatistics({}))
                   .replace("Network.Won=0", "Network.Won=1234567890");
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10);
        QTest::newRow("a megabyte") << QByteArray(1024 * 1024, 'x');
    }
    // Neither read nor replaced by a game's end: the write fails and says why. Only a reset,
    // which the player asks for, replaces it.
    void damagedFileLeftAsItIs()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("statistics.ini"));
        Fill(path, bytes);
        const StatisticsStore store(path);
        const StatisticsStore::Loaded loaded = store.Load();
        QVERIFY(!loaded.usable);
        QVERIFY(!loaded.reason.isEmpty());
        QVERIFY(loaded.statistics == Statistics{});
        const SettingsStore::Outcome outcome = store.Count(WonAlone);
        QVERIFY(!outcome);
        QVERIFY2(outcome.reason.contains(QStringLiteral("left as it is")),
                 qPrintable(outcome.reason));
        QCOMPARE(Contents(path), bytes);

        QVERIFY(store.Replace({}));
        QVERIFY(store.Load().usable);
        QVERIFY(store.Load().statistics == Statistics{});
    }

    void unwritablePlaceTold_data()
    {
        QTest::addColumn<QString>("where"); // inside the temporary folder
        QTest::addColumn<bool>("prepare");  // a plain file where a folder should be
        QTest::newRow("a file where the folder should be") << "file/statistics.ini" << true;
        QTest::newRow("a folder where the file should be") << "statistics.ini" << false;
    }
    void unwritablePlaceTold()
    {
        QFETCH(QString, where);
        QFETCH(bool, prepare);
        QTemporaryDir dir;
        if (prepare)
            Fill(dir.filePath(QStringLiteral("file")), "plain");
        else
            QVERIFY(QDir(dir.path()).mkdir(where));
        const StatisticsStore store(dir.filePath(where));
        const SettingsStore::Outcome counted = store.Count(WonAlone);
        QVERIFY(!counted);
        QVERIFY(!counted.reason.isEmpty());
        const SettingsStore::Outcome reset = store.Replace({});
        QVERIFY(!reset);
        QVERIFY(!reset.reason.isEmpty());
        // Without a home folder there is no place at all.
        const SettingsStore::Outcome nowhere = StatisticsStore(QString()).Count(WonAlone);
        QVERIFY(!nowhere);
        QVERIFY(nowhere.reason.contains(QStringLiteral("no home folder")));
    }

    // A place nobody may write, whoever runs the test: the system's reason is told.
    void placeNobodyWritesTold()
    {
        const SettingsStore::Outcome outcome =
            StatisticsStore(QStringLiteral("/proc/pilkar/statistics.ini")).Count(WonAlone);
        QVERIFY(!outcome);
        QVERIFY(!outcome.reason.isEmpty());
    }

    // Counts and a reset given one after another are written in that order, each told on the
    // thread that gave it, in order; a failed write is told with its reason.
    void writerKeepsTheOrder()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pilkar/statistics.ini"));
        StatisticsWriter writer{StatisticsStore(file)};
        QObject context;
        QStringList told;
        const auto note = [&](const char *what) {
            return [&told, what](const SettingsStore::Outcome &outcome) {
                QCOMPARE(QThread::currentThread(), qApp->thread());
                told << QString::fromLatin1(what) + (outcome ? "" : " failed");
            };
        };
        for (int game = 0; game < 5; ++game)
            writer.Count(WonAlone, &context, note("count"));
        writer.Replace({}, &context, note("reset"));
        writer.Count(LostHelped, &context, note("count"));
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 7, 30000);
        QCOMPARE(told,
                 (QStringList{"count", "count", "count", "count", "count", "reset", "count"}));
        Statistics expected;
        Count(expected, LostHelped);
        QVERIFY(StatisticsStore(file).Load().statistics == expected);

        // A plain file where the folder should be.
        Fill(dir.filePath(QStringLiteral("file")), "plain");
        StatisticsWriter failing{StatisticsStore(dir.filePath(QStringLiteral("file/x.ini")))};
        std::optional<SettingsStore::Outcome> outcome;
        failing.Count(WonAlone, &context, [&](const SettingsStore::Outcome &o) { outcome = o; });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 30000);
        QVERIFY(!*outcome);
        QVERIFY(!outcome->reason.isEmpty());
    }

    // An answer for someone who has gone meanwhile is not given; the write is made all the same.
    void writerForgetsWhoHasGone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pilkar/statistics.ini"));
        StatisticsWriter writer{StatisticsStore(file)};
        bool goneCalled = false;
        auto gone = std::make_unique<QObject>();
        writer.Count(WonAlone, gone.get(), [&](const auto &) { goneCalled = true; });
        gone.reset();
        // The answers come in order: once the last is there, the first had its turn.
        QObject stays;
        bool last = false;
        writer.Count(WonAlone, &stays, [&](const auto &) { last = true; });
        QTRY_VERIFY_WITH_TIMEOUT(last, 30000);
        QVERIFY(!goneCalled);
        QCOMPARE(StatisticsStore(file).Load().statistics.Of(WonAlone.type, WonAlone.level).won, 2U);
    }

    // Counts given just before the end are in the file once the writer is gone.
    void writerFinishesItsWrites()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pilkar/statistics.ini"));
        {
            StatisticsWriter writer{StatisticsStore(file)};
            for (int game = 0; game < 3; ++game)
                writer.Count(WonAlone, &writer, [](const auto &) {});
        }
        QCOMPARE(StatisticsStore(file).Load().statistics.Of(WonAlone.type, WonAlone.level).won, 3U);
    }
};

QTEST_GUILESS_MAIN(StatisticsStoreTest)
#include "tst_statisticsstore.moc"
