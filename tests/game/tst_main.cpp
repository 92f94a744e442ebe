// Runs every test class of the game core; no application object, no window.
#include <QTest>

int runBoardTests(int argc, char **argv);
int runStrategyTests(int argc, char **argv);
int runTurnFlowTests(int argc, char **argv);
int runHintTests(int argc, char **argv);
int runStatisticsTests(int argc, char **argv);

int main(int argc, char **argv)
{
    int failed = 0;
    failed += runBoardTests(argc, argv);
    failed += runStrategyTests(argc, argv);
    failed += runTurnFlowTests(argc, argv);
    failed += runHintTests(argc, argv);
    failed += runStatisticsTests(argc, argv);
    return failed;
}
