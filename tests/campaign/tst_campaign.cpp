// The random-play campaign in the test suite: seeded runs with every check after every step, the
// end of the program from nested loops in a process of its own, and the cases it has found.
#include "campaign.h"
#include "mainwindow/form1.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using campaign::Kind;
using campaign::Step;

namespace {

int EnvNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The Quit step for a situation (0 where the steps left it, 1 the computer's pause, 2 the
// demo, 3 the demo's closing message, 4 the information window) and a way (0 Beenden, 1 the
// window manager's close, 2 close()).
Step QuitStep(int situation, int way, bool nested)
{
    for (std::uint32_t arg = std::uint32_t(situation);; arg += 5)
        if (int((arg / 8) % 3) == way)
            return {Kind::Quit, arg, nested};
}

// Runs as a process of its own: the steps, then the end of the program, inside the
// application's event loop. Exits with what that loop returned, after the checks.
int QuitChild(char **argv)
{
    const auto seed = std::uint32_t(QByteArray(argv[2]).toUInt());
    const int prefix = QByteArray(argv[3]).toInt();
    std::vector<Step> steps = campaign::Steps(seed, prefix);
    steps.push_back(QuitStep(QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toInt(),
                             QByteArray(argv[6]) == "1"));
    const campaign::QuitOutcome result = campaign::PlayAndQuit(seed, steps, {1, 2});
    const campaign::Outcome &o = result.outcome;
    const bool ok =
        result.quitAsked && o.allReturned && o.quitting && !o.failed && result.msToExit < 2000;
    std::printf("quit %s: exit=%d ms=%lld steps=%d returned=%d quitting=%d at %s%s%s\n",
                ok ? "ok" : "FAILED", result.exitCode, result.msToExit, o.stepsRun,
                int(o.allReturned), int(o.quitting), qPrintable(result.situation),
                o.failed ? " check failed: " : "", qPrintable(o.message));
    std::fflush(stdout);
    return ok ? result.exitCode : 3;
}

} // namespace

class TestCampaign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void campaign();
    void replaysAreIdentical();
    void quitEndsEveryLoop_data();
    void quitEndsEveryLoop();
    void regressions_data();
    void regressions();
    void hiddenExecuteButtonGivesUpTheFocus();
};

namespace {

QtMessageHandler testLogHandler = nullptr;

// The offscreen platform says for every window shown that it cannot raise it or pass on size
// hints; thousands of steps would bury everything else under those lines.
void QuietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    testLogHandler(type, context, message);
}

} // namespace

void TestCampaign::initTestCase()
{
    testLogHandler = qInstallMessageHandler(QuietPlatform);
}

void TestCampaign::cleanupTestCase()
{
    qInstallMessageHandler(testLogHandler);
}

