// Runs the main-window tests on the offscreen platform.
#include <QApplication>

// Runs four suites in turn under one QApplication and returns the sum of their results as exit
// status.
int runForm1Tests(int argc, char **argv);
int runGamesTests(int argc, char **argv);
int runKeyboardTests(int argc, char **argv);
int runLearningTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    // Adding up instead of returning early lets the later suites run after a failure.
    failed += runForm1Tests(argc, argv);
    failed += runGamesTests(argc, argv);
    failed += runKeyboardTests(argc, argv);
    failed += runLearningTests(argc, argv);
    return failed;
}