// Seeds 1..10 with 2000 steps each; PILKAR_CAMPAIGN_STEPS (per seed),
// PILKAR_CAMPAIGN_SEEDS and PILKAR_CAMPAIGN_FIRST_SEED make the run longer or different.
// PILKAR_CAMPAIGN_REPLAY="seed:steps" replays what a failure printed.
void TestCampaign::campaign()
{
    const QString replay = qEnvironmentVariable("PILKAR_CAMPAIGN_REPLAY");
    if (!replay.isEmpty()) {
        const qsizetype colon = replay.indexOf(QLatin1Char(':'));
        const auto seed = std::uint32_t(replay.left(colon).toUInt());
        const campaign::Outcome o = campaign::Play(seed, campaign::Parse(replay.mid(colon + 1)));
        QVERIFY2(
            !o.failed,
            qPrintable(QStringLiteral("after step %1: %2").arg(o.failedStep + 1).arg(o.message)));
        return;
    }

    const int stepsPerSeed = EnvNumber("PILKAR_CAMPAIGN_STEPS", 2000);
    const int seeds = EnvNumber("PILKAR_CAMPAIGN_SEEDS", 10);
    const int firstSeed = EnvNumber("PILKAR_CAMPAIGN_FIRST_SEED", 1);
    QElapsedTimer clock;
    clock.start();
    QStringList faults;
    long long steps = 0;
    campaign::Stats stats;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        const std::vector<Step> all = campaign::Steps(std::uint32_t(seed), stepsPerSeed);
        const campaign::Outcome o = campaign::Play(std::uint32_t(seed), all);
        steps += o.stepsRun;
        stats += o.stats;
        if (!o.failed)
            continue;
        const std::vector<Step> shortest = campaign::Shrink(std::uint32_t(seed), all);
        const QString fault =
            QStringLiteral("seed %1, after step %2: %3\n  shortest failing prefix: %4 steps; "
                           "reduced to %5 steps:\n  PILKAR_CAMPAIGN_REPLAY='%1:%6'")
                .arg(seed)
                .arg(o.failedStep + 1)
                .arg(o.message)
                .arg(o.failedStep + 1)
                .arg(shortest.size())
                .arg(campaign::Describe(shortest));
        qWarning("campaign fault: %s", qPrintable(fault));
        faults << fault;
    }
    qInfo("campaign: %lld steps, %d seeds from %d, %.1f s, %lld faults", steps, seeds, firstSeed,
          double(clock.elapsed()) / 1000.0, static_cast<long long>(faults.size()));
    qInfo("campaign: %s", qPrintable(stats.Summary()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(steps >= static_cast<long long>(stepsPerSeed) * seeds);
    // The commands that must be safe at any moment were given in the middle of the computer's
    // move: new games and language switches (the end of the program: quitEndsEveryLoop).
    QVERIFY(stats.inComputerTurn > 0);
    QVERIFY(stats.newGamesInPause > 0);
    QVERIFY(stats.languageInPause > 0);
    QVERIFY(stats.networkSteps > 0); // the network dialog was opened and left in every way
    // Moves were taken back and again where the campaign's own history expected it, and hints
    // were shown.
    QVERIFY(stats.undone > 0);
    QVERIFY(stats.redone > 0);
    QVERIFY(stats.hints > 0);
    QVERIFY(stats.blockedClicks > 0);
}

// A failure is only worth printing if its steps do the same again.
void TestCampaign::replaysAreIdentical()
{
    const std::vector<Step> steps = campaign::Steps(3, 400);
    const campaign::Outcome first = campaign::Play(3, steps);
    const campaign::Outcome second = campaign::Play(3, steps);
    QCOMPARE(first.stepsRun, 400);
    QCOMPARE(second.stepsRun, 400);
    QCOMPARE(second.trace, first.trace);
    QVERIFY(campaign::Parse(campaign::Describe(steps)) == steps);
}

void TestCampaign::quitEndsEveryLoop_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<int>("situation");
    QTest::addColumn<int>("way");
    QTest::addColumn<bool>("nested");

    QTest::newRow("Beenden at once") << 1 << 0 << 0 << 0 << false;
    QTest::newRow("close box in the computer's pause") << 2 << 0 << 1 << 1 << false;
    QTest::newRow("close() in the demo") << 3 << 0 << 2 << 2 << false;
    QTest::newRow("close box in the demo's message box") << 4 << 0 << 3 << 1 << false;
    QTest::newRow("Beenden in the demo") << 5 << 0 << 2 << 0 << false;
    QTest::newRow("close box beside the information window") << 6 << 0 << 4 << 1 << false;
    // After random play: wherever the steps left the program, inside the last one's loops.
    QTest::newRow("after 150 steps, nested, Beenden") << 7 << 150 << 0 << 0 << true;
    QTest::newRow("after 300 steps, nested, close box") << 8 << 300 << 0 << 1 << true;
    QTest::newRow("after 80 steps, in a pause, close()") << 9 << 80 << 1 << 2 << false;
    QTest::newRow("after 220 steps, in the demo, close box") << 10 << 220 << 2 << 1 << true;
}

// The real end of the program: a process of its own whose event loop must return 0 once the
// end is asked for, from wherever it is asked.
void TestCampaign::quitEndsEveryLoop()
{
    QFETCH(int, seed);
    QFETCH(int, prefix);
    QFETCH(int, situation);
    QFETCH(int, way);
    QFETCH(bool, nested);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--quit"), QString::number(seed), QString::number(prefix),
                 QString::number(situation), QString::number(way),
                 nested ? QStringLiteral("1") : QStringLiteral("0")});
    QVERIFY(child.waitForStarted());
    const bool finished = child.waitForFinished(60000);
    if (!finished)
        child.kill(), child.waitForFinished();
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    qInfo("%s", qPrintable(out));
    QVERIFY2(finished, "the program did not end");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(out.startsWith(QLatin1String("quit ok")), qPrintable(out));
    QCOMPARE(child.exitCode(), 0);
}

// Sequences the campaign reduced from its failures, kept as they were printed.
void TestCampaign::regressions_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<QString>("steps");

    // "Mensch vs. Mensch" by Ctrl+H, a mark in row 2, then a click in row 1 and a click on the
    // execute button that arrives in the same pass: a move from two rows unless the execute
    // command refuses it.
    QTest::newRow("execute in the same pass as a mark in a second row")
        << 1 << QStringLiteral("^S811771870 E1364061908 T2953249512");
    // A demo ended by its message, "Computer vs. Mensch", a mark and the same element clicked
    // again with a click on the execute button in the same pass: a move of nothing.
    QTest::newRow("execute in the same pass as taking back the only mark")
        << 5 << QStringLiteral("M1014878035 S3681849096 M959951809 E1994860714 T507847530");
    // "Mensch vs. Computer", a mark, help opened (it takes the activation), the execute button
    // clicked in the inactive main window, then Space in the active main window: the button,
    // hidden since the computer's move, still has the window's focus and is pressed.
    QTest::newRow("Space on the hidden execute button that kept the focus")
        << 6
        << QStringLiteral(
               "^M1124690011 ^E137129646 ^M3501285507 ^X2921560400 A1647460620 K547783820");
}

void TestCampaign::regressions()
{
    QFETCH(int, seed);
    QFETCH(QString, steps);
    const std::vector<Step> parsed = campaign::Parse(steps);
    const campaign::Outcome o = campaign::Play(std::uint32_t(seed), parsed);
    QCOMPARE(o.stepsRun, int(parsed.size()));
    QVERIFY2(!o.failed,
             qPrintable(QStringLiteral("after step %1: %2").arg(o.failedStep + 1).arg(o.message)));
}

// Found by the campaign with a check that the hidden execute button never keeps the main
// window's focus: the view used to move the focus away only when the window had it at that
// moment. After the preferences dialog the main window is shown but not focused; a click on the
// execute button gives the button the window's focus, the move hides it, and Space or Return
// later pressed the hidden button (the execute command refused, so no move came of it).
void TestCampaign::hiddenExecuteButtonGivesUpTheFocus()
{
    // "Mensch vs. Mensch", a mark, the preferences dialog closed by OK, the execute button.
    const QString steps =
        QStringLiteral("M853038137 E230380485 M3803786556 S1546869276 ^X1853107621");
    bool hidden = false;
    bool focused = true;
    const campaign::Outcome o =
        campaign::Play(3, campaign::Parse(steps), {}, [&](const Form1 &form) {
            QWidget *button = form.findChild<QWidget *>(QStringLiteral("Ausfuehren"));
            hidden = button->isHidden();
            focused = form.focusWidget() == button;
        });
    QVERIFY2(!o.failed, qPrintable(o.message));
    QCOMPARE(o.stats.executes, 1);
    QVERIFY(hidden);
    QVERIFY(!focused);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 7 && QByteArray(argv[1]) == "--quit")
        return QuitChild(argv);
    TestCampaign test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_campaign.moc"
